// Times per winning hand over a fixed corpus of a few hundred hands of every
// shape: standard hands with and without melds and kongs, seven pairs,
// chained pairs, thirteen orphans and the knitted hands. Each iteration
// scores one hand; the corpus is walked round-robin.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "FanCalculator.h"
#include "HandNotation.h"
#include "MjPai.h"

namespace {
struct SCorpusHand {
    SNotationHand hand;
    SFanSituation situation;
};

std::string Tiles(const std::vector<int>& tiles)
{
    std::string text;
    for (int pai : tiles)
        text += TileNotation(pai);
    return text;
}

// A random standard hand: four sets and a pair, some of the sets melded.
std::string RandomStandardHand(std::mt19937& rng)
{
    const std::vector<int>& kinds = AllPlayPaiKinds();
    std::vector<int> used(40, 0);
    auto take = [&](const std::vector<int>& tiles) {
        std::vector<int> after = used;
        for (int t : tiles)
            if (++after[t] > 4)
                return false;
        used = after;
        return true;
    };
    std::string melds, concealed;
    const int meldCount = std::uniform_int_distribution<int>(0, 4)(rng);
    for (int set = 0; set < 4; ++set) {
        std::vector<int> tiles;
        bool kong = false;
        do {
            const int base = kinds[std::uniform_int_distribution<size_t>(0, kinds.size() - 1)(rng)];
            const bool chow = IsSuitPai(base) && PaiRank(base) <= 7 && rng() % 2 == 0;
            kong = !chow && set < meldCount && rng() % 4 == 0;
            tiles = chow ? std::vector<int>{base, base + 1, base + 2} : std::vector<int>(kong ? 4 : 3, base);
        } while (!take(tiles));
        if (set < meldCount) {
            const bool concealedKong = kong && rng() % 2 == 0;
            melds += "[" + Tiles(tiles) + (concealedKong ? "" : "1") + "]";
        } else {
            concealed += Tiles(tiles);
        }
    }
    std::vector<int> pair;
    do {
        const int t = kinds[std::uniform_int_distribution<size_t>(0, kinds.size() - 1)(rng)];
        pair = {t, t};
    } while (!take(pair));
    return melds + concealed + Tiles(pair);
}

std::string RandomSevenPairs(std::mt19937& rng)
{
    std::vector<int> kinds = AllPlayPaiKinds();
    std::shuffle(kinds.begin(), kinds.end(), rng);
    std::vector<int> tiles;
    for (int i = 0; i < 7; ++i)
        tiles.insert(tiles.end(), 2, kinds[i]);
    std::shuffle(tiles.begin(), tiles.end(), rng);
    return Tiles(tiles);
}

const char* FIXED_HANDS[] = {
    "19m19s19pESWNCFP1m",      "19m19s19pESWNCFPP",        "147m258s369pESWNC",
    "14m25s369pESWNCFP",       "147m258s369p55p23m4m",     "22334455667788p",
    "1112345678999m5m",        "112233778899m5m5m",        "123m789m123s789s5p5p",
    "111122223333m4p4p",       "[1111m1][2222s][EEEE2][9999p1]5p5p",
    "123m456m789m123p55s",     "[CCC1]FFFPP123s89s7s",      "[NNN1]EEESSSWWW5m5m",
};

CFanCalculator& Calculator()
{
    static CFanCalculator calculator;
    return calculator;
}

const std::vector<SCorpusHand>& Corpus()
{
    static std::vector<SCorpusHand> corpus = [] {
        std::vector<SCorpusHand> hands;
        CFanCalculator& calculator = Calculator();
        std::mt19937 rng(20240601);
        auto add = [&](const std::string& text, bool selfDrawn) {
            SCorpusHand entry;
            SNotationError error;
            if (!ParseHandNotation(text, 14, entry.hand, error))
                return;
            entry.situation.selfDrawn = selfDrawn;
            SHuFanResult result;
            std::string message;
            if (calculator.Score(entry.hand, entry.situation, result, message) && result.IsComplete())
                hands.push_back(entry);
        };
        for (const char* text : FIXED_HANDS) {
            add(text, false);
            add(text, true);
        }
        for (int i = 0; i < 300; ++i)
            add(RandomStandardHand(rng), i % 3 == 0);
        for (int i = 0; i < 60; ++i)
            add(RandomSevenPairs(rng), i % 2 == 0);
        return hands;
    }();
    return corpus;
}

void BM_SetUpTable(benchmark::State& state)
{
    const auto& corpus = Corpus();
    size_t i = 0;
    for (auto _ : state) {
        const SCorpusHand& entry = corpus[i++ % corpus.size()];
        benchmark::DoNotOptimize(&Calculator().SetUpTable(entry.hand, entry.situation));
    }
    state.counters["hands"] = static_cast<double>(corpus.size());
}

void BM_JudgeModelComplete(benchmark::State& state)
{
    const auto& corpus = Corpus();
    size_t i = 0;
    for (auto _ : state) {
        const SCorpusHand& entry = corpus[i++ % corpus.size()];
        CPlayer& seat = Calculator().SetUpTable(entry.hand, entry.situation);
        std::vector<int> tiles = seat.m_vHandPai;
        if (!entry.situation.selfDrawn)
            tiles.push_back(CFanCalculator::WinningTile(entry.hand));
        benchmark::DoNotOptimize(seat.JudgeModelComplete(seat.m_vAiTable, tiles));
    }
    state.counters["hands"] = static_cast<double>(corpus.size());
}

void BM_JudgeHuFan(benchmark::State& state)
{
    const auto& corpus = Corpus();
    size_t i = 0;
    for (auto _ : state) {
        const SCorpusHand& entry = corpus[i++ % corpus.size()];
        CPlayer& seat = Calculator().SetUpTable(entry.hand, entry.situation);
        int pai = CFanCalculator::WinningTile(entry.hand);
        benchmark::DoNotOptimize(JudgeHuFan(seat, entry.situation.selfDrawn ? nullptr : &pai, 0, 0));
    }
    state.counters["hands"] = static_cast<double>(corpus.size());
}
}

BENCHMARK(BM_SetUpTable);
BENCHMARK(BM_JudgeModelComplete);
BENCHMARK(BM_JudgeHuFan);
BENCHMARK_MAIN();
