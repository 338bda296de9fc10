// The help: its dictionary against the fan table, its grouping by value,
// its rows in the three languages, the example hands within the screen and
// the numeral style of the character tiles.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "FanTable.h"
#include "HelpDictionary.h"
#include "HelpView.h"
#include "ImageNames.h"
#include "ListViewFixture.h"
#include "ResourceImages.h"

namespace {

// Walks the help order and uses HELP_FAN_ORDER to get from an entry's position in the help to its
// index in the fan table, so the dictionary's values, points texts and names are checked against
// that table and not against a second list.
TEST(HelpDictionary, EntriesDescribeTheFansInTheHelpOrderWithTheirPoints)
{
    for (int entry = 0; entry < HELP_ENTRY_NUM; ++entry) {
        // Adds the entry number to a failure message, since the expectations in this loop don't
        // print it themselves.
        SCOPED_TRACE(entry);
        const int fan = HELP_FAN_ORDER[entry];
        // The value groups the entry: the fan's points, flowers counted as 1.
        EXPECT_EQ(HELP_ENTRY_VALUE[entry], fan == FAN_HUAPAI ? 1 : points(fan));
        for (int column = 0; column < LANGUAGE_COLUMN_NUM; ++column) {
            EXPECT_EQ(HelpEntryText(entry, column, HELP_TEXT_POINTS), HelpFanPointsText(fan, column));
            EXPECT_GT(std::strlen(HelpEntryText(entry, column, HELP_TEXT_NAME)), 0u);
            EXPECT_GT(std::strlen(HelpEntryText(entry, column, HELP_TEXT_DESCRIPTION)), 0u);
        }
        // The Chinese names are the catalogue's, but for the dictionary's own Nine gates.
        if (fan != FAN_JIULIANBAODENG) {
            // Text column 2 is simplified Chinese; column 0 is English and column 1 traditional,
            // as the literals after the loop show.
            EXPECT_STREQ(HelpEntryText(entry, 2, HELP_TEXT_NAME), name(fan, FAN_NAME_SIMPLIFIED));
        }
    }
    // The loop skips the name comparison for this one fan, so its two Chinese names are pinned
    // here as literals.
    EXPECT_STREQ(HelpEntryText(42, 2, HELP_TEXT_NAME), "九连宝灯");
    EXPECT_STREQ(HelpEntryText(42, 1, HELP_TEXT_NAME), "九連寶燈");
    EXPECT_STREQ(HelpEntryText(33, 0, HELP_TEXT_NAME), "All terminals");
    EXPECT_STREQ(HelpEntryText(80, 0, HELP_TEXT_POINTS), "1 points");
    EXPECT_STREQ(HelpEntryText(18, 0, HELP_TEXT_DESCRIPTION),
                 "A hand with seven pairs.Four identical tiles can be treated as two pairs");
}

TEST(HelpDictionary, ExamplesAreWholeHandsOfRealTiles)
{
    for (int entry = 0; entry < HELP_ENTRY_NUM; ++entry) {
        SCOPED_TRACE(entry);
        // A fresh count for each entry, shared by all groups of its hand: the limit of four holds
        // for the whole hand, not for one group.
        std::map<int, int> copies;
        for (const std::vector<int>& group : HelpEntryExample(entry))
            for (int tile : group) {
                // Valid codes are 1-9, 11-19, 21-29 and 30-36. Below 30 a multiple of ten is a
                // gap, so 20 fails, while 30 passes through the second condition.
                EXPECT_TRUE((tile >= 1 && tile <= 36) && (tile >= 30 || tile % 10 != 0)) << tile;
                // The count is raised before it is compared, so a fifth copy gives 5 and fails.
                EXPECT_LE(++copies[tile], 4) << tile;
            }
        // Entries 67 to 80 are situations and waits: no example.
        EXPECT_EQ(HelpEntryExample(entry).empty(), entry >= 67);
    }
}

class HelpViewTest : public ::testing::Test {
protected:
    ListViewScreen screen{1024, 768, "help"};
    // Counts the close notices, so that a test can tell one notice from two.
    struct Owner : HelpViewRemovedDelegate {
        void removeHelpView() override { ++removed; }
        int removed = 0;
    } owner;
    // Holds the view after it has left the scene, so its parent can still be read then. Declared
    // last, it is released before the owner and the screen.
    eng::Ref<HelpView> view;

    // Replaces the held view but does not take the earlier one out of the scene; a test that opens
    // the help twice must call removeFromParent first. The scale is 768 / 1536 = 0.5.
    void Open(int language, bool fromMenu = true, bool arabic = false)
    {
        view = HelpView::create();
        view->init(screen.scene, &owner, fromMenu, 768 / 1536.0f, language, arabic);
        screen.step(2);
    }
};

TEST_F(HelpViewTest, GroupsTheEntriesByValueHighestFirst)
{
    Open(LANGUAGE_ENGLISH);
    EXPECT_EQ(view->sortFanDicByValueKey(), (std::vector<int>{88, 64, 48, 32, 24, 16, 12, 8, 6, 4, 2, 1}));
    // 11 fixed rows (0 to 10), 12 value rows and 81 entries make 104.
    EXPECT_EQ(view->table()->cellCount(), 104);
    const std::vector<SHelpRow>& rows = view->rows();
    ASSERT_EQ(rows.size(), 104u);
    // The first value row and its entries: the seven 88-point patterns in entry order.
    EXPECT_EQ(rows[11].kind, EHelpRow::Value);
    EXPECT_EQ(view->rowText(11), "88 points");
    const char* const first88[] = {"Four quads", "Big four winds", "Big three dragons", "Nine gates", "All green",
                                   "Chained seven pairs", "Thirteen orphans"};
    // rfind with position 0 can match only at the start, so this is a prefix test. The seven
    // entries fill rows 12 to 18, which puts the next value row at 19.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(view->rowText(12 + i).rfind(std::string(first88[i]) + " : ", 0), 0u) << view->rowText(12 + i);
    EXPECT_EQ(rows[19].kind, EHelpRow::Value);
    EXPECT_EQ(view->rowText(19), "64 points");
    // The 1-point group comes last and holds Flower tile, listed with 1 point.
    const std::vector<int>& ones = view->valueDictionary().at(1);
    EXPECT_EQ(ones.back(), 80);
    EXPECT_EQ(rows.back().kind, EHelpRow::Entry);
    EXPECT_EQ(rows.back().item, 80);
    // The last group fills the final rows, with its value row just above. With 13 entries, for
    // example, they would take rows 91 to 103 and the value row would be 103 - 13 = 90.
    EXPECT_EQ(rows[103 - ones.size()].kind, EHelpRow::Value);
    EXPECT_EQ(view->rowText(103 - int(ones.size())), "1 points");
}

TEST_F(HelpViewTest, RowsSpeakTheChosenLanguage)
{
    struct Case {
        int language;
        int row;
        std::string starts;
    } cases[] = {
        {LANGUAGE_ENGLISH, 0, "Tile information"},
        {LANGUAGE_ENGLISH, 8, "Keys"},
        {LANGUAGE_ENGLISH, 9, "On your turn: Left and Right move the raised tile"},
        {LANGUAGE_SIMPLIFIED, 9, "轮到你时"},
        {LANGUAGE_TRADITIONAL, 9, "輪到你時"},
        {LANGUAGE_ENGLISH, 10, "Combinations"},
        {LANGUAGE_TRADITIONAL, 6, "玩法说明"},  // section titles: simplified for both Chinese
        {LANGUAGE_TRADITIONAL, 11, "88番"},
        {LANGUAGE_TRADITIONAL, 12, "四槓 : "},   // the dictionary in the language itself
        {LANGUAGE_SIMPLIFIED, 12, "四杠 : "},
        {LANGUAGE_SIMPLIFIED, 7, "四人对局"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.starts);
        Open(c.language);
        EXPECT_EQ(view->rowText(c.row).rfind(c.starts, 0), 0u) << view->rowText(c.row);
        // Must come before the next Open, or the views of earlier languages would pile up in the
        // scene.
        view->removeFromParent();
    }
    Open(LANGUAGE_ENGLISH);
    const std::string rules = view->rowText(7);
    EXPECT_NE(rules.find("Winner:Win by self-drawing: (8+ points) ×3, Win through chucking by others: 8×3+points"),
              std::string::npos);
    EXPECT_NE(rules.find("Loser:Win by self-drawing: -(8+points), Chucker: -(8+points), Non-chucker: -8"),
              std::string::npos);
}

TEST(HelpViewLayout, ExampleHandsWrapWithinTheMargins)
{
    // The scale follows the height: 0.5 for 1024x768, but about 0.7 for 900x1080, where larger
    // tiles meet a narrower screen.
    for (const auto& size : {std::pair<int, int>{1024, 768}, {900, 1080}}) {
        ListViewScreen narrow(size.first, size.second, "help-narrow");
        eng::Ref<HelpView> help = HelpView::create();
        help->init(narrow.scene, nullptr, true, size.second / 1536.0f, LANGUAGE_ENGLISH, false);
        const float width = float(size.first);
        // Highest line index seen in any row; lines count from 0, so 1 means that a hand has
        // wrapped.
        int wrapped = 0;
        for (int row = 0; row < int(help->rows().size()); ++row) {
            for (const STilePlace& place : help->exampleTiles(row)) {
                // The margin is a thirtieth of the width: at 900 the tiles must stay between 30
                // and 870, give or take half a unit.
                EXPECT_GE(place.x, width / 30 - 0.5f) << row;
                EXPECT_LE(place.x + (help->faces().body()->size().width - 2) * help->scale(), width - width / 30 + 0.5f)
                    << row;
                wrapped = std::max(wrapped, place.line);
            }
        }
        // On a narrow screen the longest hands need a second line.
        if (size.first == 900) {
            EXPECT_GE(wrapped, 1);
        }
    }
}

TEST_F(HelpViewTest, CharactersFollowTheNumeralSetting)
{
    // The Arabic faces are other images: their pixels differ from the Chinese ones.
    for (bool arabic : {false, true}) {
        CTileFaceSet faces("player0_pushdown", arabic);
        eng::Sprite* wan5 = faces.face(5);
        ASSERT_NE(wan5, nullptr);
        // Tile 5 is asked for as group 0, index 4: the index counts from 0, the tile code from 1.
        const std::string expected = getMahjongTextureFileName("player0_pushdown", 0, 4, arabic);
        EXPECT_EQ(wan5->texture(), LoadGameImage(expected)->texture()) << expected;
        // The other groups do not change.
        EXPECT_EQ(faces.face(25)->texture(), LoadGameImage("player0_pushdown_tong_5.png")->texture());
        // Faces 1 and 7 are encrypted and load too.
        EXPECT_NE(faces.face(1), nullptr);
        EXPECT_NE(faces.face(17), nullptr);
        EXPECT_NE(faces.body(), nullptr);
    }
}

TEST_F(HelpViewTest, OverTheTableItHasNoTitleNorDecorations)
{
    // Looks only at the view's direct children, so sprites nested deeper are not counted. It reads
    // the view when called and therefore counts the one opened last.
    auto spriteCount = [this] {
        std::vector<eng::Sprite*> sprites;
        for (const eng::Ref<eng::Node>& child : view->children())
            if (auto* sprite = dynamic_cast<eng::Sprite*>(child.get()))
                sprites.push_back(sprite);
        return sprites.size();
    };
    Open(LANGUAGE_ENGLISH, true);
    EXPECT_EQ(spriteCount(), 4u);  // background, top, bottom, title
    view->removeFromParent();
    Open(LANGUAGE_ENGLISH, false);
    EXPECT_EQ(spriteCount(), 1u);
}

TEST_F(HelpViewTest, ScrollsToItsEndAndClosesOnce)
{
    Open(LANGUAGE_SIMPLIFIED);
    eng::TableView* table = view->table();
    const eng::Rect list = table->worldBoundingBox();
    // Drag upwards page by page until the end.
    for (int i = 0; i < 200 && table->scrollOffset() < table->maxScrollOffset(); ++i)
        screen.drag({list.center().x, list.y + 20}, {list.center().x, list.maxY() - 20});
    EXPECT_FLOAT_EQ(table->scrollOffset(), table->maxScrollOffset());
    EXPECT_NE(table->cellAtIndex(103), nullptr);
    // Two requests to close follow each other: the back key, then the return button, which must
    // still be found one frame later. The owner may hear of only one, and the 60 frames give the
    // closing time to finish.
    screen.backKey();
    ASSERT_TRUE(screen.tap("view_return"));
    screen.step(60);
    EXPECT_EQ(owner.removed, 1);
    EXPECT_EQ(view->parent(), nullptr);
}

}  // namespace
