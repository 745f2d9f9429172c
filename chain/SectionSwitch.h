#pragma once

/** The on/off crossfade of one section of the effect chain: `mix` runs linearly between 0
    (section bypassed, output = its input) and 1 (section fully in) over `rampLength`
    working-rate samples. The first update after a reset jumps straight to the target. */
struct SectionSwitch
{
    int rampLength = 220;
    double rampLengthAsDouble = 220.0;
    double mix = 0.0;
    double target = 0.0;
    double step = 0.0;
    bool running = false;
    int counter = 0;
    bool first = true;

    void setRampLength (int length) noexcept
    {
        rampLength = length;
        rampLengthAsDouble = static_cast<double> (length);
    }

    /** After a reset the next update jumps to its target. */
    void rearm() noexcept
    {
        first = true;
        counter = 0;
        mix = 0.0;
        step = 0.0;
    }

    /** First half of an update: the first one after a reset jumps to the target and tells the
        section whether it is active. */
    void jumpIfFirst (bool& active) noexcept
    {
        if (! first)
            return;
        mix = target;
        first = false;
        active = target > 0.5;
    }

    /** Second half of an update: a fade from the current mix towards the target. */
    void startFade() noexcept
    {
        counter = 0;
        running = true;
        step = (target - mix) / rampLengthAsDouble;
    }

    /** One working-rate sample of a running fade; returns the new mix. A mix that has come
        within rounding of 1 or 0 is pinned there.

        The last step of the ramp lands on the target exactly. Summing rampLength steps of
        1/rampLength leaves an error of a few 1e-14 for many lengths (1102, 1600, 2400, ...),
        more than the pinning limits allow for; without the snap such a fade would never end
        and a switched-off section would stay active for good. */
    double advance() noexcept
    {
        if (counter < rampLength)
        {
            ++counter;
            mix += step;
            if (counter == rampLength)
                mix = target;
        }
        if (mix > 0.999999999999999)
        {
            mix = 1.0;
            counter = rampLength;
        }
        if (mix <= 1e-15)
        {
            mix = 0.0;
            counter = rampLength;
        }
        return mix;
    }

    /** Called after the last sample of a block in which the fade ran. A fade that has arrived
        stops here, at the end of the block; one that arrived at 0 also turns the section off,
        so it is skipped from the next block on. The pinning in advance() leaves mix exactly
        1 or 0 only when the last sample's step hit those limits. */
    void endBlock (bool& active) noexcept
    {
        if (mix == 1.0)
        {
            running = false;
        }
        else if (mix == 0.0)
        {
            running = false;
            active = false;
        }
    }
};
