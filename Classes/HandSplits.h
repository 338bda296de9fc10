#pragma once
// The enumerated and combination models of a standard hand decided from the
// ways its tiles split into four sets and a pair, all found at once.
//
// For a seat's hand of 14 tiles (kongs as pungs) whose melds are pungs and
// chows, an enumerated model is complete exactly when the melds and the sets
// and pair of one split of the concealed tiles are all of the model's items;
// a combination model exactly when one split's sets with the melds hold all
// items of one of its combinations. CModelPresence answers the same one model
// at a time (CountOf, CombinationCountOf) and stays the reference.
#include <cstdint>
#include <vector>

#include "HandShape.h"
#include "ModelPresence.h"

class CHandSplits {
public:
    // Reads the melds (tile lists, kongs cut to three) and the counts of the
    // concealed tiles (as CountHandTiles makes them for a seat's hand).
    // False when the splits do not decide the models: not 14 tiles in all,
    // or a meld that is no pung or chow of the 34 kinds.
    bool Read(const std::vector<std::vector<int>>& melds, const MjTileCounts& concealed);

    // After a successful Read: complete or absent, as CModelPresence::CountOf
    // and CombinationCountOf (with no doubtful eyes) answer; UNPROVED where
    // those do whatever the hand (a row allowing everything, a model without
    // combinations).
    EModelCount EnumeratedCountOf(int modelId) const;
    EModelCount CombinationCountOf(int modelId) const;

private:
    static const int HAND_SETS = 4;
    struct SSplit {
        int items[HAND_SETS];  // model item ids of the sets, melds first
        int pair;              // the pair's tile
    };
    // held: bit t, counts[t] > 0.
    void SplitFrom(MjTileCounts& counts, uint64_t held, SSplit& split, int itemNum, bool pairTaken);
    void Decide(const SSplit& split);

    uint32_t m_enumerated = 0;   // bit id - 24: the enumerated model is complete
    uint32_t m_combination = 0;  // bit id - 7: the combination model is complete
};
