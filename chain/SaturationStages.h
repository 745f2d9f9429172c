#pragma once

#include "chain/BrintaHighPass.h"
#include "chain/EmphasisFilter.h"
#include "chain/saturate.h"
#include "dsp/DoublePair.h"

namespace tq3
{
/** The filters of the saturation section, around a waveshaper at Factor times the host rate. */
template <typename OversamplingFilter>
struct SaturationFilters
{
    OversamplingFilter& up;
    OversamplingFilter& down;
    EmphasisFilter& lowShelf;
    EmphasisFilter& highShelf;
    BrintaHighPass& highPass;
};

/** Entry points of the saturation section for one lane layout, chosen once per chain. */
template <typename OversamplingFilter>
struct SaturationKernel
{
    /** See SaturationStages::step. */
    void (*step) (const SaturationFilters<OversamplingFilter>& filters, const double* input, int frames,
                  double* wet, int pendingFrames, double* work);
    /** See SaturationStages::drain. */
    void (*drain) (const SaturationFilters<OversamplingFilter>& filters, double* wet, int pendingFrames);
};

/**
    The saturation section over chunks of host samples, with pairs of its filters side by side
    in the two halves of the lane type W. The half type C holds what one filter takes at a time:
    one channel (double) or two (a two-lane type). So one channel runs its filters in pairs in
    two lanes, and two channels in four.

    Per oversampled sample the section runs: the up-sampling filter, low-shelf then high-shelf
    pre-emphasis, the waveshaper, low-shelf then high-shelf de-emphasis, the high-pass and the
    down-sampling filter. Paired are the two shelves of each emphasis (the second one sample
    behind the first), the waveshaper on two samples at once, and the recursions of the up- and
    down-sampling filters, the latter one chunk behind: while the up-sampling filter runs over
    a chunk, the down-sampling filter finishes the chunk before it. Every filter still takes
    its own inputs in order with its own arithmetic, so the bits are those of running each
    filter alone.

    Buffers are arrays of doubles, one C value (1 or 2 doubles) per sample, with the channels of
    a sample side by side.
*/
template <typename W, int Factor, typename OversamplingFilter>
struct SaturationStages
{
    using C = typename Halves<W>::Half;
    using LC = Lanes<C>;
    static constexpr int width = LC::width;

    /** Most host samples per chunk. */
    static constexpr int maxFrames = OversamplingFilter::maxRun / Factor;

    /** Doubles of working memory that step needs. */
    static constexpr int workSize = OversamplingFilter::maxRun * width;

    /**
        Takes `frames` host samples of the section's input and runs them through everything but
        the down-sampling recursion, whose numerators wait for the next step or for drain. With
        pendingFrames > 0, the previous chunk, of that many host samples, finishes on the way:
        its wet samples (the first down-sampled output of each host sample) go to `wet`.
        `work` holds workSize doubles, 32-byte aligned.
    */
    static void step (const SaturationFilters<OversamplingFilter>& filters, const double* input, int frames,
                      double* wet, int pendingFrames, double* work)
    {
        const int count = frames * Factor;
        const int pendingCount = pendingFrames * Factor;

        // Zero-stuffing to Factor times the rate: the host sample times Factor (which restores
        // the level), then Factor - 1 zeros.
        const C zero = LC::splat (0.0);
        for (int i = 0; i < frames; ++i)
        {
            LC::store (work + i * Factor * width, LC::splat (static_cast<double> (Factor)) * LC::load (input + i * width));
            for (int k = 1; k < Factor; ++k)
                LC::store (work + (i * Factor + k) * width, zero);
        }

        typename OversamplingFilter::template Run<C> up (filters.up);
        up.template takeZeroStuffed<Factor> (work, count);

        if (pendingFrames > 0)
        {
            typename OversamplingFilter::template Run<C> down (filters.down);
            const int both = count < pendingCount ? count : pendingCount;
            OversamplingFilter::template recurseSideBySide<W> (filters.up, filters.down, both);
            up.resumeAt (both);
            down.resumeAt (both);
            for (int j = both; j < count; ++j)
                up.recurseStored (j);
            for (int j = both; j < pendingCount; ++j)
                down.recurseStored (j);
            collectWet (down, wet, pendingFrames);
            down.finishOutputs (pendingCount);
        }
        else
        {
            for (int j = 0; j < count; ++j)
                up.recurseStored (j);
        }

        for (int j = 0; j < count; ++j)
            LC::store (work + j * width, up.output (j));
        up.finish (count);

        EmphasisFilter::runInSeries<W> (filters.lowShelf, filters.highShelf, false, work, count,
                                        [work] (int j, C y) { LC::store (work + j * width, y); });

        // Factor is even, so the samples pair up.
        for (int j = 0; j < count; j += 2)
            Lanes<W>::store (work + j * width, saturate (Lanes<W>::load (work + j * width)));

        typename OversamplingFilter::template Run<C> down (filters.down);
        auto dcBlock = filters.highPass.template start<C>();
        EmphasisFilter::runInSeries<W> (filters.lowShelf, filters.highShelf, true, work, count,
                                        [&down, &dcBlock] (int j, C y) { down.takeInputForLater (j, dcBlock.process (y)); });
        dcBlock.finish();
        down.finishInputs (count);
    }

    /** Finishes the last chunk that step left pending, of pendingFrames host samples. */
    static void drain (const SaturationFilters<OversamplingFilter>& filters, double* wet, int pendingFrames)
    {
        const int pendingCount = pendingFrames * Factor;
        typename OversamplingFilter::template Run<C> down (filters.down);
        for (int j = 0; j < pendingCount; ++j)
            down.recurseStored (j);
        collectWet (down, wet, pendingFrames);
        down.finishOutputs (pendingCount);
    }

    static constexpr SaturationKernel<OversamplingFilter> kernel() { return { &step, &drain }; }

private:
    /** The first down-sampled output of each host sample. */
    template <typename Run>
    static void collectWet (const Run& down, double* wet, int frames)
    {
        for (int i = 0; i < frames; ++i)
            LC::store (wet + i * width, down.output (i * Factor));
    }
};
} // namespace tq3
