#include "files/PrintfFormat.h"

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

// The argument letters of the conversion p points at (just after its '%'),
// leaving p on the conversion character; empty when it is not one we allow.
std::string conversion(juce::String::CharPointerType& p)
{
    while (isFlag(*p))
        ++p;
    if (!skipShortNumber(p))
        return {};
    if (*p == '.')
    {
        ++p;
        if (!skipShortNumber(p))
            return {};
    }
    const bool isLong = *p == 'l';
    if (isLong)
        ++p;
    const juce::juce_wchar c = *p;
    if (juce::String("fFeEgGaA").indexOfChar(c) >= 0)
        return "f";
    const std::string length = isLong ? "l" : "";
    if (c == 'd' || c == 'i')
        return length + "d";
    if (c == 'u' || c == 'x' || c == 'X' || c == 'o')
        return length + "u";
    return {};
}
} // namespace

std::optional<std::string> printfArguments(const juce::String& format)
{
    std::string arguments;
    for (auto p = format.getCharPointer(); !p.isEmpty(); ++p)
    {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        const std::string kind = conversion(p);
        if (kind.empty())
            return std::nullopt;
        arguments += kind;
    }
    return arguments;
}

bool takesSameArguments(const juce::String& english, const juce::String& translation)
{
    if (!english.containsChar('%') && !translation.containsChar('%'))
        return true;
    const auto expected = printfArguments(english);
    return expected && printfArguments(translation) == expected;
}
