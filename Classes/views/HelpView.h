#pragma once
// The help: the tile set with captions, the rules of play and the
// dictionary of the 81 fans grouped by value (highest first), each with its
// description and example hand drawn in the chosen numeral style.
#include <eng/TableView.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "UIBase.h"
#include "ViewDelegates.h"
#include "ViewRows.h"

// What a help row shows.
enum class EHelpRow { Section, TileGroup, Instructions, Value, Entry };

struct SHelpRow {
    EHelpRow kind;
    int item;  // section 0..3, tile group 0..4, instructions 0 (rules) or 1 (keys), the value, or the entry index
};

// The help's rows in order: 11 rows of tiles, instructions and keys, then per
// value (highest first) a value row and its entries in entry order.
std::vector<SHelpRow> HelpRows();

class HelpView : public UIBase, public eng::TableDataSource, public eng::TableDelegate {
public:
    static HelpView* create() { return new HelpView(); }

    // fromMainMenu: with the title and the top and bottom decorations.
    void init(eng::Scene* scene, HelpViewRemovedDelegate* delegate, bool fromMainMenu, float uiScale, int language,
              bool arabic);

    int cellCount(eng::TableView& table) override;
    eng::Size cellSize(eng::TableView& table, int index) override;
    eng::TableCell* cellAt(eng::TableView& table, int index) override;
    void cellTouched(eng::TableView&, eng::TableCell&) override {}

    // The distinct values of the entries, highest first.
    std::vector<int> sortFanDicByValueKey() const;
    const std::map<int, std::vector<int>>& valueDictionary() const { return m_mapValueEntries; }
    const std::vector<SHelpRow>& rows() const { return m_vRows; }
    // The text a row shows ("" for a tile row).
    std::string rowText(int index) const;
    // The laid-out example tiles of an entry row (none for other rows).
    std::vector<STilePlace> exampleTiles(int index) const;
    const CTileFaceSet& faces() const { return *m_pFaces; }
    eng::TableView* table() const { return m_pTable; }

protected:
    void notifyOwnerRemoved() override;

private:
    HelpView() = default;
    float rowHeight(int index) const;
    float textWidth(const SHelpRow& row) const;
    float textLeft(const SHelpRow& row) const;
    float fontSize(const SHelpRow& row) const;
    STileRowLayout exampleLayout() const;
    float tileWidth() const;
    float tileHeight() const;
    void drawTile(eng::Node* parent, int tile, eng::Rect rect) const;
    void makeTileGroupRow(eng::Node* cell, int group, eng::Size size) const;
    void makeTextRow(eng::Node* cell, int index, eng::Size size) const;

    HelpViewRemovedDelegate* m_pDelegate = nullptr;
    std::unique_ptr<CTileFaceSet> m_pFaces;
    std::map<int, std::vector<int>> m_mapValueEntries;
    std::vector<SHelpRow> m_vRows;
    std::vector<float> m_vRowHeights;
    float m_fGroupNameWidth = 0;
    eng::Ref<eng::TableView> m_pTable;
};
