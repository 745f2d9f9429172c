#include "resources/SkinImageCache.h"

#include "resources/SkinImages.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>

namespace
{
// Marks the shared pictures, beside the role that SkinImages keeps.
const juce::Identifier sharedProperty { "skinShared" };

/** Width, height and alpha of a PNG, read from its header chunk and the chunks before the image
    data; false for bytes that are not a PNG. */
bool readPngHeader (const void* data, size_t size, int& width, int& height, bool& hasAlpha)
{
    const auto* bytes = static_cast<const juce::uint8*> (data);
    static constexpr juce::uint8 signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    constexpr size_t signatureSize = sizeof (signature);

    if (data == nullptr || size < signatureSize + 25 || std::memcmp (bytes, signature, signatureSize) != 0)
        return false;

    const auto bigEndian = [bytes] (size_t at) { return juce::ByteOrder::bigEndianInt (bytes + at); };
    size_t at = signatureSize;
    bool seenHeader = false;
    int colourType = 0;
    hasAlpha = false;

    // Chunks: length, type, data, CRC. A transparency chunk comes before the image data.
    while (at + 8 <= size)
    {
        const auto length = (size_t) bigEndian (at);
        const auto type = juce::String (reinterpret_cast<const char*> (bytes + at + 4), 4);

        if (at + 12 + length > size)
            return false;

        if (type == "IHDR" && length >= 13)
        {
            width = (int) bigEndian (at + 8);
            height = (int) bigEndian (at + 12);
            colourType = bytes[at + 17];
            seenHeader = true;
        }
        else if (type == "tRNS")
        {
            hasAlpha = true;
        }
        else if (type == "IDAT" || type == "IEND")
        {
            break;
        }

        at += 12 + length;
    }

    // Colour types 4 and 6 carry alpha, as the framework's loader sees it.
    hasAlpha = hasAlpha || (colourType & 4) != 0;
    return seenHeader && width > 0 && height > 0;
}
} // namespace

//==============================================================================
/**
    The pixels of one embedded picture: decoded with the framework's image loader the first time
    they are read, then kept; never written to.
*/
class SkinImageCache::Pixels final : public juce::ImagePixelData
{
public:
    Pixels (const void* pngData, size_t pngSize, juce::Image::PixelFormat format, int w, int h)
        : juce::ImagePixelData (format, w, h),
          png (pngData),
          pngBytes (pngSize)
    {
    }

    bool isDecoded() const noexcept { return decoded.load (std::memory_order_acquire); }

    size_t getDecodedBytes() const
    {
        return isDecoded() ? (size_t) width * (size_t) height * (size_t) (pixelFormat == juce::Image::RGB ? 3 : 4) : 0;
    }

    /** Decodes the picture here unless it is decoded or another thread is at it. */
    void decodeUnlessTaken()
    {
        {
            const std::lock_guard<std::mutex> guard (stateLock);

            if (taken)
                return;

            taken = true;
        }

        auto image = decodePng();

        {
            const std::lock_guard<std::mutex> guard (stateLock);
            pixels = image;
            decoded.store (true, std::memory_order_release);
        }

        finished.notify_all();
    }

    /** Returns once the picture is decoded, decoding it here if no other thread has started. */
    void decode()
    {
        if (isDecoded())
            return;

        decodeUnlessTaken();

        std::unique_lock<std::mutex> guard (stateLock);
        finished.wait (guard, [this] { return isDecoded(); });
    }

    std::unique_ptr<juce::LowLevelGraphicsContext> createLowLevelContext() override
    {
        // Every editor draws from this picture: a drawing into it goes to a copy nobody sees.
        jassertfalse;
        return std::make_unique<juce::LowLevelGraphicsSoftwareRenderer> (juce::Image (clone()));
    }

    juce::ImagePixelData::Ptr clone() override
    {
        decode();
        const auto copy = pixels.createCopy();
        return juce::ImagePixelData::Ptr (copy.getPixelData());
    }

    std::unique_ptr<juce::ImageType> createType() const override { return std::make_unique<juce::SoftwareImageType>(); }

    void initialiseBitmapData (juce::Image::BitmapData& data, int x, int y, juce::Image::BitmapData::ReadWriteMode mode) override
    {
        decode();

        if (mode == juce::Image::BitmapData::readOnly)
        {
            pixels.getPixelData()->initialiseBitmapData (data, x, y, mode);
            return;
        }

        // As above: whoever writes gets a copy of their own, which lives as long as their bitmap.
        jassertfalse;
        auto copy = pixels.createCopy();
        copy.getPixelData()->initialiseBitmapData (data, x, y, mode);
        data.dataReleaser = std::make_unique<CopyKeeper> (copy);
    }

private:
    struct CopyKeeper : juce::Image::BitmapData::BitmapDataReleaser
    {
        explicit CopyKeeper (juce::Image image)
            : copy (std::move (image))
        {
        }
        juce::Image copy;
    };

    juce::Image decodePng() const
    {
        auto image = juce::ImageFileFormat::loadFrom (png, pngBytes);

        if (image.isValid() && image.getFormat() != pixelFormat)
            image = image.convertedToFormat (pixelFormat);

        // The header promised this size; a body that does not keep the promise draws as nothing.
        if (! image.isValid() || image.getWidth() != width || image.getHeight() != height)
            image = juce::Image (pixelFormat, width, height, true, juce::SoftwareImageType());

        return image;
    }

    const void* const png;
    const size_t pngBytes;

    std::mutex stateLock;
    std::condition_variable finished;
    bool taken = false;
    std::atomic<bool> decoded { false };
    juce::Image pixels;
};

//==============================================================================
SkinImageCache::SkinImageCache() = default;

SkinImageCache::~SkinImageCache()
{
    // Pictures still being decoded in the background are finished first: nothing is left running
    // when the last editor has gone. Those not started are dropped.
    if (pool != nullptr)
        pool->removeAllJobs (true, -1);
}

juce::Image SkinImageCache::get (const juce::String& roleName, int scale)
{
    const std::lock_guard<std::mutex> guard (lock);
    const auto key = std::make_pair (roleName, scale);

    if (const auto found = pictures.find (key); found != pictures.end())
        return found->second;

    int size = 0;
    const auto* data = SkinImages::getData (roleName, size, scale);
    int width = 0, height = 0;
    bool hasAlpha = false;

    if (data == nullptr || ! readPngHeader (data, (size_t) size, width, height, hasAlpha))
        return {};

    juce::Image image (new Pixels (data, (size_t) size, hasAlpha ? juce::Image::ARGB : juce::Image::RGB, width, height));
    SkinImages::markRole (image, roleName);
    image.getProperties()->set (sharedProperty, true);
    pictures[key] = image;
    return image;
}

juce::Image SkinImageCache::getShared (const juce::String& roleName, int scale)
{
    return juce::SharedResourcePointer<SkinImageCache>()->get (roleName, scale);
}

juce::Array<SkinImageCache::PixelsPtr> SkinImageCache::undecoded (const juce::StringArray& roleNames, int scale)
{
    juce::Array<PixelsPtr> work;

    for (const auto& role : roleNames)
        if (auto* pixels = dynamic_cast<Pixels*> (get (role, scale).getPixelData()))
            if (! pixels->isDecoded())
                work.addIfNotAlreadyThere (pixels);

    // Largest first, so that the threads finish together.
    std::sort (work.begin(), work.end(),
               [] (const PixelsPtr& a, const PixelsPtr& b)
               { return (juce::int64) a->width * a->height > (juce::int64) b->width * b->height; });
    return work;
}

void SkinImageCache::startHelpers (const juce::Array<PixelsPtr>& work, int count)
{
    {
        const std::lock_guard<std::mutex> guard (lock);

        if (pool == nullptr)
            pool = std::make_unique<juce::ThreadPool> (helperThreads);
    }

    // Each helper walks the list and decodes what nobody has taken; the jobs hold the pictures,
    // not the cache, so a picture outlives a cache that goes while it is decoded.
    for (int i = 0; i < count; ++i)
    {
        pool->addJob (
            [work]
            {
                for (const auto& pixels : work)
                {
                    if (auto* job = juce::ThreadPoolJob::getCurrentThreadPoolJob())
                        if (job->shouldExit())
                            return;

                    pixels->decodeUnlessTaken();
                }
            });
    }
}

void SkinImageCache::decode (const juce::StringArray& roleNames, int scale)
{
    const auto work = undecoded (roleNames, scale);

    if (work.isEmpty())
        return;

    // This thread is one of the two.
    if (work.size() > 1)
        startHelpers (work, helperThreads - 1);

    for (const auto& pixels : work)
        pixels->decodeUnlessTaken();

    for (const auto& pixels : work)
        pixels->decode();
}

void SkinImageCache::decodeInBackground (const juce::StringArray& roleNames, int scale)
{
    const auto work = undecoded (roleNames, scale);

    if (! work.isEmpty())
        startHelpers (work, juce::jmin (helperThreads, work.size()));
}

bool SkinImageCache::isDecoded (const juce::String& roleName, int scale)
{
    if (auto* pixels = dynamic_cast<Pixels*> (get (roleName, scale).getPixelData()))
        return pixels->isDecoded();

    return false;
}

size_t SkinImageCache::getDecodedBytes()
{
    const std::lock_guard<std::mutex> guard (lock);
    size_t bytes = 0;

    for (const auto& [key, image] : pictures)
        if (auto* pixels = dynamic_cast<Pixels*> (image.getPixelData()))
            bytes += pixels->getDecodedBytes();

    return bytes;
}

bool SkinImageCache::isShared (const juce::Image& image)
{
    if (auto* properties = image.getProperties())
        return (bool) properties->getWithDefault (sharedProperty, false);

    return false;
}
