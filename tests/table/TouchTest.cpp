// Touches on the human's hand row at every screen shape: a tap raises the
// tile under it, a second tap or a slide upwards discards it, a release
// outside the row raises the last touched tile, and touches in any other
// state do nothing.
#include "TableFixture.h"

namespace {
struct SHandCase {
    int meldCount;
    bool waiting;  // 14 - 3m tiles instead of 13 - 3m
};
const SHandCase HAND_CASES[] = {{0, false}, {0, true}, {1, false}, {1, true}, {2, true},
                                {3, false}, {3, true}, {4, false}, {4, true}};
}

class HandTouchTest : public DrawnTableTest, public ::testing::WithParamInterface<SScreenShape> {
protected:
    void SetUp() override
    {
        DrawnTableTest::SetUp();
        OpenDrawnTable(GetParam().width, GetParam().height);
    }
    // Where tile i is drawn now.
    eng::Vec2 DrawnCenter(int i) { return CenterOf(table->GetPlayer0HandPaiRect(i, table->m_nSelectedHandIndex)); }
    void Tap(eng::Vec2 p) { engine->input().tap(p); }
    int HandSize() { return static_cast<int>(Seat(0).m_vHandPai.size()); }
};

TEST_P(HandTouchTest, TapOnEveryDrawnTileRaisesIt)
{
    for (const SHandCase& c : HAND_CASES) {
        SCOPED_TRACE(std::to_string(c.meldCount) + " melds, waiting " + std::to_string(c.waiting));
        ArrangeTurn(c.meldCount, c.waiting);
        ASSERT_EQ(table->m_nFrameState, FRAME_PLAYER_OP);
        engine->step(1);
        const int n = HandSize();
        ASSERT_EQ(n, 13 - 3 * c.meldCount + (c.waiting ? 1 : 0));
        // The last tile is raised at first; tapping from the first on raises
        // each in turn, the last one again at the end.
        for (int target = 0; target < n; ++target) {
            if (target == table->m_nSelectedHandIndex)
                continue;
            Tap(DrawnCenter(target));
            engine->step(1);
            EXPECT_EQ(table->m_nSelectedHandIndex, target);
            EXPECT_EQ(table->m_nFrameState, FRAME_PLAYER_OP);
        }
    }
}

TEST_P(HandTouchTest, SecondTapDiscardsTheRaisedTile)
{
    ArrangeTurn(1, true);
    engine->step(1);
    Tap(DrawnCenter(2));
    ASSERT_EQ(table->m_nSelectedHandIndex, 2);
    const int tile = Seat(0).m_vHandPai[2];
    const size_t before = Seat(0).m_vHandPai.size();
    Tap(DrawnCenter(2));
    EXPECT_EQ(table->m_nFrameState, FRAME_PLAYER_OUTPAI);
    EXPECT_EQ(table->m_nOutPai, tile);
    EXPECT_EQ(table->m_nSelectedHandIndex, -1);
    engine->step(1);  // the discard is made in the state's first frame
    EXPECT_EQ(Seat(0).m_vHandPai.size(), before - 1);
    EXPECT_EQ(table->m_mjManager.m_dropMjPai, tile);
}

TEST_P(HandTouchTest, OneTapOnTheDrawnTileDiscardsIt)
{
    // At the start of the turn the drawn tile is already raised.
    ArrangeTurn(0, true);
    engine->step(1);
    const int last = HandSize() - 1;
    ASSERT_EQ(table->m_nSelectedHandIndex, last);
    const int tile = Seat(0).m_vHandPai[last];
    Tap(DrawnCenter(last));
    EXPECT_EQ(table->m_nFrameState, FRAME_PLAYER_OUTPAI);
    EXPECT_EQ(table->m_nOutPai, tile);
}

TEST_P(HandTouchTest, SlidingUpDiscardsTheTouchedTile)
{
    ArrangeTurn(2, true);
    engine->step(1);
    const eng::Rect r = table->GetPlayer0HandPaiRect(1, table->m_nSelectedHandIndex);
    const int tile = Seat(0).m_vHandPai[1];
    engine->input().touchBegan(CenterOf(r));
    EXPECT_EQ(table->m_nTouchedHandIndex, 1);
    // Up along the tile: still in the row, nothing yet.
    engine->input().touchMoved({r.x + r.width / 2, r.y - r.height / 4});
    EXPECT_EQ(table->m_nFrameState, FRAME_PLAYER_OP);
    // A quarter of a tile above the raised tile's top: out of the row.
    const eng::Rect lifted = table->GetPlayer0HandPaiRect(1, 1);
    engine->input().touchMoved({lifted.x + lifted.width / 2, lifted.y + lifted.height / 4});
    EXPECT_EQ(table->m_nFrameState, FRAME_PLAYER_OUTPAI);
    EXPECT_EQ(table->m_nOutPai, tile);
    engine->input().touchEnded({lifted.x + lifted.width / 2, lifted.y + lifted.height / 4});
    EXPECT_EQ(table->m_nFrameState, FRAME_PLAYER_OUTPAI);
}

TEST_P(HandTouchTest, SlidingAlongTheRowTouchesEachTileAndReleaseOutsideRaisesTheLast)
{
    ArrangeTurn(0, false);
    engine->step(1);
    engine->input().touchBegan(DrawnCenter(0));
    for (int i = 1; i <= 4; ++i) {
        engine->input().touchMoved(DrawnCenter(i));
        EXPECT_EQ(table->m_nTouchedHandIndex, i);
    }
    // Off the row sideways, over the table, and released there.
    const eng::Vec2 outside{DrawnCenter(4).x, table->GetPlayer0HandAreaTop() + table->Layout().HandTileHeight() * 2};
    engine->input().touchMoved(outside);
    engine->input().touchEnded(outside);
    EXPECT_EQ(table->m_nSelectedHandIndex, 4);
    EXPECT_EQ(table->m_nFrameState, FRAME_PLAYER_OP);
}

TEST_P(HandTouchTest, TouchesOutsideTheHumansTurnDoNothing)
{
    ArrangeTurn(1, true);
    engine->step(1);
    const int selected = table->m_nSelectedHandIndex, touched = table->m_nTouchedHandIndex;
    for (int state = 0; state < FRAME_STATE_NUM; ++state) {
        if (state == FRAME_PLAYER_OP)
            continue;
        table->m_nFrameState = state;
        Tap(DrawnCenter(0));
        Tap(DrawnCenter(selected));
        engine->input().touchBegan(DrawnCenter(1));
        engine->input().touchMoved({DrawnCenter(1).x, DrawnCenter(1).y + table->Layout().HandTileHeight()});
        engine->input().touchEnded({DrawnCenter(1).x, DrawnCenter(1).y + table->Layout().HandTileHeight()});
        EXPECT_EQ(table->m_nFrameState, state);
        EXPECT_EQ(table->m_nSelectedHandIndex, selected) << "state " << state;
        EXPECT_EQ(table->m_nTouchedHandIndex, touched) << "state " << state;
    }
    table->m_nFrameState = FRAME_PLAYER_OP;
}

TEST_P(HandTouchTest, StoppedTableIgnoresTouches)
{
    // An open overlay stops the table and its touch listener.
    ArrangeTurn(0, true);
    engine->step(1);
    table->stopAnimation();
    Tap(DrawnCenter(0));
    EXPECT_NE(table->m_nSelectedHandIndex, 0);
    table->startAnimation();
    Tap(DrawnCenter(0));
    EXPECT_EQ(table->m_nSelectedHandIndex, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, HandTouchTest, ::testing::ValuesIn(TABLE_SCREENS),
                         [](const ::testing::TestParamInfo<SScreenShape>& info) { return std::string(info.param.name); });
