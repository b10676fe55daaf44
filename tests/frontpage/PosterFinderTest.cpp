/*
 * Runs PosterFinder::findPoster against a small local HTTP server and checks both sides of the
 * exchange: the requests it sends and the image it hands back. A file name becomes a query, the
 * JSON reply names a picture address, and that picture is fetched and decoded; artwork on disk
 * short-circuits all of this. Each test starts its own server, so the recorded request list begins
 * empty and can be compared whole. Most film paths need not exist, since the lookup works from
 * their names.
 */
#include "frontpage/PosterFinder.h"
#include "frontpage/ImageCatalog.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using moravio::test::LocalHttpServer;

// Encodes a single-colour picture in memory. JPEG is lossy, so the tests compare a channel with a
// threshold instead of an exact colour.
juce::MemoryBlock jpegOf(juce::Colour colour, int w, int h)
{
    // The pixels start uninitialised (the false argument); the clear that follows fills every one
    // of them.
    juce::Image image(juce::Image::RGB, w, h, false);
    image.clear(image.getBounds(), colour);
    juce::MemoryOutputStream out;
    juce::JPEGImageFormat().writeImageToStream(image, out);
    return out.getMemoryBlock();
}

TEST(PosterFinder, RequestsTheCleanedTitleAndTheKeyOnlyWhenSet)
{
    LocalHttpServer server;
    PosterFinder::Service service{server.base(), ""};
    const struct
    {
        const char* file;
        const char* target;
    } cases[] = {
        {"The.Big_Movie one.mkv", "/?i=&t=The%20Big%20Movie%20one"},
        {"Am\xC3\xA9lie.avi", "/?i=&t=Amelie"},
        {"h\xC3\xB4tel \xC3\xA0 Paris.mp4", "/?i=&t=hotel%20a%20Paris"},
        // Characters that would cut or split the query are escaped; "%" and
        // the table's replacements keep their effect.
        {"100% Tom & Jerry #2 + 1=3?.avi",
         "/?i=&t=100%25%20Tom%20%26%20Jerry%20%232%20%2B%201%3D3%3F"},
        // A release name: its tags dropped, its year apart.
        {"The.Long.Road.2019.1080p.BluRay.x264-GRP.mkv", "/?i=&t=The%20Long%20Road&y=2019"},
    };
    // Nothing is registered on the server, so each lookup ends with a null image and only the
    // request it left behind matters.
    for (const auto& c : cases)
        EXPECT_TRUE(PosterFinder::findPoster(
                        juce::File("/films").getChildFile(juce::String::fromUTF8(c.file)), service)
                        .isNull());
    juce::StringArray expected;
    for (const auto& c : cases)
        expected.add(c.target);
    // Comparing the whole list also fixes the order and proves that each lookup sent exactly one
    // request, with no second try under another title.
    EXPECT_EQ(expected, server.requests());

    service.key = "k3y";
    PosterFinder::findPoster(juce::File("/films/Alien.mkv"), service);
    // The five cases above took indices 0 to 4, so this lookup's request is at index 5. With an
    // empty key the apikey parameter was left out altogether.
    EXPECT_EQ(juce::String("/?i=&t=Alien&apikey=k3y"), server.requests()[(int)std::size(cases)]);
}

TEST(PosterFinder, TakesThePosterNamedInTheReply)
{
    LocalHttpServer server;
    const PosterFinder::Service service{server.base(), ""};
    server.serve("/red.jpg", jpegOf(juce::Colours::red, 30, 45));
    server.serve("/corrupt.jpg", juce::String("\xFF\xD8\xFF\xE0 not really a picture"));
    // A real, decodable picture on disk: LocalFile and BarePath can then come back null only
    // because the reply's address was not followed, not because the file was missing or broken.
    const juce::File onDisk = juce::File::createTempFile(".jpg");
    onDisk.replaceWithData(jpegOf(juce::Colours::red, 30, 45).getData(),
                           jpegOf(juce::Colours::red, 30, 45).getSize());
    const juce::String red = server.base() + "/red.jpg";
    // Late puts the field behind 100000 spaces, and the expected result is that a field so far
    // into the reply is not found. Corrupt fails at decoding, Missing at fetching.
    const struct
    {
        const char* title;
        juce::String reply;
        bool found;
    } cases[] = {
        {"Found", "{\"Title\":\"Found\",\"Poster\":\"" + red + "\",\"Year\":\"1\"}", true},
        {"LowerCase", "{\"poster\":\"" + red + "\"}", true},
        {"Late", juce::String::repeatedString(" ", 100000) + "\"Poster\":\"" + red + "\"", false},
        {"NotAvailable", "{\"Poster\":\"N/A\"}", false},
        {"NoField", "{\"Response\":\"False\"}", false},
        {"LocalFile", "{\"Poster\":\"file://" + onDisk.getFullPathName() + "\"}", false},
        {"BarePath", "{\"Poster\":\"" + onDisk.getFullPathName() + "\"}", false},
        {"Corrupt", "{\"Poster\":\"" + server.base() + "/corrupt.jpg\"}", false},
        {"Missing", "{\"Poster\":\"" + server.base() + "/missing.jpg\"}", false},
    };
    for (const auto& c : cases)
    {
        // The path must equal the request target exactly. The titles are single words without a
        // year, so they pass into the query unchanged, for example "/?i=&t=Found".
        server.serve(juce::String("/?i=&t=") + c.title, c.reply);
        const juce::Image poster = PosterFinder::findPoster(
            juce::File("/films").getChildFile(c.title + juce::String(".mkv")), service);
        EXPECT_EQ(c.found, poster.isValid()) << c.title;
        if (poster.isValid())
        {
            EXPECT_EQ(30, poster.getWidth());
            EXPECT_EQ(45, poster.getHeight());
            EXPECT_GT(poster.getPixelAt(15, 20).getRed(), 200);
        }
    }
    onDisk.deleteFile();
}

TEST(PosterFinder, UnreachableOrSilentServicesGiveNothing)
{
    LocalHttpServer silent(LocalHttpServer::Answers::Never);
    // One address refuses the connection, the other accepts a request and never replies. Both must
    // end in a null image; the time taken is printed, not checked.
    for (const auto& endpoint : {LocalHttpServer::refusedBase(), silent.base()})
    {
        const auto start = juce::Time::getMillisecondCounter();
        EXPECT_TRUE(
            PosterFinder::findPoster(juce::File("/films/Alien.mkv"), {endpoint, ""}).isNull());
        std::cout << endpoint << " gave up after " << juce::Time::getMillisecondCounter() - start
                  << " ms" << std::endl;
    }
}
TEST(PosterFinder, LocalArtworkComesFirstAndAsksNoService)
{
    LocalHttpServer server;
    const PosterFinder::Service service{server.base(), "k"};
    const juce::TemporaryFile scratch;
    const juce::File root = scratch.getFile();
    const juce::MemoryBlock green = jpegOf(juce::Colours::green, 20, 30);
    // Creates the parent folders first, because the scratch path is only a name until something is
    // written below it.
    auto write = [&](const juce::String& path)
    {
        const juce::File file = root.getChildFile(path);
        file.getParentDirectory().createDirectory();
        file.replaceWithData(green.getData(), green.getSize());
        return file;
    };
    write("Show/poster.jpg");
    write("Saga/folder.jpg");
    write("films/Alien-poster.jpg");
    write("films/Brazil.jpg");
    juce::Image png(juce::Image::RGB, 20, 30, true);
    png.clear(png.getBounds(), juce::Colours::green);
    juce::MemoryOutputStream pngBytes;
    juce::PNGImageFormat().writeImageToStream(png, pngBytes);
    root.getChildFile("films/Casablanca.png")
        .replaceWithData(pngBytes.getData(), pngBytes.getDataSize());
    root.getChildFile("films/Broken.jpg").replaceWithText("not a picture");
    // A folder is matched by poster.jpg or folder.jpg inside it, a film by a picture beside it
    // named after it, with or without "-poster".
    for (const char* entry :
         {"Show", "Saga", "films/Alien.mkv", "films/Brazil.avi", "films/Casablanca.mp4"})
    {
        const juce::Image found = PosterFinder::findPoster(root.getChildFile(entry), service);
        ASSERT_TRUE(found.isValid()) << entry;
        EXPECT_EQ(20, found.getWidth()) << entry;
        // juce::Colours::green has a green channel of 128, not 255, hence the lower threshold.
        EXPECT_GT(found.getPixelAt(10, 15).getGreen(), 100) << entry;
    }
    // Must come before the Broken lookup, which adds the single request expected below.
    EXPECT_TRUE(server.requests().isEmpty());
    // Artwork that does not decode: the service is asked.
    EXPECT_TRUE(PosterFinder::findPoster(root.getChildFile("films/Broken.mkv"), service).isNull());
    EXPECT_EQ(server.requests(), juce::StringArray("/?i=&t=Broken&apikey=k"));
    // The folder is not empty, so the TemporaryFile destructor could not remove it by itself.
    root.deleteRecursively();
}

TEST(PosterFinder, ACancelEndsTheLookupAtOnce)
{
    LocalHttpServer silent(LocalHttpServer::Answers::Never);
    FetchCancel cancel;
    FetchFailure failure = FetchFailure::none;
    std::thread lookup(
        [&]
        {
            PosterFinder::findPoster(juce::File("/films/Alien.mkv"), {silent.base(), ""}, &cancel,
                                     &failure);
        });
    // Waits until the request has arrived, so that the cancel hits a lookup already waiting for
    // its reply and not one that has yet to start.
    while (silent.requests().isEmpty())
        juce::Thread::sleep(5);
    const auto start = juce::Time::getMillisecondCounter();
    cancel.cancel();
    lookup.join();
    EXPECT_LT(juce::Time::getMillisecondCounter() - start, 1000u);
    // Read only after the join, so the two threads never touch it at once. The value tells a
    // cancelled lookup from one that merely gave up by itself.
    EXPECT_EQ((int)FetchFailure::cancelled, (int)failure);
}
} // namespace

// A huge poster, beside the file or from the service, is decoded near the
// size the catalog keeps, never at its own (4000 x 6000 would take 96 MB).
TEST(PosterFinder, AHugePosterIsDecodedNearTheSizeKept)
{
    LocalHttpServer server;
    const PosterFinder::Service service{server.base(), ""};
    const juce::MemoryBlock huge = jpegOf(juce::Colours::blue, 4000, 6000);
    server.serve("/huge.jpg", huge);
    server.serve("/?i=&t=Served", "{\"Poster\":\"" + server.base() + "/huge.jpg\"}");
    const juce::TemporaryFile scratch;
    const juce::File films = scratch.getFile();
    films.createDirectory();
    films.getChildFile("Local.jpg").replaceWithData(huge.getData(), huge.getSize());
    // Local finds the picture beside it; Served has none there and gets the same bytes through the
    // service, so both decoding routes meet the same limits.
    for (const char* name : {"Local.mkv", "Served.mkv"})
    {
        const juce::Image poster = PosterFinder::findPoster(films.getChildFile(name), service);
        ASSERT_TRUE(poster.isValid()) << name;
        EXPECT_LE(poster.getWidth(), 2 * ImageCatalog::maxKeptWidth) << name;
        EXPECT_LE(poster.getHeight(), 2 * ImageCatalog::maxKeptHeight) << name;
        // The exact decoded size is left open, so the sample point is worked out from the image
        // itself.
        EXPECT_GT(poster.getPixelAt(poster.getWidth() / 2, poster.getHeight() / 2).getBlue(), 200)
            << name;
    }
    films.deleteRecursively();
}
