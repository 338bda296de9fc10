/*
 * Draws the controls that lie over the table: a corner switch with its sliding menu, the sound
 * button, a timed message box and the two buttons at the end of a hand. init() sets the scales
 * first, since the layout below depends on them, and then builds the switch, whose rectangle
 * places both the menu panel and the sound button. Buttons carry their meaning in their tags: a
 * menu row, the open or closed state, sound on or off, or the choice after a hand. The work itself
 * is left to GameScene; this class holds back input while its own animations run.
 */
#include "GameMainUI.h"

#include <eng/Action.h>
#include <eng/Engine.h>
#include <eng/Label.h>

#include <algorithm>
#include <cmath>

#include "GameScene.h"
#include "LanguageButtons.h"
#include "ResourceImages.h"
#include "ViewRows.h"

namespace {

// One menu row: the label by language, the icon's two images and the node name given to the icon's
// button.
struct SMenuItem {
    const char* label[LANGUAGE_NUM];  // English, traditional, simplified
    const char* up;
    const char* down;
    const char* name;
};

// By tag; the panel shows tag 5 at the bottom and tag 0 at the top.
const SMenuItem MENU_ITEMS[] = {
    {{"Quit", "退出", "退出"}, "menu_btn_quit_up.png", "menu_btn_quit_down.png", "menu_item_0"},
    {{"Setting", "設置", "设置"}, "menu_btn_setting_up.png", "menu_btn_setting_down.png", "menu_item_1"},
    {{"Help", "幫助", "帮助"}, "menu_btn_help_up.png", "menu_btn_help_down.png", "menu_item_2"},
    {{"Score", "戰況", "战况"}, "menu_btn_situation_up.png", "menu_btn_situation_down.png", "menu_item_3"},
    {{"Exposed", "明牌", "明牌"}, "menu_btn_exposed_up.png", "menu_btn_exposed_down.png", "menu_item_4"},
    {{"Hand", "手牌", "手牌"}, "menu_btn_complete_up.png", "menu_btn_complete_down.png", "menu_item_5"},
};
// Has to match the number of rows in MENU_ITEMS, because buildMenuPanel() indexes the table with
// it. A new row also needs its case in menuButtonTouchDownAction().
const int MENU_ITEM_NUM = 6;

const char* const SWITCH_BG_IMAGE[2] = {"menu_btn_bg_up.png", "menu_btn_bg_down.png"};  // closed, open
const char* const SOUND_ON_IMAGE = "sound_btn_on.png";
const char* const SOUND_OFF_IMAGE = "sound_btn_close.png";

const float MENU_SLIDE_SECONDS = 0.6f;
const float MENU_LABEL_FONT_SIZE = 46;
const eng::Color3 MENU_LABEL_COLOR(171, 147, 63);
const float MENU_LABEL_WIDTH_SHARE = 0.92f;  // of the panel width
const float WIDE_SCREEN_EXTRA = 1.2f;
const float MENU_PANEL_BOTTOM_MARGIN = 24;  // design pixels kept under the panel
const float SOUND_BG_OFFSET_IN_SWITCH_WIDTHS = 1.36f;
const int SOUND_OPACITY = 173;

const float MSG_FONT_SIZE = 90;
const float MSG_MAX_WIDTH_SHARE = 3.0f / 5.0f;
const eng::Color3 MSG_TEXT_COLOR(245, 203, 15);
const float MSG_BOX_MARGIN = 6;
const float MSG_BOX_RADIUS = 4;
const unsigned MSG_BOX_SEGMENTS = 20;
const eng::Color4 MSG_BOX_COLOR(19, 62, 21, 255);

// End-of-hand buttons: continue (shared) plus statistics or this one.
const SLanguageButton SETTLEMENT_BUTTON = {{"cal_game_up_0.png", "cal_game_up_1.png", "cal_game_up_2.png"},
                                           {"cal_game_down_0.png", "cal_game_down_1.png", "cal_game_down_2.png"}};
const int HAND_END_OPACITY = 204;
enum EHandEndButton { HAND_END_CONTINUE, HAND_END_STATISTICS, HAND_END_SETTLEMENT };

const double HALF_PI = 1.57079632679489661923;

// A node's size() leaves out its scale, so the layout code multiplies it in here. A null node
// counts as 0 by 0.
eng::Size ScaledSize(const eng::Node* node)
{
    const eng::Size s = node ? node->size() : eng::Size();
    return {s.width * (node ? node->scaleX() : 1), s.height * (node ? node->scaleY() : 1)};
}

}  // namespace

namespace {
// The menu scale (H / 1536 times 1.2 above a 5:3 screen, else 1.1) and the
// scale of its images, a further 1.2 on wide screens.
float MenuScaleFor(float width, float height)
{
    // At 1024 x 768 the ratio is 1.33 and the scale 0.5 * 1.1 = 0.55; at 1366 x 768 it is 1.78 and
    // the scale 0.5 * 1.2 = 0.6, which becomes 0.72 for the images if the caller says the screen
    // is wide. A height of 0 avoids the division and gives scale 0.
    const float ratio = height > 0 ? width / height : 1;
    return height / 1536.0f * (ratio > 1.6666666f ? 1.2f : 1.1f);
}

float ImageScaleFor(float width, float height, bool wideScreen)
{
    return MenuScaleFor(width, height) * (wideScreen ? WIDE_SCREEN_EXTRA : 1.0f);
}
}

// Works without an instance, so other layout code can reserve the corner before the menu exists.
// From the right edge it counts half a background, the 1.36 between the two centres and another
// half: a scaled width of 100 gives 236. The right screen inset is not included.
float GameMainUI::CornerButtonsWidth(float screenWidth, float screenHeight)
{
    const eng::Size background = eng::TextureCache::imageSize(SWITCH_BG_IMAGE[0]);
    const bool wide = screenHeight > 0 && screenWidth / screenHeight > 1.7f;
    // The switch's background at the right edge, the sound button's centred
    // SOUND_BG_OFFSET_IN_SWITCH_WIDTHS switch widths left of it.
    return background.width * ImageScaleFor(screenWidth, screenHeight, wide) * (1 + SOUND_BG_OFFSET_IN_SWITCH_WIDTHS);
}

void GameMainUI::init(GameScene* scene)
{
    m_pGameScene = scene;
    const eng::Size screen = eng::Engine::instance().visibleSize();
    const float uiScale = scene->getUIScaleFactorBaseonIpadHeight();
    setViewContext(scene->scene(), scene->m_pGameData->GetLanguage(), uiScale);
    m_fMenuScale = MenuScaleFor(screen.width, screen.height);
    m_fImageScale = ImageScaleFor(screen.width, screen.height, scene->isWideScreen());
    setName("GameMainUI");

    buildGameMenu();
    childrenFadein();
    setOpacity(0);
    runAction(eng::FadeIn::create(VIEW_FADE_SECONDS));
    // These two come to rest at opacity 173 of 255 instead of full, so they get a fade of their
    // own. The background is null if its image did not load.
    for (eng::Node* faded : {static_cast<eng::Node*>(m_pSoundBg.get()), static_cast<eng::Node*>(m_pSoundBtn.get())}) {
        if (!faded)
            continue;
        faded->setOpacity(0);
        faded->runAction(eng::FadeTo::create(VIEW_FADE_SECONDS, SOUND_OPACITY));
    }
}

void GameMainUI::buildGameMenu()
{
    // Comes first: the switch button, the menu panel and the sound button are all placed from this
    // rectangle.
    m_switchRect = addSwitchBtnBg(false);
    m_pSwitchBtn = eng::Button::create("menu_btn_up.png", "menu_btn_down.png");
    m_pSwitchBtn->setScale(m_fImageScale);
    m_pSwitchBtn->setTag(0);
    m_pSwitchBtn->setName("menu_switch");
    m_pSwitchBtn->setPosition(m_switchRect.center());
    m_pSwitchBtn->onTouchUpInside = [this](eng::Button* b) { menuSwitchBtnDown(b); };
    addChild(m_pSwitchBtn, 1);
    buildMenuPanel();
    buildSoundButton();
}

// Swaps the background for the open or closed image and returns the rectangle it covers, in the
// top right corner inside the right inset. If the image is missing, the result is an empty
// rectangle at that corner, so that callers still have a position to work from.
eng::Rect GameMainUI::addSwitchBtnBg(bool open)
{
    const eng::Size screen = eng::Engine::instance().visibleSize();
    const float right = screen.width - m_pGameScene->m_fInsetRight;
    if (m_pSwitchBg)
        m_pSwitchBg->removeFromParent();
    m_pSwitchBg = LoadGameImage(SWITCH_BG_IMAGE[open ? 1 : 0]);
    if (!m_pSwitchBg)
        return eng::Rect(right, screen.height, 0, 0);
    m_pSwitchBg->setScale(m_fImageScale);
    const eng::Size size = ScaledSize(m_pSwitchBg);
    m_pSwitchBg->setPosition(right - size.width / 2, screen.height - size.height / 2);
    addChild(m_pSwitchBg, 0);
    return eng::Rect(right - size.width, screen.height - size.height, size.width, size.height);
}

// Stacks the panel from its bottom edge upwards in local coordinates, with `top` as the height
// used so far, and then parks it closed to the right of the screen. The total height is known only
// after the last item, so the stretched middle image, the panel's size and the tap-catching
// background come after the loop.
void GameMainUI::buildMenuPanel()
{
    m_pMenuPanel = eng::Node::create();
    m_pMenuPanel->setAnchor(0.5f, 0.5f);
    eng::Ref<eng::Sprite> bottom = LoadGameImage("game_menu_bg_bottom.png");
    eng::Ref<eng::Sprite> middle = LoadGameImage("game_menu_bg_midd.png");
    const float width = bottom ? bottom->size().width * m_fImageScale : 0;
    const float bottomHeight = bottom ? bottom->size().height * m_fImageScale : 0;
    if (bottom)
        UIBase::DrawImageScale(m_pMenuPanel, bottom, 0, bottomHeight, width, bottomHeight);

    // Items bottom-up, each a label with its icon directly above it. One
    // font size for all labels, small enough for the longest ("Exposed") to
    // stay inside the panel.
    float fontSize = MENU_LABEL_FONT_SIZE * m_fImageScale;
    // Each pass starts from the size the previous labels already fit, so the result can only
    // shrink and ends up fitting the widest label.
    for (const SMenuItem& item : MENU_ITEMS)
        fontSize = std::min(fontSize, FitFontSize(item.label[getLanguage_en_ch()], getLanguage(), fontSize,
                                                  width * MENU_LABEL_WIDTH_SHARE));
    float top = bottomHeight;
    float iconHeight = 0;
    m_vMenuBtns.assign(MENU_ITEM_NUM, nullptr);
    // Counts down because the stack grows upwards: tag 5 is placed first, at the bottom. The
    // button still goes into m_vMenuBtns under its own tag.
    for (int tag = MENU_ITEM_NUM - 1; tag >= 0; --tag) {
        const SMenuItem& item = MENU_ITEMS[tag];
        eng::Ref<eng::Label> label =
            MakeViewLabel(item.label[getLanguage_en_ch()], getLanguage(), fontSize, MENU_LABEL_COLOR);
        label->setAlignment(eng::TextAlign::Center);
        const float labelHeight = label->size().height;
        label->setPosition(width / 2, top + labelHeight / 2);
        m_pMenuPanel->addChild(label, 1);
        top += labelHeight;

        eng::Ref<eng::Button> icon = eng::Button::create(item.up, item.down);
        icon->setScale(m_fImageScale);
        icon->setTag(tag);
        icon->setName(item.name);
        icon->onTouchUpInside = [this](eng::Button* b) { menuButtonTouchDownAction(b); };
        iconHeight = ScaledSize(icon).height;
        icon->setPosition(width / 2, top + iconHeight / 2);
        m_pMenuPanel->addChild(icon, 1);
        m_vMenuBtns[tag] = icon;
        top += iconHeight;
    }
    // iconHeight still holds the height of the last icon placed, tag 0; a twelfth of it is left as
    // headroom above that icon.
    top += iconHeight / 12;
    if (middle)
        UIBase::DrawImageScale(m_pMenuPanel, middle, 0, top, width, top - bottomHeight);
    // ScaledSize() below reads this size to place the panel, so it has to be set before.
    m_pMenuPanel->setSize(width, top);

    // Taps on the panel's background never reach the table.
    eng::Ref<eng::Button> background = eng::Button::createBlank(eng::Size(width, top));
    background->setPosition(width / 2, top / 2);
    m_pMenuPanel->addChild(background, -1);

    // On a short wide screen the enlarged panel would run off the bottom; a
    // margin keeps its bottom frame and last label off the edge.
    const float room =
        m_switchRect.minY() - m_pGameScene->m_fInsetBottom - MENU_PANEL_BOTTOM_MARGIN * m_fMenuScale;
    // Only ever shrinks: a panel 1000 high with room for 800 gets scale 0.8. The scale applies to
    // the whole node, labels and icons included.
    if (top > room && top > 0)
        m_pMenuPanel->setScale(room / top);
    const eng::Size panel = ScaledSize(m_pMenuPanel);

    // The panel starts closed, so its icons start disabled; gameMenuSpriteMoveFinish() enables
    // them after the first opening slide.
    setAllMenuBtnEnabled(false);
    const eng::Size screen = eng::Engine::instance().visibleSize();
    // The centre lies half a panel beyond the right edge, so nothing of it shows. Its top is level
    // with the switch's lower edge, and the slide changes only x.
    m_pMenuPanel->setPosition(screen.width + panel.width / 2, m_switchRect.minY() - panel.height / 2);
    addChild(m_pMenuPanel, 0);
}

void GameMainUI::buildSoundButton()
{
    const eng::Vec2 centre(m_switchRect.center().x - SOUND_BG_OFFSET_IN_SWITCH_WIDTHS * m_switchRect.width,
                           m_switchRect.center().y);
    m_pSoundBg = LoadGameImage(SWITCH_BG_IMAGE[0]);
    if (m_pSoundBg) {
        m_pSoundBg->setScale(m_fImageScale);
        m_pSoundBg->setPosition(centre);
        addChild(m_pSoundBg, 0);
    }
    const bool soundOn = m_pGameScene->m_pGameData->GetSoundOn();
    m_pSoundBtn = eng::Button::create(soundOn ? SOUND_ON_IMAGE : SOUND_OFF_IMAGE, SOUND_ON_IMAGE);
    m_pSoundBtn->setScale(m_fImageScale);
    // The tag mirrors the sound setting, 1 for on, and soundBtnDown() decides from it.
    m_pSoundBtn->setTag(soundOn ? 1 : 0);
    m_pSoundBtn->setName("menu_sound");
    m_pSoundBtn->setPosition(centre);
    m_pSoundBtn->onTouchUpInside = [this](eng::Button* b) { soundBtnDown(b); };
    addChild(m_pSoundBtn, 1);
}

void GameMainUI::menuSwitchBtnDown(eng::Button* sender)
{
    if (!sender || !sender->isEnabled())
        return;
    // The switch stays disabled until gameMenuSpriteMoveFinish(), so a second tap cannot start
    // another slide against the running one.
    sender->setEnabled(false);
    const bool open = sender->tag() == 0;
    // Tag 0 means closed and 1 open. It already holds the new state while the panel is moving, and
    // the end of the slide reads it from there.
    sender->setTag(open ? 1 : 0);
    m_switchRect = addSwitchBtnBg(open);
    const eng::Size screen = eng::Engine::instance().visibleSize();
    const float halfWidth = ScaledSize(m_pMenuPanel).width / 2;
    // Open: under the switch, but never past the screen's right edge (the
    // panel is wider than the switch).
    const float x = open ? std::min(m_switchRect.center().x, m_switchRect.maxX() - halfWidth)
                         : screen.width + halfWidth;
    // The copy captured by the callback keeps the button alive until the slide has ended.
    eng::Ref<eng::Button> keep(sender);
    m_pMenuPanel->runAction(
        eng::Sequence::create({eng::MoveTo::create(MENU_SLIDE_SECONDS, eng::Vec2(x, m_pMenuPanel->position().y)),
                               eng::Call::create([this, keep] { gameMenuSpriteMoveFinish(keep); })}));
}

void GameMainUI::gameMenuSpriteMoveFinish(eng::Button* sender)
{
    sender->setEnabled(true);
    setAllMenuBtnEnabled(sender->tag() == 1);
}

void GameMainUI::setAllMenuBtnEnabled(bool enabled)
{
    for (eng::Button* button : m_vMenuBtns)
        if (button)
            button->setEnabled(enabled);
}

void GameMainUI::menuButtonTouchDownAction(eng::Button* sender)
{
    if (!sender || !sender->isEnabled())
        return;
    // The tags are the row indices of MENU_ITEMS, so reordering that table means reordering these
    // cases.
    switch (sender->tag()) {
    case 0: m_pGameScene->addInquiryPannelView(); break;
    case 1: m_pGameScene->addSettingView(); break;
    case 2: m_pGameScene->addHelpView(); break;
    case 3: m_pGameScene->addSituationView(false, false); break;
    case 4: m_pGameScene->addVisibleTileView(); break;
    case 5: m_pGameScene->addAnalyseView(); break;
    default: break;
    }
}

void GameMainUI::setSoundButtonState(bool soundOn)
{
    m_pSoundBtn->setNormalImage(soundOn ? SOUND_ON_IMAGE : SOUND_OFF_IMAGE);
    m_pSoundBtn->setTag(soundOn ? 1 : 0);
    m_pSoundBtn->setOpacity(SOUND_OPACITY);
}

void GameMainUI::soundBtnDown(eng::Button* sender)
{
    if (!sender)
        return;
    // The current state is read from the tag, not from the game data. Code that changes the sound
    // setting elsewhere has to call setSoundButtonState() as well, or the next tap here toggles
    // from a stale state.
    const bool turnOn = sender->tag() != 1;
    setSoundButtonState(turnOn);
    m_pGameScene->m_pGameData->SetSoundOn(turnOn);  // saved at once
}

// ---- message box -------------------------------------------------------------

int GameMainUI::MessageSeconds(const std::string& text, int language)
{
    // These are bytes, not characters: in UTF-8 a common Chinese character takes three, hence the
    // smaller divisor for the other languages. An English text of 45 bytes stays 3 + 10 = 13
    // seconds, 30 Chinese characters, or 90 bytes, 18 + 10 = 28.
    const int bytes = static_cast<int>(text.size());
    return language == LANGUAGE_ENGLISH ? bytes / 15 + 10 : bytes / 5 + 10;
}

// Shows one message centred across the screen, with the lower edge of its text at y. A longer text
// therefore grows upwards, and the box reaches one margin further on every side.
void GameMainUI::addMsgView(const std::string& text, float y)
{
    // Retires the message on show first. It must run before the new box is added, since it fades
    // out every child carrying MSG_VIEW_TAG.
    disappearMsgView(0);
    const eng::Size screen = eng::Engine::instance().visibleSize();
    eng::Ref<eng::Layer> box = eng::Layer::create();
    box->setTag(MSG_VIEW_TAG);

    const float fontSize = MSG_FONT_SIZE * m_fMenuScale;
    const float natural = eng::Label::measure(text, fontName(), fontSize).width;
    eng::Ref<eng::Label> label = MakeViewLabel(text, getLanguage(), fontSize, MSG_TEXT_COLOR);
    // A short text keeps its natural width and a long one wraps at three fifths of the screen. The
    // size is read only after this, because wrapping changes the height.
    label->setWidth(std::min(natural, screen.width * MSG_MAX_WIDTH_SHARE));
    label->setAlignment(eng::TextAlign::Center);
    const eng::Size labelSize = label->size();
    label->setPosition(screen.width / 2, y + labelSize.height / 2);

    const float margin = MSG_BOX_MARGIN * m_fMenuScale;
    const eng::Vec2 origin(screen.width / 2 - labelSize.width / 2 - margin, y - margin);
    const eng::Vec2 dest(screen.width / 2 + labelSize.width / 2 + margin, y + labelSize.height + margin);
    box->addChild(DrawRoundRect(origin, dest, MSG_BOX_RADIUS, MSG_BOX_SEGMENTS, true, MSG_BOX_COLOR), 0);
    box->addChild(label, 1);

    eng::Ref<eng::Button> dismiss = eng::Button::createBlank(eng::Size(dest.x - origin.x, dest.y - origin.y));
    dismiss->setPosition((origin.x + dest.x) / 2, (origin.y + dest.y) / 2);
    dismiss->setName("msg_box");
    dismiss->onTouchUpInside = [this](eng::Button* b) { msgViewTouchDownAction(b); };
    box->addChild(dismiss, 2);

    box->setOpacity(0);
    box->runAction(eng::FadeIn::create(VIEW_FADE_SECONDS));
    // The timer lives on the box: a message that replaced this one is not
    // cut short by this one's timer.
    eng::Layer* shown = box.get();
    box->runAction(eng::Sequence::create({eng::Delay::create(float(MessageSeconds(text, getLanguage()))),
                                          eng::Call::create([this, shown] {
                                              // A box already dismissed has had its tag changed,
                                              // so its timer can no longer take away a message
                                              // shown after it.
                                              if (shown->tag() == MSG_VIEW_TAG)
                                                  disappearMsgView(0);
                                          })}));
    addChild(box, 3);
}

void GameMainUI::disappearMsgView(float)
{
    // Walks a copy holding references, so the loop does not depend on the live child list staying
    // unchanged. The float argument is not used.
    for (const eng::Ref<eng::Node>& child : std::vector<eng::Ref<eng::Node>>(children())) {
        if (child->tag() != MSG_VIEW_TAG)
            continue;
        // No longer the shown message: neither found again nor tapped again.
        child->setTag(-1);
        if (auto* dismiss = dynamic_cast<eng::Button*>(child->childByName("msg_box")))
            dismiss->setEnabled(false);
        // Ends the fade-in and the pending timer before the fade-out starts; otherwise two fades
        // would work on the same opacity.
        child->stopAllActions();
        eng::Node* fading = child.get();
        child->runAction(eng::Sequence::create(
            {eng::FadeOut::create(VIEW_FADE_SECONDS), eng::Call::create([fading] { fading->removeFromParent(); })}));
    }
}

void GameMainUI::msgViewTouchDownAction(eng::Button* sender)
{
    // Unlike the other handlers this one accepts a null sender and then simply dismisses the
    // message.
    if (sender && !sender->isEnabled())
        return;
    disappearMsgView(0);
}

// Returns the outline clockwise, starting at the left end of the top left corner, with segments +
// 1 points per corner: 84 points for 20 segments. segments must be at least 1, as the step is
// divided by it, and the radius no more than half the shorter side, or the corner centres cross
// over.
std::vector<eng::Vec2> GameMainUI::RoundedRectVertices(eng::Vec2 origin, eng::Vec2 dest, float radius,
                                                       unsigned segments)
{
    const unsigned n = segments;
    const double step = HALF_PI / n;
    std::vector<float> s(n + 1), c(n + 1);
    for (unsigned i = 0; i <= n; ++i) {
        // From i = 0 to n, s falls from the radius to 0 while c rises from 0 to the radius, both
        // cut to whole units. With radius 4 and 2 segments the pairs are (4, 0), (2, 2) and (0,
        // 4).
        s[i] = std::trunc(radius * std::sin((n - i) * step));
        c[i] = std::trunc(radius * std::cos((n - i) * step));
    }
    // The two corners may be given in either order.
    const float minX = std::min(origin.x, dest.x), maxX = std::max(origin.x, dest.x);
    const float minY = std::min(origin.y, dest.y), maxY = std::max(origin.y, dest.y);

    std::vector<eng::Vec2> points;
    points.reserve(4 * (n + 1));
    const eng::Vec2 topLeft(minX + radius, maxY - radius), topRight(maxX - radius, maxY - radius);
    const eng::Vec2 bottomRight(maxX - radius, minY + radius), bottomLeft(minX + radius, minY + radius);
    for (unsigned i = 0; i <= n; ++i)
        points.emplace_back(topLeft.x - s[i], topLeft.y + c[i]);
    // Corners two and four run through the table backwards, so that each arc begins on the side
    // where the previous one ended and the outline does not cross itself.
    for (int i = int(n); i >= 0; --i)
        points.emplace_back(topRight.x + s[i], topRight.y + c[i]);
    for (unsigned i = 0; i <= n; ++i)
        points.emplace_back(bottomRight.x + s[i], bottomRight.y - c[i]);
    for (int i = int(n); i >= 0; --i)
        points.emplace_back(bottomLeft.x - s[i], bottomLeft.y - c[i]);
    return points;
}

// The unnamed bool has no effect; the outline always goes to the node as one polygon in the given
// colour.
eng::Ref<eng::PolygonNode> GameMainUI::DrawRoundRect(eng::Vec2 origin, eng::Vec2 dest, float radius,
                                                    unsigned segments, bool, eng::Color4 color)
{
    eng::Ref<eng::PolygonNode> node = eng::PolygonNode::create();
    node->addPolygon(RoundedRectVertices(origin, dest, radius, segments), color);
    return node;
}

// ---- end-of-hand buttons -------------------------------------------------------

void GameMainUI::addBtnGameCalOrWaste(bool drawnHand)
{
    // A layer left from an earlier call is removed first, so two sets of buttons never pile up.
    if (m_pHandEndLayer)
        m_pHandEndLayer->removeFromParent();
    const eng::Size screen = eng::Engine::instance().visibleSize();
    m_pHandEndLayer = eng::Layer::create();
    // Lets the buttons follow the layer's opacity, so the fades here and in onHandEndButton() need
    // to act on the layer alone.
    m_pHandEndLayer->setCascadeOpacity(true);
    m_pHandEndLayer->setOpacity(0);
    m_pHandEndLayer->runAction(eng::FadeTo::create(VIEW_FADE_SECONDS, HAND_END_OPACITY));

    const int language = getLanguage();
    eng::Ref<eng::Button> next = MakeLanguageButton(
        m_pGameScene->lastGameOneRound() ? NEW_MATCH_BUTTON : NEXT_HAND_BUTTON, language, m_fMenuScale);
    const eng::Size nextSize = ScaledSize(next);
    // The left edge is 0.2 button widths right of the screen's centre, and the other button sits
    // 1.2 of its own widths further left. On a screen 1000 wide with buttons 100 wide they cover
    // 520 to 620 and 400 to 500.
    next->setPosition(screen.width / 2 + 0.2f * nextSize.width + nextSize.width / 2,
                      m_pGameScene->GetPlayer0HandAreaTop() + nextSize.height / 2);
    // Both images of this button, next hand and new match, share one tag; OneGameOver() is called
    // either way.
    next->setTag(HAND_END_CONTINUE);
    next->setName("hand_continue");

    eng::Ref<eng::Button> second =
        MakeLanguageButton(drawnHand ? STATISTICS_BUTTON : SETTLEMENT_BUTTON, language, m_fMenuScale);
    second->setPosition(next->position().x - 1.2f * ScaledSize(second).width, next->position().y);
    second->setTag(drawnHand ? HAND_END_STATISTICS : HAND_END_SETTLEMENT);
    second->setName("hand_second");

    for (eng::Button* button : {next.get(), second.get()}) {
        button->onTouchUpInside = [this](eng::Button* b) { onHandEndButton(b); };
        m_pHandEndLayer->addChild(button);
    }
    addChild(m_pHandEndLayer, 2);
}

void GameMainUI::onHandEndButton(eng::Button* sender)
{
    if (!sender || !sender->isEnabled())
        return;
    // Both buttons: one of them decides what follows the hand.
    for (const eng::Ref<eng::Node>& child : m_pHandEndLayer->children())
        if (auto* button = dynamic_cast<eng::Button*>(child.get()))
            button->setEnabled(false);
    // Copied now because the callback removes the buttons before it uses the choice.
    const int choice = sender->tag();
    // The menu bar too: a view it opened during the fade would lie under the
    // one the choice opens.
    pauseListeners(true);
    eng::Layer* layer = m_pHandEndLayer;
    layer->runAction(eng::Sequence::create({eng::FadeOut::create(VIEW_FADE_SECONDS), eng::Call::create([this, layer, choice] {
        // The layer is removed from inside its own action, so this reference keeps it alive until
        // the callback is done.
        eng::Ref<eng::Layer> keepAlive(layer);
        resumeListeners(true);
        layer->removeAllChildren();
        layer->removeFromParent();
        // Cleared only if it still points to the layer that faded, so a newer set of buttons is
        // not forgotten.
        if (m_pHandEndLayer == layer)
            m_pHandEndLayer = nullptr;
        // The choice is carried out last, once the listeners run again and the old buttons are
        // gone.
        switch (choice) {
        case HAND_END_CONTINUE: m_pGameScene->OneGameOver(); break;
        case HAND_END_STATISTICS: m_pGameScene->addSituationView(true, true); break;
        case HAND_END_SETTLEMENT: m_pGameScene->addJiesuanView(0); break;
        default: break;
        }
    })}));
}
