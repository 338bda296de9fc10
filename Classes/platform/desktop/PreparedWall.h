#pragma once
// A prepared wall for tests: the tiles chosen for some seats, the next
// draws from the front and the next replacements from the back; every other
// place keeps the tiles of the table's own shuffle, in their order.
//
//   # a pung for the human: seat 1 discards the East it draws
//   seat0  19m 19s 19p ESWNCF EE      (the dealer: 14 tiles)
//   seat1  123p 456p 789p 11s 99s
//   draws  E
//   back   5m
//
// Tiles as in the hand notation: digits and a suit letter (m s p, or z for
// honours), honour letters E S W N C F P, and f1..f8 for the flowers.
#include <array>
#include <string>
#include <vector>

#include "MjManager.h"

class GameScene;

struct SPreparedWall {
    std::array<std::vector<int>, PLAYER_NUM> vSeatTiles;
    std::array<bool, PLAYER_NUM> bSeatGiven{};
    std::vector<int> vDraws;  // the front of the wall after the deal, in order
    std::vector<int> vBack;   // the back of the wall, the first replacement first
};

// Reads a prepared wall; false with "FILE:LINE: problem" in `error`.
bool LoadPreparedWall(const std::string& path, SPreparedWall& wall, std::string& error);

// The table's freshly shuffled wall rearranged so that the deal, which
// starts at the dealer, gives each listed seat its tiles (the dealer 14,
// the others 13) and the draws and replacements come in the listed order.
// False when the table's hand is already dealt or a seat has the wrong count.
bool ApplyPreparedWall(const SPreparedWall& wall, GameScene& table, std::string& error);

// The tiles of a text in the notation above; false at the first bad token.
bool ParseTileList(const std::string& text, std::vector<int>& tiles, std::string& error);
