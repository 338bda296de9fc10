/*
 * Builds the panel that shows the result of a won hand and hands the player's choice back to the
 * table when it closes. init() copies fans, flower count and scores, then measures every row
 * before the table view loads, because cellSize() and cellAt() read the stored heights. Positions
 * are pixels of the background picture, stretched separately in x and y, while text, digits and
 * buttons share one uniform scale. A button or the back key just records what comes next and
 * starts the fade; notifyOwnerRemoved() then carries it out.
 */
#include "JiesuanView.h"

#include <eng/Engine.h>
#include <eng/Label.h>

#include <algorithm>
#include <cstdio>

#include "FanTable.h"
#include "GameScene.h"
#include "LanguageButtons.h"
#include "ResourceImages.h"
#include "ViewRows.h"

namespace {
// Layout in pixels of the background image, y up.
const char* const BACKGROUND_IMAGE = "cal_table_bg.png";
// LIST_TOP is the upper edge; the table is placed by its lower one, 1022 - 558 = 464.
const float LIST_X = 88, LIST_TOP = 1022, LIST_WIDTH = 1540, LIST_HEIGHT = 558;
const float TOTAL_X = 1269, TOTAL_Y = 406;
// The four seats go downwards from the first caption: 986, 851, 716, 581.
const float SEAT_CAPTION_X = 1686, SEAT_CAPTION_Y = 986, SEAT_LINE_STEP = 135;
const float SEAT_SCORE_RIGHT = 2072;
// Upper edge of the buttons, so addButtons() takes off half a button height to get the centre.
const float BUTTON_TOP = 339;

const float TOTAL_FONT_SIZE = 100;
const float ROW_FONT_SIZE = 86;
const eng::Color3 TEXT_COLOR = VIEW_ROW_TEXT_COLOR;
// A row is its text plus a little padding: five single-line rows fit the
// list at 16:9, where the list is only 485 pixels of a 1080-pixel screen.
const float ROW_MARGIN = 16, ROW_PADDING = 12, POINTS_RIGHT_MARGIN = 48;
const float NAME_WIDTH_SHARE = 0.75f;

// Indexed by getLanguage_en_ch(): English or simplified Chinese.
const char* const TOTAL_FORMAT[LANGUAGE_NUM] = {"total: %d points", "合计: %d番", "合计: %d番"};
const char* const POINTS_FORMAT[LANGUAGE_NUM] = {"%d points", "%d 番", "%d 番"};

// By seat, in the same order as the hand scores; %d takes the language number.
const char* const SEAT_CAPTION_FORMAT[4] = {"cal_you_%d.png", "cal_right_%d.png", "cal_opposite_%d.png",
                                            "cal_left_%d.png"};
const char* const DIGITS_IMAGE = "cal_number.png";
const char* const PLUS_IMAGE = "cal_plus.png";
const char* const MINUS_IMAGE = "cal_dec.png";

const SLanguageButton BACK_BUTTON = {{"cal_back_up_0.png", "cal_back_up_1.png", "cal_back_up_1.png"},
                                     {"cal_back_down_0.png", "cal_back_down_1.png", "cal_back_down_1.png"}};
const char* const BUTTON_NAMES[3] = {"jiesuan_continue", "jiesuan_statistics", "jiesuan_back"};
const float BUTTON_GAP_IN_WIDTHS = 0.1f;

// The format must hold exactly one %d. Text beyond 63 characters is cut off, never written past
// the buffer.
std::string Format(const char* format, int value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}
}

// For language 2, "cal_you_%d.png" is tried as cal_you_2, cal_you_1 and cal_you_0. The result is
// null if none of them loads, so callers have to test it.
eng::Ref<eng::Sprite> JiesuanView::createTextureByLanguage(const char* format, int language)
{
    for (int candidate = language; candidate >= 0; --candidate)
        if (eng::Ref<eng::Sprite> sprite = LoadGameImage(Format(format, candidate)))
            return sprite;
    return nullptr;
}

// The game scene must not be null: its fans, active player and insets are read without a test.
void JiesuanView::init(eng::Scene* scene, GameScene* gameScene, std::vector<int> handScores, float uiScale,
                       int language)
{
    const eng::Size screen = eng::Engine::instance().visibleSize();
    // A screen height of zero would divide by zero, so the ratio falls back to 1.
    const float ratio = screen.height > 0 ? screen.width / screen.height : 1;
    // A 16:9 screen (1.78) gets 1.2 times the UI scale, a 4:3 one (1.33) gets 1.1. This comes
    // first because all measuring below uses m_fScale and m_nLanguage.
    setViewContext(scene, language, uiScale * (ratio > 1.6666666f ? 1.2f : 1.1f));
    setName("JiesuanView");
    m_pGameScene = gameScene;
    m_vHandScore = std::move(handScores);
    // Exactly four entries from here on: missing seats count as 0 and surplus ones are dropped, so
    // addSeatLine() can index by seat.
    m_vHandScore.resize(4, 0);
    // Sorting works on a copy and leaves the scene's own list in its order.
    m_vFan = gameScene->m_vHuFan;
    SortFansByValue(m_vFan);
    m_nFlowers = gameScene->m_pActivePlayer ? static_cast<int>(gameScene->m_pActivePlayer->m_vFlowerPai.size()) : 0;

    eng::Ref<eng::Sprite> background = LoadGameImage(BACKGROUND_IMAGE);
    if (background) {
        m_fStretchX = screen.width / background->size().width;
        m_fStretchY = screen.height / background->size().height;
        DrawImageScale(this, background, 0, screen.height, screen.width, screen.height);
    } else {
        // Without the picture the layout constants are taken as pixels of a 2208 by 1242 image, so
        // everything keeps its place.
        m_fStretchX = screen.width / 2208;
        m_fStretchY = screen.height / 1242;
    }

    // Every row's height is known before the table asks for it.
    const float tableWidth = backgroundX(LIST_WIDTH);
    // Needs m_vFan and m_nFlowers to be set, since it measures every points text.
    const float nameWidth = fanNameWidth(tableWidth);
    const float fontSize = ROW_FONT_SIZE * m_fScale;
    for (size_t i = 0; i < m_vFan.size(); ++i) {
        // The name may wrap to several lines while the points stay on one; the taller of the two
        // decides the row height.
        const float nameHeight = WrappedTextHeight(::name(m_vFan[i], FanNameColumnOfLanguage(m_nLanguage)),
                                                   m_nLanguage, fontSize, nameWidth);
        const float pointsHeight = eng::Label::measure(fanPointsText(int(i)), fontName(), fontSize).height;
        m_vRowHeights.push_back(std::max(nameHeight, pointsHeight) + ROW_PADDING * m_fScale);
    }
    m_pTable = eng::TableView::create(this, eng::Size(tableWidth, backgroundY(LIST_HEIGHT)));
    m_pTable->setDelegate(this);
    m_pTable->setPosition(backgroundX(LIST_X), backgroundY(LIST_TOP - LIST_HEIGHT));
    addChild(m_pTable, 1);
    // By now there is one height per fan; cellSize() indexes m_vRowHeights without a range check.
    m_pTable->reloadData();

    eng::Ref<eng::Label> total = MakeViewLabel(totalText(), m_nLanguage, TOTAL_FONT_SIZE * m_fScale, TEXT_COLOR);
    total->enableShadow(eng::Color4(0, 0, 0, 255), eng::Vec2(2, -2));
    total->setPosition(backgroundX(TOTAL_X), backgroundY(TOTAL_Y));
    addChild(total, 1);

    for (int seat = 0; seat < 4; ++seat)
        addSeatLine(seat);
    addButtons();
    showView(VIEW_FADE_SECONDS, false);
    // The back key passes no button, which closeThen() accepts as a null sender.
    listenForBackKey([this] { retBtnDownAction(nullptr); });
    listenForCopyKey();
}

// Ctrl+C: the hand's line of the hand history, ready to paste into the
// calculator or a message.
void JiesuanView::listenForCopyKey()
{
    eng::Ref<eng::KeyListener> copy = eng::KeyListener::create();
    // The history line is fetched at the key press, not when the panel opens.
    copy->onPressed = [this](int key) {
        eng::Engine& engine = eng::Engine::instance();
        if (key == eng::Key::Char + 'c' && engine.input().isKeyDown(eng::Key::Ctrl) && m_pGameScene)
            engine.setClipboardText(m_pGameScene->LastHandHistoryLine());
    };
    addKeyListener(copy);
}

// Each flower adds one point to the sum FanListPoints() gives for the list.
int JiesuanView::totalPoints() const
{
    return FanListPoints(m_vFan) + m_nFlowers;
}

std::string JiesuanView::totalText() const
{
    return Format(TOTAL_FORMAT[getLanguage_en_ch()], totalPoints());
}

// The flower fan shows the number of flowers instead of a fixed value: three flowers read "3
// points". The index must lie inside m_vFan.
std::string JiesuanView::fanPointsText(int index) const
{
    const int fan = m_vFan[index];
    return Format(POINTS_FORMAT[getLanguage_en_ch()], fan == FAN_HUAPAI ? m_nFlowers : points(fan));
}

float JiesuanView::rowMargin() const
{
    // A row never starts under the left safe-area inset.
    const float tableLeft = backgroundX(LIST_X);
    const float inset = m_pGameScene->m_fInsetLeft;
    // At scale 1, with the list starting at 70 and an inset of 100, the margin is 100 - 70 + 16 =
    // 46; with no inset it is the plain 16.
    return std::max(ROW_MARGIN * m_fScale, inset - tableLeft + ROW_MARGIN * m_fScale);
}

eng::Size JiesuanView::cellSize(eng::TableView& table, int index)
{
    return eng::Size(table.viewSize().width, m_vRowHeights[index]);
}

eng::TableCell* JiesuanView::cellAt(eng::TableView& table, int index)
{
    eng::TableCell* cell = FreshCell(table);
    const eng::Size row(table.viewSize().width, m_vRowHeights[index]);
    // Odd rows on "table_bar_0.png", even ones on "table_bar_1.png".
    AddRowBar(cell, index + 1, row);
    const float fontSize = ROW_FONT_SIZE * m_fScale;
    const std::string fanName = ::name(m_vFan[index], FanNameColumnOfLanguage(m_nLanguage));
    // The row is as wide as the table was in init(), so the name wraps just as it did when the row
    // height was measured. A different width or font size here would let the text outgrow its row.
    const float nameWidth = fanNameWidth(row.width);
    const float nameHeight = WrappedTextHeight(fanName, m_nLanguage, fontSize, nameWidth);
    AddRowLabel(cell, fanName, m_nLanguage, fontSize, rowMargin(), (row.height - nameHeight) / 2, nameWidth);
    const std::string points = fanPointsText(index);
    // Name and points are centred separately, so a one-line value sits in the middle beside a
    // wrapped name.
    const float pointsHeight = eng::Label::measure(points, fontName(), fontSize).height;
    AddRowValue(cell, points, m_nLanguage, fontSize, row.width - POINTS_RIGHT_MARGIN * m_fScale,
                (row.height - pointsHeight) / 2);
    return cell;
}

float JiesuanView::fanNameWidth(float rowWidth) const
{
    // Three quarters of the row, but never under the widest points text.
    float widestPoints = 0;
    // The widest value of the whole list counts, which gives all rows the same name width.
    for (size_t i = 0; i < m_vFan.size(); ++i)
        widestPoints = std::max(widestPoints,
                                eng::Label::measure(fanPointsText(int(i)), fontName(), ROW_FONT_SIZE * m_fScale).width);
    const float pointsLeft = rowWidth - POINTS_RIGHT_MARGIN * m_fScale - widestPoints;
    // At scale 1, a 1540 wide row with points up to 300 wide has min(1155, 1192) = 1155, less 16
    // on each side: 1123. With points 400 wide the limit is 1092 and the name gets 1060.
    return std::min(rowWidth * NAME_WIDTH_SHARE, pointsLeft) - rowMargin() - ROW_MARGIN * m_fScale;
}

void JiesuanView::addSeatLine(int seat)
{
    const eng::Size screen = eng::Engine::instance().visibleSize();
    const float y = backgroundY(SEAT_CAPTION_Y - SEAT_LINE_STEP * seat);
    // A missing caption picture is skipped; the score is still drawn.
    if (eng::Ref<eng::Sprite> caption = createTextureByLanguage(SEAT_CAPTION_FORMAT[seat], m_nLanguage)) {
        caption->setScale(m_fScale);
        caption->setPosition(backgroundX(SEAT_CAPTION_X), y);
        caption->setName("seat_caption_" + std::to_string(seat));
        addChild(caption, 1);
    }

    // Sign and digits, right-aligned, ending on the score column.
    const int score = m_vHandScore[seat];
    // Collected in reading order and placed from the last to the first: -120 is stored as minus,
    // 1, 2, 0 and drawn starting with the 0.
    std::vector<eng::Ref<eng::Sprite>> glyphs;
    // A score of zero gets the plus sign.
    glyphs.push_back(LoadGameImage(score >= 0 ? PLUS_IMAGE : MINUS_IMAGE));
    // The sign has its own picture, so only the absolute value is split into digits. The digit
    // picture is one row of ten cells, 0 to 9.
    for (char digit : std::to_string(score >= 0 ? score : -score))
        glyphs.push_back(LoadGridCellImage(DIGITS_IMAGE, 1, 10, 0, digit - '0'));
    // The score column moves left when it would run under the right safe-area inset.
    float right = std::min(backgroundX(SEAT_SCORE_RIGHT), screen.width - m_pGameScene->m_fInsetRight);
    for (auto it = glyphs.rbegin(); it != glyphs.rend(); ++it) {
        eng::Sprite* glyph = it->get();
        // A picture that failed to load takes up no width, so the rest closes up.
        if (!glyph)
            continue;
        glyph->setScale(m_fScale);
        const float width = glyph->size().width * m_fScale;
        glyph->setPosition(right - width / 2, y);
        glyph->setName("seat_score_" + std::to_string(seat));
        addChild(glyph, 1);
        right -= width;
    }
}

void JiesuanView::addButtons()
{
    const eng::Size screen = eng::Engine::instance().visibleSize();
    const int language = m_nLanguage;
    // After the last hand of a match the first button offers a new match. Its action is the same
    // in both cases. Pictures, actions and BUTTON_NAMES share one index and must keep the same
    // order.
    const SLanguageButton* roles[3] = {m_pGameScene->lastGameOneRound() ? &NEW_MATCH_BUTTON : &NEXT_HAND_BUTTON,
                                       &STATISTICS_BUTTON, &BACK_BUTTON};
    void (JiesuanView::*actions[3])(eng::Button*) = {&JiesuanView::continueBtnDownAction,
                                                    &JiesuanView::staticsBtnDownAction,
                                                    &JiesuanView::retBtnDownAction};
    // Carries the previous centre from step to step. On a 2000 wide screen with buttons 300 wide
    // the centres are 1820, 1490 and 1160.
    float centreX = 0;
    for (int i = 0; i < 3; ++i) {
        eng::Ref<eng::Button> button = MakeLanguageButton(*roles[i], language, m_fScale);
        button->setName(BUTTON_NAMES[i]);
        const float w = button->size().width * m_fScale, h = button->size().height * m_fScale;
        // From the right: continue a tenth of its width off the edge, then
        // one width plus a tenth per step to the left.
        centreX = i == 0 ? screen.width - BUTTON_GAP_IN_WIDTHS * w - w / 2 : centreX - (1 + BUTTON_GAP_IN_WIDTHS) * w;
        button->setPosition(centreX, backgroundY(BUTTON_TOP) - h / 2);
        auto action = actions[i];
        button->onTouchUpInside = [this, action](eng::Button* b) { (this->*action)(b); };
        addChild(button, 1);
        // Kept so that closeThen() can disable all three together.
        m_vButtons.push_back(button);
    }
}

// The first choice wins: once the panel is closing, further taps or the back key return early and
// cannot overwrite m_after.
void JiesuanView::closeThen(eng::Button* sender, EAfterClose after)
{
    if ((sender && !sender->isEnabled()) || isClosing())
        return;
    for (eng::Button* button : m_vButtons)
        button->setEnabled(false);
    m_after = after;
    FadeOutThisView();
}

void JiesuanView::continueBtnDownAction(eng::Button* sender)
{
    closeThen(sender, EAfterClose::NextHand);
}

void JiesuanView::staticsBtnDownAction(eng::Button* sender)
{
    closeThen(sender, EAfterClose::Statistics);
}

void JiesuanView::retBtnDownAction(eng::Button* sender)
{
    closeThen(sender, EAfterClose::Table);
}

// Reads m_pGameScene and m_after after removeJiesuanView(), so this object has to outlive that
// call. If nothing was chosen, m_after is still Table and the table gets its buttons.
void JiesuanView::notifyOwnerRemoved()
{
    m_pGameScene->removeJiesuanView();
    switch (m_after) {
    case EAfterClose::NextHand: m_pGameScene->OneGameOver(); break;
    case EAfterClose::Statistics: m_pGameScene->addSituationView(true, false); break;
    case EAfterClose::Table: m_pGameScene->addJiesuanButtons(false); break;
    }
}
