#pragma once

#include "dsp/SZBase.h"

#include <cstddef>

namespace tq3
{
/**
    The s-to-z filter of a given order: coefficient sets, their ramp and two channels of
    signal history. SZBase2x and SZBase5x are its two forms.

    Coefficient sets hold a0..aN then b0..bN. In the target set a0 is the normalising
    divisor; the current set's a0 stays 1 and is never used. Settled, the current set equals
    the target set bit for bit.
*/
template <int filterOrder>
class SZBaseN : public SZBase
{
public:
    static constexpr int order = filterOrder;
    static constexpr int numCoefficients = 2 * (order + 1);

    SZBaseN();

    /** Stores the rate and picks the coefficient ramp length from its band. Coefficients are
        not recomputed; the owner follows with reset and updateCoefficients. */
    void setSampleRate (float rate) override;
    void clearState() override;
    void initialise() override;
    void updateCoefficients() override;
    void processStereo (double& first, double& second) override;
    void processMono (double& sample) override;
    void setAnalogCoefficients (const double* denominator, const double* numerator) override;

    /** Whether the coefficient ramp is done, so that processing leaves the coefficients alone. */
    bool isSettled() const noexcept { return rampCounter >= rampLength; }

    /**
        The filter over a run of samples of the first channel (T = double) or of both
        (T = tq3::DoublePair) while its coefficients stay settled (isSettled): the coefficients,
        broadcast to the lanes once, and the history are held in locals, so that nothing is
        broadcast or shifted in memory per sample. The arithmetic is the per-sample path's, in
        the same order; `finish` writes the history back.
    */
    template <typename T>
    class SettledRun
    {
    public:
        explicit SettledRun (SZBaseN& filter) : owner (filter)
        {
            using L = Lanes<T>;
            for (int k = 0; k <= order; ++k)
            {
                a[k] = L::splat (filter.currentCoefficients[k]);
                b[k] = L::splat (filter.currentCoefficients[order + 1 + k]);
            }
            for (int k = 0; k < order; ++k)
            {
                x[k] = L::load (filter.history + 2 * k);
                y[k] = L::load (filter.history + 2 * order + 2 * k);
            }
        }

        /** One sample; x[k] and y[k] hold the input and output k + 1 samples back. */
        TQ3_FORCE_INLINE T process (T in)
        {
            T acc = b[0] * in;
            for (int k = 1; k <= order; ++k)
                acc = acc + b[k] * x[k - 1];
            for (int k = 1; k <= order; ++k)
                acc = acc - a[k] * y[k - 1];
            acc = guardDenormal (acc);
            for (int k = order - 1; k > 0; --k)
            {
                x[k] = x[k - 1];
                y[k] = y[k - 1];
            }
            x[0] = in;
            y[0] = acc;
            return acc;
        }

        void finish()
        {
            using L = Lanes<T>;
            for (int k = 0; k < order; ++k)
            {
                L::store (owner.history + 2 * k, x[k]);
                L::store (owner.history + 2 * order + 2 * k, y[k]);
            }
        }

    private:
        static constexpr std::size_t taps = static_cast<std::size_t> (order + 1);
        static constexpr std::size_t delays = static_cast<std::size_t> (order);

        SZBaseN& owner;
        T a[taps], b[taps];
        T x[delays], y[delays];
    };

    const double* getTargetCoefficients() const noexcept   { return targetCoefficients; }
    const double* getCurrentCoefficients() const noexcept  { return currentCoefficients; }
    const double* getCoefficientSteps() const noexcept     { return coefficientSteps; }
    int getRampLength() const noexcept                     { return rampLength; }
    int getRampCounter() const noexcept                    { return rampCounter; }
    bool isFirstUpdatePending() const noexcept             { return firstUpdate; }

protected:
    void setRampLength (int length) noexcept;

    /** One sample of the coefficient ramp; true on the sample that completes it. */
    bool advanceRamp() noexcept
    {
        return stepRamp<numCoefficients> (rampCounter, rampLength, currentCoefficients, coefficientSteps, targetCoefficients);
    }

    /** advanceRamp for sections that settle into a pure gain at a flat setting: when the ramp
        completes with isFlat set, every term but b0 is dropped, so no residue of the
        filter's resonance stays behind. */
    void advanceRampToGain (bool isFlat) noexcept
    {
        if (advanceRamp() && isFlat)
        {
            for (int k = 1; k <= order; ++k)
            {
                currentCoefficients[k] = 0.0;
                currentCoefficients[order + 1 + k] = 0.0;
            }
        }
    }

    void filterStereo (double& first, double& second) noexcept { filterPair<order> (currentCoefficients, history, first, second); }
    void filterMono (double& sample) noexcept                  { filterChannel<order> (currentCoefficients, history, 0, sample); }

    static constexpr std::size_t coefficientCount = static_cast<std::size_t> (numCoefficients);
    static constexpr std::size_t historyLength = static_cast<std::size_t> (4 * order);

    double targetCoefficients[coefficientCount];
    double currentCoefficients[coefficientCount];
    double coefficientSteps[coefficientCount];
    alignas (16) double history[historyLength];   // both channels interleaved, see SZBase
    std::int16_t rampCounter = 0;
    bool firstUpdate = true;
    int rampLength = 2048;
    double rampLengthAsDouble = 2048.0;
};

template <int filterOrder>
inline void SZBaseN<filterOrder>::processStereo (double& first, double& second)
{
    advanceRamp();
    filterStereo (first, second);
}

template <int filterOrder>
inline void SZBaseN<filterOrder>::processMono (double& sample)
{
    advanceRamp();
    filterMono (sample);
}

// Members off the per-sample path; SZBase2x.cpp and SZBase5x.cpp instantiate them.

template <int filterOrder>
SZBaseN<filterOrder>::SZBaseN()
{
    SZBaseN::clearState();
    SZBaseN::initialise();
}

template <int filterOrder>
void SZBaseN<filterOrder>::setSampleRate (float rate)
{
    SZBase::setSampleRate (rate);
    setRampLength (baseRampLength (rate));
}

template <int filterOrder>
void SZBaseN<filterOrder>::clearState()
{
    for (double& value : history)
        value = 0.0;
}

template <int filterOrder>
void SZBaseN<filterOrder>::initialise()
{
    firstUpdate = true;
    rampCounter = 0;
    silenceCoefficients (targetCoefficients, currentCoefficients, coefficientSteps, numCoefficients);
}

template <int filterOrder>
void SZBaseN<filterOrder>::updateCoefficients() {}

template <int filterOrder>
void SZBaseN<filterOrder>::setAnalogCoefficients (const double* denominator, const double* numerator)
{
    computeDigitalCoefficients (denominator, numerator, order, sampleRate, targetCoefficients);

    if (firstUpdate)
    {
        for (int i = 1; i < numCoefficients; ++i)
            currentCoefficients[i] = targetCoefficients[i];
        firstUpdate = false;
    }

    rampCounter = 0;
    computeRampSteps (targetCoefficients, currentCoefficients, coefficientSteps, numCoefficients, rampLengthAsDouble);
}

template <int filterOrder>
void SZBaseN<filterOrder>::setRampLength (int length) noexcept
{
    rampLength = length;
    rampLengthAsDouble = static_cast<double> (length);
}
} // namespace tq3
