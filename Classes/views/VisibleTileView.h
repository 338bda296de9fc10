#pragma once
// The "Exposed" view: for every tile kind, how many of its four copies the
// human has seen (own hand, discard areas, exposed melds, the discard on
// offer), in four rows: characters, bamboo, dots, honours.
#include <array>
#include <vector>

#include "AnalysisListView.h"

const int VISIBLE_TILE_ROWS = 4;
const int VISIBLE_TILE_ROW_LENGTH = 9;
// The tiles of each row, 0 where a row is shorter.
extern const int VISIBLE_TILE_ROW_TILES[VISIBLE_TILE_ROWS][VISIBLE_TILE_ROW_LENGTH];

class VisibleTileView : public AnalysisListView {
public:
    static VisibleTileView* create();
    bool init(eng::Scene* scene, GameScene* gameScene, float scale, int language);

    // Copies of the tile the human has seen, as the view shows it.
    int seenCount(int tile) const;

    int cellCount(eng::TableView& table) override;
    eng::Size cellSize(eng::TableView& table, int index) override;
    eng::TableCell* cellAt(eng::TableView& table, int index) override;

protected:
    void notifyOwnerRemoved() override;

private:
    VisibleTileView() = default;
    float labelColumnWidth() const;
};
