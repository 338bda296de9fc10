#pragma once
// Tile-count tests of a hand's shape. They answer from counts what the
// enumeration answers by building trees, and serve the hot paths of the win
// test and of scoring; the tree-based operations stay the reference.
#include <array>
#include <cstdint>
#include <vector>

// Copies of every tile code below 40.
typedef std::array<int, 40> MjTileCounts;

// Counts the tiles minus remove (the first equal copy of each element of
// remove leaves). False when a tile is not one of the 34 kinds, a kind is
// held more than four times, or more than 14 tiles are left: the count tests
// are proved for a seat's hands only.
bool CountHandTiles(const std::vector<int>& tiles, const std::vector<int>& remove, MjTileCounts& counts);

// Whether the counted tiles split into complete sets (pungs and chows) and
// at most one pair. For tiles CountHandTiles accepts this is exactly what
// CPlayer::RemoveSomePai_CanMakeGroup answers by the best grouping.
bool CountsMakeGroups(const MjTileCounts& counts);

// A hand's tiles counted once for the tests that read them: countable as
// CountHandTiles answers, groupable as CountsMakeGroups of the counts (false
// when not countable).
struct SCountedHand {
    MjTileCounts counts{};
    bool countable = false;
    bool groupable = false;
};
SCountedHand CountHand(const std::vector<int>& tiles);

// Whether the nine rank counts of one suit (1-9) split into sets, and one
// pair when pair: from a table made at start-up for up to 14 tiles of 0-4 copies,
// by search otherwise. SuitSplitsBySearch is the search (the reference).
bool SuitSplits(const int* ranks, bool pair);
bool SuitSplitsBySearch(const int* ranks, bool pair);

// Pairs among the counted tiles, four of a kind making two.
int CountPairs(const MjTileCounts& counts);

// Bit t set when counts[t] is at least n (n >= 1).
uint64_t KindsHeldAtLeast(const MjTileCounts& counts, int n);
