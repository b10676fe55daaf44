// What the player makes of names and addresses sent by media servers.
#include "upnp/UPNPNames.h"
#include "engine/VlcMedia.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Repeats whole pieces, so a two-byte UTF-8 "é" is never split and the lengths in the tables count
// characters, not bytes. Zero or negative times gives an empty string.
std::string repeated(const std::string& piece, int times)
{
    std::string s;
    for (int i = 0; i < times; ++i)
        s += piece;
    return s;
}
} // namespace

TEST(UPNPNames, NamesFromTheNetworkAreShownSafely)
{
    // Each control character becomes one space: "bell\a tab" gains a second space beside the one
    // already there. Each byte that is not valid UTF-8 becomes one "?", so \xff\xfe gives two. The
    // override literal is in two pieces because \xae would otherwise take the "e" of "evil" as
    // another hex digit.
    const struct
    {
        std::string raw;
        std::string shown;
    } cases[] = {
        {"Home NAS", "Home NAS"},
        {"AC/DC: Live/1991", "AC/DC: Live/1991"}, // a "/" is only text
        {"Été à Montréal", "Été à Montréal"},
        {"bell\a tab\t line\n esc\x1b[31m del\x7f", "bell  tab  line  esc [31m del "},
        {"\xe2\x80\xae"
         "evil.exe",
         " evil.exe"}, // right-to-left override
        {"bad \xff\xfe bytes \xc3", "bad ?? bytes ?"},
        {"", "???"},
        {repeated("x", 10000), repeated("x", maxUPNPNameLength) + "..."},
        // Cut by characters, never inside one.
        {repeated("é", 10000), repeated("é", maxUPNPNameLength) + "..."},
        {repeated("y", maxUPNPNameLength), repeated("y", maxUPNPNameLength)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(upnpDisplayName(c.raw), c.shown) << c.raw.substr(0, 40);
}

TEST(UPNPNames, MediaLabelsEndWithTheAddressExtension)
{
    // The label is the cleaned title, a "." and what follows the address's last ".". The length
    // limit covers the extension alone, without the title or the ".".
    const struct
    {
        const char* title;
        std::string address;
        std::string label;
    } cases[] = {
        {"Film", "http://203.0.113.2:8200/MediaItems/22.mkv", "Film.mkv"},
        {"Film", "http://server/item", "Film"},
        // No "." after the last "/": the text from the host's last "." on.
        {"Film", "http://192.0.2.2:8200/MediaItems/7", "Film.2:8200/MediaItems/7"},
        {"Bad\ttitle", "http://server/a.mkv", "Bad title.mkv"},
        {"Film", "http://server/a." + repeated("x", 1000),
         "Film." + repeated("x", maxUPNPExtensionLength)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(upnpMediaLabel(c.title, c.address), c.label) << c.address;
}

TEST(UPNPNames, OnlyNetworkStreamsReachTheEngine)
{
    // No row is both playable and a container; false in both columns means the address is refused
    // altogether, even with a well-formed scheme such as vlc.
    const struct
    {
        const char* address;
        bool playable;
        bool container;
    } cases[] = {
        {"http://203.0.113.2:8200/MediaItems/22.mkv", true, false},
        {"HTTPS://server/film.mp4", true, false},
        {"rtsp://server/live", true, false},
        {"upnp://203.0.113.2:8200/ctl/ContentDir?ObjectID=64", false, true},
        {"file:///etc/passwd", false, false},
        {"FILE:///home/user/private.mkv", false, false},
        {"/home/user/private.mkv", false, false},
        {"~/private.mkv", false, false},
        {"vlc://quit", false, false},
        {"vlc://nop", false, false},
        {"directory:///home", false, false},
        {"c://windows/file.avi", false, false}, // a drive letter, not a scheme
        {"ht tp://host/a.mkv", false, false},
        {"://host/a.mkv", false, false},
        {"", false, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(isPlayableUPNPAddress(c.address), c.playable) << c.address;
        EXPECT_EQ(isUPNPContainerAddress(c.address), c.container) << c.address;
    }
    // The scheme comes back in lower case. In the second address the text before "://" is
    // "/srv/http", which is no scheme because of its slashes, so the result is empty.
    EXPECT_EQ(addressScheme("HTTP://host/a"), "http");
    EXPECT_EQ(addressScheme("/srv/http://a"), "");
}
