/*
 * Lists what the human's hand could become: first the tiles that would win now, with their points
 * and how many are unseen, then each model with the tiles held and those missing. init() sets the
 * context, sorts the models and has buildRows() flatten everything into m_vRows, which the table
 * callbacks then measure and draw. Column positions and row heights are derived from those rows,
 * so the rows must be complete before either is worked out.
 */
#include "AnalyseView.h"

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

// The waits section, by language: its title, the heads of its three
// columns, the mark of a figure below the match minimum and the notes under
// the figures.
struct SWaitTexts {
    const char* title;
    const char* heads[3];
    // Appended straight to a figure: 6 points under a minimum of 8 show as "6*".
    const char* belowMinimumMark;
    const char* belowMinimumNote;
    const char* flowersNote;
    const char* notesSeparator;
};
// Indexed by getLanguage_en_ch(). Each of the two notes must hold exactly one %d, because Format()
// passes a single int.
const SWaitTexts WAIT_TEXTS[LANGUAGE_NUM] = {
    {"Winning tiles", {"discard", "self-drawn", "not seen"}, "*", "* below the minimum of %d",
     "+%d points for flowers", "\n"},
    {"和牌張", {"點和", "自摸", "未見"}, "*", "*不足%d番", "另加花牌%d番", "　"},
    {"和牌张", {"点和", "自摸", "未见"}, "*", "*不足%d番", "另加花牌%d番", "　"},
};

const int HELD_BAR = 0;
const int MISSING_BAR = 1;
const float TITLE_LEFT_FRACTION = 1.0f / 30;
const float ROW_PADDING = 10;       // at the view's scale, above and below a title
const float LABEL_TILES_GAP = 20;   // at the view's scale
// The widest gap allowed between the figure columns, as a share of the screen: 100 on a screen
// 1600 wide.
const float WAIT_COLUMN_GAP_FRACTION = 1.0f / 16;
const int WAITS_HEADER_BAR = 1;
const int WAIT_BAR = 0;
const float VIEW_SCALE_FACTOR = 1.2f;
// No completion ratio lies between this and 1: above it a model is complete.
const float COMPLETE_RATIO = 0.99f;

// The format must take one int. Text beyond 95 bytes is cut off, not written past the buffer.
std::string Format(const char* format, int value)
{
    char text[96];
    std::snprintf(text, sizeof text, format, value);
    return text;
}
}

// The view has no rows until init() is called on it.
AnalyseView* AnalyseView::create()
{
    return new AnalyseView();
}

bool AnalyseView::init(eng::Scene* scene, GameScene* gameScene, float scale, int language)
{
    // Has to come first, since building the rows needs the table, the language and the scale.
    setAnalysisContext(scene, gameScene, scale * VIEW_SCALE_FACTOR, language);
    CPlayer& human = *gameScene->m_pPlayers[0];
    // This reorders the player's own list, not a copy. Being stable, it leaves models that compare
    // equal in their earlier order.
    std::stable_sort(human.m_vAiTable.begin(), human.m_vAiTable.end(), SModelMatchResult_Sort_byMatchedAndTotal);
    buildRows();
    buildFrame();
    return true;
}

void AnalyseView::buildRows()
{
    m_vRows.clear();
    buildWaitRows();
    const int column = getLanguage_en_ch();
    for (const SModelMatchResult& model : m_pGameScene->m_pPlayers[0]->m_vAiTable) {
        m_vRows.push_back({ROW_MODEL_TITLE, ::name(model.model_id, FanNameColumnOfLanguage(getLanguage())), {}, {}});
        m_vRows.push_back({ROW_HELD, INHAND_AND_NEED[0][column], model.vMatched, {}});
        // A complete model has nothing to list as missing: a ratio of 0.93 adds this row, a ratio
        // of 1 does not.
        if (model.complete_radio <= COMPLETE_RATIO)
            m_vRows.push_back({ROW_MISSING, INHAND_AND_NEED[1][column], model.vAbsent, {}});
    }

    // The wider of the two labels sets where tiles begin in all rows. It must be known before
    // fitWaitColumns(), which starts its columns from tilesLeft().
    m_fLabelColumn = 0;
    for (const auto& label : INHAND_AND_NEED)
        m_fLabelColumn = std::max(m_fLabelColumn, textSize(label[column], ANALYSIS_LABEL_FONT_SIZE).width);
    fitWaitColumns();
}

void AnalyseView::buildWaitRows()
{
    GameScene& table = *m_pGameScene;
    CPlayer& human = *table.m_pPlayers[0];
    // The seat's distance from the one that leads this hand. Adding PLAYER_NUM keeps the remainder
    // from going negative: with four players, seat 0 in hand 1 gives (0 - 1 + 4) % 4 = 3.
    const int seatWind = (human.Id() - table.m_nHandInWind + PLAYER_NUM) % PLAYER_NUM;
    CFanCalculator calculator;
    m_vWaits = FindSeatWaits(calculator, human, seatWind, table.m_nWindRound);
    // A hand that waits for nothing gets no waits section at all, not even its title.
    if (m_vWaits.empty())
        return;

    const SWaitTexts& texts = WAIT_TEXTS[getLanguage_en_ch()];
    m_vRows.push_back({ROW_WAITS_TITLE, texts.title, {}, {}});
    m_vRows.push_back({ROW_WAITS_HEADER, "", {}, {texts.heads[0], texts.heads[1], texts.heads[2]}});
    for (const SWait& wait : m_vWaits)
        m_vRows.push_back({ROW_WAIT, "", {wait.tile}, waitCells(wait)});
    const std::string note = waitsNote();
    if (!note.empty())
        m_vRows.push_back({ROW_WAITS_NOTE, note, {}, {}});
}

// Needs at least one wait, because the flowers are read from the first; buildWaitRows() returns
// before calling this when there are none.
std::string AnalyseView::waitsNote() const
{
    const SWaitTexts& texts = WAIT_TEXTS[getLanguage_en_ch()];
    const int minimum = m_pGameScene->m_nMinPoints;
    std::string note;
    // One figure below the minimum is enough: with a minimum of 8, a wait worth 7 by discard and 9
    // self-drawn brings the note.
    const bool belowMinimum = std::any_of(m_vWaits.begin(), m_vWaits.end(), [minimum](const SWait& wait) {
        return wait.discard.points < minimum || wait.selfDrawn.points < minimum;
    });
    if (belowMinimum)
        note = Format(texts.belowMinimumNote, minimum);
    const int flowers = m_vWaits.front().discard.flowers;
    // The separator goes in only when the first note is present, so the flowers note can also
    // stand alone.
    if (flowers > 0)
        note += (note.empty() ? "" : texts.notesSeparator) + Format(texts.flowersNote, flowers);
    return note;
}

// The cells follow the order of the column heads: discard, self-drawn, not seen. The last is
// counted from what seat 0 can see.
std::vector<std::string> AnalyseView::waitCells(const SWait& wait) const
{
    const int minimum = m_pGameScene->m_nMinPoints;
    const char* mark = WAIT_TEXTS[getLanguage_en_ch()].belowMinimumMark;
    auto figure = [&](const SHuFanResult& result) {
        return std::to_string(result.points) + (result.points < minimum ? mark : "");
    };
    const int unseen = m_pGameScene->m_mjManager.GetMjPaiLeftNum_NpcCanSee(0, wait.tile);
    return {figure(wait.discard), figure(wait.selfDrawn), std::to_string(unseen)};
}

void AnalyseView::fitWaitColumns()
{
    // Each column as wide as its widest text, the first after the tiles; the
    // room left over is shared out after the columns, up to a wide gap.
    const size_t columns = std::size(WAIT_TEXTS[0].heads);
    std::vector<float> widths(columns, 0);
    // Only these two kinds carry a cell for every column; indexing the empty cells of another row
    // would run past their end.
    for (const SRow& row : m_vRows)
        if (row.kind == ROW_WAITS_HEADER || row.kind == ROW_WAIT)
            for (size_t column = 0; column < columns; ++column)
                widths[column] = std::max(widths[column], textSize(row.cells[column], ANALYSIS_LABEL_FONT_SIZE).width);
    float used = 0;
    for (float width : widths)
        used += width;
    // Example: 600 of space with texts using 300 leaves 100 for each of three columns, which a
    // screen 1280 wide cuts to a gap of 80. Texts wider than the space make this negative, and the
    // gap then becomes 0.
    const float room = (rowRightEnd() - tilesLeft() - used) / columns;
    const float gap = std::max(0.0f, std::min(room, screenSize().width * WAIT_COLUMN_GAP_FRACTION));

    m_vWaitColumns.clear();
    float left = tilesLeft();
    // Widths of 100, 80 and 90 with a gap of 80 put the columns at 0, 180 and 340 from
    // tilesLeft().
    for (float width : widths) {
        m_vWaitColumns.push_back(left);
        left += width + gap;
    }
}

// Used both to measure the note and to draw it, so that the height set aside matches the way it
// wraps.
float AnalyseView::noteWidth() const
{
    return rowRightEnd() - leftMargin(TITLE_LEFT_FRACTION);
}

float AnalyseView::tilesLeft() const
{
    return leftMargin(TITLE_LEFT_FRACTION) + m_fLabelColumn + LABEL_TILES_GAP * scale();
}

// Must measure with the same fonts, widths and tile layout that cellAt() draws with, or the
// contents would not fit their row.
float AnalyseView::rowHeight(const SRow& row) const
{
    const float padding = 2 * ROW_PADDING * scale();
    switch (row.kind) {
    case ROW_WAITS_TITLE:
    case ROW_MODEL_TITLE:
        return textSize(row.text, ANALYSIS_TITLE_FONT_SIZE).height + padding;
    // Header and wait rows have an empty text, so their first cell is measured in its place.
    case ROW_WAITS_HEADER:
        return textSize(row.cells.front(), ANALYSIS_LABEL_FONT_SIZE).height + padding;
    case ROW_WAITS_NOTE:
        return textSize(row.text, ANALYSIS_LABEL_FONT_SIZE, noteWidth()).height + padding;
    case ROW_WAIT:
        return std::max(textSize(row.cells.front(), ANALYSIS_LABEL_FONT_SIZE).height, tileSize().height) + padding;
    case ROW_HELD:
    case ROW_MISSING:
        break;
    }
    const float label = textSize(row.text, ANALYSIS_LABEL_FONT_SIZE).height;
    // The tiles may take several lines; the row is as high as those lines or the label, whichever
    // is more.
    return std::max(label, tileLinesHeight(layTiles(row.tiles, tilesLeft()))) + padding;
}

int AnalyseView::cellCount(eng::TableView&)
{
    // Heights are measured at the first request and kept for as long as there is one for each row.
    if (m_vRowHeights.size() != m_vRows.size()) {
        m_vRowHeights.clear();
        for (const SRow& row : m_vRows)
            m_vRowHeights.push_back(rowHeight(row));
    }
    return static_cast<int>(m_vRows.size());
}

eng::Size AnalyseView::cellSize(eng::TableView& table, int index)
{
    // Called for its side effect: it fills the heights if a size is asked for before the count.
    cellCount(table);
    return eng::Size(listWidth(), m_vRowHeights[index]);
}

eng::TableCell* AnalyseView::cellAt(eng::TableView& table, int index)
{
    eng::TableCell* cell = FreshCell(table);
    const SRow& row = m_vRows[index];
    const eng::Size size = cellSize(table, index);
    const float left = leftMargin(TITLE_LEFT_FRACTION);
    const float padding = ROW_PADDING * scale();

    switch (row.kind) {
    case ROW_WAITS_TITLE:
    case ROW_MODEL_TITLE:
        AddSectionTitle(cell, row.text, getLanguage(), ANALYSIS_TITLE_FONT_SIZE * scale(), left, padding,
                        rowRightEnd() - left);
        break;
    case ROW_WAITS_NOTE:
        AddRowBar(cell, WAITS_HEADER_BAR, size);
        addLabelCentred(cell, row.text, ANALYSIS_LABEL_FONT_SIZE, left, size.height / 2, noteWidth());
        break;
    case ROW_WAITS_HEADER:
    case ROW_WAIT:
        AddRowBar(cell, row.kind == ROW_WAIT ? WAIT_BAR : WAITS_HEADER_BAR, size);
        // The position given is the tile's top edge, half a tile above the middle: in a row 100
        // high, a tile of 60 is placed at 80.
        if (row.kind == ROW_WAIT)
            addTile(cell, row.tiles.front(), left, size.height / 2 + tileSize().height / 2);
        for (size_t column = 0; column < row.cells.size(); ++column)
            addLabelCentred(cell, row.cells[column], ANALYSIS_LABEL_FONT_SIZE, m_vWaitColumns[column],
                            size.height / 2);
        break;
    case ROW_HELD:
    case ROW_MISSING:
        AddRowBar(cell, row.kind == ROW_HELD ? HELD_BAR : MISSING_BAR, size);
        addLabelCentred(cell, row.text, ANALYSIS_LABEL_FONT_SIZE, left, size.height / 2);
        // The lines hang from the top of the row less one padding; rowHeight() counted the padding
        // twice, which leaves the same space below the tiles.
        addTileLines(cell, layTiles(row.tiles, tilesLeft()), size.height - padding);
        break;
    }
    return cell;
}

void AnalyseView::notifyOwnerRemoved()
{
    m_pGameScene->removeAnalyseView();
}
