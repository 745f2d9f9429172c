#include "controls/SkinPicture.h"

#include "resources/SkinImages.h"

namespace
{
// Pixel density of the 2x picture set.
constexpr int doubleScale = 2;

// A scale this close to 1 is 1: the square root that gives a transform's scale is not exact.
constexpr float scaleTolerance = 1.0e-3f;
} // namespace

SkinPicture::SkinPicture() = default;

SkinPicture::SkinPicture (const juce::Image& singleScaleImage)
    : single (singleScaleImage)
{
}

SkinPicture::~SkinPicture() = default;

SkinPicture& SkinPicture::operator= (const juce::Image& singleScaleImage)
{
    single = singleScaleImage;
    doubled = {};
    doubledLookedUp = false;
    return *this;
}

const juce::Image& SkinPicture::getImage() const noexcept
{
    return single;
}

float SkinPicture::physicalScaleOf (juce::Graphics& g)
{
    return g.getInternalContext().getPhysicalPixelScaleFactor();
}

bool SkinPicture::usesDoubleScale (float physicalScale) noexcept
{
    return physicalScale > 1.0f + scaleTolerance;
}

const juce::Image& SkinPicture::getDoubleScaleImage() const
{
    if (! doubledLookedUp)
    {
        doubledLookedUp = true;
        const auto role = SkinImages::roleOf (single);

        if (role.isNotEmpty())
        {
            // Only exactly twice the 1x size keeps every frame in its place. The size is known
            // without decoding anything.
            const auto candidate = cache->get (role, doubleScale);

            if (candidate.getWidth() == single.getWidth() * doubleScale
                && candidate.getHeight() == single.getHeight() * doubleScale)
                doubled = candidate;
        }
    }

    return doubled;
}

void SkinPicture::draw (juce::Graphics& g, juce::Component& owner, juce::Rectangle<int> source, juce::Rectangle<int> target) const
{
    juce::ignoreUnused (owner);

    if (! single.isValid())
        return;

    const float scale = physicalScaleOf (g);

    if (! usesDoubleScale (scale))
    {
        g.drawImage (single, target.getX(), target.getY(), target.getWidth(), target.getHeight(),
                     source.getX(), source.getY(), source.getWidth(), source.getHeight());
        return;
    }

    juce::Graphics::ScopedSaveState state (g);

    // Drawing the 2x picture decodes it here if nothing has yet: no frame above scale 1 is ever
    // drawn from the enlarged 1x picture.
    if (const auto& twice = getDoubleScaleImage(); twice.isValid())
    {
        // At exactly 2 every 2x pixel lands on one screen pixel; anywhere else it is resampled.
        if (! juce::approximatelyEqual (scale, (float) doubleScale))
            g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

        const auto doubledSource = source * doubleScale;
        g.drawImage (twice, target.getX(), target.getY(), target.getWidth(), target.getHeight(), doubledSource.getX(),
                     doubledSource.getY(), doubledSource.getWidth(), doubledSource.getHeight());
        return;
    }

    // A picture that is not part of the skin has no 2x set: it is enlarged as well as can be.
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (single, target.getX(), target.getY(), target.getWidth(), target.getHeight(),
                 source.getX(), source.getY(), source.getWidth(), source.getHeight());
}

void SkinPicture::drawAt (juce::Graphics& g, juce::Component& owner, juce::Point<int> topLeft) const
{
    if (! usesDoubleScale (physicalScaleOf (g)))
    {
        g.drawImageAt (single, topLeft.x, topLeft.y);
        return;
    }

    draw (g, owner, single.getBounds(), single.getBounds() + topLeft);
}

void SkinPicture::drawScaled (juce::Graphics& g, juce::Component& owner, juce::Rectangle<int> target) const
{
    draw (g, owner, single.getBounds(), target);
}
