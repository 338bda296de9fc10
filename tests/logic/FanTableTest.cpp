/*
 * Pins what callers rely on in the fan table: names by id and language column, points by id, the
 * sum of a list, the display sort and the help texts. The checks read shared constant data and
 * keep no state between them, so they can run in any order. Expected values are written as
 * literals, so a change to an entry checked here has to be made in both places.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FanTable.h"

TEST(FanTable, NamesStandAsTheGameShowsThem)
{
    EXPECT_STREQ(name(FAN_QINGYISE, FAN_NAME_ENGLISH), "One suit only");
    EXPECT_STREQ(name(FAN_QINGYISE, FAN_NAME_SIMPLIFIED), "清一色");
    EXPECT_STREQ(name(FAN_WUFANHU, FAN_NAME_ENGLISH), "Avoid points");
    EXPECT_STREQ(name(FAN_WUFANHU, FAN_NAME_SIMPLIFIED), "无番和");
    EXPECT_STREQ(name(FAN_WUFANHU, FAN_NAME_TRADITIONAL), "無番和");
    // Typos and spacing of the game's own table are kept.
    EXPECT_STREQ(name(FAN_QINGYAOJIU, FAN_NAME_ENGLISH), "All ternimals");
    EXPECT_STREQ(name(FAN_ZIMO, FAN_NAME_ENGLISH), "Self- draw");
    EXPECT_STREQ(name(FAN_QUANQIUREN, FAN_NAME_ENGLISH), "Others' tiles in each set");
}

TEST(FanTable, OutOfRangeIdsAndColumnsAreHarmless)
{
    EXPECT_EQ(points(-1), 0);
    EXPECT_EQ(points(FAN_NUM), 0);
    // The result must be an empty string and not null, since EXPECT_STREQ tells the two apart.
    EXPECT_STREQ(name(FAN_NUM, 0), "");
    EXPECT_STREQ(name(0, 3), "");
    EXPECT_STREQ(name(0, -1), "");
}

TEST(FanTable, ViewsShowSimplifiedNamesForEitherChineseSetting)
{
    EXPECT_EQ(FanNameColumnOfLanguage(0), FAN_NAME_ENGLISH);
    EXPECT_EQ(FanNameColumnOfLanguage(1), FAN_NAME_SIMPLIFIED);
    EXPECT_EQ(FanNameColumnOfLanguage(2), FAN_NAME_SIMPLIFIED);
}

TEST(FanTable, PointsOfTheTelltaleFans)
{
    EXPECT_EQ(points(FAN_SHISANYAO), 88);
    EXPECT_EQ(points(FAN_QIDUI), 24);
    EXPECT_EQ(points(FAN_WUFANHU), 8);
    EXPECT_EQ(points(FAN_HUAPAI), 0);  // flowers are counted one by one
    // 57 stands twice and is added twice: 1 + 1 + 1 + 24 = 27.
    EXPECT_EQ(FanListPoints({57, 57, 76, 50}), 27);
}

TEST(FanTable, DisplaySortKeepsTheOrderOfEqualPoints)
{
    std::vector<int> fans = {76, 50, 54, 57, 57};
    SortFansByValue(fans);
    // 76 and 57 tie at one point, so 76 stays ahead as it was entered.
    EXPECT_EQ(fans, (std::vector<int>{50, 54, 76, 57, 57}));
    std::vector<int> ones = {79, 58, 77, 57, 58};
    SortFansByValue(ones);
    EXPECT_EQ(ones, (std::vector<int>{79, 58, 77, 57, 58}));
}

TEST(FanTable, HelpDictionaryListsEveryFanOnce)
{
    // Once sorted, entry i must equal i, which rules out both a missing and a repeated id.
    std::vector<int> order(HELP_FAN_ORDER, HELP_FAN_ORDER + FAN_NUM);
    EXPECT_EQ(order.front(), FAN_SIGANG);
    EXPECT_EQ(order.back(), FAN_HUAPAI);
    std::sort(order.begin(), order.end());
    for (int i = 0; i < FAN_NUM; ++i)
        EXPECT_EQ(order[i], i);
}

TEST(FanTable, HelpPointsTexts)
{
    EXPECT_EQ(HelpFanPointsText(FAN_QIDUI, FAN_NAME_ENGLISH), "24 points");
    EXPECT_EQ(HelpFanPointsText(FAN_QIDUI, FAN_NAME_SIMPLIFIED), "24番");
    EXPECT_EQ(HelpFanPointsText(FAN_QIDUI, FAN_NAME_TRADITIONAL), "24番");
    EXPECT_EQ(HelpFanPointsText(FAN_ZIMO, FAN_NAME_ENGLISH), "1 points");
    // The help text says 1 although points() gives 0 for this fan.
    EXPECT_EQ(HelpFanPointsText(FAN_HUAPAI, FAN_NAME_ENGLISH), "1 points");
}
