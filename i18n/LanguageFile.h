#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// Reads translation sets in JUCE's LocalisedStrings text format, with keys
// compared case-sensitively. Language files are outside input, so reading is
// guarded: only a translation that takes the same printf arguments as its
// English text is kept (see files/PrintfFormat.h), so that the label falls back
// to English instead of handing a "%s" or "%n" to a printf-style call; at most
// maximumTranslations translations are kept (JUCE looks each one up with a
// linear search, so a huge file would stall the start); and a file that is
// not a regular file, cannot be read or is larger than maximumFileBytes gives
// an empty set. Text is UTF-8 or UTF-16 (either byte order), with or without
// a byte-order mark. Each file that loses translations this way gets one
// line on std::cerr. Any thread.
class LanguageFile
{
public:
    static constexpr juce::int64 maximumFileBytes = 8 * 1024 * 1024;
    static constexpr int maximumTranslations = 1000;

    // Never null.
    static std::unique_ptr<juce::LocalisedStrings> load(const juce::File& file);
    // origin names the text in diagnostics. Never null.
    static std::unique_ptr<juce::LocalisedStrings> parse(const juce::String& text,
                                                         const juce::String& origin);
    // The text of a file's bytes: UTF-16 when it has a UTF-16 byte-order mark
    // or looks like UTF-16 without one (a zero byte beside the first
    // character), else UTF-8 (byte-order mark skipped) or, failing that, 8-bit.
    static juce::String decode(const juce::MemoryBlock& bytes);
};
