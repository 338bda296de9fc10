/*
 * Builds the start menu from a fixed background and one content layer, whose children are
 * exchanged as the player moves between language choice, main menu and points choice. init
 * measures the screen and draws the background; startMainMenu must follow it to create the content
 * layer and pick the first step. Handlers that leave a step disable the tapped button, then call
 * FadeContentTo for another step or FadeMenuToTable for the game, and both finish in a callback
 * after the fade-out. Language and saved-round state come from the game data object the menu owns.
 */
#include "UIMainMenu.h"

#include <eng/Action.h>
#include <eng/Engine.h>
#include <eng/Sprite.h>
#include <eng/Texture.h>

#include <algorithm>

#include "AdmobHelper.h"
#include "AppDelegate.h"
#include "GameData.h"
#include "GameScene.h"

namespace {
const char* const MENU_BACKGROUND = "menu_bg.png";
const char* const BUTTON_INK = "comm_btn_ink.png";
// At a screen height of 768 the plain interface scale is 768 / 1536 = 0.5, and the menu's own
// pictures get 0.55.
const float MENU_SCALE_FACTOR = 1.1f;  // the menu's pictures are drawn a little larger than the views'
const float DESIGN_HEIGHT = 1536;
// Longer than VIEW_FADE_SECONDS (0.6), so the sign-in starts after the menu has faded in.
const float SIGN_IN_DELAY_SECONDS = 0.7f;

// The word of a language in the menu's picture names, by language.
const char* const LANGUAGE_IMAGE_WORD[LANGUAGE_NUM] = {"english", "traditional", "simple"};

// The language choice, top to bottom: tag = language, node name.
struct SLanguageButton {
    const char* szName;
    int nOffsetSteps;  // steps of d above the screen centre
};
// Indexed by language, so the rows must keep the order of the LANGUAGE_ constants.
const SLanguageButton LANGUAGE_BUTTONS[LANGUAGE_NUM] = {
    {"lang_en", 1}, {"lang_zh_hant", 0}, {"lang_zh_hans", -1}};

// The three large buttons of the main menu, top to bottom, from the play
// button's place one step lower each: picture stem and node name.
struct SMenuButton {
    const char* szImageStem;
    const char* szName;
};
const SMenuButton PLAY_BUTTON = {"playgame", "play"};
const SMenuButton RESUME_BUTTON = {"resumegame", "resume"};
const SMenuButton STATISTICS_BUTTON = {"statistics", "statistics"};

// In pixels of the background picture.
const float TITLE_X = 680, TITLE_Y = 680;
// The button's centre, with y counted upward from the bottom: the buttons below it are placed by
// subtracting from y.
const float PLAY_X = 1748, PLAY_Y = 800;
const float BUTTON_STEP = 1.3f;  // play button heights between the large buttons
const float SMALL_BUTTONS_TOP = 130;
const float SMALL_BUTTON_SPACING = 1.2f;  // setting button widths between small button starts

// The small buttons at the bottom, left to right: tag = index.
struct SSmallButton {
    const char* szUp;
    const char* szDown;
    const char* szName;
};
const int SMALL_BUTTON_SETTINGS = 0, SMALL_BUTTON_HELP = 1, SMALL_BUTTON_LEADERBOARD = 2;
// The index becomes the button's tag, and menuButtonTouchDownAction switches on it, so the rows
// must keep the order of the SMALL_BUTTON_ constants.
const SSmallButton SMALL_BUTTONS[3] = {
    {"mainmenu_btn_setting_up.png", "mainmenu_btn_setting_down.png", "menu_settings"},
    {"mainmenu_btn_help_up.png", "mainmenu_btn_help_down.png", "menu_help"},
    {"mainmenu_btn_gm_up.png", "mainmenu_btn_gm_down.png", "menu_leaderboard"},
};

// The points choice, top to bottom: tag = minimum points.
struct SPointsButton {
    int nPoints;
    const char* szName;
    int nOffsetSteps;  // steps of f above the centre row
};
// The points value does double duty: it is the minimum handed to the table, and it forms the
// picture name, so 4 needs "point4_up_0.png" and its companions.
const SPointsButton POINTS_BUTTONS[3] = {{0, "points_0", 1}, {4, "points_4", 0}, {8, "points_8", -1}};
const float POINTS_TITLE_Y = 1068;
const float POINTS_CENTRE_Y = 568;
const float POINTS_STEP = 1.3f;  // button heights between the points buttons
const float POINTS_BACK_TOP = 126;
const float POINTS_BACK_MARGIN = 1.1f;  // back button widths from the right edge to its left side
// The wooden frame around the felt of the background picture: buttons stay
// inside it, so that none is cut by the screen edge or laid over the frame.
const float FELT_FRAME = 44;

// LanguageImage("playgame", LANGUAGE_SIMPLIFIED, "up") gives "playgame_simple_up.png". The
// language indexes the word table unchecked and must be 0 to LANGUAGE_NUM - 1.
std::string LanguageImage(const char* stem, int language, const char* state)
{
    return std::string(stem) + "_" + LANGUAGE_IMAGE_WORD[language] + "_" + state + ".png";
}

// Picture names with a per-language digit: "_0".."_2", or only "_0" and
// "_1" for pictures that both Chinese languages share.
std::string IndexedImage(const std::string& stem, int index)
{
    return stem + "_" + std::to_string(index) + ".png";
}

eng::Size ImageSize(const std::string& name)
{
    return eng::TextureCache::imageSize(name);
}

// The opacity is set to 0 before the action starts, so the new content is not drawn at full
// strength first. The buttons fade along because startMainMenu turned on cascading opacity for the
// layer.
void FadeLayerIn(eng::Node* layer)
{
    layer->setOpacity(0);
    layer->runAction(eng::FadeIn::create(VIEW_FADE_SECONDS));
}
}

eng::Scene* UIMainMenu::createScene()
{
    eng::Scene* scene = eng::Scene::create().get();
    AdmobHelper::showAd();
    AdmobHelper::hideAd();
    UIMainMenu* menu = UIMainMenu::create();
    if (!menu)
        return scene;
    // init draws just the background; without this call the scene would have no buttons.
    menu->startMainMenu();
    scene->addChild(menu);
    if (eng::Engine* engine = eng::Engine::current())
        engine->setStatsVisible(StatsOverlayWanted());
    return scene;
}

// Replaces the menu by a newly built one when it is the scene's sole child and idle; otherwise the
// base class scales the existing picture. The new menu starts through startMainMenu, so a player
// who was at the points choice sees the main menu again.
void UIMainMenu::onScreenResized(eng::Size oldSize, eng::Size newSize)
{
    eng::Node* scene = parent();
    // Both places are checked because FadeMenuToTable runs its action on the menu and
    // FadeContentTo on the content layer. Replacing the menu during either would discard the
    // callback that completes the transition.
    const bool busy = runningActionCount() > 0 || (m_pContentLayer && m_pContentLayer->runningActionCount() > 0);
    if (!scene || scene->childCount() != 1 || busy || isClosing()) {
        UIBase::onScreenResized(oldSize, newSize);
        return;
    }
    UIMainMenu* fresh = UIMainMenu::create();
    if (!fresh) {
        UIBase::onScreenResized(oldSize, newSize);
        return;
    }
    fresh->startMainMenu();
    // The scene may hold the last reference, so removal could destroy this object while its method
    // is still running.
    eng::Ref<UIMainMenu> keepAlive(this);
    removeFromParent();
    scene->addChild(fresh);
}

UIMainMenu* UIMainMenu::create()
{
    UIMainMenu* menu = new UIMainMenu();
    return menu->init() ? menu : nullptr;
}

UIMainMenu::UIMainMenu() = default;

UIMainMenu::~UIMainMenu()
{
    delete m_pGameData;
}

// The order matters: the screen size must be known before the scales, and the scales before
// DrawBackground uses them.
bool UIMainMenu::init()
{
    m_pGameData = new CGameData();
    const eng::Size visible = eng::Engine::instance().visibleSize();
    m_fScreenWidth = visible.width;
    m_fScreenHeight = visible.height;
    m_fUIScale = getUIScaleFactorBaseonIpadHeight() * MENU_SCALE_FACTOR;
    const eng::Size background = ImageSize(MENU_BACKGROUND);
    // The two axes are scaled separately so that the picture fills the screen whatever its shape.
    // A size of 0 falls back to scale 1 instead of dividing by zero.
    m_fBgScaleX = background.width > 0 ? m_fScreenWidth / background.width : 1;
    m_fBgScaleY = background.height > 0 ? m_fScreenHeight / background.height : 1;
    setViewContext(nullptr, m_pGameData->GetLanguage(), getUIScaleFactorBaseonIpadHeight());
    DrawBackground();
    // Lets the fade in FadeMenuToTable, which runs on the menu itself, reach the background and
    // the content layer.
    setCascadeOpacity(true);

    m_pKeyListener = eng::KeyListener::create();
    // The back key on the menu leaves the program. PauseMenuInput stops this listener too, so that
    // the key can close a view opened over the menu without also quitting.
    m_pKeyListener->onReleased = [](int key) {
        if (key == eng::Key::Back || key == eng::Key::Backspace)
            eng::Engine::instance().quit();
    };
    addKeyListener(m_pKeyListener);
    return true;
}

float UIMainMenu::getUIScaleFactorBaseonIpadHeight() const
{
    return m_fScreenHeight / DESIGN_HEIGHT;
}

// Positions stretch with the background, so a point stays on the same spot of the picture: at
// scales of 0.5, (1748, 800) becomes (874, 400).
eng::Vec2 UIMainMenu::BackgroundPoint(float x, float y) const
{
    return {x * m_fBgScaleX, y * m_fBgScaleY};
}

// Clamps the centre between limits set half a box inside the frame. With a scale of 1 and a box
// 200 wide, the left limit is 44 + 100 = 144, so a centre at 100 moves to 144. If the box is
// larger than the felt, the limits cross and the left and bottom ones win.
eng::Vec2 UIMainMenu::KeepOnFelt(eng::Vec2 centre, eng::Size size) const
{
    const float left = FELT_FRAME * m_fBgScaleX + size.width / 2;
    const float right = m_fScreenWidth - FELT_FRAME * m_fBgScaleX - size.width / 2;
    const float bottom = FELT_FRAME * m_fBgScaleY + size.height / 2;
    const float top = m_fScreenHeight - FELT_FRAME * m_fBgScaleY - size.height / 2;
    return {std::max(left, std::min(right, centre.x)), std::max(bottom, std::min(top, centre.y))};
}

void UIMainMenu::DrawBackground()
{
    eng::Ref<eng::Sprite> background = eng::Sprite::create(MENU_BACKGROUND);
    if (!background)
        return;
    background->setPosition(m_fScreenWidth / 2, m_fScreenHeight / 2);
    background->setScale(m_fBgScaleX, m_fBgScaleY);
    // The negative z keeps the picture behind the content layer, whenever that is added.
    addChild(background, -1);
}

// Adds a new content layer without removing an earlier one, so a caller that runs it again must
// clear the children first, as rebuildByNewLanguage does.
void UIMainMenu::startMainMenu()
{
    m_pContentLayer = eng::Layer::create();
    m_pContentLayer->setCascadeOpacity(true);
    // The settings file exists once a language was chosen.
    if (m_pGameData->LoadGameSetting())
        makeMainMenuView(m_pContentLayer);
    else
        makeSelLanguageView(m_pContentLayer);
    // Repeated from init because LoadGameSetting has run since then and the language may differ.
    setViewContext(nullptr, m_pGameData->GetLanguage(), getUIScaleFactorBaseonIpadHeight());
    addChild(m_pContentLayer);
}

eng::Button* UIMainMenu::makeButtonView(eng::Node* layer, eng::Vec2 position, const std::string& upImage,
                                        const std::string& downImage, std::function<void(eng::Button*)> handler)
{
    eng::Ref<eng::Button> button = eng::Button::create(upImage, downImage);
    button->setScale(m_fUIScale);
    // Taken after setScale, since KeepOnFelt needs the size as drawn on the screen.
    const eng::Rect box = button->boundingBox();
    position = KeepOnFelt(position, eng::Size(box.width, box.height));
    if (eng::Ref<eng::Sprite> ink = eng::Sprite::create(BUTTON_INK)) {
        ink->setScale(m_fUIScale);
        ink->setPosition(position);
        // Added before the button so that it lies beneath it, at the same corrected position.
        layer->addChild(ink);
    }
    button->setPosition(position);
    button->onTouchUpInside = std::move(handler);
    layer->addChild(button);
    return button.get();
}

void UIMainMenu::makeSelLanguageView(eng::Node* layer)
{
    // The step is one and a half times the scaled height of the English button. With a height of
    // 100 the centres lie 150 apart, leaving gaps of 50.
    const float d = ImageSize("btn_english_up.png").height * m_fUIScale * 1.5f;
    for (int language = 0; language < LANGUAGE_NUM; ++language) {
        const std::string stem = std::string("btn_") + LANGUAGE_IMAGE_WORD[language];
        const eng::Vec2 position(m_fScreenWidth / 2,
                                 m_fScreenHeight / 2 + LANGUAGE_BUTTONS[language].nOffsetSteps * d);
        eng::Button* button = makeButtonView(layer, position, stem + "_up.png", stem + "_down.png",
                                             [this](eng::Button* b) { languageBtnDown(b); });
        // languageBtnDown reads the chosen language back from this tag.
        button->setTag(language);
        button->setName(LANGUAGE_BUTTONS[language].szName);
    }
    FadeLayerIn(layer);
}

void UIMainMenu::makeMainMenuView(eng::Node* layer)
{
    const int language = m_pGameData->GetLanguage();
    if (eng::Ref<eng::Sprite> title = eng::Sprite::create(IndexedImage("game_title", language))) {
        title->setScale(m_fUIScale);
        title->setPosition(BackgroundPoint(TITLE_X, TITLE_Y));
        layer->addChild(title);
    }

    // This point is stepped down for the next two buttons as it was requested, not as KeepOnFelt
    // may have moved it; each button is then clamped on its own.
    eng::Vec2 position = BackgroundPoint(PLAY_X, PLAY_Y);
    eng::Button* play = makeButtonView(layer, position, LanguageImage(PLAY_BUTTON.szImageStem, language, "up"),
                                       LanguageImage(PLAY_BUTTON.szImageStem, language, "down"),
                                       [this](eng::Button* b) { playgameBtnDown(b); });
    play->setName(PLAY_BUTTON.szName);
    const float step = BUTTON_STEP * play->boundingBox().height;

    // Remembered so that resumegameBtnDown can tell whether the button was built grey. The grey
    // button uses one picture for both states and so shows no change when pressed.
    m_bResumeOffered = m_pGameData->HasPlausibleRoundData();
    const std::string resumeUp = LanguageImage(RESUME_BUTTON.szImageStem, language, m_bResumeOffered ? "up" : "gray");
    const std::string resumeDown =
        m_bResumeOffered ? LanguageImage(RESUME_BUTTON.szImageStem, language, "down") : resumeUp;
    position.y -= step;
    makeButtonView(layer, position, resumeUp, resumeDown, [this](eng::Button* b) { resumegameBtnDown(b); })
        ->setName(RESUME_BUTTON.szName);

    position.y -= step;
    makeButtonView(layer, position, LanguageImage(STATISTICS_BUTTON.szImageStem, language, "up"),
                   LanguageImage(STATISTICS_BUTTON.szImageStem, language, "down"),
                   [this](eng::Button* b) { statisticsBtnDown(b); })
        ->setName(STATISTICS_BUTTON.szName);

    const float spacing = ImageSize(SMALL_BUTTONS[0].szUp).width * m_fUIScale * SMALL_BUTTON_SPACING;
    for (int i = 0; i < 3; ++i) {
        eng::Ref<eng::Button> small = eng::Button::create(SMALL_BUTTONS[i].szUp, SMALL_BUTTONS[i].szDown);
        small->setScale(m_fUIScale);
        const eng::Rect box = small->boundingBox();
        // The tenth of the width and the spacing give a left edge, and SMALL_BUTTONS_TOP a top
        // edge; half the box turns them into the centre that setPosition is given here.
        small->setPosition(KeepOnFelt({m_fScreenWidth / 10 + i * spacing + box.width / 2,
                                       SMALL_BUTTONS_TOP * m_fBgScaleY - box.height / 2},
                                      eng::Size(box.width, box.height)));
        small->setTag(i);
        small->setName(SMALL_BUTTONS[i].szName);
        small->onTouchUpInside = [this](eng::Button* b) { menuButtonTouchDownAction(b); };
        layer->addChild(small);
    }

    FadeLayerIn(layer);
    // Scheduled on the layer under a name, so that FadeContentTo can cancel it if the player moves
    // on before the delay ends.
    layer->scheduleOnce("signInLeadBoard", [this] { signInLeadBoard(); }, SIGN_IN_DELAY_SECONDS);
}

void UIMainMenu::makeSelPointsView(eng::Node* layer)
{
    const int language = m_pGameData->GetLanguage();
    if (eng::Ref<eng::Sprite> title = eng::Sprite::create(IndexedImage("points_to_win_word", language))) {
        title->setScale(m_fUIScale);
        title->setPosition(m_fScreenWidth / 2, POINTS_TITLE_Y * m_fBgScaleY);
        layer->addChild(title);
    }

    // English has its own pictures; both Chinese languages share the "_1" ones.
    const int pictureIndex = language == LANGUAGE_ENGLISH ? 0 : 1;
    // Measured on one picture for the three rows, so they are evenly spaced in either language
    // set.
    const float f = ImageSize("point0_up_0.png").height * m_fUIScale * POINTS_STEP;
    for (const SPointsButton& row : POINTS_BUTTONS) {
        const std::string stem = "point" + std::to_string(row.nPoints);
        const eng::Vec2 position(m_fScreenWidth / 2, POINTS_CENTRE_Y * m_fBgScaleY + row.nOffsetSteps * f);
        eng::Button* button =
            makeButtonView(layer, position, IndexedImage(stem + "_up", pictureIndex),
                           IndexedImage(stem + "_down", pictureIndex),
                           [this](eng::Button* b) { selPointsBtnTouchUpInside(b); });
        button->setTag(row.nPoints);
        button->setName(row.szName);
    }

    eng::Ref<eng::Button> back = eng::Button::create("mainmenu_back_up.png", "mainmenu_back_down.png");
    back->setScale(m_fUIScale);
    const eng::Rect box = back->boundingBox();
    // Asks for a left edge 1.1 button widths from the right of the screen, less the safe area
    // inset. On a screen 2048 wide, with no inset, a background scale of 1 and a button 200 wide,
    // that is a centre of 2048 - 220 + 100 = 1928, which KeepOnFelt moves to 2048 - 44 - 100 =
    // 1904.
    back->setPosition(KeepOnFelt({m_fScreenWidth - POINTS_BACK_MARGIN * box.width + box.width / 2 -
                                      AdmobHelper::deviceSafeAreaInsetsLeft(),
                                  POINTS_BACK_TOP * m_fBgScaleY - box.height / 2},
                                 eng::Size(box.width, box.height)));
    back->setName("points_back");
    back->onTouchUpInside = [this](eng::Button* b) { selPointRetBtnDownAction(b); };
    layer->addChild(back);

    FadeLayerIn(layer);
}

void UIMainMenu::languageBtnDown(eng::Button* sender)
{
    if (!sender->isEnabled())
        return;
    // Must be set before the transition, because makeMainMenuView reads the language from the game
    // data to choose its pictures.
    m_pGameData->SetLanguage(sender->tag());
    setViewContext(nullptr, m_pGameData->GetLanguage(), getUIScaleFactorBaseonIpadHeight());
    sender->setEnabled(false);
    FadeContentTo(&UIMainMenu::makeMainMenuView, true);
}

void UIMainMenu::playgameBtnDown(eng::Button* sender)
{
    if (!sender->isEnabled())
        return;
    sender->setEnabled(false);
    FadeContentTo(&UIMainMenu::makeSelPointsView, true);
}

void UIMainMenu::resumegameBtnDown(eng::Button* sender)
{
    // The grey button does nothing; a saved hand that stopped being
    // resumable since the menu was built is not offered either.
    if (!m_bResumeOffered || !m_pGameData->HasPlausibleRoundData() || !sender->isEnabled())
        return;
    sender->setEnabled(false);
    FadeMenuToTable(true, 0);
}

void UIMainMenu::statisticsBtnDown(eng::Button*)
{
    // The button stays enabled, as the same menu remains in place beneath the view.
    addPaihangView();
}

void UIMainMenu::menuButtonTouchDownAction(eng::Button* sender)
{
    switch (sender->tag()) {
    case SMALL_BUTTON_SETTINGS: addSettingView(); break;
    case SMALL_BUTTON_HELP: addHelpView(); break;
    case SMALL_BUTTON_LEADERBOARD: AdmobHelper::showLeaderboard(LEADERBOARD_ID_COINS); break;
    default: break;
    }
}

void UIMainMenu::selPointsBtnTouchUpInside(eng::Button* sender)
{
    if (!sender->isEnabled())
        return;
    sender->setEnabled(false);
    // The tag holds the minimum points set by makeSelPointsView.
    FadeMenuToTable(false, sender->tag());
}

void UIMainMenu::selPointRetBtnDownAction(eng::Button* sender)
{
    if (!sender->isEnabled())
        return;
    sender->setEnabled(false);
    FadeContentTo(&UIMainMenu::makeMainMenuView, false);
}

// The layer itself stays and its children are exchanged while it is invisible, so the background
// does not fade. The pause covers this layer alone; the menu's own key listener is outside it.
void UIMainMenu::FadeContentTo(void (UIMainMenu::*build)(eng::Node*), bool fadeChildren)
{
    // The other buttons of the fading view stay enabled: without this a
    // second tap during the fade would start a second transition.
    m_pContentLayer->pauseListeners(true);
    if (fadeChildren)
        childrenFadeout();
    eng::Ref<eng::Layer> layer = m_pContentLayer;
    layer->runAction(eng::Sequence::create({eng::FadeOut::create(VIEW_FADE_SECONDS), eng::Call::create([this, layer, build] {
        // The sign-in may still be pending when the tap came early, and it belongs to the main
        // menu's content.
        layer->unschedule("signInLeadBoard");
        layer->removeAllChildren();
        // The old children are gone by now, so resuming the layer alone is enough. The build step
        // comes last: run earlier, its new buttons would be removed with the old ones.
        layer->resumeListeners(false);
        (this->*build)(layer);
    })}));
}

// The action runs on the menu, so the background fades too, and the table is created only once the
// fade is over.
void UIMainMenu::FadeMenuToTable(bool resume, int minPoints)
{
    PauseMenuInput();
    childrenFadeout();
    runAction(eng::Sequence::create({eng::FadeOut::create(VIEW_FADE_SECONDS), eng::Call::create([this, resume, minPoints] {
        if (eng::Scene* table = GameScene::createScene(resume, minPoints)) {
            eng::Engine::instance().replaceScene(table);
            return;
        }
        // No table could be built: the menu comes back as it was.
        setOpacity(255);
        // Resumed while the old children still exist, matching the recursive pause above.
        ResumeMenuInput();
        // The tapped button was disabled by its handler, so the content is built anew with enabled
        // buttons and a new check of the saved round.
        m_pContentLayer->removeAllChildren();
        makeMainMenuView(m_pContentLayer);
    })}));
}

void UIMainMenu::PauseMenuInput()
{
    pauseListeners(true);
}

void UIMainMenu::ResumeMenuInput()
{
    resumeListeners(true);
}

void UIMainMenu::rebuildByNewLanguage()
{
    // This removes the background as well, which is why it is drawn again before the new content
    // layer is added.
    removeAllChildren();
    DrawBackground();
    startMainMenu();
}

void UIMainMenu::signInLeadBoard()
{
    AdmobHelper::signInLeadBoard();
}
