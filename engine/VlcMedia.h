#pragma once

#include <memory>
#include <string>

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

// The media's title metadata, or "???" when the engine has none.
std::string mediaName(libvlc_media_t* media);

// The scheme of an address in lower case ("http" for "HTTP://host/a.mkv"), or
// "" for a local path: a scheme is two or more letters, digits, "+", "-" or
// "." (the first a letter) followed by "://".
std::string addressScheme(const std::string& address);
