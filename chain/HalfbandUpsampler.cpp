/*
 * Moves two one-channel upsampler states into one two-lane state and back, so that a run of stereo
 * calls steps both channels together. join places each object's parity-indexed entries where that
 * object's own parity maps them, and starts the joined parity at 0. split writes the entries back
 * through the same mapping and advances each object's parity by the joined parity.
 */
#include "chain/HalfbandUpsampler.h"

// The joined state starts at parity 0; its entry j holds each object's entry (parity + j) & 1,
// a mapping that stays valid however many calls the joined state makes in between.

HalfbandUpsampler::State<tq3::DoublePair> HalfbandUpsampler::join (const HalfbandUpsampler& first,
                                                                const HalfbandUpsampler& second)
{
    const State<double>& f = first.state;
    const State<double>& s = second.state;
    State<tq3::DoublePair> joined;
    for (int j = 0; j < 2; ++j)
    {
        // With f.parity 1, joined entry 0 takes f's entry 1, so objects at different parities can
        // share one joined parity.
        const int pf = (f.parity + j) & 1;
        const int ps = (s.parity + j) & 1;
        joined.input[j] = tq3::DoublePair::of (f.input[pf], s.input[ps]);
        for (int k = 0; k < sectionsPerBranch; ++k)
        {
            joined.branchA[k][j] = tq3::DoublePair::of (f.branchA[k][pf], s.branchA[k][ps]);
            joined.branchB[k][j] = tq3::DoublePair::of (f.branchB[k][pf], s.branchB[k][ps]);
        }
    }
    joined.previousB = tq3::DoublePair::of (f.previousB, s.previousB);
    joined.parity = 0;
    return joined;
}

void HalfbandUpsampler::split (const State<tq3::DoublePair>& joined, HalfbandUpsampler& first, HalfbandUpsampler& second)
{
    State<double>& f = first.state;
    State<double>& s = second.state;
    for (int j = 0; j < 2; ++j)
    {
        // Each object's parity is read here before it is advanced below; advancing it first would
        // put the entries in the wrong slots.
        const int pf = (f.parity + j) & 1;
        const int ps = (s.parity + j) & 1;
        f.input[pf] = joined.input[j].first();
        s.input[ps] = joined.input[j].second();
        for (int k = 0; k < sectionsPerBranch; ++k)
        {
            f.branchA[k][pf] = joined.branchA[k][j].first();
            s.branchA[k][ps] = joined.branchA[k][j].second();
            f.branchB[k][pf] = joined.branchB[k][j].first();
            s.branchB[k][ps] = joined.branchB[k][j].second();
        }
    }
    f.previousB = joined.previousB.first();
    s.previousB = joined.previousB.second();
    // For example, f.parity 1 after three joined calls (joined parity 1) becomes 0.
    f.parity = (f.parity + joined.parity) & 1;
    s.parity = (s.parity + joined.parity) & 1;
}
