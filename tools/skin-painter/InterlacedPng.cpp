/*
 * Encodes a JUCE image as an Adam7-interlaced PNG with libpng and streams the bytes into a JUCE
 * OutputStream. The pixels are first copied into one contiguous 8-bit buffer with a table of row
 * pointers, because the whole image goes to libpng in one call. libpng's errors jump back into
 * write through setjmp, and stream failures are recorded in a Writer.
 */
#include "tools/skin-painter/InterlacedPng.h"

#include <png.h>

#include <csetjmp>
#include <vector>

namespace InterlacedPng
{
namespace
{
// libpng's write callback cannot report a failure, so a failed stream write is noted here and
// checked once writing is done.
struct Writer
{
    juce::OutputStream& out;
    bool failed = false;
};

void writeData (png_structp png, png_bytep data, png_size_t size)
{
    auto* writer = static_cast<Writer*> (png_get_io_ptr (png));

    if (! writer->out.write (data, size))
        writer->failed = true;
}

void flushData (png_structp) {}

// libpng's error handler must not return. The jump lands in write's setjmp branch, which frees the
// structures and returns false.
[[noreturn]] void onError (png_structp png, png_const_charp)
{
    png_longjmp (png, 1);
}

void onWarning (png_structp, png_const_charp) {}
} // namespace

bool write (const juce::Image& image, juce::OutputStream& out, bool keepAlpha)
{
    const int width = image.getWidth(), height = image.getHeight();
    const int channels = keepAlpha ? 4 : 3;

    // The whole picture first: an interlaced PNG is written in passes over all of its rows.
    std::vector<png_byte> pixels ((size_t) width * (size_t) height * (size_t) channels);
    // Row y starts at y × width × channels in pixels. For example, a 100 × 50 RGBA picture takes
    // 20,000 bytes, and row 1 begins at byte 400.
    std::vector<png_bytep> rows ((size_t) height);
    {
        const juce::Image::BitmapData source (image, juce::Image::BitmapData::readOnly);

        for (int y = 0; y < height; ++y)
        {
            auto* row = pixels.data() + (size_t) y * (size_t) width * (size_t) channels;
            rows[(size_t) y] = row;

            for (int x = 0; x < width; ++x)
            {
                const auto colour = source.getPixelColour (x, y);   // unpremultiplied
                *row++ = colour.getRed();
                *row++ = colour.getGreen();
                *row++ = colour.getBlue();

                if (keepAlpha)
                    *row++ = colour.getAlpha();
            }
        }
    }

    auto* png = png_create_write_struct (PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);

    if (png == nullptr)
        return false;

    auto* info = png_create_info_struct (png);
    Writer writer { out };

    if (info == nullptr || setjmp (png_jmpbuf (png)) != 0)
    {
        png_destroy_write_struct (&png, info != nullptr ? &info : nullptr);
        return false;
    }

    png_set_write_fn (png, &writer, writeData, flushData);
    png_set_compression_level (png, 9);
    png_set_IHDR (png, info, (png_uint_32) width, (png_uint_32) height, 8,
                  keepAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                  PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info (png, info);
    png_write_image (png, rows.data());
    png_write_end (png, info);
    png_destroy_write_struct (&png, &info);
    // A failed stream write does not stop libpng, so the result is known only here, after the
    // whole image has been encoded.
    return ! writer.failed;
}
} // namespace InterlacedPng
