/*
 * Shows the recorded statistics in three tables, of which only the selected tab's is visible. This
 * object is data source and delegate for all of them and tells them apart by tag: the table
 * callbacks turn the tag into a tab and get texts and heights from rowLabel(), rowValue() and
 * rowHeight(). Counters and records are read from the owner's game data while the view is open, so
 * that data must outlive it; the three match totals are copied in init(). Changing tabs switches
 * visibility and rebuilds the tab buttons without reloading a table.
 */
#include "PaihangView.h"

#include <eng/Engine.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "AdmobHelper.h"
#include "FanTable.h"
#include "ViewRows.h"

namespace {
// Text tables by language column (English, traditional, simplified); the
// rows show the column of getLanguage_en_ch().
using Texts = const char* const[LANGUAGE_NUM];

const int WINLOSS_ROW_NUM = 7;
// The row order is tied to the case numbers in rowValue(); a row added or moved here must change
// there too.
Texts WINLOSS_LABELS[WINLOSS_ROW_NUM] = {
    {"games", "總盤數", "总盘数"},
    {"wins", "勝場", "胜场"},
    {"loses", "負場", "负场"},
    {"wastes", "荒牌", "荒牌"},
    {"winning percentage", "勝率", "胜率"},
    {"self-drawn wins", "自摸", "自摸"},
    {"chucks", "放槍", "放枪"},
};
const int WINLOSS_PERCENT_ROW = 4;

// Best scores: two section titles around the three best match totals, then the records.
const int TOPSCORE_TITLE_ROW = 0;
// Rows 1 to 3 between the two titles hold the match totals.
const int TOPSCORE_RECORDS_TITLE_ROW = 4;
const int TOPSCORE_FIRST_RECORD_ROW = 5;
Texts TOPSCORE_TITLE = {"16 games(one round) highest score", "一局（16次換莊）最高得分", "一局（16次换庄）最高得分"};
Texts TOPSCORE_RECORDS_TITLE = {"score record", "番值記錄", "番值记录"};
Texts MIN_POINTS_LABEL = {"%d points to win", "%d番起胡", "%d番起胡"};
Texts MATCH_TOTAL_VALUE = {"%d points", "%d番", "%d番"};
// Indexed by row - 1, like m_nOneGameTotalPoints, so row 2 stands for 4 points to win.
const int MIN_POINTS_BY_ROW[3] = {0, 4, 8};

// A best-hand record: points, fan names, date.
Texts RECORD_POINTS = {"%d points      ", "%d番   ", "%d番   "};
Texts RECORD_SEPARATOR = {", ", ",", ","};
Texts RECORD_DATE_GAP = {"      ", "   ", "   "};

Texts FAN_COUNT_VALUE = {"%d times", "%d 次", "%d 次"};

// The tab buttons' images by tab and language (up, down).
Texts TAB_UP_IMAGES[PAIHANG_TAB_NUM] = {
    {"winlost_up_0.png", "winlost_up_1.png", "winlost_up_2.png"},
    {"topscore_up_0.png", "topscore_up_1.png", "topscore_up_1.png"},
    {"complete_scoringhands_up_0.png", "complete_scoringhands_up_1.png", "complete_scoringhands_up_2.png"},
};
Texts TAB_DOWN_IMAGES[PAIHANG_TAB_NUM] = {
    {"winlost_down_0.png", "winlost_down_1.png", "winlost_down_2.png"},
    {"topscore_down_0.png", "topscore_down_1.png", "topscore_down_1.png"},
    {"complete_scoringhands_down_0.png", "complete_scoringhands_down_1.png", "complete_scoringhands_down_2.png"},
};
// Lower edge of the tab buttons.
const float TAB_BOTTOM = 1056;   // background pixels, times k

// Sizes in design units, times the view scale s.
const float VIEW_SCALE_FACTOR = 1.2f;
const float ROW_FONT = 90;
const float TITLE_FONT = 120;
// A one-line row is (90 + 40) * s = 130 * s high.
const float ROW_PAD = 40;        // row height = text + ROW_PAD
const float TITLE_PAD = 80;
const float TEXT_BOTTOM = 20;
const float FAN_NAME_WRAP_COUNTS = 2.5f;  // fan names keep 2.5 count widths free

// Takes a format with exactly one %d and cuts the result at 127 characters.
std::string Format(const char* format, int value)
{
    char text[128];
    std::snprintf(text, sizeof text, format, value);
    return text;
}
}

std::string PointsRecordText(const POINTS_RECORD& record, int language)
{
    // Points and separators use the reduced language column, while the fan names pick their column
    // from the full language number.
    const int column = LanguageEnCh(language);
    std::string text = Format(RECORD_POINTS[column], record.nPoints);
    const std::vector<int> fans = PointsRecordFanIds(record);
    for (size_t i = 0; i < fans.size(); ++i) {
        if (i > 0)
            text += RECORD_SEPARATOR[column];
        text += name(fans[i], FanNameColumnOfLanguage(language));
    }
    text += RECORD_DATE_GAP[column];
    // The date may fill its array without a closing zero, so the length is bounded by the array
    // size.
    text.append(record.szDate, strnlen(record.szDate, sizeof record.szDate));
    return text;
}

void PaihangView::init(eng::Scene* scene, std::function<void()> onRemoved, const CGameData* gameData, float uiScale,
                       int language)
{
    setName("PaihangView");
    // Must come before anything that calls scale() or getLanguage().
    setViewContext(scene, language, uiScale * VIEW_SCALE_FACTOR);
    m_onRemoved = std::move(onRemoved);
    m_pGameData = gameData;
    for (int i = 0; i < 3; ++i)
        m_nOneGameTotalPoints[i] = gameData->m_nOneGameTotalPoints[i];

    m_fBackgroundScale = AddListViewBackground(this, true);
    for (int tab = 0; tab < PAIHANG_TAB_NUM; ++tab) {
        // Created without a data source, because cellCount() and the other callbacks depend on the
        // tag. The tag is set first, then the source, then the rows are loaded.
        m_pTables[tab] = AddListTable(this, nullptr, this, m_fBackgroundScale);
        m_pTables[tab]->setTag(tab);
        m_pTables[tab]->setDataSource(this);
        m_pTables[tab]->reloadData();
        m_pTables[tab]->setVisible(tab == m_nSelectedTab);
    }
    AddListReturnButton(this, scale(), m_fBackgroundScale, [this](eng::Button* b) { retBtnDownAction(b); });
    // The tab buttons have a layer to themselves, so a rebuild can remove all its children and
    // touch nothing else.
    m_pTabLayer = eng::Node::create();
    addChild(m_pTabLayer, 2);
    makeSegementedControl(m_pTabLayer, m_nSelectedTab);
    showView();
}

void PaihangView::makeSegementedControl(eng::Node* layer, int selected)
{
    layer->removeAllChildren();
    const float inset = AdmobHelper::deviceSafeAreaInsetsLeft();
    for (int tab = 0; tab < PAIHANG_TAB_NUM; ++tab) {
        // Normal and pressed state use the same picture; up or down tells whether the tab is
        // selected.
        const char* image = (tab == selected ? TAB_DOWN_IMAGES : TAB_UP_IMAGES)[tab][getLanguage()];
        eng::Ref<eng::Button> button = eng::Button::create(image, image);
        button->setName("paihang_tab_" + std::to_string(tab));
        button->setTag(tab);
        button->setScale(scale());
        const float w = button->size().width * scale(), h = button->size().height * scale();
        // With no inset and buttons 300 wide the centres are at 150, 450 and 750.
        button->setPosition(inset + w / 2 + tab * w, TAB_BOTTOM * m_fBackgroundScale + h / 2);
        button->onTouchUpInside = [this](eng::Button* b) { segmentBtnDownAction(b); };
        layer->addChild(button);
    }
}

void PaihangView::segmentBtnDownAction(eng::Button* button)
{
    // The tag is read first, since the rebuild takes the tapped button out of the layer.
    m_nSelectedTab = button->tag();
    makeSegementedControl(m_pTabLayer, m_nSelectedTab);
    for (int tab = 0; tab < PAIHANG_TAB_NUM; ++tab)
        m_pTables[tab]->setVisible(tab == m_nSelectedTab);
}

void PaihangView::notifyOwnerRemoved()
{
    // The owner may pass an empty callback; calling that would throw.
    if (m_onRemoved)
        m_onRemoved();
}

// Counting stops at the first record with 0 points, so anything stored after such a gap stays
// hidden. A full list ends at POINTS_LIST_NUM.
int PaihangView::shownRecordCount() const
{
    int n = 0;
    while (n < POINTS_LIST_NUM && m_pGameData->m_pointsList[n].nPoints != 0)
        ++n;
    return n;
}

int PaihangView::cellCount(eng::TableView& table)
{
    switch (table.tag()) {
    case PAIHANG_TAB_WINLOSS: return WINLOSS_ROW_NUM;
    // Without any records this is 5: both titles and the three totals are still shown.
    case PAIHANG_TAB_TOPSCORE: return TOPSCORE_FIRST_RECORD_ROW + shownRecordCount();
    default: return FAN_COUNTED_NUM;
    }
}

std::string PaihangView::rowLabel(int tab, int index) const
{
    const int column = getLanguage_en_ch();
    if (tab == PAIHANG_TAB_WINLOSS)
        return index >= 0 && index < WINLOSS_ROW_NUM ? WINLOSS_LABELS[index][column] : "";
    if (tab == PAIHANG_TAB_FANCOUNT)
        return ::name(index, FanNameColumnOfLanguage(getLanguage()));
    if (index == TOPSCORE_TITLE_ROW)
        return TOPSCORE_TITLE[column];
    if (index == TOPSCORE_RECORDS_TITLE_ROW)
        return TOPSCORE_RECORDS_TITLE[column];
    // Row 0 has been dealt with above, so index - 1 runs from 0 to 2 here.
    if (index < TOPSCORE_RECORDS_TITLE_ROW)
        return Format(MIN_POINTS_LABEL[column], MIN_POINTS_BY_ROW[index - 1]);
    // Row 5 is record 0. Rows past the end of the list give an empty text.
    const int record = index - TOPSCORE_FIRST_RECORD_ROW;
    return record < POINTS_LIST_NUM ? PointsRecordText(m_pGameData->m_pointsList[record], getLanguage()) : "";
}

std::string PaihangView::rowValue(int tab, int index) const
{
    const int column = getLanguage_en_ch();
    if (tab == PAIHANG_TAB_FANCOUNT)
        return index >= 0 && index < FAN_COUNTED_NUM ? Format(FAN_COUNT_VALUE[column], m_pGameData->m_nFanCompleteTime[index])
                                                     : "";
    // Both limits are exclusive, which leaves out the titles. Records have no value either, as
    // their points are part of the label.
    if (tab == PAIHANG_TAB_TOPSCORE)
        return index > TOPSCORE_TITLE_ROW && index < TOPSCORE_RECORDS_TITLE_ROW
                   ? Format(MATCH_TOTAL_VALUE[column], m_nOneGameTotalPoints[index - 1])
                   : "";
    const PLAYER_STATISTICS& st = m_pGameData->m_player0Statistics;
    // Counted in 64 bits: damaged counters must not overflow the sum.
    const long long games = static_cast<long long>(st.nWins) + st.nLoses + st.nWastes;
    switch (index) {
    case 0: return std::to_string(games);
    case 1: return std::to_string(st.nWins);
    case 2: return std::to_string(st.nLoses);
    case 3: return std::to_string(st.nWastes);
    // Whole percent, rounded down: 1 win in 3 games gives 33%. No games gives 0% instead of a
    // division by zero, and 100LL keeps the product in 64 bits.
    case WINLOSS_PERCENT_ROW: return std::to_string(games > 0 ? st.nWins * 100LL / games : 0) + "%";
    case 5: return std::to_string(st.nSelfDrawn);
    case 6: return std::to_string(st.nChucks);
    default: return "";
    }
}

bool PaihangView::isSectionRow(int tab, int index) const
{
    return tab == PAIHANG_TAB_TOPSCORE && (index == TOPSCORE_TITLE_ROW || index == TOPSCORE_RECORDS_TITLE_ROW);
}

// A twentieth of the screen width plus the left inset. textWidth() and cellAt() use it on the
// right side as well, which keeps the text block symmetric.
float PaihangView::leftMargin() const
{
    return eng::Engine::instance().visibleSize().width / 20 + AdmobHelper::deviceSafeAreaInsetsLeft();
}

float PaihangView::textWidth() const
{
    return eng::Engine::instance().visibleSize().width - 2 * leftMargin();
}

float PaihangView::labelWrapWidth(int tab, int index) const
{
    // A record has no value beside it and may use the full text width.
    if (tab == PAIHANG_TAB_TOPSCORE && index >= TOPSCORE_FIRST_RECORD_ROW)
        return textWidth();
    if (tab != PAIHANG_TAB_FANCOUNT)
        return 0;
    const float countWidth = eng::Label::measure(rowValue(tab, index), fontName(), ROW_FONT * scale()).width;
    // The tighter limit wins. On a 2000 wide screen without inset, a count 200 wide gives
    // min(1500, 1550) = 1500, and one 100 wide gives min(1750, 1650) = 1650.
    return std::min(eng::Engine::instance().visibleSize().width - FAN_NAME_WRAP_COUNTS * countWidth,
                    textWidth() - countWidth - leftMargin() / 2);
}

float PaihangView::rowHeight(int tab, int index) const
{
    const float s = scale();
    if (isSectionRow(tab, index))
        return (TITLE_FONT + TITLE_PAD) * s;
    // A wrap width of 0 means a one-line row, which needs no measuring. Otherwise font size and
    // wrap width must match those in cellAt(), or long texts would not fit their row.
    if (const float wrap = labelWrapWidth(tab, index))
        return WrappedTextHeight(rowLabel(tab, index), getLanguage(), ROW_FONT * s, wrap) + ROW_PAD * s;
    return (ROW_FONT + ROW_PAD) * s;
}

eng::Size PaihangView::cellSize(eng::TableView& table, int index)
{
    return eng::Size(table.viewSize().width, rowHeight(table.tag(), index));
}

eng::TableCell* PaihangView::cellAt(eng::TableView& table, int index)
{
    const int tab = table.tag();
    const float s = scale();
    const eng::Size size = cellSize(table, index);
    eng::TableCell* cell = FreshCell(table);
    AddRowBar(cell, index, size);
    const float left = leftMargin(), right = size.width - leftMargin(), bottom = TEXT_BOTTOM * s;
    // A title row has no value, so it is finished here.
    if (isSectionRow(tab, index)) {
        AddSectionTitle(cell, rowLabel(tab, index), getLanguage(), TITLE_FONT * s, left, bottom, textWidth());
        return cell;
    }
    const std::string value = rowValue(tab, index);
    AddRowLabel(cell, rowLabel(tab, index), getLanguage(), ROW_FONT * s, left, bottom, labelWrapWidth(tab, index));
    // Best-hand records have an empty value and get no second label.
    if (!value.empty())
        AddRowValue(cell, value, getLanguage(), ROW_FONT * s, right, bottom);
    return cell;
}
