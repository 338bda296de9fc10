/*
 * Pins down the fixed mapping from tile numbers and suits to image positions and file names, and
 * which of those names count as encrypted. Each test walks a table of cases and prints the failing
 * input.
 */
#include "ImageNames.h"

#include <gtest/gtest.h>

TEST(ImageNames, ImagePositionOfEveryTileKind) {
    struct Case {
        int pai, position;
    };
    // The first and last tile of each range fix its offset. Numbers 21 to 29 come before 11 to 19
    // in the image order, so the position can't be had by counting tile numbers upwards.
    const Case CASES[] = {
        {1, 0}, {9, 8},      // characters
        {21, 9}, {29, 17},   // dots
        {11, 18}, {19, 26},  // bamboo
        {30, 27}, {36, 33},  // honours
        {41, 0}, {48, 7},    // flowers, in their own array
    };
    for (const Case& c : CASES) EXPECT_EQ(GetImgPos(c.pai), c.position) << c.pai;
}

TEST(ImageNames, FaceFileNames) {
    struct Case {
        const char* set;
        int suit, index;
        bool arabic;
        const char* name;
    };
    // The index counts from 0 but the name from 1, so suit 1 with index 4 gives "tong_5".
    const Case CASES[] = {
        {"player0_hand_pai", 0, 0, false, "player0_hand_pai_wan_1.png"},
        {"player0_hand_pai", 0, 8, true, "player0_hand_pai_wan_9_arabic.png"},
        {"left_pushdown", 1, 4, false, "left_pushdown_tong_5.png"},
        {"duimian_pushdown", 2, 6, true, "duimian_pushdown_tiao_7.png"},  // Arabic only for characters
        {"right_pushdown", 3, 6, true, "right_pushdown_zi_7.png"},
    };
    for (const Case& c : CASES) EXPECT_EQ(getMahjongTextureFileName(c.set, c.suit, c.index, c.arabic), c.name);
    EXPECT_EQ(getFlowerTextureFileName(41), "player0_flower_pai_1.png");
    EXPECT_EQ(getFlowerTextureFileName(48), "player0_flower_pai_8.png");
}

TEST(ImageNames, EncryptedImages) {
    const char* const ENCRYPTED[] = {
        "player0_hand_pai_wan_1.png", "player0_pushdown_tong_7.png", "right_pushdown_tiao_1.png",
        "duimian_pushdown_zi_7.png", "left_pushdown_zi_1.png", "player0_hand_pai_wan_7_arabic.png",
        "player0_flower_pai_1.png", "player0_flower_pai_5.png", "right_hand.png", "center_big_baipai.png",
        "leftright_pushdown_baipai.png", "left_right_angang.png",
    };
    // These are near misses: "wan_17" starts like the encrypted "wan_1" and ends like "wan_7", so
    // matching part of a name would wrongly accept it.
    const char* const PLAIN[] = {
        "player0_hand_pai_wan_2.png", "left_pushdown_zi_6.png", "player0_hand_pai_wan_9_arabic.png",
        "player0_flower_pai_2.png", "game_bg.png", "number0.png", "chow_up_0.png", "player0_hand_pai_wan_17.png",
    };
    for (const char* name : ENCRYPTED) EXPECT_TRUE(IsEncryptedImageName(name)) << name;
    for (const char* name : PLAIN) EXPECT_FALSE(IsEncryptedImageName(name)) << name;
}
