// What the table does on a desktop beside the touches: keyboard play on the
// hand row, the highlight of the hand tile under the pointer, and laying the
// table out again when the window changes size.
#include <eng/Engine.h>
#include <eng/Widgets.h>

#include <algorithm>

#include "ChiSelectView.h"
#include "CpghPanelView.h"
#include "GameScene.h"

namespace {
const char* const HOVER_SCHEDULE_KEY = "GameScene::HandHover";
// Above the frame's pictures.
const int HAND_HOVER_Z = 100;
// A light veil: the tile stays readable, the hover is visible.
const eng::Color4 HAND_HOVER_COLOR(255, 250, 215, 70);

template <class View>
View* OpenView(eng::Scene* scene, const char* name)
{
    View* view = scene ? dynamic_cast<View*>(scene->childByName(name)) : nullptr;
    return view && !view->isClosing() ? view : nullptr;
}
}

void GameScene::RegisterDesktopInput()
{
    m_pDesktopKeyListener = eng::KeyListener::create();
    m_pDesktopKeyListener->onPressed = [this](int key) {
        if (isAnimating() && m_nFrameState == FRAME_PLAYER_OP)
            KeyPressed_Frame_Player_Op(key);
    };
    addKeyListener(m_pDesktopKeyListener);
    // Paused with the table's touches: nothing hovers while a view is open.
    m_pTouchListener->onHover = [this](eng::Vec2 point, bool) { return HoverHand(point); };

    eng::Ref<eng::PolygonNode> veil = eng::PolygonNode::create();
    veil->setVisible(false);
    addChild(veil, HAND_HOVER_Z);
    m_pHandHover = veil;
    schedule(HOVER_SCHEDULE_KEY, [this](float) { UpdateHandHover(); });
}

void GameScene::KeyPressed_Frame_Player_Op(int key)
{
    const int n = static_cast<int>(m_pPlayers[0]->m_vHandPai.size());
    if (n == 0)
        return;
    const int raised = m_nSelectedHandIndex;
    int target = raised;
    switch (key) {
    case eng::Key::Left:
        target = raised < 0 ? n - 1 : std::max(0, raised - 1);
        break;
    case eng::Key::Right:
        target = raised < 0 ? 0 : std::min(n - 1, raised + 1);
        break;
    case eng::Key::Home:
        target = 0;
        break;
    case eng::Key::End:
        target = n - 1;
        break;
    case eng::Key::Enter:
    case eng::Key::Space:
    case eng::Key::Up:
        // The second tap on the raised tile.
        DiscardHandPai(raised);
        return;
    default:
        return;
    }
    if (target != m_nTouchedHandIndex)
        PlaySound("push.wav");
    m_nSelectedHandIndex = m_nTouchedHandIndex = target;
    m_nSuggestBlink = 0;
}

bool GameScene::HoverHand(eng::Vec2 point)
{
    const bool onHand = m_nFrameState == FRAME_PLAYER_OP &&
                        JudgePointInWhichHandPai(static_cast<int>(point.x), static_cast<int>(point.y)) >= 0;
    UpdateHandHover();
    return onHand;
}

// Asked every frame as well: the hand and its places change under a still
// pointer.
void GameScene::UpdateHandHover()
{
    eng::Engine* engine = eng::Engine::current();
    int index = -1;
    if (engine && isAnimating() && m_nFrameState == FRAME_PLAYER_OP && !engine->input().isTouchActive()) {
        const eng::Vec2 p = engine->input().pointerLocation();
        index = JudgePointInWhichHandPai(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    m_nHoveredHandIndex = index;
    auto* veil = static_cast<eng::PolygonNode*>(m_pHandHover.get());
    if (!veil)
        return;
    veil->clear();
    veil->setVisible(index >= 0 && IsDrawingEnabled());
    if (index < 0)
        return;
    const eng::Rect r = GetPlayer0HandPaiRect(index, m_nSelectedHandIndex);  // as drawn
    veil->addPolygon({{r.x, r.y - r.height}, {r.x + r.width, r.y - r.height}, {r.x + r.width, r.y}, {r.x, r.y}},
                     HAND_HOVER_COLOR);
}

void GameScene::onScreenResized(eng::Size oldSize, eng::Size newSize)
{
    eng::Layer::onScreenResized(oldSize, newSize);
    RelayoutForScreen();
}

void GameScene::RelayoutForScreen()
{
    initConstData();
    DrawBackground();
    m_pSeabedLayer->removeAllChildren();
    AddAllSeabedPaiOneOff();
    // The wind indicator joins the discard layer once the banner is over.
    if (m_nFrameState != FRAME_WINDROUND)
        DrawWindRound();
    DrawLeftPaiNum();
    DrawFrame();  // also while a view keeps the table stopped
    UpdateHandHover();
    RebuildClaimPanels();
}

// The panels stand on the hand: made anew at its new place, with the same
// offer; the overlay they hold stays counted.
void GameScene::RebuildClaimPanels()
{
    if (CpghPanelView* panel = OpenView<CpghPanelView>(scene(), "CpghPanelView")) {
        panel->removeFromParent();
        ShowCpghPanel();
    }
    if (ChiSelectView* chooser = OpenView<ChiSelectView>(scene(), "ChiSelectView")) {
        const bool kong = chooser->isKong();
        chooser->removeFromParent();
        ShowChiSelectPanel(kong ? 1 : 0);
    }
}
