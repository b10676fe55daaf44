/*
 * Turns JPEG or PNG bytes into a JUCE image, choosing the decoder by the leading bytes. Each
 * decoder has its library unpack into a plain byte vector, then copies that pixel by pixel,
 * because JUCE's channel order depends on the platform. Dimensions are checked once the header is
 * read and before the pixel buffer is allocated, so a small file cannot demand a huge one. JPEG
 * errors return by a long jump, PNG errors by a zero result.
 */
#include "SafeImageDecoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace
{
struct JpegErrors
{
    // Must stay the first member: libjpeg hands back only a pointer to this part, and leaveJpeg
    // casts it to the whole struct.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg requires that error_exit never returns. The value 1 makes setjmp return non-zero, which
// selects the cleanup branch in runJpeg.
[[noreturn]] void leaveJpeg(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

// Replaces the default handler, which prints to stderr.
void quietJpeg(j_common_ptr) {}

// The 64-bit parameters keep w * h from overflowing. 8000 x 5000 just passes; 16384 x 16384 passes
// the side limit but fails maxPixels.
bool sizeAllowed(unsigned long long w, unsigned long long h)
{
    return w > 0 && h > 0 && w <= (unsigned)SafeImageDecoder::maxSide &&
           h <= (unsigned)SafeImageDecoder::maxSide &&
           w * h <= (unsigned long long)SafeImageDecoder::maxPixels;
}

// The largest of libjpeg's 1/1, 1/2, 1/4 and 1/8 scales that still gives a
// picture no smaller than w x h fitted into fitWidth x fitHeight (keeping its
// proportions), as a denominator; 1 without bounds.
unsigned scaleDenominator(unsigned w, unsigned h, int fitWidth, int fitHeight)
{
    if (fitWidth <= 0 || fitHeight <= 0 || w == 0 || h == 0)
        return 1;
    const double scale = std::min((double)fitWidth / w, (double)fitHeight / h);
    unsigned denominator = 1;
    // 1000 x 1500 into 300 x 400 gives scale 0.267: 0.533 allows 2, 1.067 stops there, and 500 x
    // 750 still covers 267 x 400.
    while (denominator < 8 && scale * 2 * denominator <= 1.)
        denominator *= 2;
    return denominator;
}

// Runs libjpeg over the data into `pixels` (R, G, B rows), scaled down in the
// decoder as far as the bounds allow (see scaleDenominator). Nothing with a
// destructor lives in this frame after setjmp, so the error handler's jump
// skips none.
bool runJpeg(const unsigned char* data, size_t size, int fitWidth, int fitHeight,
             std::vector<unsigned char>& pixels, unsigned& width, unsigned& height)
{
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = leaveJpeg;
    errors.manager.output_message = quietJpeg;
    jpeg_create_decompress(&info);
    if (setjmp(errors.jump))
    {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_mem_src(&info, data, (unsigned long)size);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK ||
        !sizeAllowed(info.image_width, info.image_height))
    {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Output settings count only between reading the header and starting; the start then computes
    // output_width and output_height from them.
    info.out_color_space = JCS_RGB;
    info.scale_num = 1;
    info.scale_denom = scaleDenominator(info.image_width, info.image_height, fitWidth, fitHeight);
    jpeg_start_decompress(&info);
    width = info.output_width;
    height = info.output_height;
    if (info.output_components != 3 || !sizeAllowed(width, height))
    {
        jpeg_destroy_decompress(&info);
        return false;
    }
    pixels.resize((size_t)width * height * 3);
    while (info.output_scanline < height)
    {
        JSAMPROW row = pixels.data() + (size_t)info.output_scanline * width * 3;
        // After an early break, jpeg_finish_decompress finds rows missing and raises an error, so
        // the result is false.
        if (jpeg_read_scanlines(&info, &row, 1) != 1)
            break;
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}
} // namespace

juce::Image SafeImageDecoder::decode(const void* data, size_t size, int fitWidth, int fitHeight)
{
    const auto* b = static_cast<const unsigned char*>(data);
    if (data == nullptr || size < 8)
        return {};
    if (b[0] == 0xFF && b[1] == 0xD8)
        return decodeJpeg(data, size, fitWidth, fitHeight);
    // Reads eight bytes, which the size check above guarantees.
    if (png_sig_cmp(b, 0, 8) == 0)
        return decodePng(data, size);
    return {};
}

juce::Image SafeImageDecoder::decodeJpeg(const void* data, size_t size, int fitWidth, int fitHeight)
{
    std::vector<unsigned char> pixels;
    unsigned width = 0, height = 0;
    if (!runJpeg(static_cast<const unsigned char*>(data), size, fitWidth, fitHeight, pixels, width,
                 height))
        return {};
    juce::Image image(juce::Image::RGB, (int)width, (int)height, false);
    const juce::Image::BitmapData bitmap(image, juce::Image::BitmapData::writeOnly);
    for (unsigned y = 0; y < height; ++y)
    {
        const unsigned char* src = pixels.data() + (size_t)y * width * 3;
        auto* dest = bitmap.getLinePointer((int)y);
        for (unsigned x = 0; x < width; ++x, src += 3, dest += bitmap.pixelStride)
            reinterpret_cast<juce::PixelRGB*>(dest)->setARGB(255, src[0], src[1], src[2]);
    }
    return image;
}

juce::Image SafeImageDecoder::decodePng(const void* data, size_t size)
{
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data, size))
        return {};
    if (!sizeAllowed(png.width, png.height))
    {
        png_image_free(&png);
        return {};
    }
    // Must be read before the next line overwrites the stored format with the requested one.
    const bool alpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    png.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(png));
    // Row stride 0 means tightly packed rows, width * 4 bytes each, as the copy loop below
    // assumes.
    if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr))
    {
        png_image_free(&png);
        return {};
    }
    const int width = (int)png.width;
    const int height = (int)png.height;
    juce::Image image(alpha ? juce::Image::ARGB : juce::Image::RGB, width, height, false);
    const juce::Image::BitmapData bitmap(image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < height; ++y)
    {
        const unsigned char* src = pixels.data() + (size_t)y * (size_t)width * 4;
        // libpng delivers unpremultiplied colour, as juce::Colour expects; setPixelColour converts
        // it to the image's own format.
        for (int x = 0; x < width; ++x, src += 4)
            bitmap.setPixelColour(x, y, juce::Colour(src[0], src[1], src[2], src[3]));
    }
    return image;
}
