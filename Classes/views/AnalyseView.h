#pragma once
// The "Hand" view: what the computer players' machinery sees in the human's
// tiles. Every model of seat 0's hand-model table, best first, with the tiles
// already held for it and those still missing; and, when the hand is one
// tile from a win, first the tiles that win it, with their points on a
// discard and self-drawn and the copies the human has not seen yet.
#include <string>
#include <vector>

#include "AnalysisListView.h"
#include "Waits.h"

class AnalyseView : public AnalysisListView {
public:
    enum RowKind { ROW_WAITS_TITLE, ROW_WAITS_HEADER, ROW_WAIT, ROW_WAITS_NOTE, ROW_MODEL_TITLE, ROW_HELD, ROW_MISSING };
    struct SRow {
        RowKind kind;
        std::string text;                // the title, the row label or the note
        std::vector<int> tiles;          // held or missing tiles; a wait's tile
        std::vector<std::string> cells;  // the waits' column heads, a wait's figures
    };

    static AnalyseView* create();
    // Sorts seat 0's table (matched tiles, then completion) and shows it.
    bool init(eng::Scene* scene, GameScene* gameScene, float scale, int language);

    const std::vector<SRow>& rows() const { return m_vRows; }
    const std::vector<SWait>& waits() const { return m_vWaits; }

    int cellCount(eng::TableView& table) override;
    eng::Size cellSize(eng::TableView& table, int index) override;
    eng::TableCell* cellAt(eng::TableView& table, int index) override;

protected:
    void notifyOwnerRemoved() override;

private:
    AnalyseView() = default;
    void buildRows();
    void buildWaitRows();
    std::string waitsNote() const;
    std::vector<std::string> waitCells(const SWait& wait) const;
    void fitWaitColumns();
    float rowHeight(const SRow& row) const;
    float tilesLeft() const;
    float noteWidth() const;

    std::vector<SWait> m_vWaits;
    std::vector<SRow> m_vRows;
    std::vector<float> m_vRowHeights;
    float m_fLabelColumn = 0;            // width of the widest row label
    std::vector<float> m_vWaitColumns;   // left edges of the waits' columns
};
