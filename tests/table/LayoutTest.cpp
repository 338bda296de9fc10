// The table's geometry at the screen shapes the game meets, evaluated
// without drawing.
#include <gtest/gtest.h>

#include "TableLayout.h"

namespace {
CTableLayout LayoutAt(float width, float height)
{
    STableScreen screen;
    screen.fWidth = width;
    screen.fHeight = height;
    return CTableLayout::Compute(screen, STableImageSizes::Generated());
}
}

TEST(TableLayoutTest, WideScreenRulesApplyAbove1Point7)
{
    EXPECT_FALSE(LayoutAt(2048, 1536).IsWideScreen());
    EXPECT_TRUE(LayoutAt(1920, 1080).IsWideScreen());
    EXPECT_TRUE(LayoutAt(2340, 1080).IsWideScreen());
    // The human area leaves a side meld column on each side only when wide.
    const CTableLayout narrow = LayoutAt(2048, 1536), wide = LayoutAt(1920, 1080);
    EXPECT_FLOAT_EQ(narrow.HumanAreaLeft(), narrow.SideColumnWidth());
    EXPECT_FLOAT_EQ(wide.HumanAreaLeft(), 2 * wide.SideColumnWidth());
}

TEST(TableLayoutTest, FittedGridHoldsTheDiscardsOfEverySeat)
{
    for (auto size : {std::pair<float, float>{2048, 1536}, {1920, 1080}, {2340, 1080}}) {
        const SSeabedGrid grid = LayoutAt(size.first, size.second).Grid();
        EXPECT_TRUE(grid.bFitted);
        EXPECT_GE(grid.nN0 * grid.nR0, 2 * SEABED_FIT_PAI_NUM);
        EXPECT_GE(grid.nN1 * grid.nK1, SEABED_FIT_PAI_NUM);
    }
}
