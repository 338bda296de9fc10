#pragma once
// The layer over the table for the whole life of the table scene: the menu
// switch with its slide-out panel (quit, settings, help, score, exposed
// tiles, hand analysis), the sound button, the message box the table uses
// for notices, and the buttons offered at the end of a hand.
#include <eng/Widgets.h>

#include <string>
#include <vector>

#include "UIBase.h"

class GameScene;

// Tag of the message box layer, by which it is found again.
const int MSG_VIEW_TAG = 88888;

class GameMainUI : public UIBase {
public:
    static GameMainUI* create() { return new GameMainUI(); }
    void init(GameScene* scene);
    // The bar hangs from the top right corner whatever the screen's size.
    eng::Vec2 screenAnchor() const override { return eng::Vec2(1, 1); }
    bool scalesWithHeight() const override { return true; }

    void menuSwitchBtnDown(eng::Button* sender);
    void gameMenuSpriteMoveFinish(eng::Button* sender);
    void setAllMenuBtnEnabled(bool enabled);
    void menuButtonTouchDownAction(eng::Button* sender);
    void soundBtnDown(eng::Button* sender);

    // Shows `text` with its bottom at height y, replacing any message shown.
    void addMsgView(const std::string& text, float y);
    void disappearMsgView(float);
    void msgViewTouchDownAction(eng::Button* sender);
    // Seconds a message stays: its UTF-8 byte length / 15 + 10 in English,
    // / 5 + 10 in Chinese (integer division).
    static int MessageSeconds(const std::string& text, int language);
    // Width of the sound button and the menu switch in the top right corner
    // of a screen of that size, from the right inset edge to the sound
    // button's left edge; the table keeps its coin total clear of it.
    static float CornerButtonsWidth(float screenWidth, float screenHeight);

    // Continue plus statistics (drawn hand) or settlement (won hand).
    void addBtnGameCalOrWaste(bool drawnHand);

    // The vertices of a rounded rectangle between two corners: four arcs of
    // n + 1 points each, clockwise from the top-left arc, offsets truncated
    // to whole numbers.
    static std::vector<eng::Vec2> RoundedRectVertices(eng::Vec2 origin, eng::Vec2 dest, float radius,
                                                      unsigned segments);
    // A node drawing that rectangle filled (the fill flag changes nothing).
    static eng::Ref<eng::PolygonNode> DrawRoundRect(eng::Vec2 origin, eng::Vec2 dest, float radius,
                                                   unsigned segments, bool fill, eng::Color4 color);

    float menuScale() const { return m_fMenuScale; }
    eng::Node* menuPanel() const { return m_pMenuPanel; }
    eng::Button* soundButton() const { return m_pSoundBtn; }

private:
    GameMainUI() = default;
    void buildGameMenu();
    eng::Rect addSwitchBtnBg(bool open);
    void buildMenuPanel();
    void buildSoundButton();
    void onHandEndButton(eng::Button* sender);
    void setSoundButtonState(bool soundOn);

    GameScene* m_pGameScene = nullptr;
    float m_fMenuScale = 1;
    float m_fImageScale = 1;  // the menu scale, enlarged once more on wide screens
    eng::Rect m_switchRect;
    eng::Ref<eng::Sprite> m_pSwitchBg;
    eng::Ref<eng::Button> m_pSwitchBtn;
    eng::Ref<eng::Node> m_pMenuPanel;
    std::vector<eng::Ref<eng::Button>> m_vMenuBtns;
    eng::Ref<eng::Sprite> m_pSoundBg;
    eng::Ref<eng::Button> m_pSoundBtn;
    eng::Ref<eng::Layer> m_pHandEndLayer;
};
