#include "controls/SkinPicture.h"

#include "resources/SkinImages.h"

namespace
{
// Pixel density of the 2x picture set.
constexpr int doubleScale = 2;

// A scale this close to 1 is 1: the square root that gives a transform's scale is not exact.
constexpr float scaleTolerance = 1.0e-3f;
} // namespace

/** The 1x picture and, once decoded, its 2x counterpart; decodes on a turn of the message loop. */
struct SkinPicture::Pair : private juce::AsyncUpdater
{
    explicit Pair (const juce::Image& image)
        : single (image), role (SkinImages::roleOf (image))
    {
    }

    ~Pair() override { cancelPendingUpdate(); }

    /** Asks for the 2x picture once; a picture without a role has none. */
    void request (juce::Component& owner)
    {
        if (requested || role.isEmpty())
            return;

        requested = true;
        repaintTarget = &owner;
        triggerAsyncUpdate();
    }

    void handleAsyncUpdate() override
    {
        auto decoded = SkinImages::load (role, doubleScale);

        // Only exactly twice the 1x size keeps every frame in its place.
        if (decoded.getWidth() == single.getWidth() * doubleScale && decoded.getHeight() == single.getHeight() * doubleScale)
            doubled = decoded;

        if (auto* owner = repaintTarget.getComponent())
            owner->repaint();
    }

    const juce::Image single;
    const juce::String role;
    juce::Image doubled;
    bool requested = false;
    juce::Component::SafePointer<juce::Component> repaintTarget;
};

SkinPicture::SkinPicture() : pair (std::make_unique<Pair> (juce::Image())) {}

SkinPicture::SkinPicture (const juce::Image& singleScaleImage) : pair (std::make_unique<Pair> (singleScaleImage)) {}

SkinPicture::~SkinPicture() = default;

SkinPicture& SkinPicture::operator= (const juce::Image& singleScaleImage)
{
    pair = std::make_unique<Pair> (singleScaleImage);
    return *this;
}

const juce::Image& SkinPicture::getImage() const noexcept
{
    return pair->single;
}

float SkinPicture::physicalScaleOf (juce::Graphics& g)
{
    return g.getInternalContext().getPhysicalPixelScaleFactor();
}

bool SkinPicture::usesDoubleScale (float physicalScale) noexcept
{
    return physicalScale > 1.0f + scaleTolerance;
}

void SkinPicture::draw (juce::Graphics& g, juce::Component& owner, juce::Rectangle<int> source, juce::Rectangle<int> target) const
{
    const auto& single = pair->single;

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

    if (pair->doubled.isValid())
    {
        // At exactly 2 every 2x pixel lands on one screen pixel; anywhere else it is resampled.
        if (! juce::approximatelyEqual (scale, (float) doubleScale))
            g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

        const auto doubledSource = source * doubleScale;
        g.drawImage (pair->doubled, target.getX(), target.getY(), target.getWidth(), target.getHeight(),
                     doubledSource.getX(), doubledSource.getY(), doubledSource.getWidth(), doubledSource.getHeight());
        return;
    }

    pair->request (owner);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (single, target.getX(), target.getY(), target.getWidth(), target.getHeight(),
                 source.getX(), source.getY(), source.getWidth(), source.getHeight());
}

void SkinPicture::drawAt (juce::Graphics& g, juce::Component& owner, juce::Point<int> topLeft) const
{
    const auto& single = pair->single;

    if (! usesDoubleScale (physicalScaleOf (g)))
    {
        g.drawImageAt (single, topLeft.x, topLeft.y);
        return;
    }

    draw (g, owner, single.getBounds(), single.getBounds() + topLeft);
}

void SkinPicture::drawScaled (juce::Graphics& g, juce::Component& owner, juce::Rectangle<int> target) const
{
    draw (g, owner, pair->single.getBounds(), target);
}
