#pragma once

#include <dlfcn.h>

/**
    On a desktop the window manager names these window properties before any program opens a
    window. On the bare virtual display of the tests nobody has, and the framework then fails to
    open one; so a test program that opens windows names them itself, before the framework starts,
    on a connection kept open for good (the display forgets names when its last client leaves).
*/
namespace DesktopNames
{
inline void* nameThem()
{
    void* x11 = dlopen ("libX11.so.6", RTLD_NOW);

    if (x11 == nullptr)
        return nullptr;

    using OpenDisplay = void* (*) (const char*);
    using InternAtom = unsigned long (*) (void*, const char*, int);
    auto openDisplay = reinterpret_cast<OpenDisplay> (dlsym (x11, "XOpenDisplay"));
    auto internAtom = reinterpret_cast<InternAtom> (dlsym (x11, "XInternAtom"));
    void* display = openDisplay != nullptr ? openDisplay (nullptr) : nullptr;

    if (display == nullptr || internAtom == nullptr)
        return nullptr;

    for (auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                        "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN",
                        "_NET_FRAME_EXTENTS", "_NET_WORKAREA", "_MOTIF_WM_HINTS", "_NET_WM_ALLOWED_ACTIONS" })
        internAtom (display, name, 0);

    return display;
}

/** Named while the program starts, before any test runs; the connection stays open (and reachable,
    which the leak checker of the instrumented build wants) until the program ends. */
inline void* const keptConnection = nameThem();
inline const bool named = keptConnection != nullptr;
} // namespace DesktopNames
