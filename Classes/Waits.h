#pragma once
// The waits of a hand one tile from a win: every tile that completes it,
// scored on a discard and self-drawn through the game's scoring pipeline.
// The calculator's --waits and the analyse view both list them from here.
#include <string>
#include <vector>

#include "FanCalculator.h"
#include "HandNotation.h"
#include "HandScore.h"

// One completing tile with its two ways of winning.
struct SWait {
    int tile;
    SHuFanResult discard;
    SHuFanResult selfDrawn;
};

// The tiles that complete the 13-tile hand, in tile order. The situation's
// winds, flowers, empty wall and kong replacement apply (the replacement to
// the self-drawn win only); its self-drawn, robbing and last-copy flags are
// set per way of winning. A tile in lastCopies is scored as the last copy in
// sight. False with the calculator's message when the situation contradicts
// the hand.
bool FindWaits(CFanCalculator& calculator, const SNotationHand& hand, const SFanSituation& situation,
               std::vector<SWait>& waits, std::string& error, const std::vector<int>& lastCopies = {});

// The waits of a seat at the table, with the winds it scores and its own
// flowers. A tile is scored as the last copy when the seat holds none of it
// and has seen all the others. Empty when the seat does not hold a 13-tile
// hand.
std::vector<SWait> FindSeatWaits(CFanCalculator& calculator, CPlayer& seat, int seatWind, int prevailingWind);
