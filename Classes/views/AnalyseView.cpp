#include "AnalyseView.h"

#include <eng/Label.h>

#include <algorithm>
#include <cstdio>

#include "FanTable.h"
#include "GameScene.h"

namespace {
// Row labels of the held and the missing tiles, by language.
const char INHAND_AND_NEED[2][LANGUAGE_NUM][8] = {
    {"in hand", "已有", "已有"},
    {"need", "缺少", "缺少"},
};

// The waits section, by language: its title, the flower note, the figures
// of a wait and the mark of a figure below the match minimum.
struct SWaitTexts {
    const char* title;
    const char* flowers;
    const char* discard;
    const char* selfDrawn;
    const char* unseen;
    const char* belowMinimum;
};
const SWaitTexts WAIT_TEXTS[LANGUAGE_NUM] = {
    {"Winning tiles", " (+%d for flowers)", "discard %d", "self-drawn %d", "%d not seen", " (below %d)"},
    {"和牌張", "（另加花牌%d番）", "點和%d番", "自摸%d番", "未見%d張", "（不足%d番）"},
    {"和牌张", "（另加花牌%d番）", "点和%d番", "自摸%d番", "未见%d张", "（不足%d番）"},
};
const char* const FIGURE_SEPARATOR = "   ";

const int HELD_BAR = 0;
const int MISSING_BAR = 1;
const float TITLE_LEFT_FRACTION = 1.0f / 30;
const float ROW_PADDING = 10;       // at the view's scale, above and below a title
const float LABEL_TILES_GAP = 20;   // at the view's scale
const float VIEW_SCALE_FACTOR = 1.2f;
// No completion ratio lies between this and 1: above it a model is complete.
const float COMPLETE_RATIO = 0.99f;

std::string Format(const char* format, int value)
{
    char text[96];
    std::snprintf(text, sizeof text, format, value);
    return text;
}
}

AnalyseView* AnalyseView::create()
{
    return new AnalyseView();
}

bool AnalyseView::init(eng::Scene* scene, GameScene* gameScene, float scale, int language)
{
    // The frame's context first: the rows are measured in the view's font.
    setViewContext(scene, language, scale * VIEW_SCALE_FACTOR);
    m_pGameScene = gameScene;
    CPlayer& human = *gameScene->m_pPlayers[0];
    std::stable_sort(human.m_vAiTable.begin(), human.m_vAiTable.end(), SModelMatchResult_Sort_byMatchedAndTotal);
    buildRows();
    buildFrame(scene, gameScene, scale * VIEW_SCALE_FACTOR, language);
    return true;
}

void AnalyseView::buildRows()
{
    m_vRows.clear();
    buildWaitRows();
    const int column = getLanguage_en_ch();
    for (const SModelMatchResult& model : m_pGameScene->m_pPlayers[0]->m_vAiTable) {
        m_vRows.push_back({ROW_MODEL_TITLE, ::name(model.model_id, FanNameColumnOfLanguage(getLanguage())), {}});
        m_vRows.push_back({ROW_HELD, INHAND_AND_NEED[0][column], model.vMatched});
        if (model.complete_radio <= COMPLETE_RATIO)
            m_vRows.push_back({ROW_MISSING, INHAND_AND_NEED[1][column], model.vAbsent});
    }

    m_fLabelColumn = 0;
    for (const auto& label : INHAND_AND_NEED)
        m_fLabelColumn = std::max(m_fLabelColumn, makeLabel(label[column], ANALYSIS_LABEL_FONT_SIZE)->size().width);
}

void AnalyseView::buildWaitRows()
{
    GameScene& table = *m_pGameScene;
    CPlayer& human = *table.m_pPlayers[0];
    const int seatWind = (human.Id() - table.m_nHandInWind + PLAYER_NUM) % PLAYER_NUM;
    CFanCalculator calculator;
    m_vWaits = FindSeatWaits(calculator, human, seatWind, table.m_nWindRound);
    if (m_vWaits.empty())
        return;

    const SWaitTexts& texts = WAIT_TEXTS[getLanguage_en_ch()];
    std::string title = texts.title;
    if (!human.m_vFlowerPai.empty())
        title += Format(texts.flowers, m_vWaits.front().discard.flowers);
    m_vRows.push_back({ROW_WAITS_TITLE, title, {}});
    for (const SWait& wait : m_vWaits)
        m_vRows.push_back({ROW_WAIT, waitText(wait), {wait.tile}});
}

std::string AnalyseView::waitText(const SWait& wait) const
{
    const SWaitTexts& texts = WAIT_TEXTS[getLanguage_en_ch()];
    const int minimum = m_pGameScene->m_nMinPoints;
    auto figure = [&](const char* format, const SHuFanResult& result) {
        std::string text = Format(format, result.points);
        if (result.points < minimum)
            text += Format(texts.belowMinimum, minimum);
        return text;
    };
    const int unseen = m_pGameScene->m_mjManager.GetMjPaiLeftNum_NpcCanSee(0, wait.tile);
    return figure(texts.discard, wait.discard) + FIGURE_SEPARATOR + figure(texts.selfDrawn, wait.selfDrawn) +
           FIGURE_SEPARATOR + Format(texts.unseen, unseen);
}

float AnalyseView::tilesLeft() const
{
    return leftMargin(TITLE_LEFT_FRACTION) + m_fLabelColumn + LABEL_TILES_GAP * scale();
}

float AnalyseView::rowHeight(const SRow& row) const
{
    const float padding = ROW_PADDING * scale();
    switch (row.kind) {
    case ROW_WAITS_TITLE:
    case ROW_MODEL_TITLE:
        return makeLabel(row.text, ANALYSIS_TITLE_FONT_SIZE)->size().height + 2 * padding;
    case ROW_WAIT: {
        eng::Ref<eng::Label> label = makeLabel(row.text, ANALYSIS_LABEL_FONT_SIZE);
        label->setWidth(rowRightEnd() - tilesLeft());
        return std::max(label->size().height, tileSize().height) + 2 * padding;
    }
    case ROW_HELD:
    case ROW_MISSING:
        break;
    }
    const float label = makeLabel(row.text, ANALYSIS_LABEL_FONT_SIZE)->size().height;
    return std::max(label, tileLinesHeight(tileLineCount(row.tiles, tilesLeft()))) + 2 * padding;
}

int AnalyseView::cellCount(eng::TableView&)
{
    if (m_vRowHeights.size() != m_vRows.size()) {
        m_vRowHeights.clear();
        for (const SRow& row : m_vRows)
            m_vRowHeights.push_back(rowHeight(row));
    }
    return static_cast<int>(m_vRows.size());
}

eng::Size AnalyseView::cellSize(eng::TableView& table, int index)
{
    cellCount(table);
    return eng::Size(listWidth(), m_vRowHeights[index]);
}

eng::TableCell* AnalyseView::cellAt(eng::TableView& table, int index)
{
    eng::TableCell* cell = emptyCell(table);
    const SRow& row = m_vRows[index];
    const eng::Size size = cellSize(table, index);
    const float left = leftMargin(TITLE_LEFT_FRACTION);
    const float padding = ROW_PADDING * scale();

    if (row.kind == ROW_WAITS_TITLE || row.kind == ROW_MODEL_TITLE) {
        eng::Ref<eng::Label> title = makeLabel(row.text, ANALYSIS_TITLE_FONT_SIZE);
        title->enableShadow(eng::Color4(0, 0, 0, 255), eng::Vec2(2, -2));
        addLabelAt(cell, title, left, size.height / 2);
        return cell;
    }
    if (row.kind == ROW_WAIT) {
        addBar(cell, HELD_BAR, size);
        addTile(cell, row.tiles.front(), left, size.height / 2 + tileSize().height / 2);
        eng::Ref<eng::Label> figures = makeLabel(row.text, ANALYSIS_LABEL_FONT_SIZE);
        figures->setWidth(rowRightEnd() - tilesLeft());
        addLabelAt(cell, figures, tilesLeft(), size.height / 2);
        return cell;
    }
    addBar(cell, row.kind == ROW_HELD ? HELD_BAR : MISSING_BAR, size);
    addLabelAt(cell, makeLabel(row.text, ANALYSIS_LABEL_FONT_SIZE), left, size.height / 2);
    addTileLines(cell, row.tiles, tilesLeft(), size.height - padding);
    return cell;
}

void AnalyseView::notifyOwnerRemoved()
{
    m_pGameScene->removeAnalyseView();
}
