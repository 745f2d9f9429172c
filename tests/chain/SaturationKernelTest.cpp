// The saturation section's chunked kernels, in every lane layout this build has, against the
// section's filters run one sample and one filter at a time.

#include "ChainTestSupport.h"

#include "chain/SaturationKernels.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>

using namespace chaintest;

namespace
{
/** The section's filters as the chain sets them up, at a saturation rate. */
template <typename Filter>
struct Section
{
    Filter up, down;
    EmphasisFilter lowShelf, highShelf;
    BrintaHighPass highPass;

    explicit Section (float rate)
    {
        highPass.setSampleRate (rate);
        highPass.setCutoff (10.0f);
        for (EmphasisFilter* shelf : { &lowShelf, &highShelf })
        {
            shelf->setSampleRate (rate);
            shelf->setQ (0.4f);
        }
        lowShelf.setShelfType (EmphasisFilter::lowShelf);
        lowShelf.setFrequency (100.0f);
        lowShelf.setGainDb (3.0f);
        lowShelf.updateCoefficients();
        highShelf.setShelfType (EmphasisFilter::highShelf);
        highShelf.setFrequency (10000.0f);
        highShelf.setGainDb (6.0f);
        highShelf.updateCoefficients();
    }

    tq3::SaturationFilters<Filter> filters() { return { up, down, lowShelf, highShelf, highPass }; }

    /** One host sample of one channel through every filter in turn, one oversampled sample at a time. */
    double sampleBySample (double x)
    {
        constexpr int factor = Filter::order == 15 ? 4 : 2;
        double q[static_cast<std::size_t> (factor)] = {};
        q[0] = factor * x;
        for (double& v : q)
        {
            up.processMono (v);
            lowShelf.processMono (v);
            highShelf.processMono (v);
            v = tq3::saturate (v);
            lowShelf.processInverseMono (v);
            highShelf.processInverseMono (v);
            highPass.processMono (v);
            down.processMono (v);
        }
        return q[0];
    }
};

/** Runs a kernel over `input` (width doubles per host sample) in chunks of the given sizes, the
    way the chain drives it, and returns the wet samples in the same layout. */
template <typename Filter>
std::vector<double> runKernel (const tq3::SaturationKernel<Filter>& kernel, Section<Filter>& section,
                               const std::vector<double>& input, int width, const std::vector<int>& chunks)
{
    const int frames = static_cast<int> (input.size()) / width;
    std::vector<double> wet (input.size());
    alignas (32) static double work[2 * Filter::maxRun];
    const auto filters = section.filters();
    int start = 0, pendingStart = 0, pending = 0;
    for (size_t c = 0; start < frames; ++c)
    {
        const int n = std::min (chunks[c % chunks.size()], frames - start);
        kernel.step (filters, input.data() + start * width, n, wet.data() + pendingStart * width, pending, work);
        pendingStart = start;
        pending = n;
        start += n;
        // Blocks end every few chunks: the pending chunk drains.
        if (c % 3 == 2 || start == frames)
        {
            kernel.drain (filters, wet.data() + pendingStart * width, pending);
            pending = 0;
        }
    }
    return wet;
}

template <typename Filter>
void expectAllLayoutsMatch (float rate)
{
    const int frames = 3000;
    std::vector<float> left = noise (frames, 1.0f, 41), right = noise (frames, 0.4f, 42);
    for (int n = 1000; n < 1300; ++n)
        left[static_cast<size_t> (n)] *= 30.0f;   // into the waveshaper's clamp
    const float specials[] = { 0.0f, -0.0f, 1e-40f, -1e-42f, 1e30f, -1e30f, 1e-20f };
    std::copy (std::begin (specials), std::end (specials), right.begin() + 2000);

    // Each channel alone, sample by sample.
    Section<Filter> leftAlone (rate), rightAlone (rate);
    std::vector<double> expectedLeft (frames), expectedRight (frames);
    for (size_t n = 0; n < static_cast<size_t> (frames); ++n)
    {
        expectedLeft[n] = leftAlone.sampleBySample (left[n]);
        expectedRight[n] = rightAlone.sampleBySample (right[n]);
    }

    const std::vector<int> chunks = { 64, 1, 17, 64, 2, 63, 5, 40, 3 };
    const auto kernelOf = [] (const tq3::SaturationKernels& k) -> const tq3::SaturationKernel<Filter>& {
        if constexpr (Filter::order == 15)
            return k.atFourTimes;
        else
            return k.atTwiceTheRate;
    };

    // One channel, filters paired in two lanes.
    const tq3::SaturationKernels mono = tq3::monoSaturationKernels();
    for (int channel = 0; channel < 2; ++channel)
    {
        Section<Filter> section (rate);
        const std::vector<float>& x = channel == 0 ? left : right;
        const std::vector<double> wet = runKernel (kernelOf (mono), section, std::vector<double> (x.begin(), x.end()), 1, chunks);
        const std::vector<double>& expected = channel == 0 ? expectedLeft : expectedRight;
        for (size_t n = 0; n < wet.size(); ++n)
            ASSERT_EQ (bitsOf (wet[n]), bitsOf (expected[n])) << "mono, channel " << channel << ", sample " << n;
    }

    // Two channels, in four lanes: portable, and in one register where the processor has it.
    std::vector<double> interleaved (2 * frames);
    for (size_t n = 0; n < static_cast<size_t> (frames); ++n)
    {
        interleaved[2 * n] = left[n];
        interleaved[2 * n + 1] = right[n];
    }
    for (bool wide : { false, true })
    {
        if (wide && ! tq3::wideLanesAvailable())
            continue;
        Section<Filter> section (rate);
        const std::vector<double> wet = runKernel (kernelOf (tq3::stereoSaturationKernels (wide)), section, interleaved, 2, chunks);
        for (size_t n = 0; n < static_cast<size_t> (frames); ++n)
        {
            ASSERT_EQ (bitsOf (wet[2 * n]), bitsOf (expectedLeft[n])) << "stereo, wide " << wide << ", sample " << n;
            ASSERT_EQ (bitsOf (wet[2 * n + 1]), bitsOf (expectedRight[n])) << "stereo, wide " << wide << ", sample " << n;
        }
    }
}
} // namespace

TEST (SaturationKernels, EveryLaneLayoutGivesTheBitsOfTheFiltersRunOneByOne)
{
    expectAllLayoutsMatch<OversamplingFilter4x> (176400.0f);
    expectAllLayoutsMatch<OversamplingFilter2x> (192000.0f);
}
