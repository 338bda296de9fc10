// The analysis views over a prepared table: the hand analysis with its waits
// section, the visible tiles and the match standings; their rows against the
// table's state, and the table stopped while they are open.
#include <gtest/gtest.h>

#include <eng/Files.h>
#include <eng/Label.h>

#include <string>
#include <vector>

#include "../game/GameTableFixture.h"
#include "AnalyseView.h"
#include "FanTable.h"
#include "ListViewFixture.h"
#include "SituationView.h"
#include "VisibleTileView.h"

namespace {

// Opens the analysis views over a table with known hands. A test first arranges the table, then
// opens a view through the table's own add methods and compares its rows with the table's state.
class AnalysisViewsTest : public GameTableTest {
protected:
    void SetUp() override
    {
        GameTableTest::SetUp();
        // The fixture's engine is tiny; the views are laid out for a real
        // screen. Small, so that the fades (blended over the whole screen)
        // stay quick.
        eng::Files::setResourceDir(MJ_RESOURCE_DIR);
        UseScreen(512, 384);
    }

    void SetLanguage(int language)
    {
        CGameData settings;
        settings.SetLanguage(language);
    }

    // A table whose hand is arranged, still at the deal's end: the human
    // holds these 13 tiles; the others hold quiet hands.
    void OpenWithHumanHand(const std::vector<int>& hand, int minPoints = 0)
    {
        // The minimum is passed when the table opens and written again after the hands are
        // arranged, so the views opened later read the wanted value.
        OpenTable(false, minPoints);
        Arrange(WithHumanHand(QUIET_HANDS, hand));
        table->m_nMinPoints = minPoints;
    }

    // Picks the table's add method by view type at compile time; a type other than the first two
    // opens the situation view, with both its flags false. Returns null when no such view ended up
    // in the running scene, so callers assert on it.
    template <typename View>
    View* OpenView()
    {
        if constexpr (std::is_same_v<View, AnalyseView>)
            table->addAnalyseView();
        else if constexpr (std::is_same_v<View, VisibleTileView>)
            table->addVisibleTileView();
        else
            table->addSituationView(false, false);
        return FindView<View>();
    }

    // Looks at the direct children of the running scene and returns the first of the type, or
    // null. Tests also use the null to prove that a closed view has left the scene.
    template <typename View>
    View* FindView()
    {
        for (const auto& child : engine->runningScene()->children())
            if (auto* view = dynamic_cast<View*>(child.get()))
                return view;
        return nullptr;
    }

    // The figures shown for a winning tile: discard, self-drawn, not seen.
    std::vector<std::string> FigureRow(const AnalyseView& view, int tile)
    {
        // A wait row is recognised by its kind together with a tile list of exactly this one tile,
        // because held and missing rows can list the same tile. Without such a row the result is
        // empty and the caller's comparison fails.
        for (const AnalyseView::SRow& row : view.rows())
            if (row.kind == AnalyseView::ROW_WAIT && row.tiles == std::vector<int>{tile})
                return row.cells;
        return {};
    }
};

// ---- visible tiles ----------------------------------------------------------------------

TEST_F(AnalysisViewsTest, SeenCountsAtTheStartOfAHandAreTheCopiesInTheHumansHand)
{
    // Tile 1 is held three times, 21 twice and 30 four times, so the counts from none to four
    // copies are covered except for the tiles in other seats' hands, which must not be counted.
    OpenWithHumanHand({1, 1, 1, 5, 11, 12, 21, 21, 30, 30, 30, 30, 36});
    VisibleTileView* view = OpenView<VisibleTileView>();
    ASSERT_NE(view, nullptr);
    const std::vector<int>& hand = Seat(0).m_vHandPai;
    for (const auto& row : VISIBLE_TILE_ROW_TILES) {
        for (int tile : row) {
            // Zero marks an empty place in the layout, not a tile.
            if (tile != 0) {
                EXPECT_EQ(view->seenCount(tile), std::count(hand.begin(), hand.end(), tile)) << "tile " << tile;
            }
        }
    }

    // The labels under the tiles show the same counts (four copies: 4).
    engine->step(1);
    // The fourth row holds tile 30, and its label is found by a name made from the tile number.
    eng::TableCell* honours = view->tableView()->cellAtIndex(3);
    ASSERT_NE(honours, nullptr);
    auto* east = dynamic_cast<eng::Label*>(honours->childByName("seen_30"));
    ASSERT_NE(east, nullptr);
    EXPECT_EQ(east->text(), "4");
    EXPECT_EQ(honours->childByName("seen_0"), nullptr) << "the empty places stay empty";
}

TEST_F(AnalysisViewsTest, APendingDiscardCountsAsSeen)
{
    // The human holds neither 35 nor 36, so the single 36 counted below can come only from the
    // discard.
    OpenWithHumanHand({1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14});
    Seat(1).DealMjPai(36);
    // The discard is left pending: it has not joined the discard area, which the next assertion
    // confirms before the view is opened.
    GameSceneProbe::Discard(*table, 1, 36);
    ASSERT_TRUE(table->m_mjManager.HasDropPai());
    VisibleTileView* view = OpenView<VisibleTileView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->seenCount(36), 1);
    EXPECT_EQ(view->seenCount(35), 0);
}

// ---- hand analysis -----------------------------------------------------------------------

TEST_F(AnalysisViewsTest, ModelsSortedWithTitleHeldAndMissingRows)
{
    OpenWithHumanHand({1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14});
    AnalyseView* view = OpenView<AnalyseView>();
    ASSERT_NE(view, nullptr);
    const std::vector<SModelMatchResult>& models = Seat(0).m_vAiTable;
    ASSERT_EQ(models.size(), 43u);
    // Each entry is compared with the one before it in swapped order. The sort function must not
    // place the later one first, and equal neighbours pass.
    for (size_t i = 1; i < models.size(); ++i)
        EXPECT_FALSE(SModelMatchResult_Sort_byMatchedAndTotal(models[i], models[i - 1])) << "entry " << i;

    // Rows after the waits section: per model its title, held and missing tiles.
    size_t row = 0;
    // Skips the waits section, whose length depends on the hand. If no title is found, row stops
    // at the end and the first assertion in the loop below fails.
    while (row < view->rows().size() && view->rows()[row].kind != AnalyseView::ROW_MODEL_TITLE)
        ++row;
    for (const SModelMatchResult& model : models) {
        ASSERT_LT(row + 1, view->rows().size());
        EXPECT_EQ(view->rows()[row].text, name(model.model_id, 0));
        EXPECT_EQ(view->rows()[row + 1].kind, AnalyseView::ROW_HELD);
        EXPECT_EQ(view->rows()[row + 1].tiles, model.vMatched);
        row += 2;
        // A model counts as complete above 0.99, which leaves room for rounding in the float
        // ratio. It then takes two rows, title and held tiles; the others take a third for the
        // missing tiles.
        if (model.complete_radio <= 0.99f) {
            ASSERT_LT(row, view->rows().size());
            EXPECT_EQ(view->rows()[row].kind, AnalyseView::ROW_MISSING);
            EXPECT_EQ(view->rows()[row].tiles, model.vAbsent);
            ++row;
        }
    }
    // The walk must end exactly at the last row, which rules out extra rows after the final model.
    // The table view has one cell for each row.
    EXPECT_EQ(row, view->rows().size());
    EXPECT_EQ(view->tableView()->cellCount(), static_cast<int>(row));
}

TEST_F(AnalysisViewsTest, ACompleteModelShowsNoMissingRow)
{
    // Seven pairs, complete with the dealer's fourteenth tile.
    OpenTable();
    // Seat 0 gets fourteen tiles, the pairs of 1, 3, 5, 12, 14, 23 and 31, and the other seats
    // thirteen each.
    Arrange({{
        {1, 1, 3, 3, 5, 5, 12, 12, 14, 14, 23, 23, 31, 31},
        {21, 22, 23, 24, 25, 26, 27, 28, 29, 32, 33, 34, 35},
        {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 13, 15, 16},
        {6, 7, 8, 9, 11, 13, 15, 16, 17, 18, 19, 32, 33},
    }});
    AnalyseView* view = OpenView<AnalyseView>();
    ASSERT_NE(view, nullptr);
    const auto& rows = view->rows();
    // The rows carry no model number here, so the model is found by its title text, taken from the
    // same name function as in the test above.
    const std::string sevenPairs = name(40, 0);
    size_t title = 0;
    while (title < rows.size() && !(rows[title].kind == AnalyseView::ROW_MODEL_TITLE && rows[title].text == sevenPairs))
        ++title;
    // Both rows read below must exist. This also needs another model to follow the complete one,
    // since its title is what proves that no missing row came between.
    ASSERT_LT(title + 2, rows.size());
    EXPECT_EQ(rows[title + 1].kind, AnalyseView::ROW_HELD);
    EXPECT_EQ(rows[title + 1].tiles.size(), 14u);
    EXPECT_EQ(rows[title + 2].kind, AnalyseView::ROW_MODEL_TITLE) << "no missing row after a complete model";
    EXPECT_TRUE(view->waits().empty()) << "a 14-tile hand has no waits section";
}

// The figures of each case are those of `mahjong-fan --waits` on the same
// hand with the same winds, flowers and minimum.
struct SWaitCase {
    const char* what;
    // With a pung, the last tile listed must be the spare one, since that is the tile the test
    // gives up after the claim.
    std::vector<int> hand;  // 13 tiles (a pung of `pung` is added from a discard)
    int pung;
    int flowers;
    int minPoints;
    int dealer;  // the human's seat wind follows: dealer 1 makes it North
    int windRound;
    // One entry per wait, in the order the view lists them; texts runs parallel to it.
    std::vector<std::vector<int>> waits;          // tile, discard points, self-drawn points
    std::vector<std::vector<std::string>> texts;  // the rows' figures, English
    std::string note;  // under the figures
};

// The third figure is four less the copies the human can see: the first case holds one 15 and
// shows 3. In the flower case 13 and 16 both show 4 although seat 2 holds one of each, because
// other hands stay hidden. A star marks points under the minimum, such as 5 and 7 against 8, while
// 14 and 16 go without.
const SWaitCase WAIT_CASES[] = {
    // mahjong-fan 123m456m789m123p5s --waits
    {"single wait", {1, 2, 3, 4, 5, 6, 7, 8, 9, 21, 22, 23, 15}, 0, 0, 0, 0, 0,
     {{15, 22, 24}}, {{"22", "24", "3"}}, ""},
    // mahjong-fan 123m456m789p11s45s --waits --flowers 2 --min 8
    {"multi-sided wait with flowers", {1, 2, 3, 4, 5, 6, 27, 28, 29, 11, 11, 14, 15}, 0, 2, 8, 0, 0,
     {{13, 5, 7}, {16, 14, 16}}, {{"5*", "7*", "4"}, {"14", "16", "4"}},
     "* below the minimum of 8\n+2 points for flowers"},
    // mahjong-fan '[555s1]234m567p678s9p' --waits --min 8
    {"only wait below the minimum", {2, 3, 4, 25, 26, 27, 16, 17, 18, 29, 15, 15, 36}, 15, 0, 8, 0, 0,
     {{29, 2, 3}}, {{"2*", "3*", "3"}}, "* below the minimum of 8"},
    // mahjong-fan SSS123m456p789s5m --waits --round-wind S --seat-wind N
    {"winds of the hand", {31, 31, 31, 1, 2, 3, 24, 25, 26, 17, 18, 19, 5}, 0, 0, 0, 1, 1,
     {{5, 13, 15}}, {{"13", "15", "3"}}, ""},
    // mahjong-fan 1m1m4m7m2p5p9p3s6s9sEES --waits: no tile completes it
    {"not ready", {1, 1, 4, 7, 22, 25, 29, 13, 16, 19, 30, 30, 31}, 0, 0, 0, 0, 0, {}, {}, ""},
};

TEST_F(AnalysisViewsTest, WaitsSectionOfPreparedHands)
{
    for (const SWaitCase& c : WAIT_CASES) {
        SCOPED_TRACE(c.what);
        OpenTable(false, c.minPoints);
        // Only seat 0 changes from case to case. Each seat has thirteen tiles, so the human's hand
        // is one tile short of complete, as a wait needs.
        Arrange({{
                    c.hand,
                    {21, 22, 23, 24, 25, 26, 27, 28, 32, 32, 33, 33, 34},
                    {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 16},
                    {21, 22, 23, 24, 25, 26, 27, 28, 32, 33, 34, 35, 35},
                }},
                c.dealer);
        table->m_nMinPoints = c.minPoints;
        // Set after the table is arranged and before the view opens, so that the view scores with
        // this round wind.
        table->m_nWindRound = c.windRound;
        if (c.pung) {
            // In the pung case two 15s leave the hand for the meld and the spare 36 is given up,
            // which leaves ten tiles beside the meld, waiting on 29.
            MakePung(0, 3, c.pung);
            // The human lets go of its spare tile (the last one dealt).
            Seat(0).HandOutOneMjPai(c.hand.back());
            // The dropper is named before the tile joins the discards, so the spare goes to the
            // human's own discard area and is no longer pending when the view opens.
            table->m_mjManager.m_nDropPlayer = 0;
            table->m_mjManager.DropPaiJoinSeabed();
        }
        for (int i = 0; i < c.flowers; ++i)
            Seat(0).m_vFlowerPai.push_back(HUA_1 + i);

        AnalyseView* view = OpenView<AnalyseView>();
        ASSERT_NE(view, nullptr);
        // Stops here on a different number of waits, because the loop below indexes both lists.
        ASSERT_EQ(view->waits().size(), c.waits.size());
        for (size_t i = 0; i < c.waits.size(); ++i) {
            const SWait& wait = view->waits()[i];
            EXPECT_EQ(wait.tile, c.waits[i][0]);
            EXPECT_EQ(wait.discard.points, c.waits[i][1]);
            EXPECT_EQ(wait.selfDrawn.points, c.waits[i][2]);
            EXPECT_EQ(wait.discard.flowers, c.flowers);
            EXPECT_EQ(FigureRow(*view, wait.tile), c.texts[i]);
        }
        // The waits section, when there is one, starts at the very first row. The hand that is not
        // ready must open straight on something else.
        const bool section = !view->rows().empty() && view->rows().front().kind == AnalyseView::ROW_WAITS_TITLE;
        EXPECT_EQ(section, !c.waits.empty());
        if (section) {
            EXPECT_EQ(view->rows()[1].cells, (std::vector<std::string>{"discard", "self-drawn", "not seen"}));
            // Row 0 is the title, row 1 the column heads, then comes one row per wait, so two
            // waits put the next row at index 4. If that row is not a note it reads as empty text,
            // which matches the cases that expect none.
            const AnalyseView::SRow& after = view->rows()[2 + c.waits.size()];
            EXPECT_EQ(after.kind == AnalyseView::ROW_WAITS_NOTE ? after.text : "", c.note);
        }
        // The view is faded out and given 40 frames to leave before the next case opens its own
        // table.
        view->FadeOutThisView();
        engine->step(40);
    }
}

TEST_F(AnalysisViewsTest, AWinningTileWhoseOtherCopiesAreInSightScoresAsTheLastCopy)
{
    // 123m456m789m11p68s waits on 7s; the other three 7s lie in a discard area.
    OpenWithHumanHand({1, 2, 3, 4, 5, 6, 7, 8, 9, 21, 21, 16, 18});
    // Each copy is taken out of the wall before it is dealt to seat 2, so the table still has four
    // 17s in all. Joining the discards at once frees the pending place for the next copy.
    for (int i = 0; i < 3; ++i) {
        auto& wall = table->m_mjManager.m_vSupplyPai;
        auto copy = std::find(wall.begin(), wall.end(), 17);
        ASSERT_NE(copy, wall.end());
        wall.erase(copy);
        Seat(2).DealMjPai(17);
        GameSceneProbe::Discard(*table, 2, 17);
        table->m_mjManager.DropPaiJoinSeabed();
    }
    AnalyseView* view = OpenView<AnalyseView>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->waits().size(), 1u);
    // mahjong-fan 123m456m789m11p68s7s --last-copy [--self-drawn]
    EXPECT_EQ(view->waits()[0].discard.points, 25);
    EXPECT_EQ(view->waits()[0].selfDrawn.points, 27);
    // Three of the four copies lie in the discards and the human holds none, so one is not seen.
    EXPECT_EQ(FigureRow(*view, 17), (std::vector<std::string>{"25", "27", "1"}));
}

// ---- situation ---------------------------------------------------------------------------

TEST_F(AnalysisViewsTest, SituationRowsShowCoinsAndMatchStatistics)
{
    OpenWithHumanHand({1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14});
    // Three of seat 2's figures are set and the others left alone, so the texts below also show
    // that untouched statistics read zero.
    table->m_seatStatistics[2].nWins = 3;
    table->m_seatStatistics[2].nChucks = 1;
    table->m_seatStatistics[2].nRoundScore = -17;
    table->m_pGameData->m_nPlayerCoinsNum[2] = 1234;
    SituationView* view = OpenView<SituationView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->tableView()->cellCount(), PLAYER_NUM);
    EXPECT_EQ(view->valueTexts(2), (std::vector<std::string>{"coins:1234", "wins:3", "loses:0", "wastes:0",
                                                             "self-drawn:0", "chucks:1", "round score:-17"}));
    // The human's coins are compared with the table's bet money value, not with the player coins
    // array used for seat 2.
    EXPECT_EQ(view->valueTexts(0)[0], "coins:" + std::to_string(table->getBetMoneyValue()));
    // The number of lines is rounded up: seven values at three to a line would give (7 + 2) / 3 =
    // 3 lines.
    EXPECT_EQ(view->valueLineCount(), (SITUATION_VALUE_LINES + view->valuesPerLine() - 1) / view->valuesPerLine());
}

// The factor depends on both screen and language: English gets 1.1 at 2048x1536 but 1.2 at
// 1920x1080, and Chinese gets 1.2 at 2048x1536 too.
TEST_F(AnalysisViewsTest, SituationScaleAndColumnsFollowTheScreenAndLanguage)
{
    struct Case {
        int width, height, language;
        float factor;
    };
    const Case cases[] = {
        {2048, 1536, LANGUAGE_ENGLISH, 1.1f},
        {2048, 1536, LANGUAGE_SIMPLIFIED, 1.2f},
        {1920, 1080, LANGUAGE_ENGLISH, 1.2f},
        {2340, 1080, LANGUAGE_TRADITIONAL, 1.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " language " +
                     std::to_string(c.language));
        // Screen size and language are set before the table and view are built, since the layout
        // under test is worked out from them.
        UseScreen(c.width, c.height);
        SetLanguage(c.language);
        OpenWithHumanHand({1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14});
        SituationView* view = OpenView<SituationView>();
        ASSERT_NE(view, nullptr);
        // The scale grows with the height against 1536, so 1080 with factor 1.2 gives 0.84375.
        EXPECT_FLOAT_EQ(view->scale(), c.height / 1536.0f * c.factor);
        EXPECT_GE(view->valuesPerLine(), 1);
        // The values of a line fit between the name column and the right edge.
        eng::TableCell* cell = view->tableView()->cellAtIndex(0);
        ASSERT_NE(cell, nullptr);
        for (const auto& child : cell->children())
            if (auto* label = dynamic_cast<eng::Label*>(child.get())) {
                EXPECT_LE(label->boundingBox().maxX(), c.width) << label->text();
            }
    }
}

// A won hand leaves a two-digit round score and changed coins; the row keeps
// as many value columns as during the hand, inside the screen.
TEST_F(AnalysisViewsTest, SituationAfterAWonHandKeepsItsValueColumns)
{
    UseScreen(2048, 1536);
    SetLanguage(LANGUAGE_ENGLISH);
    OpenTable();
    // The human waits on the 9 that seat 3 discards.
    Arrange(HandsForSeat3sNine({0}), 3);
    SituationView* view = OpenView<SituationView>();
    ASSERT_NE(view, nullptr);
    // Kept as the reference for the same view after the win. At least two columns are required,
    // because a single column could not show a loss.
    const int columnsDuringTheHand = view->valuesPerLine();
    EXPECT_GE(columnsDuringTheHand, 2);
    // The first view has to be gone before the hand goes on, as the table stands still while it is
    // open.
    engine->input().keyReleased(eng::Key::Back);
    engine->step(40);
    ASSERT_EQ(FindView<SituationView>(), nullptr);

    // The human's answer is scripted before the discard is offered, so the offer is met with a
    // win.
    human->cpghScript = {PLAYER_CPGH_OP_HU};
    GameSceneProbe::Discard(*table, 3, 9);
    GameSceneProbe::OfferDiscard(*table);
    ASSERT_TRUE(StepUntilState(FRAME_HU));
    // Holds the human's further answers, so the won hand stays in place while the view is looked
    // at.
    human->hold = true;
    engine->step(10);
    // Checks the setup: without a score of two digits the wider row would not be tested.
    ASSERT_GE(table->m_seatStatistics[0].nRoundScore, 10) << "the win is settled";

    view = OpenView<SituationView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->valuesPerLine(), columnsDuringTheHand);
    eng::TableCell* cell = view->tableView()->cellAtIndex(0);
    ASSERT_NE(cell, nullptr);
    for (const auto& child : cell->children())
        if (auto* label = dynamic_cast<eng::Label*>(child.get())) {
            EXPECT_LE(label->boundingBox().maxX(), 2048) << label->text();
        }
}

// ---- opening and closing -----------------------------------------------------------------

TEST_F(AnalysisViewsTest, EachViewStopsTheTableUntilClosedByButtonOrBackKey)
{
    // Runs each of the three views with both ways of closing, on a fresh table each time.
    for (int kind = 0; kind < 3; ++kind) {
        for (bool byButton : {true, false}) {
            SCOPED_TRACE("view " + std::to_string(kind) + (byButton ? " return button" : " back key"));
            OpenWithHumanHand({1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14});
            // The reference keeps the view alive once the scene has dropped it, so that its parent
            // can still be read below.
            eng::Ref<AnalysisListView> view;  // kept to look at it after it left
            if (kind == 0)
                view = OpenView<AnalyseView>();
            else if (kind == 1)
                view = OpenView<VisibleTileView>();
            else
                view = OpenView<SituationView>();
            ASSERT_NE(view, nullptr);
            EXPECT_FALSE(table->isAnimating());
            // Lets the opening fade finish before the view is closed.
            engine->step(40);
            const int frameCount = table->m_nFrameCount;
            const int state = table->m_nFrameState;
            if (byButton) {
                eng::Button* button = view->returnButton();
                EXPECT_EQ(button->name(), "view_return");
                engine->input().tap(button->worldBoundingBox().center());
            } else {
                engine->input().keyReleased(eng::Key::Back);
            }
            // Closing is not immediate: after two frames the table must still stand, and after 40
            // more the view is detached and the table runs.
            engine->step(2);
            EXPECT_FALSE(table->isAnimating()) << "still fading out";
            engine->step(40);
            EXPECT_EQ(view->parent(), nullptr);
            EXPECT_TRUE(table->isAnimating());
            EXPECT_EQ(table->m_nFrameState, state);
            // The count may have grown, since the table runs again for the frames left after the
            // fade, but it must not have started over.
            EXPECT_GE(table->m_nFrameCount, frameCount);
        }
    }
}

TEST_F(AnalysisViewsTest, AViewOverAClaimPanelLeavesTheMenuBarWorkingWhenItCloses)
{
    OpenWithHumanHand({1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14});
    // The human must not answer by itself, or the claim panel would go away during the test.
    human->hold = true;
    table->m_vCpghOps = {PLAYER_CPGH_OP_GIVEUP};
    table->addCpghPanelView();
    OpenView<AnalyseView>();
    engine->step(40);
    engine->input().keyReleased(eng::Key::Back);
    engine->step(40);
    ASSERT_EQ(FindView<AnalyseView>(), nullptr);
    // Two things hold the table here, and closing the view releases just its own hold. The menu
    // bar must work even so.
    EXPECT_FALSE(table->isAnimating()) << "the claim panel still holds the table";

    // The menu bar answers again: its switch slides the panel out.
    eng::Node* menuSwitch = FindNamed(engine->runningScene(), "menu_switch");
    ASSERT_NE(menuSwitch, nullptr);
    engine->input().tap(menuSwitch->worldBoundingBox().center());
    // Gives the panel time to slide out before its item is checked.
    engine->step(60);
    auto* item = dynamic_cast<eng::Button*>(FindNamed(engine->runningScene(), "menu_item_5"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
}

// Opens the situation view the way a player does, by tapping the named
// buttons, closes it, and checks what comes back.
TEST_F(AnalysisViewsTest, SituationViewPutsTheEndOfHandButtonsBackOnlyWhenOpenedFromThem)
{
    struct Case {
        const char* place;
        std::vector<const char*> taps;  // after the table is prepared
        // The first flag tells whether closing brings the end-of-hand buttons back, the second is
        // the value the view must report as its button flag.
        bool returnToButtons, buttonFlag;
    };
    const Case cases[] = {
        {"menu bar", {"menu_switch", "menu_item_3"}, false, false},
        {"end-of-hand statistics", {"hand_second"}, true, true},
        {"settlement statistics", {"jiesuan_statistics"}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        OpenWithHumanHand({1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14});
        human->hold = true;
        // The two flags also choose the starting place: both set opens the buttons, the first
        // alone opens the settlement view, and neither leaves the plain table with its menu bar.
        if (c.returnToButtons && c.buttonFlag)
            table->addJiesuanButtons(true);
        if (c.returnToButtons && !c.buttonFlag)
            table->addJiesuanView(0);
        for (const char* name : c.taps) {
            // Waits before each tap, because a button may still be moving or fading in: the menu
            // item can be tapped once the switch has slid the panel out.
            engine->step(40);
            eng::Node* button = FindNamed(engine->runningScene(), name);
            ASSERT_NE(button, nullptr) << name;
            engine->input().tap(button->worldBoundingBox().center());
        }
        engine->step(40);
        SituationView* view = FindView<SituationView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->returnsToButtons(), c.returnToButtons);
        EXPECT_EQ(view->buttonFlag(), c.buttonFlag);
        EXPECT_FALSE(table->isAnimating());

        engine->input().keyReleased(eng::Key::Back);
        engine->step(40);
        EXPECT_EQ(FindView<SituationView>(), nullptr);
        // The continue button stands for the whole set of end-of-hand buttons. It must be there
        // exactly when the view was opened from them, and be missing after the menu bar case.
        EXPECT_EQ(FindNamed(engine->runningScene(), "hand_continue") != nullptr, c.returnToButtons);
        EXPECT_TRUE(table->isAnimating());
    }
}

}  // namespace
