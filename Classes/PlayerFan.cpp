// Fan evaluation of a complete hand, seat side: the fans that depend on what
// the hand holds (kongs, concealed triplets, suits, run pairs, triplets) and
// those that depend on how it was won (self-drawn, concealed, last tile,
// kong replacement, last copy, kind of wait).
#include <algorithm>
#include <cstdlib>

#include "EnumModel.h"
#include "FanTable.h"
#include "MjManager.h"
#include "MjPai.h"
#include "Player.h"
#include "VectorUtil.h"

namespace {
typedef std::vector<std::vector<int>> Groups;

bool Holds(const std::vector<int>& list, int id)
{
    return IsItemInVector(list, id);
}

void AppendTimes(std::vector<int>& list, int id, int times)
{
    list.insert(list.end(), std::max(times, 0), id);
}

int CountOf(const std::vector<int>& v, int x)
{
    return static_cast<int>(std::count(v.begin(), v.end(), x));
}

// ---------------------------------------------------------------------------
// Knitted straights: 1-4-7, 2-5-8, 3-6-9 spread over the three suits.
// ---------------------------------------------------------------------------

const int KNITTED_STRAIGHT_NUM = 6;
// Suit bases (0 characters, 10 bamboo, 20 dots) of 147, 258 and 369.
const int KNITTED_STRAIGHT_SUITS[KNITTED_STRAIGHT_NUM][3] = {
    {0, 10, 20}, {0, 20, 10}, {10, 0, 20}, {10, 20, 0}, {20, 10, 0}, {20, 0, 10},
};

std::vector<int> KnittedStraightTiles(int index)
{
    std::vector<int> tiles;
    for (int part = 0; part < 3; ++part)
        for (int step = 0; step < 3; ++step)
            tiles.push_back(KNITTED_STRAIGHT_SUITS[index][part] + part + 1 + 3 * step);
    return tiles;
}

// Takes the first knitted straight the tiles hold fully out of them.
void RemoveFirstKnittedStraight(std::vector<int>& tiles)
{
    for (int i = 0; i < KNITTED_STRAIGHT_NUM; ++i) {
        const std::vector<int> straight = KnittedStraightTiles(i);
        if (IsVectorInVector(straight, tiles)) {
            RemoveVectorItem(tiles, straight);
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// Seven-pairs tile ranges: fans a seven-pairs reading cannot find as a model.
// ---------------------------------------------------------------------------

bool RankIn(int pai, int low, int high)
{
    return IsSuitPai(pai) && PaiRank(pai) >= low && PaiRank(pai) <= high;
}

bool InList(int pai, std::initializer_list<int> list)
{
    return std::find(list.begin(), list.end(), pai) != list.end();
}

struct SSevenPairRange {
    int fan;
    bool (*allows)(int pai);
};

const SSevenPairRange SEVEN_PAIR_RANGE_TABLE[] = {
    {FAN_DAYUWU, [](int t) { return RankIn(t, 6, 9); }},
    {FAN_XIAOYUWU, [](int t) { return RankIn(t, 1, 4); }},
    {FAN_QUANZHONG, [](int t) { return RankIn(t, 4, 6); }},
    {FAN_QUANXIAO, [](int t) { return RankIn(t, 1, 3); }},
    {FAN_QUANDA, [](int t) { return RankIn(t, 7, 9); }},
    {FAN_TUIBUDAO, [](int t) { return InList(t, {21, 22, 23, 24, 25, 28, 29, 12, 14, 15, 16, 18, 19, 36}); }},
    {FAN_LVYISE, [](int t) { return InList(t, {12, 13, 14, 16, 18, 35}); }},
    {FAN_QINGYAOJIU, [](int t) { return IsTerminalPai(t); }},
    {FAN_HUNYAOJIU, [](int t) { return IsTerminalPai(t) || IsHonorPai(t); }},
    {FAN_ZIYISE, [](int t) { return IsHonorPai(t); }},
};

// ---------------------------------------------------------------------------
// Suit composition.
// ---------------------------------------------------------------------------

const int CATEGORY_WIND = 3;
const int CATEGORY_DRAGON = 4;

int PaiCategory(int pai)
{
    if (pai <= 10)
        return 0;
    if (pai <= 20)
        return 1;
    if (pai <= 29)
        return 2;
    return pai <= 33 ? CATEGORY_WIND : CATEGORY_DRAGON;
}

// ---------------------------------------------------------------------------
// Runs.
// ---------------------------------------------------------------------------

int RunSum(const std::vector<int>& run)
{
    int sum = 0;
    for (int pai : run)
        sum += pai;
    return sum;
}

int RunSuit(const std::vector<int>& run)
{
    return *std::min_element(run.begin(), run.end()) / 10;
}

bool SameRunSums(const Groups& a, const Groups& b)
{
    if (a.size() != b.size())
        return false;
    std::vector<int> sa, sb;
    for (const auto& run : a)
        sa.push_back(RunSum(run));
    for (const auto& run : b)
        sb.push_back(RunSum(run));
    std::sort(sa.begin(), sa.end());
    std::sort(sb.begin(), sb.end());
    return sa == sb;
}

// Run-sum differences of the four run-pair fans.
const std::vector<int> YIBANGAO_SUM_DISTANCES = {0};
const std::vector<int> XIXIANGFENG_SUM_DISTANCES = {30, 60};
const std::vector<int> LIANLIU_SUM_DISTANCES = {9};
const std::vector<int> LAOSHAOFU_SUM_DISTANCES = {18};

// Two suits triplets: the same number in two suits.
int SHUANGTONGKE_DISTANCES[] = {10, 20};

// ---------------------------------------------------------------------------
// Waits.
// ---------------------------------------------------------------------------

bool IsEdgeChow(const std::vector<int>& g)
{
    return InList(g[0], {1, 11, 21}) || InList(g[2], {9, 19, 29});
}

bool IsEdgeWaitTile(int pai)
{
    return InList(pai, {3, 7, 13, 17, 23, 27});
}

bool IsChowGroup(const std::vector<int>& g)
{
    return g.size() == 3 && g[0] + 1 == g[1];
}

bool IsSuitPungGroup(const std::vector<int>& g)
{
    return g.size() == 3 && g[0] == g[1] && g[1] == g[2] && g[0] <= 29;
}

// The wait fan (77 edge, 78 closed, 79 single) of one grouping, or -1.
int WaitFanOfGrouping(Groups groups, int win)
{
    for (auto& g : groups)
        std::sort(g.begin(), g.end());

    bool edge = false, closed = false, open = false, pair = false;
    Groups waitChows;
    for (const auto& g : groups) {
        if (IsChowGroup(g) && Holds(g, win)) {
            if (IsEdgeChow(g) && IsEdgeWaitTile(win)) {
                edge = true;
                waitChows.push_back(g);
            } else if (g[1] == win) {
                closed = true;
                waitChows.push_back(g);
            } else {
                open = true;
            }
        } else if (g.size() == 2 && Holds(g, win)) {
            pair = true;
        }
    }
    if (open)
        return -1;

    if (edge || closed) {
        int eye = 0;
        for (const auto& g : groups)
            if (g.size() == 2 && g[0] == g[1] && g[0] <= 29) {
                eye = g[0];
                break;
            }
        // With the eye beside the wait the tile could also be read as part
        // of another shape: 4-4-6 on 5 is 4-5-6 or a wait on the pair.
        for (std::vector<int> chow : waitChows) {
            RemoveVectorItem(chow, win);
            if (Holds(chow, eye))
                edge = closed = false;
        }
        for (const auto& g : groups)
            if (IsSuitPungGroup(g) && g[0] == win) {
                edge = closed = false;
                break;
            }
        if (edge)
            return FAN_BIANZHANG;
        return closed ? FAN_KANZHANG : -1;
    }

    if (pair) {
        if (win <= 29) {
            for (const auto& g : groups) {
                if (g.size() != 3 || g[0] > 29)
                    continue;
                const bool pungBeside = IsSuitPungGroup(g) && g[0] / 10 == win / 10 &&
                                        (g[0] == win + 2 || g[0] == win - 2);
                if (g[0] == win + 1 || g[2] + 1 == win || pungBeside) {
                    pair = false;
                    break;
                }
            }
        }
        if (pair)
            return FAN_DANDIAOJIANG;
    }
    return -1;
}
}

// ---------------------------------------------------------------------------
// Run pairs and triplet pairs.
// ---------------------------------------------------------------------------

int CPlayer::GetPairStraightNumByDis(const Groups& comb, const Groups& chowMelds, const std::vector<int>& tiles,
                                     const std::vector<int>& sumDistances, bool sameSuit)
{
    Groups runs = comb;
    CopyVectorItem(runs, chowMelds);
    if (runs.size() < 2)
        return 0;

    auto pairs = [&](const std::vector<int>& p, const std::vector<int>& q) {
        if (!IsItemInVector(sumDistances, std::abs(RunSum(p) - RunSum(q))))
            return false;
        if (sameSuit && RunSuit(p) != RunSuit(q))
            return false;
        // A run equal to a chow meld is that meld; the others come out of
        // the concealed tiles, and what is left must still group.
        const std::vector<int> rest =
            CMjModelEnum::GetAlivePaiRemoveFixedGroupAndCompleteGroup(tiles, chowMelds, {p, q});
        return RemoveSomePai_CanMakeGroup(rest, {});
    };

    int count = 0;
    size_t p = 0;
    while (p < runs.size()) {
        bool paired = false;
        for (size_t q = p + 1; q < runs.size(); ++q) {
            if (pairs(runs[p], runs[q])) {
                runs.erase(runs.begin() + q);
                runs.erase(runs.begin() + p);
                ++count;
                paired = true;
                break;
            }
        }
        if (!paired)
            ++p;
    }
    return count;
}

int CPlayer::GetYibangaoNum(const Groups& comb, const Groups& chowMelds, const std::vector<int>& tiles)
{
    return GetPairStraightNumByDis(comb, chowMelds, tiles, YIBANGAO_SUM_DISTANCES, true);
}

int CPlayer::GetXixiangfengNum(const Groups& comb, const Groups& chowMelds, const std::vector<int>& tiles)
{
    return GetPairStraightNumByDis(comb, chowMelds, tiles, XIXIANGFENG_SUM_DISTANCES, false);
}

int CPlayer::GetLianliuNum(const Groups& comb, const Groups& chowMelds, const std::vector<int>& tiles)
{
    return GetPairStraightNumByDis(comb, chowMelds, tiles, LIANLIU_SUM_DISTANCES, true);
}

int CPlayer::GetLaoshaofuNum(const Groups& comb, const Groups& chowMelds, const std::vector<int>& tiles)
{
    return GetPairStraightNumByDis(comb, chowMelds, tiles, LAOSHAOFU_SUM_DISTANCES, true);
}

int CPlayer::o0o0o0o0(std::vector<int> values, int n, int* distances)
{
    auto near = [&](int a, int b) {
        for (int i = 0; i < n; ++i)
            if (std::abs(a - b) == distances[i])
                return true;
        return false;
    };
    int count = 0;
    size_t p = 0, q = 1;
    while (values.size() >= 2 && p + 1 < values.size()) {
        if (near(values[p], values[q])) {
            values.erase(values.begin() + q);
            values.erase(values.begin() + p);
            ++count;
            p = 0;
            q = 1;
            continue;
        }
        if (++q >= values.size()) {
            ++p;
            q = p + 1;
        }
    }
    return count;
}

// ---------------------------------------------------------------------------
// Hand-content fans.
// ---------------------------------------------------------------------------

std::vector<int> CPlayer::JudgeNotAiFanBase(int* pai, int gameWind, int prevailingWind, std::vector<int> patterns)
{
    std::vector<int> fans;
    std::vector<int> T = m_vHandPai;
    if (pai)
        T.push_back(*pai);
    std::sort(T.begin(), T.end());

    // 1. Tile ranges of a seven-pairs hand.
    if (Holds(patterns, FAN_QIDUI)) {
        for (const SSevenPairRange& range : SEVEN_PAIR_RANGE_TABLE)
            if (std::all_of(T.begin(), T.end(), range.allows) && !Holds(patterns, range.fan))
                fans.push_back(range.fan);
    }

    // 2. Kongs, in meld order.
    std::vector<bool> kongExposed;
    for (const CMjDeadGroup& group : m_vDeadGroup)
        if (group.IsGang())
            kongExposed.push_back(group.m_bExposed);
    const int concealedKongs = static_cast<int>(std::count(kongExposed.begin(), kongExposed.end(), false));
    if (kongExposed.size() == 4) {
        fans.push_back(FAN_SIGANG);
    } else if (kongExposed.size() == 3) {
        fans.push_back(FAN_SANGANG);
    } else if (kongExposed.size() == 2 && concealedKongs == 2) {
        fans.push_back(FAN_SHUANGANGANG);
    } else if (kongExposed.size() == 2 && concealedKongs == 0) {
        fans.push_back(FAN_SHUANGMINGGANG);
    } else {
        for (bool exposed : kongExposed)
            fans.push_back(exposed ? FAN_MINGGANG : FAN_ANGANG);
    }

    // 3. Concealed triplets: a triplet completed by a discard is not one.
    {
        std::vector<int> D = T;
        if (pai)
            RemoveVectorItem(D, *pai);
        std::vector<int> U = T;
        int n = 0;
        size_t i = 0;
        while (i + 2 < D.size()) {
            if (D[i] == D[i + 1] && D[i + 1] == D[i + 2]) {
                const std::vector<int> triplet(3, D[i]);
                if (RemoveSomePai_CanMakeGroup(U, triplet)) {
                    ++n;
                    RemoveVectorItem(U, triplet);
                }
                i += 3;
            } else {
                ++i;
            }
        }
        n += concealedKongs;
        if (n == 4)
            fans.push_back(FAN_SIANKE);
        else if (n == 3)
            fans.push_back(FAN_SANANKE);
        else if (n == 2)
            fans.push_back(FAN_SHUANGANKE);
    }

    // 4. Suits.
    {
        bool terminal = false;
        bool seen[5] = {false, false, false, false, false};
        auto note = [&](int t) {
            terminal = terminal || IsTerminalPai(t);
            seen[PaiCategory(t)] = true;
        };
        for (const CMjDeadGroup& group : m_vDeadGroup)
            for (int t : group.m_vPai)
                note(t);
        for (int t : T)
            note(t);
        const int suits = seen[0] + seen[1] + seen[2];
        const bool honors = seen[CATEGORY_WIND] || seen[CATEGORY_DRAGON];
        const int categories = suits + seen[CATEGORY_WIND] + seen[CATEGORY_DRAGON];
        if (categories == 1) {
            // One suit only means one numbered suit: winds or dragons alone
            // do not make it.
            if (suits == 1)
                fans.push_back(FAN_QINGYISE);
        } else if (categories == 5) {
            fans.push_back(FAN_WUMENQI);
        } else if (suits == 1) {
            fans.push_back(FAN_HUNYISE);
        } else {
            if (suits == 2)
                fans.push_back(FAN_QUEYIMEN);
            if (!honors)
                fans.push_back(FAN_WUZI);
        }
        if (!terminal && !honors)
            fans.push_back(FAN_DUANYAO);
    }

    // 5. Four tiles collection: four copies outside a kong.
    {
        std::vector<int> B = T;
        for (const CMjDeadGroup& group : m_vDeadGroup)
            if (group.m_vPai.size() < 4)
                CopyVectorItem(B, group.m_vPai);
        std::sort(B.begin(), B.end());
        for (size_t i = 0; i + 3 < B.size(); ++i)
            if (B[i] == B[i + 3])
                fans.push_back(FAN_SIGUIYI);
    }

    // 6. Run pairs, on the reading of the runs that gives the most fans.
    {
        std::vector<Groups> all;
        m_pMjManager->m_pModelEnum->GetAllStraightComb(T, all);
        std::vector<Groups> combs;
        for (const Groups& comb : all) {
            bool duplicate = false;
            for (const Groups& kept : combs)
                if (SameRunSums(kept, comb)) {
                    duplicate = true;
                    break;
                }
            if (duplicate)
                continue;
            std::vector<int> rest = T;
            for (const auto& run : comb)
                RemoveVectorItem(rest, run);
            if (RemoveSomePai_CanMakeGroup(rest, {}))
                combs.push_back(comb);
        }
        Groups chowMelds;
        for (const CMjDeadGroup& group : m_vDeadGroup)
            if (group.IsChi())
                chowMelds.push_back(group.m_vPai);
        std::vector<int> best;
        for (const Groups& comb : combs) {
            std::vector<int> list;
            AppendTimes(list, FAN_YIBANGAO, GetYibangaoNum(comb, chowMelds, T));
            AppendTimes(list, FAN_XIXIANGFENG, GetXixiangfengNum(comb, chowMelds, T));
            AppendTimes(list, FAN_LIANLIU, GetLianliuNum(comb, chowMelds, T));
            AppendTimes(list, FAN_LAOSHAOFU, GetLaoshaofuNum(comb, chowMelds, T));
            if (list.size() > best.size())
                best = list;
        }
        CopyVectorItem(fans, best);
    }

    // 7. Triplets: meld pungs and kongs, then the concealed ones that can
    // be taken out while the rest still groups.
    std::vector<int> triplets;
    {
        std::vector<int> candidates;
        for (const CMjDeadGroup& group : m_vDeadGroup)
            if (!group.m_vPai.empty() && !group.IsChi())
                candidates.push_back(group.m_vPai[0]);
        size_t i = 0;
        while (i + 2 < T.size()) {
            if (T[i] == T[i + 1] && T[i + 1] == T[i + 2]) {
                candidates.push_back(T[i]);
                i += 3;
            } else {
                ++i;
            }
        }
        std::vector<int> V = GetAllPai_RemoveChi_AndGangNeed3Pai(pai);
        if (Holds(patterns, FAN_ZUHELONG))
            RemoveFirstKnittedStraight(V);
        for (int t : candidates)
            if (RemoveSomePai_CanMakeGroup(V, std::vector<int>(3, t)))
                triplets.push_back(t);
    }

    // 8. Two suits triplets.
    {
        std::vector<int> suited;
        for (int t : triplets)
            if (IsSuitPai(t))
                suited.push_back(t);
        AppendTimes(fans, FAN_SHUANGTONGKE, o0o0o0o0(suited, 2, SHUANGTONGKE_DISTANCES));
    }

    // 9. Wind, dragon and terminal triplets.
    {
        const int gameWindPai = WindPai(gameWind);
        const int prevailingWindPai = WindPai(prevailingWind);
        int dragons = 0;
        for (int t : triplets) {
            if (t == gameWindPai || t == prevailingWindPai) {
                if (t == gameWindPai)
                    fans.push_back(FAN_MENFENGKE);
                if (t == prevailingWindPai)
                    fans.push_back(FAN_QUANFENGKE);
            } else if (IsWindPai(t)) {
                fans.push_back(FAN_YAOJIUKE);
            }
            if (IsDragonPai(t))
                ++dragons;
            else if (IsTerminalPai(t))
                fans.push_back(FAN_YAOJIUKE);
        }
        if (dragons == 2)
            fans.push_back(FAN_SHUANGJIANKE);
        else if (dragons == 1)
            fans.push_back(FAN_JIANKE);
    }
    return fans;
}

// ---------------------------------------------------------------------------
// Situational fans.
// ---------------------------------------------------------------------------

bool CPlayer::Juezhang(int tile, const std::vector<int>& tiles)
{
    return m_pMjManager->GetMjPaiLeftNum_NpcCanSee(m_nId, tile) + CountOf(tiles, tile) == 1;
}

std::vector<int> CPlayer::JudgeNotAiFan(int* pai, int gameWind, int prevailingWind, std::vector<int>& patterns)
{
    std::vector<int> fans = JudgeNotAiFanBase(pai, gameWind, prevailingWind, patterns);
    const bool selfDrawn = pai == nullptr;
    const bool wallEmpty = !m_pMjManager->HasSupplyPai();
    std::vector<int> T = m_vHandPai;
    if (pai)
        T.push_back(*pai);
    std::sort(T.begin(), T.end());
    const int win = pai ? *pai : GetLastAlivePai();

    int exposed = 0;
    for (const CMjDeadGroup& group : m_vDeadGroup)
        if (group.m_bExposed)
            ++exposed;

    if (exposed == 0 && selfDrawn)
        fans.push_back(FAN_BUQIUREN);
    else if (exposed == 4 && !selfDrawn)
        fans.push_back(FAN_QUANQIUREN);
    if (exposed == 0 && !selfDrawn)
        fans.push_back(FAN_MENQIANQING);
    if (selfDrawn)
        fans.push_back(FAN_ZIMO);
    if (wallEmpty && !selfDrawn)
        fans.push_back(FAN_HAIDILAOYUE);
    if (selfDrawn) {
        if (m_bGangSupplement)
            fans.push_back(FAN_GANGSHANGKAIHUA);
        if (wallEmpty)
            fans.push_back(FAN_MIAOSHOUHUICHUN);
    }
    if (Juezhang(win, T))
        fans.push_back(FAN_HUJUEZHANG);

    const bool specialShape = Holds(patterns, FAN_SHISANYAO) || Holds(patterns, FAN_QUANBUKAO) ||
                              Holds(patterns, FAN_QIXINGBUKAO) || Holds(patterns, FAN_QIDUI) ||
                              Holds(patterns, FAN_LIANQIDUI);
    if (!specialShape) {
        std::vector<int> working = T;
        if (Holds(patterns, FAN_ZUHELONG))
            RemoveFirstKnittedStraight(working);
        const int waitFan = WaitFanOfGrouping(m_pJudgeEnum->GetExcellentGroups(m_nId, working), win);
        if (waitFan >= 0)
            fans.push_back(waitFan);
    }
    return fans;
}
