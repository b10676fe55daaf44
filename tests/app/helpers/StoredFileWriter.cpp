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
//   moravio_stored_file_writer thumbnail <file> <name> <level>
//     Adds a picture for "<name>.mkv" to the thumbnail cache and saves it as
//     the front page does (ImageCatalog), then ends. The picture is a solid
//     grey of that level (0 to 255).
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

int addThumbnail(const juce::File& file, const juce::String& name, int level)
{
    ImageCatalog catalog(file);
    juce::Image picture(juce::Image::RGB, 32, 24, false);
    const auto grey = (juce::uint8)level;
    picture.clear(picture.getBounds(), juce::Colour(grey, grey, grey));
    catalog.storeImageInCacheAndSetChanged(juce::File("/media").getChildFile(name + ".mkv"),
                                           picture);
    catalog.maySaveCache();
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const juce::String mode = argc > 1 ? argv[1] : "";
    if (mode == "records" && argc == 4)
        return saveRecords(juce::File(argv[2]), juce::String(argv[3]).getIntValue());
    if (mode == "thumbnail" && argc == 5)
        return addThumbnail(juce::File(argv[2]), argv[3], juce::String(argv[4]).getIntValue());
    std::cerr << "usage: moravio_stored_file_writer records <file> <count>\n"
                 "       moravio_stored_file_writer thumbnail <file> <name> <level>\n";
    return 2;
}
