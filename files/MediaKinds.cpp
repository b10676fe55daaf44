/*
 * Sorts extensions into kinds using sets copied once at construction, so lookups do not rebuild
 * them.
 */
#include "files/MediaKinds.h"

#include "files/MediaFiles.h"

// Members are initialised in declaration order, so m_sortOrder must stay declared after the three
// sets it copies.
MediaKinds::MediaKinds()
    : m_videos(videoExtensions()), m_playlists(playlistExtensions()),
      m_subtitles(subtitleExtensions()), m_sortOrder{m_videos, m_subtitles, m_playlists}
{
}

MediaKind MediaKinds::kindOf(const juce::String& extension) const
{
    if (extensionMatch(m_videos, extension))
        return MediaKind::video;
    if (extensionMatch(m_playlists, extension))
        return MediaKind::playlist;
    if (extensionMatch(m_subtitles, extension))
        return MediaKind::subtitle;
    return MediaKind::none;
}

MediaKind MediaKinds::kindOf(const juce::File& file) const
{
    return kindOf(file.getFileExtension());
}
