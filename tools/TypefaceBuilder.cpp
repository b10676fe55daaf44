// Builds the user-interface typeface asset: reads a TrueType/OpenType font,
// copies the outlines, advances and kerning of characters 1 to 255 into a
// juce::CustomTypeface and writes its serialised (zlib-compressed) stream.
//
//   moravio_typeface_builder <font file> <output file> <family name>
//
// Run at build time; exits with 1 and one line on stderr when the font cannot
// be read or the output cannot be written.
#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

#include <iostream>

namespace
{
constexpr juce::juce_wchar firstCharacter = 1;
constexpr int numCharacters = 255;
constexpr juce::juce_wchar defaultCharacter = ' ';

int fail(const juce::String& message)
{
    std::cerr << "moravio_typeface_builder: " << message << std::endl;
    return 1;
}

int build(const juce::File& fontFile, const juce::File& outputFile, const juce::String& family)
{
    juce::MemoryBlock fontData;
    if (!fontFile.loadFileAsData(fontData) || fontData.getSize() == 0)
        return fail("cannot read " + fontFile.getFullPathName());

    auto source = juce::Typeface::createSystemTypefaceFor(fontData.getData(), fontData.getSize());
    if (source == nullptr)
        return fail(fontFile.getFullPathName() + " is not a font");

    juce::CustomTypeface typeface;
    typeface.setCharacteristics(family, source->getAscent(), false, false, defaultCharacter);
    typeface.addGlyphsFromOtherTypeface(*source, firstCharacter, numCharacters);

    juce::MemoryOutputStream stream;
    if (!typeface.writeToStream(stream) || stream.getDataSize() == 0)
        return fail("cannot serialise the typeface");
    if (!outputFile.getParentDirectory().createDirectory() ||
        !outputFile.replaceWithData(stream.getData(), stream.getDataSize()))
        return fail("cannot write " + outputFile.getFullPathName());
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return fail("usage: moravio_typeface_builder <font file> <output file> <family name>");
    // Sets up and later releases JUCE's font singletons.
    juce::ScopedJuceInitialiser_GUI juce;
    const auto here = juce::File::getCurrentWorkingDirectory();
    return build(here.getChildFile(juce::String::fromUTF8(argv[1])),
                 here.getChildFile(juce::String::fromUTF8(argv[2])),
                 juce::String::fromUTF8(argv[3]));
}
