#pragma once
// What the full-screen list views share: their frame (background, the list,
// the return button) and their row kinds (a bar with a label at the left and
// a value at the right, a section title, a wrapped text, a wrapping row of
// tiles), so that margins, colours and the bar alternation are the same in
// every list.
#include <eng/Label.h>
#include <eng/Node.h>
#include <eng/Sprite.h>
#include <eng/TableView.h>
#include <eng/Widgets.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

// Text colour of the rows.
const eng::Color3 VIEW_ROW_TEXT_COLOR{90, 35, 5};

// The frame's numbers are in the pixels of the background picture, a
// 1536-high design scaled by k = screen height / its height.
const float LIST_VIEW_TABLE_TOP = 1046;      // top edge of the list above the screen bottom
const float LIST_VIEW_TABLE_HEIGHT = 864;
const float LIST_VIEW_RETURN_Y = 164;        // top edge of the return button

// ---- the frame ----------------------------------------------------------

// Stretches "table_background.png" over the screen and, with decorations,
// lays "help_backgroud_top.png" / "help_backgroud_bottom.png" across the top
// and the bottom. Returns k.
float AddListViewBackground(eng::Node* view, bool decorations);

// The list: screen-wide, LIST_VIEW_TABLE_HEIGHT x k high with its top edge at
// LIST_VIEW_TABLE_TOP x k, z-order 1. The data source loads it at once.
eng::Ref<eng::TableView> AddListTable(eng::Node* view, eng::TableDataSource* dataSource,
                                      eng::TableDelegate* delegate, float k);

// The return button "view_return" (the menu's back images scaled by s)
// in the top-right corner, clear of the left safe-area inset.
eng::Button* AddListReturnButton(eng::Node* view, float s, float k, std::function<void(eng::Button*)> action);

// Reloads a list and keeps its scroll position (a control in a row that
// reloads the list must not throw the player back to the top).
void ReloadKeepingScroll(eng::TableView& table);

// ---- rows ------------------------------------------------------------------

// A cell for a row: a dequeued one emptied of its old row, or a new one.
eng::TableCell* FreshCell(eng::TableView& table);

// The bar behind a row, "table_bar_0.png" for even rows and
// "table_bar_1.png" for odd ones, stretched to the row with its rounded
// border kept as drawn (a tall row must not get a thick border).
void AddRowBar(eng::Node* cell, int index, eng::Size rowSize);

// A row text with its bottom-left corner at (left, bottom); wrapped within
// wrapWidth when it is not 0.
eng::Label* AddRowLabel(eng::Node* cell, const std::string& text, int language, float fontSize, float left,
                        float bottom, float wrapWidth = 0);
// A row value with its bottom-right corner at (right, bottom).
eng::Label* AddRowValue(eng::Node* cell, const std::string& text, int language, float fontSize, float right,
                        float bottom);
// A section title (with a black shadow) with its bottom-left corner at
// (left, bottom), its font made smaller when the title would be wider than
// maxWidth.
eng::Label* AddSectionTitle(eng::Node* cell, const std::string& text, int language, float fontSize, float left,
                            float bottom, float maxWidth, eng::Color3 color = VIEW_ROW_TEXT_COLOR);
// The font size at which a one-line text is at most maxWidth wide (at most fontSize).
float FitFontSize(const std::string& text, int language, float fontSize, float maxWidth);
// Height of a text wrapped within `width` in the view font.
float WrappedTextHeight(const std::string& text, int language, float fontSize, float width);

// ---- rows of tiles ---------------------------------------------------------

// A tile group is a list of tile codes (a chow, a pung, a pair, ...).
using TileGroups = std::vector<std::vector<int>>;

struct STileRowLayout {
    float left = 0, right = 0;         // the lines run from left to right
    float tileWidth = 0, tileHeight = 0;
    float groupGap = 0;                // extra space after each group
    float lineGap = 0;                 // between lines
};

struct STilePlace {
    int tile;
    float x;    // left edge
    int line;   // 0 = first
};

// Lays the groups left to right; a tile that would pass the right margin
// starts a new line (unless it is the first of its line). Empty slots (0)
// are skipped.
std::vector<STilePlace> LayTileRow(const TileGroups& groups, const STileRowLayout& layout);
int TileRowLineCount(const std::vector<STilePlace>& places);
// Height of the laid lines: lines x (tile height + line gap) - line gap; 0 for none.
float TileRowHeight(const std::vector<STilePlace>& places, const STileRowLayout& layout);

// The face-up tile images of one face set (e.g. "player0_pushdown"), the
// characters with Chinese or Arabic numerals; encrypted faces are decrypted.
class CTileFaceSet {
public:
    CTileFaceSet(const std::string& set, bool arabic);
    // The face of a suit or honour tile code (1-36), or null.
    eng::Sprite* face(int tile) const;
    eng::Sprite* body() const { return m_pBody; }
    // Face scale s, face offsets (dx, dy) in face sizes from the body's top-left corner.
    void drawTile(eng::Node* parent, int tile, eng::Rect rect, float s, float dx, float dy) const;

private:
    std::array<eng::Ref<eng::Sprite>, 34> m_vFaces;
    eng::Ref<eng::Sprite> m_pBody;
};

// Draws laid tiles into a cell; `top` is the top edge of line 0.
void DrawTileRow(eng::Node* cell, const std::vector<STilePlace>& places, const STileRowLayout& layout, float top,
                 const std::function<void(eng::Node*, int tile, eng::Rect rect)>& drawTile);
