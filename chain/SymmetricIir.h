#pragma once

#include "dsp/DoublePair.h"

#include <cstddef>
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
    /** Most samples one Run takes. */
    static constexpr int maxRun = 256;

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
        processBlockLanes (&x, 1);
        return x;
    }

    /** A run of samples in place, in the same arithmetic as sample by sample. */
    template <typename T>
    void processBlockLanes (T* samples, int count)
    {
        for (; count > 0; count -= maxRun, samples += maxRun)
        {
            const int n = count < maxRun ? count : maxRun;
            Run<T> run (*this);
            for (int i = 0; i < n; ++i)
                samples[i] = run.recurse (i, run.takeInput (i, samples[i]));
            run.finish (n);
        }
    }

    /** A run of zero-stuffed samples in place: of every Factor samples, from the first on,
        all but the first are zero. See Run::takeZeroStuffed. */
    template <int Factor, typename T>
    void processZeroStuffedLanes (T* samples, int count)
    {
        for (; count > 0; count -= maxRun, samples += maxRun)
        {
            const int n = count < maxRun ? count : maxRun;
            Run<T> run (*this);
            run.template takeZeroStuffed<Factor> (reinterpret_cast<const double*> (samples), n);
            for (int i = 0; i < n; ++i)
                samples[i] = run.recurseStored (i);
            run.finish (n);
        }
    }

    /**
        A run of up to maxRun samples of the first channel (T = double) or both (T = DoublePair),
        taken apart so that its caller can interleave the recursion with other filters sample
        by sample. For each position i from 0 on: the input goes in (takeInput, which returns
        the numerator there, or all at once with takeZeroStuffed), then recurse gives the
        output. finish keeps the history for the next run.

        The newest output is carried in a register from one sample to the next rather than read
        back from memory, which keeps a store and reload out of the feedback path.
    */
    template <typename T>
    class Run
    {
    public:
        explicit Run (SymmetricIir& f) : filter (f), newest (L::load (f.outputs[Order - 1])) {}

        /** Stores x[n] at position i; returns the numerator there. */
        T takeInput (int i, T x)
        {
            L::store (filter.inputs[Order + i], x);
            return filter.template denseNumerator<T> (filter.inputs + Order + i);
        }

        /** takeInput, keeping the numerator for recurseStored or recurseSideBySide. */
        void takeInputForLater (int i, T x) { L::store (filter.outputs[Order + i], takeInput (i, x)); }

        /** Stores a whole run of zero-stuffed inputs (of every Factor samples, from the first on,
            all but the first are zero; one T after the other in `samples`) and their
            numerators, for recurseStored. While the
            history follows the same stuffing, the numerator leaves out the terms whose input is
            one of those zeros, which skips three quarters of its work at four times the rate.
            The outputs are the bits of the full numerator: a skipped term could only have
            changed the sign of a zero sum, and the denormal guard turns every zero output into
            +0. */
        template <int Factor>
        void takeZeroStuffed (const double* samples, int count)
        {
            static_assert (maxRun % Factor == 0);
            for (int i = 0; i < count; ++i)
                L::store (filter.inputs[Order + i], L::load (samples + i * L::width));

            const bool aligned = count % Factor == 0 && filter.template historyFollows<T> (Factor);
            if (aligned)
                filter.template stuffedNumerators<T, Factor> (count, std::make_integer_sequence<int, Factor>());
            else
                for (int i = 0; i < count; ++i)
                    L::store (filter.outputs[Order + i], filter.template denseNumerator<T> (filter.inputs + Order + i));

            // From now on the history follows the stuffing if this run alone fills it.
            if (count % Factor == 0 && (aligned || count >= Order))
                followedStuffing = Factor;
        }

        /** The output at position i, from the numerator there. */
        T recurse (int i, T numerator)
        {
            const double (*y)[2] = filter.outputs + Order + i;   // y[-k] = y[n-k]
            T acc = numerator;
            for (int k = Order; k >= 2; --k)
                acc = acc - L::load (filter.coefficients.feedback[k]) * L::load (y[-k]);
            acc = acc - L::load (filter.coefficients.feedback[1]) * newest;
            newest = guardDenormal (acc);
            L::store (filter.outputs[Order + i], newest);
            return newest;
        }

        /** recurse with the numerator that takeZeroStuffed or takeInputForLater stored. */
        T recurseStored (int i) { return recurse (i, L::load (filter.outputs[Order + i])); }

        /** The output at position i, once computed. */
        T output (int i) const { return L::load (filter.outputs[Order + i]); }

        /** Carries on from position i after recurseSideBySide computed the positions before it. */
        void resumeAt (int i) { newest = L::load (filter.outputs[Order + i - 1]); }

        /** Keeps the last M inputs and outputs in front for the next run. With T = double the
            second channel's history is left exactly as it was. */
        void finish (int count)
        {
            finishInputs (count);
            finishOutputs (count);
        }

        /** The inputs' half of finish: once the numerators are taken, before the recursion. */
        void finishInputs (int count)
        {
            for (int k = 0; k < Order; ++k)
                L::store (filter.inputs[k], L::load (filter.inputs[count + k]));
            filter.template markHistory<T> (followedStuffing);
        }

        /** The outputs' half of finish. */
        void finishOutputs (int count)
        {
            for (int k = 0; k < Order; ++k)
                L::store (filter.outputs[k], L::load (filter.outputs[count + k]));
        }

    private:
        using L = Lanes<T>;
        SymmetricIir& filter;
        T newest;
        int followedStuffing = 0;
    };

    /**
        The recursions of two filters over positions 0 .. count - 1 of runs whose numerators
        are stored (Run::takeZeroStuffed, Run::takeInputForLater), side by side in the halves
        of the lane type W: `low` in the low half, `high` in the high half, each on the lanes of
        the half type. Each output lands where Run::recurseStored puts it, with the same bits;
        the runs then go on with Run::resumeAt.

        The recursion is bound by its chain of dependent subtractions rather than by the
        arithmetic, so two filters in one register cost about what one costs alone.
    */
    template <typename W>
    static void recurseSideBySide (SymmetricIir& low, SymmetricIir& high, int count)
    {
        using H = Halves<W>;
        using C = typename H::Half;
        using LC = Lanes<C>;
        using LW = Lanes<W>;
        constexpr int width = LW::width;

        alignas (32) double feedback[static_cast<std::size_t> ((Order + 1) * width)];
        alignas (32) double y[static_cast<std::size_t> ((Order + maxRun) * width)];
        for (int k = 1; k <= Order; ++k)
            LW::store (feedback + k * width, H::join (LC::load (low.coefficients.feedback[k]), LC::load (high.coefficients.feedback[k])));
        for (int k = 0; k < Order; ++k)
            LW::store (y + k * width, H::join (LC::load (low.outputs[k]), LC::load (high.outputs[k])));

        W newest = LW::load (y + (Order - 1) * width);
        for (int i = 0; i < count; ++i)
        {
            const double* past = y + (Order + i) * width;   // past - k·width holds y[n-k]
            W acc = H::join (LC::load (low.outputs[Order + i]), LC::load (high.outputs[Order + i]));
            for (int k = Order; k >= 2; --k)
                acc = acc - LW::load (feedback + k * width) * LW::load (past - k * width);
            acc = acc - LW::load (feedback + width) * newest;
            newest = guardDenormal (acc);
            LW::store (y + (Order + i) * width, newest);
            LC::store (low.outputs[Order + i], H::low (newest));
            LC::store (high.outputs[Order + i], H::high (newest));
        }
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

    /** Zero-stuffing state of each channel's input history: the factor whose pattern the last
        M inputs follow (ending on a complete group), 0 for none, or silentHistory when they
        are all zero and so follow any pattern. */
    static constexpr int silentHistory = -1;
    int stuffing[2];

    /** Whether the history of every channel that T covers follows the given stuffing. */
    template <typename T>
    bool historyFollows (int factor) const noexcept
    {
        for (int channel = 0; channel < Lanes<T>::width; ++channel)
            if (stuffing[channel] != factor && stuffing[channel] != silentHistory)
                return false;
        return true;
    }

    template <typename T>
    void markHistory (int factor) noexcept
    {
        for (int channel = 0; channel < Lanes<T>::width; ++channel)
            stuffing[channel] = factor;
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

    /** Whether the input `delay` samples back can be non-zero at `phase` of a stuffed group.
        (A template on the lane type only so that each lane layout keeps its own copy.) */
    template <typename T>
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
            const bool nearLive = isLive<T> (Phase, k, Factor), farLive = isLive<T> (Phase, Order - k, Factor);
            const T b = L::load (coefficients.numerator[k]);
            if (nearLive && farLive)
                add ((L::load (x[-k]) + L::load (x[k - Order])) * b);
            else if (nearLive)
                add (L::load (x[-k]) * b);
            else if (farLive)
                add (L::load (x[k - Order]) * b);
        }
        if constexpr (Order % 2 == 0)
            if (isLive<T> (Phase, Order / 2, Factor))
                add (L::load (x[-Order / 2]) * L::load (coefficients.numerator[Order / 2]));
        return started ? acc : L::splat (0.0);
    }

    /** Numerators of n stuffed inputs, n a whole number of groups, into the output slots,
        where the recursion replaces each with its output. */
    template <typename T, int Factor, int... Phases>
    void stuffedNumerators (int n, std::integer_sequence<int, Phases...>)
    {
        for (int i = 0; i < n; i += Factor)
            ((Lanes<T>::store (outputs[Order + i + Phases], stuffedNumerator<T, Factor, Phases> (inputs + Order + i + Phases))), ...);
    }

    Coefficients coefficients;
    /** x[n-M] .. x[n-1] of both channels in [0, M), then room for a run's inputs. */
    alignas (16) double inputs[static_cast<std::size_t> (Order + maxRun)][2];
    /** y[n-M] .. y[n-1] of both channels in [0, M), then room for a run's outputs. */
    alignas (16) double outputs[static_cast<std::size_t> (Order + maxRun)][2];
};
} // namespace tq3
