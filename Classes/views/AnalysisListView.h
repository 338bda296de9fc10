#pragma once
// What the three analysis views over the table share beyond the list-view
// frame and rows: the table they read, its screen insets, the font sizes,
// and the face-up tiles at the view's scale. Each view adds only its rows.
#include <eng/TableView.h>

#include <memory>
#include <string>
#include <vector>

#include "UIBase.h"
#include "ViewRows.h"

class GameScene;

// Font sizes at the view's scale: row labels and values, titles.
const float ANALYSIS_LABEL_FONT_SIZE = 90;
const float ANALYSIS_TITLE_FONT_SIZE = 120;

class AnalysisListView : public UIBase, public eng::TableDataSource {
public:
    ~AnalysisListView() override;
    GameScene* gameScene() const { return m_pGameScene; }
    eng::TableView* tableView() const { return m_pTableView; }
    eng::Button* returnButton() const { return m_pReturnButton; }

protected:
    // Keeps the context and loads the tile faces; the rows can be measured
    // from then on.
    void setAnalysisContext(eng::Scene* scene, GameScene* gameScene, float viewScale, int language);
    // Lays out the background, the list and the return button, and shows
    // the view. The list asks for its rows at once.
    void buildFrame();

    eng::Size screenSize() const { return m_screen; }
    float listWidth() const { return m_screen.width; }
    // A margin of a fraction of the screen width, inside the safe area.
    float leftMargin(float widthFraction) const;
    // The right end of the rows' contents.
    float rowRightEnd() const;

    // A text in the view's font at size x the view's scale.
    eng::Size textSize(const std::string& text, float size, float wrapWidth = 0) const;
    // A row text with its left edge at `left`, centred on `centreY`.
    eng::Label* addLabelCentred(eng::Node* cell, const std::string& text, float size, float left, float centreY,
                                float wrapWidth = 0) const;

    // Face-up tiles at the view's scale: one tile with its top-left corner
    // at (x, y), and the wrapping lines of tiles from `left` to the rows'
    // right end.
    eng::Size tileSize() const { return eng::Size(m_tileRow.tileWidth, m_tileRow.tileHeight); }
    void addTile(eng::Node* cell, int tile, float x, float y) const;
    std::vector<STilePlace> layTiles(const std::vector<int>& tiles, float left) const;
    float tileLinesHeight(const std::vector<STilePlace>& places) const { return TileRowHeight(places, m_tileRow); }
    void addTileLines(eng::Node* cell, const std::vector<STilePlace>& places, float top) const;

    GameScene* m_pGameScene = nullptr;

private:
    eng::Ref<eng::TableView> m_pTableView;
    eng::Button* m_pReturnButton = nullptr;
    eng::Size m_screen;
    float m_fInsetLeft = 0, m_fInsetRight = 0;
    std::unique_ptr<CTileFaceSet> m_pFaces;
    STileRowLayout m_tileRow;
    float m_fFaceScale = 1;
};
