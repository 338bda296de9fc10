#pragma once
// Scoring of a won hand: the fan list and its points (the scoring steps of
// the win check), and the hand scores the settlement moves between seats.
#include <string>
#include <vector>

class CPlayer;

// The fans of a winning hand and their totals. An empty fan list means the
// tiles do not form a complete hand.
struct SHuFanResult {
    std::vector<int> vFan;  // in evaluation order; 80 once when there are flowers
    int points = 0;         // without flowers: what the minimum is judged on
    int flowers = 0;
    int total = 0;          // points plus one per flower

    bool IsComplete() const { return !vFan.empty(); }
};

// One fan as reports list it: a fan id with its points per occurrence and
// how often it occurs. Flower tile counts one point per flower.
struct ReportedFan {
    int id;
    int points;
    int count;
};

// The fans of a result in display order (by points, equal points in
// evaluation order), repeats gathered into counts.
std::vector<ReportedFan> ReportedFans(const SHuFanResult& result);
// "Pure straight 16; Self- draw 1; Flower tile 1 x2" in a name column.
std::string FanListText(const SHuFanResult& result, int nameColumn);

// Scores the seat's hand. pai points to the tile won from another seat (a
// discard, or a robbed added-kong tile while the manager holds it), null
// for a self-drawn tile, which is then the last concealed tile. The winds
// are indexes 0-3 (East, South, West, North). The situation is read from
// the seat and its manager: the wall being empty, the kong replacement flag,
// the robbed tile and the unseen counts. Flowers are added unconditionally;
// the caller compares `points` with the match minimum.
SHuFanResult JudgeHuFan(CPlayer& seat, int* pai, int gameWind, int prevailingWind);

// The same from the pattern list of the completeness test (not empty).
SHuFanResult JudgeHuFanOfPatterns(CPlayer& seat, int* pai, int gameWind, int prevailingWind,
                                  std::vector<int> patterns);

// Removes the fans that a fan in the list implies, row by row.
void ApplyFanExclusions(std::vector<int>& fans);
// The same erasing row by row (the reference).
void ApplyFanExclusionsByRows(std::vector<int>& fans);

// A won hand counts as self-drawn when its final fan list holds Self-draw or
// one of the fans that stand in for it.
bool IsZimoHuFan(const std::vector<int>& fans);

// The hand score of a seat in a won hand worth fanPoints (flowers included):
// every loser pays the 8-point base; the discarder, or every loser of a
// self-drawn win, also pays the hand's points.
int GetHandScore(int seat, int winner, int chunker, bool selfDrawn, int fanPoints);
// The four hand scores; chunker is the winner itself on a self-drawn win.
std::vector<int> GetHandScores(int winner, int chunker, bool selfDrawn, int fanPoints);
