#pragma once
// A table scene on the headless engine, with its own data directory, a
// recording host and a human seat whose answers a test scripts. Walls and
// hands are arranged tile by tile so that every count stays consistent.
#include <gtest/gtest.h>

#include <eng/Engine.h>
#include <eng/Files.h>

#include <algorithm>
#include <array>
#include <deque>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FileRecord.h"
#include "GameData.h"
#include "GameScene.h"
#include "HostRecorder.h"
#include "HumanSeat.h"
#include "MjPai.h"
#include "Random.h"
#include "VectorUtil.h"

// The scene's turn steps, for tests that start a turn at a chosen moment.
class GameSceneProbe {
public:
    // The seat discards the tile; the other seats are not asked yet.
    static void Discard(GameScene& t, int seat, int tile)
    {
        t.m_pActivePlayer = t.m_pPlayers[seat];
        t.m_nOutPai = tile;
        t.ActivePlayerDropPai(tile);
    }
    // The other seats' chances on the current discard.
    static void OfferDiscard(GameScene& t) { t.OnePlayerOutMjPai(); }
    // The hand's end, its pause and the human's answer after it.
    static void SettleHand(GameScene& t, bool won) { t.SettleHand(won); }
    // The active seat's ordinary draw from the front of the wall.
    static void Draw(GameScene& t, int seat)
    {
        t.m_pActivePlayer = t.m_pPlayers[seat];
        t.ActivePlayerHandInPai();
    }
};

// A human seat that records what it is asked and answers with a script:
// operation codes for the claim panel, then the autopilot's choice.
class ScriptedHuman : public IHumanSeat {
public:
    explicit ScriptedHuman(GameScene& table) : m_table(table), m_autopilot(table) {}

    void AskCpgh(const std::vector<int>& ops) override
    {
        cpghAsked.push_back(ops);
        m_pending = Pending::Cpgh;
        m_ops = ops;
    }
    void AskOption(bool isKong, const std::vector<std::vector<int>>& options) override
    {
        optionAsked.push_back(options);
        m_autopilot.AskOption(isKong, options);
        m_pending = Pending::Autopilot;
    }
    void AskDiscard(int raisedIndex) override
    {
        discardAsked.push_back(raisedIndex);
        m_autopilot.AskDiscard(raisedIndex);
        m_pending = Pending::Autopilot;
    }
    void AskContinue(bool won) override
    {
        continueAsked.push_back(won);
        m_autopilot.AskContinue(won);
        m_pending = Pending::Autopilot;
    }
    void OnTableFrame() override
    {
        if (hold)
            return;
        if (m_pending == Pending::Cpgh) {
            m_pending = Pending::None;
            if (cpghScript.empty()) {
                m_table.TouchEnded_Frame_Player_ChiPengGang(m_autopilot.ChooseCpghIndex(m_ops));
                return;
            }
            const int op = cpghScript.front();
            cpghScript.pop_front();
            auto it = std::find(m_ops.begin(), m_ops.end(), op);
            ASSERT_NE(it, m_ops.end()) << "operation " << op << " was not offered";
            m_table.TouchEnded_Frame_Player_ChiPengGang(static_cast<int>(it - m_ops.begin()));
        } else if (m_pending == Pending::Autopilot) {
            m_pending = Pending::None;
            m_autopilot.OnTableFrame();
        }
    }

    std::deque<int> cpghScript;  // operation codes to answer the claim panel with
    bool hold = false;           // answer nothing
    std::vector<std::vector<int>> cpghAsked;
    std::vector<std::vector<std::vector<int>>> optionAsked;
    std::vector<int> discardAsked;
    std::vector<bool> continueAsked;

private:
    enum class Pending { None, Cpgh, Autopilot };
    GameScene& m_table;
    CHumanAutopilot m_autopilot;
    Pending m_pending = Pending::None;
    std::vector<int> m_ops;
};

// The tiles each seat is dealt, seat 0 (the human) first.
using Hands = std::array<std::vector<int>, PLAYER_NUM>;

// A deal of no interest: 13 tiles each, none waiting on anything the wall
// is likely to give soon.
const Hands QUIET_HANDS = {{
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14},
    {21, 22, 23, 24, 25, 26, 27, 28, 29, 31, 32, 33, 34},
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 15},
    {21, 22, 23, 24, 25, 26, 27, 28, 29, 31, 32, 33, 35},
}};

// Seat 0 holds four 7 characters to declare as a concealed kong; the
// computer seats hold runs of bamboo and dots and a wind each.
const Hands CONCEALED_KONG_OF_7 = {{
    {7, 7, 7, 7, 1, 2, 3, 11, 12, 13, 21, 22, 23},
    {14, 15, 16, 17, 18, 19, 24, 25, 26, 27, 28, 29, 31},
    {14, 15, 16, 17, 18, 19, 24, 25, 26, 27, 28, 29, 32},
    {14, 15, 16, 17, 18, 19, 24, 25, 26, 27, 28, 29, 33},
}};

// The hands with seat 0's replaced by `human`.
inline Hands WithHumanHand(Hands hands, std::vector<int> human)
{
    hands[0] = std::move(human);
    return hands;
}

// Seat 3 (14 tiles) is to discard a 9 characters; the seats among
// `waiting` (0 to 2) win on it, the others wait on other tiles.
inline Hands HandsForSeat3sNine(std::initializer_list<int> waiting)
{
    const auto waits = [&](int seat) { return std::find(waiting.begin(), waiting.end(), seat) != waiting.end(); };
    return {{
        {1, 1, 1, 2, 3, 4, 5, 6, 7, 11, 12, 13, waits(0) ? 9 : 34},
        {21, 21, 21, 22, 23, 24, 25, 26, 27, 14, 15, 16, waits(1) ? 9 : 34},
        waits(2) ? std::vector<int>{31, 31, 31, 32, 32, 32, 33, 33, 33, 17, 18, 19, 9}
                 : std::vector<int>{17, 18, 19, 28, 29, 31, 31, 32, 32, 33, 34, 35, 36},
        {9, 8, 8, 8, 3, 4, 5, 6, 7, 12, 13, 14, 15, 16},
    }};
}

class GameTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/mahjong-game-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = std::string(pattern) + "/";
        SetWritablePath(m_dir);
        eng::Files::setWritableDir(m_dir);
        SetHost(&host);
        {
            CGameData settings;
            settings.SetSoundOn(false);
            settings.SetGameSpeed(GAME_SPEED_MIN);
        }
        SetRandomTimeSource(SteppingTimeSource(1000));
        engine = HeadlessEngine(int(screenSize.width), int(screenSize.height));
    }

    void TearDown() override
    {
        EXPECT_TRUE(violations.empty()) << violations.front();
        engine->runScene(nullptr);
        table = nullptr;
        engine.reset();
        eng::drainFloatingObjects();
        SetHost(nullptr);
        SetRandomTimeSource(nullptr);
        SetWritablePath("");
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    // The engine anew at this size, the table leaving with the old one: for
    // tests that draw at a real screen's size (they set the resource folder).
    void UseScreen(int width, int height)
    {
        engine->runScene(nullptr);
        table = nullptr;
        engine.reset();
        eng::drainFloatingObjects();
        engine = HeadlessEngine(width, height);
    }

    // A new table scene, running, with the scripted human and the checks.
    void OpenTable(bool resume = false, int minPoints = 0)
    {
        eng::Scene* scene = GameScene::createScene(resume, minPoints);
        ASSERT_NE(scene, nullptr);
        engine->runScene(scene);
        table = nullptr;
        for (const auto& child : scene->children())
            if (auto* t = dynamic_cast<GameScene*>(child.get()))
                table = t;
        ASSERT_NE(table, nullptr);
        if (scriptedHuman) {
            auto seat = std::make_unique<ScriptedHuman>(*table);
            human = seat.get();
            table->SetHumanSeat(std::move(seat));
        }
        table->SetStateChangeObserver([this](int, int to) {
            states.push_back(to);
            const std::string problems = table->CheckTableInvariants();
            if (!problems.empty())
                violations.push_back(problems);
        });
    }

    CPlayer& Seat(int i) { return *table->m_pPlayers[i]; }

    // Runs frames until the condition holds; false when it never did.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 20000)
    {
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            engine->step(1);
        }
        return done();
    }
    bool StepUntilState(int state, int maxFrames = 20000)
    {
        return StepUntil([&] { return table->m_nFrameState == state; }, maxFrames);
    }

    // A fresh hand whose seats hold exactly these tiles (13 or 14 each),
    // dealt from a newly shuffled wall; seat `dealer` deals.
    void Arrange(const Hands& hands, int dealer = 0)
    {
        table->m_nHandInWind = dealer;
        table->m_pDealer = &Seat(dealer);
        table->NewGame();
        for (int s = 0; s < PLAYER_NUM; ++s) {
            for (int pai : hands[s]) {
                auto& wall = table->m_mjManager.m_vSupplyPai;
                auto it = std::find(wall.begin(), wall.end(), pai);
                ASSERT_NE(it, wall.end()) << "tile " << pai << " is used up";
                wall.erase(it);
                Seat(s).DealMjPai(pai);
            }
            Seat(s).SortHandPai();
            Seat(s).InitAiTable();
        }
        table->m_pActivePlayer = &Seat(dealer);
    }

    // A fresh hand of no interest, seat `dealer` dealing.
    void DealQuietHands(int dealer = 0) { Arrange(QUIET_HANDS, dealer); }

    // Moves the first copy of a tile to the front (next draw) or the back
    // (next replacement) of the wall.
    void PutFront(int pai) { MoveInWall(pai, true); }
    void PutBack(int pai) { MoveInWall(pai, false); }

    // Everything in the wall but its first `keep` tiles goes to a discard
    // area (flowers to the seat's flowers), counted as seen by every seat.
    void EmptyWallInto(int seat, size_t keep)
    {
        CMjManager& manager = table->m_mjManager;
        while (manager.m_vSupplyPai.size() > keep) {
            const int pai = manager.m_vSupplyPai.back();
            manager.m_vSupplyPai.pop_back();
            if (IsFlowerPai(pai)) {
                Seat(seat).m_vFlowerPai.push_back(pai);
                continue;
            }
            manager.m_vSeabedPai[seat].push_back(pai);
            for (auto& unseen : manager.m_mapNotExposed)
                --unseen[pai];
        }
    }

    // A pung of `pai` made by `seat` from a discard of `from`, which first
    // draws the tile.
    void MakePung(int seat, int from, int pai)
    {
        auto& wall = table->m_mjManager.m_vSupplyPai;
        auto it = std::find(wall.begin(), wall.end(), pai);
        ASSERT_NE(it, wall.end());
        wall.erase(it);
        Seat(from).DealMjPai(pai);
        Seat(from).HandOutOneMjPai(pai);
        int drop = pai;
        Seat(seat).DeadOneGroup({pai, pai, pai}, &drop);
    }

    // Set by a derived fixture's constructor: the screen, and whether the
    // table gets the scripted human (else the seat its factory makes).
    eng::Size screenSize{64, 48};
    bool scriptedHuman = true;

    std::unique_ptr<eng::Engine> engine;
    CHostRecorder host;
    GameScene* table = nullptr;
    ScriptedHuman* human = nullptr;
    std::vector<int> states;
    std::vector<std::string> violations;

private:
    static std::unique_ptr<eng::Engine> HeadlessEngine(int width, int height)
    {
        eng::EngineConfig config;
        config.headless = true;
        config.width = width;
        config.height = height;
        return std::make_unique<eng::Engine>(config);
    }

    void MoveInWall(int pai, bool front)
    {
        auto& wall = table->m_mjManager.m_vSupplyPai;
        auto it = std::find(wall.begin(), wall.end(), pai);
        ASSERT_NE(it, wall.end()) << "tile " << pai << " is not in the wall";
        wall.erase(it);
        if (front)
            wall.insert(wall.begin(), pai);
        else
            wall.push_back(pai);
    }

    std::string m_dir;
};
