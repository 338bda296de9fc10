// The settlement view: its rows, total, seat lines and buttons, its
// language rule, and the won hand that opens it through the claim panel.
#include "ScreenTableFixture.h"

#include <eng/Label.h>
#include <eng/Texture.h>

#include "AnalyseView.h"
#include "CpghPanelView.h"
#include "FanTable.h"
#include "JiesuanView.h"
#include "SituationView.h"

namespace {
// Only direct children are looked at, in the order the node holds them. The callers rely on that
// order: the first label of a settlement row is the fan's name and the second its points.
std::vector<eng::Label*> LabelsIn(eng::Node* node)
{
    std::vector<eng::Label*> labels;
    for (const auto& child : node->children())
        if (auto* label = dynamic_cast<eng::Label*>(child.get()))
            labels.push_back(label);
    return labels;
}
}

// Writes the state of a won hand straight into the table instead of playing one, so every expected
// fan, total and score follows from the numbers set here.
class SettlementTest : public ScreenTableTest {
protected:
    // A won hand of seat 0 with two flowers and Two same sequences twice.
    JiesuanView* OpenSettlement(std::vector<int> handScores = {52, -20, -16, -16})
    {
        // The fans are put in unsorted, with FAN_YIBANGAO split by another fan, so that a view
        // which merely copies the list fails the check of its order.
        table->m_vHuFan = {FAN_YIBANGAO, FAN_PINGHU, FAN_YIBANGAO, FAN_QINGYISE, FAN_HUAPAI};
        table->m_pActivePlayer = &Seat(0);
        Seat(0).m_vFlowerPai = {41, 45};
        // The default scores add up to zero: seat 0 gains the 20, 16 and 16 that the others lose.
        table->m_vHandScore = std::move(handScores);
        // The fans, flowers and scores must be in the table before this call, since the tests read
        // the view straight after it without running a frame.
        table->addJiesuanView(0);
        return FindAs<JiesuanView>("JiesuanView");
    }

    // The seat's score glyphs from left to right.
    std::vector<eng::Sprite*> ScoreGlyphs(JiesuanView* view, int seat)
    {
        // A seat's sign and digits are separate sprites that share one name. The cast below is
        // unchecked, so nothing but a sprite may carry that name.
        std::vector<eng::Sprite*> glyphs;
        for (const auto& child : view->children())
            if (child->name() == "seat_score_" + std::to_string(seat))
                glyphs.push_back(static_cast<eng::Sprite*>(child.get()));
        // Sorted by x, front() is the sign and back() the last digit, whatever the order in which
        // the view added them.
        std::sort(glyphs.begin(), glyphs.end(),
                  [](eng::Sprite* a, eng::Sprite* b) { return a->position().x < b->position().x; });
        return glyphs;
    }
};

TEST_F(SettlementTest, RowsListTheSortedFansFlowersAsPointsAndTheTotal)
{
    OpenTable();
    JiesuanView* view = OpenSettlement();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->fans(), (std::vector<int>{FAN_QINGYISE, FAN_PINGHU, FAN_YIBANGAO, FAN_YIBANGAO, FAN_HUAPAI}));
    EXPECT_EQ(view->numberOfCellsInTableView(), 5);
    // The flower row takes its points from the tiles held: 41 and 45 are two flowers, hence 2
    // points.
    EXPECT_EQ(view->fanPointsText(4), "2 points");
    EXPECT_EQ(view->fanPointsText(0), "24 points");
    // FAN_QINGYISE gives 24, FAN_PINGHU 2, each FAN_YIBANGAO 1 and the two flowers 2, which makes
    // 30. The repeated fan counts twice.
    EXPECT_EQ(view->totalPoints(), 24 + 2 + 1 + 1 + 2);
    EXPECT_EQ(view->totalText(), "total: 30 points");
    // The table stands still while the settlement is open.
    EXPECT_FALSE(table->isAnimating());

    // A row holds the fan's name and its points, inside the row.
    eng::TableCell* row = view->fanTable()->cellAtIndex(0);
    ASSERT_NE(row, nullptr);
    std::vector<std::string> texts;
    for (eng::Label* label : LabelsIn(row)) {
        texts.push_back(label->text());
        // The limit is the visible width of the table view, so a text running out at its right
        // edge fails.
        EXPECT_LE(label->boundingBox().maxX(), view->fanTable()->viewSize().width);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{name(FAN_QINGYISE, FAN_NAME_ENGLISH), "24 points"}));
}

TEST_F(SettlementTest, ScoresCarryThePlusSignFromZeroAndTheMinusSignBelow)
{
    // Again a set that adds up to zero, this time with a zero score in seat 2, the borderline
    // between the two signs.
    OpenTable();
    JiesuanView* view = OpenSettlement({33, -17, 0, -16});
    eng::Texture* plus = eng::TextureCache::get("cal_plus.png");
    eng::Texture* minus = eng::TextureCache::get("cal_dec.png");
    // The number of glyphs includes the sign: 33 is a plus and two digits, so 3, while 0 is a plus
    // and one digit, so 2.
    struct SLine {
        int seat;
        eng::Texture* sign;
        size_t glyphs;
    };
    for (const SLine& line : {SLine{0, plus, 3}, SLine{1, minus, 3}, SLine{2, plus, 2}, SLine{3, minus, 3}}) {
        const std::vector<eng::Sprite*> glyphs = ScoreGlyphs(view, line.seat);
        // This has to be an ASSERT, because front() and back() below must not be called on an
        // empty list.
        ASSERT_EQ(glyphs.size(), line.glyphs) << "seat " << line.seat;
        EXPECT_EQ(glyphs.front()->texture(), line.sign) << "seat " << line.seat;
        // Right-aligned on the score column, centred on the seat's caption.
        EXPECT_NEAR(glyphs.back()->boundingBox().maxX(), 2072 * 2048 / 2208.0f, 0.5f);
        // The sign's height is compared with the caption of the same seat, so a score drawn in
        // another seat's line is caught.
        EXPECT_FLOAT_EQ(glyphs.front()->position().y,
                        Find("seat_caption_" + std::to_string(line.seat))->position().y);
    }
}

// One language with what the view must show in it. The name also becomes the last part of the
// test's name.
struct SLanguageCase {
    const char* name;
    int language;
    const char* font;
    const char* total;
    const char* caption;  // the "you" caption shown
};
// GoogleTest finds this by argument lookup when it prints a parameter; without it a failure would
// show the bytes of the struct.
void PrintTo(const SLanguageCase& c, std::ostream* os) { *os << c.name; }

// The fixture is already a test class, so only the parameter interface is added to it.
class SettlementLanguageTest : public SettlementTest, public ::testing::WithParamInterface<SLanguageCase> {};

TEST_P(SettlementLanguageTest, TextsFontAndCaptionsFollowTheLanguage)
{
    // The language has to be set before OpenTable, since the table reads its settings when it
    // opens.
    SetLanguage(GetParam().language);
    OpenTable();
    JiesuanView* view = OpenSettlement();
    EXPECT_EQ(view->totalText(), GetParam().total);
    // front() is the name label, as the name comes before the points in a row.
    eng::Label* fanName = LabelsIn(view->fanTable()->cellAtIndex(0)).front();
    EXPECT_EQ(fanName->fontFile(), GetParam().font);
    // Both Chinese languages expect the same simplified string here; what differs between them is
    // the font file checked above.
    EXPECT_EQ(fanName->text(), name(FAN_QINGYISE, GetParam().language == 0 ? FAN_NAME_ENGLISH : FAN_NAME_SIMPLIFIED));
    EXPECT_EQ(static_cast<eng::Sprite*>(Find("seat_caption_0"))->texture(),
              eng::TextureCache::get(GetParam().caption));
}

// The last argument turns each case into a test name, so the names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Languages, SettlementLanguageTest,
    ::testing::Values(
        SLanguageCase{"English", 0, "fonts/fangzheng_beiwei_jianti.ttf", "total: 30 points", "cal_you_0.png"},
        SLanguageCase{"Traditional", 1, "fonts/fangzheng_beiwei_fanti.ttf", "合计: 30番", "cal_you_1.png"},
        SLanguageCase{"Simplified", 2, "fonts/fangzheng_beiwei_jianti.ttf", "合计: 30番", "cal_you_2.png"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettlementImageTest, AMissingLanguageImageFallsBackToTheNextLowerLanguage)
{
    // No table is needed here, so the test makes a small engine of its own, which has to live as
    // long as the textures are compared.
    eng::EngineConfig config;
    config.headless = true;
    config.width = 64;
    config.height = 48;
    eng::Engine engine(config);
    eng::Files::setResourceDir(MJ_RESOURCE_DIR);
    // "cal_back_up_2.png" does not exist; 1 does.
    EXPECT_EQ(JiesuanView::createTextureByLanguage("cal_back_up_%d.png", 2)->texture(),
              eng::TextureCache::get("cal_back_up_1.png"));
    // When the image for the asked language exists it is taken, and no lower one is tried.
    EXPECT_EQ(JiesuanView::createTextureByLanguage("cal_you_%d.png", 2)->texture(),
              eng::TextureCache::get("cal_you_2.png"));
    // If no language has the image the result is null, so a caller has to be ready for that.
    EXPECT_EQ(JiesuanView::createTextureByLanguage("no_such_%d.png", 2), nullptr);
}

TEST_F(SettlementTest, OnTheLastHandContinueShowsTheNewMatchImages)
{
    for (bool lastHand : {false, true}) {
        OpenTable();
        // Both counters start at zero, so 3 and 3 is the fourth hand of the fourth wind, the last
        // of the match; 1 and 1 lies in the middle.
        table->m_nWindRound = table->m_nHandInWind = lastHand ? 3 : 1;
        OpenSettlement();
        EXPECT_EQ(NormalImage(Find("jiesuan_continue")),
                  eng::TextureCache::get(lastHand ? "new_round_up_0.png" : "new_game_up_0.png"));
    }
}

// The whole road after a win, on a small screen (drawing a large one is what
// costs).
class SettlementFlowTest : public SettlementTest {
protected:
    // Set in the constructor, which GoogleTest runs before SetUp and the test body, so the size is
    // known before a table is opened.
    SettlementFlowTest() { screenSize = eng::Size(512, 384); }

    // The human wins on the 9 that seat 3 discards, by the claim panel.
    void WinOnThePanel()
    {
        Arrange(HandsForSeat3sNine({0}), 3);
        GameSceneProbe::Discard(*table, 3, 9);
        GameSceneProbe::OfferDiscard(*table);
        // The panel offers the win first and giving up second, which is why cpgh_0 is the button
        // tapped below.
        ASSERT_EQ(FindAs<CpghPanelView>("CpghPanelView")->codes(),
                  (std::vector<int>{PLAYER_CPGH_OP_HU, PLAYER_CPGH_OP_GIVEUP}));
        // Lets the panel finish fading in before it is tapped.
        engine->step(FADE_FRAMES);
        ASSERT_TRUE(Tap("cpgh_0"));
        EXPECT_EQ(table->m_nFrameState, FRAME_HU);
    }
    // Opens the menu panel and taps its item (3 the situation, 5 the analysis).
    void TapMenuItem(int item)
    {
        // An ASSERT can be used here because the helper returns void; on failure it leaves the
        // helper, not the test that called it.
        ASSERT_TRUE(Tap("menu_switch"));
        engine->step(FADE_FRAMES);
        ASSERT_TRUE(Tap("menu_item_" + std::to_string(item)));
    }
};

TEST_F(SettlementFlowTest, AWinOnThePanelOpensTheSettlementWhoseButtonsLeadOnOnce)
{
    OpenTable();
    WinOnThePanel();

    // Counted at 60 frames a second. This stops 10 frames short of the end of the pause, when
    // nothing may show yet; the 20 frames allowed next reach 10 frames past it.
    engine->step(int(HAND_END_PAUSE_SECONDS * 60) - 10);
    EXPECT_EQ(Find("JiesuanView"), nullptr);
    ASSERT_TRUE(StepUntilShown("JiesuanView", 20));
    JiesuanView* view = FindAs<JiesuanView>("JiesuanView");
    // Sorts a copy, so the expected order comes from the same rule while the table's own list
    // stays as it was.
    EXPECT_EQ(view->fans(), [&] {
        std::vector<int> sorted = table->m_vHuFan;
        SortFansByValue(sorted);
        return sorted;
    }());
    EXPECT_EQ(view->totalPoints(), table->m_nHuFanPoints);
    EXPECT_GT(table->m_vHandScore[0], 0);

    // Back, with a tap on continue during the fade that changes nothing.
    engine->step(FADE_FRAMES);
    ASSERT_TRUE(Tap("jiesuan_back"));
    engine->step(3);
    ASSERT_TRUE(Tap("jiesuan_continue"));
    ASSERT_TRUE(StepUntilGone("JiesuanView"));
    // The table runs again but is still in FRAME_HU, so neither the back button nor the late tap
    // on continue has started another hand.
    EXPECT_TRUE(table->isAnimating());
    EXPECT_EQ(table->m_nFrameState, FRAME_HU);
    ASSERT_NE(Find("hand_second"), nullptr);
    // After a won hand this button carries the settlement's image, as it leads back there.
    EXPECT_EQ(NormalImage(Find("hand_second")), eng::TextureCache::get("cal_game_up_0.png"));

    // The settlement again, then continue: the next hand.
    ASSERT_TRUE(Tap("hand_second"));
    ASSERT_TRUE(StepUntilShown("JiesuanView", FADE_FRAMES + 2));
    engine->step(FADE_FRAMES);
    // Read before the tap, because continuing advances it. The check below wraps at four: hand 3
    // is followed by hand 0.
    const int hand = table->m_nHandInWind;
    ASSERT_TRUE(Tap("jiesuan_continue"));
    ASSERT_TRUE(StepUntilGone("JiesuanView"));
    EXPECT_EQ(table->m_nHandInWind, (hand + 1) % 4);
    EXPECT_EQ(table->m_nFrameState, FRAME_WINDROUND);
    EXPECT_TRUE(table->isAnimating());
}

// A view opened from the menu bar during the pause after a hand: what the
// hand's end shows waits for it to close instead of opening over it.
TEST_F(SettlementFlowTest, TheHandsEndWaitsForAViewOpenedDuringThePause)
{
    // A won hand ends in the settlement, a drawn one in the end-of-hand buttons; both have to wait
    // for the open view.
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "drawn");
        OpenTable();
        if (won)
            WinOnThePanel();
        else
            GameSceneProbe::SettleHand(*table, false);
        TapMenuItem(3);
        engine->step(2);
        ASSERT_NE(FindView<SituationView>(), nullptr);

        const char* handEnd = won ? "JiesuanView" : "hand_second";
        // Runs 10 frames past the pause while the situation view covers the table, so an end that
        // did not wait would already be visible.
        engine->step(int(HAND_END_PAUSE_SECONDS * 60) + 10);
        EXPECT_EQ(Find(handEnd), nullptr);
        EXPECT_FALSE(table->isAnimating());

        engine->input().keyReleased(eng::Key::Back);
        ASSERT_TRUE(StepUntil([&] { return FindView<SituationView>() == nullptr; }, 600));
        EXPECT_NE(Find(handEnd), nullptr);
        // After a win the settlement has taken over and the table still stands; after a draw the
        // buttons belong to a running table.
        EXPECT_EQ(table->isAnimating(), !won) << "the settlement holds the table";
    }
}

// The end-of-hand buttons fade before the view they chose opens; the menu bar
// opens nothing meanwhile.
TEST_F(SettlementFlowTest, TheMenuBarOpensNoViewWhileAHandEndChoiceFades)
{
    OpenTable();
    // The menu is opened before the buttons appear, so that its item can be tapped within the few
    // frames of their fade.
    ASSERT_TRUE(Tap("menu_switch"));
    engine->step(FADE_FRAMES);
    // Brings up the end-of-hand buttons directly, without playing a hand. As there is no win, the
    // second button leads to the situation view.
    table->HumanSeat().AskContinue(false);
    ASSERT_TRUE(Tap("hand_second"));
    engine->step(3);
    ASSERT_TRUE(Tap("menu_item_5"));
    // Two fade lengths leave time for the buttons to go and for either view to open, so the
    // missing analysis view is not merely late.
    engine->step(2 * FADE_FRAMES);
    EXPECT_NE(FindView<SituationView>(), nullptr);
    EXPECT_EQ(FindView<AnalyseView>(), nullptr);
}
