/*
 * Parses test scripts into a flat list of steps and plays them against the engine, frame by frame.
 * The parser expands repeats and includes and checks each command against a table, which also
 * holds the member function that runs it. BeforeFrame runs steps until one has to wait or needs a
 * frame to take effect; AfterFrame advances the frame counter that waits, "at" steps and the frame
 * limit are measured by. A step's result decides whether the next one follows at once, comes a
 * frame later or never. The first failure ends the run, with the step's place in the script in its
 * message.
 */
#include "ScriptDriver.h"

#include <eng/Input.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include "FileRecord.h"
#include "GameData.h"
#include "GameScene.h"
#include "SceneQuery.h"
#include "TextParse.h"
#include "UIMainMenu.h"

namespace {
const long DEFAULT_WAIT_FRAMES = 1800;  // 30 s of game time
const int DEFAULT_DRAG_FRAMES = 10;
const float SLIDE_TILE_HEIGHTS = 1.2f;  // how far slide-hand moves the tile up

// Indexed by the state's number, so the order matters: player_op is 2 and hu is 13. If
// FRAME_STATE_NUM grows without a new name here, the last entries are null and FrameStateByName
// compares against a null pointer.
const char* const FRAME_STATE_NAMES[FRAME_STATE_NUM] = {
    "send_mjpai", "buhua",       "player_op", "npc_out_mjpai", "qiangganghu", "player_outpai", "player_chipenggang",
    "unused_7",   "npc_chipenggang", "huangpai", "singlebuhua", "dice",       "windround",     "hu"};

struct SKeyName {
    const char* szName;
    int nKey;
};
const SKeyName KEY_NAMES[] = {
    {"back", eng::Key::Back},   {"escape", eng::Key::Back}, {"backspace", eng::Key::Backspace},
    {"enter", eng::Key::Enter}, {"space", eng::Key::Space}, {"left", eng::Key::Left},
    {"right", eng::Key::Right}, {"up", eng::Key::Up},       {"down", eng::Key::Down},
    {"home", eng::Key::Home},   {"end", eng::Key::End},     {"tab", eng::Key::Tab},
    {"ctrl", eng::Key::Ctrl},   {"alt", eng::Key::Alt},     {"shift", eng::Key::Shift}};

int KeyByName(const std::string& name)
{
    for (const SKeyName& entry : KEY_NAMES)
        if (name == entry.szName)
            return entry.nKey;
    // Letters are folded to lower case, so "A" and "a" both give Char + 'a'.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return eng::Key::Char + std::tolower(static_cast<unsigned char>(name[0]));
    return eng::Key::Unknown;
}

bool ParseFloat(const std::string& text, float& out)
{
    // strtof would leave `end` on the terminator of an empty text, which the last line would take
    // for success.
    if (text.empty())
        return false;
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    // The whole text has to be used up: "12.5" passes, "12px" stops at the 'p' and fails.
    return *end == '\0';
}

// Leaves `out` as it was on failure. StepTimeout and CmdTimeout depend on that to keep the timeout
// they had.
bool ParseInt(const std::string& text, long long low, long long high, long& out)
{
    long long value = 0;
    if (!ParseWholeNumber(text, low, high, value))
        return false;
    out = static_cast<long>(value);
    return true;
}

bool ParseOnOff(const std::string& text, bool& out)
{
    if (text == "on" || text == "yes") {
        out = true;
        return true;
    }
    if (text == "off" || text == "no") {
        out = false;
        return true;
    }
    return false;
}

bool IsNumber(const std::string& text)
{
    float ignored = 0;
    return ParseFloat(text, ignored);
}

struct SLanguageName {
    const char* szName;
    int nLanguage;
};
const SLanguageName LANGUAGE_NAMES[] = {{"en", LANGUAGE_ENGLISH}, {"zh-hant", LANGUAGE_TRADITIONAL},
                                        {"zh-hans", LANGUAGE_SIMPLIFIED}};

int LanguageByName(const std::string& text)
{
    for (const SLanguageName& entry : LANGUAGE_NAMES)
        if (text == entry.szName)
            return entry.nLanguage;
    // Anything that is not a known name may still be the language's number; -1 stands for neither.
    long number = -1;
    return ParseInt(text, 0, LANGUAGE_NUM - 1, number) ? static_cast<int>(number) : -1;
}
}

int FrameStateByName(const std::string& name)
{
    for (int state = 0; state < FRAME_STATE_NUM; ++state)
        if (name == FRAME_STATE_NAMES[state])
            return state;
    // Numbers work as well as names, so "2" and "player_op" give the same state.
    long number = -1;
    return ParseInt(name, 0, FRAME_STATE_NUM - 1, number) ? static_cast<int>(number) : -1;
}

const char* FrameStateName(int state)
{
    return state >= 0 && state < FRAME_STATE_NUM ? FRAME_STATE_NAMES[state] : "?";
}

std::string SScriptStep::Text() const
{
    // Rebuilt from the tokens, so messages show a step with single blanks and without its script
    // comment or "at" prefix.
    std::string text = sCommand;
    for (const std::string& arg : vArgs)
        text += " " + arg;
    return text;
}

// ---- the command table ------------------------------------------------------

struct ScriptDriver::SCommand {
    const char* szName;
    // The counts leave out the command's own name: "tap X Y" has two arguments.
    int nMinArgs, nMaxArgs;
    const char* szUsage;
    EStep (ScriptDriver::*run)(const SScriptStep&);
};

// The argument counts here are what lets the command functions read vArgs[0] without looking at
// its size. A new command needs a row with its true minimum.
const ScriptDriver::SCommand ScriptDriver::COMMANDS[] = {
    {"tap", 1, 2, "tap X Y | tap NAME [TIMEOUT]", &ScriptDriver::CmdTap},
    {"tap-anyway", 1, 1, "tap-anyway NAME", &ScriptDriver::CmdTapAnyway},
    {"drag", 4, 5, "drag X1 Y1 X2 Y2 [FRAMES]", &ScriptDriver::CmdDrag},
    {"key", 1, 1, "key NAME|LETTER|DIGIT|MOD+KEY (ctrl+c)", &ScriptDriver::CmdKey},
    {"resize", 2, 2, "resize W H", &ScriptDriver::CmdResize},
    {"fullscreen", 1, 1, "fullscreen on|off|toggle", &ScriptDriver::CmdFullscreen},
    {"hover-hand", 1, 1, "hover-hand INDEX|-N|raised", &ScriptDriver::CmdHoverHand},
    {"play-keys", 1, 1, "play-keys HANDS (the keyboard only)", &ScriptDriver::CmdPlayKeys},
    {"shot", 1, 1, "shot NAME", &ScriptDriver::CmdShot},
    {"wait", 1, 2, "wait NAME [TIMEOUT]", &ScriptDriver::CmdWait},
    {"wait-gone", 1, 2, "wait-gone NAME [TIMEOUT]", &ScriptDriver::CmdWaitGone},
    {"wait-state", 1, 2, "wait-state STATE [TIMEOUT]", &ScriptDriver::CmdWaitState},
    {"wait-frames", 1, 1, "wait-frames N", &ScriptDriver::CmdWaitFrames},
    {"wait-scene", 1, 2, "wait-scene menu|table [TIMEOUT]", &ScriptDriver::CmdWaitScene},
    {"tap-hand", 1, 1, "tap-hand INDEX|-N|raised", &ScriptDriver::CmdTapHand},
    {"slide-hand", 1, 2, "slide-hand INDEX|-N|raised [FRAMES]", &ScriptDriver::CmdSlideHand},
    {"timeout", 1, 1, "timeout FRAMES", &ScriptDriver::CmdTimeout},
    {"setting", 2, 2, "setting speed N | setting sound|suggest on|off", &ScriptDriver::CmdSetting},
    {"minimise", 0, 0, "minimise", &ScriptDriver::CmdMinimise},
    {"restore", 0, 0, "restore", &ScriptDriver::CmdRestore},
    {"mark", 0, 0, "mark", &ScriptDriver::CmdMark},
    {"expect", 1, 3, "expect WHAT [ARGS] (see the README)", &ScriptDriver::CmdExpect},
    {"monkey", 1, 1, "monkey EVENTS", &ScriptDriver::CmdMonkey},
    {"play-on", 1, 1, "play-on HANDS", &ScriptDriver::CmdPlayOn},
};

const ScriptDriver::SCommand* ScriptDriver::FindCommand(const std::string& name)
{
    for (const SCommand& command : COMMANDS)
        if (name == command.szName)
            return &command;
    return nullptr;
}

// Checks the name and the number of arguments, not their values; those are judged when the step
// runs. An empty text means the command is acceptable.
std::string ScriptDriver::CheckCommand(const std::string& name, size_t argCount)
{
    const SCommand* command = FindCommand(name);
    if (!command)
        return "unknown command '" + name + "'";
    const int args = static_cast<int>(argCount);
    if (args < command->nMinArgs || args > command->nMaxArgs)
        return std::string("usage: ") + command->szUsage;
    return "";
}

// The steps are taken from m_config, not from `config`, which has been moved from by then. This
// needs m_config to be declared before m_vSteps in the class. The fixed seed 1 makes runs alike
// unless SeedMonkey sets another.
ScriptDriver::ScriptDriver(eng::Engine& engine, SDriverConfig config)
    : m_engine(engine), m_config(std::move(config)), m_vSteps(m_config.script.vSteps),
      m_nDefaultTimeout(DEFAULT_WAIT_FRAMES), m_random(1)
{
}

ScriptDriver::~ScriptDriver()
{
    AttachTable(nullptr);
}

void ScriptDriver::SeedMonkey(unsigned seed)
{
    m_random.seed(seed);
}

namespace {
// Also stops a script that includes itself: the main script has depth 0, and an include found at
// depth 8 is refused.
const int MAX_INCLUDE_DEPTH = 8;

// Declared ahead because reading and parsing call each other for includes.
bool ParseScriptAt(const std::string& text, const std::string& sourceName, SScript& script, std::string& error,
                   int depth);

// Does not clear `script`, so that an included file adds its steps after those already read.
bool ReadScriptAt(const std::string& path, SScript& script, std::string& error, int depth)
{
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot read the script";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseScriptAt(text.str(), path, script, error, depth);
}
}

bool ReadScript(const std::string& path, SScript& script, std::string& error)
{
    // Cleared only in the two public entry points, at depth 0; doing it deeper would drop the
    // including script's steps.
    script = SScript();
    return ReadScriptAt(path, script, error, 0);
}

bool ParseScript(const std::string& text, const std::string& sourceName, SScript& script, std::string& error)
{
    script = SScript();
    return ParseScriptAt(text, sourceName, script, error, 0);
}

namespace {
bool ParseScriptAt(const std::string& text, const std::string& sourceName, SScript& script, std::string& error,
                   int depth)
{
    // An open repeat keeps the index of its first step rather than an iterator, since adding steps
    // can move the vector's storage.
    struct SRepeat {
        size_t nFirstStep;
        long nTimes;
        int nLine;
    };
    // Works as a stack for nested repeats. Each file has its own, so a repeat must be closed in
    // the file that opens it.
    std::vector<SRepeat> repeats;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::vector<std::string> tokens;
        for (std::string word; words >> word;)
            tokens.push_back(word);
        if (tokens.empty())
            continue;
        // Builds the "file:line: " prefix when called, so it is used just for errors.
        auto where = [&] { return sourceName + ":" + std::to_string(number) + ": "; };
        if (tokens[0] == "repeat") {
            long times = 0;
            if (tokens.size() != 2 || !ParseInt(tokens[1], 1, 1000000, times)) {
                error = where() + "repeat takes a count: repeat N ... end";
                return false;
            }
            repeats.push_back({script.vSteps.size(), times, number});
            continue;
        }
        if (tokens[0] == "end") {
            if (tokens.size() != 1 || repeats.empty()) {
                error = where() + "end closes a repeat";
                return false;
            }
            // An end closes the innermost open repeat.
            const SRepeat block = repeats.back();
            repeats.pop_back();
            // The body is copied first, because inserting a vector's own range into itself is not
            // allowed.
            const std::vector<SScriptStep> body(script.vSteps.begin() + static_cast<long>(block.nFirstStep),
                                                script.vSteps.end());
            // Starts at 1 because the body is already there once. With "repeat 3" around two
            // steps, two more copies are added, six steps in all; an outer "repeat 2" would then
            // double those.
            for (long k = 1; k < block.nTimes; ++k)
                script.vSteps.insert(script.vSteps.end(), body.begin(), body.end());
            continue;
        }
        if (tokens[0] == "include") {
            if (tokens.size() != 2 || depth >= MAX_INCLUDE_DEPTH) {
                error = where() + "include takes one script file (and includes go at most 8 deep)";
                return false;
            }
            // Relative to the including script; an absolute path stands as it is.
            const std::filesystem::path path = std::filesystem::path(sourceName).parent_path() / tokens[1];
            // An error inside the included file already names that file and its line, so it is
            // passed on unchanged.
            if (!ReadScriptAt(path.string(), script, error, depth + 1))
                return false;
            continue;
        }
        SScriptStep step;
        step.sSource = sourceName;
        step.nLine = number;
        size_t first = 0;
        // "at 120 tap start" gives nAtFrame 120, and `first` = 2 makes "tap" the command and
        // "start" its argument. The frame is counted from the start of the run, so the later
        // copies of such a step in a repeat do not wait again.
        if (tokens[0] == "at") {
            if (tokens.size() < 3 || !ParseInt(tokens[1], 0, 1LL << 40, step.nAtFrame)) {
                error = where() + "'at' takes a frame number and a command: at FRAME COMMAND ...";
                return false;
            }
            first = 2;
        }
        step.sCommand = tokens[first];
        step.vArgs.assign(tokens.begin() + static_cast<long>(first) + 1, tokens.end());
        // Checked while reading, so a mistyped command fails before the first frame is played.
        // RunStep relies on it too.
        const std::string problem = ScriptDriver::CheckCommand(step.sCommand, step.vArgs.size());
        if (!problem.empty()) {
            error = where() + problem;
            return false;
        }
        script.vSteps.push_back(step);
    }
    // With several repeats left open, the innermost one is reported.
    if (!repeats.empty()) {
        error = sourceName + ":" + std::to_string(repeats.back().nLine) + ": repeat without end";
        return false;
    }
    return true;
}
}

void ScriptDriver::Trace(const std::string& text) const
{
    if (m_config.bTrace)
        std::printf("[%ld] %s\n", m_nFrame, text.c_str());
}

// ---- running ----------------------------------------------------------------

ScriptDriver::EStatus ScriptDriver::BeforeFrame()
{
    WatchScene();
    // A violation noted after the last frame ends the run here, before another step can act on the
    // broken state.
    if (!m_sViolation.empty()) {
        Fail(m_sViolation);
        return EStatus::Failed;
    }
    // Once quitting has been requested no more frames are awaited: the remaining steps run in one
    // go, "at" frames are not looked at, and only a Fail result stops them.
    if (m_engine.quitRequested()) {
        // Only checks may follow the end of the application.
        for (; m_nNextStep < m_vSteps.size(); ++m_nNextStep) {
            const SScriptStep& step = m_vSteps[m_nNextStep];
            if (step.sCommand != "expect") {
                Fail("the application ended before this step");
                return EStatus::Failed;
            }
            if (RunStep(step) == EStep::Fail)
                return EStatus::Failed;
        }
        return EStatus::Finished;
    }
    // A limit of 0 or less means no limit. Reaching it is a failure while steps remain, but a
    // normal end for a run without a script.
    if (m_config.nMaxFrames > 0 && m_nFrame >= m_config.nMaxFrames) {
        if (m_nNextStep < m_vSteps.size()) {
            Fail("reached --max-frames " + std::to_string(m_config.nMaxFrames) + " before this step");
            return EStatus::Failed;
        }
        return EStatus::Finished;
    }
    // A drag spans several frames, and no step runs until it is over. The frame that lifts the
    // finger returns here as well, so the next step comes a frame later.
    if (DragRunning()) {
        StepDrag();
        return EStatus::Running;
    }
    // Steps that need no frame, such as settings and waits already met, follow each other within
    // one frame.
    while (m_nNextStep < m_vSteps.size()) {
        const SScriptStep& step = m_vSteps[m_nNextStep];
        // A frame number already passed does not hold the step back; it runs as soon as its turn
        // comes.
        if (step.nAtFrame > m_nFrame)
            return EStatus::Running;
        // Negative means the step has not been tried yet. A waiting step comes through here every
        // frame, but keeps its first frame for the timeout and is traced once.
        if (m_nStepStartFrame < 0) {
            m_nStepStartFrame = m_nFrame;
            Trace("line " + std::to_string(step.nLine) + ": " + step.Text());
        }
        const EStep result = RunStep(step);
        if (result == EStep::Fail)
            return EStatus::Failed;
        if (result == EStep::Again)
            return EStatus::Running;
        // The next step must start with a clean start frame, or its timeout would count from this
        // step's beginning.
        ++m_nNextStep;
        m_nStepStartFrame = -1;
        // Input given now takes effect in the coming frame, so the following step must not look at
        // the scene before that.
        if (result == EStep::DoneFrame)
            return EStatus::Running;
    }
    // Without a script the driver only watches until --max-frames.
    return m_vSteps.empty() ? EStatus::Running : EStatus::Finished;
}

void ScriptDriver::AfterFrame()
{
    // Counted before the checks, so a frame number in a message is the number of frames completed.
    ++m_nFrame;
    WatchScene();
    // The first violation is kept; a later one, perhaps only its consequence, does not replace it.
    if (m_sViolation.empty())
        m_sViolation = CheckOpenViews();
}

ScriptDriver::EStep ScriptDriver::RunStep(const SScriptStep& step)
{
    // No null check: the parser let only known commands through.
    const SCommand* command = FindCommand(step.sCommand);
    return (this->*(command->run))(step);
}

// Returns EStep::Fail so that a command can write "return Fail(...)". The step at m_nNextStep is
// the one blamed, which is why BeforeFrame advances that index only after a step has succeeded.
ScriptDriver::EStep ScriptDriver::Fail(const std::string& message)
{
    if (m_nNextStep < m_vSteps.size()) {
        const SScriptStep& step = m_vSteps[m_nNextStep];
        m_sFailure = step.sSource + ":" + std::to_string(step.nLine) + ": " + step.Text() + ": " + message;
    } else {
        m_sFailure = message;
    }
    m_sFailure += " (frame " + std::to_string(m_nFrame) + ")";
    return EStep::Fail;
}

ScriptDriver::EStep ScriptDriver::WaitFor(const std::function<bool()>& done, long timeout,
                                          const std::function<std::string()>& describe)
{
    // Tested before the timeout, so a condition that comes true on the last allowed frame still
    // passes. A wait begun at frame 100 with timeout 60 is tried up to and including frame 160.
    if (done())
        return EStep::Done;
    // `describe` is called at this point alone, so it tells the state at the moment of giving up.
    if (m_nFrame - m_nStepStartFrame >= timeout)
        return Fail("still waiting after " + std::to_string(timeout) + " frames: " + describe());
    return EStep::Again;
}

long ScriptDriver::StepTimeout(const SScriptStep& step, size_t argIndex) const
{
    long timeout = m_nDefaultTimeout;
    // A missing or unreadable argument leaves the default in `timeout`.
    if (step.vArgs.size() > argIndex)
        ParseInt(step.vArgs[argIndex], 1, 1LL << 40, timeout);
    return timeout;
}

GameScene* ScriptDriver::Table() const
{
    return m_pTable;
}

// ---- input ------------------------------------------------------------------

eng::Vec2 ScriptDriver::ScreenToEngine(float x, float y) const
{
    // Scripts give pixels as screenshots show them: from the top-left corner.
    return {x, m_engine.visibleSize().height - y};
}

void ScriptDriver::TapAt(eng::Vec2 point)
{
    m_engine.input().tap(point);
}

void ScriptDriver::StartDrag(eng::Vec2 from, eng::Vec2 to, int frames)
{
    m_drag.bActive = true;
    m_drag.from = from;
    m_drag.to = to;
    // At least one frame, since StepDrag divides by this number.
    m_drag.nFrames = frames < 1 ? 1 : frames;
    m_drag.nDone = 0;
    // The finger goes down in this frame; the moves follow from BeforeFrame, one per frame.
    m_engine.input().touchBegan(from);
}

void ScriptDriver::StepDrag()
{
    ++m_drag.nDone;
    // The part of the way covered: after 4 of 10 frames t is 0.4, and the last frame has t = 1,
    // which ends at the target.
    const float t = static_cast<float>(m_drag.nDone) / static_cast<float>(m_drag.nFrames);
    const eng::Vec2 at(m_drag.from.x + (m_drag.to.x - m_drag.from.x) * t,
                       m_drag.from.y + (m_drag.to.y - m_drag.from.y) * t);
    m_engine.input().touchMoved(at);
    // The touch is moved to the end point before it is lifted there, so the last stretch is seen
    // as movement too.
    if (m_drag.nDone >= m_drag.nFrames) {
        m_engine.input().touchEnded(at);
        m_drag.bActive = false;
    }
}

bool ScriptDriver::HandTileCentre(int index, eng::Vec2& centre, eng::Vec2& tileSize) const
{
    GameScene* table = Table();
    // The hand meant is that of player 0. An index outside it gives false and leaves the outputs
    // untouched.
    if (!table || index < 0 || index >= static_cast<int>(table->m_pPlayers[0]->m_vHandPai.size()))
        return false;
    // Where the touch handling looks for it: the touched tile drawn lifted.
    const eng::Rect rect = table->GetPlayer0HandPaiRect(index, table->m_nTouchedHandIndex);
    // The layout's rectangles hang down from their top-left corner.
    centre = {rect.x + rect.width / 2, rect.y - rect.height / 2};
    tileSize = {rect.width, rect.height};
    return true;
}

bool ScriptDriver::ResolveHandIndex(const std::string& text, int& index, std::string& error) const
{
    GameScene* table = Table();
    if (!table) {
        error = "no table";
        return false;
    }
    const int size = static_cast<int>(table->m_pPlayers[0]->m_vHandPai.size());
    if (text == "raised") {
        // A negative selection means that no tile is raised.
        index = table->m_nSelectedHandIndex;
        if (index < 0) {
            error = "no tile is raised";
            return false;
        }
        return true;
    }
    long number = 0;
    // For 14 tiles the range is -14..13. With an empty hand it becomes 0..-1, which no number
    // fits.
    if (!ParseInt(text, -size, size - 1, number)) {
        error = "the hand has " + std::to_string(size) + " tiles: give 0.." + std::to_string(size - 1) +
                ", -1 for the last, or raised";
        return false;
    }
    // Negative numbers count from the end: with 14 tiles, -1 gives 13 and -14 gives 0.
    index = static_cast<int>(number < 0 ? size + number : number);
    return true;
}

// ---- commands -----------------------------------------------------------------

ScriptDriver::EStep ScriptDriver::CmdTap(const SScriptStep& step)
{
    float x = 0, y = 0;
    // Two numbers are a position. "tap start 60" fails at "start" and is taken as a name with a
    // timeout.
    if (step.vArgs.size() == 2 && ParseFloat(step.vArgs[0], x) && ParseFloat(step.vArgs[1], y)) {
        TapAt(ScreenToEngine(x, y));
        return EStep::DoneFrame;
    }
    // A number in first place that did not form a position is refused, rather than waited for as a
    // node's name.
    if (IsNumber(step.vArgs[0]))
        return Fail("usage: tap X Y | tap NAME [TIMEOUT]");
    const std::string& name = step.vArgs[0];
    // Takes the same arguments as "wait", so the timeout is read from the same place. Until the
    // node is ready its result is handed on, and the whole tap is tried again next frame.
    const EStep ready = CmdWait(step);
    if (ready != EStep::Done)
        return ready;
    // The second lookup finds a node, because the wait has just seen it ready in this same frame.
    TapAt(NodeCentre(*FindNamedNode(m_engine.runningScene(), name)));
    return EStep::DoneFrame;
}

ScriptDriver::EStep ScriptDriver::CmdTapAnyway(const SScriptStep& step)
{
    // Where the node is, whether it takes taps or not: a second tap during a
    // fade, a tap on a disabled button.
    eng::Node* node = FindNamedNode(m_engine.runningScene(), step.vArgs[0]);
    if (!node)
        return Fail("'" + step.vArgs[0] + "' is absent");
    TapAt(NodeCentre(*node));
    return EStep::DoneFrame;
}

ScriptDriver::EStep ScriptDriver::CmdDrag(const SScriptStep& step)
{
    float v[4];
    for (int i = 0; i < 4; ++i)
        if (!ParseFloat(step.vArgs[i], v[i]))
            return Fail("positions are numbers");
    long frames = DEFAULT_DRAG_FRAMES;
    // The upper bound also keeps the count within an int for the cast below.
    if (step.vArgs.size() > 4 && !ParseInt(step.vArgs[4], 1, 100000, frames))
        return Fail("FRAMES is a count from 1");
    StartDrag(ScreenToEngine(v[0], v[1]), ScreenToEngine(v[2], v[3]), static_cast<int>(frames));
    return EStep::DoneFrame;
}

ScriptDriver::EStep ScriptDriver::CmdKey(const SScriptStep& step)
{
    // "ctrl+c": the keys before the last are held while it is pressed.
    std::vector<int> keys;
    std::string rest = step.vArgs[0];
    // Searching from position 1 leaves a leading '+' in its part. "ctrl+shift+c" is cut into ctrl
    // and shift here, and the c is added after the loop.
    for (size_t plus; (plus = rest.find('+', 1)) != std::string::npos; rest = rest.substr(plus + 1))
        keys.push_back(KeyByName(rest.substr(0, plus)));
    keys.push_back(KeyByName(rest));
    // All names are checked before the first press, so a bad one cannot leave a modifier held
    // down.
    for (int key : keys)
        if (key == eng::Key::Unknown)
            return Fail("unknown key (back, backspace, enter, space, left, right, up, down, home, end, tab, ctrl, alt, "
                        "shift, a letter or digit, or MOD+KEY)");
    for (int key : keys)
        m_engine.input().keyPressed(key);
    // Released in reverse, so modifiers stay down until the main key is up. Presses and releases
    // all fall in one frame.
    for (auto it = keys.rbegin(); it != keys.rend(); ++it)
        m_engine.input().keyReleased(*it);
    return EStep::DoneFrame;
}

ScriptDriver::EStep ScriptDriver::CmdShot(const SScriptStep& step)
{
    const std::string path = m_config.sScreenshotDir + "/" + step.vArgs[0] + ".png";
    if (!m_engine.saveScreenshot(path))
        return Fail("cannot write " + path);
    Trace("shot " + path);
    // No input was given, so the next step may run in the same frame.
    return EStep::Done;
}

ScriptDriver::EStep ScriptDriver::CmdWait(const SScriptStep& step)
{
    const std::string name = step.vArgs[0];
    // The node is looked up again on every try, as it may be created or removed between frames.
    return WaitFor([&] {
        eng::Node* node = FindNamedNode(m_engine.runningScene(), name);
        return node && IsNodeReady(*node);
    }, StepTimeout(step, 1), [&] {
        return "'" + name + "' is " + NodeReadiness(FindNamedNode(m_engine.runningScene(), name));
    });
}

ScriptDriver::EStep ScriptDriver::CmdWaitGone(const SScriptStep& step)
{
    const std::string name = step.vArgs[0];
    return WaitFor([&] {
        eng::Node* node = FindNamedNode(m_engine.runningScene(), name);
        // A node that still exists but is hidden counts as gone.
        return !node || !node->isVisibleInTree();
    }, StepTimeout(step, 1), [&] { return "'" + name + "' is still there"; });
}

ScriptDriver::EStep ScriptDriver::CmdWaitState(const SScriptStep& step)
{
    // The name is judged only now, as the parser checks no more than the number of arguments.
    const int state = FrameStateByName(step.vArgs[0]);
    if (state < 0)
        return Fail("unknown frame state (a number 0..13 or a name such as player_op)");
    // Having no table is not an error here: the wait goes on until one appears in that state or
    // time runs out.
    return WaitFor([&] { return Table() && Table()->m_nFrameState == state; }, StepTimeout(step, 1), [&] {
        return Table() ? std::string("the table is in ") + FrameStateName(Table()->m_nFrameState)
                       : std::string("there is no table");
    });
}

ScriptDriver::EStep ScriptDriver::CmdWaitFrames(const SScriptStep& step)
{
    long frames = 0;
    if (!ParseInt(step.vArgs[0], 0, 1LL << 40, frames))
        return Fail("N is a count");
    // No timeout applies. "wait-frames 3" begun at frame 100 is done at frame 103, and 0 is done
    // at once.
    return m_nFrame - m_nStepStartFrame >= frames ? EStep::Done : EStep::Again;
}

ScriptDriver::EStep ScriptDriver::CmdWaitScene(const SScriptStep& step)
{
    const std::string& kind = step.vArgs[0];
    if (kind != "menu" && kind != "table")
        return Fail("wait-scene menu|table");
    // While no scene is running both lookups give null, so the wait simply continues.
    return WaitFor([&] {
        eng::Scene* scene = m_engine.runningScene();
        return kind == "menu" ? FindMainMenu(scene) != nullptr : FindTable(scene) != nullptr;
    }, StepTimeout(step, 1), [&] { return std::string("the running scene is another"); });
}

bool ScriptDriver::ResolveHandTile(const std::string& text, eng::Vec2& centre, eng::Vec2& tileSize,
                                   std::string& error) const
{
    int index = 0;
    // Two steps can fail, each with its own message: turning the text into an index, and finding
    // that tile on the screen.
    if (!ResolveHandIndex(text, index, error))
        return false;
    if (HandTileCentre(index, centre, tileSize))
        return true;
    error = "the table does not tell where hand tile " + std::to_string(index) + " is";
    return false;
}

ScriptDriver::EStep ScriptDriver::CmdTapHand(const SScriptStep& step)
{
    eng::Vec2 centre, size;
    std::string error;
    if (!ResolveHandTile(step.vArgs[0], centre, size, error))
        return Fail(error);
    TapAt(centre);
    return EStep::DoneFrame;
}

ScriptDriver::EStep ScriptDriver::CmdSlideHand(const SScriptStep& step)
{
    long frames = DEFAULT_DRAG_FRAMES;
    if (step.vArgs.size() > 1 && !ParseInt(step.vArgs[1], 1, 100000, frames))
        return Fail("FRAMES is a count from 1");
    eng::Vec2 centre, size;
    std::string error;
    if (!ResolveHandTile(step.vArgs[0], centre, size, error))
        return Fail(error);
    // Engine y grows upwards, so adding to it lifts the tile: one 100 units high is moved up by
    // 120.
    StartDrag(centre, {centre.x, centre.y + size.y * SLIDE_TILE_HEIGHTS}, static_cast<int>(frames));
    return EStep::DoneFrame;
}

ScriptDriver::EStep ScriptDriver::CmdTimeout(const SScriptStep& step)
{
    // Written straight into the default, which later waits without their own timeout use. A bad
    // value leaves the old one in place.
    if (!ParseInt(step.vArgs[0], 1, 1LL << 40, m_nDefaultTimeout))
        return Fail("FRAMES is a count from 1");
    return EStep::Done;
}

ScriptDriver::EStep ScriptDriver::CmdSetting(const SScriptStep& step)
{
    const std::string& what = step.vArgs[0];
    const std::string& value = step.vArgs[1];
    // Written to the files like the settings view does; a table or menu
    // built afterwards reads them.
    CGameData data;
    bool on = false;
    long number = 0;
    // Each test includes its value, so a known setting with a bad value falls through to the same
    // usage message as an unknown one, and nothing is written.
    if (what == "speed" && ParseInt(value, GAME_SPEED_MIN, GAME_SPEED_MAX, number))
        data.SetGameSpeed(static_cast<int>(number));
    else if (what == "sound" && ParseOnOff(value, on))
        data.SetSoundOn(on);
    else if (what == "suggest" && ParseOnOff(value, on))
        data.SetDiscardSuggestOpen(on);
    else if (what == "language" && LanguageByName(value) >= 0)
        data.SetLanguage(LanguageByName(value));
    else
        return Fail("setting speed 20..150 | setting sound|suggest on|off | setting language en|zh-hant|zh-hans");
    return EStep::Done;
}

ScriptDriver::EStep ScriptDriver::CmdMinimise(const SScriptStep&)
{
    m_engine.enterBackground();
    // Gives the engine a frame in the background before the next step, which may already be
    // "restore".
    return EStep::DoneFrame;
}

ScriptDriver::EStep ScriptDriver::CmdRestore(const SScriptStep&)
{
    m_engine.enterForeground();
    return EStep::DoneFrame;
}

ScriptDriver::EStep ScriptDriver::CmdMark(const SScriptStep&)
{
    GameScene* table = Table();
    if (!table)
        return Fail("mark needs a table");
    // Replaces any earlier mark with the table's present state, frame count and number of tiles
    // left in the wall.
    m_mark = {table->m_nFrameState, table->m_nFrameCount, table->m_mjManager.m_vSupplyPai.size()};
    return EStep::Done;
}
