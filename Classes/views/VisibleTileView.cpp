/*
 * Fills a table of tile faces with the number of seen copies under each one. init stores the
 * scene, the enlarged scale and the language before buildFrame runs, because the row methods
 * measure and place everything from them. The table takes its row heights from cellSize, and
 * cellAt uses the same size to place the row's contents from the top down. The counts are worked
 * out when a cell is built, so a later change shows only once the cell is built again.
 */
#include "VisibleTileView.h"

#include <eng/Label.h>

#include <algorithm>
#include <string>

#include "GameScene.h"
#include "MjPai.h"

// Codes 10 and 20 do not occur, so a code cannot be computed from row and column. The outer index
// is the table's row index.
const int VISIBLE_TILE_ROW_TILES[VISIBLE_TILE_ROWS][VISIBLE_TILE_ROW_LENGTH] = {
    {1, 2, 3, 4, 5, 6, 7, 8, 9},
    {11, 12, 13, 14, 15, 16, 17, 18, 19},
    {21, 22, 23, 24, 25, 26, 27, 28, 29},
    {30, 31, 32, 33, 34, 35, 36, 0, 0},
};

namespace {
// Each text must fit 16 bytes with its terminator; the English one takes 15.
const char ROW_LABEL[LANGUAGE_NUM][16] = {"exposed number", "明牌數", "明牌数"};
const float LABEL_LEFT_FRACTION = 1.0f / 60;
const float ROW_PADDING = 10;       // at the view's scale
const float COUNT_GAP = 4;          // between a tile and its count, at the view's scale
const float VIEW_SCALE_FACTOR = 1.2f;
}

VisibleTileView* VisibleTileView::create()
{
    return new VisibleTileView();
}

bool VisibleTileView::init(eng::Scene* scene, GameScene* gameScene, float scale, int language)
{
    setAnalysisContext(scene, gameScene, scale * VIEW_SCALE_FACTOR, language);
    buildFrame();
    return true;
}

int VisibleTileView::seenCount(int tile) const
{
    return MJPAI_COPY_NUM - m_pGameScene->m_mjManager.GetMjPaiLeftNum_NpcCanSee(0, tile);
}

float VisibleTileView::labelColumnWidth() const
{
    return textSize(ROW_LABEL[getLanguage_en_ch()], ANALYSIS_LABEL_FONT_SIZE).width;
}

int VisibleTileView::cellCount(eng::TableView&)
{
    return VISIBLE_TILE_ROWS;
}

eng::Size VisibleTileView::cellSize(eng::TableView&, int)
{
    // Measured on one digit, so all rows are equally high whatever they count.
    const float countHeight = textSize("4", ANALYSIS_LABEL_FONT_SIZE).height;
    return eng::Size(listWidth(), tileSize().height + COUNT_GAP * scale() + countHeight + 2 * ROW_PADDING * scale());
}

eng::TableCell* VisibleTileView::cellAt(eng::TableView& table, int index)
{
    eng::TableCell* cell = FreshCell(table);
    const eng::Size size = cellSize(table, index);
    AddRowBar(cell, index, size);

    const float left = leftMargin(LABEL_LEFT_FRACTION);
    addLabelCentred(cell, ROW_LABEL[getLanguage_en_ch()], ANALYSIS_LABEL_FONT_SIZE, left, size.height / 2);

    // The nine places spread evenly over the width after the label.
    const float spreadLeft = left + labelColumnWidth() + tileSize().width / 2;
    // From 100 to 1000 a slot is 100 wide, so the first tile is centred at 150 and the ninth at
    // 950. The shorter honours row keeps the same slots, which lines up the columns.
    const float slot = (rowRightEnd() - spreadLeft) / VISIBLE_TILE_ROW_LENGTH;
    const float tileTop = size.height - ROW_PADDING * scale();
    for (int i = 0; i < VISIBLE_TILE_ROW_LENGTH; ++i) {
        const int tile = VISIBLE_TILE_ROW_TILES[index][i];
        if (tile == 0)
            continue;
        const float centreX = spreadLeft + slot * (i + 0.5f);
        addTile(cell, tile, centreX - tileSize().width / 2, tileTop);
        const std::string count = std::to_string(seenCount(tile));
        // The y axis points up. With tile height 60, text height 20 and scale 1, the row is 104
        // high, the tile top 94 and the count's bottom 10, which is the padding.
        const float countBottom = tileTop - tileSize().height - COUNT_GAP * scale() -
                                  textSize(count, ANALYSIS_LABEL_FONT_SIZE).height;
        AddRowLabel(cell, count, getLanguage(), ANALYSIS_LABEL_FONT_SIZE * scale(),
                    centreX - textSize(count, ANALYSIS_LABEL_FONT_SIZE).width / 2, countBottom)
            ->setName("seen_" + std::to_string(tile));
    }
    return cell;
}

void VisibleTileView::notifyOwnerRemoved()
{
    m_pGameScene->removeVisibleTileView();
}
