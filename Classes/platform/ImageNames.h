// Names of the game's image files: the tile faces by tile code, the
// per-language pictures, and which files are stored encrypted.
#pragma once

#include <string>

// The five tile face sets, in loading order: the human's upright hand, then
// the tiles lying face up in front of seats 0, 1, 2 and 3.
extern const char* const MJ_TILE_FACE_SETS[5];
// Suit names in the face file names, by suit index: characters, dots,
// bamboo, honours.
extern const char* const MJ_TILE_SUIT_NAMES[4];
// Faces per suit index: nine for the suits, seven honours.
int MjTileFaceCount(int suitIndex);

// Position of a tile code in a face set (0-8 characters, 9-17 dots,
// 18-26 bamboo, 27-33 honours); flowers 41-48 give 0-7 of the flower array.
int GetImgPos(int pai);

// "%s_%s_%d.png" (set, suit name, number = numberIndex + 1); the characters
// with Arabic numerals take "%s_%s_%d_arabic.png".
std::string getMahjongTextureFileName(const std::string& set, int suitIndex, int numberIndex, bool arabic);
// "player0_flower_pai_%d.png" for flower codes 41-48.
std::string getFlowerTextureFileName(int pai);

// Whether an image file is stored AES-encrypted and must go through the
// decrypting loader.
bool IsEncryptedImageName(const std::string& name);

// Per-language pictures: rows by role, columns English, traditional and
// simplified Chinese (the language setting 0, 1, 2).
constexpr int MUTI_LANGUAGE_IMG_ROWS = 10;
extern const char* const MUTI_LANGUAGE_IMG_NAME[MUTI_LANGUAGE_IMG_ROWS][3];
// Row 2 is one image of six cells: the four winds, the round word, the hand word.
constexpr int FENG_JU_CELLS = 6;
