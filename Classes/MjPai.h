#pragma once
// Tile codes. Every tile is a plain int:
//   1-9 characters, 11-19 bamboo, 21-29 dots, 30-33 East South West North,
//   34-36 red green white dragon, 41-48 flowers, 0 no tile.
// The gaps (10, 20) keep runs of consecutive codes inside one suit.
#include <vector>

const int HUA_1 = 41;               // the first flower
const int HUA_NUM = 8;              // flowers in a game, one of each
const int MJPAI_KIND_NUM = 34;      // distinct non-flower kinds
const int MJPAI_COPY_NUM = 4;       // copies of each non-flower kind
const int MJPAI_TOTAL_NUM = MJPAI_KIND_NUM * MJPAI_COPY_NUM + HUA_NUM;  // 144

inline int PaiSuit(int pai) { return pai / 10; }  // 0 characters, 1 bamboo, 2 dots, 3 honours
inline int PaiRank(int pai) { return pai % 10; }  // 1-9 for suits, 0-6 for honours
inline bool IsSuitPai(int pai) { return pai >= 1 && pai <= 29 && pai % 10 != 0; }
inline bool IsHonorPai(int pai) { return pai >= 30 && pai <= 36; }
inline bool IsWindPai(int pai) { return pai >= 30 && pai <= 33; }
inline bool IsDragonPai(int pai) { return pai >= 34 && pai <= 36; }
inline bool IsFlowerPai(int pai) { return pai >= HUA_1 && pai < HUA_1 + HUA_NUM; }
inline bool IsTerminalPai(int pai) { return IsSuitPai(pai) && (pai % 10 == 1 || pai % 10 == 9); }
inline bool IsPlayPai(int pai) { return IsSuitPai(pai) || IsHonorPai(pai); }  // one of the 34 kinds
inline bool IsValidPai(int pai) { return IsPlayPai(pai) || IsFlowerPai(pai); }
inline int WindPai(int windIndex) { return 30 + windIndex; }  // 0 East .. 3 North

// How many copies of a code one game holds: 4, 1 for a flower, 0 for no tile.
inline int PaiCopiesInSet(int pai) { return IsPlayPai(pai) ? MJPAI_COPY_NUM : (IsFlowerPai(pai) ? 1 : 0); }

// The 34 non-flower kinds in ascending code order.
const std::vector<int>& AllPlayPaiKinds();

// The 144 tiles before shuffling: four consecutive copies of each kind in
// ascending order, then the eight flowers once each.
std::vector<int> UnshuffledPaiSet();
