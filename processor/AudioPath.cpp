/*
 * Runs one processing block around the effect chain. The order is input gain, then the chain's
 * midrange and program sections and switches fed from the live values, then the chain itself, then
 * the automatic-level division, polarity and output gain, and last a copy of a mono result to the
 * other outputs. prepare sets the ramp lengths and calls applyAllParameters, which hands the chain
 * every value at once and records what it applied. Each block then compares the live values with
 * those records, so the chain is touched only for what changed. Until prepare has run, process
 * leaves the audio as it is.
 */
#include "processor/AudioPath.h"

#include "dsp/Settings.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
    using P = ParameterTable;

    // The program model's eight settings, in the order the chain numbers them.
    constexpr int programSettings[] = { P::eqpLowFreq, P::eqpLowBoost, P::eqpLowAtten, P::eqpHighBoostFreq,
                                        P::eqpHighBoost, P::eqpHighBoostBandwidth, P::eqpHighAttenFreq, P::eqpHighAtten };

    // Its three selectors, which act at once.
    constexpr int programSelectors[] = { P::eqpLowFreq, P::eqpHighBoostFreq, P::eqpHighAttenFreq };

    // About 45 ms of samples in every rate band.
    int gainRampLength (float rate) noexcept
    {
        // The length doubles with each rate band: band 0 gives 1024 samples and band 1 gives 2048,
        // so the ramp time stays about the same as the rate doubles.
        return 1024 << tq3::rateBand (rate);
    }
}

AudioPath::AudioPath()
{
    // Every parameter starts at its table default, so prepare and process never read a value
    // nobody set.
    for (int i = 0; i < P::numParameters; ++i)
        setLiveValue (i, P::defaultValue (i));
}

float AudioPath::gainOf (float value) noexcept
{
    constexpr float decibelsToNepers = 0.115129255f;   // ln 10 / 20
    // exp of decibels times ln 10 / 20 equals 10^(dB / 20). For example, -6 dB gives about 0.501,
    // and 0 dB gives exp(0), exactly 1, which lets the at-rest checks skip the multiply.
    return std::exp (P::decibelsOf (value) * decibelsToNepers);
}

void AudioPath::prepare (float sampleRate)
{
    chain.setSampleRate (sampleRate);

    const int length = gainRampLength (sampleRate);

    for (auto* ramp : { &inputGainRamp, &autoLevelRamp, &outputGainRamp })
        ramp->length = ramp->counter = length;

    // Polarity ramps in half the gain-ramp time: 1024 samples at band 0 become 512.
    phaseRamp.length = phaseRamp.counter = length / 2;

    // Filter amounts count blocks, not samples, so their length does not depend on the rate.
    for (auto* section : { &lowSection, &midSection, &highSection })
        section->amount.ramp.length = section->amount.ramp.counter = blockRampLength;

    for (auto& amount : programAmounts)
        amount.ramp.length = amount.ramp.counter = blockRampLength;

    applyAllParameters();
    // Raised only after every value has reached the chain, so process passes audio through
    // untouched until then.
    prepared = true;
}

void AudioPath::applyAllParameters()
{
    const float inputGain = gainOf (liveValue (P::inputVol));
    inputGainRamp.rest (inputGain);
    // With automatic level on, this ramp rests at the same gain as the input ramp, so its later
    // division cancels the input gain. With it off, the ramp rests at 1 and applyGainRamp skips
    // it.
    autoLevelRamp.rest (liveValue (P::saturationAutoLevelOn) > 0.0f ? inputGain : 1.0f);

    // The reset comes before the new values go in, so no filter carries state over from the
    // previous rate.
    chain.reset();

    // Each applied flag and selector record mirrors what the chain was given. updateSwitches and
    // the update methods compare each block's live values against these.
    midrangeApplied = liveValue (P::meqOn) > 0.0f;
    chain.setParameter (chainIndex (P::meqOn), switchValue (liveValue (P::meqOn)));

    const std::pair<MidrangeSection*, SZBase*> sections[] = { { &lowSection, &chain.getLowSection() },
                                                               { &midSection, &chain.getMidSection() },
                                                               { &highSection, &chain.getHighSection() } };

    for (auto [section, model] : sections)
    {
        auto& amount = section->amount;
        section->applied = liveValue (section->selector);
        amount.ramp.rest (liveValue (amount.parameter));
        chain.setParameter (chainIndex (section->selector), section->applied);
        chain.setParameter (chainIndex (amount.parameter), amount.ramp.current);
        // Coefficients are recomputed only after both the selector and the amount are set, so the
        // computation sees the pair together.
        model->updateCoefficients();
    }

    programApplied = liveValue (P::eqpOn) > 0.0f;
    chain.setParameter (chainIndex (P::eqpOn), switchValue (liveValue (P::eqpOn)));

    for (int parameter : programSettings)
        chain.setParameter (chainIndex (parameter), liveValue (parameter));

    // programSelectors and programSelectorsApplied share their order, index by index.
    for (size_t i = 0; i < programSelectorsApplied.size(); ++i)
        programSelectorsApplied[i] = liveValue (programSelectors[i]);

    for (auto& amount : programAmounts)
        amount.ramp.rest (liveValue (amount.parameter));

    chain.getProgramEqualiser().updateCoefficients();

    saturationApplied = liveValue (P::saturationOn) > 0.0f;
    chain.setParameter (chainIndex (P::saturationOn), switchValue (liveValue (P::saturationOn)));

    // The three switch updates run after every on-value has been set on the chain.
    chain.updateSaturationSwitch();
    chain.updateMidrangeSwitch();
    chain.updateProgramSwitch();

    outputGainRamp.rest (gainOf (liveValue (P::outputVol)));
    phaseRamp.rest (liveValue (P::phaseOn) > 0.0f ? -1.0f : 1.0f);
}

bool AudioPath::advanceAmount (AmountRamp& amount) noexcept
{
    // The ramp is retargeted every block, so a knob moved mid-ramp redirects it from where it
    // stands. The chain receives the amount only when the ramp advanced, and the return value
    // tells the caller whether coefficients need recomputing.
    amount.ramp.retarget (liveValue (amount.parameter));

    if (! amount.ramp.isRunning())
        return false;

    amount.ramp.advance();
    chain.setParameter (chainIndex (amount.parameter), amount.ramp.current);
    return true;
}

void AudioPath::updateMidrangeSection (MidrangeSection& section, SZBase& model) noexcept
{
    const bool amountMoved = advanceAmount (section.amount);
    const float position = liveValue (section.selector);

    // A selector change is applied at once and recomputes the coefficients, which also covers any
    // amount movement in the same call. Otherwise a moving amount alone triggers the recompute, so
    // each section is recomputed at most once per block.
    if (! (position == section.applied))
    {
        chain.setParameter (chainIndex (section.selector), position);
        section.applied = position;
        model.updateCoefficients();
    }
    else if (amountMoved)
    {
        model.updateCoefficients();
    }
}

void AudioPath::updateProgramSection() noexcept
{
    bool moved = false;

    for (auto& amount : programAmounts)
        moved = advanceAmount (amount) || moved;

    // Each selector is read once, for the comparison and the hand-over alike.
    std::array<float, 3> positions {};
    bool selectorMoved = false;

    for (size_t i = 0; i < positions.size(); ++i)
    {
        positions[i] = liveValue (programSelectors[i]);
        selectorMoved = selectorMoved || ! (positions[i] == programSelectorsApplied[i]);
    }

    // When any selector changed, all three are handed over together, and one recompute covers them
    // and any moving amount.
    if (selectorMoved)
    {
        for (size_t i = 0; i < positions.size(); ++i)
            chain.setParameter (chainIndex (programSelectors[i]), positions[i]);

        programSelectorsApplied = positions;
        chain.getProgramEqualiser().updateCoefficients();
    }
    else if (moved)
    {
        chain.getProgramEqualiser().updateCoefficients();
    }
}

void AudioPath::updateSwitches() noexcept
{
    // Saturation, midrange, program: each only when its on-state changed.
    const bool saturationOn = liveValue (P::saturationOn) > 0.0f;

    // Each switch reaches the chain as exactly 0 or 1, and its update runs only when the on-state
    // flips. For example, a live value moving from 0.3 to 0.8 counts as no change.
    if (saturationOn != saturationApplied)
    {
        chain.setParameter (chainIndex (P::saturationOn), saturationOn ? 1.0f : 0.0f);
        chain.updateSaturationSwitch();
        saturationApplied = saturationOn;
    }

    const bool midrangeOn = liveValue (P::meqOn) > 0.0f;

    if (midrangeOn != midrangeApplied)
    {
        chain.setParameter (chainIndex (P::meqOn), midrangeOn ? 1.0f : 0.0f);
        chain.updateMidrangeSwitch();
        midrangeApplied = midrangeOn;
    }

    const bool programOn = liveValue (P::eqpOn) > 0.0f;

    if (programOn != programApplied)
    {
        chain.setParameter (chainIndex (P::eqpOn), programOn ? 1.0f : 0.0f);
        chain.updateProgramSwitch();
        programApplied = programOn;
    }
}

void AudioPath::applyGainRamp (LinearRamp& ramp, float* const* channels, int numChannels,
                               int numSamples, bool invert) noexcept
{
    // A ramp at rest needs no per-frame work. The running branch instead advances once per frame
    // and gives every channel of that frame the same gain.
    if (! ramp.isRunning())
    {
        // At rest the gain is the same for every frame, and at 1 it changes nothing.
        const float gain = invert ? 1.0f / ramp.current : ramp.current;

        if (! (gain == 1.0f))
            for (int c = 0; c < numChannels; ++c)
                for (int i = 0; i < numSamples; ++i)
                    channels[c][i] *= gain;

        return;
    }

    for (int i = 0; i < numSamples; ++i)
    {
        ramp.advance();
        const float gain = invert ? 1.0f / ramp.current : ramp.current;

        for (int c = 0; c < numChannels; ++c)
            channels[c][i] *= gain;
    }
}

void AudioPath::process (float* const* channels, int numChannels, int numSamples,
                         int inputChannels, int outputChannels) noexcept
{
    const int n = numSamples;
    // monoToStereo means a single input channel feeding several outputs, whose extra outputs are
    // filled from channel 0 after processing.
    const bool monoToStereo = inputChannels == 1 && outputChannels > 1;

    auto copyMonoToOutputs = [&]
    {
        if (monoToStereo && n > 0)
            for (int c = 1; c < numChannels; ++c)
                std::memcpy (channels[c], channels[0], sizeof (float) * (size_t) n);
    };

    // Bypassed (or not prepared yet): the audio goes through untouched, nothing moves.
    if (! prepared || liveValue (P::bypass) <= 0.0f)
    {
        copyMonoToOutputs();
        return;
    }

    if (numChannels < 1)
        return;

    // Stereo needs both a stereo input and two buffer channels. Otherwise only channel 0 is
    // processed, and any further channels are left to the final mono copy.
    const bool stereo = inputChannels > 1 && numChannels > 1;
    const int processed = stereo ? 2 : 1;

    // The same inputGain target later drives the automatic-level ramp.
    const float inputGain = gainOf (liveValue (P::inputVol));
    inputGainRamp.retarget (inputGain);
    applyGainRamp (inputGainRamp, channels, processed, n, false);

    // Midrange sections: amounts ramp over blocks, selectors act at once; each section's
    // coefficients are recomputed at most once per block.
    updateMidrangeSection (lowSection, chain.getLowSection());
    updateMidrangeSection (midSection, chain.getMidSection());
    updateMidrangeSection (highSection, chain.getHighSection());
    // Sections and switches are updated before the chain runs, so a change takes effect in this
    // same block.
    updateProgramSection();
    updateSwitches();

    if (stereo)
        chain.processStereo (channels[0], channels[1], n);
    else
        chain.processMono (channels[0], n);

    // Automatic level: with the switch on, the input gain drives the chain and its saturation
    // while the overall level stays where it was.
    autoLevelRamp.retarget (liveValue (P::saturationAutoLevelOn) > 0.0f ? inputGain : 1.0f);
    // For example, an input gain of 2 doubles the signal before the chain, and this stage divides
    // by 2 after it. While both ramps rest at the same value, equal lengths and targets keep them
    // in step.
    applyGainRamp (autoLevelRamp, channels, processed, n, true);

    // Polarity passes smoothly through zero; output gain.
    phaseRamp.retarget (liveValue (P::phaseOn) > 0.0f ? -1.0f : 1.0f);
    outputGainRamp.retarget (gainOf (liveValue (P::outputVol)));

    if (! outputGainRamp.isRunning() && ! phaseRamp.isRunning() && n > 0)
    {
        // Both at rest: one gain for the block, and none at all when it is 1.
        phaseRamp.current = std::clamp (phaseRamp.current, -1.0f, 1.0f);
        const float gain = phaseRamp.current * outputGainRamp.current;

        if (! (gain == 1.0f))
            for (int c = 0; c < processed; ++c)
                for (int i = 0; i < n; ++i)
                    channels[c][i] *= gain;
    }
    else
    {
        // Either ramp running: both advance every frame and the gain is recomputed per frame.
        for (int i = 0; i < n; ++i)
        {
            outputGainRamp.advance();
            phaseRamp.advance();
            phaseRamp.current = std::clamp (phaseRamp.current, -1.0f, 1.0f);
            const float gain = phaseRamp.current * outputGainRamp.current;

            for (int c = 0; c < processed; ++c)
                channels[c][i] *= gain;
        }
    }

    // The copy comes last so that every output carries the processed mono channel.
    copyMonoToOutputs();
}
