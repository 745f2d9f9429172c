#pragma once

#include "dsp/DoublePair.h"
#include "dsp/ModuleBase.h"

/** One-pole high-pass in zero-delay-feedback (trapezoidal) form: a trapezoidal one-pole low-pass
    subtracted from its input, -3 dB at the cutoff. The saturation section uses it at 10 Hz to
    remove the DC that the waveshaper's even-order part creates. */
class BrintaHighPass final : public ModuleBase
{
public:
    BrintaHighPass();

    /** Zeroes the integrator state of both channels. */
    void clearState() override;

    /** Cutoff 0 with g = gNorm = 0: the module then passes the signal unchanged. */
    void initialise() override;

    void processStereo (double& first, double& second) override;
    void processMono (double& sample) override;

    /** Stores the cutoff and computes g = tan(π·cutoff / rate) and gNorm = 1 / (g + 1) at once. */
    void setCutoff (float hz);

    float getCutoff() const noexcept { return cutoff; }
    double getG() const noexcept     { return g[0]; }
    double getGNorm() const noexcept { return gNorm[0]; }

    /** The filter over a run of samples of the first channel (T = double) or of both
        (T = tq3::DoublePair), with its state in a local variable; `finish` writes it back. The
        low-pass output, the recursive part, passes the denormal guard before it updates the
        state, which keeps the state on a grid far above the subnormal numbers: after the
        input falls silent it settles near 1e-33 instead of creeping down through them. */
    template <typename T>
    class Run
    {
    public:
        explicit Run (BrintaHighPass& filter)
            : owner (filter), g (tq3::Lanes<T>::load (filter.g)), gNorm (tq3::Lanes<T>::load (filter.gNorm)),
              state (tq3::Lanes<T>::load (filter.state))
        {
        }

        T process (T x)
        {
            const T lowPass = tq3::guardDenormal ((x * g + state) * gNorm);
            state = (x - lowPass) * g + lowPass;
            return x - lowPass;
        }

        void finish() { tq3::Lanes<T>::store (owner.state, state); }

    private:
        BrintaHighPass& owner;
        const T g, gNorm;
        T state;
    };

    template <typename T>
    Run<T> start() { return Run<T> (*this); }

    /** One sample of the first channel (T = double) or of both (T = tq3::DoublePair). */
    template <typename T>
    T processLanes (T x)
    {
        Run<T> run (*this);
        x = run.process (x);
        run.finish();
        return x;
    }

private:
    float cutoff = 0.0f;
    alignas (16) double g[2] = {};       // both lanes hold the same value
    alignas (16) double gNorm[2] = {};
    alignas (16) double state[2] = {};   // integrator state of the first and second channel
};
