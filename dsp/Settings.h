#pragma once

#include <initializer_list>

namespace tq3
{
/** Clamps a setting to [low, high]; NaN, and -0 against a bound of 0, come out as low. Every
    setter of the filter models and the effect chain passes its value through this. */
constexpr float clampSetting (float value, float low, float high) noexcept
{
    return value > low ? (value < high ? value : high) : low;
}

/** The band a rate in Hz falls in, wherever a length is chosen from a rate: 0 below 34050 Hz,
    1 below 68000 Hz, 2 below 136000 Hz, 3 from 136000 Hz on. The edges lie roughly midway
    between the common rate families (32k/44.1k/48k, 88.2k/96k, 176.4k/192k). A rate that
    is not a number counts as below them all. */
constexpr int rateBand (float rate) noexcept
{
    int band = 0;
    for (const float edge : { 34050.0f, 68000.0f, 136000.0f })
        if (rate >= edge)
            ++band;
    return band;
}
} // namespace tq3
