// The table's geometry at the screen shapes the game meets, evaluated
// without drawing: nothing overlaps or leaves the screen on the most crowded
// table, the discard grid fits or falls back, the wide-screen rules switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableFixture.h"
#include "TableLayout.h"

namespace {
CTableLayout LayoutAt(float width, float height)
{
    STableScreen screen;
    screen.fWidth = width;
    screen.fHeight = height;
    return CTableLayout::Compute(screen, STableImageSizes::Generated());
}

struct SRegion {
    std::string name;
    std::vector<eng::Rect> rects;  // top-left corners
};

// Four melds of each kind that takes room: kongs (one concealed) and a
// pung, claimed from every direction.
std::vector<CMjDeadGroup> CrowdedMelds(int count)
{
    std::vector<CMjDeadGroup> groups;
    for (int k = 0; k < count; ++k) {
        CMjDeadGroup group;
        group.m_vPai.assign(k == 2 ? 3 : 4, 5);
        group.m_nFromPos = k % 3;
        group.m_bExposed = k != 3;
        groups.push_back(group);
    }
    return groups;
}

std::vector<eng::Rect> RectsOf(const std::vector<STableTile>& places)
{
    std::vector<eng::Rect> rects;
    for (const STableTile& p : places)
        rects.push_back(p.rect);
    return rects;
}

// Every region of a table whose seats all hold `meldCount` melds, a waiting
// tile and the most discards the grid is fitted for.
std::vector<SRegion> CrowdedRegions(const CTableLayout& layout, int meldCount)
{
    std::vector<SRegion> regions;
    const int n = 14 - 3 * meldCount;
    SRegion hand0{"hand 0", {}}, hand1{"hand 1", {}}, hand2{"hand 2", {}}, hand3{"hand 3", {}};
    for (int i = 0; i < n; ++i) {
        hand0.rects.push_back(layout.Player0HandPaiRect(i, -1, n, meldCount));
        hand1.rects.push_back(layout.Player13HandPaiRect(1, i, n, meldCount));
        hand2.rects.push_back(layout.Player2HandPaiRect(i, n, meldCount));
        hand3.rects.push_back(layout.Player13HandPaiRect(3, i, n, meldCount));
    }
    regions.insert(regions.end(), {hand0, hand1, hand2, hand3});
    for (int seat = 0; seat < PLAYER_NUM; ++seat) {
        regions.push_back({"melds " + std::to_string(seat), RectsOf(layout.CpgPlaces(seat, CrowdedMelds(meldCount)))});
        SRegion seabed{"discards " + std::to_string(seat), {}};
        for (int i = 0; i < SEABED_FIT_PAI_NUM; ++i)
            seabed.rects.push_back(layout.SeabedPaiRect(seat, i));
        regions.push_back(seabed);
    }
    regions.push_back({"coin total", {layout.CoinNumberRect(7), layout.CoinImageRect(7)}});
    regions.push_back({"wall counter", {layout.WallCounterRect(3)}});
    return regions;
}

// The indicators that stand in for each other: one language, one dealer.
std::vector<SRegion> Alternatives(const CTableLayout& layout)
{
    std::vector<SRegion> regions;
    for (bool english : {false, true}) {
        SRegion wind{english ? "wind round (English)" : "wind round (Chinese)", {}};
        for (int i = 0; i < 4; ++i)
            wind.rects.push_back(layout.WindRoundCellRect(i, english));
        regions.push_back(wind);
    }
    for (int seat = 0; seat < PLAYER_NUM; ++seat)
        regions.push_back({"dealer marker " + std::to_string(seat), {layout.DealerMarkerRect(seat)}});
    return regions;
}

// Rectangles sharing more than an edge (half a point of tolerance).
bool Overlap(const eng::Rect& a, const eng::Rect& b)
{
    const float tolerance = 0.5f;
    const float dx = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float dy = std::min(a.y, b.y) - std::max(a.y - a.height, b.y - b.height);
    return dx > tolerance && dy > tolerance;
}

bool OnScreen(const eng::Rect& r, float width, float height)
{
    const float tolerance = 0.5f;
    return r.x >= -tolerance && r.x + r.width <= width + tolerance && r.y <= height + tolerance &&
           r.y - r.height >= -tolerance;
}

std::string Describe(const eng::Rect& r)
{
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " + std::to_string(int(r.width)) +
           " x " + std::to_string(int(r.height)) + ")";
}

void ExpectApart(const SRegion& a, const SRegion& b)
{
    for (const eng::Rect& ra : a.rects)
        for (const eng::Rect& rb : b.rects)
            if (Overlap(ra, rb)) {
                ADD_FAILURE() << a.name << " " << Describe(ra) << " overlaps " << b.name << " " << Describe(rb);
                return;
            }
}
}

class CrowdedTableLayout : public ::testing::TestWithParam<SScreenShape> {};

TEST_P(CrowdedTableLayout, NoRegionsOverlapAndNothingLeavesTheScreen)
{
    const SScreenShape shape = GetParam();
    const CTableLayout layout = LayoutAt(shape.width, shape.height);
    const std::vector<SRegion> alternatives = Alternatives(layout);
    for (int meldCount = 0; meldCount <= 4; ++meldCount) {
        SCOPED_TRACE(std::to_string(meldCount) + " melds per seat");
        const std::vector<SRegion> regions = CrowdedRegions(layout, meldCount);
        for (size_t a = 0; a < regions.size(); ++a) {
            for (const eng::Rect& r : regions[a].rects)
                EXPECT_TRUE(OnScreen(r, shape.width, shape.height)) << regions[a].name << " " << Describe(r);
            for (size_t b = a + 1; b < regions.size(); ++b)
                ExpectApart(regions[a], regions[b]);
            for (const SRegion& alternative : alternatives)
                ExpectApart(regions[a], alternative);
        }
    }
    for (const SRegion& alternative : alternatives)
        for (const eng::Rect& r : alternative.rects)
            EXPECT_TRUE(OnScreen(r, shape.width, shape.height)) << alternative.name << " " << Describe(r);
    // Made smaller to fit, the dealer marker stays a marker.
    const float fullMarker = 100 * 1.2f * layout.UIScale();
    for (int seat = 0; seat < PLAYER_NUM; ++seat)
        EXPECT_GE(layout.DealerMarkerRect(seat).width, fullMarker / 2) << "seat " << seat;
}

TEST_P(CrowdedTableLayout, FittedGridHoldsTheDiscardsOfEverySeat)
{
    const SScreenShape shape = GetParam();
    const SSeabedGrid grid = LayoutAt(shape.width, shape.height).Grid();
    EXPECT_TRUE(grid.bFitted);
    EXPECT_GE(grid.nN0 * grid.nR0, 2 * SEABED_FIT_PAI_NUM);
    EXPECT_GE(grid.nN1 * grid.nK1, SEABED_FIT_PAI_NUM);
}

INSTANTIATE_TEST_SUITE_P(Screens, CrowdedTableLayout, ::testing::ValuesIn(TABLE_SCREENS),
                         [](const ::testing::TestParamInfo<SScreenShape>& info) { return std::string(info.param.name); });

TEST(TableLayoutTest, WideScreenRulesApplyAbove1Point7)
{
    const CTableLayout narrow = LayoutAt(2048, 1536), wide = LayoutAt(1920, 1080);
    EXPECT_FALSE(narrow.IsWideScreen());
    EXPECT_TRUE(wide.IsWideScreen());
    // Wide: a side meld column between the side hand and the human area.
    EXPECT_FLOAT_EQ(narrow.HumanAreaLeft(), narrow.SideColumnWidth());
    EXPECT_FLOAT_EQ(wide.HumanAreaLeft(), 2 * wide.SideColumnWidth());
    // And a longer step in the side columns.
    EXPECT_FLOAT_EQ(narrow.SideStep(), 1536 / (214.0f / 9));
    EXPECT_FLOAT_EQ(wide.SideStep(), 1080 / (196.0f / 9));
}

TEST(TableLayoutTest, WaitingTileStandsAThirdOfATileApart)
{
    const CTableLayout layout = LayoutAt(2048, 1536);
    for (int melds = 0; melds <= 4; ++melds) {
        const int n = 14 - 3 * melds;
        const eng::Rect last = layout.Player0HandPaiRect(n - 1, -1, n, melds);
        const eng::Rect before = layout.Player0HandPaiRect(n - 2, -1, n, melds);
        const eng::Rect same = layout.Player0HandPaiRect(n - 2, -1, n - 1, melds);
        EXPECT_NEAR(last.x - before.x, layout.HandTileWidth() * (1 - 1.0f / 41) + layout.HandTileWidth() / 3, 1e-3);
        // Without a waiting tile nothing moves.
        EXPECT_FLOAT_EQ(same.x, before.x);
    }
}

TEST(TableLayoutTest, RaisedTileIsLiftedByAThird)
{
    const CTableLayout layout = LayoutAt(1920, 1080);
    const eng::Rect down = layout.Player0HandPaiRect(4, -1, 13, 0), up = layout.Player0HandPaiRect(4, 4, 13, 0);
    EXPECT_FLOAT_EQ(up.y - down.y, layout.HandTileHeight() / 3);
    EXPECT_FLOAT_EQ(up.x, down.x);
}

TEST(TableLayoutTest, OddRowCountSplitsTheCentreRow)
{
    // At 4:3 the grid has an odd number of rows: seat 0's first row is half
    // a row, ending where the full rows end; seat 2 has the other half.
    const CTableLayout layout = LayoutAt(2048, 1536);
    const SSeabedGrid grid = layout.Grid();
    ASSERT_EQ(grid.nR0 % 2, 1);
    const int lastOfFirst = layout.getPlayer0SeabedPaiLastIndexInFirstRow();
    EXPECT_EQ(lastOfFirst, grid.nN0 / 2 - 1);
    const eng::Rect endOfHalf = layout.SeabedPaiRect(0, lastOfFirst);
    const eng::Rect endOfFull = layout.SeabedPaiRect(0, lastOfFirst + grid.nN0);
    EXPECT_NEAR(endOfHalf.x, endOfFull.x, endOfFull.width * 0.05f);
    EXPECT_FLOAT_EQ(layout.SeabedPaiRect(0, 0).y, layout.SeabedPaiRect(2, 0).y);
    EXPECT_LT(layout.SeabedPaiRect(2, 0).x + layout.SeabedPaiRect(2, 0).width, layout.SeabedPaiRect(0, 0).x);
}

TEST(TableLayoutTest, PortraitScreenFallsBackToTheFixedGridInsideTheArea)
{
    // Nothing fits the tall narrow area of a portrait screen.
    const CTableLayout layout = LayoutAt(1080, 2340);
    const SSeabedGrid grid = layout.Grid();
    EXPECT_FALSE(grid.bFitted);
    EXPECT_EQ(grid.nN0, 8);
    EXPECT_EQ(grid.nN1, 8);
    EXPECT_EQ(grid.nR0, 6);
    EXPECT_EQ(grid.nK1, 3);
    // The fallback tiles shrink to the area's width instead of leaving the screen.
    const eng::Rect area = layout.SeabedArea();
    for (int seat = 0; seat < PLAYER_NUM; ++seat)
        for (int i = 0; i < SEABED_FIT_PAI_NUM; ++i) {
            const eng::Rect r = layout.SeabedPaiRect(seat, i);
            EXPECT_GE(r.x, area.x - 0.5f) << seat << " " << i;
            EXPECT_LE(r.x + r.width, area.x + area.width + 0.5f) << seat << " " << i;
            EXPECT_LE(r.y, area.y + 0.5f) << seat << " " << i;
            EXPECT_GE(r.y - r.height, area.y - area.height - 0.5f) << seat << " " << i;
        }
}
