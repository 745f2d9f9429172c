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

    /** The biquad's coefficients and history in registers of lane type T. Direct form I:
        y = b0·x + b1·x[n-1] + b2·x[n-2] - a2·y[n-2] - a1·y[n-1], with the newest output
        entering last, then the denormal guard. */
    template <typename T>
    struct Recursion
    {
        T b0, b1, b2, a1, a2;
        T x1, x2, y1, y2;

        T process (T x)
        {
            const T y = tq3::guardDenormal (b0 * x + b1 * x1 + b2 * x2 - a2 * y2 - a1 * y1);
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            return y;
        }
    };

    /** One of the two biquads over a run of samples of the first channel (T = double) or of
        both (T = tq3::DoublePair), with its history in registers; `finish` writes it back. */
    template <typename T>
    class Run
    {
    public:
        Run (const Biquad& c, History& h) : history (h)
        {
            using L = tq3::Lanes<T>;
            recursion = { L::load (c.b0), L::load (c.b1), L::load (c.b2), L::load (c.a1), L::load (c.a2),
                          L::load (h[0]), L::load (h[1]), L::load (h[2]), L::load (h[3]) };
        }

        T process (T x) { return recursion.process (x); }

        void finish()
        {
            using L = tq3::Lanes<T>;
            L::store (history[0], recursion.x1);
            L::store (history[1], recursion.x2);
            L::store (history[2], recursion.y1);
            L::store (history[3], recursion.y2);
        }

        Recursion<T> recursion;

    private:
        History& history;
    };

    template <typename T>
    Run<T> startPreEmphasis() { return Run<T> (pre, preHistory); }

    template <typename T>
    Run<T> startDeEmphasis() { return Run<T> (de, deHistory); }

    /** Pre-emphasis of one sample of the first channel (T = double) or of both (T = DoublePair). */
    template <typename T>
    T processLanes (T x)
    {
        Run<T> run = startPreEmphasis<T>();
        x = run.process (x);
        run.finish();
        return x;
    }

    /** De-emphasis of one sample of the first channel (T = double) or of both (T = DoublePair). */
    template <typename T>
    T processInverseLanes (T x)
    {
        Run<T> run = startDeEmphasis<T>();
        x = run.process (x);
        run.finish();
        return x;
    }

    /** The pre-emphasis of `first` and then that of `second` over a run of samples, or with
        `inverse` their de-emphasis. The two biquads run side by side in the halves of the lane
        type W, each on the lanes of its half type: while the first takes sample j, the second
        takes the first's output for sample j - 2. (With j - 1, the second's input would come
        from the very result the register is still waiting for, and each sample would wait for
        both biquads in turn.) `input` holds one half-type value after the other; `sink` (j, y)
        receives the second's output for sample j, for every j from 0 to count - 1 in order, and
        may overwrite input j. Each biquad sees its inputs in the same order and computes the
        same bits as when run alone. */
    template <typename W, typename Sink>
    static void runInSeries (EmphasisFilter& first, EmphasisFilter& second, bool inverse,
                             const double* input, int count, Sink&& sink)
    {
        using H = tq3::Halves<W>;
        using C = typename H::Half;
        using L = tq3::Lanes<C>;
        constexpr int width = L::width;
        const Biquad& firstCoefficients = inverse ? first.de : first.pre;
        const Biquad& secondCoefficients = inverse ? second.de : second.pre;
        History& firstHistory = inverse ? first.deHistory : first.preHistory;
        History& secondHistory = inverse ? second.deHistory : second.preHistory;

        // The first biquad's outputs that the second has yet to take, oldest first.
        C older {}, newer {};
        const int lead = count < 2 ? count : 2;
        {
            Run<C> firstAlone (firstCoefficients, firstHistory);
            for (int j = 0; j < lead; ++j)
            {
                older = newer;
                newer = firstAlone.process (L::load (input + j * width));
            }
            firstAlone.finish();
        }

        if (count > 2)
        {
            Run<C> a (firstCoefficients, firstHistory), b (secondCoefficients, secondHistory);
            const Recursion<C>& p = a.recursion;
            const Recursion<C>& q = b.recursion;
            Recursion<W> both = { H::join (p.b0, q.b0), H::join (p.b1, q.b1), H::join (p.b2, q.b2),
                                  H::join (p.a1, q.a1), H::join (p.a2, q.a2), H::join (p.x1, q.x1),
                                  H::join (p.x2, q.x2), H::join (p.y1, q.y1), H::join (p.y2, q.y2) };
            for (int j = 2; j < count; ++j)
            {
                const W y = both.process (H::join (L::load (input + j * width), older));
                older = newer;
                newer = H::low (y);
                sink (j - 2, H::high (y));
            }
            a.recursion.x1 = H::low (both.x1);
            a.recursion.x2 = H::low (both.x2);
            a.recursion.y1 = H::low (both.y1);
            a.recursion.y2 = H::low (both.y2);
            b.recursion.x1 = H::high (both.x1);
            b.recursion.x2 = H::high (both.x2);
            b.recursion.y1 = H::high (both.y1);
            b.recursion.y2 = H::high (both.y2);
            a.finish();
            b.finish();
        }

        Run<C> secondAlone (secondCoefficients, secondHistory);
        if (lead == 2)
            sink (count - 2, secondAlone.process (older));
        if (lead >= 1)
            sink (count - 1, secondAlone.process (newer));
        secondAlone.finish();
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
