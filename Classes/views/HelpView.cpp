/*
 * Turns a flat list of row descriptors into a scrolling table of tiles, rules and scoring entries.
 * The setup builds that list, measures the height of each row once and only then creates the
 * table, which asks back for sizes and cells by index. Measuring and drawing go through the same
 * text, margin, font and tile layout helpers, so a row's content fits the height reserved for it.
 * A change to the spacing on one side therefore needs the matching change on the other. Language,
 * scale and tile faces must be set before any of these helpers runs.
 */
#include "HelpView.h"

#include <eng/Engine.h>

#include <algorithm>

#include "AdmobHelper.h"
#include "HelpDictionary.h"

namespace {
using Texts = const char* const[LANGUAGE_NUM];

// Section titles and tile captions by getLanguage_en_ch().
const int SECTION_TILES = 0, SECTION_INSTRUCTIONS = 1, SECTION_COMBINATIONS = 2, SECTION_KEYS = 3;
// The first index is a SECTION_ constant, which is not the order on screen: the keys section (3)
// is shown before the combinations (2).
Texts SECTION_TITLES[4] = {
    {"Tile information", "麻將牌", "麻将牌"},
    {"Instructions", "玩法說明", "玩法说明"},
    {"Combinations", "番型說明", "番型说明"},
    {"Keys", "按鍵", "按键"},
};
// Text rows of the instructions kind: the rules, then the desktop's keys.
const int INSTRUCTIONS_RULES = 0, INSTRUCTIONS_KEYS = 1;
Texts HELP_KEYS = {
    "On your turn: Left and Right move the raised tile, Home and End jump to the first and the last tile, "
    "Enter, Space or Up discard it. Claim panel: 1 to n press the n-th button, Space or 0 passes. Chooser: "
    "1 to n choose, Escape goes back to the claim panel. Escape or Backspace: back. In the settlement, "
    "Ctrl+C copies the hand's line of the hand history. F11 or Alt+Enter: full screen. The wheel scrolls "
    "the lists.",
    "輪到你時：左右方向鍵移動抬起的牌，Home 和 End 跳到第一張和最後一張，Enter、空白鍵或上方向鍵打出。"
    "吃碰槓面板：數字鍵 1 到 n 按第 n 個按鈕，空白鍵或 0 為過。選擇面板：數字鍵選擇，Esc 回到吃碰槓面板。"
    "Esc 或退格鍵：返回。結算畫面中 Ctrl+C 複製本局的牌譜記錄。F11 或 Alt+Enter：全螢幕。滑鼠滾輪捲動列表。",
    "轮到你时：左右方向键移动抬起的牌，Home 和 End 跳到第一张和最后一张，回车、空格或上方向键打出。"
    "吃碰杠面板：数字键 1 到 n 按第 n 个按钮，空格或 0 为过。选择面板：数字键选择，Esc 回到吃碰杠面板。"
    "Esc 或退格键：返回。结算界面中 Ctrl+C 复制本局的牌谱记录。F11 或 Alt+回车：全屏。鼠标滚轮滚动列表。",
};

// The tile groups: name, tiles, captions.
const int TILE_GROUP_NUM = 5;
Texts TILE_GROUP_NAMES[TILE_GROUP_NUM] = {
    {"Character", "萬", "万"}, {"Dot", "筒", "筒"}, {"Bamboo", "條", "条"}, {"Wind", "風", "风"}, {"Dragon", "箭", "箭"},
};
// Same group order as TILE_GROUP_NAMES. The tile numbers do not rise from group to group: dots are
// 21 to 29 and come before bamboos, 11 to 19. The order inside the last two groups must match
// WIND_CAPTIONS and DRAGON_CAPTIONS, which are picked by position.
const std::vector<int> TILE_GROUP_TILES[TILE_GROUP_NUM] = {
    {1, 2, 3, 4, 5, 6, 7, 8, 9},
    {21, 22, 23, 24, 25, 26, 27, 28, 29},
    {11, 12, 13, 14, 15, 16, 17, 18, 19},
    {30, 31, 32, 33},
    {34, 35, 36},
};
Texts WIND_CAPTIONS[4] = {{"east", "東", "东"}, {"south", "南", "南"}, {"west", "西", "西"}, {"north", "北", "北"}};
Texts DRAGON_CAPTIONS[3] = {{"red", "中", "中"}, {"green", "發", "发"}, {"white", "白", "白"}};

const char* const TITLE_IMAGES[LANGUAGE_NUM] = {"mainmenu_help_title_0.png", "mainmenu_help_title_1.png",
                                                "mainmenu_help_title_2.png"};
const char* const TILE_FACE_SET = "player0_pushdown";
const float FACE_OFFSET_X = 0.13f, FACE_OFFSET_Y = 0.032f;

// Sizes in design units, times the view scale s (or fractions of the screen width W).
const float VIEW_SCALE_FACTOR = 1.2f;
const float TEXT_FONT = 90;
const float VALUE_FONT = 110;
const float SECTION_FONT = 120;
const float SECTION_HEIGHT_FACTOR = 1.4f;   // section rows: 1.4 x their font
const float CAPTION_FONT = 72;
const float CAPTION_HEIGHT = 90;
const float PAD = 10;                       // between the parts of a row
const float TEXT_ROW_PAD = 20;              // a text row: text height + this
const float ENTRY_MARGIN_OF_W = 1 / 30.0f;  // entry text and tiles
const float INSTRUCTIONS_MARGIN_OF_W = 1 / 40.0f;
const float GROUP_GAP_OF_W = 1 / 60.0f;     // after each group of an example
const float LINE_GAP_OF_W = 1 / 120.0f;     // between lines of an example
const float TITLE_BAND_CENTRE = 98;         // the title sits in the top band (background pixels)

float ScreenWidth()
{
    return eng::Engine::instance().visibleSize().width;
}

// Only the left inset is read; the layouts apply it on both sides, which keeps the rows
// symmetrical.
float Inset()
{
    return AdmobHelper::deviceSafeAreaInsetsLeft();
}

// Winds (group 3) and dragons (group 4) have words as captions; the suits are numbered by
// position, so i = 0 gives "1" whatever the tile number is.
std::string TileCaption(int group, int i, int column)
{
    if (group == 3)
        return WIND_CAPTIONS[i][column];
    if (group == 4)
        return DRAGON_CAPTIONS[i][column];
    return std::to_string(i + 1);
}
}

std::vector<SHelpRow> HelpRows()
{
    std::vector<SHelpRow> rows = {{EHelpRow::Section, SECTION_TILES}};
    for (int group = 0; group < TILE_GROUP_NUM; ++group)
        rows.push_back({EHelpRow::TileGroup, group});
    rows.push_back({EHelpRow::Section, SECTION_INSTRUCTIONS});
    rows.push_back({EHelpRow::Instructions, INSTRUCTIONS_RULES});
    rows.push_back({EHelpRow::Section, SECTION_KEYS});
    rows.push_back({EHelpRow::Instructions, INSTRUCTIONS_KEYS});
    rows.push_back({EHelpRow::Section, SECTION_COMBINATIONS});
    const std::map<int, std::vector<int>> byValue = HelpEntriesByValue();
    // The map is sorted by rising value, so walking it backwards puts the highest value first.
    for (auto it = byValue.rbegin(); it != byValue.rend(); ++it) {
        rows.push_back({EHelpRow::Value, it->first});
        for (int entry : it->second)
            rows.push_back({EHelpRow::Entry, entry});
    }
    return rows;
}

void HelpView::init(eng::Scene* scene, HelpViewRemovedDelegate* delegate, bool fromMainMenu, float uiScale,
                    int language, bool arabic)
{
    setName("HelpView");
    // Comes before everything that calls scale() or getLanguage(). With a uiScale of 0.5 the view
    // works at 0.6.
    setViewContext(scene, language, uiScale * VIEW_SCALE_FACTOR);
    m_pDelegate = delegate;
    // Needed before the row heights below, since tileWidth() and tileHeight() dereference it.
    m_pFaces = std::make_unique<CTileFaceSet>(TILE_FACE_SET, arabic);
    m_mapValueEntries = HelpEntriesByValue();
    m_vRows = HelpRows();

    // The widest of the five names decides where the tiles start, so the tile area begins at the
    // same x in each group row.
    for (int group = 0; group < TILE_GROUP_NUM; ++group)
        m_fGroupNameWidth = std::max(m_fGroupNameWidth, eng::Label::measure(TILE_GROUP_NAMES[group][getLanguage_en_ch()],
                                                                            fontName(), TEXT_FONT * scale())
                                                            .width);
    // Wrapping text is measured here once per row; cellSize() then just looks the result up. The
    // heights must be complete before the table is created, because the table takes its sizes from
    // them.
    m_vRowHeights.resize(m_vRows.size());
    for (size_t i = 0; i < m_vRows.size(); ++i)
        m_vRowHeights[i] = rowHeight(int(i));

    // k is the background's scale. It converts background pixels to screen units: at k = 0.5 the
    // title's centre lies 49 below the top edge.
    const float k = AddListViewBackground(this, fromMainMenu);
    if (fromMainMenu) {
        if (eng::Ref<eng::Sprite> title = eng::Sprite::create(TITLE_IMAGES[getLanguage()])) {
            title->setScale(scale());
            title->setPosition(ScreenWidth() / 2, eng::Engine::instance().visibleSize().height - TITLE_BAND_CENTRE * k);
            addChild(title, 2);
        }
    }
    m_pTable = AddListTable(this, this, this, k);
    AddListReturnButton(this, scale(), k, [this](eng::Button* b) { retBtnDownAction(b); });
    showView();
}

std::vector<int> HelpView::sortFanDicByValueKey() const
{
    std::vector<int> values;
    for (const auto& group : m_mapValueEntries)
        values.push_back(group.first);
    // The map yields its keys in rising order; the comparison turns them round.
    std::sort(values.begin(), values.end(), [](int a, int b) { return a > b; });
    return values;
}

void HelpView::notifyOwnerRemoved()
{
    // A view opened without a delegate closes without telling anyone.
    if (m_pDelegate)
        m_pDelegate->removeHelpView();
}

int HelpView::cellCount(eng::TableView&)
{
    return int(m_vRows.size());
}

std::string HelpView::rowText(int index) const
{
    if (index < 0 || index >= int(m_vRows.size()))
        return "";
    const SHelpRow& row = m_vRows[index];
    const int enCh = getLanguage_en_ch();
    switch (row.kind) {
    case EHelpRow::Section: return SECTION_TITLES[row.item][enCh];
    // The two texts are indexed differently: the key help by getLanguage(), the rules by
    // getLanguage_en_ch().
    case EHelpRow::Instructions: return row.item == INSTRUCTIONS_KEYS ? HELP_KEYS[getLanguage()] : HELP_INSTRUCTIONS[enCh];
    // at() throws for an unknown value. The value rows were made from the same dictionary, so
    // their key is present with at least one entry.
    case EHelpRow::Value:
        // The points text of the value's first entry.
        return HelpEntryText(m_mapValueEntries.at(row.item).front(), getLanguage(), HELP_TEXT_POINTS);
    case EHelpRow::Entry:
        return std::string(HelpEntryText(row.item, getLanguage(), HELP_TEXT_NAME)) + " : " +
               HelpEntryText(row.item, getLanguage(), HELP_TEXT_DESCRIPTION);
    default: return "";
    }
}

float HelpView::tileWidth() const
{
    // This is the step from one tile to the next, two pixels short of the picture: a body 102 wide
    // at scale 0.5 gives 50, while drawTile() paints 51. Without a body picture it is 0.
    return m_pFaces->body() ? (m_pFaces->body()->size().width - 2) * scale() : 0;
}

float HelpView::tileHeight() const
{
    return m_pFaces->body() ? m_pFaces->body()->size().height * scale() : 0;
}

// For a screen 1200 wide without an inset, entries start at 40, instructions at 30 and value
// headings at 20. With an inset of 30 these become 70, 60 and 65.
float HelpView::textLeft(const SHelpRow& row) const
{
    const float w = ScreenWidth();
    switch (row.kind) {
    case EHelpRow::Instructions: return w * INSTRUCTIONS_MARGIN_OF_W + Inset();
    // Value headings stand out to the left of their entries, but clear of the
    // bar's rounded border (a quarter of the entries' margin touched it).
    case EHelpRow::Value: return (w * ENTRY_MARGIN_OF_W + Inset()) / 2 + Inset();
    default: return w * ENTRY_MARGIN_OF_W + Inset();
    }
}

float HelpView::textWidth(const SHelpRow& row) const
{
    // The left margin is taken off twice: 1200 wide with a margin of 30 leaves 1140. rowHeight()
    // wraps at this width and makeTextRow() draws at it, so both get the same line breaks.
    return ScreenWidth() - 2 * textLeft(row);
}

float HelpView::fontSize(const SHelpRow& row) const
{
    switch (row.kind) {
    case EHelpRow::Section: return SECTION_FONT * scale();
    case EHelpRow::Value: return VALUE_FONT * scale();
    default: return TEXT_FONT * scale();
    }
}

STileRowLayout HelpView::exampleLayout() const
{
    const float w = ScreenWidth();
    STileRowLayout layout;
    layout.left = w * ENTRY_MARGIN_OF_W + Inset();
    layout.right = w - layout.left;
    layout.tileWidth = tileWidth();
    layout.tileHeight = tileHeight();
    layout.groupGap = w * GROUP_GAP_OF_W;
    layout.lineGap = w * LINE_GAP_OF_W;
    return layout;
}

// Computed afresh on each call, for measuring and again for drawing; the same layout gives the
// same places. An entry without an example yields an empty list, and its row then holds text
// alone.
std::vector<STilePlace> HelpView::exampleTiles(int index) const
{
    if (index < 0 || index >= int(m_vRows.size()) || m_vRows[index].kind != EHelpRow::Entry)
        return {};
    return LayTileRow(HelpEntryExample(m_vRows[index].item), exampleLayout());
}

float HelpView::rowHeight(int index) const
{
    const SHelpRow& row = m_vRows[index];
    const float s = scale();
    switch (row.kind) {
    case EHelpRow::Section: return SECTION_FONT * s * SECTION_HEIGHT_FACTOR;
    // From top to bottom: gap, tile, gap, caption, gap. At scale 1 that is the tile height plus
    // 120.
    case EHelpRow::TileGroup: return PAD * s + tileHeight() + PAD * s + CAPTION_HEIGHT * s + PAD * s;
    default: break;
    }
    // The text has half of TEXT_ROW_PAD above and half below it. An example adds its own height
    // and one PAD, which stays free under the last line of tiles.
    float height = WrappedTextHeight(rowText(index), getLanguage(), fontSize(row), textWidth(row)) + TEXT_ROW_PAD * s;
    const std::vector<STilePlace> tiles = exampleTiles(index);
    if (!tiles.empty())
        height += TileRowHeight(tiles, exampleLayout()) + PAD * s;
    return height;
}

eng::Size HelpView::cellSize(eng::TableView& table, int index)
{
    return eng::Size(table.viewSize().width, m_vRowHeights[index]);
}

void HelpView::drawTile(eng::Node* parent, int tile, eng::Rect rect) const
{
    // The body is drawn at its full width; tiles advance by two pixels less, as on the table.
    rect.width = m_pFaces->body() ? m_pFaces->body()->size().width * scale() : rect.width;
    m_pFaces->drawTile(parent, tile, rect, scale(), FACE_OFFSET_X, FACE_OFFSET_Y);
}

eng::TableCell* HelpView::cellAt(eng::TableView& table, int index)
{
    eng::TableCell* cell = FreshCell(table);
    const eng::Size size = cellSize(table, index);
    const SHelpRow& row = m_vRows[index];
    // Section titles stand without a bar and are centred by font size: at scale 1 the row is 168
    // high and the text 120, which leaves 24 below it.
    if (row.kind == EHelpRow::Section) {
        const float left = textLeft(row);
        AddSectionTitle(cell, rowText(index), getLanguage(), fontSize(row), left, (size.height - fontSize(row)) / 2,
                        ScreenWidth() - 2 * left);
        return cell;
    }
    AddRowBar(cell, index, size);
    if (row.kind == EHelpRow::TileGroup)
        makeTileGroupRow(cell, row.item, size);
    else
        makeTextRow(cell, index, size);
    return cell;
}

void HelpView::makeTileGroupRow(eng::Node* cell, int group, eng::Size size) const
{
    const float s = scale();
    const int column = getLanguage_en_ch();
    const float left = ScreenWidth() * ENTRY_MARGIN_OF_W + Inset();
    const float tileTop = size.height - PAD * s;
    const float captionBottom = PAD * s;
    // The name is centred on the tile's height, not on the row's, because the captions take up the
    // lower part.
    AddRowLabel(cell, TILE_GROUP_NAMES[group][column], getLanguage(), TEXT_FONT * s, left,
                tileTop - tileHeight() + (tileHeight() - TEXT_FONT * s) / 2);

    // The tiles share the rest of the row equally, each centred in its share.
    const std::vector<int>& tiles = TILE_GROUP_TILES[group];
    const float start = left + m_fGroupNameWidth + PAD * s * 2;
    // The right margin equals the left one. With width 1200, left 40 and start 160, nine tiles get
    // about 111 each and four winds get 250; a tile 100 wide then sits 75 inside its share.
    const float share = (size.width - left - start) / tiles.size();
    for (size_t i = 0; i < tiles.size(); ++i) {
        const float x = start + share * i + (share - tileWidth()) / 2;
        // The rectangle's y is the tile's top edge, while labels are placed by their bottom.
        drawTile(cell, tiles[i], eng::Rect(x, tileTop, tileWidth(), tileHeight()));
        eng::Ref<eng::Label> caption =
            MakeViewLabel(TileCaption(group, int(i), column), getLanguage(), CAPTION_FONT * s, VIEW_ROW_TEXT_COLOR);
        caption->setAnchor(0.5f, 0);
        caption->setPosition(x + tileWidth() / 2, captionBottom);
        cell->addChild(caption);
    }
}

void HelpView::makeTextRow(eng::Node* cell, int index, eng::Size size) const
{
    const SHelpRow& row = m_vRows[index];
    const float s = scale();
    const float textTop = size.height - TEXT_ROW_PAD * s / 2;
    // Added at height 0 first, since the text's height is known only once the label exists; it is
    // then moved so that its top meets textTop.
    eng::Label* label = AddRowLabel(cell, rowText(index), getLanguage(), fontSize(row), textLeft(row), 0, textWidth(row));
    // The label measures itself as it draws its text: no second measuring.
    const float textHeight = label->size().height;
    label->setPositionY(textTop - textHeight);
    const std::vector<STilePlace> tiles = exampleTiles(index);
    // The example starts half a TEXT_ROW_PAD below the text, matching the sum in rowHeight().
    if (!tiles.empty())
        DrawTileRow(cell, tiles, exampleLayout(), textTop - textHeight - TEXT_ROW_PAD * s / 2,
                    [this](eng::Node* parent, int tile, eng::Rect rect) { drawTile(parent, tile, rect); });
}
