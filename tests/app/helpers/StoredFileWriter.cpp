// A stand-in for a player that does nothing but save, started by the stored
// files' tests in processes of its own (to be killed, or to race another
// one). It uses the player's own save code.
//
//   moravio_stored_file_writer records <file> <count>
//     Saves the resume file of <count> records ("clip<i>.mkv") over and over
//     as a player does (StoredPropertiesFile, merged at each save). Save n
//     gives every record the value g + n, g being the value the file held at
//     start (0 without one). Prints the value after each save that
//     succeeded, one line each, and never ends by itself.
//
//   moravio_stored_file_writer thumbnails <file> <prefix> <count>
//     Adds <count> pictures "<prefix><i>.mkv" to the thumbnail cache, saving
//     after each as the front page does (ImageCatalog), then ends. Picture i
//     is a solid grey of level 5 * i + 40.
#include "app/StoredPropertiesFile.h"
#include "frontpage/ImageCatalog.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
int saveRecords(const juce::File& file, int count)
{
    StoredPropertiesFile times(file, count, StoredPropertiesFile::Keep::Newest);
    int generation = times.getIntValue("clip0.mkv", 0);
    for (;;)
    {
        ++generation;
        juce::StringPairArray& records = times.getAllProperties();
        for (int i = 0; i < count; ++i)
            records.set("clip" + juce::String(i) + ".mkv", juce::String(generation));
        if (times.save())
            std::cout << generation << std::endl;
    }
}

int addThumbnails(const juce::File& file, const juce::String& prefix, int count)
{
    ImageCatalog catalog(file);
    for (int i = 0; i < count; ++i)
    {
        juce::Image picture(juce::Image::RGB, 32, 24, false);
        const auto level = (juce::uint8)(5 * i + 40);
        picture.clear(picture.getBounds(), juce::Colour(level, level, level));
        catalog.storeImageInCacheAndSetChanged(
            juce::File("/media").getChildFile(prefix + juce::String(i) + ".mkv"), picture);
        catalog.maySaveCache();
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const juce::String mode = argc > 1 ? argv[1] : "";
    if (mode == "records" && argc == 4)
        return saveRecords(juce::File(argv[2]), juce::String(argv[3]).getIntValue());
    if (mode == "thumbnails" && argc == 5)
        return addThumbnails(juce::File(argv[2]), argv[3], juce::String(argv[4]).getIntValue());
    std::cerr << "usage: moravio_stored_file_writer records <file> <count>\n"
                 "       moravio_stored_file_writer thumbnails <file> <prefix> <count>\n";
    return 2;
}
