#include "LabelFormat.h"

#include "files/PrintfFormat.h"

#include <cstdio>
#include <vector>

bool isDoubleLabelFormat(const juce::String& format)
{
    const auto arguments = printfArguments(format);
    return arguments && (arguments->empty() || *arguments == "f");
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
