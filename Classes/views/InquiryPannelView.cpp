/*
 * Asks whether to quit the game, in a centred panel with a cancel and an OK button. Cancel closes
 * the panel; OK and the back key both end in the same routine, which replaces the running scene
 * with the main menu at most once.
 */
#include "InquiryPannelView.h"

#include <eng/Engine.h>
#include <eng/Label.h>

#include "AdmobHelper.h"
#include "GameScene.h"
#include "ResourceImages.h"
#include "UIMainMenu.h"

namespace {
const float PANEL_SCALE_FACTOR = 1.2f;
// Indexed by getLanguage_en_ch(): English or simplified Chinese.
const char* const TITLE_TEXT[LANGUAGE_NUM] = {"Quit Game ?", "确定退出游戏？", "确定退出游戏？"};
const float TITLE_FONT_SIZE = 120;
const eng::Color3 TITLE_COLOR(57, 21, 2);
// Both Chinese settings share one cancel picture, whereas OK has a picture for each language.
const char* const CANCEL_UP[LANGUAGE_NUM] = {"quit_cancel_up_0.png", "quit_cancel_up_1.png", "quit_cancel_up_1.png"};
const char* const CANCEL_DOWN[LANGUAGE_NUM] = {"quit_cancel_down_0.png", "quit_cancel_down_1.png",
                                               "quit_cancel_down_1.png"};
const char* const OK_UP[LANGUAGE_NUM] = {"quit_ok_up_0.png", "quit_ok_up_1.png", "quit_ok_up_2.png"};
const char* const OK_DOWN[LANGUAGE_NUM] = {"quit_ok_down_0.png", "quit_ok_down_1.png", "quit_ok_down_2.png"};
}

void InquiryPannelView::init(eng::Scene* scene, GameScene* gameScene, float scale, int language)
{
    const float s = scale * PANEL_SCALE_FACTOR;
    setViewContext(scene, language, s);
    setName("InquiryPannelView");
    m_pGameScene = gameScene;

    const eng::Size screen = eng::Engine::instance().visibleSize();
    eng::Ref<eng::Sprite> panel = LoadGameImage("quit_pannel.png");
    // Without the panel picture both sizes are 0, and the title and buttons gather round the
    // screen's centre.
    const float pw = panel ? panel->size().width * s : 0, ph = panel ? panel->size().height * s : 0;
    // Heights count upwards: a screen 1000 high and a panel 600 high give a top of 800. The
    // title's position then lies a third of the panel below that, at 600, and the buttons' two
    // thirds below, at 400.
    const float left = (screen.width - pw) / 2, top = screen.height - (screen.height - ph) / 2;
    if (panel)
        DrawImageScale(this, panel, left, top, pw, ph);

    eng::Ref<eng::Label> title =
        MakeViewLabel(TITLE_TEXT[getLanguage_en_ch()], m_nLanguage, TITLE_FONT_SIZE * s, TITLE_COLOR);
    title->setPosition(left + pw / 2, top - ph / 2 + ph / 6);
    addChild(title, 1);

    const float buttonY = top - 2 * ph / 3;
    eng::Ref<eng::Button> cancel = eng::Button::create(CANCEL_UP[m_nLanguage], CANCEL_DOWN[m_nLanguage]);
    cancel->setScale(s);
    cancel->setName("quit_cancel");
    // Cancel's left edge is a sixth of the way in, and OK's right edge is at five sixths.
    cancel->setPosition(left + pw / 6 + cancel->size().width * s / 2, buttonY);
    cancel->onTouchUpInside = [this](eng::Button* b) { retBtnDownAction(b); };
    addChild(cancel, 1);

    eng::Ref<eng::Button> ok = eng::Button::create(OK_UP[m_nLanguage], OK_DOWN[m_nLanguage]);
    ok->setScale(s);
    ok->setName("quit_ok");
    ok->setPosition(left + 5 * pw / 6 - ok->size().width * s / 2, buttonY);
    ok->onTouchUpInside = [this](eng::Button* b) { okBtnDownAction(b); };
    addChild(ok, 1);

    showView(VIEW_FADE_SECONDS, false);
    // Back on the table opens this panel; back again leaves the table.
    listenForBackKey([this] { leaveTable(); });
}

void InquiryPannelView::okBtnDownAction(eng::Button* sender)
{
    // A null sender counts as a press; a disabled button does not.
    if (sender && !sender->isEnabled())
        return;
    leaveTable();
}

void InquiryPannelView::leaveTable()
{
    // A second press or back key does nothing, nor does one that arrives while the panel is
    // closing.
    if (m_bLeaving || isClosing())
        return;
    m_bLeaving = true;
    // Replacing the scene can drop the last other reference to this panel, so it holds itself
    // until the function returns.
    eng::Ref<InquiryPannelView> keepAlive(this);
    eng::Engine::instance().replaceScene(UIMainMenu::createScene());
    AdmobHelper::hideAd();
}

void InquiryPannelView::notifyOwnerRemoved()
{
    // Used without a null check, so init() needs a real game scene.
    m_pGameScene->removeInquiryPannelView();
}
