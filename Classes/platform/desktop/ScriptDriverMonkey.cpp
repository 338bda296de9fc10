// The monkey (random input anywhere, on buttons while they fade, twice on
// the same button) and the sensible player that shows the game can go on.
#include <eng/Input.h>

#include <string>

#include "GameScene.h"
#include "SceneQuery.h"
#include "TextParse.h"
#include "ScriptDriver.h"
#include "UIMainMenu.h"

namespace {
const int MONKEY_IDLE_MAX_FRAMES = 6;
const int MONKEY_LONG_IDLE_PERCENT = 2;  // sometimes the monkey waits for animations to end
const int MONKEY_LONG_IDLE_MAX_FRAMES = 120;
const int MONKEY_REPEAT_PERCENT = 20;    // a tapped button is tapped again at the next event
// Leaving the table (the quit panel's OK, or the back key on it) is taken one
// time in a thousand, so that whole matches get played out.
const int MONKEY_QUIT_PER_MILLE = 1;
const int MONKEY_DRAG_MAX_FRAMES = 20;
const long PLAY_ON_FRAMES_PER_HAND = 30000;
const int PLAY_ON_PAUSE_FRAMES = 8;

// What the sensible player taps first when it is there.
const char* const PLAY_ON_ANSWERS[] = {"quit_cancel", "chisel_0",   "cpgh_0",   "jiesuan_continue",
                                       "hand_continue", "view_return", "points_0", "lang_en"};
}

ScriptDriver::EStep ScriptDriver::CmdMonkey(const SScriptStep& step)
{
    if (!m_bMonkeyRunning) {
        long long events = 0;
        if (!ParseWholeNumber(step.vArgs[0], 1, 1LL << 40, events))
            return Fail("EVENTS is a count from 1");
        m_nMonkeyEventsLeft = static_cast<long>(events);
        m_bMonkeyRunning = true;
    }
    const EStep result = MonkeyStep();
    m_bMonkeyRunning = result == EStep::Again;
    return result;
}

ScriptDriver::EStep ScriptDriver::MonkeyStep()
{
    if (m_nMonkeyIdle > 0) {
        --m_nMonkeyIdle;
        return EStep::Again;
    }
    if (m_nMonkeyEventsLeft == 0) {
        if (m_bMonkeyMinimised) {
            m_engine.enterForeground();
            m_bMonkeyMinimised = false;
        }
        Trace("monkey done: " + std::to_string(m_nMonkeyEvents) + " events, " + std::to_string(m_nHandsOver) +
              " hands and " + std::to_string(m_nMatchesOver) + " matches over");
        return EStep::Done;
    }
    MonkeyEvent();
    --m_nMonkeyEventsLeft;
    ++m_nMonkeyEvents;
    auto percent = [this] { return static_cast<int>(m_random() % 100); };
    m_nMonkeyIdle = percent() < MONKEY_LONG_IDLE_PERCENT ? static_cast<long>(m_random() % MONKEY_LONG_IDLE_MAX_FRAMES)
                                                         : static_cast<long>(m_random() % (MONKEY_IDLE_MAX_FRAMES + 1));
    return EStep::Again;
}

void ScriptDriver::MonkeyEvent()
{
    eng::Scene* scene = m_engine.runningScene();

    if (m_bMonkeyMinimised) {
        m_engine.enterForeground();
        m_bMonkeyMinimised = false;
        return;
    }
    if (!m_sMonkeyRepeat.empty()) {
        // The same button again, whatever it does now (disabled, fading).
        if (eng::Node* node = FindNamedNode(scene, m_sMonkeyRepeat))
            TapAt(NodeCentre(*node));
        m_sMonkeyRepeat.clear();
        return;
    }

    struct SKind {
        const char* szName;  // for the trace
        int nWeight;
        void (*act)(ScriptDriver&, eng::Vec2 (*)(ScriptDriver&));
    };
    // Lambdas here see the driver's private members.
    static eng::Vec2 (*const POINT)(ScriptDriver&) = [](ScriptDriver& d) {
        const eng::Size s = d.m_engine.visibleSize();
        eng::Node* ok = FindNamedNode(d.m_engine.runningScene(), "quit_ok");
        for (;;) {
            const eng::Vec2 p(static_cast<float>(d.m_random() % static_cast<unsigned>(s.width)),
                              static_cast<float>(d.m_random() % static_cast<unsigned>(s.height)));
            // The quit panel's OK is mostly spared, so that matches get played out.
            if (!ok || !ok->worldBoundingBox().contains(p) ||
                static_cast<int>(d.m_random() % 1000) < MONKEY_QUIT_PER_MILLE)
                return p;
        }
    };
    static const SKind KINDS[] = {
        {"tap anywhere", 25, [](ScriptDriver& d, eng::Vec2 (*point)(ScriptDriver&)) { d.TapAt(point(d)); }},
        {"tap a button", 25,
         [](ScriptDriver& d, eng::Vec2 (*)(ScriptDriver&)) {
             eng::Node* node = d.MonkeyPickNamed(true);
             if (!node)
                 return;
             // The tap may remove the node (a scene replaced): keep its name first.
             const std::string name = node->name();
             d.Trace("monkey taps " + name);
             d.TapAt(NodeCentre(*node));
             if (static_cast<int>(d.m_random() % 100) < MONKEY_REPEAT_PERCENT)
                 d.m_sMonkeyRepeat = name;
         }},
        {"tap a button not ready", 5,
         [](ScriptDriver& d, eng::Vec2 (*)(ScriptDriver&)) {
             // Buttons that are there but not ready: fading in or out, disabled.
             if (eng::Node* node = d.MonkeyPickNamed(false))
                 d.TapAt(NodeCentre(*node));
         }},
        {"drag", 10,
         [](ScriptDriver& d, eng::Vec2 (*point)(ScriptDriver&)) {
             d.StartDrag(point(d), point(d), 1 + static_cast<int>(d.m_random() % MONKEY_DRAG_MAX_FRAMES));
         }},
        {"tap a hand tile", 15,
         [](ScriptDriver& d, eng::Vec2 (*)(ScriptDriver&)) {
             eng::Vec2 centre, size;
             if (d.MonkeyPickHandTile(centre, size))
                 d.TapAt(centre);
         }},
        {"slide a hand tile", 5,
         [](ScriptDriver& d, eng::Vec2 (*)(ScriptDriver&)) {
             eng::Vec2 centre, size;
             if (d.MonkeyPickHandTile(centre, size))
                 d.StartDrag(centre, {centre.x, centre.y + size.y * 1.5f}, 1 + static_cast<int>(d.m_random() % 8));
         }},
        {"back key", 5,
         [](ScriptDriver& d, eng::Vec2 (*)(ScriptDriver&)) {
             // On the bare main menu the back key ends the program; on the
             // quit panel it leaves the table, which is mostly spared too.
             eng::Scene* s = d.m_engine.runningScene();
             UIMainMenu* menu = FindMainMenu(s);
             if (menu && OpenViewNames(s).empty())
                 return;
             if (FindNamedNode(s, "InquiryPannelView") && static_cast<int>(d.m_random() % 1000) >= MONKEY_QUIT_PER_MILLE)
                 return;
             d.m_engine.input().keyPressed(eng::Key::Back);
             d.m_engine.input().keyReleased(eng::Key::Back);
         }},
        {"minimise", 2,
         [](ScriptDriver& d, eng::Vec2 (*)(ScriptDriver&)) {
             d.m_engine.enterBackground();
             d.m_bMonkeyMinimised = true;
         }},
    };
    int total = 0;
    for (const SKind& kind : KINDS)
        total += kind.nWeight;
    int pick = static_cast<int>(m_random() % static_cast<unsigned>(total));
    for (const SKind& kind : KINDS) {
        if (pick < kind.nWeight) {
            Trace(std::string("monkey: ") + kind.szName);
            kind.act(*this, POINT);
            return;
        }
        pick -= kind.nWeight;
    }
}

eng::Node* ScriptDriver::MonkeyPickNamed(bool readyOnly)
{
    std::vector<eng::Node*> named;
    CollectNamedNodes(m_engine.runningScene(), readyOnly, named);
    if (named.empty())
        return nullptr;
    eng::Node* node = named[m_random() % named.size()];
    // The quit panel's OK is mostly spared, so that matches get played out.
    if (node->name() == "quit_ok" && static_cast<int>(m_random() % 1000) >= MONKEY_QUIT_PER_MILLE)
        return nullptr;
    return node;
}

bool ScriptDriver::MonkeyPickHandTile(eng::Vec2& centre, eng::Vec2& size)
{
    GameScene* table = Table();
    if (!table || table->m_pPlayers[0]->m_vHandPai.empty())
        return false;
    return HandTileCentre(static_cast<int>(m_random() % table->m_pPlayers[0]->m_vHandPai.size()), centre, size);
}

ScriptDriver::EStep ScriptDriver::CmdPlayOn(const SScriptStep& step)
{
    return PlayHands(step, &ScriptDriver::PlayOnStep, "");
}

ScriptDriver::EStep ScriptDriver::PlayHands(const SScriptStep& step, bool (ScriptDriver::*play)(), const char* how)
{
    long long hands = 0;
    if (!ParseWholeNumber(step.vArgs[0], 1, 1LL << 30, hands))
        return Fail("HANDS is a count from 1");
    if (m_nPlayOnTarget < 0)
        m_nPlayOnTarget = m_nHandsOver + static_cast<long>(hands);
    if (m_nHandsOver >= m_nPlayOnTarget) {
        m_nPlayOnTarget = -1;
        return EStep::Done;
    }
    if (m_nFrame - m_nStepStartFrame > PLAY_ON_FRAMES_PER_HAND * hands) {
        m_nPlayOnTarget = -1;
        return Fail(std::string("the game did not go on") + how + ": " + std::to_string(m_nHandsOver) + " hands over");
    }
    if (m_nPlayOnIdle > 0) {
        --m_nPlayOnIdle;
        return EStep::Again;
    }
    if ((this->*play)())
        m_nPlayOnIdle = PLAY_ON_PAUSE_FRAMES;
    return EStep::Again;
}

bool ScriptDriver::PlayOnStep()
{
    eng::Scene* scene = m_engine.runningScene();
    for (const char* name : PLAY_ON_ANSWERS) {
        eng::Node* node = FindNamedNode(scene, name);
        if (node && IsNodeReady(*node)) {
            TapAt(NodeCentre(*node));
            return true;
        }
    }
    if (UIMainMenu* menu = FindMainMenu(scene)) {
        eng::Node* node = FindNamedNode(scene, menu->IsResumeOffered() ? "resume" : "play");
        if (node && IsNodeReady(*node)) {
            TapAt(NodeCentre(*node));
            return true;
        }
        return false;
    }
    GameScene* table = Table();
    if (!table || table->m_nFrameState != FRAME_PLAYER_OP || !table->isAnimating())
        return false;
    // One tap on the raised tile discards it; with none raised, raise the last.
    const int raised = table->m_nSelectedHandIndex;
    eng::Vec2 centre, size;
    const int index = raised >= 0 ? raised : static_cast<int>(table->m_pPlayers[0]->m_vHandPai.size()) - 1;
    if (!HandTileCentre(index, centre, size))
        return false;
    TapAt(centre);
    return true;
}
