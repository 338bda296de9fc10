// The statistics view from prepared save files: the rows it shows, its tabs
// and its closing.
#include <gtest/gtest.h>

#include <cstring>

#include "GameData.h"
#include "ListViewFixture.h"
#include "PaihangView.h"

namespace {

// Writes prepared save files, opens the statistics view on them and compares its labels, values
// and row counts with results worked out by hand. Two helpers fill the saved structures and the
// fixture's Open creates new game data and a new view, so a file has to be written before Open is
// called. Tests that open the view repeatedly take the earlier one off the scene first. A counter
// of the view's removal callbacks lets the closing test tell one closing from two.
PLAYER_STATISTICS Statistics(int wins, int loses, int wastes, int selfDrawn, int chucks)
{
    PLAYER_STATISTICS st{};
    st.nWins = wins;
    st.nLoses = loses;
    st.nWastes = wastes;
    st.nSelfDrawn = selfDrawn;
    st.nChucks = chucks;
    return st;
}

POINTS_RECORD Record(int points, const std::vector<int>& fans, const char* date)
{
    // Zeroing matters for the date: strncpy copies at most one byte less than the array holds, so
    // the last byte stays 0 and ends even a date that was cut.
    POINTS_RECORD r{};
    r.nPoints = points;
    std::strncpy(r.szDate, date, sizeof r.szDate - 1);
    size_t i = 0;
    for (; i < fans.size(); ++i)
        r.sFanIds[i] = static_cast<int16_t>(fans[i]);
    // The fan list ends with -1, which is why i outlives the loop; fans must leave at least one
    // place free for it.
    r.sFanIds[i] = -1;
    return r;
}

class PaihangViewTest : public ::testing::Test {
protected:
    ListViewScreen screen{1024, 768, "paihang"};
    std::unique_ptr<CGameData> data;
    eng::Ref<PaihangView> view;
    int removed = 0;

    void WriteRecords(const std::vector<POINTS_RECORD>& records)
    {
        // The file holds the full list of POINTS_LIST_NUM records whatever the number in use, the
        // rest being zeros. More records than that must not be passed, as the copy goes straight
        // into the list.
        std::vector<POINTS_RECORD> list(POINTS_LIST_NUM);
        std::memset(list.data(), 0, list.size() * sizeof(POINTS_RECORD));
        std::copy(records.begin(), records.end(), list.begin());
        // The first argument is typed as a single record, so the byte length of the whole list is
        // passed along with it.
        screen.saves().Write(STANDARD_POINTS_FILE, SaveFileBytes(list[0], list.size() * sizeof(POINTS_RECORD)));
    }

    void Open(int language)
    {
        // Replacing data destroys the game data that the previous view was given, so that view
        // must be off the scene before Open runs again.
        data = std::make_unique<CGameData>();
        view = PaihangView::create();
        // The screen is 768 high against a design height of 1536, which gives a scale of 0.5.
        view->init(screen.scene, [this] { ++removed; }, data.get(), 768 / 1536.0f, language);
        screen.step(2);
    }
};

struct WinLossCase {
    const char* story;
    PLAYER_STATISTICS statistics;
    // In order: games, wins, losses, draws, win rate, self-drawn wins and chucks. Draws count as
    // games, so 3 wins, 1 loss and 2 draws make 6 games and a rate of 50%; with no games the rate
    // reads 0%.
    std::vector<std::string> values;  // rows 0..6
};

TEST_F(PaihangViewTest, WinLossRowsFromTheSavedStatistics)
{
    const WinLossCase cases[] = {
        {"no games yet", Statistics(0, 0, 0, 0, 0), {"0", "0", "0", "0", "0%", "0", "0"}},
        {"3 wins 1 loss 2 drawn", Statistics(3, 1, 2, 2, 1), {"6", "3", "1", "2", "50%", "2", "1"}},
        {"a third is rounded down", Statistics(1, 2, 0, 0, 0), {"3", "1", "2", "0", "33%", "0", "0"}},
    };
    for (const WinLossCase& c : cases) {
        SCOPED_TRACE(c.story);
        screen.saves().Write(PLAYER0_STATISTICS_FILE, SaveFileBytes(c.statistics));
        Open(LANGUAGE_ENGLISH);
        ASSERT_EQ(view->table(PAIHANG_TAB_WINLOSS)->cellCount(), 7);
        for (int row = 0; row < 7; ++row)
            EXPECT_EQ(view->rowValue(PAIHANG_TAB_WINLOSS, row), c.values[row]) << "row " << row;
        view->removeFromParent();
    }
}

TEST_F(PaihangViewTest, LabelsFollowTheLanguageAndBothChineseShowSimplified)
{
    Open(LANGUAGE_TRADITIONAL);
    EXPECT_EQ(view->rowLabel(PAIHANG_TAB_WINLOSS, 0), "总盘数");
    // The row number equals the fan id: 50 is also the id that a points record uses for this fan.
    EXPECT_EQ(view->rowLabel(PAIHANG_TAB_FANCOUNT, 50), "清一色");
    EXPECT_EQ(view->rowValue(PAIHANG_TAB_TOPSCORE, 2), "0番");
    EXPECT_EQ(view->rowLabel(PAIHANG_TAB_TOPSCORE, 3), "8番起胡");
}

TEST_F(PaihangViewTest, BestScoresRowsCountTheLeadingRecords)
{
    // Five fixed rows come before the records, so 288 records give 293 rows. The zeroed rest of
    // the list adds none.
    struct Case {
        const char* story;
        int records;
        int rows;
    } cases[] = {{"empty points list", 0, 5}, {"one record", 1, 6}, {"full list of 288", 288, 293}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.story);
        std::vector<POINTS_RECORD> records;
        // Points fall from 300 to 13 at most, so no record in use has zero points and could pass
        // for an unused one.
        for (int i = 0; i < c.records; ++i)
            records.push_back(Record(300 - i, {50, 54}, "2024-1-2  3:4"));
        WriteRecords(records);
        Open(LANGUAGE_ENGLISH);
        EXPECT_EQ(view->table(PAIHANG_TAB_TOPSCORE)->cellCount(), c.rows);
        view->removeFromParent();
    }
}

TEST_F(PaihangViewTest, ARecordReadsPointsFanNamesAndDate)
{
    WriteRecords({Record(12, {76, 80}, "2024-5-6  7:8")});
    // The three totals belong to rows 1 to 3 of the best scores, so 40 shows in row 1 and 96 in
    // row 3; the first record follows in row 5.
    int32_t totals[3] = {40, 0, 96};
    screen.saves().Write(ONEGAME_TOTALPOINTS_FILE, SaveFileBytes(totals));
    Open(LANGUAGE_ENGLISH);
    EXPECT_EQ(view->rowLabel(PAIHANG_TAB_TOPSCORE, 5), "12 points      Self- draw, Flower tile      2024-5-6  7:8");
    EXPECT_EQ(view->rowLabel(PAIHANG_TAB_TOPSCORE, 1), "0 points to win");
    EXPECT_EQ(view->rowValue(PAIHANG_TAB_TOPSCORE, 1), "40 points");
    EXPECT_EQ(view->rowValue(PAIHANG_TAB_TOPSCORE, 3), "96 points");
    EXPECT_EQ(PointsRecordText(data->m_pointsList[0], LANGUAGE_SIMPLIFIED), "12番   自摸,花牌   2024-5-6  7:8");
}

TEST_F(PaihangViewTest, ADamagedRecordShowsOnlyItsValidFansAndABoundedDate)
{
    // 500 is no fan id. The expected text names fan 50 alone, so neither the bad id nor the 54
    // behind it is shown.
    POINTS_RECORD damaged = Record(9, {50, 500, 54}, "");
    std::memset(damaged.szDate, '7', sizeof damaged.szDate);  // no terminating NUL
    WriteRecords({damaged});
    Open(LANGUAGE_ENGLISH);
    EXPECT_EQ(view->rowLabel(PAIHANG_TAB_TOPSCORE, 5), "9 points      One suit only      " + std::string(63, '7'));  // the store ends the date at its last byte
}

TEST_F(PaihangViewTest, FanCountsForEightyFans)
{
    int32_t counts[FAN_COUNTED_NUM] = {};
    // Sets the first and the last of the 80 counters, so a list shifted by one row would show at
    // either end.
    counts[0] = 3;
    counts[79] = 12;
    screen.saves().Write(FAN_COMPLETE_TIME_FILE, SaveFileBytes(counts));
    Open(LANGUAGE_ENGLISH);
    EXPECT_EQ(view->table(PAIHANG_TAB_FANCOUNT)->cellCount(), 80);
    EXPECT_EQ(view->rowLabel(PAIHANG_TAB_FANCOUNT, 0), "Knitted through");
    EXPECT_EQ(view->rowValue(PAIHANG_TAB_FANCOUNT, 0), "3 times");
    EXPECT_EQ(view->rowValue(PAIHANG_TAB_FANCOUNT, 79), "12 times");
}

TEST_F(PaihangViewTest, TabsShowOneTableAtATime)
{
    Open(LANGUAGE_ENGLISH);
    for (int tab : {2, 1, 0}) {
        SCOPED_TRACE(tab);
        ASSERT_TRUE(screen.tap("paihang_tab_" + std::to_string(tab)));
        EXPECT_EQ(view->selectedTab(), tab);
        for (int t = 0; t < PAIHANG_TAB_NUM; ++t)
            EXPECT_EQ(view->table(t)->isVisible(), t == tab);
    }
}

TEST_F(PaihangViewTest, ClosesOnceByReturnButtonOrBackKey)
{
    Open(LANGUAGE_ENGLISH);
    ASSERT_TRUE(screen.tap("view_return"));
    // Arrives while the view is still closing from the button; the callback must nevertheless run
    // just once.
    screen.backKey();
    screen.step(60);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(view->parent(), nullptr);

    // The counter is not reset, so this second view brings it to 2.
    Open(LANGUAGE_ENGLISH);
    screen.backKey();
    screen.step(60);
    EXPECT_EQ(removed, 2);
}

}  // namespace
