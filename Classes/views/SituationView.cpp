/*
 * Shows one row per seat with its name, coins and match statistics, wrapping the values onto as
 * many lines as the screen width demands. init sets the context, lets fitColumns measure the texts
 * of all seats and choose a common grid, and only then builds the frame. cellSize and cellAt lay
 * the rows out from that stored grid without measuring again. On closing, control goes back to the
 * table, which may put its end-of-hand buttons back.
 */
#include "SituationView.h"

#include <eng/Engine.h>
#include <eng/Label.h>

#include <algorithm>
#include <cstdio>

#include "GameScene.h"

namespace {
const char SEAT_NAMES[PLAYER_NUM][LANGUAGE_NUM][16] = {
    {"You", "玩家", "玩家"},
    {"Right", "右手", "右手"},
    {"Opposite", "對門", "对门"},
    {"Left", "左手", "左手"},
};
// Same order as the values array in valueTexts, and each format takes exactly one int. An entry
// has 16 bytes including its terminator, of which "round score:%d" uses 15.
const char VALUE_FORMATS[SITUATION_VALUE_LINES][LANGUAGE_NUM][16] = {
    {"coins:%d", "財富:%d", "财富:%d"},
    {"wins:%d", "勝場:%d", "胜场:%d"},
    {"loses:%d", "負場:%d", "负场:%d"},
    {"wastes:%d", "荒牌:%d", "荒牌:%d"},
    {"self-drawn:%d", "自摸:%d", "自摸:%d"},
    {"chucks:%d", "放槍:%d", "放枪:%d"},
    {"round score:%d", "總得分:%d", "总得分:%d"},
};
const float NAME_LEFT_FRACTION = 1.0f / 30;
const float VALUE_GAP_FRACTION = 1.0f / 45;
const float WIDEST_VALUE_GAP_FRACTION = 1.0f / 16;  // the room left over widens the gaps up to this
const float ROW_PADDING = 24;  // at the view's scale, clear of the bar's rim
const float VIEW_SCALE_FACTOR = 1.2f;
// English on screens narrower than this ratio uses the smaller factor.
const float NARROW_ENGLISH_SCALE_FACTOR = 1.1f;
const float NARROW_RATIO = 5.0f / 3;
}

SituationView* SituationView::create()
{
    return new SituationView();
}

bool SituationView::init(eng::Scene* scene, GameScene* gameScene, bool returnToButtons, bool buttonFlag,
                         float scale, int language)
{
    m_bReturnToButtons = returnToButtons;
    m_bButtonFlag = buttonFlag;
    const eng::Size screen = eng::Engine::instance().visibleSize();
    // A 1024 x 768 screen has a ratio of 1.33 and gets the smaller factor in English; 1920 x 1080
    // has 1.78 and keeps 1.2.
    const bool narrowEnglish = language == LANGUAGE_ENGLISH && screen.width / screen.height < NARROW_RATIO;
    const float viewScale = scale * (narrowEnglish ? NARROW_ENGLISH_SCALE_FACTOR : VIEW_SCALE_FACTOR);
    setAnalysisContext(scene, gameScene, viewScale, language);
    // Measuring needs the scale and language set just above, and the cells need its results, so it
    // has to stand between the two calls.
    fitColumns();
    buildFrame();
    return true;
}

std::vector<std::string> SituationView::valueTexts(int seat) const
{
    const PLAYER_STATISTICS& statistics = m_pGameScene->m_seatStatistics[seat];
    // Seat 0 takes its coins from the bet money, the other seats from the game data's array.
    const int coins = seat == 0 ? m_pGameScene->getBetMoneyValue() : m_pGameScene->m_pGameData->m_nPlayerCoinsNum[seat];
    const int values[SITUATION_VALUE_LINES] = {coins,
                                               statistics.nWins,
                                               statistics.nLoses,
                                               statistics.nWastes,
                                               statistics.nSelfDrawn,
                                               statistics.nChucks,
                                               statistics.nRoundScore};
    std::vector<std::string> texts;
    for (int line = 0; line < SITUATION_VALUE_LINES; ++line) {
        // Ample room: the longest format leaves 12 characters of text, and a 32-bit int adds at
        // most 11.
        char text[64];
        std::snprintf(text, sizeof text, VALUE_FORMATS[line][getLanguage_en_ch()], values[line]);
        texts.push_back(text);
    }
    return texts;
}

// Value i falls into column i % columns, so with three columns the first is as wide as the widest
// of values 0, 3 and 6 over all seats. columns must be at least 1.
std::vector<float> SituationView::columnWidths(const std::vector<std::vector<float>>& valueWidths, int columns)
{
    std::vector<float> widths(columns, 0.0f);
    for (const std::vector<float>& seat : valueWidths)
        for (size_t i = 0; i < seat.size(); ++i)
            widths[i % columns] = std::max(widths[i % columns], seat[i]);
    return widths;
}

// Each column is as wide as its own widest value, so that one long value
// (a two-digit round score after a win) widens only its column instead of
// every column and pushing the row down to a single column.
void SituationView::fitColumns()
{
    const int column = getLanguage_en_ch();
    m_fWidestName = m_fValueHeight = 0;
    std::vector<std::vector<float>> valueWidths;
    // The seats are measured together so that one set of columns serves every row and lines up
    // down the list.
    for (int seat = 0; seat < PLAYER_NUM; ++seat) {
        m_fWidestName = std::max(m_fWidestName, textSize(SEAT_NAMES[seat][column], ANALYSIS_LABEL_FONT_SIZE).width);
        valueWidths.emplace_back();
        for (const std::string& text : valueTexts(seat)) {
            const eng::Size size = textSize(text, ANALYSIS_LABEL_FONT_SIZE);
            valueWidths.back().push_back(size.width);
            m_fValueHeight = std::max(m_fValueHeight, size.height);
        }
    }
    const eng::Size screen = screenSize();
    const float margin = screen.width * NAME_LEFT_FRACTION;
    // The width left for values and gaps once both margins, the insets and the widest name are
    // taken off.
    const float left = screen.width - 2 * margin - m_pGameScene->m_fInsetLeft - m_pGameScene->m_fInsetRight - m_fWidestName;
    const float narrowestGap = screen.width * VALUE_GAP_FRACTION;
    float used = 0;
    // Tries seven values to a line, then fewer, until they fit. One to a line is accepted even
    // when too wide, which ends the loop and keeps the divisor below above zero.
    for (m_nValuesPerLine = SITUATION_VALUE_LINES;; --m_nValuesPerLine) {
        m_vColumnWidths = columnWidths(valueWidths, m_nValuesPerLine);
        used = 0;
        // One gap per column, since the first column also has a gap between it and the name.
        for (float width : m_vColumnWidths)
            used += width + narrowestGap;
        if (used <= left || m_nValuesPerLine == 1)
            break;
    }
    // Shares the unused width among the gaps. On a screen 1000 wide with left 833, used 653 and
    // seven columns, each gap grows from 22.2 by 25.7 to 47.9, under the cap of 62.5. The max
    // covers a single column that is still too wide.
    const float spare = std::max(0.0f, left - used) / m_nValuesPerLine;
    m_fValueGap = std::min(narrowestGap + spare, screen.width * WIDEST_VALUE_GAP_FRACTION);
    // Rounds up: seven values at three to a line need (7 + 3 - 1) / 3 = 3 lines.
    m_nValueLines = (SITUATION_VALUE_LINES + m_nValuesPerLine - 1) / m_nValuesPerLine;
}

float SituationView::nameLeft() const
{
    return leftMargin(NAME_LEFT_FRACTION);
}

int SituationView::cellCount(eng::TableView&)
{
    return PLAYER_NUM;
}

eng::Size SituationView::cellSize(eng::TableView&, int)
{
    return eng::Size(listWidth(), m_nValueLines * m_fValueHeight + 2 * ROW_PADDING * scale());
}

eng::TableCell* SituationView::cellAt(eng::TableView& table, int index)
{
    eng::TableCell* cell = FreshCell(table);
    const eng::Size size = cellSize(table, index);
    AddRowBar(cell, index, size);
    addLabelCentred(cell, SEAT_NAMES[index][getLanguage_en_ch()], ANALYSIS_LABEL_FONT_SIZE, nameLeft(), size.height / 2);

    const float gap = m_fValueGap;
    const float valuesLeft = nameLeft() + m_fWidestName + gap;
    const float top = size.height - ROW_PADDING * scale();
    const std::vector<std::string> texts = valueTexts(index);
    for (int i = 0; i < SITUATION_VALUE_LINES; ++i) {
        const int line = i / m_nValuesPerLine, column = i % m_nValuesPerLine;
        float x = valuesLeft;
        for (int before = 0; before < column; ++before)
            x += m_vColumnWidths[before] + gap;
        addLabelCentred(cell, texts[i], ANALYSIS_LABEL_FONT_SIZE, x, top - (line + 0.5f) * m_fValueHeight);
    }
    return cell;
}

void SituationView::notifyOwnerRemoved()
{
    GameScene* table = m_pGameScene;
    // The table may drop its reference here; m_bReturnToButtons stays readable because
    // UIBase::viewFadeoutStop_Ret holds the view during this callback.
    table->removeSituationView();
    if (m_bReturnToButtons)
        table->addJiesuanButtons(m_bButtonFlag);
}
