// What the command line may name: files as a shell or a file manager gives
// them (plain paths, relative or absolute, and file:// URIs), network
// streams; and what it may not: options, other schemes, other hosts, URIs
// that do not decode, names of nothing. Checked on real files.
#include "app/CommandLineMedia.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace
{
class CommandLine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : {"clip.mkv", "Film été.mkv", "a:b.mkv", "-dash.mkv", "x%41.mkv"})
            ASSERT_TRUE(folder.getChildFile(name).create());
        ASSERT_TRUE(folder.getChildFile("films").createDirectory());
    }

    // "$" in the text stands for the scratch folder's path.
    std::string at(const std::string& text) const
    {
        const std::string path = folder.getFullPathName().toStdString();
        std::string result;
        for (const char c : text)
            result += c == '$' ? path : std::string(1, c);
        return result;
    }

    CommandLineMedia parse(const juce::StringArray& arguments) const
    {
        return CommandLineMedia(arguments, folder.getFullPathName().toStdString());
    }

    moravio::test::ScopedWorkingDirectory cwd;
    juce::File folder = cwd.folder();
};
} // namespace

TEST_F(CommandLine, EachArgumentIsAFileAnAddressOrRefusedWithItsReason)
{
    const struct
    {
        const char* argument;
        const char* location; // "" when refused
        const char* reason;   // a part of the refusal's line
    } cases[] = {
        // Plain paths: relative ones are of the start folder.
        {"clip.mkv", "$/clip.mkv", ""},
        {"./clip.mkv", "$/./clip.mkv", ""},
        {"$/clip.mkv", "$/clip.mkv", ""},
        {"$/Film été.mkv", "$/Film été.mkv", ""},
        {"films", "$/films", ""},
        {"a:b.mkv", "$/a:b.mkv", ""}, // a file of that name is there
        {"./-dash.mkv", "$/./-dash.mkv", ""},
        {"x%41.mkv", "$/x%41.mkv", ""}, // a plain path is not decoded
        {"missing.mkv", "", "no such file or folder, not played: $/missing.mkv"},
        {"$/missing.mkv", "", "no such file or folder, not played: $/missing.mkv"},
        // File URIs, as file managers hand them on.
        {"file://$/Film%20%C3%A9t%C3%A9.mkv", "$/Film été.mkv", ""},
        {"file://localhost$/clip.mkv", "$/clip.mkv", ""},
        {"FILE://LOCALHOST$/clip.mkv", "$/clip.mkv", ""},
        {"file:$/clip.mkv", "$/clip.mkv", ""},
        {"file://$/x%2541.mkv", "$/x%41.mkv", ""},
        {"file://$/clip.mkv?query#fragment", "$/clip.mkv", ""},
        {"file://$/films", "$/films", ""},
        {"file://$/gone%20away.mkv", "", "no such file or folder, not played: $/gone away.mkv"},
        {"file://server$/clip.mkv", "", "another host"},
        {"file://$/clip%zz.mkv", "", "names no local path"},
        {"file://$/clip%4", "", "names no local path"},
        {"file://$/clip%00.mkv", "", "names no local path"},
        {"file:clip.mkv", "", "names no local path"},
        {"file://", "", "names no local path"},
        // Network streams go to the engine as they are.
        {"http://127.0.0.1:8080/a%20film.mkv", "http://127.0.0.1:8080/a%20film.mkv", ""},
        {"HTTPS://example.org/film.mp4?x=1", "HTTPS://example.org/film.mp4?x=1", ""},
        {"rtsp://camera/live", "rtsp://camera/live", ""},
        {"udp://@:1234", "udp://@:1234", ""},
        {"http://host/a\nb.mkv", "", "control character"},
        // Anything else the engine could open is not for the command line.
        {"vlc://quit", "", "\"vlc:\" addresses are not played"},
        {"screen://", "", "\"screen:\" addresses are not played"},
        {"v4l2:///dev/video0", "", "\"v4l2:\" addresses"},
        {"javascript:alert(1)", "", "\"javascript:\" addresses"},
        {"smb://user:secret@server/film.mkv", "", "\"smb:\" addresses"},
        // The player takes no options.
        {"-h", "", "\"-h\" is not an option"},
        {"--fullscreen", "", "a file of that name is given as ./--fullscreen"},
        {"-", "", "is not an option"},
        {"", "", "an empty argument"},
    };
    for (const auto& c : cases)
    {
        const std::string argument = at(c.argument);
        const CommandLineMedia media = parse({juce::String::fromUTF8(argument.c_str())});
        if (*c.location != 0)
        {
            EXPECT_EQ(media.locations(), std::vector<std::string>{at(c.location)}) << argument;
            EXPECT_TRUE(media.refusals().empty()) << argument;
            continue;
        }
        EXPECT_TRUE(media.locations().empty()) << argument;
        ASSERT_EQ(media.refusals().size(), 1u) << argument;
        const std::string& line = media.refusals().front();
        EXPECT_NE(line.find(at(c.reason)), std::string::npos) << argument << " -> " << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << argument;
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    }
}

TEST_F(CommandLine, SeveralArgumentsKeepTheirOrderAndTheRefusedOnesAreLeftOut)
{
    const CommandLineMedia media =
        parse({"films", "--verbose", "http://127.0.0.1/a.mkv", "missing.mkv",
               juce::String("file://") + folder.getFullPathName() + "/clip.mkv"});
    EXPECT_EQ(media.locations(), (std::vector<std::string>{at("$/films"), "http://127.0.0.1/a.mkv",
                                                           at("$/clip.mkv")}));
    EXPECT_EQ(media.refusals().size(), 2u);
    EXPECT_TRUE(parse({}).locations().empty());
    EXPECT_TRUE(parse({}).refusals().empty());
}

TEST_F(CommandLine, AFileUriKeepsTheBytesOfANameThatIsNotUtf8)
{
    // A Latin-1 name from an old disk reaches the player percent-encoded.
    const moravio::test::RawNamedEntry latin1(folder, "caf\xe9.mkv", false);
    const CommandLineMedia media = parse({"file://" + folder.getFullPathName() + "/caf%E9.mkv"});
    EXPECT_EQ(media.locations(), std::vector<std::string>{latin1.path()});
}

TEST_F(CommandLine, ALineBreakInAMissingNameStaysOnOneDiagnosticLine)
{
    const CommandLineMedia media = parse({"file:///no%0Athere.mkv"});
    ASSERT_EQ(media.refusals().size(), 1u);
    EXPECT_EQ(media.refusals().front(), "no such file or folder, not played: /no?there.mkv");
}
