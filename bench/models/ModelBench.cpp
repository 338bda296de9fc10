// The hand-model machinery on fixed, realistic hands: the best grouping, a
// full AI table, and the refresh after a draw.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "EnumModel.h"
#include "MjManager.h"
#include "MjPai.h"
#include "Player.h"

namespace {

// Concealed hands as they occur mid-game (13 tiles, sorted) and the tile
// each one draws next.
struct Hand {
    std::vector<int> tiles;
    int draw;
};
const Hand HANDS[] = {
    {{1, 2, 3, 4, 4, 6, 7, 12, 13, 15, 22, 23, 31}, 14},          // ordinary mixed hand
    {{2, 3, 4, 4, 5, 5, 6, 6, 7, 8, 8, 9, 9}, 7},                 // one suit, long tree
    {{11, 11, 12, 13, 13, 14, 15, 16, 17, 18, 19, 19, 19}, 12},   // nine gates shape
    {{1, 4, 7, 12, 15, 18, 23, 26, 30, 31, 33, 35, 36}, 29},      // knitted and honours
    {{3, 3, 5, 5, 9, 9, 14, 14, 22, 27, 27, 32, 32}, 22},         // pairs
    {{2, 2, 2, 6, 6, 21, 22, 23, 24, 25, 30, 30, 30}, 26},        // pungs and chows
};

struct Table {
    Table()
    {
        manager.BuildModels();
        for (int seat = 0; seat < PLAYER_NUM; ++seat)
            for (int kind : AllPlayPaiKinds())
                manager.m_mapNotExposed[seat][kind] = 3;
    }
    std::unique_ptr<CPlayer> Seat(const Hand& hand, int type)
    {
        auto seat = std::make_unique<CPlayer>(1, &manager);
        seat->m_nType = type;
        seat->m_nStyle = 0;
        seat->m_vHandPai = hand.tiles;
        return seat;
    }
    CMjManager manager;
};

void BM_GetExcellentGroups(benchmark::State& state)
{
    Table table;
    CMjModelEnum judge(WU_FAN_MODEL, WUFAN_MODEL_ITEM_NUM, &table.manager);
    const Hand& hand = HANDS[state.range(0)];
    std::vector<int> tiles = hand.tiles;
    tiles.push_back(hand.draw);
    for (auto _ : state)
        benchmark::DoNotOptimize(judge.GetExcellentGroups(1, tiles));
}
BENCHMARK(BM_GetExcellentGroups)->DenseRange(0, 5);

// The same with the unseen counts changing on every call (a kind outside
// the hand), so that no earlier grouping can be reused.
void BM_GetExcellentGroups_CountsChanging(benchmark::State& state)
{
    Table table;
    CMjModelEnum judge(WU_FAN_MODEL, WUFAN_MODEL_ITEM_NUM, &table.manager);
    const Hand& hand = HANDS[state.range(0)];
    std::vector<int> tiles = hand.tiles;
    tiles.push_back(hand.draw);
    int outside = 0;
    for (int kind : AllPlayPaiKinds())
        if (outside == 0 && std::find(tiles.begin(), tiles.end(), kind) == tiles.end())
            outside = kind;
    int& unseen = table.manager.m_mapNotExposed[1][outside];
    for (auto _ : state) {
        unseen = unseen == 3 ? 2 : 3;
        benchmark::DoNotOptimize(judge.GetExcellentGroups(1, tiles));
    }
}
BENCHMARK(BM_GetExcellentGroups_CountsChanging)->DenseRange(0, 5);

void BM_InitAiTable(benchmark::State& state)
{
    Table table;
    auto seat = table.Seat(HANDS[state.range(0)], 1);
    for (auto _ : state) {
        // Every table is computed, not found among the remembered results.
        seat->m_pHandEnum->ForgetResults();
        seat->InitAiTable();
        benchmark::DoNotOptimize(seat->m_vAiTable.data());
    }
}
BENCHMARK(BM_InitAiTable)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// A seat with its table built, and everything a draw changes, to be put
// back outside the timing: the table, the hand, the seat's unseen counts and
// the remembered results.
struct DrawSeat {
    DrawSeat(Table& table, const Hand& hand) : manager(table.manager), seat(table.Seat(hand, 1))
    {
        seat->InitAiTable();
        initial = seat->m_vAiTable;
        unseen = manager.m_mapNotExposed[1];
    }
    void Restore(const std::vector<int>& tiles)
    {
        seat->m_vAiTable = initial;
        seat->m_vHandPai = tiles;
        manager.m_mapNotExposed[1] = unseen;
        seat->m_pHandEnum->ForgetResults();
    }
    CMjManager& manager;
    std::unique_ptr<CPlayer> seat;
    std::vector<SModelMatchResult> initial;
    std::map<int, int> unseen;
};

// One draw's work on the table: re-enumerate the hand and refresh the
// leading candidates.
void BM_RefreshAiTable_WhenHandIn(benchmark::State& state)
{
    Table table;
    const Hand& hand = HANDS[state.range(0)];
    DrawSeat draw(table, hand);
    std::vector<int> drawn = hand.tiles;
    drawn.push_back(hand.draw);
    for (auto _ : state) {
        state.PauseTiming();
        draw.Restore(drawn);
        state.ResumeTiming();
        draw.seat->RefreshHandPaiEnum();
        draw.seat->RefreshAiTable_WhenHandInOrDeadGroup();
    }
}
BENCHMARK(BM_RefreshAiTable_WhenHandIn)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

// A whole draw as the table makes it: the refresh, then the notification of
// the drawn tile, which asks for models the refresh has just matched.
void BM_HandInOneMjPai(benchmark::State& state)
{
    Table table;
    const Hand& hand = HANDS[state.range(0)];
    DrawSeat draw(table, hand);
    for (auto _ : state) {
        state.PauseTiming();
        draw.Restore(hand.tiles);
        state.ResumeTiming();
        draw.seat->HandInOneMjPai(hand.draw, false);
    }
}
BENCHMARK(BM_HandInOneMjPai)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
