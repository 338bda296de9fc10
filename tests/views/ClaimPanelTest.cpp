// The screen's human seat answers through the claim panel and the chooser:
// the buttons offered, their order, the answer they send, the return from
// the chooser, and that a second tap while a panel fades does nothing.
#include "ScreenTableFixture.h"

#include <cmath>

#include "ChiSelectView.h"
#include "CpghPanelView.h"

namespace {
// Seat 3 (14 tiles) discards a 5 dots that the human can only pung.
const Hands PUNG_OF_5_DOTS = [] {
    Hands hands = WithHumanHand(QUIET_HANDS, {25, 25, 1, 2, 3, 4, 5, 6, 11, 12, 13, 31, 34});
    hands[3].push_back(36);
    return hands;
}();
}

class ClaimPanelTest : public ScreenTableTest {};

TEST_F(ClaimPanelTest, APungOfferShowsPungLeftAndPassRightAndTheTapMakesTheMeld)
{
    OpenTable();
    DiscardFromSeat3(PUNG_OF_5_DOTS, 25);
    auto* panel = FindAs<CpghPanelView>("CpghPanelView");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->codes(), (std::vector<int>{PLAYER_CPGH_OP_PENG, PLAYER_CPGH_OP_GIVEUP}));
    EXPECT_FALSE(table->isAnimating());

    // The table stands still under the panel; the menu bar still reacts.
    const int frame = table->m_nFrameCount;
    engine->step(FADE_FRAMES);
    EXPECT_EQ(table->m_nFrameCount, frame);
    ASSERT_TRUE(Tap("menu_switch"));
    EXPECT_EQ(Find("menu_switch")->tag(), 1);
    // The back key does nothing while a claim panel is shown.
    engine->input().keyReleased(eng::Key::Back);
    EXPECT_EQ(Find("InquiryPannelView"), nullptr);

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

// The row's arithmetic: backgrounds 1.2 of their width apart ending at
// rightX, standing 1.1 of their height above y, each button at its
// language's offset inside its background.
struct SRowCase {
    const char* name;
    int language;
    std::vector<int> codes;
    float scale;
    std::vector<std::array<float, 2>> offsets;  // per button, design units
};
void PrintTo(const SRowCase& c, std::ostream* os) { *os << c.name; }

class ClaimRowTest : public ScreenTableTest, public ::testing::WithParamInterface<SRowCase> {
protected:
    ClaimRowTest() { screenSize = eng::Size(400, 300); }
};

TEST_P(ClaimRowTest, BackgroundsAndButtonsSitWhereTheRowPutsThem)
{
    const SRowCase& c = GetParam();
    OpenTable();
    CpghPanelView* panel = CpghPanelView::create();
    const float rightX = 350, y = 40;
    panel->init(engine->runningScene(), table, c.codes, rightX, y, c.scale, c.language);

    const eng::Size back = eng::Sprite::create("cpgh_back.png")->size();
    const float w = back.width * c.scale, h = back.height * c.scale;
    const int n = int(c.codes.size());
    const float x0 = std::trunc(rightX - n * 1.2f * w), top = y + 1.1f * h;
    std::vector<eng::Node*> backgrounds;
    for (const auto& child : panel->children())
        if (dynamic_cast<eng::Sprite*>(child.get()))
            backgrounds.push_back(child.get());
    ASSERT_EQ(backgrounds.size(), size_t(n));
    for (int i = 0; i < n; ++i) {
        const eng::Rect rect = backgrounds[i]->boundingBox();
        EXPECT_NEAR(rect.minX(), x0 + i * 1.2f * w, 0.01f) << "background " << i;
        EXPECT_NEAR(rect.maxY(), top, 0.01f) << "background " << i;
        EXPECT_NEAR(rect.width, w, 0.01f);
        const eng::Rect button = Find("cpgh_" + std::to_string(i))->boundingBox();
        EXPECT_NEAR(button.minX(), rect.minX() + c.offsets[i][0] * c.scale, 0.01f) << "button " << i;
        EXPECT_NEAR(button.maxY(), top - c.offsets[i][1] * c.scale, 0.01f) << "button " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ClaimRowTest,
    ::testing::Values(SRowCase{"EnglishPungPass", 0, {1, 5}, 0.5f, {{{23, 36}}, {{42, 44}}}},
                      SRowCase{"TraditionalSelfDrawnKongPass", 1, {4, 2, 5}, 0.8f, {{{12, 25}}, {{42, 23}}, {{44, 26}}}},
                      SRowCase{"SimplifiedAllFive", 2, {0, 1, 2, 3, 5}, 0.3f,
                               {{{43, 33}}, {{32, 29}}, {{42, 23}}, {{44, 23}}, {{45, 19}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClaimPanelTest, TwoConcealedKongsGoThroughTheKongChooser)
{
    OpenTable();
    // Four 7s and three 11s: the fourth 11 it draws offers a second kong.
    Arrange(WithHumanHand(CONCEALED_KONG_OF_7, {7, 7, 7, 7, 11, 11, 11, 1, 2, 3, 21, 22, 23}), 0);
    PutFront(11);
    GameSceneProbe::Draw(*table, 0);
    ASSERT_EQ(FindAs<CpghPanelView>("CpghPanelView")->codes(),
              (std::vector<int>{PLAYER_CPGH_OP_GANG, PLAYER_CPGH_OP_GIVEUP}));
    engine->step(FADE_FRAMES);
    ASSERT_TRUE(Tap("cpgh_0"));
    auto* chooser = FindAs<ChiSelectView>("ChiSelectView");
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->isKong());
    const std::vector<std::vector<int>> kongs = Seat(0).GetGangResult();
    ASSERT_EQ(kongs.size(), 2u);

    // Two groups of four side by side, the return button under them, all
    // standing on the hand area.
    const eng::Rect first = Find("chisel_0")->boundingBox(), second = Find("chisel_1")->boundingBox();
    const eng::Rect back = Find("chisel_back")->boundingBox();
    EXPECT_LT(first.maxX(), second.minX());
    EXPECT_NEAR(first.height, second.height, 0.01f);
    EXPECT_NEAR(back.minY(), table->GetPlayer0HandAreaTop(), 0.5f);
    EXPECT_GT(first.minY(), back.maxY() - 0.5f);

    ASSERT_TRUE(StepUntilGone("CpghPanelView"));
    ASSERT_TRUE(Tap("chisel_1"));
    ASSERT_EQ(Seat(0).m_vDeadGroup.size(), 1u);
    EXPECT_EQ(Seat(0).m_vDeadGroup[0].m_vPai, kongs[1]);
    EXPECT_FALSE(Seat(0).m_vDeadGroup[0].m_bExposed);
}

// Desktop keys: Space and 0 pass like the last button, 1 takes the first;
// Escape does nothing in the claim panel, in the chooser it is the return.
TEST_F(ClaimPanelTest, KeysPressThePanelsButtons)
{
    struct SKeyCase {
        int key;
        size_t melds;
    };
    const SKeyCase cases[] = {{eng::Key::Space, 0}, {eng::Key::Char + '0', 0}, {eng::Key::Char + '1', 1}};
    for (const SKeyCase& c : cases) {
        OpenTable();
        DiscardFromSeat3(PUNG_OF_5_DOTS, 25);
        ASSERT_NE(Find("CpghPanelView"), nullptr);
        engine->step(FADE_FRAMES);
        engine->input().keyPressed(eng::Key::Back);
        engine->input().keyReleased(eng::Key::Back);
        ASSERT_TRUE(Find("CpghPanelView")) << "key " << c.key;
        engine->input().keyPressed(c.key);
        engine->input().keyPressed(c.key);  // a second press while it fades: nothing more
        EXPECT_EQ(Seat(0).m_vDeadGroup.size(), c.melds) << "key " << c.key;
        ASSERT_TRUE(StepUntilGone("CpghPanelView"));
        EXPECT_TRUE(table->isAnimating());
    }
}

TEST_F(ClaimPanelTest, TheChooserTakesDigitsAndEscapeGoesBackToTheClaimPanel)
{
    OpenTable();
    DiscardFromSeat3(TWO_CHOWS_OF_5, 5);
    const std::vector<std::vector<int>> options = Seat(0).GetChiResult();
    ASSERT_EQ(options.size(), 2u);
    engine->step(FADE_FRAMES);
    engine->input().keyPressed(eng::Key::Char + '1');  // chow
    ASSERT_NE(Find("ChiSelectView"), nullptr);
    ASSERT_TRUE(StepUntilGone("CpghPanelView"));
    engine->input().keyPressed(eng::Key::Char + '3');  // there are two groups
    EXPECT_TRUE(Seat(0).m_vDeadGroup.empty());
    engine->input().keyPressed(eng::Key::Back);
    ASSERT_TRUE(StepUntilGone("ChiSelectView"));
    ASSERT_NE(Find("CpghPanelView"), nullptr);
    engine->step(FADE_FRAMES);
    engine->input().keyPressed(eng::Key::Char + '1');
    ASSERT_TRUE(StepUntilGone("CpghPanelView"));
    engine->input().keyPressed(eng::Key::Char + '2');
    ASSERT_EQ(Seat(0).m_vDeadGroup.size(), 1u);
    std::vector<int> meld = Seat(0).m_vDeadGroup[0].m_vPai, expected = options[1];
    std::sort(meld.begin(), meld.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(meld, expected);
}
