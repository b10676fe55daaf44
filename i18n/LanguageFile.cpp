/*
 * Turns language files into JUCE translation sets, filtering them on the way. load checks the file
 * and reads its bytes, decode turns them into text, and parse builds a reduced text of header
 * lines and accepted translations, from which the final set is made. Refused input still yields a
 * set, only one without translations.
 */
#include "LanguageFile.h"

#include "files/PrintfFormat.h"

#include <filesystem>
#include <iostream>

std::unique_ptr<juce::LocalisedStrings> LanguageFile::load(const juce::File& file)
{
    std::error_code error;
    const std::filesystem::path path(file.getFullPathName().toStdString());
    // A named pipe or a device would block the start on its first read.
    const bool regular = std::filesystem::is_regular_file(path, error);
    // These overloads report failure through error instead of throwing, so a file that vanishes
    // between the two calls ends in the refusal below.
    const auto size = regular ? std::filesystem::file_size(path, error) : 0;
    juce::MemoryBlock bytes;
    // The order matters: the bytes are loaded only after type and size have passed. A file of
    // exactly maximumFileBytes is still accepted.
    if (!regular || error || size > (std::uintmax_t)maximumFileBytes || !file.loadFileAsData(bytes))
    {
        std::cerr << "Moravio: language file " << file.getFullPathName()
                  << " cannot be read (or is too large); it holds no translations\n";
        return std::make_unique<juce::LocalisedStrings>(juce::String(), false);
    }
    return parse(decode(bytes), file.getFullPathName());
}

juce::String LanguageFile::decode(const juce::MemoryBlock& bytes)
{
    const auto* data = static_cast<const juce::uint8*>(bytes.getData());
    const size_t size = bytes.getSize();
    if (size >= 2 && !juce::CharPointer_UTF16::isByteOrderMarkBigEndian(data) &&
        !juce::CharPointer_UTF16::isByteOrderMarkLittleEndian(data) &&
        ((data[0] != 0 && data[1] == 0) || (data[0] == 0 && data[1] != 0)))
    {
        // UTF-16 without a byte-order mark: give it the mark of its order.
        juce::MemoryBlock marked;
        // An "A" stored as 41 00 has its zero second, so it is little-endian and gets ff fe; 00 41
        // gets fe ff.
        const juce::uint8 mark[2] = {(juce::uint8)(data[1] == 0 ? 0xff : 0xfe),
                                     (juce::uint8)(data[1] == 0 ? 0xfe : 0xff)};
        marked.append(mark, 2);
        marked.append(data, size);
        return juce::String::createStringFromData(marked.getData(), (int)marked.getSize());
    }
    return juce::String::createStringFromData(data, (int)size);
}

std::unique_ptr<juce::LocalisedStrings> LanguageFile::parse(const juce::String& text,
                                                            const juce::String& origin)
{
    juce::StringArray lines;
    lines.addLines(text);
    juce::String kept;
    int translations = 0;
    int mismatched = 0;
    int beyondLimit = 0;
    for (const auto& l : lines)
    {
        const juce::String line = l.trim();
        if (!line.startsWithChar('"'))
        {
            if (line.startsWithIgnoreCase("language:") || line.startsWithIgnoreCase("countries:"))
                kept << line << "\n";
            continue;
        }
        // Tested before the line is parsed, so beyondLimit counts every later line that starts
        // with a quote, well formed or not. Mismatched lines do not use up the limit.
        if (translations >= maximumTranslations)
        {
            ++beyondLimit;
            continue;
        }
        // The line alone, read by JUCE's own rules, tells its key and text.
        const juce::LocalisedStrings one(line, false);
        const juce::StringPairArray& mapping = one.getMappings();
        // A line without a complete key and text pair is dropped here and does not appear in the
        // counts reported below.
        if (mapping.size() != 1)
            continue;
        if (!takesSameArguments(mapping.getAllKeys()[0], mapping.getAllValues()[0]))
        {
            ++mismatched;
            continue;
        }
        ++translations;
        kept << line << "\n";
    }
    if (mismatched > 0 || beyondLimit > 0)
        std::cerr << "Moravio: language " << origin << ": " << mismatched
                  << " translations dropped whose formats differ from the English text, "
                  << beyondLimit << " beyond the first " << maximumTranslations << " ignored\n";
    return std::make_unique<juce::LocalisedStrings>(kept, false);
}
