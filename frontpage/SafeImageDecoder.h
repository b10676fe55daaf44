#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstddef>

// Decodes JPEG and PNG pictures that come from outside (the preview cache
// file, poster downloads). JUCE's own loaders, built here against the
// system's libjpeg and libpng, let the libraries carry on after a fatal error
// in damaged data, which can crash the program; these decoders leave the
// library through its error handler and give a null image instead.
//
// Any thread; no shared state. Pictures larger than maxPixels, and other
// formats, give a null image.
class SafeImageDecoder
{
public:
    static constexpr long long maxPixels = 40LL * 1000 * 1000;
    static constexpr int maxSide = 16384;

    // JPEG (RGB) or PNG (ARGB when it has transparency), from the first
    // bytes; a null image for anything else or any failure. With bounds
    // (pixels, both above 0), a JPEG picture is decoded at the smallest of
    // libjpeg's scales (1, 1/2, 1/4, 1/8) at which it still covers what it
    // would fitted into them, keeping its proportions: the caller fits it
    // exactly. The size limits apply to the picture as stored.
    static juce::Image decode(const void* data, size_t size, int fitWidth = 0, int fitHeight = 0);
    static juce::Image decodeJpeg(const void* data, size_t size, int fitWidth = 0,
                                  int fitHeight = 0);
    static juce::Image decodePng(const void* data, size_t size);
};
