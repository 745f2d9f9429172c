// Cost of the effect chain per host frame, for the two processing modes (44100 Hz runs the
// equalisers oversampled, 96000 Hz at the host rate), mono and stereo, with the sections off,
// each on alone, and all on. "realtime" is seconds of audio processed per second: the
// real-time factor of one instance. The averages count every block; on a machine shared with
// other work, the "fastest_" counters, taken from the quickest block, show the cost of a block
// that ran undisturbed.

#include "chain/BrintaEqChain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <random>
#include <vector>

namespace
{
// Frames per timed call; every buffer has this length and every counter divides by it.
constexpr int blockSize = 512;

// Bit flags, one per section, combined with | and tested with & in prepare; allOn is 1 | 2 | 4 =
// 7.
enum Sections
{
    allOff = 0,
    midrangeOnly = 1,
    programOnly = 2,
    saturationOnly = 4,
    allOn = midrangeOnly | programOnly | saturationOnly
};

// Sets the rate before reset and the settings after it, and writes every section's settings
// whether or not it is switched on, so the cases differ only in their on flags.
void prepare (BrintaEqChain& chain, float rate, int sections)
{
    chain.setSampleRate (rate);
    chain.reset();

    // Any value above 0 marks the section active and aims its switch at 1; 0 aims it at 0.
    chain.setParameter (BrintaEqChain::meqOn, (sections & midrangeOnly) ? 1.0f : 0.0f);
    const float midrange[] = { 0.5f, 0.6f, 0.4f, 0.5f, 0.75f, 0.3f };
    // Writes indices meqLowFreq through meqLowFreq + 5, so the six values must follow the
    // parameter order.
    for (int i = 0; i < 6; ++i)
        chain.setParameter (BrintaEqChain::meqLowFreq + i, midrange[i]);
    chain.getLowSection().updateCoefficients();
    chain.getMidSection().updateCoefficients();
    chain.getHighSection().updateCoefficients();

    chain.setParameter (BrintaEqChain::eqpOn, (sections & programOnly) ? 1.0f : 0.0f);
    const float program[] = { 1.0f / 3.0f, 0.4f, 0.2f, 0.5f, 0.5f, 0.3f, 0.5f, 0.2f };
    for (int i = 0; i < 8; ++i)
        chain.setParameter (BrintaEqChain::eqpLowFreq + i, program[i]);
    chain.getProgramEqualiser().updateCoefficients();

    chain.setParameter (BrintaEqChain::saturationOn, (sections & saturationOnly) ? 1.0f : 0.0f);
    // For a section switched on, each switch update re-initialises its models, reloads the
    // settings just written and computes coefficients again before starting the fade; the 200
    // warm-up blocks (102400 frames) far outlast a 25 ms fade, e.g. floor(88200 × 0.025) = 2205
    // steps at 44100 Hz.
    chain.updateSaturationSwitch();
    chain.updateMidrangeSwitch();
    chain.updateProgramSwitch();
}

void runChain (benchmark::State& state, float rate, bool stereo, int sections)
{
    BrintaEqChain chain;
    prepare (chain, rate, sections);

    // Fixed seed 7, so every case and every run processes the same noise, between -0.25 and 0.25.
    std::mt19937 random (7);
    std::uniform_real_distribution<float> noise (-0.25f, 0.25f);
    std::vector<float> sourceL (blockSize), sourceR (blockSize), left (blockSize), right (blockSize);
    for (size_t i = 0; i < sourceL.size(); ++i)
    {
        sourceL[i] = noise (random);
        sourceR[i] = noise (random);
    }

    // Let every ramp settle before timing.
    for (int block = 0; block < 200; ++block)
    {
        // Processing is in place, so the source is copied in afresh before each block.
        std::memcpy (left.data(), sourceL.data(), sizeof (float) * blockSize);
        std::memcpy (right.data(), sourceR.data(), sizeof (float) * blockSize);
        if (stereo)
            chain.processStereo (left.data(), right.data(), blockSize);
        else
            chain.processMono (left.data(), blockSize);
    }

    double fastestBlock = 1e30;
    for (auto _ : state)
    {
        // The timed span holds the input copy and the optimiser barriers as well as the chain.
        const auto started = std::chrono::steady_clock::now();
        std::memcpy (left.data(), sourceL.data(), sizeof (float) * blockSize);
        if (stereo)
        {
            std::memcpy (right.data(), sourceR.data(), sizeof (float) * blockSize);
            chain.processStereo (left.data(), right.data(), blockSize);
        }
        else
        {
            chain.processMono (left.data(), blockSize);
        }
        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
        benchmark::ClobberMemory();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
        fastestBlock = std::min (fastestBlock, took.count());
    }

    const double frames = static_cast<double> (state.iterations()) * blockSize;
    // kIsRate divides by the elapsed seconds and kInvert turns it over, giving nanoseconds per
    // frame: 512000 frames in 0.1 s give 195 ns.
    state.counters["ns_per_frame"] = benchmark::Counter (frames * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["realtime"] = benchmark::Counter (frames / rate, benchmark::Counter::kIsRate);
    state.counters["fastest_ns_per_frame"] = fastestBlock * 1e9 / blockSize;
    // Audio seconds of one block over its fastest time: 512 / 44100 is 11.6 ms, and a 50 µs block
    // gives about 232.
    state.counters["fastest_realtime"] = blockSize / rate / fastestBlock;
}

void registerAll()
{
    struct Case
    {
        const char* name;
        int sections;
    };
    const Case cases[] = {
        { "off", allOff }, { "midrange", midrangeOnly }, { "program", programOnly },
        { "saturation", saturationOnly }, { "all", allOn },
    };
    // 2 rates × 2 layouts × 5 cases registers 20 benchmarks, named like
    // chain/44100/stereo/midrange.
    for (float rate : { 44100.0f, 96000.0f })
        for (bool stereo : { false, true })
            for (const Case& c : cases)
            {
                const std::string name = std::string ("chain/") + std::to_string (static_cast<int> (rate)) + "/"
                                         + (stereo ? "stereo/" : "mono/") + c.name;
                // The lambda copies rate, stereo and c, since the loop variables end before the
                // benchmark runs.
                benchmark::RegisterBenchmark (name.c_str(), [rate, stereo, c] (benchmark::State& s) {
                    runChain (s, rate, stereo, c.sections);
                });
            }
}

// The comma expression calls registerAll while this variable is initialised, ahead of the
// benchmark run.
const int registered = (registerAll(), 0);
} // namespace
