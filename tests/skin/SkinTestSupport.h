#pragma once

#include "editor/EditorLayout.h"
#include "resources/SkinImages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace SkinTest
{
/** Perceived brightness of a pixel, 0 to 255, weighted by its opacity. */
inline double luminance (juce::Colour c)
{
    return (0.299 * c.getRed() + 0.587 * c.getGreen() + 0.114 * c.getBlue()) * c.getFloatAlpha();
}

/** One frame of a vertical strip. */
inline juce::Image frameOf (const juce::Image& strip, int frame, int frames)
{
    const int h = strip.getHeight() / frames;
    return strip.getClippedImage ({ 0, frame * h, strip.getWidth(), h });
}

inline juce::Rectangle<int> toRectangle (EditorLayout::Rect r)
{
    return { r.x, r.y, r.width, r.height };
}

/** A pixel and how strongly it belongs to what is being measured. */
struct Sample
{
    juce::Point<double> position;
    double weight;
};

/** The straight line that best fits weighted pixels: their mean and principal direction. */
struct Line
{
    juce::Point<double> mean;
    juce::Point<double> direction;
    double weight = 0;
};

inline Line fitLine (const std::vector<Sample>& samples)
{
    Line line;

    for (const auto& s : samples)
    {
        line.mean += s.position * s.weight;
        line.weight += s.weight;
    }

    if (line.weight <= 0)
        return line;

    line.mean /= line.weight;
    double sxx = 0, syy = 0, sxy = 0;

    for (const auto& s : samples)
    {
        const auto d = s.position - line.mean;
        sxx += s.weight * d.x * d.x;
        syy += s.weight * d.y * d.y;
        sxy += s.weight * d.x * d.y;
    }

    const double theta = 0.5 * std::atan2 (2.0 * sxy, sxx - syy);
    line.direction = { std::cos (theta), std::sin (theta) };
    return line;
}

/** The point closest to all lines in the least-squares sense: where the pointers pivot. */
inline juce::Point<double> commonPoint (const std::vector<Line>& lines)
{
    double a11 = 0, a12 = 0, a22 = 0, b1 = 0, b2 = 0;

    for (const auto& l : lines)
    {
        // (I - d dᵀ) projects onto the line's normal.
        const double n11 = 1.0 - l.direction.x * l.direction.x;
        const double n12 = -l.direction.x * l.direction.y;
        const double n22 = 1.0 - l.direction.y * l.direction.y;
        a11 += n11; a12 += n12; a22 += n22;
        b1 += n11 * l.mean.x + n12 * l.mean.y;
        b2 += n12 * l.mean.x + n22 * l.mean.y;
    }

    const double det = a11 * a22 - a12 * a12;
    return { (a22 * b1 - a12 * b2) / det, (a11 * b2 - a12 * b1) / det };
}

/** Clockwise angle from straight up, in degrees, of the pointer away from its pivot. */
inline double pointerAngle (const Line& line, juce::Point<double> pivot)
{
    auto d = line.direction;
    const auto outward = line.mean - pivot;

    if (d.x * outward.x + d.y * outward.y < 0)
        d = -d;

    return std::atan2 (d.x, -d.y) * 180.0 / juce::MathConstants<double>::pi;
}

/**
    The same angle measured more finely once the pivot is known: the weighted mean direction of
    the pointer's pixels as seen from the pivot, leaving out the hub where all pointers meet.
*/
inline double pointerAngle (const std::vector<Sample>& samples, juce::Point<double> pivot, double minimumRadius)
{
    double sx = 0, sy = 0;

    for (const auto& s : samples)
    {
        const auto d = s.position - pivot;
        const double r = d.getDistanceFromOrigin();

        if (r >= minimumRadius)
        {
            sx += s.weight * d.x / r;
            sy += s.weight * d.y / r;
        }
    }

    return std::atan2 (sx, -sy) * 180.0 / juce::MathConstants<double>::pi;
}

inline double angleDifference (double a, double b)
{
    return std::remainder (a - b, 360.0);
}

inline double distanceToSegment (juce::Point<double> p, juce::Point<double> a, juce::Point<double> b)
{
    const auto ab = b - a;
    const double t = juce::jlimit (0.0, 1.0, ((p - a).x * ab.x + (p - a).y * ab.y) / (ab.x * ab.x + ab.y * ab.y));
    return p.getDistanceFrom (a + ab * t);
}

/**
    The white pointer of one frame: pixels brighter there than in any of the other frames given,
    weighted by how much brighter, so that edge pixels count in proportion. Printed scales and
    captions are equally bright in all frames and drop out.
*/
inline std::vector<Sample> pointerPixels (const juce::Image& strip, int frames, int frame, const std::vector<int>& others)
{
    const auto image = frameOf (strip, frame, frames);
    std::vector<juce::Image> otherImages;

    for (int o : others)
        otherImages.push_back (frameOf (strip, o, frames));

    std::vector<Sample> samples;

    for (int y = 0; y < image.getHeight(); ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            double brightestElsewhere = 0;

            for (const auto& other : otherImages)
                brightestElsewhere = std::max (brightestElsewhere, luminance (other.getPixelAt (x, y)));

            const double excess = luminance (image.getPixelAt (x, y)) - brightestElsewhere;

            if (excess > 40.0)
                samples.push_back ({ { x + 0.5, y + 0.5 }, excess / 255.0 });
        }
    }

    return samples;
}
} // namespace SkinTest
