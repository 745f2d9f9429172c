#pragma once

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <map>
#include <memory>
#include <mutex>

/**
    The one decoded copy of each skin picture that every editor of the process draws from.

    Reach it through a juce::SharedResourcePointer<SkinImageCache>: the first pointer makes the
    cache, and when the last one goes (the last editor closes) the cache goes with every picture
    it holds. get() hands out a picture at once, with its size, its pixel format and its role, but
    its pixels are decoded from the embedded PNG only when something first reads them, or when
    decode() or decodeInBackground() reach it first; a set that is never drawn is never decoded.

    The pictures are shared images: nothing may draw into one. A drawing or a writable bitmap
    asked of a shared picture goes to a private copy instead (and stops a debug build), so that
    one editor can never change what the others show.
*/
class SkinImageCache
{
public:
    SkinImageCache();
    ~SkinImageCache();

    /** The shared picture of a role in a set (scale 1 or 2); an invalid image for an unknown role
        or scale. Any thread. */
    juce::Image get (const juce::String& roleName, int scale);

    /** The same through the process's cache: shared with everyone who holds the cache meanwhile. */
    static juce::Image getShared (const juce::String& roleName, int scale = 1);

    /** Decodes the pictures of these roles that are not decoded yet, on this thread and, when
        there is more than one, on a second one; returns when all of them are decoded. */
    void decode (const juce::StringArray& roleNames, int scale);

    /** Starts decoding these pictures on background threads and returns at once; a later get(),
        decode() or drawing waits only for what is still in progress. */
    void decodeInBackground (const juce::StringArray& roleNames, int scale);

    /** Whether the picture's pixels are decoded. */
    bool isDecoded (const juce::String& roleName, int scale);

    /** Bytes of decoded pixels the cache holds. */
    size_t getDecodedBytes();

    /** Whether an image is one of the shared pictures. */
    static bool isShared (const juce::Image& image);

    /** Threads that decode beside the caller: the two cores the plug-in is written for. */
    static constexpr int helperThreads = 2;

private:
    class Pixels;
    using PixelsPtr = juce::ReferenceCountedObjectPtr<Pixels>;

    juce::Array<PixelsPtr> undecoded (const juce::StringArray& roleNames, int scale);
    void startHelpers (const juce::Array<PixelsPtr>& work, int count);

    std::mutex lock;
    std::map<std::pair<juce::String, int>, juce::Image> pictures;
    std::unique_ptr<juce::ThreadPool> pool;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SkinImageCache)
};
