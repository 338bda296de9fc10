// What the table does on a desktop beside the touches: keyboard play on the
// hand row, the highlight of the hand tile under the pointer, and laying the
// table out again when the window changes size.
#include <eng/Engine.h>
#include <eng/Widgets.h>

#include <algorithm>

#include "ChiSelectView.h"
#include "CpghPanelView.h"
#include "GameMainUI.h"
#include "GameScene.h"

namespace {
const char* const HOVER_SCHEDULE_KEY = "GameScene::HandHover";
// Above the frame's pictures.
const int HAND_HOVER_Z = 100;
// A warm ring along the tile body's rim, as the enlarged tile's gold rim:
// nothing is laid over the face, so the tile keeps its full colour. In the
// hand body image's pixels: the shadow under the body, the corner radius,
// the ring's inset from the rim and its thickness.
const eng::Color4 HAND_HOVER_COLOR(240, 176, 40, 235);
const float HAND_BODY_SHADOW = 6;
const float HAND_BODY_RADIUS = 16;
const float HAND_HOVER_INSET = 1;
const float HAND_HOVER_THICKNESS = 5;
const unsigned HAND_HOVER_SEGMENTS = 6;

// The ring between two rounded rectangles, as quads: the polygons are filled
// convex.
void AddRoundedRing(eng::PolygonNode& node, eng::Vec2 lowerLeft, eng::Vec2 upperRight, float radius,
                    float thickness, eng::Color4 colour)
{
    const eng::Vec2 inset(thickness, thickness);
    const std::vector<eng::Vec2> outer =
        GameMainUI::RoundedRectVertices(lowerLeft, upperRight, radius, HAND_HOVER_SEGMENTS);
    const std::vector<eng::Vec2> inner = GameMainUI::RoundedRectVertices(
        lowerLeft + inset, upperRight - inset, std::max(0.0f, radius - thickness), HAND_HOVER_SEGMENTS);
    for (size_t i = 0; i < outer.size(); ++i) {
        const size_t next = (i + 1) % outer.size();
        node.addPolygon({outer[i], outer[next], inner[next], inner[i]}, colour);
    }
}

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
    // The state first: most frames are not the human's turn, and asking
    // whether the table animates compares schedule names.
    if (m_nFrameState == FRAME_PLAYER_OP && engine && isAnimating() && !engine->input().isTouchActive()) {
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
    const eng::Rect r = GetPlayer0HandPaiRect(index, m_nSelectedHandIndex);  // as drawn, r.y its top
    if (!m_pHandBody)
        return;
    const eng::Size image = m_pHandBody->size();
    const float k = r.width / image.width;
    const float inset = HAND_HOVER_INSET * k;
    const float bodyHeight = r.height * (image.height - HAND_BODY_SHADOW) / image.height;
    AddRoundedRing(*veil, eng::Vec2(r.x + inset, r.y - bodyHeight + inset), eng::Vec2(r.x + r.width - inset, r.y - inset),
                   (HAND_BODY_RADIUS - HAND_HOVER_INSET) * k, HAND_HOVER_THICKNESS * k, HAND_HOVER_COLOR);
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
