/*
 * Builds a right-aligned row of buttons, one per offered code, and reports which one was pressed.
 * init() walks the codes from left to right and gives each a slot with a background image and a
 * button picked by code and language. What goes back to the scene is the button's tag, its place
 * in the row and not the code itself, so the order of the codes passed in matters to the receiver.
 * The first accepted press disables the whole row before the scene hears of it, then the panel
 * fades out.
 */
#include "CpghPanelView.h"

#include <eng/Action.h>

#include <cmath>
#include <string>

#include "GameScene.h"
#include "ResourceImages.h"

namespace {
const int CPGH_CODE_NUM = 6;  // chow, pung, kong, win, self-drawn win, pass

// Button images by code and language: normal, highlighted.
const char* const CPGH_IMAGE_UP[CPGH_CODE_NUM][LANGUAGE_NUM] = {
    {"chow_up_0.png", "chow_up_1.png", "chow_up_1.png"},
    {"pung_up_0.png", "pung_up_1.png", "pung_up_1.png"},
    {"kong_up_0.png", "kong_up_1.png", "kong_up_1.png"},
    {"win_up_0.png", "win_up_1.png", "win_up_1.png"},
    {"self_drawn_up_0.png", "self_drawn_up_1.png", "self_drawn_up_1.png"},
    {"pass_up_0.png", "pass_up_1.png", "pass_up_2.png"},
};
const char* const CPGH_IMAGE_DOWN[CPGH_CODE_NUM][LANGUAGE_NUM] = {
    {"chow_down_0.png", "chow_down_1.png", "chow_down_1.png"},
    {"pung_down_0.png", "pung_down_1.png", "pung_down_1.png"},
    {"kong_down_0.png", "kong_down_1.png", "kong_down_1.png"},
    {"win_down_0.png", "win_down_1.png", "win_down_1.png"},
    {"self_drawn_down_0.png", "self_drawn_down_1.png", "self_drawn_down_1.png"},
    {"pass_down_0.png", "pass_down_1.png", "pass_down_2.png"},
};
// Top-left of each button inside its ink background (design units, x right,
// y down), by language and code.
const float CPGH_BUTTON_OFFSET[LANGUAGE_NUM][CPGH_CODE_NUM][2] = {
    {{10, 40}, {23, 36}, {19, 35}, {35, 45}, {0, 23}, {42, 44}},
    {{43, 33}, {32, 29}, {42, 23}, {44, 23}, {12, 25}, {44, 26}},
    {{43, 33}, {32, 29}, {42, 23}, {44, 23}, {12, 25}, {45, 19}},
};
const char* const CPGH_BACK_IMAGE = "cpgh_back.png";
const float SLOT_WIDTH_IN_BACKS = 1.2f;
const float ROW_TOP_IN_BACKS = 1.1f;
const float PANEL_FADE_IN_SECONDS = 0.39f;
}

void CpghPanelView::init(eng::Scene* scene, GameScene* gameScene, const std::vector<int>& codes, float rightX,
                         float y, float scale, int language)
{
    setViewContext(scene, language, scale);
    setName("CpghPanelView");
    m_pGameScene = gameScene;
    m_vCodes = codes;

    eng::Ref<eng::Sprite> back = LoadGameImage(CPGH_BACK_IMAGE);
    const float w = back ? back->size().width * scale : 0;
    const float h = back ? back->size().height * scale : 0;
    const float slot = SLOT_WIDTH_IN_BACKS * w;
    const int n = static_cast<int>(codes.size());
    // A slot is 1.2 backgrounds wide with the spare fifth on its right. With backgrounds 100 wide,
    // three codes and rightX 1000, they start at 640, 760 and 880, and the last one ends at 980.
    const float x0 = std::trunc(rightX - n * slot);
    const float top = y + ROW_TOP_IN_BACKS * h;

    for (int i = 0; i < n; ++i) {
        const float left = x0 + i * slot;
        if (back)
            DrawImageScale(this, back, left, top, w, h);
        // A code outside 0 to 5 would index past the image tables, so it is shown as a pass.
        // m_vCodes and the tag are not altered by this.
        const int code = (codes[i] >= 0 && codes[i] < CPGH_CODE_NUM) ? codes[i] : CPGH_CODE_NUM - 1;
        eng::Ref<eng::Button> button =
            eng::Button::create(CPGH_IMAGE_UP[code][m_nLanguage], CPGH_IMAGE_DOWN[code][m_nLanguage]);
        button->setScale(scale);
        button->setTag(i);
        button->setName("cpgh_" + std::to_string(i));
        const eng::Size size = button->size();
        const float* offset = CPGH_BUTTON_OFFSET[m_nLanguage][code];
        // The table gives the top-left corner but a button is placed by its centre, hence the half
        // sizes; y is subtracted because the offsets run downwards while the screen's y runs
        // upwards.
        button->setPosition(left + offset[0] * scale + size.width * scale / 2,
                            top - offset[1] * scale - size.height * scale / 2);
        button->onTouchUpInside = [this](eng::Button* b) { touchUpInsideAction(b); };
        addChild(button, 1);
        m_vButtons.push_back(button);
    }
    // Desktop keys: 1..n press the n-th button, Space or 0 the pass (last).
    std::vector<eng::Button*> numbered(m_vButtons.begin(), m_vButtons.end());
    // back() needs at least one button, so an empty row listens for no keys.
    if (!numbered.empty())
        listenForButtonKeys(numbered, {{eng::Key::Space, numbered.back()}, {eng::Key::Char + '0', numbered.back()}});
    showView(PANEL_FADE_IN_SECONDS, false);
}

void CpghPanelView::setAllButtonEnabled(bool enabled)
{
    for (eng::Button* button : m_vButtons)
        button->setEnabled(enabled);
}

void CpghPanelView::touchUpInsideAction(eng::Button* sender)
{
    if (!sender || !sender->isEnabled() || isClosing())
        return;
    // Disabled before the scene is called, so a second tap or key press during the handler or the
    // fade is dropped by the check above.
    setAllButtonEnabled(false);
    // The scene's handler may release this panel; the reference keeps it valid for the fade-out
    // that follows.
    eng::Ref<CpghPanelView> keepAlive(this);
    m_pGameScene->TouchEnded_Frame_Player_ChiPengGang(sender->tag());
    FadeOutThisView();
}

void CpghPanelView::notifyOwnerRemoved()
{
    m_pGameScene->removeCpghPanelView();
}
