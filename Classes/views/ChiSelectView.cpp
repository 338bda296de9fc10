/*
 * Lays the candidate groups out as one centred strip and turns a tap into the index of the chosen
 * group. init() does the measuring and building in one pass: tile size first, then panel size,
 * then the images, tiles and buttons placed from them. The tiles are only drawn; taps go to a
 * blank button over each group, whose tag is the group's index in m_vGroups. A choice is reported
 * to the scene at once, while the return button only sets m_bReturning, which notifyOwnerRemoved()
 * reads later. Both ways disable the buttons first and end in the fade-out.
 */
#include "ChiSelectView.h"

#include <eng/Engine.h>

#include <cmath>
#include <string>

#include "GameScene.h"
#include "ResourceImages.h"

namespace {
// The table's tiles lying face up in front of seat 0.
const int FACE_UP_SET = TILE_SET_PUSHDOWN_0;
const char* const EDGE_IMAGE = "cg_sel_pannel_edge.png";
const char* const MIDDLE_IMAGE = "cg_sel_pannel_midd.png";
const char* const RETURN_UP[LANGUAGE_NUM] = {"chi_pannel_back_up0.png", "chi_pannel_back_up1.png",
                                             "chi_pannel_back_up1.png"};
const char* const RETURN_DOWN[LANGUAGE_NUM] = {"chi_pannel_down0.png", "chi_pannel_down1.png",
                                               "chi_pannel_down1.png"};
// Where the face sits on the tile body, in face sizes.
const float FACE_OFFSET_X = 0.13f;
const float FACE_OFFSET_Y = 0.032f;
const float PANEL_FADE_IN_SECONDS = 0.39f;
}

void ChiSelectView::init(eng::Scene* scene, GameScene* gameScene, const std::vector<std::vector<int>>& groups,
                         int language, float y, float scale)
{
    setViewContext(scene, language, scale);
    setName("ChiSelectView");
    m_pGameScene = gameScene;
    m_vGroups = groups;
    // Only the first group is measured, so the others must have the same size. An empty list gives
    // 0 here instead of calling front() on an empty vector.
    const int groupSize = groups.empty() ? 0 : static_cast<int>(groups.front().size());
    m_bKong = groupSize == 4;

    eng::Sprite* body = m_pGameScene->GetTileBodySprite(FACE_UP_SET);
    const eng::Size bodySize = body ? body->size() : eng::Size();
    // The step from tile to tile is 2 image pixels less than the body, which addGroupTiles() still
    // draws at full width, so neighbours overlap slightly and leave no gap.
    m_fTileWidth = (bodySize.width - 2) * scale;
    m_fTileHeight = bodySize.height * scale;
    const float g1 = std::trunc(m_fTileWidth / 10), g2 = std::trunc(m_fTileWidth / 5);

    eng::Ref<eng::Button> back = eng::Button::create(RETURN_UP[m_nLanguage], RETURN_DOWN[m_nLanguage]);
    back->setScale(scale);
    back->setName("chisel_back");
    const float backHeight = back->size().height * scale;

    const int groupNum = static_cast<int>(groups.size());
    const float panelHeight = m_fTileHeight + 1.5f * backHeight;
    // A margin g1 at both ends, a gap g2 between groups. With tiles 50 wide, g1 is 5 and g2 is 10,
    // so three groups of three take 2 * 10 + 2 * 5 + 9 * 50 = 480.
    const float contentWidth = (groupNum - 1) * g2 + 2 * g1 + groupNum * groupSize * m_fTileWidth;
    eng::Ref<eng::Sprite> edge = LoadGameImage(EDGE_IMAGE);
    // The edge image is scaled to the panel's height and keeps its proportions. Without the image
    // both edges have width 0 and the strip is still centred.
    const float edgeScale = edge && edge->size().height > 0 ? panelHeight / edge->size().height : 0;
    const float edgeWidth = edge ? edge->size().width * edgeScale : 0;
    const float screenWidth = eng::Engine::instance().visibleSize().width;
    const float left = std::trunc((screenWidth - contentWidth - 2 * edgeWidth) / 2);
    const float top = y + panelHeight;
    const float middleLeft = left + edgeWidth;

    if (edge) {
        DrawImageScale(this, edge, left, top, edgeWidth, panelHeight);
        eng::Sprite* right = DrawImageScale(this, edge->clone(), middleLeft + contentWidth, top, edgeWidth, panelHeight);
        right->setFlipX(true);
    }
    if (eng::Ref<eng::Sprite> middle = LoadGameImage(MIDDLE_IMAGE))
        DrawImageScale(this, middle, middleLeft, top, contentWidth, panelHeight);

    // y grows upwards, so the tiles hang a ninth of their height below the panel's top. With tiles
    // 90 high and a return button 40 high the panel is 150: tiles from 140 down to 50, the button
    // from 40 down to 0.
    const float tileTop = top - m_fTileHeight / 9;
    for (int k = 0; k < groupNum; ++k) {
        const float groupLeft = middleLeft + g1 + k * (groupSize * m_fTileWidth + g2);
        addGroupTiles(k, groupLeft, tileTop);
        eng::Ref<eng::Button> pick = eng::Button::createBlank(eng::Size(groupSize * m_fTileWidth, m_fTileHeight));
        pick->setTag(k);
        pick->setName("chisel_" + std::to_string(k));
        pick->setPosition(groupLeft + groupSize * m_fTileWidth / 2, tileTop - m_fTileHeight / 2);
        pick->onTouchUpInside = [this](eng::Button* b) { touchUpInsideAction(b); };
        addChild(pick, 2);
        m_vButtons.push_back(pick);
    }

    back->setPosition(middleLeft + g1 + contentWidth / 2, top - panelHeight + backHeight / 2);
    back->onTouchUpInside = [this](eng::Button* b) { retBtnDownAction(b); };
    addChild(back, 2);
    // Desktop keys: 1..k choose a group, Escape is the return button (the
    // back key alone stays without effect here).
    std::vector<eng::Button*> picks(m_vButtons.begin(), m_vButtons.end());
    listenForButtonKeys(picks, {{eng::Key::Back, back}});
    // Added only after the picks were copied for the keys, so that no digit stands for the return
    // button, yet setAllButtonEnabled() covers it too.
    m_vButtons.push_back(back);
    showView(PANEL_FADE_IN_SECONDS, false);
}

void ChiSelectView::addGroupTiles(int group, float left, float top)
{
    eng::Sprite* body = m_pGameScene->GetTileBodySprite(FACE_UP_SET);
    if (!body)
        return;
    const eng::Size bodySize(body->size().width * m_fScale, body->size().height * m_fScale);
    const std::vector<int>& tiles = m_vGroups[group];
    for (size_t j = 0; j < tiles.size(); ++j) {
        eng::Sprite* face = m_pGameScene->GetTileFaceSprite(FACE_UP_SET, tiles[j]);
        const eng::Rect rect(left + j * m_fTileWidth, top, bodySize.width, bodySize.height);
        DrawMajiangBaipaiAndFlower(this, face, body, rect, FACE_OFFSET_X, FACE_OFFSET_Y, m_fScale);
    }
}

void ChiSelectView::setAllButtonEnabled(bool enabled)
{
    for (eng::Button* button : m_vButtons)
        button->setEnabled(enabled);
}

void ChiSelectView::touchUpInsideAction(eng::Button* sender)
{
    if (!sender || !sender->isEnabled() || isClosing())
        return;
    setAllButtonEnabled(false);
    // Holds the view through the scene's handler, so that the fade-out below still has a live
    // object if the handler lets go of it.
    eng::Ref<ChiSelectView> keepAlive(this);
    if (m_bKong)
        m_pGameScene->TouchEnded_Frame_Player_MutiGangSel(sender->tag());
    else
        m_pGameScene->TouchEnded_Frame_Player_MutiChiSel(sender->tag());
    FadeOutThisView();
}

void ChiSelectView::retBtnDownAction(eng::Button* sender)
{
    if (!sender || !sender->isEnabled() || isClosing())
        return;
    setAllButtonEnabled(false);
    // Must be set before the fade-out starts, as notifyOwnerRemoved() has nothing else to tell a
    // return from a choice.
    m_bReturning = true;
    FadeOutThisView();
}

void ChiSelectView::notifyOwnerRemoved()
{
    // The chooser is taken off the scene before the claim panel is put back, so the two are not
    // registered together. After a choice m_bReturning is still false and no claim panel is added.
    m_pGameScene->removeChiSelectPanelView();
    if (m_bReturning)
        m_pGameScene->addCpghPanelView();
}
