#pragma once

#include "dsp/DoublePair.h"
#include "dsp/ModuleBase.h"

#include <cstdint>

/** Second-order shelving filter (low or high shelf) that also carries its inverse: the
    saturation section runs the shelf before the waveshaper (pre-emphasis, processStereo and
    processMono) and the inverse after it (de-emphasis, processInverseStereo and
    processInverseMono). The coefficients are worked out in single precision. */
class EmphasisFilter final : public ModuleBase
{
public:
    static constexpr std::uint8_t lowShelf = 0;
    static constexpr std::uint8_t highShelf = 1;

    EmphasisFilter();

    /** Zeroes the pre- and de-emphasis histories of both channels. */
    void clearState() override;

    /** Both filters pass the signal unchanged until the next updateCoefficients. */
    void initialise() override;

    /** Shelf and inverse coefficients from the current settings and rate. */
    void updateCoefficients() override;

    void processStereo (double& first, double& second) override;
    void processMono (double& sample) override;
    void processInverseStereo (double& first, double& second);
    void processInverseMono (double& sample);

    /** 0 is a low shelf, any other value a high shelf. */
    void setShelfType (std::uint8_t type) noexcept { shelfType = type; }
    void setFrequency (float hz) noexcept          { frequency = hz; }
    void setQ (float newQ) noexcept                { q = newQ; }
    void setGainDb (float db) noexcept             { gainDb = db; }

    std::uint8_t getShelfType() const noexcept { return shelfType; }
    float getFrequency() const noexcept        { return frequency; }
    float getQ() const noexcept                { return q; }
    float getGainDb() const noexcept           { return gainDb; }

    /** A normalised biquad b0, b1, b2, a1, a2, each held in both lanes. */
    struct Biquad
    {
        alignas (16) double b0[2], b1[2], b2[2], a1[2], a2[2];

        void set (double nb0, double nb1, double nb2, double na1, double na2) noexcept;
        double get (int index) const noexcept;   // 0..4: b0, b1, b2, a1, a2
    };

    const Biquad& getPreEmphasis() const noexcept { return pre; }
    const Biquad& getDeEmphasis() const noexcept  { return de; }

    /** x[n-1], x[n-2], y[n-1], y[n-2], each entry holding both channels. */
    using History = double[4][2];

    /** One of the two biquads over a run of samples of the first channel (T = double) or of
        both (T = tq3::DoublePair), with its history in local variables; `finish` writes the history
        back. Direct form I: y = b0·x + b1·x[n-1] + b2·x[n-2] - a2·y[n-2] - a1·y[n-1], with the
        newest output entering last, then the denormal guard. */
    template <typename T>
    class Run
    {
    public:
        Run (const Biquad& c, History& h)
            : history (h),
              b0 (tq3::Lanes<T>::load (c.b0)), b1 (tq3::Lanes<T>::load (c.b1)), b2 (tq3::Lanes<T>::load (c.b2)),
              a1 (tq3::Lanes<T>::load (c.a1)), a2 (tq3::Lanes<T>::load (c.a2)),
              x1 (tq3::Lanes<T>::load (h[0])), x2 (tq3::Lanes<T>::load (h[1])),
              y1 (tq3::Lanes<T>::load (h[2])), y2 (tq3::Lanes<T>::load (h[3]))
        {
        }

        T process (T x)
        {
            const T y = tq3::guardDenormal (b0 * x + b1 * x1 + b2 * x2 - a2 * y2 - a1 * y1);
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            return y;
        }

        void finish()
        {
            tq3::Lanes<T>::store (history[0], x1);
            tq3::Lanes<T>::store (history[1], x2);
            tq3::Lanes<T>::store (history[2], y1);
            tq3::Lanes<T>::store (history[3], y2);
        }

    private:
        History& history;
        const T b0, b1, b2, a1, a2;
        T x1, x2, y1, y2;
    };

    template <typename T>
    Run<T> startPreEmphasis() { return Run<T> (pre, preHistory); }

    template <typename T>
    Run<T> startDeEmphasis() { return Run<T> (de, deHistory); }

    /** Pre-emphasis of one sample of the first channel (T = double) or of both (T = tq3::DoublePair). */
    template <typename T>
    T processLanes (T x)
    {
        Run<T> run = startPreEmphasis<T>();
        x = run.process (x);
        run.finish();
        return x;
    }

    /** De-emphasis of one sample of the first channel (T = double) or of both (T = tq3::DoublePair). */
    template <typename T>
    T processInverseLanes (T x)
    {
        Run<T> run = startDeEmphasis<T>();
        x = run.process (x);
        run.finish();
        return x;
    }

private:
    std::uint8_t shelfType = lowShelf;
    float frequency = 100.0f;
    float q = 0.4f;
    float gainDb = 12.0f;
    alignas (16) History preHistory;
    Biquad pre;
    alignas (16) History deHistory;
    Biquad de;
};
