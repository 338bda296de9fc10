#pragma once
// The hand notation of Chinese Official Mahjong tools: melds in brackets
// first, then the concealed tiles, the last of which is the winning tile.
//
//   suit tiles   digits and a suit letter: m characters, s bamboo, p dots
//                ("123m55p")
//   honours      E S W N (winds), C F P (red, green, white dragon), or
//                1z..7z in that order; upper-case P is the white dragon,
//                lower-case p the dots suit
//   melds        [123m] chow, [555p] pung, [7777s] kong, with an optional
//                source digit k after the tiles, "[123m2]" or "[123m,2]":
//                chow: k = 1..3, which tile as written was claimed (from the
//                previous seat; default 1); pung or kong: k = 1 previous
//                seat, 2 opposite, 3 next seat (default 1); a kong without k
//                is concealed; k = 5, 6, 7: a kong added to a pung claimed
//                from the previous, opposite or next seat
//
// Example: "[123p1][345s2]456m78s66p9s" (two chows, 9s the winning tile).
#include <string>
#include <vector>

#include "Player.h"

// A problem in a hand text: the 1-based character position it was found at
// and what is wrong.
struct SNotationError {
    int position = 0;
    std::string message;

    std::string Text() const;  // "position 5: unknown tile 'x'"
};

// A hand read from the notation, as the seat holds it: melds recorded the way
// the seat records claims (the owner is seat 0), concealed tiles in writing
// order.
struct SNotationHand {
    std::vector<CMjDeadGroup> vMeld;
    std::vector<int> vConcealed;

    // Tiles in all with every kong counted as three.
    int TileCount() const { return static_cast<int>(3 * vMeld.size() + vConcealed.size()); }
    // Copies of a tile in the melds and the concealed tiles.
    int CopiesOf(int pai) const;
};

// Reads a hand of handTiles tiles (14 for a winning hand, 13 for a hand
// waiting for its last tile). Returns false with the error on bad input.
bool ParseHandNotation(const std::string& text, int handTiles, SNotationHand& hand, SNotationError& error);

// Reads one tile ("5m", "E", "3z"); 0 when it is not one.
int ParseTileNotation(const std::string& text);

// The notation of a tile: "5m", "E", "P".
std::string TileNotation(int pai);
