#pragma once
// The "Score" view: the match standings of the four seats, their coins and
// their match statistics, one row per seat. Opened from the menu bar, from
// the end-of-hand statistics button and from the settlement view; the two
// flags say what comes back when it closes.
#include <string>
#include <vector>

#include "AnalysisListView.h"

const int SITUATION_VALUE_LINES = 7;

class SituationView : public AnalysisListView {
public:
    static SituationView* create();
    // returnToButtons: put the end-of-hand buttons back on closing, with
    // buttonFlag passed on to them.
    bool init(eng::Scene* scene, GameScene* gameScene, bool returnToButtons, bool buttonFlag, float scale,
              int language);

    // The seven value texts of a seat, in line order.
    std::vector<std::string> valueTexts(int seat) const;
    // How many values stand on one line, and how many lines they take.
    int valuesPerLine() const { return m_nValuesPerLine; }
    int valueLineCount() const { return m_nValueLines; }
    bool returnsToButtons() const { return m_bReturnToButtons; }
    bool buttonFlag() const { return m_bButtonFlag; }

    int cellCount(eng::TableView& table) override;
    eng::Size cellSize(eng::TableView& table, int index) override;
    eng::TableCell* cellAt(eng::TableView& table, int index) override;

protected:
    void notifyOwnerRemoved() override;

private:
    SituationView() = default;
    void fitColumns();
    // The widest value of each column when the values stand `columns` to a line.
    static std::vector<float> columnWidths(const std::vector<std::vector<float>>& valueWidths, int columns);
    float nameLeft() const;

    bool m_bReturnToButtons = false;
    bool m_bButtonFlag = false;
    float m_fWidestName = 0;
    std::vector<float> m_vColumnWidths;
    float m_fValueHeight = 0;
    float m_fValueGap = 0;  // between the name and the values and between value columns
    int m_nValuesPerLine = 1;
    int m_nValueLines = SITUATION_VALUE_LINES;
};
