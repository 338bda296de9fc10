#pragma once
// The first scene and the one the player returns to from the table: the
// language choice on the very first start, then the main menu (new match
// after the points choice, resume, statistics, settings, help, leaderboard).
// Starting or resuming replaces the scene with the table.
#include <eng/Node.h>
#include <eng/Widgets.h>

#include <functional>
#include <string>

#include "UIBase.h"
#include "ViewDelegates.h"

class CGameData;

class UIMainMenu : public UIBase, public HelpViewRemovedDelegate, public SettingViewRemovedDelegate {
public:
    // An empty scene with the menu in it; the banner is hidden over the menu.
    static eng::Scene* createScene();
    static UIMainMenu* create();
    ~UIMainMenu() override;

    bool init();
    // A new screen size: a menu alone in its scene is built anew for it (its
    // background fills the screen); under an open view it keeps its picture.
    void onScreenResized(eng::Size oldSize, eng::Size newSize) override;
    // Builds the language choice (no settings file yet) or the main menu in
    // a fresh content layer and fades it in.
    void startMainMenu();

    void makeSelLanguageView(eng::Node* layer);
    void makeMainMenuView(eng::Node* layer);
    void makeSelPointsView(eng::Node* layer);
    // The ink sprite behind a push button at `position`, both scaled by the
    // menu's scale; the button calls `handler` on touch-up-inside.
    eng::Button* makeButtonView(eng::Node* layer, eng::Vec2 position, const std::string& upImage,
                                const std::string& downImage, std::function<void(eng::Button*)> handler);

    // The views opened over the menu pause its input until they are removed.
    void addSettingView();
    void removeSettingView() override;
    void addHelpView();
    void removeHelpView() override;
    void addPaihangView();
    void removePaihangView();
    void rebuildByNewLanguage() override;
    void signInLeadBoard();

    float getUIScaleFactorBaseonIpadHeight() const;
    // Whether the resume button offers a saved hand (not the grey image).
    bool IsResumeOffered() const { return m_bResumeOffered; }
    CGameData* GameData() const { return m_pGameData; }

private:
    UIMainMenu();

    // Button handlers.
    void languageBtnDown(eng::Button* sender);
    void playgameBtnDown(eng::Button* sender);
    void resumegameBtnDown(eng::Button* sender);
    void statisticsBtnDown(eng::Button* sender);
    void menuButtonTouchDownAction(eng::Button* sender);
    void selPointsBtnTouchUpInside(eng::Button* sender);
    void selPointRetBtnDownAction(eng::Button* sender);

    // Fades the content layer out and then rebuilds it with `build`. Input of
    // the layer stays paused meanwhile, so one tap starts one transition.
    void FadeContentTo(void (UIMainMenu::*build)(eng::Node*), bool fadeChildren);
    // Fades the whole menu out and then replaces the scene by a table.
    void FadeMenuToTable(bool resume, int minPoints);
    // Pauses or resumes the input of the menu and all its children.
    void PauseMenuInput();
    void ResumeMenuInput();

    void DrawBackground();
    // A position given in pixels of the background picture.
    eng::Vec2 BackgroundPoint(float x, float y) const;
    // The centre moved as little as needed for a box of `size` to lie on the
    // felt of the background, inside its wooden frame.
    eng::Vec2 KeepOnFelt(eng::Vec2 centre, eng::Size size) const;

    CGameData* m_pGameData = nullptr;
    float m_fUIScale = 1;
    float m_fScreenWidth = 0, m_fScreenHeight = 0;
    float m_fBgScaleX = 1, m_fBgScaleY = 1;
    eng::Ref<eng::Layer> m_pContentLayer;
    bool m_bResumeOffered = false;
    eng::Ref<eng::KeyListener> m_pKeyListener;
};
