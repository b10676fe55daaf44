#pragma once

#include <juce_graphics/juce_graphics.h>

#include <string>

class ImageCatalog;

// The picture the front page has for the playing item (its poster or its
// preview), as a file that the desktop's media controls can show
// (mpris:artUrl): written once per item as a PNG in the player's folder,
// under a hidden name of this process and the item's turn
// (".moravio-art.<pid>.<n>.png", so that a client that keeps pictures by
// their address never shows the one before). The previous item's file is
// removed, and the last one when this goes; the files of players that were
// killed, which could not remove theirs, are removed when the next one
// starts in the folder. Message thread.
class MprisArt
{
public:
    explicit MprisArt(juce::File folder);
    ~MprisArt();

    MprisArt(const MprisArt&) = delete;
    MprisArt& operator=(const MprisArt&) = delete;

    // The file:// address of the picture of the item at `path` (a local
    // path; an address has none), "" when the front page has none or it
    // could not be written (one line on standard error).
    std::string urlFor(const std::string& path, ImageCatalog& catalog);

    // Removes the pictures of players that no longer run (their pid in the
    // name), never this process's; how many were removed.
    int removeLeftovers() const;

private:
    void forget();

    juce::File m_folder;
    std::string m_path; // the item the picture is for
    std::string m_url;
    juce::File m_file; // written for m_path; none when it has no picture
    int m_turn = 0;
};
