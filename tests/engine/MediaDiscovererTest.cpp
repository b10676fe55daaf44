// The engine's discovery services and the browsing of what they find, as the
// media server listing uses them. A real service needs a network of its own
// (the UPnP tests give it one); here a service the engine lacks, and a local
// folder browsed as a server's folder is.
#include "engine/MediaDiscoverer.h"
#include "engine/VlcMedia.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <map>

using moravio::test::clipPath;

TEST(MediaDiscoverer, AServiceTheEngineLacksIsUnknownAndFindsNothing)
{
    MediaDiscoverer discoverer("no-such-service");
    EXPECT_EQ(discoverer.status(), MediaDiscoverer::Status::Unknown);
    EXPECT_TRUE(discoverer.items().empty());
}

TEST(MediaDiscoverer, BrowsingAFolderGivesItsEntriesWithTheirKinds)
{
    const juce::File clips = juce::File(clipPath("pattern.mkv")).getParentDirectory();
    const std::string folder = juce::URL(clips).toString(false).toStdString();

    // Entry name -> whether the engine takes it for a folder.
    std::map<std::string, bool> kinds;
    for (const VlcMediaRef& entry : MediaDiscoverer::browse(folder, 3000))
    {
        const std::string address = mediaAddress(entry.get());
        const juce::File file(localPathOf(address));
        EXPECT_EQ(file.getParentDirectory(), clips) << address;
        kinds[file.getFileName().toStdString()] = isFolderMedia(entry.get());
    }
    ASSERT_EQ(kinds.count("pattern.mkv"), 1u);
    EXPECT_FALSE(kinds["pattern.mkv"]);
    ASSERT_EQ(kinds.count("sources"), 1u); // the folder of the clips' sources
    EXPECT_TRUE(kinds["sources"]);

    // No time given: nothing is parsed, so nothing is found.
    EXPECT_TRUE(MediaDiscoverer::browse(folder, 0).empty());
}
