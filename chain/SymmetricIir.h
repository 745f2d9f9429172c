#pragma once

#include "dsp/DoublePair.h"

#include <cstddef>
#include <type_traits>
#include <utility>

namespace tq3
{
/** Direct form I history and per-sample recursion of a fixed IIR filter of order M whose
    numerator is symmetric (b_k = b_(M-k)), for two channels.

    y[n] = (x[n] + x[n-M])·b0 + (x[n-1] + x[n-M+1])·b1 + ... [+ x[n-M/2]·b_(M/2) for even M]
           - a_M·y[n-M] - ... - a_1·y[n-1]

    The feedback terms are subtracted oldest first, so that y[n-1], which has only just been
    computed, enters the sum last and the recursion waits for one multiply and one subtract.

    A run of samples is appended to linear histories, so every delay is a fixed offset and
    nothing is shifted per sample; the last M values move to the front once per run. The two
    channels are interleaved entry by entry so that a stereo sample reads both with one load. */
template <int Order>
class SymmetricIir
{
public:
    static constexpr int order = Order;
    /** Number of distinct numerator taps b0 .. b_(floor(M/2)). */
    static constexpr int numeratorTaps = Order / 2 + 1;

    /** Zeroes the histories of both channels; the coefficients stay. */
    void clearState()
    {
        for (int k = 0; k < Order; ++k)
            for (int c = 0; c < 2; ++c)
                inputs[k][c] = outputs[k][c] = 0.0;
        stuffing[0] = stuffing[1] = silentHistory;
    }

    void processStereo (double& first, double& second)
    {
        processInLanes (first, second, [this] (DoublePair x) { return processLanes (x); });
    }

    void processMono (double& sample) { sample = processLanes (sample); }

    /** One sample: T = double filters the first channel, T = DoublePair both channels. */
    template <typename T>
    T processLanes (T x)
    {
        runPieces<T, 1> (&x, 1);
        return x;
    }

    /** A run of samples in place, in the same arithmetic as sample by sample. */
    template <typename T>
    void processBlockLanes (T* samples, int count)
    {
        runPieces<T, 1> (samples, count);
    }

    /** A run of zero-stuffed samples in place: of every Factor samples, from the first on,
        all but the first are zero. The numerator then leaves out the terms whose input is one
        of those zeros, which skips three quarters of its work at four times the rate. The
        outputs are the bits processBlockLanes gives: a skipped term could only have changed
        the sign of a zero sum, and the denormal guard turns every zero output into +0. */
    template <int Factor, typename T>
    void processZeroStuffedLanes (T* samples, int count)
    {
        static_assert (maxRun % Factor == 0);
        const bool aligned = count % Factor == 0 && historyFollows (0, Factor)
                             && (! std::is_same_v<T, DoublePair> || historyFollows (1, Factor));
        if (aligned)
            runPieces<T, Factor> (samples, count);
        else
            runPieces<T, 1> (samples, count);

        // From now on the history follows the stuffing if this run alone fills it.
        if (count % Factor == 0 && (aligned || count >= Order))
            markHistory<T> (Factor);
    }

protected:
    SymmetricIir() { clearState(); }

    /** Takes the numerator taps b0 .. b_(floor(M/2)) and the feedback coefficients a1 .. aM. */
    void loadCoefficients (const double* b, const double* a) { coefficients.load (b, a); }

private:
    /** Coefficients duplicated into both lanes, so that a stereo sample loads each with a
        single aligned read. */
    struct Coefficients
    {
        alignas (16) double numerator[static_cast<std::size_t> (numeratorTaps)][2];
        alignas (16) double feedback[static_cast<std::size_t> (Order + 1)][2];   // entry 0 unused: a0 is 1

        void load (const double* b, const double* a)
        {
            for (int k = 0; k < numeratorTaps; ++k)
                numerator[k][0] = numerator[k][1] = b[k];
            feedback[0][0] = feedback[0][1] = 1.0;
            for (int k = 1; k <= Order; ++k)
                feedback[k][0] = feedback[k][1] = a[k - 1];
        }
    };

    /** Samples taken per pass; longer runs are split. */
    static constexpr int maxRun = 256;

    /** Zero-stuffing state of each channel's input history: the factor whose pattern the last
        M inputs follow (ending on a complete group), 0 for none, or silentHistory when they
        are all zero and so follow any pattern. */
    static constexpr int silentHistory = -1;
    int stuffing[2];

    bool historyFollows (int channel, int factor) const noexcept
    {
        return stuffing[channel] == factor || stuffing[channel] == silentHistory;
    }

    template <typename T>
    void markHistory (int factor) noexcept
    {
        stuffing[0] = factor;
        if constexpr (std::is_same_v<T, DoublePair>)
            stuffing[1] = factor;
    }

    template <typename T, int Stuffing>
    void runPieces (T* samples, int count)
    {
        while (count > 0)
        {
            const int n = count < maxRun ? count : maxRun;
            runPiece<T, Stuffing> (samples, n);
            samples += n;
            count -= n;
        }
        if constexpr (Stuffing == 1)
            markHistory<T> (0);
    }

    /** The numerator for the input at x[0], with x[-k] = x[n-k]: mirrored pairs in order. */
    template <typename T>
    T denseNumerator (const double (*x)[2]) const
    {
        using L = Lanes<T>;
        T acc = (L::load (x[0]) + L::load (x[-Order])) * L::load (coefficients.numerator[0]);
        for (int k = 1; k < (Order + 1) / 2; ++k)
            acc = acc + (L::load (x[-k]) + L::load (x[k - Order])) * L::load (coefficients.numerator[k]);
        if constexpr (Order % 2 == 0)
            acc = acc + L::load (x[-Order / 2]) * L::load (coefficients.numerator[Order / 2]);
        return acc;
    }

    static constexpr bool isLive (int phase, int delay, int factor)
    {
        return ((phase - delay) % factor + factor) % factor == 0;
    }

    /** The numerator at `phase` within a stuffed group: the mirrored pairs in order, each
        with only its inputs that can be non-zero, and pairs without any left out. */
    template <typename T, int Factor, int Phase>
    T stuffedNumerator (const double (*x)[2]) const
    {
        using L = Lanes<T>;
        T acc {};
        bool started = false;
        auto add = [&] (T term) {
            acc = started ? acc + term : term;
            started = true;
        };
        for (int k = 0; k < (Order + 1) / 2; ++k)
        {
            const bool nearLive = isLive (Phase, k, Factor), farLive = isLive (Phase, Order - k, Factor);
            const T b = L::load (coefficients.numerator[k]);
            if (nearLive && farLive)
                add ((L::load (x[-k]) + L::load (x[k - Order])) * b);
            else if (nearLive)
                add (L::load (x[-k]) * b);
            else if (farLive)
                add (L::load (x[k - Order]) * b);
        }
        if constexpr (Order % 2 == 0)
            if (isLive (Phase, Order / 2, Factor))
                add (L::load (x[-Order / 2]) * L::load (coefficients.numerator[Order / 2]));
        return started ? acc : L::splat (0.0);
    }

    template <typename T, int Factor, int... Phases>
    void stuffedNumerators (int n, std::integer_sequence<int, Phases...>)
    {
        for (int i = 0; i < n; i += Factor)
            ((Lanes<T>::store (outputs[Order + i + Phases], stuffedNumerator<T, Factor, Phases> (inputs + Order + i + Phases))), ...);
    }

    /** The numerators of a whole run first (they need only inputs), then the recursion.
        The newest output is carried in a register from one sample to the next rather than
        read back from memory, which keeps a store and reload out of the feedback path. */
    template <typename T, int Stuffing>
    void runPiece (T* samples, int n)
    {
        using L = Lanes<T>;

        for (int i = 0; i < n; ++i)
            L::store (inputs[Order + i], samples[i]);

        // Mirrored pairs: tap k pairs x[n-k] with x[n-M+k]. The numerator waits in the
        // output slot until the recursion replaces it with the output.
        if constexpr (Stuffing > 1)
            stuffedNumerators<T, Stuffing> (n, std::make_integer_sequence<int, Stuffing>());
        else
            for (int i = 0; i < n; ++i)
                L::store (outputs[Order + i], denseNumerator<T> (inputs + Order + i));

        T newest = L::load (outputs[Order - 1]);
        for (int i = 0; i < n; ++i)
        {
            const double (*y)[2] = outputs + Order + i;   // y[-k] = y[n-k]
            T acc = L::load (y[0]);
            for (int k = Order; k >= 2; --k)
                acc = acc - L::load (coefficients.feedback[k]) * L::load (y[-k]);
            acc = acc - L::load (coefficients.feedback[1]) * newest;
            newest = guardDenormal (acc);
            L::store (outputs[Order + i], newest);
            samples[i] = newest;
        }

        // Keep the last M inputs and outputs in front for the next run. With T = double the
        // second channel's history is left exactly as it was.
        for (int k = 0; k < Order; ++k)
        {
            L::store (inputs[k], L::load (inputs[n + k]));
            L::store (outputs[k], L::load (outputs[n + k]));
        }
    }

    Coefficients coefficients;
    /** x[n-M] .. x[n-1] of both channels in [0, M), then room for a run's inputs. */
    alignas (16) double inputs[static_cast<std::size_t> (Order + maxRun)][2];
    /** y[n-M] .. y[n-1] of both channels in [0, M), then room for a run's outputs. */
    alignas (16) double outputs[static_cast<std::size_t> (Order + maxRun)][2];
};
} // namespace tq3
