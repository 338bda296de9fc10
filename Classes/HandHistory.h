#pragma once
// The hand history: one line per finished hand in "hands.log" of the
// writable directory. A won hand's line starts with the winning hand in the
// calculator's notation and its options, so that mahjong-fan reads the line
// back and scores it; the rest follows '#', where the calculator stops
// reading:
//
//   [555p2]123m789s66pSSS4m --seat-wind S --round-wind E --flowers 1 --self-drawn
//     # 2026-12-23 20:20:10 hand 6 winner 1 from 1 total 12 scores -20 44 -12 -12
//     fans: All types 6; Self- draw 1; Flower tile 1   (one line in the file)
//
// The fans are listed as the calculator lists them (by points, repeats as
// "x2"), so that its answer to the line compares with the line itself.
//
// A drawn hand is a comment only: "# <date> hand 7 drawn scores 0 0 0 0".
#include <ctime>
#include <string>
#include <vector>

#include "FanCalculator.h"
#include "Player.h"

const char HAND_HISTORY_FILE[] = "hands.log";
// Beyond this many lines the oldest are dropped.
const size_t HAND_HISTORY_MAX_LINES = 10000;

// A finished hand as the history records it.
struct SHandRecord {
    std::time_t when = 0;
    int nHandNumber = 0;  // 1-16 within the match
    bool bWon = false;
    int nWinner = -1;
    int nChunker = -1;  // the seat that gave the winning tile; the winner when self-drawn
    // The winner's tiles: melds, concealed tiles without the winning tile,
    // and the winning tile.
    std::vector<CMjDeadGroup> vMeld;
    std::vector<int> vConcealed;
    int nWinningTile = 0;
    SFanSituation situation;
    std::vector<int> vFan;  // as the game settled them
    int nTotal = 0;         // fan points with the flowers
    int nHandScore[PLAYER_NUM] = {0, 0, 0, 0};
};

// The notation of a seat's hand: melds (their source digits seen from
// owner), then the concealed tiles sorted and grouped by suit, then the
// winning tile. ParseHandNotation reads it back as the same hand.
std::string FormatHandNotation(const std::vector<CMjDeadGroup>& melds, std::vector<int> concealed, int winningTile,
                               int owner);

// The calculator options that describe the situation ("--seat-wind S ...").
std::string FanSituationOptions(const SFanSituation& situation);

// The whole line, without its newline.
std::string HandHistoryLine(const SHandRecord& record);

// Appends one line to a file of the writable directory so that the file
// never holds part of it: one write of the whole line at the end, undone
// when it is cut short; when the file would pass maxLines, or ends in a
// torn line from an earlier crash, it is written anew beside itself and
// renamed over, keeping the newest lines. False when the line was not added.
bool AppendHandHistoryLine(const std::string& fileName, const std::string& line,
                           size_t maxLines = HAND_HISTORY_MAX_LINES);
