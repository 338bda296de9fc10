// The table's quick soundness test (TableInvariantsHold) gives the plain
// check's verdict: at every state change of played hands, on the table as it
// is and spoiled in each of many ways, then put back.
#include <iterator>
#include <map>
#include <random>

#include "GameTableFixture.h"

namespace {

// Everything a spoil below may change.
struct STableSnapshot {
    std::vector<int> supply;
    std::vector<int> seabeds[PLAYER_NUM];
    int drop, dropPlayer, robbable;
    // Copied whole because a spoil can add or erase a key as well as change a count; putting the
    // old map back also removes entries that operator[] created.
    std::map<int, int> unseen[PLAYER_NUM];
    std::vector<int> hands[PLAYER_NUM], flowers[PLAYER_NUM];
    std::vector<CMjDeadGroup> melds[PLAYER_NUM];

    explicit STableSnapshot(const GameScene& t)
    {
        const CMjManager& m = t.m_mjManager;
        supply = m.m_vSupplyPai;
        drop = m.m_dropMjPai;
        dropPlayer = m.m_nDropPlayer;
        robbable = m.GetZimoGangMingpai();
        for (int s = 0; s < PLAYER_NUM; ++s) {
            seabeds[s] = m.m_vSeabedPai[s];
            unseen[s] = m.m_mapNotExposed[s];
            hands[s] = t.m_pPlayers[s]->m_vHandPai;
            flowers[s] = t.m_pPlayers[s]->m_vFlowerPai;
            melds[s] = t.m_pPlayers[s]->m_vDeadGroup;
        }
    }
    // Overwrites every saved part instead of undoing one particular change, so it works after any
    // of the spoils. A new spoil that touches something else needs that field added to the
    // snapshot, the constructor and this method.
    void Restore(GameScene& t) const
    {
        CMjManager& m = t.m_mjManager;
        m.m_vSupplyPai = supply;
        m.m_dropMjPai = drop;
        m.m_nDropPlayer = dropPlayer;
        m.SetZimoGangMingpai(robbable);
        for (int s = 0; s < PLAYER_NUM; ++s) {
            m.m_vSeabedPai[s] = seabeds[s];
            m.m_mapNotExposed[s] = unseen[s];
            t.m_pPlayers[s]->m_vHandPai = hands[s];
            t.m_pPlayers[s]->m_vFlowerPai = flowers[s];
            t.m_pPlayers[s]->m_vDeadGroup = melds[s];
        }
    }
};

using Dice = std::mt19937;

// Gives 0 to n - 1. n must be at least 1, so code that rolls an index into a vector tests it for
// emptiness first.
int Roll(Dice& dice, int n)
{
    return std::uniform_int_distribution<int>(0, n - 1)(dice);
}

// A place a tile can be in, chosen at random: the wall, a discard area, a
// hand, a seat's flowers or a meld.
std::vector<int>& SomePlace(GameScene& t, Dice& dice)
{
    const int s = Roll(dice, PLAYER_NUM);
    CPlayer& seat = *t.m_pPlayers[s];
    switch (Roll(dice, 5)) {
    case 0: return t.m_mjManager.m_vSupplyPai;
    case 1: return t.m_mjManager.m_vSeabedPai[s];
    case 2: return seat.m_vFlowerPai;
    case 3:
        // A seat without melds gives its hand instead, which keeps the roll below from getting a
        // size of zero.
        if (!seat.m_vDeadGroup.empty())
            return seat.m_vDeadGroup[Roll(dice, static_cast<int>(seat.m_vDeadGroup.size()))].m_vPai;
        return seat.m_vHandPai;
    default: return seat.m_vHandPai;
    }
}

// One call in eight gives an odd code and one in six of the rest a flower, which leaves 7/8 x 5/6,
// about 73 percent, for the playing kinds.
int SomeTile(Dice& dice)
{
    // None of these is a playing tile or a flower: they are 0, the gaps between the suits, the
    // codes next to the flower range 41 to 48, and values far outside, one of them negative.
    static const int ODD_CODES[] = {0, 10, 20, 37, 40, 49, 63, 64, 1000, -3};
    if (Roll(dice, 8) == 0)
        return ODD_CODES[Roll(dice, static_cast<int>(std::size(ODD_CODES)))];
    if (Roll(dice, 6) == 0)
        return HUA_1 + Roll(dice, HUA_NUM);
    return AllPlayPaiKinds()[Roll(dice, MJPAI_KIND_NUM)];
}

struct SSpoil {
    const char* name;
    void (*apply)(GameScene&, Dice&);
};

// Each a small fault, some of which happen to leave the table sound.
const SSpoil SPOILS[] = {
    {"a tile moved", [](GameScene& t, Dice& d) {
         std::vector<int>& from = SomePlace(t, d);
         if (from.empty())
             return;
         const size_t i = Roll(d, static_cast<int>(from.size()));
         // The tile is read before the erase, which invalidates its place. The destination may
         // turn out to be the same vector, and then the tile only changes position.
         const int pai = from[i];
         from.erase(from.begin() + i);
         SomePlace(t, d).push_back(pai);
     }},
    {"a tile copied", [](GameScene& t, Dice& d) {
         std::vector<int>& from = SomePlace(t, d);
         if (!from.empty())
             SomePlace(t, d).push_back(from[Roll(d, static_cast<int>(from.size()))]);
     }},
    {"a tile lost", [](GameScene& t, Dice& d) {
         std::vector<int>& from = SomePlace(t, d);
         if (!from.empty())
             from.erase(from.begin() + Roll(d, static_cast<int>(from.size())));
     }},
    {"a tile added", [](GameScene& t, Dice& d) { SomePlace(t, d).push_back(SomeTile(d)); }},
    {"a tile replaced", [](GameScene& t, Dice& d) {
         std::vector<int>& place = SomePlace(t, d);
         if (!place.empty())
             place[Roll(d, static_cast<int>(place.size()))] = SomeTile(d);
     }},
    {"an unseen count changed", [](GameScene& t, Dice& d) {
         // For a code without an entry, operator[] first creates a 0, so this leaves 1 or -1 under
         // a new key.
         t.m_mjManager.m_mapNotExposed[Roll(d, PLAYER_NUM)][SomeTile(d)] += Roll(d, 2) ? 1 : -1;
     }},
    {"an unseen count set", [](GameScene& t, Dice& d) {
         // Sets -1 to 5, one step beyond each end of the 0 to 4 that four copies allow. It can
         // also hit the count already there and change nothing.
         t.m_mjManager.m_mapNotExposed[Roll(d, PLAYER_NUM)][SomeTile(d)] = Roll(d, 7) - 1;
     }},
    {"an unseen count dropped", [](GameScene& t, Dice& d) {
         t.m_mjManager.m_mapNotExposed[Roll(d, PLAYER_NUM)].erase(SomeTile(d));
     }},
    {"a discard on offer", [](GameScene& t, Dice& d) {
         // Two rolls in three clear the offer, 0 standing for no tile. The seat is rolled
         // separately, so it need not be one that has just discarded.
         t.m_mjManager.m_dropMjPai = Roll(d, 3) ? 0 : SomeTile(d);
         t.m_mjManager.m_nDropPlayer = Roll(d, PLAYER_NUM);
     }},
    {"a robbable kong tile", [](GameScene& t, Dice& d) {
         t.m_mjManager.SetZimoGangMingpai(Roll(d, 3) ? 0 : SomeTile(d));
     }},
    {"a meld's size", [](GameScene& t, Dice& d) {
         CPlayer& seat = *t.m_pPlayers[Roll(d, PLAYER_NUM)];
         if (seat.m_vDeadGroup.empty())
             return;
         CMjDeadGroup& group = seat.m_vDeadGroup[Roll(d, static_cast<int>(seat.m_vDeadGroup.size()))];
         // Gives 0 to 5 tiles: a smaller size cuts tiles off, a larger one pads with code 0, and
         // the present size changes nothing.
         group.m_vPai.resize(Roll(d, 6));
     }},
    {"a meld concealed or shown", [](GameScene& t, Dice& d) {
         CPlayer& seat = *t.m_pPlayers[Roll(d, PLAYER_NUM)];
         if (!seat.m_vDeadGroup.empty())
             seat.m_vDeadGroup[Roll(d, static_cast<int>(seat.m_vDeadGroup.size()))].m_bExposed ^= true;
     }},
};

class InvariantVerdictTest : public GameTableTest {};

// Each state change compares the verdicts once on the table as played and then after each of the
// 12 spoils in three rounds with fresh rolls, 37 comparisons in all. The floor of 3000 below is
// therefore passed after 82 state changes.
TEST_F(InvariantVerdictTest, QuickVerdictIsThePlainOnes)
{
    OpenTable();
    Dice dice(16);
    int compared = 0, spoiledSound = 0, faulty = 0;
    std::vector<std::string> disagreements;
    auto compare = [&](const std::string& what) {
        const bool quick = table->TableInvariantsHold();
        const std::string plain = table->DescribeTableInvariantFaults();
        ++compared;
        faulty += !plain.empty();
        if (quick != plain.empty() && disagreements.size() < 10)
            disagreements.push_back(what + " in state " + std::to_string(table->m_nFrameState) + ": quick " +
                                    (quick ? "sound" : "faulty") + ", plain '" + plain + "'");
        // Returns the plain check's verdict, so the count of sound spoiled tables does not depend
        // on the quick test being examined.
        return plain.empty();
    };
    table->SetStateChangeObserver([&](int, int to) {
        // The observer has to record the state itself, because the stop condition below reads the
        // last entry to see that a hand has ended.
        states.push_back(to);
        compare("as played");
        const STableSnapshot snapshot(*table);
        for (const SSpoil& spoil : SPOILS) {
            for (int round = 0; round < 3; ++round) {
                spoil.apply(*table, dice);
                spoiledSound += compare(spoil.name);
                // Restoring after every round keeps the spoils from adding up and gives the game
                // its own table back before play goes on.
                snapshot.Restore(*table);
            }
        }
    });
    int handsOver = 0;
    StepUntil(
        [&] {
            if (!states.empty() && (states.back() == FRAME_HU || states.back() == FRAME_HUANGPAI)) {
                ++handsOver;
                // Emptied so that the same end of a hand is not counted again at the next check.
                states.clear();
            }
            return handsOver >= 3;
        },
        60000);
    EXPECT_EQ(handsOver, 3);
    // The message is evaluated only when the expectation fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(disagreements.empty()) << disagreements.front();
    // The spoils reach both verdicts many times.
    EXPECT_GT(compared, 3000);
    EXPECT_GT(faulty, 1000);
    EXPECT_GT(spoiledSound, 100);
}

}  // namespace
