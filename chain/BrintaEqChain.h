#pragma once

#include "chain/BrintaHighPass.h"
#include "chain/EmphasisFilter.h"
#include "chain/HalfbandUpsampler.h"
#include "chain/OversamplingFilter2x.h"
#include "chain/OversamplingFilter4x.h"
#include "chain/SaturationKernels.h"
#include "chain/SectionSwitch.h"
#include "dsp/FxBase.h"
#include "dsp/MidrangeHighPeak.h"
#include "dsp/MidrangeLowPeak.h"
#include "dsp/MidrangeMidDip.h"
#include "dsp/ProgramEqualiser.h"

#include <memory>

/** The whole signal path between the processor's input gain and its output stage: the
    midrange section (low, mid and high models in series), the program section and the
    saturation section (pre-emphasis, waveshaper, de-emphasis and DC-blocking high-pass at an
    oversampled rate), in that order, each behind an on/off crossfade of 25 ms.

    Below a host rate of 68100 Hz the equalisers run at twice the host rate behind a half-band
    interpolator and the saturation at four times; from 68100 Hz on the equalisers run at the
    host rate and the saturation at twice. Buffers are 32-bit float and processed in place;
    everything inside is double precision. A stereo block runs both channels together in two
    lanes, each channel bit for bit as the mono path would compute it. */
class BrintaEqChain final : public FxBase
{
public:
    /** Indices of the chain's parameters. */
    enum ParameterIndex
    {
        meqOn = 0,
        meqLowFreq,
        meqLowPeak,
        meqMidFreq,
        meqMidDip,
        meqHighFreq,
        meqHighPeak,
        eqpOn,
        eqpLowFreq,
        eqpLowBoost,
        eqpLowAtten,
        eqpHighBoostFreq,
        eqpHighBoost,
        eqpHighBoostBandwidth,
        eqpHighAttenFreq,
        eqpHighAtten,
        saturationOn,
        numParameters
    };

    /** Host rates from this one up run the equalisers at the host rate. */
    static constexpr float oversamplingLimit = 68100.0f;

    BrintaEqChain();
    ~BrintaEqChain() override;

    /** Picks the processing mode and every working rate and fade length from the host rate. */
    void setSampleRate (float hostRate) override;

    /** clearState, initialise, and every switch re-armed so that its next update jumps
        straight to its target. */
    void reset() override;
    void clearState() override;
    void initialise() override;
    void updateCoefficients() override;

    /** Stores the raw value and hands it, clamped, to the model concerned (or arms the
        switch for 0, 7 and 16). Recomputes nothing: the caller follows with the model's
        updateCoefficients or the switch update. Indices outside 0..16 do nothing. */
    void setParameter (int index, float value) override;
    float getParameter (int index) const override;
    const float* getParameterValues() const override;

    void processStereo (float* first, float* second, int numSamples) override;
    void processMono (float* samples, int numSamples) override;

    /** High-pass at 10 Hz, low shelf 100 Hz / Q 0.4 / +3 dB, high shelf 10 kHz / Q 0.4 / +6 dB. */
    void initialiseSaturationFilters();

    /** Starts the fade of a section towards its switch's target; switching on restarts the
        section's filters from silence with fresh coefficients. */
    void updateMidrangeSwitch();
    void updateProgramSwitch();
    void updateSaturationSwitch();

    bool isOversamplingEqualisers() const noexcept { return oversampleEqualisers; }
    bool isMidrangeActive() const noexcept   { return midrangeActive; }
    bool isProgramActive() const noexcept    { return programActive; }
    bool isSaturationActive() const noexcept { return saturationActive; }

    MidrangeLowPeak& getLowSection() noexcept        { return lowSection; }
    MidrangeMidDip& getMidSection() noexcept         { return midSection; }
    MidrangeHighPeak& getHighSection() noexcept      { return highSection; }
    ProgramEqualiser& getProgramEqualiser() noexcept { return programEqualiser; }
    const SectionSwitch& getMidrangeSwitch() const noexcept   { return midrangeSwitch; }
    const SectionSwitch& getProgramSwitch() const noexcept    { return programSwitch; }
    const SectionSwitch& getSaturationSwitch() const noexcept { return saturationSwitch; }
    const BrintaHighPass& getHighPass() const noexcept        { return highPass; }
    const EmphasisFilter& getLowShelf() const noexcept        { return lowShelf; }
    const EmphasisFilter& getHighShelf() const noexcept       { return highShelf; }

    /** Gain in front of the three midrange models: nearly the inverse of the product of their
        flat levels 1000/3500 × 2500/3010 × 5100/15100. */
    static constexpr double midrangeMakeUp = 12.475;
    /** Gain in front of the program model: nearly the inverse of its flat level of -22.34 dB. */
    static constexpr double programMakeUp = 13.1;

private:
    /** What a block does with each section, fixed at its start: a section's flags and fade
        change only at the end of a block. */
    struct BlockPlan
    {
        bool midrangeRuns, programRuns, saturationRuns;
        bool midrangeFading, programFading, saturationFading;
    };

    BlockPlan planBlock() const noexcept;

    /** Ends the fades that have arrived and turns off the sections that have faded out. */
    void finishBlock (const BlockPlan& plan) noexcept;

    /** One block in one mode, for one channel (T = double) or two (T = tq3::DoublePair); the
        upsampler state is used only when oversampling. */
    template <typename T, bool oversampled, typename Buffers>
    void runBlock (Buffers buffers, int numSamples, HalfbandUpsampler::State<T>* upsampler);

    /** Half-band interpolator (when oversampling), midrange and program sections for `frames`
        host samples from `start`; the working-rate samples that are kept go to `out`, one T
        after the other. */
    template <typename T, bool oversampled, typename Buffers>
    void equalisers (const Buffers& buffers, int start, int frames, double* out,
                     HalfbandUpsampler::State<T>* upsampler, const BlockPlan& plan);

    /** equalisers when oversampling, for a chunk in which the sections' coefficients do or
        do not stay put. */
    template <typename T, bool settledMidrange, bool settledProgram, typename Buffers>
    void equaliserChunk (const Buffers& buffers, int start, int frames, double* out,
                         HalfbandUpsampler::State<T>& upsampler, const BlockPlan& plan);

    /** equalisers at the host rate, likewise. */
    template <typename T, bool settledMidrange, bool settledProgram, typename Buffers>
    void equaliserChunkAtHostRate (const Buffers& buffers, int start, int frames, double* out, const BlockPlan& plan);

    /** The saturation section's output for `frames` host samples from `start`: the wet samples
        crossfaded with the section's input `dry` while the switch fades. */
    template <typename T, typename Buffers>
    void storeSaturated (const Buffers& buffers, int start, int frames, const double* dry, const BlockPlan& plan);

    /** The saturation filters' settings and coefficients at the current rate, without
        resetting them first. */
    void configureSaturationFilters();
    void reloadMidrangeSettings();
    void reloadProgramSettings();

    /** The raw values last given to setParameter, unclamped: the chain's only heap block. */
    std::unique_ptr<float[]> parameters;
    bool midrangeActive = false;
    bool programActive = false;
    bool saturationActive = false;
    MidrangeLowPeak lowSection;
    MidrangeMidDip midSection;
    MidrangeHighPeak highSection;
    SectionSwitch midrangeSwitch;
    ProgramEqualiser programEqualiser;
    SectionSwitch programSwitch;
    BrintaHighPass highPass;
    EmphasisFilter lowShelf;
    EmphasisFilter highShelf;
    SectionSwitch saturationSwitch;
    bool oversampleEqualisers = true;
    OversamplingFilter4x upFilter4x, downFilter4x;
    OversamplingFilter2x upFilter2x, downFilter2x;
    HalfbandUpsampler upsamplerFirst, upsamplerSecond;

    /** The saturation section's code for one and for two channels, picked for this processor. */
    tq3::SaturationKernels monoKernels, stereoKernels;

    /** Host samples taken per pass of the saturation stages. */
    static constexpr int chunkFrames = 64;
    static_assert (chunkFrames <= tq3::SaturationStages<tq3::DoublePair, 4, OversamplingFilter4x>::maxFrames);

    /** Working memory of a block, for up to two channels side by side per sample: the section
        inputs of the chunk being filtered and of the one whose saturation finishes with it,
        the saturation's wet samples, and the saturation stages' own. */
    struct Scratch
    {
        alignas (32) double sectionInput[2][2 * chunkFrames];
        alignas (32) double wet[2 * chunkFrames];
        alignas (32) double work[2 * OversamplingFilter4x::maxRun];
    };

    Scratch scratch;

    BrintaEqChain (const BrintaEqChain&) = delete;
    BrintaEqChain& operator= (const BrintaEqChain&) = delete;
};
