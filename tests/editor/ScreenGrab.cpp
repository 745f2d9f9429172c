/*
 * Copies an area of the screen into a juce::Image through the display connection DesktopNames
 * keeps, with libX11 opened and its functions looked up at run time rather than linked. Each pixel
 * of the grabbed XImage is split by its colour masks into an RGB picture, and any failure gives an
 * empty image.
 */
#include <juce_graphics/juce_graphics.h>

#include "tests/DesktopNames.h"

// After the framework, whose names the X library's macros would otherwise clash with.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace HostedWindow
{
// The X library is loaded when first needed, as the framework loads it.
juce::Image grabScreen (juce::Rectangle<int> area)
{
    void* x11 = dlopen ("libX11.so.6", RTLD_NOW);
    auto* display = static_cast<Display*> (DesktopNames::keptConnection);

    if (x11 == nullptr || display == nullptr)
        return {};

    using GetImage = XImage* (*) (Display*, Drawable, int, int, unsigned int, unsigned int, unsigned long, int);
    using DefaultRoot = Window (*) (Display*);
    using Sync = int (*) (Display*, int);
    auto getImage = reinterpret_cast<GetImage> (dlsym (x11, "XGetImage"));
    auto defaultRoot = reinterpret_cast<DefaultRoot> (dlsym (x11, "XDefaultRootWindow"));
    auto sync = reinterpret_cast<Sync> (dlsym (x11, "XSync"));

    if (getImage == nullptr || defaultRoot == nullptr || sync == nullptr)
        return {};

    // Passing False waits until the server has handled every request sent so far without dropping
    // queued events, so the grab sees what was just drawn.
    sync (display, False);
    XImage* grabbed = getImage (display, defaultRoot (display), area.getX(), area.getY(), (unsigned int) area.getWidth(),
                                (unsigned int) area.getHeight(), AllPlanes, ZPixmap);

    if (grabbed == nullptr)
        return {};

    juce::Image picture (juce::Image::RGB, area.getWidth(), area.getHeight(), false);

    for (int y = 0; y < area.getHeight(); ++y)
    {
        for (int x = 0; x < area.getWidth(); ++x)
        {
            // With masks 0xff0000, 0xff00 and 0xff, pixel 0x336699 gives red 0x33, green 0x66 and
            // blue 0x99; the shifts of 16 and 8 expect masks laid out that way.
            const auto pixel = grabbed->f.get_pixel (grabbed, x, y);
            picture.setPixelAt (x, y,
                                juce::Colour ((juce::uint8) ((pixel & grabbed->red_mask) >> 16),
                                              (juce::uint8) ((pixel & grabbed->green_mask) >> 8),
                                              (juce::uint8) (pixel & grabbed->blue_mask)));
        }
    }

    // Frees the XImage and its pixel data once every pixel has been copied.
    grabbed->f.destroy_image (grabbed);
    return picture;
}
} // namespace HostedWindow
