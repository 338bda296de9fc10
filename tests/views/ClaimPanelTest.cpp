// The screen's human seat answers through the claim panel and the chooser:
// the buttons offered, their order, the answer they send, the return from
// the chooser, and that a second tap while a panel fades does nothing.
#include "ScreenTableFixture.h"

#include "ChiSelectView.h"
#include "CpghPanelView.h"

namespace {
using Hands = std::array<std::vector<int>, PLAYER_NUM>;

// Seat 3 (14 tiles) discards a 5 dots that the human can only pung.
const Hands PUNG_OF_5_DOTS = {{
    {25, 25, 1, 2, 3, 4, 5, 6, 11, 12, 13, 31, 34},
    {21, 22, 23, 24, 25, 26, 27, 28, 29, 31, 32, 33, 34},
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 15},
    {21, 22, 23, 24, 25, 26, 27, 28, 29, 31, 32, 33, 35, 36},
}};

// Seat 3 discards a 5 characters the human can chow as 3-4-5 or 4-5-6.
const Hands TWO_CHOWS_OF_5 = {{
    {3, 4, 6, 11, 12, 13, 21, 22, 23, 31, 31, 35, 36},
    {21, 22, 23, 24, 25, 26, 27, 28, 29, 32, 32, 33, 34},
    {14, 15, 16, 17, 18, 19, 24, 25, 26, 27, 28, 29, 33},
    {5, 7, 8, 9, 14, 15, 16, 17, 18, 19, 33, 34, 35, 36},
}};
}

class ClaimPanelTest : public ScreenTableTest {
protected:
    // Seat 3 discards `pai` and the other seats are asked.
    void DiscardFromSeat3(const Hands& hands, int pai)
    {
        Arrange(hands, 3);
        GameSceneProbe::Discard(*table, 3, pai);
        GameSceneProbe::OfferDiscard(*table);
    }
};

TEST_F(ClaimPanelTest, APungOfferShowsPungLeftAndPassRightAndTheTapMakesTheMeld)
{
    OpenTable();
    DiscardFromSeat3(PUNG_OF_5_DOTS, 25);
    auto* panel = FindAs<CpghPanelView>("CpghPanelView");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->codes(), (std::vector<int>{PLAYER_CPGH_OP_PENG, PLAYER_CPGH_OP_GIVEUP}));
    EXPECT_FALSE(table->isAnimating());

    engine->step(FADE_FRAMES);
    eng::Node* pung = Find("cpgh_0");
    eng::Node* pass = Find("cpgh_1");
    ASSERT_TRUE(pung && pass);
    EXPECT_LT(pung->worldBoundingBox().maxX(), pass->worldBoundingBox().minX());
    // The row ends at 7/8 of the screen width, above the hand.
    EXPECT_LE(pass->worldBoundingBox().maxX(), 2048 * 7 / 8.0f);

    ASSERT_TRUE(Tap("cpgh_0"));
    ASSERT_EQ(Seat(0).m_vDeadGroup.size(), 1u);
    EXPECT_EQ(table->m_nFrameState, FRAME_PLAYER_OP);

    // A second tap during the fade-out: no pass, no second answer.
    engine->step(5);
    ASSERT_TRUE(Tap("cpgh_1"));
    EXPECT_EQ(Seat(0).m_vDeadGroup.size(), 1u);
    EXPECT_EQ(table->m_nFrameState, FRAME_PLAYER_OP);
    EXPECT_FALSE(table->isAnimating());

    ASSERT_TRUE(StepUntilGone("CpghPanelView"));
    EXPECT_TRUE(table->isAnimating());
}

TEST_F(ClaimPanelTest, TwoChowsOpenTheChooserWhoseSecondGroupIsReportedAsIndexOne)
{
    OpenTable();
    DiscardFromSeat3(TWO_CHOWS_OF_5, 5);
    ASSERT_NE(Find("CpghPanelView"), nullptr);
    engine->step(FADE_FRAMES);
    ASSERT_TRUE(Tap("cpgh_0"));  // chow

    auto* chooser = FindAs<ChiSelectView>("ChiSelectView");
    ASSERT_NE(chooser, nullptr);
    EXPECT_FALSE(chooser->isKong());
    const std::vector<std::vector<int>> options = Seat(0).GetChiResult();
    ASSERT_EQ(options.size(), 2u);
    ASSERT_TRUE(StepUntilGone("CpghPanelView"));
    EXPECT_FALSE(table->isAnimating());  // the chooser still holds the table

    ASSERT_TRUE(Tap("chisel_1"));
    ASSERT_EQ(Seat(0).m_vDeadGroup.size(), 1u);
    std::vector<int> meld = Seat(0).m_vDeadGroup[0].m_vPai;
    std::vector<int> expected = options[1];
    std::sort(meld.begin(), meld.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(meld, expected);

    // Tapping the other group while the chooser fades changes nothing.
    engine->step(3);
    ASSERT_TRUE(Tap("chisel_0"));
    EXPECT_EQ(Seat(0).m_vDeadGroup.size(), 1u);
    ASSERT_TRUE(StepUntilGone("ChiSelectView"));
    EXPECT_TRUE(table->isAnimating());
}

TEST_F(ClaimPanelTest, TheChoosersReturnBringsTheClaimPanelBackWithTheSameButtons)
{
    OpenTable();
    DiscardFromSeat3(TWO_CHOWS_OF_5, 5);
    const std::vector<int> offered = FindAs<CpghPanelView>("CpghPanelView")->codes();
    engine->step(FADE_FRAMES);
    ASSERT_TRUE(Tap("cpgh_0"));
    ASSERT_TRUE(StepUntilGone("CpghPanelView"));

    ASSERT_TRUE(Tap("chisel_back"));
    ASSERT_TRUE(StepUntilShown("CpghPanelView"));
    EXPECT_EQ(Find("ChiSelectView"), nullptr);
    EXPECT_EQ(FindAs<CpghPanelView>("CpghPanelView")->codes(), offered);
    EXPECT_TRUE(Seat(0).m_vDeadGroup.empty());
    EXPECT_FALSE(table->isAnimating());
    EXPECT_EQ(table->m_nFrameState, FRAME_PLAYER_CHIPENGGANG);

    // Passing now ends the claims: the discard goes to the discard area.
    engine->step(FADE_FRAMES);
    ASSERT_TRUE(Tap("cpgh_" + std::to_string(offered.size() - 1)));
    EXPECT_TRUE(Seat(0).m_vDeadGroup.empty());
    EXPECT_FALSE(table->m_mjManager.HasDropPai());
}
