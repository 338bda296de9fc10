#include "Simulator.h"

#include <eng/Engine.h>
#include <eng/Files.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <vector>

#include "FileRecord.h"
#include "GameData.h"
#include "GameScene.h"
#include "HandScore.h"
#include "HumanSeat.h"
#include "Random.h"

namespace {
// A table that makes no state change for this many frames has stopped.
constexpr long long kStuckFrames = 50000;
// Share of the human's turns at which --resume-check rebuilds the table.
constexpr double kResumeCheckShare = 0.05;

// Printed when an assertion stops the program: which run and hand it was.
char g_failureContext[256] = "before the first hand";

void PrintContextOnAbort(int)
{
    const char prefix[] = "mahjong-sim stopped by an assertion in ";
    ssize_t ignored = write(STDERR_FILENO, prefix, sizeof prefix - 1);
    ignored = write(STDERR_FILENO, g_failureContext, std::strlen(g_failureContext));
    ignored = write(STDERR_FILENO, "\n", 1);
    (void)ignored;
    std::signal(SIGABRT, SIG_DFL);
    std::raise(SIGABRT);
}

GameScene* FindTable(eng::Node* scene)
{
    for (const auto& child : scene->children())
        if (auto* table = dynamic_cast<GameScene*>(child.get()))
            return table;
    return nullptr;
}

// The human's seat for the simulator: the autopilot, with the simulator
// told of every hand's end and of the human's turns.
class SimHumanSeat : public IHumanSeat {
public:
    SimHumanSeat(Simulator& sim, GameScene& table) : sim_(sim), table_(table), autopilot_(table) {}

    void AskCpgh(const std::vector<int>& ops) override { autopilot_.AskCpgh(ops); }
    void AskOption(bool isKong, const std::vector<std::vector<int>>& options) override
    {
        autopilot_.AskOption(isKong, options);
    }
    void AskDiscard(int raisedIndex) override
    {
        sim_.ShouldCheckResume();
        autopilot_.AskDiscard(raisedIndex);
    }
    void AskContinue(bool won) override
    {
        sim_.OnHandOver(table_);
        if (sim_.WantsMoreHands())
            autopilot_.AskContinue(won);
    }
    void OnTableFrame() override { autopilot_.OnTableFrame(); }

private:
    Simulator& sim_;
    GameScene& table_;
    CHumanAutopilot autopilot_;
};

// The saved hand as the table rebuilds it: concealed tiles sorted.
ROUND_DATA_AFTER_PLAYER0_GET_CONTROL Normalised(ROUND_DATA_AFTER_PLAYER0_GET_CONTROL data)
{
    for (auto& player : data.vPlayers)
        std::sort(player.vHandPai.begin(), player.vHandPai.end());
    return data;
}

std::string DescribeDifference(const ROUND_DATA_AFTER_PLAYER0_GET_CONTROL& a,
                               const ROUND_DATA_AFTER_PLAYER0_GET_CONTROL& b)
{
    if (a.nWindRound != b.nWindRound || a.nHandInWind != b.nHandInWind || a.nMinPoints != b.nMinPoints ||
        a.nMatchScore != b.nMatchScore || a.bHandFinished != b.bHandFinished)
        return "match fields";
    if (a.vWall != b.vWall)
        return "wall";
    if (a.vSeabed != b.vSeabed)
        return "discard areas";
    if (a.vSeatStatistics != b.vSeatStatistics)
        return "seat statistics";
    for (size_t i = 0; i < a.vPlayers.size() && i < b.vPlayers.size(); ++i)
        if (!(a.vPlayers[i] == b.vPlayers[i]))
            return "seat " + std::to_string(i);
    return "seat count";
}

bool SameMatch(const SModelMatchResult& a, const SModelMatchResult& b)
{
    return a.model_id == b.model_id && a.complete_radio == b.complete_radio && a.absent_num == b.absent_num &&
           a.left_radio == b.left_radio && a.vCompleteGroup == b.vCompleteGroup && a.vMatched == b.vMatched &&
           a.vAbsent == b.vAbsent && a.choice_index == b.choice_index && a.vSpare == b.vSpare;
}

// What the seats of the rebuilt table know that the live table does not know
// the same way: the unseen counts, and the AI tables built from them. A live
// AI table is updated piecemeal and may keep entries a fresh build would not,
// so the live side is built afresh (sorted as a resume sorts it); the live
// table is replaced by the rebuilt one right after. Empty when all is equal.
std::string DescribeKnowledgeDifference(GameScene& live, const GameScene& rebuilt)
{
    for (int s = 0; s < kSeats; ++s) {
        const std::string seatName = "seat " + std::to_string(s) + "'s ";
        const auto& liveCounts = live.m_mjManager.m_mapNotExposed[s];
        const auto& rebuiltCounts = rebuilt.m_mjManager.m_mapNotExposed[s];
        if (liveCounts != rebuiltCounts) {
            for (const auto& [pai, count] : liveCounts) {
                auto it = rebuiltCounts.find(pai);
                if (it == rebuiltCounts.end() || it->second != count)
                    return seatName + "unseen count of tile " + std::to_string(pai) + ": " + std::to_string(count) +
                           " live, " + (it == rebuiltCounts.end() ? "none" : std::to_string(it->second)) + " resumed";
            }
            return seatName + "unseen counts: other tiles";
        }
        CPlayer& seat = *live.m_pPlayers[s];
        seat.SortHandPai();
        const std::vector<SModelMatchResult> liveTable = seat.GetAllModelMatchResult(seat.GetAiMelds(), seat.m_vHandPai);
        const std::vector<SModelMatchResult>& rebuiltTable = rebuilt.m_pPlayers[s]->m_vAiTable;
        if (liveTable.size() != rebuiltTable.size())
            return seatName + "AI table: " + std::to_string(liveTable.size()) + " models live, " +
                   std::to_string(rebuiltTable.size()) + " resumed";
        for (size_t i = 0; i < liveTable.size(); ++i)
            if (!SameMatch(liveTable[i], rebuiltTable[i]))
                return seatName + "AI table entry of model " + std::to_string(liveTable[i].model_id);
    }
    return "";
}

// A file the data folder check writes and removes again.
const char DATA_DIR_PROBE_FILE[] = ".mahjong-sim-write-check";

// Makes dir when it is missing and checks that save files can be written
// and renamed in it; otherwise the problem, for the user.
std::string DataDirProblem(const std::string& dir)
{
    std::error_code error;
    if (std::filesystem::exists(dir, error) && !std::filesystem::is_directory(dir, error))
        return "is not a directory";
    std::filesystem::create_directories(dir, error);
    if (error)
        return "cannot be created: " + error.message();
    CWriter probe;
    const bool written = probe.Open(DATA_DIR_PROBE_FILE) && (probe.WriteInt(1), probe.Close());
    DeleteFile(DATA_DIR_PROBE_FILE);
    if (!written)
        return "is a directory in which files cannot be written (read-only or virtual file system?)";
    return "";
}

// Where the run's own data folder goes when TMPDIR names none: the hand is
// saved at every human turn, and renaming over a file on a disk file system
// starts writing it out each time, which a memory file system never does.
const char* const TEMP_DIR_BASES[] = {"/dev/shm", "/tmp"};

std::string MakeTempDirIn(const std::string& base)
{
    std::string pattern = base + "/mahjong-sim-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const char* dir = mkdtemp(buffer.data());
    return dir ? std::string(dir) + "/" : std::string();
}

std::string MakeTempDir()
{
    const char* base = std::getenv("TMPDIR");
    if (base && *base)
        return MakeTempDirIn(base);
    for (const char* candidate : TEMP_DIR_BASES)
        if (std::string dir = MakeTempDirIn(candidate); !dir.empty())
            return dir;
    return "";
}
}

Simulator::Simulator(SimOptions options) : options_(std::move(options)), resumeDice_(options_.seed)
{
    report_.seed = options_.seed;
    report_.minPoints = options_.minPoints;
    report_.speed = options_.speed;
}

bool Simulator::ShouldCheckResume()
{
    if (!options_.resumeCheck || justResumed_) {
        justResumed_ = false;
        return false;
    }
    std::bernoulli_distribution dice(kResumeCheckShare);
    if (dice(resumeDice_))
        resumePending_ = true;
    return resumePending_;
}

void Simulator::Fail(const std::string& what)
{
    ++report_.violations;
    if (failed_)
        return;
    failed_ = true;
    failure_ = std::string(g_failureContext) + ": " + what;
}

void Simulator::SetFailureContext(const GameScene& table)
{
    std::snprintf(g_failureContext, sizeof g_failureContext,
                  "seed %lld, match %zu, hand %d (wind round %d, hand %d of the round)", options_.seed,
                  report_.matches.size() + 1, currentMatch_.hands + 1, table.m_nWindRound, table.m_nHandInWind);
}

void Simulator::OnStateChange(const GameScene& table, int from, int to)
{
    lastStateChangeFrame_ = report_.frames;
    if (to == FRAME_WINDROUND)
        SetFailureContext(table);
    const std::string problems = table.CheckTableInvariants();
    if (!problems.empty())
        Fail("after the change from state " + std::to_string(from) + " to " + std::to_string(to) + ": " + problems);
}

void Simulator::OnHandOver(const GameScene& table)
{
    ++report_.hands;
    ++currentMatch_.hands;
    if (table.m_nFrameState == FRAME_HU) {
        ++report_.wonHands;
        const int winner = table.m_pActivePlayer->Id();
        const bool selfDrawn = IsZimoHuFan(table.m_vHuFan);
        ++currentMatch_.seats[winner].wins;
        if (selfDrawn)
            ++currentMatch_.seats[winner].selfDrawn;
        else if (table.m_pChunker)
            ++currentMatch_.seats[table.m_pChunker->Id()].chucks;
        for (int fan : table.m_vHuFan)
            ++report_.fanCounts[fan];
    } else {
        for (auto& seat : currentMatch_.seats)
            ++seat.drawnHands;
    }

    if (table.lastGameOneRound()) {
        for (int s = 0; s < kSeats; ++s)
            currentMatch_.seats[s].coins = table.m_pGameData->m_nPlayerCoinsNum[s];
        if (currentMatch_.hands != HAND_NUM_IN_MATCH)
            Fail("a match of " + std::to_string(currentMatch_.hands) + " hands");
        report_.matches.push_back(currentMatch_);
        currentMatch_ = MatchTally();
        if (static_cast<int>(report_.matches.size()) >= options_.matches)
            finished_ = true;
    }
}

void Simulator::Attach(GameScene& table)
{
    table_ = &table;
    table.SetStateChangeObserver([this, &table](int from, int to) { OnStateChange(table, from, to); });
    table.SetFrameObserver([this](double seconds) { report_.AddUpdate(seconds, frameStartState_); });
    table.SetHumanSeat(std::make_unique<SimHumanSeat>(*this, table));
}

namespace {

// What is wrong with a table rebuilt from the saved hand; empty if nothing.
std::string ResumeProblem(const ROUND_DATA_AFTER_PLAYER0_GET_CONTROL& saved, GameScene& live, GameScene& rebuilt)
{
    const auto actual = Normalised(rebuilt.MakeRoundData(false));
    if (!(saved == actual))
        return "the resumed hand differs from the saved one in its " + DescribeDifference(saved, actual);
    if (const std::string difference = DescribeKnowledgeDifference(live, rebuilt); !difference.empty())
        return "the resumed hand differs from the live one in " + difference;
    if (rebuilt.m_nFrameState != FRAME_PLAYER_OP || rebuilt.m_pActivePlayer != rebuilt.m_pPlayers[0])
        return "the resumed hand does not wait for the human's discard";
    if (const std::string problems = rebuilt.CheckTableInvariants(); !problems.empty())
        return "the resumed table: " + problems;
    return "";
}

}  // namespace

void Simulator::CheckResume(eng::Engine& engine)
{
    resumePending_ = false;
    const ROUND_DATA_AFTER_PLAYER0_GET_CONTROL onTable = table_->MakeRoundData(false);
    CGameData store;
    // The folder can vanish between the save and this read (a removed
    // mount, a swapped link): that is a failed read, not a different hand.
    if (!store.HasPlausibleRoundData()) {
        Fail("the saved hand could not be read back from the data folder");
        return;
    }
    const ROUND_DATA_AFTER_PLAYER0_GET_CONTROL onDisk = store.LoadRoundData();
    if (!(onDisk == onTable)) {
        Fail("the saved hand differs from the table in its " + DescribeDifference(onDisk, onTable));
        return;
    }

    eng::Scene* scene = GameScene::createScene(true, 0);
    GameScene* rebuilt = scene ? FindTable(scene) : nullptr;
    if (!rebuilt) {
        Fail("no table could be built from the saved hand");
        return;
    }
    std::string problem = ResumeProblem(Normalised(onDisk), *table_, *rebuilt);
    // The table reads the folder a second time: when it vanished in between,
    // that read failed and the table dealt a new hand.
    if (!problem.empty() && !CGameData().HasPlausibleRoundData())
        problem = "the saved hand could not be read back from the data folder";
    if (!problem.empty()) {
        Fail(problem);
        return;
    }

    ++report_.resumeChecks;
    justResumed_ = true;
    engine.runScene(scene);
    Attach(*rebuilt);
}

int Simulator::Run()
{
    std::signal(SIGABRT, PrintContextOnAbort);
    std::string dataDir = options_.dataDir;
    const bool ownDataDir = dataDir.empty();
    if (ownDataDir)
        dataDir = MakeTempDir();
    if (dataDir.empty()) {
        std::fprintf(stderr, "mahjong-sim: no temporary directory could be made\n");
        return 2;
    }
    SetWritablePath(dataDir);
    if (const std::string problem = DataDirProblem(dataDir); !problem.empty()) {
        std::fprintf(stderr, "mahjong-sim: the data folder %s %s\n", dataDir.c_str(), problem.c_str());
        return 2;
    }
    eng::Files::setWritableDir(dataDir);
    // Nobody listens: the dummy driver keeps the sound device closed even if
    // the sound setting is on.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
#ifdef MJ_SIM_RESOURCE_DIR
    if (std::filesystem::is_directory(MJ_SIM_RESOURCE_DIR))
        eng::Files::setResourceDir(MJ_SIM_RESOURCE_DIR);
#endif
    {
        CGameData settings;
        settings.SetGameSpeed(options_.speed);
        settings.SetSoundOn(false);
    }
    if (FailedWriteCount() > 0) {
        std::fprintf(stderr, "mahjong-sim: the settings could not be saved in %s\n", dataDir.c_str());
        return 2;
    }
    SetRandomTimeSource(SteppingTimeSource(static_cast<std::time_t>(options_.seed)));
    GameScene::SetDrawingEnabled(false);  // nothing is looked at

    int status = 0;
    {
        eng::EngineConfig config;
        config.title = "mahjong-sim";
        config.headless = true;
        // Nothing is looked at: frames run the table's schedules and actions
        // and draw nothing, into a small target.
        config.drawFrames = false;
        config.width = 128;
        config.height = 96;
        eng::Engine engine(config);

        eng::Scene* scene = GameScene::createScene(false, options_.minPoints);
        GameScene* table = scene ? FindTable(scene) : nullptr;
        if (!table) {
            std::fprintf(stderr, "mahjong-sim: the table could not be built\n");
            return 2;
        }
        engine.runScene(scene);
        SetFailureContext(*table);
        Attach(*table);

        const auto start = std::chrono::steady_clock::now();
        while (!finished_ && !failed_) {
            frameStartState_ = table_->m_nFrameState;
            engine.step(1);
            ++report_.frames;
            // Before the resume check, which would only see a stale save.
            if (FailedWriteCount() > 0)
                Fail("a save in the data folder " + dataDir + " failed");
            if (resumePending_ && !failed_)
                CheckResume(engine);
            if (report_.frames - lastStateChangeFrame_ > kStuckFrames)
                Fail("the table made no move for " + std::to_string(kStuckFrames) + " frames in state " +
                     std::to_string(table_->m_nFrameState));
        }
        report_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        engine.runScene(nullptr);
    }

    if (options_.json)
        PrintJsonReport(report_);
    else
        PrintTextReport(report_);
    if (failed_) {
        std::fprintf(stderr, "mahjong-sim: %s\n", failure_.c_str());
        status = 1;
    }
    SetRandomTimeSource(nullptr);
    if (ownDataDir) {
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }
    return status;
}
