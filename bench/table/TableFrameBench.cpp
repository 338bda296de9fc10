// Times table frames on the headless software backend at 1920 x 1080 and
// 2048 x 1536 on a crowded mid-hand table (four melds a seat, kongs, a
// waiting tile, 18 discards a seat), in the human's turn, with the raised
// hand tile moving every frame, while a computer's discard is shown, and
// with that discard shown and hidden in turn. Prints the median and the
// worst frame of the table's step (Update: the state's step and the
// redrawing of every per-frame image) and of the engine's whole frame (the
// step and the blits of what changed), and the share of the screen a frame
// redrew; and the save of the hand that begins every human turn (in
// $TMPDIR, else /tmp).
#include <eng/Engine.h>
#include <eng/Files.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "FileRecord.h"
#include "GameData.h"
#include "GameScene.h"
#include "HostRecorder.h"
#include "TableArrangement.h"

namespace {
using Clock = std::chrono::steady_clock;

// Answers nothing: the table waits in the human's turn.
class IdleSeat : public IHumanSeat {
public:
    void AskCpgh(const std::vector<int>&) override {}
    void AskOption(bool, const std::vector<std::vector<int>>&) override {}
    void AskDiscard(int) override {}
    void AskContinue(bool) override {}
};

struct SFigures {
    double median, worst;
};

SFigures Summary(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

double Milliseconds(Clock::time_point from)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

GameScene* OpenTable(eng::Engine& engine)
{
    eng::Scene* scene = GameScene::createScene(false, 0);
    engine.runScene(scene);
    for (const auto& child : scene->children())
        if (auto* table = dynamic_cast<GameScene*>(child.get()))
            return table;
    return nullptr;
}

// A computer seat's discard held on screen: the state's clock never reaches
// its ticks, so every frame draws the table and the enlarged tile.
void HoldComputerDiscard(GameScene& table)
{
    table.m_pActivePlayer = table.m_pPlayers[2];
    table.m_nOutPai = 5;
    table.m_nFrameState = FRAME_NPC_OUT_MJPAI;
    table.m_nStateTicks = 1 << 30;
    table.m_nFrameCount = 1 << 29;
}

// Called before each frame with its number, to change the table.
using FChange = std::function<void(int)>;

void Measure(const char* name, eng::Engine& engine, GameScene& table, int frames, const FChange& change = {})
{
    std::vector<double> step, whole;
    double redrawn = 0;
    const double screen = double(engine.visibleSize().width) * engine.visibleSize().height;
    for (int i = 0; i < frames + 30; ++i) {
        if (change)
            change(i);
        auto start = Clock::now();
        table.Update(0);
        const double stepMs = Milliseconds(start);
        start = Clock::now();
        engine.step(1);  // runs Update again through the schedule, then draws
        const double wholeMs = Milliseconds(start);
        if (i >= 30) {  // after warming the scaled-image caches
            step.push_back(stepMs);
            whole.push_back(wholeMs);
            redrawn += double(engine.lastRedrawnPixels()) / screen;
        }
    }
    const SFigures s = Summary(step), w = Summary(whole);
    std::printf("%-44s table step median %.3f ms worst %.3f ms | whole frame median %.3f ms worst %.3f ms | "
                "redrawn %.1f%%\n",
                name, s.median, s.worst, w.median, w.worst, 100 * redrawn / frames);
}

// The save that the first frame of every human turn makes.
void MeasureSave(const char* name, GameScene& table, int saves)
{
    std::vector<double> ms;
    for (int i = 0; i < saves; ++i) {
        const auto start = Clock::now();
        table.SaveGameRound(false);
        ms.push_back(Milliseconds(start));
    }
    const SFigures f = Summary(ms);
    std::printf("%-44s median %.3f ms worst %.3f ms\n", name, f.median, f.worst);
}
}

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 600;
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/mahjong-table-bench-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "no temporary directory\n");
        return 2;
    }
    const std::string dir = pattern + "/";
    SetWritablePath(dir);
    eng::Files::setWritableDir(dir);
    CHostRecorder host;
    SetHost(&host);
    {
        CGameData settings;
        settings.SetSoundOn(false);
    }
    const int sizes[][2] = {{1920, 1080}, {2048, 1536}};
    for (const auto& size : sizes) {
        eng::EngineConfig config;
        config.headless = true;
        config.width = size[0];
        config.height = size[1];
        eng::Engine engine(config);
        eng::Files::setResourceDir(std::string(MJ_RESOURCE_DIR) + "/");
        GameScene* table = OpenTable(engine);
        if (!table) {
            std::fprintf(stderr, "the table could not be built\n");
            return 1;
        }
        table->SetHumanSeat(std::make_unique<IdleSeat>());
        table_arrangement::ArrangeCrowdedTable(*table, 18);
        const std::string label = std::to_string(size[0]) + "x" + std::to_string(size[1]);
        Measure((label + " human's turn").c_str(), engine, *table, frames);
        MeasureSave((label + " the hand saved in " + dir).c_str(), *table, frames);
        const int handSize = static_cast<int>(table->m_pPlayers[0]->m_vHandPai.size());
        Measure((label + " human's turn, raised tile moving").c_str(), engine, *table, frames,
                [&](int i) { table->m_nSelectedHandIndex = i % handSize; });
        table->m_nSelectedHandIndex = -1;
        HoldComputerDiscard(*table);
        Measure((label + " computer's discard shown").c_str(), engine, *table, frames);
        Measure((label + " computer's discard blinking").c_str(), engine, *table, frames,
                [&](int i) { table->m_nOutPai = i % 2 ? 5 : 0; });
        engine.runScene(nullptr);
    }
    SetHost(nullptr);
    std::filesystem::remove_all(dir);
    return 0;
}
