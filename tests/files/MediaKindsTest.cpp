#include "files/MediaKinds.h"

#include <gtest/gtest.h>

// The kind a listing, the icons and the playlist give a name: by its last
// extension, in any case, with or without the dot; folders' names are not
// looked through.
TEST(MediaKinds, NamesTakeTheKindOfTheirLastExtension)
{
    const MediaKinds kinds;
    const struct
    {
        const char* path;
        MediaKind kind;
    } cases[] = {
        {"/films/Film.mkv", MediaKind::video},     {"/films/FILM.MKV", MediaKind::video},
        {"/films/clip.webm", MediaKind::video},    {"/films/list.m3u", MediaKind::playlist},
        {"/films/list.XSPF", MediaKind::playlist}, {"/films/film.fr.srt", MediaKind::subtitle},
        {"/films/film.ass", MediaKind::subtitle},  {"/films/film.srt.nfo", MediaKind::none},
        {"/films/film", MediaKind::none},          {"/films/film.", MediaKind::none},
        {"/films.mkv/readme", MediaKind::none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kinds.kindOf(juce::File(c.path)), c.kind) << c.path;
}

TEST(MediaKinds, ExtensionsAloneWithOrWithoutTheirDot)
{
    const MediaKinds kinds;
    const struct
    {
        const char* extension;
        MediaKind kind;
    } cases[] = {
        {"mkv", MediaKind::video},     {".MKV", MediaKind::video},   {"m3u8", MediaKind::playlist},
        {".pls", MediaKind::playlist}, {"srt", MediaKind::subtitle}, {".Sub", MediaKind::subtitle},
        {"..srt", MediaKind::none},    {"", MediaKind::none},        {".", MediaKind::none},
        {"nfo", MediaKind::none},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kinds.kindOf(juce::String(c.extension)), c.kind) << c.extension;
}

// Files sort video first, then subtitles, then playlists; each kind's set is
// the one kindOf answers from.
TEST(MediaKinds, SortOrderIsVideoSubtitlePlaylist)
{
    const MediaKinds kinds;
    ASSERT_EQ(kinds.sortOrder().size(), 3u);
    const MediaKind expected[] = {MediaKind::video, MediaKind::subtitle, MediaKind::playlist};
    for (size_t i = 0; i < 3; ++i)
    {
        ASSERT_FALSE(kinds.sortOrder()[i].empty());
        for (const auto& extension : kinds.sortOrder()[i])
            EXPECT_EQ(kinds.kindOf(extension), expected[i]) << extension;
    }
    EXPECT_EQ(kinds.subtitles(), kinds.sortOrder()[1]);
}
