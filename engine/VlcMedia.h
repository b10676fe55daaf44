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

// Parses the media synchronously (local parse, at most timeoutMs) unless the
// engine has already parsed it. Safe to call on any thread except from an
// engine callback.
void parseMedia(libvlc_media_t* media, int timeoutMs = 5000);

// The media's title metadata, or "???" when the engine has none.
std::string mediaName(libvlc_media_t* media);
