#pragma once

#include "chain/BrintaEqChain.h"
#include "processor/LinearRamp.h"
#include "processor/ParameterTable.h"

#include <array>
#include <atomic>

/**
    The audio path around the effect chain: input gain, the chain's sections driven from the
    live parameter values (filter amounts smoothed over blocks, selectors and switches acting at
    once), automatic level, polarity and output gain, each smoothed per sample, and the hard
    bypass.

    The live values are written by any thread and read whole, once per block, by the audio
    thread; everything else belongs to the audio thread. Plain C++ without JUCE.
*/
class AudioPath
{
public:
    AudioPath();

    /** The value the audio path reads for parameter i from its next block on. */
    void setLiveValue (int index, float value) noexcept   { liveValues[(size_t) index].store (value, std::memory_order_relaxed); }
    float liveValue (int index) const noexcept            { return liveValues[(size_t) index].load (std::memory_order_relaxed); }

    /** Gives the chain the rate, picks every ramp length from its band, resets every filter and
        re-applies every live value. */
    void prepare (float sampleRate);

    /** Processes one block in place. `channels` are the host buffer's channels; the bus layout
        has `inputChannels` inputs and `outputChannels` outputs. Before the first prepare, and
        while bypassed, the audio passes untouched (a mono input is copied to the other outputs). */
    void process (float* const* channels, int numChannels, int numSamples, int inputChannels, int outputChannels) noexcept;

    /** The gain of a volume value: 10^((v x 40 - 20) / 20), in single precision. */
    static float gainOf (float value) noexcept;

    const BrintaEqChain& getChain() const noexcept   { return chain; }

private:
    /** One filter amount smoothed over blocks, with the chain index it feeds. */
    struct AmountRamp
    {
        int parameter;
        LinearRamp ramp;
    };

    /** A midrange section: its selector, the selector's last applied value, its amount and model. */
    struct MidrangeSection
    {
        int selector;
        float applied;
        AmountRamp amount;
    };

    /** Hands every live value to the prepared chain and puts every ramp at rest. */
    void applyAllParameters();

    /** Retargets an amount ramp and, while it runs, moves it one block and hands it on. */
    bool advanceAmount (AmountRamp& amount) noexcept;

    void updateMidrangeSection (MidrangeSection& section, SZBase& model) noexcept;
    void updateProgramSection() noexcept;
    void updateSwitches() noexcept;

    /** Multiplies the frames by a ramp advanced once per frame; `invert` divides instead. */
    static void applyGainRamp (LinearRamp& ramp, float* const* channels, int numChannels, int numSamples, bool invert) noexcept;

    static int chainIndex (int parameter) noexcept   { return ParameterTable::row (parameter).chainIndex; }
    static float switchValue (float v) noexcept      { return v > 0.0f ? 1.0f : 0.0f; }

    std::array<std::atomic<float>, ParameterTable::numParameters> liveValues {};

    BrintaEqChain chain;
    LinearRamp inputGainRamp, autoLevelRamp;

    bool midrangeApplied = true;
    MidrangeSection lowSection { ParameterTable::meqLowFreq, 0.0f, { ParameterTable::meqLowPeak, {} } };
    MidrangeSection midSection { ParameterTable::meqMidFreq, 0.0f, { ParameterTable::meqMidDip, {} } };
    MidrangeSection highSection { ParameterTable::meqHighFreq, 0.0f, { ParameterTable::meqHighPeak, {} } };

    bool programApplied = true;
    std::array<float, 3> programSelectorsApplied {};
    std::array<AmountRamp, 5> programAmounts { { { ParameterTable::eqpLowBoost, {} },
                                                 { ParameterTable::eqpLowAtten, {} },
                                                 { ParameterTable::eqpHighBoost, {} },
                                                 { ParameterTable::eqpHighBoostBandwidth, {} },
                                                 { ParameterTable::eqpHighAtten, {} } } };

    /** Filter amounts move over this many blocks, so coefficient jumps stay small. */
    static constexpr int blockRampLength = 8;

    bool saturationApplied = false;
    LinearRamp outputGainRamp, phaseRamp;

    /** False until the first prepare: before it the ramp lengths mean nothing. */
    bool prepared = false;

    AudioPath (const AudioPath&) = delete;
    AudioPath& operator= (const AudioPath&) = delete;
};
