/*
 * Builds image file names from tile codes and suit indexes, and decides from a name alone whether
 * the file is encrypted. The encrypted set is a fixed list plus face names generated by the same
 * function the loaders' names follow, so a change to the name format changes both together.
 * Everything here works on constant tables and keeps no state.
 */
#include "ImageNames.h"

#include <cstdio>
#include <cstring>

const char* const MJ_TILE_FACE_SETS[5] = {
    "player0_hand_pai", "player0_pushdown", "right_pushdown", "duimian_pushdown", "left_pushdown"};

const char* const MJ_TILE_SUIT_NAMES[4] = {"wan", "tong", "tiao", "zi"};

// Rows that name the same file in columns 1 and 2 share one picture between the two Chinese
// settings.
const char* const MUTI_LANGUAGE_IMG_NAME[MUTI_LANGUAGE_IMG_ROWS][3] = {
    {"flower_word_0.png", "flower_word_1.png", "flower_word_2.png"},
    {"tiles_left_0.png", "tiles_left_1.png", "tiles_left_2.png"},
    {"feng_ju_0.png", "feng_ju_1.png", "feng_ju_2.png"},
    {"waste_word_0.png", "waste_word_1.png", "waste_word_1.png"},
    {"chow_up_0.png", "chow_up_1.png", "chow_up_1.png"},
    {"pung_up_0.png", "pung_up_1.png", "pung_up_1.png"},
    {"kong_up_0.png", "kong_up_1.png", "kong_up_1.png"},
    {"win_up_0.png", "win_up_1.png", "win_up_1.png"},
    {"self_drawn_up_0.png", "self_drawn_up_1.png", "self_drawn_up_1.png"},
    {"zhuangjia_0.png", "zhuangjia_1.png", "zhuangjia_2.png"},
};

namespace {

const char* const ENCRYPTED_PLAIN_NAMES[] = {
    "right_hand.png", "duimian_hand.png", "left_hand.png",
    "player02_angang.png", "left_right_angang.png", "center_big_baipai.png",
    "player0_hand_baipai.png", "player0_pushdown_baipai.png",
    "duimian_pushdown_baipai.png", "leftright_pushdown_baipai.png",
    "player0_flower_pai_1.png", "player0_flower_pai_5.png",
};

// Faces number 1 and 7 of every suit (the Arabic character faces included,
// since they are loaded in place of the Chinese ones).
bool IsEncryptedFaceName(const std::string& name) {
    for (const char* set : MJ_TILE_FACE_SETS) {
        for (int suit = 0; suit < 4; ++suit) {
            // Number indexes 0 and 6 exist in every suit, as even the honours have seven faces.
            // For suits other than 0 the Arabic flag changes nothing, so the second comparison
            // just repeats the first.
            for (int numberIndex : {0, 6}) {
                if (name == getMahjongTextureFileName(set, suit, numberIndex, false) ||
                    name == getMahjongTextureFileName(set, suit, numberIndex, true))
                    return true;
            }
        }
    }
    return false;
}

}  // namespace

int MjTileFaceCount(int suitIndex) { return suitIndex == 3 ? 7 : 9; }

// Tile codes put bamboo before dots, but the face sets put dots first, so the two ranges swap
// places. Code 25 gives 13, the fifth dots face, and code 11 gives 18, the first bamboo face. The
// tests run from the highest range down, so each needs only a lower bound.
int GetImgPos(int pai) {
    if (pai > 36) return pai - 41;   // flowers
    if (pai >= 30) return pai - 3;   // honours 30-36 -> 27-33
    if (pai >= 21) return pai - 12;  // dots 21-29 -> 9-17
    if (pai >= 11) return pai + 7;   // bamboo 11-19 -> 18-26
    return pai - 1;                  // characters 1-9 -> 0-8
}

// The suit index must be 0 to 3, as it is used unchecked to index the suit names.
std::string getMahjongTextureFileName(const std::string& set, int suitIndex, int numberIndex, bool arabic) {
    char name[96];
    const char* format = (arabic && suitIndex == 0) ? "%s_%s_%d_arabic.png" : "%s_%s_%d.png";
    std::snprintf(name, sizeof name, format, set.c_str(), MJ_TILE_SUIT_NAMES[suitIndex], numberIndex + 1);
    return name;
}

std::string getFlowerTextureFileName(int pai) {
    char name[48];
    // Code 45 gives player0_flower_pai_5.png.
    std::snprintf(name, sizeof name, "player0_flower_pai_%d.png", pai - 40);
    return name;
}

bool IsEncryptedImageName(const std::string& name) {
    for (const char* plain : ENCRYPTED_PLAIN_NAMES)
        if (name == plain) return true;
    return IsEncryptedFaceName(name);
}
