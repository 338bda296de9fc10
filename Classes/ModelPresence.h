#pragma once
// Cheap proofs that a hand model cannot be complete in a seat's tiles. The
// win test asks every hand-shape model of a hand; most of them cannot be
// there, and a count check tells so long before the full match would.
#include <array>
#include <cstdint>
#include <vector>

class CMjModelFixed;

// False only when the melds and the concealed tiles cannot hold the model
// complete, so that its match is neither fully present (complete_radio
// above 0.99) nor fills 14 tiles. True whenever that is not proved, and for
// every model the check does not cover (seven pairs, the flushes). fixed is
// the matcher of a fixed model (model 5's for models 5 and 6), else null.
bool ModelMayBeComplete(int modelId, const std::vector<std::vector<int>>& melds, const std::vector<int>& concealed,
                        const CMjModelFixed* fixed);

// What the counts of a hand prove about one model: that its match is empty
// or not complete, that it is complete (the match fills all 14 tiles), or
// nothing.
enum EModelCount { MODEL_COUNT_ABSENT, MODEL_COUNT_COMPLETE, MODEL_COUNT_UNPROVED };

// The same for many models of one hand, counting its tiles once.
class CModelPresence {
public:
    typedef std::array<int, 40> TileCounts;
    CModelPresence(const std::vector<std::vector<int>>& melds, const std::vector<int>& concealed);
    bool MayBeComplete(int modelId, const CMjModelFixed* fixed) const;
    // For the enumerated models of a 14-tile hand of suit and honour tiles
    // with melds of a seat: complete exactly when the tiles split into the
    // model's sets and pair. UNPROVED for every other case and model.
    EModelCount CountOf(int modelId) const;
    // For the combination models of such a hand: complete exactly when some
    // combination has every item the melds leave complete in the concealed
    // tiles and what its complete groups leave splits into sets and a pair;
    // absent when none does. UNPROVED for other hands, and when such a rest
    // holds two of a kind in doubtfulEyes (bit t: tile t has more than four
    // unseen copies, and the judging grouping would not be read from counts).
    EModelCount CombinationCountOf(int modelId, uint64_t doubtfulEyes) const;
    // Bit t: the concealed tiles hold tile t at least twice.
    uint64_t PairKinds() const;

    // The melds as sets, when every one is a pung or chow of the 34 kinds.
    struct SMeldSets {
        static const int MAX_MELDS = 4;
        int items[MAX_MELDS];  // item ids
        int keys[MAX_MELDS];   // the tiles ascending as one key
        int num = 0;
        bool valid = false;
    };

private:
    const std::vector<std::vector<int>>& m_melds;
    const std::vector<int>& m_concealed;
    TileCounts m_available;  // concealed tiles and meld tiles, kongs as pungs
    TileCounts m_held;       // concealed tiles of the 34 kinds
    bool m_heldPlayOnly = true;
    uint64_t m_availableKinds = 0;  // bit t: m_available holds tile t
    uint64_t m_heldKinds = 0;
    SMeldSets m_meldSets;
};
