#pragma once

#include <juce_graphics/juce_graphics.h>

/**
    Writes a picture as an interlaced (Adam7) PNG, which JUCE's own PNG writer cannot do.

    The 2x film strips need it: a 2x knob frame holds more than 32 KB of pixels, more than the
    deflate window reaches back, so a plain PNG cannot reuse one frame's rows for the next and
    stores every frame whole. Each interlace pass holds a quarter of the rows or fewer, so its
    frames fit in the window and repeat cheaply; the strips come out about a quarter the size.
*/
namespace InterlacedPng
{
/** RGBA when `keepAlpha` (colours unpremultiplied), else RGB. False when the stream fails. */
bool write (const juce::Image& image, juce::OutputStream& out, bool keepAlpha);
} // namespace InterlacedPng
