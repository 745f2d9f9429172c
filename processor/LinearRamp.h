#pragma once

/** A value that moves in equal steps towards its target: per sample for the gains and the
    polarity, per audio block for the filter amounts. It rests at its last value when the steps
    are done, without a final snap to the target. */
struct LinearRamp
{
    float target = 0.0f;
    float current = 0.0f;
    float step = 0.0f;
    int length = 1;     // number of steps
    int counter = 1;    // steps taken

    /** Starts a new ramp from wherever the value is, when x is a new target (a NaN counts as new).
        A value that is no longer a finite number cannot be ramped from: it rests on the target,
        so that one bad value never leaves the ramp stuck. */
    void retarget (float x) noexcept
    {
        if (! (current - current == 0.0f))
        {
            rest (x);
            return;
        }

        if (! (x == target))
        {
            target = x;
            counter = 0;
            step = (x - current) / (float) length;
        }
    }

    void advance() noexcept
    {
        if (counter < length)
        {
            current += step;
            ++counter;
        }
    }

    /** Puts the ramp at rest on a value. */
    void rest (float x) noexcept
    {
        target = current = x;
        step = 0.0f;
        counter = length;
    }

    bool isRunning() const noexcept   { return counter < length; }
};
