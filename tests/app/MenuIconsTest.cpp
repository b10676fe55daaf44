#include "app/MenuIcons.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <set>

// Every icon decodes into a drawing of its own: a row never shows a blank
// or another row's icon.
TEST(MenuIcons, EveryIconDecodesIntoADrawingOfItsOwn)
{
    const MenuIcons icons;
    std::set<const juce::Drawable*> seen;
    for (int i = 0; i <= (int)MenuIcon::addAll; ++i)
    {
        const juce::Drawable* icon = icons.get((MenuIcon)i);
        ASSERT_NE(icon, nullptr) << i;
        EXPECT_FALSE(icon->getDrawableBounds().isEmpty()) << i;
        seen.insert(icon);
    }
    EXPECT_EQ(seen.size(), (size_t)MenuIcon::addAll + 1);
}

// Files take the icon of their kind, folders the folder icon whatever their
// name; other files none.
TEST(MenuIcons, FilesTakeTheIconOfTheirKindAndFoldersTheFolderIcon)
{
    moravio::test::ScopedWorkingDirectory cwd;
    const juce::File folder = cwd.folder().getChildFile("films.mkv");
    ASSERT_TRUE(folder.createDirectory());
    const MenuIcons icons;
    const MediaKinds kinds;
    const struct
    {
        juce::File file;
        const juce::Drawable* icon;
    } cases[] = {
        {folder, icons.get(MenuIcon::folder)},
        {folder.getChildFile("Film.MKV"), icons.get(MenuIcon::display)},
        {folder.getChildFile("film.srt"), icons.get(MenuIcon::subtitles)},
        {folder.getChildFile("list.m3u"), icons.get(MenuIcon::playlist)},
        {folder.getChildFile("film.nfo"), nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(icons.forFile(c.file, kinds), c.icon) << c.file.getFullPathName();
    EXPECT_EQ(icons.forKind(MediaKind::none), nullptr);
}
