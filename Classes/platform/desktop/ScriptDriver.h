#pragma once
// The scripted-input driver: plays a script of input events into the real
// game, one frame at a time, and checks what it sees. A script reads as the
// story it tells:
//
//   # First start: choose English, then a new match without a minimum.
//   tap lang_en            # waits until the button can be tapped
//   tap play
//   tap points_0
//   wait-state player_op   # the human's turn
//   tap-hand raised        # the drawn tile is raised: one tap discards it
//   expect discards 0 1
//
// The commands are listed in COMMANDS (ScriptDriver.cpp) and in the README.
#include <eng/Engine.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "GameScene.h"
#include "PreparedWall.h"

struct SScriptStep {
    std::string sSource;  // the script file it comes from
    int nLine = 0;
    long nAtFrame = -1;  // "at N": not before driver frame N
    std::string sCommand;
    std::vector<std::string> vArgs;
    std::string Text() const;
};

struct SScript {
    std::vector<SScriptStep> vSteps;
};

// Reads and checks a whole script, with the scripts it includes ("include
// FILE", relative to the including script); false with "FILE:LINE: problem".
bool ReadScript(const std::string& path, SScript& script, std::string& error);
bool ParseScript(const std::string& text, const std::string& sourceName, SScript& script, std::string& error);

struct SDriverConfig {
    SScript script;
    std::string sScreenshotDir = ".";
    bool bTrace = false;
    long nMaxFrames = -1;
    std::optional<SPreparedWall> preparedWall;
};

class ScriptDriver {
public:
    enum class EStatus { Running, Finished, Failed };

    ScriptDriver(eng::Engine& engine, SDriverConfig config);
    ~ScriptDriver();
    // "" when the driver has the command and takes this many arguments, else
    // what is wrong.
    static std::string CheckCommand(const std::string& name, size_t argCount);

    // The monkey's random events follow this seed.
    void SeedMonkey(unsigned seed);

    // Before each frame: runs the script's due steps (and without a script
    // only watches). After each frame: AfterFrame.
    EStatus BeforeFrame();
    void AfterFrame();
    long Frame() const { return m_nFrame; }
    long HandsOver() const { return m_nHandsOver; }
    long MatchesOver() const { return m_nMatchesOver; }
    long MonkeyEvents() const { return m_nMonkeyEvents; }
    const std::string& FailureMessage() const { return m_sFailure; }

    // Trace lines go to stdout with the frame number.
    void Trace(const std::string& text) const;

    // The result of one attempt at a step.
    enum class EStep {
        Done,       // finished; the next step may run in the same frame
        DoneFrame,  // finished after sending input; the next step runs next frame
        Again,      // not finished; try again next frame
        Fail,
    };

private:
    struct SCommand;
    static const SCommand COMMANDS[];
    static const SCommand* FindCommand(const std::string& name);

    // Steps.
    EStep RunStep(const SScriptStep& step);
    EStep Fail(const std::string& message);
    EStep WaitFor(const std::function<bool()>& done, long timeout, const std::function<std::string()>& describe);
    long StepTimeout(const SScriptStep& step, size_t argIndex) const;

    // Commands (ScriptDriver.cpp).
    EStep CmdTap(const SScriptStep& step);
    EStep CmdTapAnyway(const SScriptStep& step);
    EStep CmdDrag(const SScriptStep& step);
    EStep CmdKey(const SScriptStep& step);
    EStep CmdShot(const SScriptStep& step);
    EStep CmdWait(const SScriptStep& step);
    EStep CmdWaitGone(const SScriptStep& step);
    EStep CmdWaitState(const SScriptStep& step);
    EStep CmdWaitFrames(const SScriptStep& step);
    EStep CmdWaitScene(const SScriptStep& step);
    EStep CmdTapHand(const SScriptStep& step);
    EStep CmdSlideHand(const SScriptStep& step);
    EStep CmdTimeout(const SScriptStep& step);
    EStep CmdSetting(const SScriptStep& step);
    EStep CmdMinimise(const SScriptStep& step);
    EStep CmdRestore(const SScriptStep& step);
    EStep CmdMark(const SScriptStep& step);
    EStep CmdExpect(const SScriptStep& step);
    EStep CmdMonkey(const SScriptStep& step);
    EStep CmdPlayOn(const SScriptStep& step);
    // The window (ScriptDriverDesktop.cpp).
    EStep CmdResize(const SScriptStep& step);
    EStep CmdFullscreen(const SScriptStep& step);
    EStep CmdHoverHand(const SScriptStep& step);
    EStep CmdPlayKeys(const SScriptStep& step);
    // play-on and play-keys: `play` answers what the game asks, until the
    // step's count of hands is over.
    EStep PlayHands(const SScriptStep& step, bool (ScriptDriver::*play)(), const char* how);
    bool PlayKeysStep();
    void PressKey(int key);

    // Input.
    eng::Vec2 ScreenToEngine(float x, float y) const;
    void TapAt(eng::Vec2 point);
    // A touch from `from` to `to` over `frames` frames, moved each frame.
    void StartDrag(eng::Vec2 from, eng::Vec2 to, int frames);
    bool DragRunning() const { return m_drag.bActive; }
    void StepDrag();
    // The centre of the human's hand tile `index` as the table draws it;
    // false when the table cannot say (no table, index out of the hand).
    bool HandTileCentre(int index, eng::Vec2& centre, eng::Vec2& tileSize) const;
    bool ResolveHandIndex(const std::string& text, int& index, std::string& error) const;
    // The centre and size of the hand tile the text names.
    bool ResolveHandTile(const std::string& text, eng::Vec2& centre, eng::Vec2& tileSize, std::string& error) const;

    // Watching the game (ScriptDriverWatch.cpp).
    void WatchScene();
    void AttachTable(GameScene* table);
    void OnStateChange(GameScene& table, int from, int to);
    std::string CheckOpenViews();
    GameScene* Table() const;

    // Monkey and sensible play (ScriptDriverMonkey.cpp).
    EStep MonkeyStep();
    void MonkeyEvent();
    // A named node of the scene at random (only ready ones when readyOnly).
    eng::Node* MonkeyPickNamed(bool readyOnly);
    bool MonkeyPickHandTile(eng::Vec2& centre, eng::Vec2& size);
    bool PlayOnStep();

    eng::Engine& m_engine;
    SDriverConfig m_config;
    const std::vector<SScriptStep>& m_vSteps;
    size_t m_nNextStep = 0;
    long m_nFrame = 0;
    long m_nStepStartFrame = -1;  // the frame the current step began; -1 none
    long m_nDefaultTimeout;
    std::string m_sFailure;

    struct SDrag {
        bool bActive = false;
        eng::Vec2 from, to;
        int nFrames = 0, nDone = 0;
    } m_drag;

    // What is known of the game.
    eng::Ref<GameScene> m_pTable;  // kept alive until the driver lets go of it
    eng::Scene* m_pScene = nullptr;
    std::vector<std::string> m_vViews;
    std::set<std::string> m_setReadyNames;
    long m_nHandsOver = 0;
    long m_nMatchesOver = 0;
    long m_nStateChanges = 0;
    long m_nLastStateChangeFrame = 0;
    long m_nStoppedSince = -1;
    std::string m_sViolation;

    struct SMark {
        int nState = -1, nFrameCount = -1;
        size_t nWall = 0;
    } m_mark;

    // Monkey.
    std::mt19937 m_random;
    bool m_bMonkeyRunning = false;
    long m_nMonkeyEventsLeft = 0;
    long m_nMonkeyEvents = 0;
    long m_nMonkeyIdle = 0;
    std::string m_sMonkeyRepeat;  // a button to tap again on the next event
    bool m_bMonkeyMinimised = false;
    long m_nPlayOnIdle = 0;
    long m_nPlayOnTarget = -1;
    int m_nPlayKeysTurnStep = 0;  // play-keys: where in Left, Right, Enter the turn is
};

// The frame states by their script names ("player_op"), or -1.
int FrameStateByName(const std::string& name);
const char* FrameStateName(int state);
