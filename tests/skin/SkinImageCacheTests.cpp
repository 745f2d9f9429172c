#include "resources/SkinImageCache.h"
#include "tests/skin/SkinTestSupport.h"

#include <cstring>

namespace
{
/** True when two pictures have the same size, format and bytes. */
bool sameBytes (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds() || a.getFormat() != b.getFormat())
        return false;

    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData db (b, juce::Image::BitmapData::readOnly);

    for (int y = 0; y < a.getHeight(); ++y)
        if (std::memcmp (da.getLinePointer (y), db.getLinePointer (y), (size_t) (a.getWidth() * da.pixelStride)) != 0)
            return false;

    return true;
}

/** Decoded bytes of the process's cache as it is now: zero when nobody holds it. */
size_t decodedNow()
{
    return juce::SharedResourcePointer<SkinImageCache>()->getDecodedBytes();
}
} // namespace

TEST (SkinImageCache, EveryPictureIsOneSharedCopyWithItsSizeAtOnceAndItsPixelsWhenRead)
{
    juce::SharedResourcePointer<SkinImageCache> cache;

    for (int scale : { 1, 2 })
    {
        size_t expectedBytes = cache->getDecodedBytes();

        for (const auto& role : SkinImages::getRoleNames (scale))
        {
            SCOPED_TRACE (role + " at scale " + juce::String (scale));
            const auto fresh = SkinImages::load (role, scale);
            const auto shared = cache->get (role, scale);

            // Size, format and role are there before a single pixel is decoded.
            ASSERT_TRUE (shared.isValid());
            EXPECT_FALSE (cache->isDecoded (role, scale));
            EXPECT_EQ (shared.getBounds(), fresh.getBounds());
            EXPECT_EQ (shared.getFormat(), fresh.getFormat());
            EXPECT_EQ (SkinImages::roleOf (shared), role);
            EXPECT_TRUE (SkinImageCache::isShared (shared));
            EXPECT_FALSE (SkinImageCache::isShared (fresh));

            // Everyone who asks gets the same copy.
            EXPECT_EQ (SkinImageCache::getShared (role, scale).getPixelData(), shared.getPixelData());

            // Reading decodes, to exactly what the framework's loader gives.
            EXPECT_TRUE (sameBytes (shared, fresh));
            EXPECT_TRUE (cache->isDecoded (role, scale));
            expectedBytes +=
                (size_t) shared.getWidth() * (size_t) shared.getHeight() * (shared.getFormat() == juce::Image::RGB ? 3u : 4u);
        }

        EXPECT_EQ (cache->getDecodedBytes(), expectedBytes);
    }

    EXPECT_FALSE (cache->get ("noSuchRole", 1).isValid());
    EXPECT_FALSE (cache->get ("okButtonImage", 3).isValid());
}

TEST (SkinImageCache, DecodesOnTwoThreadsAndIsReleasedWithItsLastHolder)
{
    ASSERT_EQ (decodedNow(), 0u);
    const auto roles = SkinImages::getRoleNames (2);

    {
        juce::SharedResourcePointer<SkinImageCache> cache;
        cache->decode (roles, 2);

        for (const auto& role : roles)
            EXPECT_TRUE (cache->isDecoded (role, 2)) << role;

        // A second holder, as a second editor, finds everything decoded.
        EXPECT_GT (decodedNow(), 20u * 1024 * 1024);
        EXPECT_EQ (decodedNow(), cache->getDecodedBytes());

        // What was decoded on the helper thread is what the loader gives.
        EXPECT_TRUE (sameBytes (cache->get ("meqMidDipKnobImage", 2), SkinImages::load ("meqMidDipKnobImage", 2)));
    }

    // The last holder gone, so are the pictures.
    EXPECT_EQ (decodedNow(), 0u);

    // A holder that goes while its pictures are decoded in the background waits for the one in
    // progress and drops the rest; a picture taken out of it still decodes when it is read.
    juce::Image kept;
    {
        juce::SharedResourcePointer<SkinImageCache> cache;
        kept = cache->get ("editorBackgroundImage", 2);
        cache->decodeInBackground (roles, 2);
    }

    EXPECT_EQ (decodedNow(), 0u);
    EXPECT_TRUE (sameBytes (kept, SkinImages::load ("editorBackgroundImage", 2)));
}

TEST (SkinImageCache, NothingDrawsIntoASharedPicture)
{
    juce::SharedResourcePointer<SkinImageCache> cache;
    const auto original = SkinImages::load ("okButtonImage");
    auto shared = cache->get ("okButtonImage", 1);

    // Every way the framework writes into an image.
    {
        juce::Graphics g (shared);
        g.fillAll (juce::Colours::red);
    }

    shared.clear (shared.getBounds(), juce::Colours::blue);
    shared.setPixelAt (3, 3, juce::Colours::green);
    shared.multiplyAllAlphas (0.5f);
    shared.desaturate();

    {
        juce::Image::BitmapData pixels (shared, juce::Image::BitmapData::writeOnly);
        std::memset (pixels.data, 0x55, pixels.size);
    }

    EXPECT_TRUE (sameBytes (shared, original));
    EXPECT_TRUE (sameBytes (cache->get ("okButtonImage", 1), original));

    // A copy is an image of its own, free to draw into.
    auto copy = shared.createCopy();
    copy.clear (copy.getBounds(), juce::Colours::red);
    EXPECT_EQ (copy.getPixelAt (0, 0), juce::Colours::red);
    EXPECT_NE (copy.getPixelData(), shared.getPixelData());
    EXPECT_TRUE (sameBytes (shared, original));
}
