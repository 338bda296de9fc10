// Times per winning hand over a fixed corpus of a few hundred hands of every
// shape: standard hands with and without melds and kongs, seven pairs,
// chained pairs, thirteen orphans and the knitted hands; and the
// completeness test of hands that are not complete. Each iteration scores
// one hand; the corpus is walked round-robin.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "FanCalculator.h"
#include "HandNotation.h"
#include "MjManager.h"
#include "MjPai.h"
#include "SituationGenerator.h"

namespace {
struct SCorpusHand {
    SNotationHand hand;
    SFanSituation situation;
};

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

// Winning hands when `complete`, else hands that are not complete.
std::vector<SCorpusHand> MakeCorpus(bool complete)
{
    std::vector<SCorpusHand> hands;
    CFanCalculator& calculator = Calculator();
    CSituationGenerator generator(20240601);
    auto add = [&](const std::string& text, bool selfDrawn) {
        SCorpusHand entry;
        SNotationError error;
        if (!ParseHandNotation(text, 14, entry.hand, error))
            return;
        entry.situation.selfDrawn = selfDrawn;
        SHuFanResult result;
        std::string message;
        if (calculator.Score(entry.hand, entry.situation, result, message) && result.IsComplete() == complete)
            hands.push_back(entry);
    };
    if (!complete) {
        for (int i = 0; i < 400; ++i)
            add(generator.SpoiledHand(), i % 3 == 0);
        return hands;
    }
    for (const char* text : FIXED_HANDS) {
        add(text, false);
        add(text, true);
    }
    for (int i = 0; i < 300; ++i)
        add(generator.StandardHand(), i % 3 == 0);
    for (int i = 0; i < 60; ++i)
        add(generator.SevenPairs(), i % 2 == 0);
    return hands;
}

const std::vector<SCorpusHand>& Corpus()
{
    static const std::vector<SCorpusHand> corpus = MakeCorpus(true);
    return corpus;
}

const std::vector<SCorpusHand>& NotCompleteCorpus()
{
    static const std::vector<SCorpusHand> corpus = MakeCorpus(false);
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

// The completeness test of the seat's trial tiles, on the winning corpus
// (argument 1) or on hands that are not complete (argument 0).
void BM_JudgeModelComplete(benchmark::State& state)
{
    const auto& corpus = state.range(0) ? Corpus() : NotCompleteCorpus();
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

// The completeness test on its own: each round puts the next hands of the
// corpus on the tables of several calculators untimed, then times the tests
// of all of them together, so that the clock's cost is spread thin.
// BM_JudgeModelComplete times the set-up and the test.
const int ALONE_TABLES = 16;

void BM_JudgeModelCompleteAlone(benchmark::State& state)
{
    const auto& corpus = state.range(0) ? Corpus() : NotCompleteCorpus();
    static std::array<std::unique_ptr<CFanCalculator>, ALONE_TABLES> calculators;
    for (auto& calculator : calculators)
        if (!calculator)
            calculator = std::make_unique<CFanCalculator>();
    std::array<CPlayer*, ALONE_TABLES> seats{};
    std::array<std::vector<int>, ALONE_TABLES> tiles;
    size_t i = 0;
    for (auto _ : state) {
        for (int k = 0; k < ALONE_TABLES; ++k) {
            const SCorpusHand& entry = corpus[i++ % corpus.size()];
            seats[k] = &calculators[k]->SetUpTable(entry.hand, entry.situation);
            tiles[k] = seats[k]->m_vHandPai;
            if (!entry.situation.selfDrawn)
                tiles[k].push_back(CFanCalculator::WinningTile(entry.hand));
        }
        const auto start = std::chrono::steady_clock::now();
        for (int k = 0; k < ALONE_TABLES; ++k)
            benchmark::DoNotOptimize(seats[k]->JudgeModelComplete(seats[k]->m_vAiTable, tiles[k]));
        const auto stop = std::chrono::steady_clock::now();
        // The time column is per hand (the CPU column includes the set-up).
        state.SetIterationTime(std::chrono::duration<double>(stop - start).count() / ALONE_TABLES);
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

// The fixed-model matcher of the AI tables (every fixed model with layouts)
// on the corpus hands as the seats hold them; one iteration matches one
// hand against all of them.
const int FIXED_MODELS_MATCHED[] = {0, 1, 2, 3, 4, 5, 6, 19, 22};

void BM_FixedModelMatch(benchmark::State& state)
{
    const auto& corpus = Corpus();
    CFanCalculator& calculator = Calculator();
    // Asked once: asking the manager makes the next set-up rebuild the unseen counts.
    CMjModelFixed* const* fixed = calculator.Manager().m_pModelFixed;
    SModelMatchResult result;
    size_t i = 0;
    for (auto _ : state) {
        const SCorpusHand& entry = corpus[i++ % corpus.size()];
        CPlayer& seat = calculator.SetUpTable(entry.hand, entry.situation);
        const std::vector<std::vector<int>> melds = seat.GetAiMelds();
        for (int id : FIXED_MODELS_MATCHED) {
            fixed[id]->CombMjPaiInto(seat.m_nId, melds, seat.m_vHandPai, {}, nullptr, result);
            benchmark::DoNotOptimize(result.vMatched.data());
        }
    }
    state.counters["hands"] = static_cast<double>(corpus.size());
}
}

BENCHMARK(BM_SetUpTable);
BENCHMARK(BM_FixedModelMatch);
BENCHMARK(BM_JudgeModelComplete)->ArgName("complete")->Arg(1)->Arg(0);
BENCHMARK(BM_JudgeModelCompleteAlone)->ArgName("complete")->Arg(1)->Arg(0)->UseManualTime();
BENCHMARK(BM_JudgeHuFan);
BENCHMARK_MAIN();
