// The script's window commands: resizing, full screen, and the pointer
// hovering over a hand tile.
#include "ScriptDriver.h"
#include "SceneQuery.h"
#include "TextParse.h"

namespace {
const long long MIN_SIDE = 64, MAX_SIDE = 8192;
// Each human turn: away and back, then the discard of the raised tile.
const int PLAY_KEYS_TURN[] = {eng::Key::Left, eng::Key::Right, eng::Key::Enter};
const int PLAY_KEYS_TURN_STEPS = 3;
// The panels take their first button by key 1.
const char* const PLAY_KEYS_PANELS[] = {"chisel_0", "cpgh_0"};
}

ScriptDriver::EStep ScriptDriver::CmdResize(const SScriptStep& step)
{
    long long width = 0, height = 0;
    if (!ParseWholeNumber(step.vArgs[0], MIN_SIDE, MAX_SIDE, width) ||
        !ParseWholeNumber(step.vArgs[1], MIN_SIDE, MAX_SIDE, height))
        return Fail("W and H are pixels from " + std::to_string(MIN_SIDE) + " to " + std::to_string(MAX_SIDE));
    m_engine.resize(static_cast<int>(width), static_cast<int>(height));
    Trace("resize " + step.vArgs[0] + "x" + step.vArgs[1]);
    return EStep::DoneFrame;
}

ScriptDriver::EStep ScriptDriver::CmdFullscreen(const SScriptStep& step)
{
    const std::string& how = step.vArgs[0];
    if (how == "on" || how == "off")
        m_engine.setFullscreen(how == "on");
    else if (how == "toggle")
        m_engine.toggleFullscreen();
    else
        return Fail("fullscreen on, off or toggle");
    return EStep::DoneFrame;
}

ScriptDriver::EStep ScriptDriver::CmdHoverHand(const SScriptStep& step)
{
    eng::Vec2 centre, size;
    std::string error;
    if (!ResolveHandTile(step.vArgs[0], centre, size, error))
        return Fail(error);
    m_engine.input().hover(centre);
    return EStep::DoneFrame;
}

void ScriptDriver::PressKey(int key)
{
    m_engine.input().keyPressed(key);
    m_engine.input().keyReleased(key);
}

// Plays on like play-on, but only by keys: the claim panel and the chooser
// by 1, the hand by Left, Right and Enter. Anything that needs a tap fails.
ScriptDriver::EStep ScriptDriver::CmdPlayKeys(const SScriptStep& step)
{
    return PlayHands(step, &ScriptDriver::PlayKeysStep, " by keys");
}

bool ScriptDriver::PlayKeysStep()
{
    eng::Scene* scene = m_engine.runningScene();
    for (const char* name : PLAY_KEYS_PANELS) {
        eng::Node* node = FindNamedNode(scene, name);
        if (node && IsNodeReady(*node)) {
            PressKey(eng::Key::Char + '1');
            return true;
        }
    }
    GameScene* table = Table();
    if (!table || table->m_nFrameState != FRAME_PLAYER_OP || !table->isAnimating()) {
        m_nPlayKeysTurnStep = 0;
        return false;
    }
    PressKey(PLAY_KEYS_TURN[m_nPlayKeysTurnStep]);
    m_nPlayKeysTurnStep = (m_nPlayKeysTurnStep + 1) % PLAY_KEYS_TURN_STEPS;
    return true;
}
