// The table's own check finds what it is there to find: the simulator and
// the scene tests rely on it.
#include "GameTableFixture.h"

// Breaks one thing at a correct table per case and expects the table's check to name it. The test
// first brings the table to a computer's discard and requires an empty report, so whatever is
// reported afterwards comes from the spoiling. The cases write straight into wall, discards, hands
// and unseen counts, past the game's own moves.
struct SpoilCase {
    const char* name;
    std::function<void(GameScene&)> spoil;
    const char* expected;  // part of the report
};

// googletest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the case.
void PrintTo(const SpoilCase& c, std::ostream* os)
{
    *os << c.name;
}

class InvariantCheckTest : public GameTableTest, public ::testing::WithParamInterface<SpoilCase> {};

TEST_P(InvariantCheckTest, ReportsTheFault)
{
    OpenTable();
    DealQuietHands();
    human->hold = true;
    table->ChangeFrameState(FRAME_NPC_OUT_MJPAI);
    ASSERT_EQ(table->CheckTableInvariants(), "");
    GetParam().spoil(*table);
    // Looks for a fragment only, so further faults caused by the same change do not matter.
    EXPECT_NE(table->CheckTableInvariants().find(GetParam().expected), std::string::npos)
        << table->CheckTableInvariants();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, InvariantCheckTest,
    ::testing::Values(
        SpoilCase{"ATileInTwoPlaces",
                  [](GameScene& t) { t.m_mjManager.m_vSeabedPai[1].push_back(t.m_mjManager.m_vSupplyPai.front()); },
                  "places, not 4"},
        SpoilCase{"ALostTile", [](GameScene& t) { t.m_mjManager.m_vSupplyPai.pop_back(); }, "places, not"},
        SpoilCase{"AnUnseenCountOff", [](GameScene& t) { --t.m_mjManager.m_mapNotExposed[2][19]; },
                  "seat 2 counts"},
        SpoilCase{"AHandTooShort",
                  [](GameScene& t) {
                      CPlayer& seat = *t.m_pPlayers[1];
                      // The tile moves to the discards instead of vanishing, so every tile still
                      // has its four places and only the hand size, 12 instead of 13, is wrong.
                      t.m_mjManager.m_vSeabedPai[1].push_back(seat.m_vHandPai.back());
                      seat.m_vHandPai.pop_back();
                  },
                  "seat 1 holds 12 tiles"},
        SpoilCase{"TwoSeatsToDiscard",
                  [](GameScene& t) {
                      // One seat with a tile extra is normal while it is to discard; two at once
                      // are not. The tiles come from the wall, so the tile counts stay right.
                      for (int s : {1, 2}) {
                          const int pai = t.m_mjManager.m_vSupplyPai.front();
                          t.m_mjManager.m_vSupplyPai.erase(t.m_mjManager.m_vSupplyPai.begin());
                          t.m_pPlayers[s]->DealMjPai(pai);
                      }
                  },
                  "2 seats hold a tile too many"},
        SpoilCase{"NoTile", [](GameScene& t) { t.m_mjManager.m_vSupplyPai.push_back(10); }, "10 is no tile"}),
    [](const ::testing::TestParamInfo<SpoilCase>& info) { return std::string(info.param.name); });
