#pragma once

#include "dsp/DoublePair.h"

/** Half-band interpolator that doubles the host rate in front of the equalisers: two branches
    of six second-order allpass sections, y[n] = x[n-2] + c·(x[n] - y[n-2]), both fed the same
    input; the output is 0.5 × (branch A's new output + branch B's output of the previous call).
    It is called twice per host sample, with 2·x and with 0. One object serves one channel.

    Every section looks back exactly two calls, so its history is kept by call parity: entry
    [parity] holds the values of the call two back, and no history has to be shifted. The input
    of a branch's later section is the output of the one before it, so apart from the branch
    input only the section outputs are stored.

    Fed 2·x and 0 in turn, the calls with the zeros (odd parity) only ever see zeros: their
    half of the state stays exactly zero, their branch A outputs are zero and their branch B
    outputs are zero. So each host sample costs one pass of both branches at even parity, which
    `interpolate` makes, and the two outputs are half of branch A's and half of branch B's
    output of that pass. */
class HalfbandUpsampler
{
public:
    static constexpr int sectionsPerBranch = 6;

    /** The recursion for T = double (one channel) or T = tq3::DoublePair (two channels in step). */
    template <typename T>
    struct State
    {
        T input[2];                                // x[n-2] by call parity
        T branchA[sectionsPerBranch][2];           // section outputs y[n-2] by call parity
        T branchB[sectionsPerBranch][2];
        T previousB;                               // branch B's output of the previous call
        int parity;

        T process (T x);

        /** The two outputs that process (u) and then process (0) would return, from one pass
            at even parity. Only for a state that has had nothing but such pairs since it was
            cleared: at even parity, with the odd half and previousB zero, which this leaves
            so. Adding that zero to a guarded output (never -0) changes no bit, so the outputs
            equal those of the two calls bit for bit. */
        void interpolate (T u, T& even, T& odd);

        void clear();
    };

    HalfbandUpsampler() { clearState(); }

    void clearState() { state.clear(); }

    /** The next output sample for input x. */
    double process (double x) { return state.process (x); }

    /** The object's own one-channel state, for running it without a call per sample. */
    State<double>& getState() noexcept { return state; }

    /** Both channels' states side by side in two lanes, for a run of stereo calls; `split`
        hands the result back. Between the two, the objects themselves must not be used. */
    static State<tq3::DoublePair> join (const HalfbandUpsampler& first, const HalfbandUpsampler& second);
    static void split (const State<tq3::DoublePair>& joined, HalfbandUpsampler& first, HalfbandUpsampler& second);

private:
    State<double> state;
};

namespace tq3::HalfbandCoefficients
{
// Allpass coefficients c of the sections of each branch, first section first.
inline constexpr double branchA[HalfbandUpsampler::sectionsPerBranch] = {
    0.036681502163648017, 0.2746317593794541, 0.5610989697879195,
    0.769741833862266,    0.8922608180038789, 0.962094548378084,
};
inline constexpr double branchB[HalfbandUpsampler::sectionsPerBranch] = {
    0.13654762463195771, 0.42313861743656667, 0.6775400499741616,
    0.839889624849638,   0.9315419599631839,  0.9878163707328971,
};
} // namespace tq3::HalfbandCoefficients

template <typename T>
inline T HalfbandUpsampler::State<T>::process (T x)
{
    const int p = parity;
    const T twoBack = input[p];
    input[p] = x;

    T a = x, aTwoBack = twoBack;
    T b = x, bTwoBack = twoBack;
    for (int k = 0; k < sectionsPerBranch; ++k)
    {
        const T ya = branchA[k][p];
        const T yb = branchB[k][p];
        const T newA = tq3::guardDenormal (aTwoBack + tq3::Lanes<T>::splat (tq3::HalfbandCoefficients::branchA[k]) * (a - ya));
        const T newB = tq3::guardDenormal (bTwoBack + tq3::Lanes<T>::splat (tq3::HalfbandCoefficients::branchB[k]) * (b - yb));
        branchA[k][p] = newA;
        branchB[k][p] = newB;
        aTwoBack = ya;
        bTwoBack = yb;
        a = newA;
        b = newB;
    }

    const T y = tq3::Lanes<T>::splat (0.5) * (a + previousB);
    previousB = b;
    parity = p ^ 1;
    return y;
}

template <typename T>
TQ3_FORCE_INLINE void HalfbandUpsampler::State<T>::interpolate (T u, T& even, T& odd)
{
    const T twoBack = input[0];
    input[0] = u;

    T a = u, aTwoBack = twoBack;
    T b = u, bTwoBack = twoBack;
    for (int k = 0; k < sectionsPerBranch; ++k)
    {
        const T ya = branchA[k][0];
        const T yb = branchB[k][0];
        const T newA = tq3::guardDenormal (aTwoBack + tq3::Lanes<T>::splat (tq3::HalfbandCoefficients::branchA[k]) * (a - ya));
        const T newB = tq3::guardDenormal (bTwoBack + tq3::Lanes<T>::splat (tq3::HalfbandCoefficients::branchB[k]) * (b - yb));
        branchA[k][0] = newA;
        branchB[k][0] = newB;
        aTwoBack = ya;
        bTwoBack = yb;
        a = newA;
        b = newB;
    }

    const T half = tq3::Lanes<T>::splat (0.5);
    even = half * a;
    odd = half * b;
}

template <typename T>
inline void HalfbandUpsampler::State<T>::clear()
{
    const T zero = tq3::Lanes<T>::splat (0.0);
    for (int p = 0; p < 2; ++p)
    {
        input[p] = zero;
        for (int k = 0; k < sectionsPerBranch; ++k)
            branchA[k][p] = branchB[k][p] = zero;
    }
    previousB = zero;
    parity = 0;
}
