#pragma once
// Plays whole matches headless with the real table scene: seat 0 on
// autopilot, the invariants checked after every state change, and with
// --resume-check the table rebuilt from its save at random human turns.
#include <memory>
#include <random>
#include <string>

#include "SimOptions.h"
#include "SimReport.h"

class GameScene;
namespace eng {
class Engine;
}

class Simulator {
public:
    explicit Simulator(SimOptions options);
    // Runs the matches; the exit status: 0 when every check held.
    int Run();
    const RunReport& Report() const { return report_; }

    // Called by the seat that plays for the human.
    void OnHandOver(const GameScene& table);
    bool WantsMoreHands() const { return !finished_; }
    bool ShouldCheckResume();

private:
    void Attach(GameScene& table);
    void OnStateChange(const GameScene& table, int from, int to);
    void Fail(const std::string& what);
    void CheckResume(eng::Engine& engine);
    void SetFailureContext(const GameScene& table);

    SimOptions options_;
    RunReport report_;
    MatchTally currentMatch_;
    GameScene* table_ = nullptr;
    std::mt19937_64 resumeDice_;
    bool finished_ = false;
    bool failed_ = false;
    bool resumePending_ = false;
    bool justResumed_ = false;
    long long lastStateChangeFrame_ = 0;
    int frameStartState_ = 0;
    std::string failure_;
};
