#pragma once

#include <memory>
#include <string>
#include <vector>

struct libvlc_media_t;

// Owns one reference to an engine media object.
struct VlcMediaReleaser
{
    void operator()(libvlc_media_t* media) const;
};
using VlcMediaRef = std::unique_ptr<libvlc_media_t, VlcMediaReleaser>;

// Parses the media synchronously (at most timeoutMs) unless the engine has
// already parsed it. A local parse reads only what needs no network; a
// network parse also reads network media (browsing a media server's folder
// fills its sub-items). Safe to call on any thread except from an engine
// callback.
void parseMedia(libvlc_media_t* media, int timeoutMs = 5000, bool network = false);
// Whether a parse of the media has ended, whatever its outcome (done,
// failed, skipped, timed out); false for no media.
bool parseFinished(libvlc_media_t* media);

// The entries the engine has found in a media (a playlist file or folder it
// has parsed or played), each with a reference held; none for a plain file.
std::vector<VlcMediaRef> subItemsOf(libvlc_media_t* media);

// The media's title metadata, or "???" when the engine has none.
std::string mediaName(libvlc_media_t* media);

// The media's address as the engine holds it ("file:///...", "http://...",
// "upnp://..."); "" for no media.
std::string mediaAddress(libvlc_media_t* media);

// The local path (UTF-8) of a "file://" address; "" for any other address.
std::string localPathOf(const std::string& address);

// Whether the engine takes the media for a folder: a local folder, or a
// server or folder found by a discovery service, whose entries are read by
// a network parse (see MediaDiscoverer::browse).
bool isFolderMedia(libvlc_media_t* media);

// The scheme of an address in lower case ("http" for "HTTP://host/a.mkv"), or
// "" for a local path: a scheme is two or more letters, digits, "+", "-" or
// "." (the first a letter) followed by "://".
std::string addressScheme(const std::string& address);

// Whether the address is a network stream of a kind the engine plays:
// http, https, rtsp, rtp, udp, mms, mmsh or ftp. Local paths, "file://"
// addresses and the engine's own commands ("vlc://...", "screen://") are not.
bool isNetworkStreamAddress(const std::string& address);

// The key under which a media's resume position is kept: the file name for a
// local file, else the last segment of its address (unescaped), else its
// title. It does not depend on tags or parsing, so the key an item is stored
// under when it plays is the one it is looked up by when it starts. "" for
// no media. Any thread.
std::string mediaKey(libvlc_media_t* media);
// The same from an address (a location) and the title to fall back on.
std::string mediaKey(const std::string& location, const std::string& title);
