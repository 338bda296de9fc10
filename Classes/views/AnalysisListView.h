#pragma once
// What the three analysis views over the table share: the table background
// over the whole screen, the scrolling list in its band, the return button at
// the top right, and the pieces of their rows (bar backgrounds, labels,
// face-up tiles). Each view adds only its rows.
#include <eng/TableView.h>

#include <string>
#include <vector>

#include "UIBase.h"

class GameScene;

// The text colour of the analysis views.
extern const eng::Color3 ANALYSIS_TEXT_COLOR;
// Font sizes at the view's scale: row labels and values, model titles.
const float ANALYSIS_LABEL_FONT_SIZE = 90;
const float ANALYSIS_TITLE_FONT_SIZE = 120;

class AnalysisListView : public UIBase, public eng::TableDataSource {
public:
    GameScene* gameScene() const { return m_pGameScene; }
    eng::TableView* tableView() const { return m_pTableView; }
    eng::Button* returnButton() const { return m_pReturnButton; }

protected:
    // Keeps the context, lays out the background, the list and the return
    // button, and shows the view. The rows must be ready: the list asks for
    // them at once.
    void buildFrame(eng::Scene* scene, GameScene* gameScene, float viewScale, int language);

    eng::Size screenSize() const { return m_screen; }
    float insetLeft() const { return m_fInsetLeft; }
    float insetRight() const { return m_fInsetRight; }
    float listWidth() const { return m_screen.width; }
    // A margin of a fraction of the screen width, inside the safe area.
    float leftMargin(float widthFraction) const { return m_screen.width * widthFraction + m_fInsetLeft; }
    // The right end of the tile rows.
    float rowRightEnd() const;

    // A label in the view's font at size x scale, in the view's colour.
    eng::Ref<eng::Label> makeLabel(const std::string& text, float size) const;
    // A cell for the table to fill: a reused one emptied, or a new one.
    static eng::TableCell* emptyCell(eng::TableView& table);
    // The bar background of a row, stretched over the cell: bar 0 for even
    // rows, bar 1 for odd ones.
    static void addBar(eng::Node* cell, int bar, eng::Size cellSize);
    // Adds a label with its left edge at x and its vertical centre at y.
    static void addLabelAt(eng::Node* cell, eng::Label* label, float x, float y);

    // Face-up tiles at the view's scale: their drawn size, the step from one
    // to the next (a face less 2), and one tile with its top-left at (x, y).
    eng::Size tileSize() const { return m_tileSize; }
    float tileStep() const { return m_fTileStep; }
    void addTile(eng::Node* cell, int tile, float x, float y) const;
    // The lines of tiles (0 tiles skipped) starting at x and wrapping at the
    // row's right end: the number of lines, and the tiles' top-left corners
    // with the first line's top at y.
    int tileLineCount(const std::vector<int>& tiles, float x) const;
    float tileLinesHeight(int lines) const;
    void addTileLines(eng::Node* cell, const std::vector<int>& tiles, float x, float y) const;

    GameScene* m_pGameScene = nullptr;

private:
    void loadTileMetrics();
    int tilesPerLine(float x) const;

    eng::Ref<eng::TableView> m_pTableView;
    eng::Ref<eng::Button> m_pReturnButton;
    eng::Size m_screen;
    float m_fInsetLeft = 0, m_fInsetRight = 0;
    bool m_bArabic = false;
    eng::Size m_tileSize;
    float m_fTileStep = 0;
    float m_fFaceScale = 1;
    eng::Size m_faceSize;
};
