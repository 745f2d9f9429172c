#pragma once

/**
    Root of every sound-processing module: the rate the module runs at and an optional
    display name. The virtual operations are the life cycle every module shares; the base
    versions do nothing beyond storing the rate.
*/
class DspBase
{
public:
    DspBase() = default;
    virtual ~DspBase() = default;
    DspBase (const DspBase&) = default;
    DspBase& operator= (const DspBase&) = default;

    /** Stores the rate in Hz at which the module runs; subclasses derive lengths from it. */
    virtual void setSampleRate (float rate);

    /** The module's name, or nullptr for unnamed modules. */
    virtual const char* getName() const;

    /** Clears the signal state, then puts coefficients and settings to their start values. */
    virtual void reset();

    /** Zeroes the signal histories. */
    virtual void clearState();

    /** Puts coefficients and settings to their start values. */
    virtual void initialise();

    /** Recomputes the coefficients from the module's current settings. */
    virtual void updateCoefficients();

    float getSampleRate() const noexcept { return sampleRate; }

protected:
    float sampleRate = 44100.0f;
    const char* name = nullptr;
};
