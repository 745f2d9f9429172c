/*
 * Reads the desktop's window scaling factor from the X settings and, in the Standalone, hands it
 * to the framework as the global scale when the framework's primary display reports none.
 * readFromXSettings loads Xlib at run time, finds the owner of the screen's XSETTINGS selection,
 * fetches its settings property and lets findIntegerSetting walk the serialized records. follow
 * calls it once per process and applies the result. Each failure along the way gives 0, which
 * follow treats as no scale.
 */
#include "editor/StandaloneDesktopScale.h"

#include <climits>

namespace StandaloneDesktopScale
{
namespace
{
#if JUCE_LINUX || JUCE_BSD
// The Xlib calls used, taken from the library the framework loads as well.
using Display = void;
using Atom = unsigned long;
using Window = unsigned long;
using OpenDisplay = Display* (*) (const char*);
using CloseDisplay = int (*) (Display*);
using DefaultScreen = int (*) (Display*);
using InternAtom = Atom (*) (Display*, const char*, int);
using GetSelectionOwner = Window (*) (Display*, Atom);
using GetWindowProperty =
    int (*) (Display*, Window, Atom, long, long, int, Atom, Atom*, int*, unsigned long*, unsigned long*, unsigned char**);
using Free = int (*) (void*);

constexpr const char* scaleSettingName = "Gdk/WindowScalingFactor";

/** Reads an integer setting from the XSETTINGS property data; 0 when it is not there.

        The data: byte order, three unused bytes, serial, number of settings; each setting a type
        (0 integer, 1 string, 2 colour), an unused byte, the name's length and the name padded to
        four bytes, the serial of its last change, then its value: an integer, a length and a
        padded string, or four 16-bit colour components. */
int findIntegerSetting (const juce::uint8* data, size_t size, const juce::String& name)
{
    // The first twelve bytes are the header, with the setting count at offset 8; shorter data
    // holds no setting.
    if (size < 12)
        return 0;

    const bool bigEndian = data[0] != 0;
    const auto card16 = [&] (size_t at)
    { return bigEndian ? juce::ByteOrder::bigEndianShort (data + at) : juce::ByteOrder::littleEndianShort (data + at); };
    const auto card32 = [&] (size_t at)
    { return bigEndian ? juce::ByteOrder::bigEndianInt (data + at) : juce::ByteOrder::littleEndianInt (data + at); };
    // Rounds a length up to a multiple of four: 5 becomes 8, and 8 stays 8.
    const auto padded = [] (size_t length) { return (length + 3) & ~(size_t) 3; };

    const auto count = card32 (8);
    size_t at = 12;

    // The loop stops at the declared count or when fewer than four record-header bytes remain, so
    // a count larger than the data does not carry the walk past its end.
    for (juce::uint32 i = 0; i < count && at + 4 <= size; ++i)
    {
        const int type = data[at];
        const size_t nameLength = card16 (at + 2);
        const size_t nameAt = at + 4;
        // The value follows the padded name and the four-byte serial: for a record at 12 with a
        // 23-byte name, the name is at 16 and pads to 24, so the value is at 16 + 24 + 4 = 44.
        const size_t valueAt = nameAt + padded (nameLength) + 4;

        if (valueAt > size)
            return 0;

        const juce::String settingName (juce::CharPointer_UTF8 (reinterpret_cast<const char*> (data + nameAt)),
                                        juce::CharPointer_UTF8 (reinterpret_cast<const char*> (data + nameAt + nameLength)));

        if (type == 0)
        {
            if (valueAt + 4 > size)
                return 0;

            // Only an integer record can match; a string or colour record of the same name is
            // skipped.
            if (settingName == name)
                return (int) card32 (valueAt);

            at = valueAt + 4;
        }
        else if (type == 1)
        {
            if (valueAt + 4 > size)
                return 0;

            // A string value is its four-byte length followed by the text padded to four bytes.
            at = valueAt + 4 + padded (card32 (valueAt));
        }
        else if (type == 2)
        {
            // A colour value is four 16-bit components, eight bytes.
            at = valueAt + 8;
        }
        else
        {
            // A record of an unknown type has no known length, so the records after it cannot be
            // found.
            return 0;
        }
    }

    return 0;
}
#endif
} // namespace

int readFromXSettings()
{
#if JUCE_LINUX || JUCE_BSD
    juce::DynamicLibrary x11;

    // Loaded at run time rather than linked; without the library the answer is 0.
    if (! x11.open ("libX11.so.6"))
        return 0;

    auto openDisplay = reinterpret_cast<OpenDisplay> (x11.getFunction ("XOpenDisplay"));
    auto closeDisplay = reinterpret_cast<CloseDisplay> (x11.getFunction ("XCloseDisplay"));
    auto defaultScreen = reinterpret_cast<DefaultScreen> (x11.getFunction ("XDefaultScreen"));
    auto internAtom = reinterpret_cast<InternAtom> (x11.getFunction ("XInternAtom"));
    auto selectionOwner = reinterpret_cast<GetSelectionOwner> (x11.getFunction ("XGetSelectionOwner"));
    auto windowProperty = reinterpret_cast<GetWindowProperty> (x11.getFunction ("XGetWindowProperty"));
    auto xFree = reinterpret_cast<Free> (x11.getFunction ("XFree"));

    // Any missing symbol ends the lookup before a display is opened.
    if (openDisplay == nullptr || closeDisplay == nullptr || defaultScreen == nullptr || internAtom == nullptr
        || selectionOwner == nullptr || windowProperty == nullptr || xFree == nullptr)
        return 0;

    auto* display = openDisplay (nullptr);

    if (display == nullptr)
        return 0;

    int scale = 0;
    const auto selectionName = "_XSETTINGS_S" + juce::String (defaultScreen (display));
    // The settings daemon owns the selection named _XSETTINGS_S plus the screen number; no owner
    // means there is no daemon to ask.
    const auto owner = selectionOwner (display, internAtom (display, selectionName.toRawUTF8(), 0));

    if (owner != 0)
    {
        const auto settingsAtom = internAtom (display, "_XSETTINGS_SETTINGS", 0);
        Atom actualType = 0;
        int actualFormat = 0;
        unsigned long items = 0, bytesAfter = 0;
        unsigned char* data = nullptr;

        // LONG_MAX / 4 asks for the whole property, as Xlib counts that length in 32-bit units.
        if (windowProperty (display, owner, settingsAtom, 0, LONG_MAX / 4, 0, settingsAtom, &actualType, &actualFormat, &items,
                            &bytesAfter, &data)
                == 0
            && data != nullptr)
        {
            // With format 8, items is the byte count, which bounds every read in
            // findIntegerSetting.
            if (actualType == settingsAtom && actualFormat == 8)
                scale = findIntegerSetting (data, (size_t) items, scaleSettingName);

            xFree (data);
        }
    }

    // The display is closed on every path after it opened, whether a scale was found or not.
    closeDisplay (display);
    return scale;
#else
    return 0;
#endif
}

void follow()
{
#if JUCE_LINUX || JUCE_BSD
    // The scale is applied at most once per process, however often follow is called.
    static bool followed = false;

    if (followed)
        return;

    followed = true;

    const int desktopScale = readFromXSettings();

    // 0 (unknown) and 1 (no scaling) leave the framework as it is.
    if (desktopScale <= 1)
        return;

    auto& desktop = juce::Desktop::getInstance();
    const auto* display = desktop.getDisplays().getPrimaryDisplay();
    // The display's scale divided by the global factor is the scale the framework found by itself:
    // a display scale of 2 with a global factor of 1 gives 2, and nothing is applied.
    const double frameworkScale = display != nullptr ? display->scale / desktop.getGlobalScaleFactor() : 1.0;

    // The framework found no work area and so no scale: the desktop's scale comes in here.
    if (std::abs (frameworkScale - 1.0) < 0.01)
        desktop.setGlobalScaleFactor ((float) desktopScale);
#endif
}
} // namespace StandaloneDesktopScale
