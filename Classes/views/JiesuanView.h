#pragma once
// The result of a won hand: its fans with their points, the total, what each
// seat won or paid, and the buttons to go on, to look at the match
// statistics or to go back to the table.
#include <eng/TableView.h>

#include <string>
#include <vector>

#include "UIBase.h"

class GameScene;

class JiesuanView : public UIBase, public eng::TableDataSource, public eng::TableDelegate {
public:
    static JiesuanView* create() { return new JiesuanView(); }
    void init(eng::Scene* scene, GameScene* gameScene, std::vector<int> handScores, float uiScale, int language);

    void continueBtnDownAction(eng::Button* sender);
    void staticsBtnDownAction(eng::Button* sender);
    void retBtnDownAction(eng::Button* sender);

    // The image "format" filled with the language, else the next lower
    // language that has one, down to 0.
    static eng::Ref<eng::Sprite> createTextureByLanguage(const char* format, int language);

    int numberOfCellsInTableView() const { return static_cast<int>(m_vFan.size()); }
    int cellCount(eng::TableView&) override { return numberOfCellsInTableView(); }
    eng::Size cellSize(eng::TableView& table, int index) override;
    eng::TableCell* cellAt(eng::TableView& table, int index) override;
    void cellTouched(eng::TableView&, eng::TableCell&) override {}

    const std::vector<int>& fans() const { return m_vFan; }
    int totalPoints() const;
    std::string totalText() const;
    std::string fanPointsText(int index) const;
    eng::TableView* fanTable() const { return m_pTable; }

private:
    enum class EAfterClose { Table, NextHand, Statistics };
    JiesuanView() = default;
    void addSeatLine(int seat);
    void addButtons();
    void listenForCopyKey();
    void closeThen(eng::Button* sender, EAfterClose after);
    void notifyOwnerRemoved() override;
    float backgroundX(float x) const { return x * m_fStretchX; }
    float backgroundY(float y) const { return y * m_fStretchY; }
    float rowMargin() const;
    float fanNameWidth(float rowWidth) const;

    GameScene* m_pGameScene = nullptr;
    std::vector<int> m_vFan;
    std::vector<int> m_vHandScore;
    int m_nFlowers = 0;
    float m_fStretchX = 1, m_fStretchY = 1;
    eng::Ref<eng::TableView> m_pTable;
    std::vector<float> m_vRowHeights;
    std::vector<eng::Ref<eng::Button>> m_vButtons;
    EAfterClose m_after = EAfterClose::Table;
};
