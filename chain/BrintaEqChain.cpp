#include "chain/BrintaEqChain.h"

#include "chain/saturate.h"
#include "dsp/Settings.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

using tq3::DoublePair;
using tq3::Lanes;

namespace
{
// Switch fades last 25 ms of the rate they step at.
constexpr float fadeSeconds = 0.025f;

// Saturation filters, at the saturation rate.
constexpr float highPassCutoff = 10.0f;
constexpr float lowShelfFrequency = 100.0f;
constexpr float lowShelfGainDb = 3.0f;
constexpr float highShelfFrequency = 10000.0f;
constexpr float highShelfGainDb = 6.0f;
constexpr float shelfQ = 0.4f;

// Zero-stuffing to twice the rate leaves half the level; this gain restores it.
constexpr double twiceRestore = 2.0;

// A NaN ends up at the lower bound, so that no setting can carry it into a model.
float clampUnit (float value)
{
    return tq3::clampSetting (value, 0.0f, 1.0f);
}

float clampLowAmount (float value)
{
    return tq3::clampSetting (value, -1.0f, 1.0f);
}

int fadeLength (float rate)
{
    return static_cast<int> (std::floor (rate * fadeSeconds));
}

/** One channel buffer, read into and written from the first lane. */
struct MonoBuffer
{
    float* samples;

    double load (int i) const            { return static_cast<double> (samples[i]); }
    void store (int i, double x) const   { samples[i] = static_cast<float> (x); }
};

/** Two channel buffers, read into and written from the two lanes. */
struct StereoBuffers
{
    float* first;
    float* second;

    DoublePair load (int i) const
    {
        return DoublePair::of (static_cast<double> (first[i]), static_cast<double> (second[i]));
    }

    void store (int i, DoublePair x) const
    {
        first[i] = static_cast<float> (x.first());
        second[i] = static_cast<float> (x.second());
    }
};

// The equaliser models take one channel through processMono and two through processStereo;
// the models are final, so these calls are direct and inlined.
template <class Model>
inline void runModel (Model& model, double& x)
{
    model.processMono (x);
}

template <class Model>
inline void runModel (Model& model, DoublePair& x)
{
    double first = x.first();
    double second = x.second();
    model.processStereo (first, second);
    x = DoublePair::of (first, second);
}

/** A model's per-sample path, with its coefficient ramp, behind the interface of a settled run. */
template <class Model, typename T>
struct RampingRun
{
    Model& model;

    T process (T x)
    {
        runModel (model, x);
        return x;
    }

    void finish() {}
};

/** The way a model runs through a chunk: as a settled run when its coefficients stay put, else
    sample by sample with its ramp. */
template <bool settled, typename T, class Model>
auto startModel (Model& model)
{
    if constexpr (settled)
        return typename Model::template SettledRun<T> (model);
    else
        return RampingRun<Model, T> { model };
}

/** (1 - mix)·dry + mix·wet, the output of a section while its switch fades. */
template <typename T>
inline T crossfade (double mix, T dry, T wet)
{
    return Lanes<T>::splat (1.0 - mix) * dry + Lanes<T>::splat (mix) * wet;
}
} // namespace

BrintaEqChain::BrintaEqChain()
    : monoKernels (tq3::monoSaturationKernels()), stereoKernels (tq3::stereoSaturationKernels())
{
    name = "Brinta EQ Chain";
    parameters = std::make_unique<float[]> (numParameters);
    BrintaEqChain::reset();
}

BrintaEqChain::~BrintaEqChain() = default;

void BrintaEqChain::setSampleRate (float hostRate)
{
    FxBase::setSampleRate (hostRate);

    float eqRate, saturationRate;
    if (hostRate < oversamplingLimit)
    {
        oversampleEqualisers = true;
        eqRate = 2.0f * hostRate;
        saturationRate = 4.0f * hostRate;
    }
    else
    {
        oversampleEqualisers = false;
        eqRate = hostRate;
        saturationRate = 2.0f * hostRate;
    }

    lowSection.setSampleRate (eqRate);
    midSection.setSampleRate (eqRate);
    highSection.setSampleRate (eqRate);
    programEqualiser.setSampleRate (eqRate);

    highPass.setSampleRate (saturationRate);
    lowShelf.setSampleRate (saturationRate);
    highShelf.setSampleRate (saturationRate);
    configureSaturationFilters();

    midrangeSwitch.setRampLength (fadeLength (eqRate));
    programSwitch.setRampLength (fadeLength (eqRate));
    saturationSwitch.setRampLength (fadeLength (hostRate));
}

void BrintaEqChain::reset()
{
    clearState();
    initialise();
    midrangeSwitch.rearm();
    programSwitch.rearm();
    saturationSwitch.rearm();
}

void BrintaEqChain::clearState()
{
    lowSection.clearState();
    midSection.clearState();
    highSection.clearState();
    programEqualiser.clearState();
    highPass.clearState();
    lowShelf.clearState();
    highShelf.clearState();
    upFilter4x.clearState();
    downFilter4x.clearState();
    upFilter2x.clearState();
    downFilter2x.clearState();
    upsamplerFirst.clearState();
    upsamplerSecond.clearState();
}

void BrintaEqChain::initialise()
{
    lowSection.initialise();
    midSection.initialise();
    highSection.initialise();
    programEqualiser.initialise();
    initialiseSaturationFilters();
}

void BrintaEqChain::updateCoefficients()
{
    updateMidrangeSwitch();
    lowSection.updateCoefficients();
    midSection.updateCoefficients();
    highSection.updateCoefficients();
    updateProgramSwitch();
    programEqualiser.updateCoefficients();
    updateSaturationSwitch();
}

void BrintaEqChain::setParameter (int index, float value)
{
    if (index < 0 || index >= numParameters)
        return;

    parameters[static_cast<std::size_t> (index)] = value;

    switch (index)
    {
        case meqOn:
            if (value > 0.0f)
                midrangeActive = true;
            midrangeSwitch.target = value > 0.0f ? 1.0 : 0.0;
            break;
        case meqLowFreq:            lowSection.setPosition (clampUnit (value)); break;
        case meqLowPeak:            lowSection.setAmount (clampLowAmount (value)); break;
        case meqMidFreq:            midSection.setPosition (clampUnit (value)); break;
        case meqMidDip:             midSection.setAmount (clampUnit (value)); break;
        case meqHighFreq:           highSection.setPosition (clampUnit (value)); break;
        case meqHighPeak:           highSection.setAmount (clampUnit (value)); break;
        case eqpOn:
            if (value > 0.0f)
                programActive = true;
            programSwitch.target = value > 0.0f ? 1.0 : 0.0;
            break;
        case eqpLowFreq:            programEqualiser.setLowFreq (clampUnit (value)); break;
        case eqpLowBoost:           programEqualiser.setLowBoost (clampUnit (value)); break;
        case eqpLowAtten:           programEqualiser.setLowAtten (clampUnit (value)); break;
        case eqpHighBoostFreq:      programEqualiser.setHighBoostFreq (clampUnit (value)); break;
        case eqpHighBoost:          programEqualiser.setHighBoost (clampUnit (value)); break;
        case eqpHighBoostBandwidth: programEqualiser.setBandwidth (clampUnit (value)); break;
        case eqpHighAttenFreq:      programEqualiser.setHighAttenFreq (clampUnit (value)); break;
        case eqpHighAtten:          programEqualiser.setHighAtten (clampUnit (value)); break;
        case saturationOn:
            if (value > 0.0f)
                saturationActive = true;
            saturationSwitch.target = value > 0.0f ? 1.0 : 0.0;
            break;
        default:
            break;
    }
}

float BrintaEqChain::getParameter (int index) const
{
    if (parameters == nullptr || index < 0 || index >= numParameters)
        return 0.0f;
    return parameters[static_cast<std::size_t> (index)];
}

const float* BrintaEqChain::getParameterValues() const
{
    return parameters.get();
}

void BrintaEqChain::initialiseSaturationFilters()
{
    highPass.initialise();
    lowShelf.initialise();
    highShelf.initialise();
    configureSaturationFilters();
}

void BrintaEqChain::configureSaturationFilters()
{
    highPass.setCutoff (highPassCutoff);

    lowShelf.setShelfType (EmphasisFilter::lowShelf);
    lowShelf.setFrequency (lowShelfFrequency);
    lowShelf.setQ (shelfQ);
    lowShelf.setGainDb (lowShelfGainDb);
    lowShelf.updateCoefficients();

    highShelf.setShelfType (EmphasisFilter::highShelf);
    highShelf.setFrequency (highShelfFrequency);
    highShelf.setQ (shelfQ);
    highShelf.setGainDb (highShelfGainDb);
    highShelf.updateCoefficients();
}

void BrintaEqChain::reloadMidrangeSettings()
{
    lowSection.setPosition (clampUnit (parameters[meqLowFreq]));
    lowSection.setAmount (clampLowAmount (parameters[meqLowPeak]));
    midSection.setPosition (clampUnit (parameters[meqMidFreq]));
    midSection.setAmount (clampUnit (parameters[meqMidDip]));
    highSection.setPosition (clampUnit (parameters[meqHighFreq]));
    highSection.setAmount (clampUnit (parameters[meqHighPeak]));
}

void BrintaEqChain::reloadProgramSettings()
{
    programEqualiser.setLowFreq (clampUnit (parameters[eqpLowFreq]));
    programEqualiser.setLowBoost (clampUnit (parameters[eqpLowBoost]));
    programEqualiser.setLowAtten (clampUnit (parameters[eqpLowAtten]));
    programEqualiser.setHighBoostFreq (clampUnit (parameters[eqpHighBoostFreq]));
    programEqualiser.setHighBoost (clampUnit (parameters[eqpHighBoost]));
    programEqualiser.setBandwidth (clampUnit (parameters[eqpHighBoostBandwidth]));
    programEqualiser.setHighAttenFreq (clampUnit (parameters[eqpHighAttenFreq]));
    programEqualiser.setHighAtten (clampUnit (parameters[eqpHighAtten]));
}

void BrintaEqChain::updateMidrangeSwitch()
{
    midrangeSwitch.jumpIfFirst (midrangeActive);
    if (midrangeSwitch.target > 0.5)
    {
        // Switching on starts the models from silence with fresh, immediate coefficients.
        lowSection.initialise();
        midSection.initialise();
        highSection.initialise();
        lowSection.clearState();
        midSection.clearState();
        highSection.clearState();
        reloadMidrangeSettings();
        lowSection.updateCoefficients();
        midSection.updateCoefficients();
        highSection.updateCoefficients();
    }
    midrangeSwitch.startFade();
}

void BrintaEqChain::updateProgramSwitch()
{
    programSwitch.jumpIfFirst (programActive);
    if (programSwitch.target > 0.5)
    {
        programEqualiser.initialise();
        programEqualiser.clearState();
        reloadProgramSettings();
        programEqualiser.updateCoefficients();
    }
    programSwitch.startFade();
}

void BrintaEqChain::updateSaturationSwitch()
{
    saturationSwitch.jumpIfFirst (saturationActive);
    if (saturationSwitch.target > 0.5)
    {
        // The oversampling filters keep their state; only the section's own filters restart.
        initialiseSaturationFilters();
        highPass.clearState();
        lowShelf.clearState();
        highShelf.clearState();
    }
    saturationSwitch.startFade();
}

void BrintaEqChain::processStereo (float* first, float* second, int numSamples)
{
    if (numSamples < 1)
        return;

    const StereoBuffers buffers { first, second };
    if (oversampleEqualisers)
    {
        // The two channels' upsamplers run joined in two lanes for the block.
        HalfbandUpsampler::State<DoublePair> upsampler = HalfbandUpsampler::join (upsamplerFirst, upsamplerSecond);
        runBlock<DoublePair, true> (buffers, numSamples, &upsampler);
        HalfbandUpsampler::split (upsampler, upsamplerFirst, upsamplerSecond);
    }
    else
    {
        runBlock<DoublePair, false> (buffers, numSamples, nullptr);
    }
}

void BrintaEqChain::processMono (float* samples, int numSamples)
{
    if (numSamples < 1)
        return;

    const MonoBuffer buffer { samples };
    if (oversampleEqualisers)
        runBlock<double, true> (buffer, numSamples, &upsamplerFirst.getState());
    else
        runBlock<double, false> (buffer, numSamples, nullptr);
}

// The sections' flags and fade states change only at the end of a block, so they are read
// once per block.
//
// A block is taken in chunks. Per host sample, the half-band interpolator and the equaliser
// sections run sample by sample; the saturation section then runs over the chunk one stage at
// a time (see tq3::SaturationStages), its down-sampling finishing while the next chunk passes
// through its other stages. Every module still sees its own input samples in the same order as
// when each host sample is taken through all modules in turn, so the results are the same.

BrintaEqChain::BlockPlan BrintaEqChain::planBlock() const noexcept
{
    BlockPlan plan;
    plan.midrangeRuns = midrangeActive;
    plan.programRuns = programActive;
    plan.saturationRuns = saturationActive;
    plan.midrangeFading = midrangeActive && midrangeSwitch.running;
    plan.programFading = programActive && programSwitch.running;
    plan.saturationFading = saturationActive && saturationSwitch.running;
    return plan;
}

void BrintaEqChain::finishBlock (const BlockPlan& plan) noexcept
{
    if (plan.midrangeFading)
        midrangeSwitch.endBlock (midrangeActive);
    if (plan.programFading)
        programSwitch.endBlock (programActive);
    if (plan.saturationFading)
        saturationSwitch.endBlock (saturationActive);
}

template <typename T, bool oversampled, typename Buffers>
void BrintaEqChain::equalisers (const Buffers& buffers, int start, int frames, double* out,
                                HalfbandUpsampler::State<T>* upsampler, const BlockPlan& plan)
{
    // Whether each section's coefficients stay put for the chunk: then its models run with
    // their coefficients and histories in registers.
    const bool midrange = ! plan.midrangeRuns || (lowSection.isSettled() && midSection.isSettled() && highSection.isSettled());
    const bool program = ! plan.programRuns || programEqualiser.isSettled();

    if constexpr (oversampled)
    {
        if (midrange && program)
            equaliserChunk<T, true, true> (buffers, start, frames, out, *upsampler, plan);
        else if (midrange)
            equaliserChunk<T, true, false> (buffers, start, frames, out, *upsampler, plan);
        else if (program)
            equaliserChunk<T, false, true> (buffers, start, frames, out, *upsampler, plan);
        else
            equaliserChunk<T, false, false> (buffers, start, frames, out, *upsampler, plan);
    }
    else
    {
        if (midrange && program)
            equaliserChunkAtHostRate<T, true, true> (buffers, start, frames, out, plan);
        else if (midrange)
            equaliserChunkAtHostRate<T, true, false> (buffers, start, frames, out, plan);
        else if (program)
            equaliserChunkAtHostRate<T, false, true> (buffers, start, frames, out, plan);
        else
            equaliserChunkAtHostRate<T, false, false> (buffers, start, frames, out, plan);
    }
}

template <typename T, bool settledMidrange, bool settledProgram, typename Buffers>
void BrintaEqChain::equaliserChunkAtHostRate (const Buffers& buffers, int start, int frames, double* out,
                                              const BlockPlan& plan)
{
    using L = Lanes<T>;
    auto low = startModel<settledMidrange, T> (lowSection);
    auto mid = startModel<settledMidrange, T> (midSection);
    auto high = startModel<settledMidrange, T> (highSection);
    auto program = startModel<settledProgram, T> (programEqualiser);

    // At the host rate each host sample passes the models once; a plain loop keeps the
    // models' state in registers.
    for (int i = 0; i < frames; ++i)
    {
        T x = buffers.load (start + i);

        if (plan.midrangeRuns)
        {
            const T w = high.process (mid.process (low.process (L::splat (midrangeMakeUp) * x)));
            x = plan.midrangeFading ? crossfade (midrangeSwitch.advance(), x, w) : w;
        }

        if (plan.programRuns)
        {
            const T p = program.process (L::splat (programMakeUp) * x);
            x = plan.programFading ? crossfade (programSwitch.advance(), x, p) : p;
        }

        L::store (out + i * L::width, x);
    }

    low.finish();
    mid.finish();
    high.finish();
    program.finish();
}

template <typename T, bool settledMidrange, bool settledProgram, typename Buffers>
void BrintaEqChain::equaliserChunk (const Buffers& buffers, int start, int frames, double* out,
                                    HalfbandUpsampler::State<T>& upsampler, const BlockPlan& plan)
{
    using L = Lanes<T>;
    // Working-rate samples per host sample.
    constexpr int rate = 2;
    constexpr std::size_t slots = 2;

    auto low = startModel<settledMidrange, T> (lowSection);
    auto mid = startModel<settledMidrange, T> (midSection);
    auto high = startModel<settledMidrange, T> (highSection);
    auto program = startModel<settledProgram, T> (programEqualiser);

    // Stages a host sample apart: the input through the half-band interpolator, the midrange
    // section and the program section. Every model still takes its samples in order, but
    // within one step the stages work on different host samples and do not wait for each
    // other, so the processor overlaps them. `fresh` carries the input stage's working-rate
    // samples to the midrange stage, `mixed` the midrange stage's output to the program stage.
    T fresh[slots] {}, mixed[slots] {};

    auto programStage = [&] (int i) TQ3_FORCE_INLINE_LAMBDA
    {
        T y = mixed[0];
        if (plan.programRuns)
        {
            // The program model runs on every working-rate sample to keep its state at the
            // working rate; only the first of each host sample is kept.
            const T p0 = program.process (L::splat (programMakeUp) * mixed[0]);
            program.process (L::splat (programMakeUp) * mixed[1]);
            if (plan.programFading)
            {
                const double mix = programSwitch.advance();
                programSwitch.advance();
                y = crossfade (mix, y, p0);
            }
            else
            {
                y = p0;
            }
        }
        // The second working-rate sample is dropped: the interpolator left nothing above the
        // host band.
        L::store (out + i * L::width, y);
    };

    // The midrange section in two stages: the low and mid models, then the high model and
    // the switch. `dry` and `wet` carry the section's input and the mid model's output.
    T dry[slots] {}, wet[slots] {};

    auto lowMidStage = [&] () TQ3_FORCE_INLINE_LAMBDA
    {
        for (int n = 0; n < rate; ++n)
            dry[n] = fresh[n];
        if (plan.midrangeRuns)
        {
            for (int n = 0; n < rate; ++n)
                wet[n] = low.process (L::splat (midrangeMakeUp) * fresh[n]);
            for (int n = 0; n < rate; ++n)
                wet[n] = mid.process (wet[n]);
        }
    };

    auto highStage = [&] () TQ3_FORCE_INLINE_LAMBDA
    {
        for (int n = 0; n < rate; ++n)
            mixed[n] = dry[n];
        if (plan.midrangeRuns)
            for (int n = 0; n < rate; ++n)
            {
                const T w = high.process (wet[n]);
                mixed[n] = plan.midrangeFading ? crossfade (midrangeSwitch.advance(), dry[n], w) : w;
            }
    };

    auto inputStage = [&] (int i) TQ3_FORCE_INLINE_LAMBDA
    {
        upsampler.interpolate (L::splat (twiceRestore) * buffers.load (start + i), fresh[0], fresh[1]);
    };

    // Step t runs the program stage on host sample t - 3, the high stage on t - 2, the low
    // and mid stage on t - 1 and the input stage on t, in that order, so that each reads what
    // the one before left a step ago.
    constexpr int depth = 4;
    auto checkedStep = [&] (int t) TQ3_FORCE_INLINE_LAMBDA
    {
        if (t >= 3 && t - 3 < frames)
            programStage (t - 3);
        if (t >= 2 && t - 2 < frames)
            highStage();
        if (t >= 1 && t - 1 < frames)
            lowMidStage();
        if (t < frames)
            inputStage (t);
    };

    int t = 0;
    for (; t < depth - 1 && t < frames + depth - 1; ++t)
        checkedStep (t);
    for (; t < frames; ++t)
    {
        programStage (t - 3);
        highStage();
        lowMidStage();
        inputStage (t);
    }
    for (; t < frames + depth - 1; ++t)
        checkedStep (t);

    low.finish();
    mid.finish();
    high.finish();
    program.finish();
}

template <typename T, typename Buffers>
void BrintaEqChain::storeSaturated (const Buffers& buffers, int start, int frames, const double* dry, const BlockPlan& plan)
{
    using L = Lanes<T>;

    // One switch step per host sample, against the section's input.
    for (int i = 0; i < frames; ++i)
    {
        const T wet = L::load (scratch.wet + i * L::width);
        const T y = plan.saturationFading ? crossfade (saturationSwitch.advance(), L::load (dry + i * L::width), wet) : wet;
        buffers.store (start + i, y);
    }
}

template <typename T, bool oversampled, typename Buffers>
void BrintaEqChain::runBlock (Buffers buffers, int numSamples, HalfbandUpsampler::State<T>* upsampler)
{
    using L = Lanes<T>;
    const BlockPlan plan = planBlock();
    const tq3::SaturationKernels& kernels = L::width == 1 ? monoKernels : stereoKernels;
    const tq3::SaturationFilters<OversamplingFilter4x> atFourTimes { upFilter4x, downFilter4x, lowShelf, highShelf, highPass };
    const tq3::SaturationFilters<OversamplingFilter2x> atTwiceTheRate { upFilter2x, downFilter2x, lowShelf, highShelf, highPass };

    // The saturation of each chunk finishes while the next chunk passes through it; the
    // pending chunk's section input waits in the other half of the scratch.
    int pendingStart = 0, pendingFrames = 0;
    const double* pendingInput = nullptr;

    for (int start = 0, chunk = 0; start < numSamples; start += chunkFrames, ++chunk)
    {
        const int frames = std::min (chunkFrames, numSamples - start);
        double* const sectionInput = scratch.sectionInput[chunk & 1];

        equalisers<T, oversampled> (buffers, start, frames, sectionInput, upsampler, plan);

        if (! plan.saturationRuns)
        {
            for (int i = 0; i < frames; ++i)
                buffers.store (start + i, L::load (sectionInput + i * L::width));
            continue;
        }

        if constexpr (oversampled)
            kernels.atFourTimes.step (atFourTimes, sectionInput, frames, scratch.wet, pendingFrames, scratch.work);
        else
            kernels.atTwiceTheRate.step (atTwiceTheRate, sectionInput, frames, scratch.wet, pendingFrames, scratch.work);

        if (pendingFrames > 0)
            storeSaturated<T> (buffers, pendingStart, pendingFrames, pendingInput, plan);

        pendingStart = start;
        pendingFrames = frames;
        pendingInput = sectionInput;
    }

    if (pendingFrames > 0)
    {
        if constexpr (oversampled)
            kernels.atFourTimes.drain (atFourTimes, scratch.wet, pendingFrames);
        else
            kernels.atTwiceTheRate.drain (atTwiceTheRate, scratch.wet, pendingFrames);
        storeSaturated<T> (buffers, pendingStart, pendingFrames, pendingInput, plan);
    }

    finishBlock (plan);
}
