#pragma once
// The base of every panel laid over a scene: it fades in when shown, closes
// once (by its return button or the back key: disable, fade out, remove,
// tell the owner), and knows its language, font and interface scale. A view
// derives from it and adds only its layout, its rows and its buttons.
#include <eng/Input.h>
#include <eng/Node.h>
#include <eng/Sprite.h>
#include <eng/Widgets.h>

#include <string>
#include <vector>

#include "GameData.h"  // LANGUAGE_NUM

namespace eng {
class Label;
class Scene;
}

// Languages of the interface (the settings' language value).
const int LANGUAGE_ENGLISH = 0;
const int LANGUAGE_TRADITIONAL = 1;
const int LANGUAGE_SIMPLIFIED = 2;

// Seconds of the views' fades.
const float VIEW_FADE_SECONDS = 0.6f;

// The label font of a language: the traditional face for traditional
// Chinese, the simplified one (which also carries the Latin letters) else.
const char* FontForLanguage(int language);
// 0 for English, 2 for both Chinese languages: the index into text tables
// that hold only English and simplified Chinese.
int LanguageEnCh(int language);

// A text in the view font of `language`.
eng::Ref<eng::Label> MakeViewLabel(const std::string& text, int language, float fontSize, eng::Color3 color);

class UIBase : public eng::Layer {
public:
    ~UIBase() override;

    // Fades the scrolling content of every table view child in or out with
    // the view (a table view's cells are not children of the view itself).
    void childrenFadein();
    void childrenFadeout();

    // The return button: only when enabled, disable it and close the view.
    void retBtnDownAction(eng::Button* sender);
    // Fades the view out, then removes it and tells the owner; a second call
    // while the first fade runs does nothing.
    virtual void FadeOutThisView();
    bool isClosing() const { return m_bClosing; }

    // The screen changed size. A view is laid out for the screen it was
    // built on: by default it keeps that picture, scaled evenly (never
    // stretched) to fit the new screen, at the same relative place
    // (screenAnchor); views that stand on the table's geometry are rebuilt
    // by their owner instead.
    void onScreenResized(eng::Size oldSize, eng::Size newSize) override;
    // The point of the screen the view keeps to, 0..1 in x and y (default
    // the centre).
    virtual eng::Vec2 screenAnchor() const { return eng::Vec2(0.5f, 0.5f); }
    // Whether the view scales with the screen's height alone (a bar in a
    // corner) rather than to fit both sides (a panel as wide as the screen).
    virtual bool scalesWithHeight() const { return false; }

    int getLanguage() const { return m_nLanguage; }
    int getLanguage_en_ch() const { return LanguageEnCh(m_nLanguage); }
    const char* fontName() const { return FontForLanguage(m_nLanguage); }
    float scale() const { return m_fScale; }

    // Fills the rectangle with top-left (x, y) and size w x h with the
    // sprite, added to `parent` at z 0. A sprite that already has a parent is
    // copied first. Returns the sprite drawn.
    static eng::Sprite* DrawImageScale(eng::Node* parent, eng::Sprite* sprite, float x, float y, float w, float h);
    // One face-up tile: the body fills `rect` (here x, y is the top-left
    // corner, as in the table layout), the face,
    // scaled by s, sits at (rect.x + dx * face width * s, rect.y - dy * face height * s).
    static void DrawMajiangBaipaiAndFlower(eng::Node* parent, eng::Sprite* face, eng::Sprite* background,
                                           eng::Rect rect, float dx, float dy, float s);

protected:
    UIBase();
    // Keeps what every view keeps.
    void setViewContext(eng::Scene* scene, int language, float scale);
    // Fades the view in (table contents with it) over `fadeSeconds`, adds it
    // to the scene and, when backKeyCloses, makes the back key close it.
    void showView(float fadeSeconds = VIEW_FADE_SECONDS, bool backKeyCloses = true);
    // Makes the back key (Escape / Backspace) call `onBack`.
    void listenForBackKey(std::function<void()> onBack);
    // Desktop keys for a panel of buttons: 1..9 press the first nine of
    // `numbered`, each of `extraKeys` presses its button; a press goes
    // through the button's own handler (so a disabled button ignores it).
    struct SButtonKey {
        int key;
        eng::Button* button;
    };
    void listenForButtonKeys(const std::vector<eng::Button*>& numbered, const std::vector<SButtonKey>& extraKeys);
    // After the fade-out: removes the view from its scene and calls
    // notifyOwnerRemoved() while the view is still alive.
    virtual void viewFadeoutStop_Ret();
    // The owner's removal callback (removeHelpView, removeSettingView, ...).
    virtual void notifyOwnerRemoved() {}

    eng::Scene* m_pScene = nullptr;
    int m_nLanguage = LANGUAGE_ENGLISH;
    float m_fScale = 1.0f;
    bool m_bClosing = false;
    eng::Ref<eng::KeyListener> m_pBackKeyListener;
    eng::Size m_builtForScreen;  // the screen the view was laid out on
};
