// Fan evaluation of a complete hand, seat side: the fans that depend on what
// the hand holds (kongs, concealed triplets, suits, run pairs, triplets) and
// those that depend on how it was won (self-drawn, concealed, last tile,
// kong replacement, last copy, kind of wait).
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "EnumModel.h"
#include "FanTable.h"
#include "HandShape.h"
#include "MjAssert.h"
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

// The nine tiles of each knitted straight, made once.
const std::vector<int>& KnittedStraightTiles(int index)
{
    static const std::array<std::vector<int>, KNITTED_STRAIGHT_NUM> straights = [] {
        std::array<std::vector<int>, KNITTED_STRAIGHT_NUM> all;
        for (int i = 0; i < KNITTED_STRAIGHT_NUM; ++i)
            for (int part = 0; part < 3; ++part)
                for (int step = 0; step < 3; ++step)
                    all[i].push_back(KNITTED_STRAIGHT_SUITS[i][part] + part + 1 + 3 * step);
        return all;
    }();
    return straights[index];
}

// Takes the first knitted straight the tiles hold fully out of them.
void RemoveFirstKnittedStraight(std::vector<int>& tiles)
{
    for (int i = 0; i < KNITTED_STRAIGHT_NUM; ++i) {
        const std::vector<int>& straight = KnittedStraightTiles(i);
        if (IsVectorInVector(straight, tiles)) {
            RemoveVectorItem(tiles, straight);
            return;
        }
    }
}

// The same on counts.
void RemoveFirstKnittedStraight(MjTileCounts& counts)
{
    for (int i = 0; i < KNITTED_STRAIGHT_NUM; ++i) {
        const std::vector<int>& straight = KnittedStraightTiles(i);
        if (std::all_of(straight.begin(), straight.end(), [&](int t) { return counts[t] > 0; })) {
            for (int t : straight)
                --counts[t];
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

// Disjoint pairs of runs taken greedily in order: each run with the first
// later one it pairs with; the count of pairs.
template <typename Run, typename Pairs>
int TakeRunPairs(Run* runs, int n, Pairs pairs)
{
    int count = 0;
    int p = 0;
    while (p < n) {
        bool paired = false;
        for (int q = p + 1; q < n; ++q) {
            if (pairs(runs[p], runs[q])) {
                std::move(runs + q + 1, runs + n, runs + q);
                std::move(runs + p + 1, runs + n - 1, runs + p);
                n -= 2;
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

// One group of a grouping, its tiles ascending.
struct SGroup {
    int t[4];
    int n;

    bool Holds(int pai) const { return std::find(t, t + n, pai) != t + n; }
};
const int MAX_GROUPS = 14;

bool IsEdgeChow(const SGroup& g)
{
    return InList(g.t[0], {1, 11, 21}) || InList(g.t[2], {9, 19, 29});
}

bool IsEdgeWaitTile(int pai)
{
    return InList(pai, {3, 7, 13, 17, 23, 27});
}

bool IsChowGroup(const SGroup& g)
{
    return g.n == 3 && g.t[0] + 1 == g.t[1];
}

bool IsSuitPungGroup(const SGroup& g)
{
    return g.n == 3 && g.t[0] == g.t[1] && g.t[1] == g.t[2] && g.t[0] <= 29;
}

// The wait fan (77 edge, 78 closed, 79 single) of one grouping, or -1.
int WaitFanOfGrouping(const SGroup* groups, int num, int win)
{
    bool edge = false, closed = false, open = false, pair = false;
    const SGroup* waitChows[MAX_GROUPS];
    int waitChowNum = 0;
    for (const SGroup* g = groups; g != groups + num; ++g) {
        if (IsChowGroup(*g) && g->Holds(win)) {
            if (IsEdgeChow(*g) && IsEdgeWaitTile(win)) {
                edge = true;
                waitChows[waitChowNum++] = g;
            } else if (g->t[1] == win) {
                closed = true;
                waitChows[waitChowNum++] = g;
            } else {
                open = true;
            }
        } else if (g->n == 2 && g->Holds(win)) {
            pair = true;
        }
    }
    if (open)
        return -1;

    if (edge || closed) {
        int eye = 0;
        for (const SGroup* g = groups; g != groups + num; ++g)
            if (g->n == 2 && g->t[0] == g->t[1] && g->t[0] <= 29) {
                eye = g->t[0];
                break;
            }
        // With the eye beside the wait the tile could also be read as part
        // of another shape: 4-4-6 on 5 is 4-5-6 or a wait on the pair.
        for (int c = 0; c < waitChowNum; ++c) {
            SGroup chow = *waitChows[c];
            int* const at = std::find(chow.t, chow.t + chow.n, win);
            std::copy(at + 1, chow.t + chow.n, at);
            --chow.n;
            if (chow.Holds(eye))
                edge = closed = false;
        }
        for (const SGroup* g = groups; g != groups + num; ++g)
            if (IsSuitPungGroup(*g) && g->t[0] == win) {
                edge = closed = false;
                break;
            }
        if (edge)
            return FAN_BIANZHANG;
        return closed ? FAN_KANZHANG : -1;
    }

    if (pair) {
        if (win <= 29) {
            for (const SGroup* g = groups; g != groups + num; ++g) {
                if (g->n != 3 || g->t[0] > 29)
                    continue;
                const bool pungBeside = IsSuitPungGroup(*g) && g->t[0] / 10 == win / 10 &&
                                        (g->t[0] == win + 2 || g->t[0] == win - 2);
                if (g->t[0] == win + 1 || g->t[2] + 1 == win || pungBeside) {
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

// The wait fan of a grouping as the enumerator gives it.
int WaitFanOfGrouping(const Groups& groups, int win)
{
    SGroup flat[MAX_GROUPS];
    int num = 0;
    for (const std::vector<int>& group : groups) {
        MJ_ASSERT(num < MAX_GROUPS && group.size() <= 4);
        SGroup& g = flat[num++];
        g.n = static_cast<int>(group.size());
        std::copy(group.begin(), group.end(), g.t);
        std::sort(g.t, g.t + g.n);
    }
    return WaitFanOfGrouping(flat, num, win);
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

    return TakeRunPairs(runs.data(), static_cast<int>(runs.size()), pairs);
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
// The hand on tile counts: the fast readings of the content fans and of the
// wait. Where the list readings ask RemoveSomePai_CanMakeGroup, these ask
// CountsMakeGroups, which is what it answers from for a seat's hands; the
// hands the counts do not hold take the list readings (the reference).
// ---------------------------------------------------------------------------

namespace {
const int MAX_HAND_TILES = 14;
const int MAX_CHOW_MELDS = 4;
const int MAX_RUNS = 8;          // four runs of concealed tiles and four chow melds
const int MAX_RUN_READINGS = 256;  // distinct run readings of one hand, far above any of 14 tiles
const int MAX_SPLIT_SETS = 5;
const size_t FAN_LIST_RESERVE = 24;  // room for the fans of nearly every hand

// Bit t: the tile code t is the lowest of a run (1-7 of a suit).
const uint64_t RUN_LOWS = 0x7Full << 1 | 0x7Full << 11 | 0x7Full << 21;

// The kinds counts hold (bit t: tile t) once and three times, kept with the
// counts as tiles are taken out and put back.
struct SHeldKinds {
    uint64_t once = 0;
    uint64_t thrice = 0;

    explicit SHeldKinds(const MjTileCounts& counts)
        : once(KindsHeldAtLeast(counts, 1)), thrice(KindsHeldAtLeast(counts, 3))
    {
    }
    // Bit t: the counts hold the run from tile t.
    uint64_t Runs() const { return once & once >> 1 & once >> 2 & RUN_LOWS; }
    // Takes one copy of tile t out of counts.
    void Take(MjTileCounts& counts, int t)
    {
        const int left = --counts[t];
        if (left == 0)
            once &= ~(uint64_t{1} << t);
        if (left == 2)
            thrice &= ~(uint64_t{1} << t);
    }
};

struct SFanCounts {
    MjTileCounts hand{};       // the concealed tiles with the won tile
    MjTileCounts withPungs{};  // and three of each pung or kong meld (GetAllPai_RemoveChi_AndGangNeed3Pai)
    MjTileCounts collected{};  // and every tile of the melds that are not kongs
    int chowMelds[MAX_CHOW_MELDS] = {};  // the lowest tile of each chow meld, in meld order
    int chowMeldNum = 0;
};
const SFanCounts NO_FAN_COUNTS{};

bool AddCopies(MjTileCounts& counts, int& total, int pai, int copies)
{
    if (!IsPlayPai(pai) || (counts[pai] += copies) > MJPAI_COPY_NUM)
        return false;
    total += copies;
    return total <= MAX_HAND_TILES;
}

// The lowest tile of a chow meld of three consecutive suit tiles, else 0.
int ChowMeldLow(const std::vector<int>& tiles)
{
    if (tiles.size() != 3)
        return 0;
    const int low = *std::min_element(tiles.begin(), tiles.end());
    const bool run = IsSuitPai(low) && PaiRank(low) <= 7 && IsItemInVector(tiles, low + 1) &&
                     IsItemInVector(tiles, low + 2);
    return run ? low : 0;
}

// False when the counts would not answer as the lists do: a code outside
// the 34 kinds, more than four copies or fourteen tiles, a chow meld that is
// not a run.
bool ReadFanCounts(const std::vector<int>& hand, const std::vector<CMjDeadGroup>& melds, SFanCounts& c)
{
    int handTotal = 0;
    for (int pai : hand)
        if (!AddCopies(c.hand, handTotal, pai, 1))
            return false;
    c.withPungs = c.hand;
    c.collected = c.hand;
    int withPungsTotal = handTotal;
    for (const CMjDeadGroup& group : melds) {
        if (group.m_vPai.empty())
            continue;
        if (!std::all_of(group.m_vPai.begin(), group.m_vPai.end(), IsPlayPai))
            return false;
        if (group.m_vPai.size() < 4)
            for (int pai : group.m_vPai)
                ++c.collected[pai];
        if (!group.IsChi()) {
            if (!AddCopies(c.withPungs, withPungsTotal, group.m_vPai[0], 3))
                return false;
            continue;
        }
        const int low = ChowMeldLow(group.m_vPai);
        if (!low || c.chowMeldNum == MAX_CHOW_MELDS)
            return false;
        c.chowMelds[c.chowMeldNum++] = low;
    }
    return true;
}

// Concealed triplets: those of the tiles without the discard that leave
// tiles that still group, taken out in turn.
int ConcealedTripletsByCounts(const SFanCounts& c, const int* pai)
{
    MjTileCounts own = c.hand;
    if (pai && own[*pai] > 0)
        --own[*pai];
    MjTileCounts rest = c.hand;
    int n = 0;
    for (uint64_t triplets = KindsHeldAtLeast(own, 3); triplets != 0; triplets &= triplets - 1) {
        const int t = __builtin_ctzll(triplets);
        rest[t] -= 3;
        if (CountsMakeGroups(rest))
            ++n;
        else
            rest[t] += 3;
    }
    return n;
}

// Runs by their lowest tile: a run's sum is three times its middle tile.
int RunSumOfLow(int low) { return 3 * low + 3; }

// Run pairs of the concealed runs (lowest tiles) with the chow melds, taken
// greedily in order as GetPairStraightNumByDis takes them.
int RunPairsByCounts(const SFanCounts& c, const int* runsOfHand, int runNum, const std::vector<int>& sumDistances,
                     bool sameSuit)
{
    int runs[MAX_RUNS];
    int n = 0;
    for (int i = 0; i < runNum; ++i)
        runs[n++] = runsOfHand[i];
    for (int i = 0; i < c.chowMeldNum; ++i)
        runs[n++] = c.chowMelds[i];

    auto pairs = [&](int p, int q) {
        if (!IsItemInVector(sumDistances, std::abs(RunSumOfLow(p) - RunSumOfLow(q))))
            return false;
        if (sameSuit && p / 10 != q / 10)
            return false;
        // A run equal to a chow meld is that meld; the others come out of
        // the concealed tiles, and what is left must still group.
        MjTileCounts rest = c.hand;
        unsigned struck = 0;
        for (int run : {p, q}) {
            int f = 0;
            while (f < c.chowMeldNum && ((struck >> f & 1) || c.chowMelds[f] != run))
                ++f;
            if (f < c.chowMeldNum) {
                struck |= 1u << f;
                continue;
            }
            for (int t = run; t < run + 3; ++t)
                if (rest[t] > 0)
                    --rest[t];
        }
        return CountsMakeGroups(rest);
    };

    return TakeRunPairs(runs, n, pairs);
}

const int RUN_PAIR_FAN_NUM = 4;
const int RUN_PAIR_FANS[RUN_PAIR_FAN_NUM] = {FAN_YIBANGAO, FAN_XIXIANGFENG, FAN_LIANLIU, FAN_LAOSHAOFU};

// The run readings of the concealed tiles, walked as the straight
// enumerator's tree grows them (GetAllStraightComb): every reading whose
// rest groups and whose runs no earlier such reading has is scored, the
// first with the most run-pair fans kept.
class CRunReadings {
public:
    explicit CRunReadings(const SFanCounts& c) : m_c(c) {}

    // False when the hand has more readings than are kept apart.
    bool Read(int* best)
    {
        MjTileCounts counts = m_c.hand;
        int total = 0;
        for (int n : counts)
            total += n;
        Walk(counts, SHeldKinds(counts), total, 0);
        std::copy(m_best, m_best + RUN_PAIR_FAN_NUM, best);
        return !m_overflow;
    }

private:
    void Walk(MjTileCounts& counts, const SHeldKinds& held, int total, int depth)
    {
        // The tree's candidates: the runs the tiles hold that overlap the
        // first one (the others are reached below it).
        uint64_t runs = total > 2 ? held.Runs() : 0;
        if (runs == 0) {
            Leaf(counts, depth);
            return;
        }
        runs &= uint64_t{7} << __builtin_ctzll(runs);
        for (; runs != 0; runs &= runs - 1) {
            const int low = __builtin_ctzll(runs);
            SHeldKinds rest = held;
            for (int t = low; t < low + 3; ++t)
                rest.Take(counts, t);
            m_path[depth] = low;
            Walk(counts, rest, total - 3, depth + 1);
            ++counts[low], ++counts[low + 1], ++counts[low + 2];
        }
    }

    void Leaf(const MjTileCounts& rest, int depth)
    {
        // The combination lists the runs from the leaf up.
        int comb[MAX_SPLIT_SETS];
        for (int i = 0; i < depth; ++i)
            comb[i] = m_path[depth - 1 - i];
        int sorted[MAX_SPLIT_SETS];
        for (int i = 0; i < depth; ++i) {
            int j = i;
            for (; j > 0 && sorted[j - 1] > comb[i]; --j)
                sorted[j] = sorted[j - 1];
            sorted[j] = comb[i];
        }
        uint32_t key = static_cast<uint32_t>(depth);
        for (int i = 0; i < depth; ++i)
            key = key << 5 | static_cast<uint32_t>(sorted[i]);
        if (std::find(m_kept, m_kept + m_keptNum, key) != m_kept + m_keptNum || !CountsMakeGroups(rest))
            return;
        if (m_keptNum == MAX_RUN_READINGS) {
            m_overflow = true;
            return;
        }
        m_kept[m_keptNum++] = key;
        int counts[RUN_PAIR_FAN_NUM] = {
            RunPairsByCounts(m_c, comb, depth, YIBANGAO_SUM_DISTANCES, true),
            RunPairsByCounts(m_c, comb, depth, XIXIANGFENG_SUM_DISTANCES, false),
            RunPairsByCounts(m_c, comb, depth, LIANLIU_SUM_DISTANCES, true),
            RunPairsByCounts(m_c, comb, depth, LAOSHAOFU_SUM_DISTANCES, true),
        };
        int total = 0;
        for (int n : counts)
            total += n;
        if (total > m_bestTotal) {
            m_bestTotal = total;
            std::copy(counts, counts + RUN_PAIR_FAN_NUM, m_best);
        }
    }

    const SFanCounts& m_c;
    int m_path[MAX_SPLIT_SETS] = {};
    uint32_t m_kept[MAX_RUN_READINGS];
    int m_keptNum = 0;
    bool m_overflow = false;
    int m_best[RUN_PAIR_FAN_NUM] = {};
    int m_bestTotal = 0;
};

// A set of the judging enumerator's items and the kinds it holds.
struct SSplitSet {
    int t[3];
    uint64_t kinds;
};

// The first split into sets (and a pair) that the enumerator's tree meets:
// the sets the tiles hold in item order (pungs, then runs, each by code),
// of those the ones that overlap the first, each tried in turn
// (CMjModelEnum::FirstSplit on every item).
bool FirstSplitOfCounts(MjTileCounts& counts, const SHeldKinds& held, int total, SSplitSet* path, int& depth)
{
    SSplitSet candidates[ENUM_MODEL_ITEM_NUM];
    int n = 0;
    if (total > 2) {
        for (uint64_t pungs = held.thrice; pungs != 0; pungs &= pungs - 1) {
            const int t = __builtin_ctzll(pungs);
            candidates[n++] = {{t, t, t}, uint64_t{1} << t};
        }
        for (uint64_t runs = held.Runs(); runs != 0; runs &= runs - 1) {
            const int low = __builtin_ctzll(runs);
            candidates[n++] = {{low, low + 1, low + 2}, uint64_t{7} << low};
        }
    }
    // Distinct sets overlap when they share a kind.
    for (int i = 0; i < n; ++i) {
        int kept = i + 1;
        for (int j = i + 1; j < n; ++j)
            if (candidates[i].kinds & candidates[j].kinds)
                candidates[kept++] = candidates[j];
        n = kept;
    }
    if (n == 0)
        return total == 0 || (total == 2 && std::find(counts.begin(), counts.end(), 2) != counts.end());
    if (depth == MAX_SPLIT_SETS)
        return false;
    for (int c = 0; c < n; ++c) {
        const int* t = candidates[c].t;
        SHeldKinds rest = held;
        for (int k = 0; k < 3; ++k)
            rest.Take(counts, t[k]);
        path[depth++] = candidates[c];
        if (FirstSplitOfCounts(counts, rest, total - 3, path, depth))
            return true;
        --depth;
        ++counts[t[0]], ++counts[t[1]], ++counts[t[2]];
    }
    return false;
}

// GetExcellentGroups of tiles that split into sets and at most one pair:
// the pair, then the sets from the leaf up. False when the tiles take the
// tree (they do not split, or the pair is not the eye).
bool SplitGroupingOfCounts(MjTileCounts counts, CMjModelEnum& judge, int seat, SGroup* groups, int& num)
{
    int total = 0;
    for (int n : counts)
        total += n;
    if (total == 1 || !CountsMakeGroups(counts))
        return false;
    SSplitSet path[MAX_SPLIT_SETS];
    int depth = 0;
    if (!FirstSplitOfCounts(counts, SHeldKinds(counts), total, path, depth))
        return false;
    num = 0;
    if (total - 3 * depth == 2) {
        int pairTile = 0;
        for (int t = 0; t < static_cast<int>(counts.size()); ++t)
            pairTile = counts[t] == 2 ? t : pairTile;
        if (judge.UnseenOf(seat, pairTile) > MJPAI_COPY_NUM)
            return false;
        groups[num++] = {{pairTile, pairTile}, 2};
    }
    for (int d = depth - 1; d >= 0; --d) {
        const int* t = path[d].t;
        groups[num++] = {{t[0], t[1], t[2]}, 3};
    }
    return true;
}

// The concealed tiles with the tile won from another seat, sorted.
std::vector<int> ConcealedWithWon(const std::vector<int>& concealed, const int* pai)
{
    std::vector<int> tiles;
    tiles.reserve(concealed.size() + 1);
    tiles = concealed;
    if (pai)
        tiles.push_back(*pai);
    std::sort(tiles.begin(), tiles.end());
    return tiles;
}

// ---------------------------------------------------------------------------
// Hand-content sections, each read from counts when the hand has them.
// ---------------------------------------------------------------------------

int ConcealedTripletsByLists(CPlayer& seat, const std::vector<int>& T, const int* pai)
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
            if (seat.RemoveSomePai_CanMakeGroup(U, triplet)) {
                ++n;
                RemoveVectorItem(U, triplet);
            }
            i += 3;
        } else {
            ++i;
        }
    }
    return n;
}

int FourCollectionsByLists(const CPlayer& seat, const std::vector<int>& T)
{
    std::vector<int> B = T;
    for (const CMjDeadGroup& group : seat.m_vDeadGroup)
        if (group.m_vPai.size() < 4)
            CopyVectorItem(B, group.m_vPai);
    std::sort(B.begin(), B.end());
    int n = 0;
    for (size_t i = 0; i + 3 < B.size(); ++i)
        n += B[i] == B[i + 3];
    return n;
}

int FourCollectionsByCounts(const SFanCounts& c)
{
    int n = 0;
    for (int copies : c.collected)
        n += std::max(copies - 3, 0);
    return n;
}

// The run-pair fans of the reading of the runs that gives the most.
std::vector<int> RunPairFansByLists(CPlayer& seat, const std::vector<int>& T)
{
    std::vector<Groups> all;
    seat.m_pMjManager->m_pModelEnum->GetAllStraightComb(T, all);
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
        if (seat.RemoveSomePai_CanMakeGroup(rest, {}))
            combs.push_back(comb);
    }
    Groups chowMelds;
    for (const CMjDeadGroup& group : seat.m_vDeadGroup)
        if (group.IsChi())
            chowMelds.push_back(group.m_vPai);
    std::vector<int> best;
    for (const Groups& comb : combs) {
        std::vector<int> list;
        AppendTimes(list, FAN_YIBANGAO, seat.GetYibangaoNum(comb, chowMelds, T));
        AppendTimes(list, FAN_XIXIANGFENG, seat.GetXixiangfengNum(comb, chowMelds, T));
        AppendTimes(list, FAN_LIANLIU, seat.GetLianliuNum(comb, chowMelds, T));
        AppendTimes(list, FAN_LAOSHAOFU, seat.GetLaoshaofuNum(comb, chowMelds, T));
        if (list.size() > best.size())
            best = list;
    }
    return best;
}

// The triplet candidates: meld pungs and kongs, then the concealed ones.
void TripletCandidatesInto(const CPlayer& seat, const std::vector<int>& T, std::vector<int>& candidates)
{
    candidates.clear();
    for (const CMjDeadGroup& group : seat.m_vDeadGroup)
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
}

// The candidates that can be taken out of all tiles (kongs as pungs, chow
// melds left out) while the rest still groups.
void TripletsByListsInto(CPlayer& seat, const std::vector<int>& candidates, int* pai, bool knitted,
                         std::vector<int>& triplets)
{
    std::vector<int> V = seat.GetAllPai_RemoveChi_AndGangNeed3Pai(pai);
    if (knitted)
        RemoveFirstKnittedStraight(V);
    triplets.clear();
    for (int t : candidates)
        if (seat.RemoveSomePai_CanMakeGroup(V, std::vector<int>(3, t)))
            triplets.push_back(t);
}

void TripletsByCountsInto(const SFanCounts& c, const std::vector<int>& candidates, bool knitted,
                          std::vector<int>& triplets)
{
    MjTileCounts V = c.withPungs;
    if (knitted)
        RemoveFirstKnittedStraight(V);
    triplets.clear();
    for (int t : candidates) {
        MjTileCounts rest = V;
        rest[t] -= std::min(rest[t], 3);
        if (CountsMakeGroups(rest))
            triplets.push_back(t);
    }
}
}

// ---------------------------------------------------------------------------
// Hand-content fans.
// ---------------------------------------------------------------------------

namespace {
// The hand-content fans of the seat's hand T (the concealed tiles with the
// won tile, sorted); counts, when given, are its readings (ReadFanCounts).
std::vector<int> ContentFans(CPlayer& seat, int* pai, int gameWind, int prevailingWind,
                             const std::vector<int>& patterns, const std::vector<int>& T, const SFanCounts* read)
{
    std::vector<int> fans;
    fans.reserve(FAN_LIST_RESERVE);
    const bool counted = read != nullptr;
    const SFanCounts& counts = counted ? *read : NO_FAN_COUNTS;

    // 1. Tile ranges of a seven-pairs hand.
    if (Holds(patterns, FAN_QIDUI)) {
        for (const SSevenPairRange& range : SEVEN_PAIR_RANGE_TABLE)
            if (std::all_of(T.begin(), T.end(), range.allows) && !Holds(patterns, range.fan))
                fans.push_back(range.fan);
    }

    // 2. Kongs, in meld order.
    int kongs = 0;
    int concealedKongs = 0;
    for (const CMjDeadGroup& group : seat.m_vDeadGroup)
        if (group.IsGang()) {
            ++kongs;
            concealedKongs += !group.m_bExposed;
        }
    if (kongs == 4) {
        fans.push_back(FAN_SIGANG);
    } else if (kongs == 3) {
        fans.push_back(FAN_SANGANG);
    } else if (kongs == 2 && concealedKongs == 2) {
        fans.push_back(FAN_SHUANGANGANG);
    } else if (kongs == 2 && concealedKongs == 0) {
        fans.push_back(FAN_SHUANGMINGGANG);
    } else {
        for (const CMjDeadGroup& group : seat.m_vDeadGroup)
            if (group.IsGang())
                fans.push_back(group.m_bExposed ? FAN_MINGGANG : FAN_ANGANG);
    }

    // 3. Concealed triplets: a triplet completed by a discard is not one.
    {
        int n = counted ? ConcealedTripletsByCounts(counts, pai) : ConcealedTripletsByLists(seat, T, pai);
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
        for (const CMjDeadGroup& group : seat.m_vDeadGroup)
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
    AppendTimes(fans, FAN_SIGUIYI, counted ? FourCollectionsByCounts(counts) : FourCollectionsByLists(seat, T));

    // 6. Run pairs, on the reading of the runs that gives the most fans.
    int runPairs[RUN_PAIR_FAN_NUM];
    if (counted && CRunReadings(counts).Read(runPairs)) {
        for (int f = 0; f < RUN_PAIR_FAN_NUM; ++f)
            AppendTimes(fans, RUN_PAIR_FANS[f], runPairs[f]);
    } else {
        CopyVectorItem(fans, RunPairFansByLists(seat, T));
    }

    // 7. Triplets: meld pungs and kongs, then the concealed ones that can
    // be taken out while the rest still groups.
    // Scoring runs for every win test that completes: the lists keep their room.
    static thread_local std::vector<int> candidates;
    static thread_local std::vector<int> triplets;
    TripletCandidatesInto(seat, T, candidates);
    const bool knitted = Holds(patterns, FAN_ZUHELONG);
    if (counted)
        TripletsByCountsInto(counts, candidates, knitted, triplets);
    else
        TripletsByListsInto(seat, candidates, pai, knitted, triplets);

    // 8. Two suits triplets.
    {
        std::vector<int> suited;
        for (int t : triplets)
            if (IsSuitPai(t))
                suited.push_back(t);
        AppendTimes(fans, FAN_SHUANGTONGKE, seat.o0o0o0o0(std::move(suited), 2, SHUANGTONGKE_DISTANCES));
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
}

std::vector<int> CPlayer::JudgeNotAiFanBase(int* pai, int gameWind, int prevailingWind,
                                            const std::vector<int>& patterns, bool byCounts)
{
    const std::vector<int> T = ConcealedWithWon(m_vHandPai, pai);
    SFanCounts counts;
    const bool counted = byCounts && ReadFanCounts(T, m_vDeadGroup, counts);
    return ContentFans(*this, pai, gameWind, prevailingWind, patterns, T, counted ? &counts : nullptr);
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
    return JudgeNotAiFanOf(pai, gameWind, prevailingWind, patterns, true);
}

std::vector<int> CPlayer::JudgeNotAiFanByLists(int* pai, int gameWind, int prevailingWind,
                                               std::vector<int>& patterns)
{
    return JudgeNotAiFanOf(pai, gameWind, prevailingWind, patterns, false);
}

std::vector<int> CPlayer::JudgeNotAiFanOf(int* pai, int gameWind, int prevailingWind,
                                          const std::vector<int>& patterns, bool byCounts)
{
    // The hand is sorted and counted once for its content and its wait.
    const std::vector<int> T = ConcealedWithWon(m_vHandPai, pai);
    SFanCounts read;
    const bool readable = byCounts && ReadFanCounts(T, m_vDeadGroup, read);
    std::vector<int> fans = ContentFans(*this, pai, gameWind, prevailingWind, patterns, T, readable ? &read : nullptr);
    const bool selfDrawn = pai == nullptr;
    const bool wallEmpty = !m_pMjManager->HasSupplyPai();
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
        const bool knitted = Holds(patterns, FAN_ZUHELONG);
        MjTileCounts counts = read.hand;
        const bool counted = readable || (byCounts && CountHandTiles(T, {}, counts));
        if (counted && knitted)
            RemoveFirstKnittedStraight(counts);
        SGroup groups[MAX_GROUPS];
        int num = 0;
        int waitFan;
        if (counted && SplitGroupingOfCounts(counts, *m_pJudgeEnum, m_nId, groups, num)) {
            waitFan = WaitFanOfGrouping(groups, num, win);
        } else {
            std::vector<int> working = T;
            if (knitted)
                RemoveFirstKnittedStraight(working);
            waitFan = WaitFanOfGrouping(m_pJudgeEnum->GetExcellentGroups(m_nId, working), win);
        }
        if (waitFan >= 0)
            fans.push_back(waitFan);
    }
    return fans;
}
