/*
 * Looks at the X display that DISPLAY names: the bounds of every window below a given one, how
 * many top-level windows are viewable, and the pixels of a screen area. Each call opens its own
 * connection through Connection and closes it on return, so nothing is shared between calls.
 */
#include "tests/editor/XDisplayProbe.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace XDisplayProbe
{
namespace
{
struct Connection
{
    Connection()
        : display (XOpenDisplay (nullptr))
    {
    }
    ~Connection()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    // Null when no display could be opened; every caller checks this before its first request.
    Display* const display;
};

// Walks the tree depth first, adding each child before its own descendants; the positions are
// relative to each window's parent, not to the screen.
void collect (Display* display, Window window, std::vector<juce::Rectangle<int>>& found)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;

    if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
        return;

    for (unsigned int i = 0; i < count; ++i)
    {
        XWindowAttributes attributes;

        if (XGetWindowAttributes (display, children[i], &attributes) != 0)
            found.push_back ({ attributes.x, attributes.y, attributes.width, attributes.height });

        collect (display, children[i], found);
    }

    // XQueryTree allocates the child list, and it must be released with XFree.
    if (children != nullptr)
        XFree (children);
}
} // namespace

std::vector<juce::Rectangle<int>> descendantBounds (unsigned long window)
{
    std::vector<juce::Rectangle<int>> found;
    Connection connection;

    if (connection.display != nullptr)
        collect (connection.display, (Window) window, found);

    return found;
}

int shownTopLevelWindows()
{
    Connection connection;

    if (connection.display == nullptr)
        return 0;

    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    int shown = 0;

    // Only the root's direct children are counted, and IsViewable needs a window and all its
    // ancestors mapped.
    if (XQueryTree (connection.display, DefaultRootWindow (connection.display), &root, &parent, &children, &count) == 0)
        return 0;

    for (unsigned int i = 0; i < count; ++i)
    {
        XWindowAttributes attributes;

        if (XGetWindowAttributes (connection.display, children[i], &attributes) != 0 && attributes.map_state == IsViewable)
            ++shown;
    }

    if (children != nullptr)
        XFree (children);

    return shown;
}

juce::Image grab (juce::Rectangle<int> screenArea)
{
    Connection connection;

    // An empty area returns before any request reaches the server.
    if (connection.display == nullptr || screenArea.isEmpty())
        return {};

    auto* image = XGetImage (connection.display, DefaultRootWindow (connection.display), screenArea.getX(), screenArea.getY(),
                             (unsigned int) screenArea.getWidth(), (unsigned int) screenArea.getHeight(), AllPlanes, ZPixmap);

    if (image == nullptr)
        return {};

    juce::Image picture (juce::Image::RGB, screenArea.getWidth(), screenArea.getHeight(), false);

    for (int y = 0; y < screenArea.getHeight(); ++y)
    {
        for (int x = 0; x < screenArea.getWidth(); ++x)
        {
            // The same split as in grabScreen: the shifts of 16 and 8 expect masks 0xff0000,
            // 0xff00 and 0xff.
            const auto pixel = XGetPixel (image, x, y);
            picture.setPixelAt (x, y,
                                juce::Colour ((juce::uint8) ((pixel & image->red_mask) >> 16),
                                              (juce::uint8) ((pixel & image->green_mask) >> 8),
                                              (juce::uint8) (pixel & image->blue_mask)));
        }
    }

    XDestroyImage (image);
    return picture;
}
} // namespace XDisplayProbe
