#include "LabelFormat.h"

#include <cstdio>
#include <vector>

namespace
{
bool isFlag(juce::juce_wchar c)
{
    return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0';
}

// Skips at most two digits; false when a third follows.
bool skipShortNumber(juce::String::CharPointerType& p)
{
    for (int i = 0; i < 2 && juce::CharacterFunctions::isDigit(*p); ++i)
        ++p;
    return !juce::CharacterFunctions::isDigit(*p);
}
} // namespace

bool isDoubleLabelFormat(const juce::String& format)
{
    int conversions = 0;
    for (auto p = format.getCharPointer(); !p.isEmpty(); ++p)
    {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        while (isFlag(*p))
            ++p;
        if (!skipShortNumber(p))
            return false;
        if (*p == '.')
        {
            ++p;
            if (!skipShortNumber(p))
                return false;
        }
        if (*p == 'l')
            ++p;
        if (juce::String("fFeEgGaA").indexOfChar(*p) < 0)
            return false;
        if (++conversions > 1)
            return false;
    }
    return true;
}

juce::String formatLabel(const juce::String& format, double value)
{
    if (!isDoubleLabelFormat(format))
        return format;
    // printf on the UTF-8 bytes: juce::String::formatted reads its format as
    // 8-bit text and garbles every character beyond ASCII ("Opacit\u00e9").
    const char* utf8 = format.toRawUTF8();
    const int length = std::snprintf(nullptr, 0, utf8, value);
    if (length < 0)
        return format;
    std::vector<char> text((size_t)length + 1);
    std::snprintf(text.data(), text.size(), utf8, value);
    return juce::String::fromUTF8(text.data(), length);
}
