#pragma once

#include "files/MediaKinds.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

// The icons of the menu's rows and of the slider mode menu.
enum class MenuIcon
{
    item, // the mark of the value in force, and the menu's root entry
    folder,
    playlist,
    folderShortcut,     // the bar's menu button, menu hidden
    hideFolderShortcut, // the bar's menu button, menu shown
    audio,
    display,
    subtitles,
    settings,
    exit,
    speed,
    audioShift,
    clock,
    frontpage,
    likeAdd,
    likeRemove,
    play,
    addAll,
};

// The menu icons decoded from the embedded assets, once; owned here and only
// referenced by the menu's rows and buttons, which must not outlive it.
// Message thread (juce::Drawable).
class MenuIcons
{
public:
    MenuIcons();
    MenuIcons(const MenuIcons&) = delete;
    MenuIcons& operator=(const MenuIcons&) = delete;

    // Never null.
    const juce::Drawable* get(MenuIcon icon) const;
    // The icon of a kind of file: video, playlist or subtitle; null for none.
    const juce::Drawable* forKind(MediaKind kind) const;
    // The folder icon for a folder, else the icon of the file's kind.
    const juce::Drawable* forFile(const juce::File& file, const MediaKinds& kinds) const;

private:
    static constexpr size_t count = (size_t)MenuIcon::addAll + 1;
    std::array<std::unique_ptr<juce::Drawable>, count> m_icons;
};
