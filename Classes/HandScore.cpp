#include "HandScore.h"

#include <algorithm>
#include <bitset>
#include <utility>

#include "FanTable.h"
#include "MjManager.h"
#include "Player.h"
#include "VectorUtil.h"

namespace {
// Implied-fan exclusions, applied in row order: when the list holds the key
// (column 0), every occurrence of each later fan of the row goes. A fan taken
// out by an earlier row no longer takes anything out. -1 ends a row.
const int FAN_EXCLUSION_ROW_NUM = 41;
const int FAN_EXCLUSION_COLUMN_NUM = 10;
const int FAN_EXCLUSION_TABLE[FAN_EXCLUSION_ROW_NUM][FAN_EXCLUSION_COLUMN_NUM] = {
    {41, 36, 79, -1},
    {47, 36, 75, -1},
    {18, 20, 36, 63, 64, 67, -1},
    {19, 20, 67, -1},
    {22, 66, 65, -1},
    {21, 66, 65, -1},
    {40, 38, 79, 75, 57, 58, 59, 60, 37},
    {38, 55, -1},
    {29, 55, 34, -1},
    {30, 54, 55, -1},
    {31, 55, 32, -1},
    {34, 55, -1},
    {32, 55, -1},
    {33, 54, 55, -1},
    {54, 55, -1},
    {26, 27, 36, 37, 67, 55, -1},
    {28, 36, 54, 55, -1},
    {27, 36, 37, 67, -1},
    {25, 36, 37, 27, 67, -1},
    {1, 50, -1},
    {17, 60, 59, -1},
    {39, 50, 38, 40, 75, 79, 57, 59, -1},
    {12, 58, -1},
    {8, 11, -1},
    {7, 8, 11, 36, -1},
    {10, 8, 11, 56, 57, -1},
    {11, 8, 57, -1},
    {13, 14, 59, 60, -1},
    {4, 38, 55, 58, 60, -1},
    {2, 52, 37, 79, 27, 75, -1},
    {5, 6, 52, 79, 75, -1},
    {6, 52, 79, 75, -1},
    {35, 53, -1},
    {74, 73, -1},
    {68, 76, -1},
    {69, 76, -1},
    {71, 79, -1},
    {3, 40, 55, 38, 50, 60, 57, -1},
    {72, 75, 76, -1},
    {50, 55, -1},
    {23, 61, -1},
};

const int SELF_DRAWN_FANS[] = {FAN_ZIMO, FAN_MIAOSHOUHUICHUN, FAN_GANGSHANGKAIHUA, FAN_BUQIUREN};

const int BASE_PAYMENT = 8;
const int WINNER_BONUS = 24;  // the three base payments

void RemoveFirst(std::vector<int>& fans, int id)
{
    RemoveVectorItem(fans, id);
}
}

void ApplyFanExclusions(std::vector<int>& fans)
{
    // The rows read and strike fans in a set of ids; the list is filtered
    // once at the end, which leaves what erasing row by row leaves.
    std::bitset<FAN_NUM> held;
    for (int fan : fans)
        if (fan >= 0 && fan < FAN_NUM)
            held.set(fan);
        else
            return ApplyFanExclusionsByRows(fans);
    std::bitset<FAN_NUM> struck;
    for (const auto& row : FAN_EXCLUSION_TABLE) {
        if (!held.test(row[0]))
            continue;
        for (int c = 1; c < FAN_EXCLUSION_COLUMN_NUM && row[c] >= 0; ++c)
            if (held.test(row[c])) {
                held.reset(row[c]);
                struck.set(row[c]);
            }
    }
    if (struck.any())
        fans.erase(std::remove_if(fans.begin(), fans.end(), [&](int fan) { return struck.test(fan); }), fans.end());
}

void ApplyFanExclusionsByRows(std::vector<int>& fans)
{
    for (const auto& row : FAN_EXCLUSION_TABLE) {
        if (!IsItemInVector(fans, row[0]))
            continue;
        for (int c = 1; c < FAN_EXCLUSION_COLUMN_NUM && row[c] >= 0; ++c)
            fans.erase(std::remove(fans.begin(), fans.end(), row[c]), fans.end());
    }
}

SHuFanResult JudgeHuFanOfPatterns(CPlayer& seat, int* pai, int gameWind, int prevailingWind, std::vector<int> patterns)
{
    SHuFanResult result;
    if (patterns.empty())
        return result;

    std::vector<int> extra = seat.JudgeNotAiFan(pai, gameWind, prevailingWind, patterns);
    // The flush fans may come from both the patterns and the hand content.
    for (int flush : {FAN_QINGYISE, FAN_HUNYISE})
        if (IsItemInVector(extra, flush) && IsItemInVector(patterns, flush))
            RemoveFirst(extra, flush);
    // The patterns, then the other fans: built in the room the fan
    // evaluation reserved, with room for robbing the kong and flowers.
    std::vector<int>& fans = extra;
    fans.reserve(patterns.size() + extra.size() + 2);
    fans.insert(fans.begin(), patterns.begin(), patterns.end());
    if (seat.m_pMjManager->HasZimoGangMingpai())
        fans.push_back(FAN_QIANGGANGHU);
    if (fans.size() > 1)
        RemoveFirst(fans, FAN_WUFANHU);
    ApplyFanExclusions(fans);

    result.points = FanListPoints(fans);
    result.flowers = static_cast<int>(seat.m_vFlowerPai.size());
    result.total = result.points + result.flowers;
    if (result.flowers > 0)
        fans.push_back(FAN_HUAPAI);
    result.vFan = std::move(fans);
    return result;
}

SHuFanResult JudgeHuFan(CPlayer& seat, int* pai, int gameWind, int prevailingWind)
{
    std::vector<int> patterns = pai ? seat.JudgeRobHu(*pai) : seat.JudgeZimo();
    return JudgeHuFanOfPatterns(seat, pai, gameWind, prevailingWind, std::move(patterns));
}

bool IsZimoHuFan(const std::vector<int>& fans)
{
    for (int fan : SELF_DRAWN_FANS)
        if (IsItemInVector(fans, fan))
            return true;
    return false;
}

int GetHandScore(int seat, int winner, int chunker, bool selfDrawn, int fanPoints)
{
    if (seat == winner)
        return selfDrawn ? 3 * fanPoints + WINNER_BONUS : fanPoints + WINNER_BONUS;
    if (selfDrawn || seat == chunker)
        return -(fanPoints + BASE_PAYMENT);
    return -BASE_PAYMENT;
}

std::vector<int> GetHandScores(int winner, int chunker, bool selfDrawn, int fanPoints)
{
    std::vector<int> scores;
    for (int seat = 0; seat < PLAYER_NUM; ++seat)
        scores.push_back(GetHandScore(seat, winner, chunker, selfDrawn, fanPoints));
    return scores;
}

std::vector<ReportedFan> ReportedFans(const SHuFanResult& result)
{
    // Reports list thousands of results in a batch: the sorting room is kept.
    static thread_local std::vector<int> ordered;
    ordered.assign(result.vFan.begin(), result.vFan.end());
    SortFansByValue(ordered);
    std::vector<ReportedFan> fans;
    fans.reserve(ordered.size());
    for (int id : ordered) {
        bool counted = false;
        for (ReportedFan& fan : fans)
            if (fan.id == id) {
                ++fan.count;
                counted = true;
            }
        if (counted)
            continue;
        if (id == FAN_HUAPAI)
            fans.push_back({id, 1, result.flowers});
        else
            fans.push_back({id, points(id), 1});
    }
    return fans;
}

std::string FanListText(const SHuFanResult& result, int nameColumn)
{
    std::string text;
    for (const ReportedFan& fan : ReportedFans(result)) {
        if (!text.empty())
            text += "; ";
        text += std::string(name(fan.id, nameColumn)) + " " + std::to_string(fan.points);
        if (fan.count > 1)
            text += " x" + std::to_string(fan.count);
    }
    return text;
}
