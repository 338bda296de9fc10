#pragma once
// The statistics: what the game data store recorded about the human, in
// three tabs (win/loss, best scores with the best winning hands, how often
// each fan was completed). Read only.
#include <eng/TableView.h>

#include <functional>
#include <string>

#include "GameData.h"
#include "UIBase.h"

const int PAIHANG_TAB_NUM = 3;
const int PAIHANG_TAB_WINLOSS = 0;
const int PAIHANG_TAB_TOPSCORE = 1;
const int PAIHANG_TAB_FANCOUNT = 2;

class PaihangView : public UIBase, public eng::TableDataSource, public eng::TableDelegate {
public:
    static PaihangView* create() { return new PaihangView(); }

    // `onRemoved` is the owner's removal callback (the main menu's
    // removePaihangView); the game data is the owner's and is only read.
    void init(eng::Scene* scene, std::function<void()> onRemoved, const CGameData* gameData, float uiScale,
              int language);

    // Rebuilds the tab buttons with `selected` highlighted.
    void makeSegementedControl(eng::Node* layer, int selected);
    void segmentBtnDownAction(eng::Button* button);
    int selectedTab() const { return m_nSelectedTab; }
    eng::TableView* table(int tab) const { return m_pTables[tab]; }

    int cellCount(eng::TableView& table) override;
    eng::Size cellSize(eng::TableView& table, int index) override;
    eng::TableCell* cellAt(eng::TableView& table, int index) override;
    void cellTouched(eng::TableView&, eng::TableCell&) override {}

    // Texts of the rows, as shown: the label and the value of a win/loss or
    // a best-total row; the text of a best-hand record; a fan count row.
    std::string rowLabel(int tab, int index) const;
    std::string rowValue(int tab, int index) const;
    // Records of the points list that are shown (the leading non-empty ones).
    int shownRecordCount() const;

protected:
    void notifyOwnerRemoved() override;

private:
    PaihangView() = default;
    float rowHeight(int tab, int index) const;
    // Wrap width of a row's label; 0 for the one-line rows.
    float labelWrapWidth(int tab, int index) const;
    float leftMargin() const;
    float textWidth() const;
    bool isSectionRow(int tab, int index) const;

    std::function<void()> m_onRemoved;
    const CGameData* m_pGameData = nullptr;
    int m_nOneGameTotalPoints[3] = {0, 0, 0};
    float m_fBackgroundScale = 1;   // k
    int m_nSelectedTab = PAIHANG_TAB_WINLOSS;
    eng::Ref<eng::TableView> m_pTables[PAIHANG_TAB_NUM];
    eng::Ref<eng::Node> m_pTabLayer;
};

// The text of a best-hand record: the points, the fan names, the date.
std::string PointsRecordText(const POINTS_RECORD& record, int language);
