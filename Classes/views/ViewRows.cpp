/*
 * Supplies the shared parts of the list views: background, table, return button, row bars, labels
 * and rows of tiles. AddListViewBackground returns the vertical scale k that places the table and
 * the return button. A row of tiles goes through two stages: LayTileRow computes places once, then
 * TileRowHeight measures them and DrawTileRow draws them, so the three must be given the same
 * layout. Coordinates count upward from the bottom, and rectangles to be drawn are given by their
 * top-left corner.
 */
#include "ViewRows.h"

#include <eng/Engine.h>

#include <cmath>

#include "AdmobHelper.h"
#include "ImageNames.h"
#include "ResourceImages.h"
#include "UIBase.h"

namespace {
const char* const LIST_BACKGROUND_IMAGE = "table_background.png";
const char* const LIST_TOP_IMAGE = "help_backgroud_top.png";
const char* const LIST_BOTTOM_IMAGE = "help_backgroud_bottom.png";
const char* const RETURN_UP_IMAGE = "mainmenu_back_up.png";
const char* const RETURN_DOWN_IMAGE = "mainmenu_back_down.png";
const char* const ROW_BAR_IMAGES[2] = {"table_bar_0.png", "table_bar_1.png"};
const int ROW_BAR_CAP = 20;  // image pixels of the bars' rounded border
const eng::Color4 SECTION_SHADOW_COLOR{0, 0, 0, 255};
const eng::Vec2 SECTION_SHADOW_OFFSET{1, 1};

// Stretches a sprite across the screen width at its own height x k, with
// its top (or bottom) edge on the screen's.
void AddBand(eng::Node* view, const char* image, float k, bool atTop)
{
    eng::Ref<eng::Sprite> band = eng::Sprite::create(image);
    if (!band)
        return;
    const eng::Size screen = eng::Engine::instance().visibleSize();
    const float h = band->size().height * k;
    // DrawImageScale takes the top edge, so the lower band passes its own height to end at 0: a
    // picture 100 high at k 0.5 runs from y 50 down to 0.
    UIBase::DrawImageScale(view, band, 0, atTop ? screen.height : h, screen.width, h);
}

// The anchor names the corner of the text placed at `at`: {0, 0} makes it grow to the right, {1,
// 0} to the left. The cell keeps the label; the returned pointer is for further styling.
eng::Label* AddAnchoredLabel(eng::Node* cell, const std::string& text, int language, float fontSize, eng::Vec2 at,
                             eng::Vec2 anchor, eng::TextAlign align, float wrapWidth)
{
    eng::Ref<eng::Label> label = MakeViewLabel(text, language, fontSize, VIEW_ROW_TEXT_COLOR);
    label->setAlignment(align);
    label->setWidth(wrapWidth);
    label->setAnchor(anchor);
    label->setPosition(at);
    cell->addChild(label);
    return label.get();
}
}

float AddListViewBackground(eng::Node* view, bool decorations)
{
    const eng::Size screen = eng::Engine::instance().visibleSize();
    eng::Ref<eng::Sprite> background = eng::Sprite::create(LIST_BACKGROUND_IMAGE);
    // Screen height over picture height, used to convert the picture's vertical measures. If the
    // picture is missing or has no height it is 1, and the bands are still tried.
    const float k = background && background->size().height > 0 ? screen.height / background->size().height : 1;
    if (background)
        UIBase::DrawImageScale(view, background, 0, screen.height, screen.width, screen.height);
    if (decorations) {
        AddBand(view, LIST_TOP_IMAGE, k, true);
        AddBand(view, LIST_BOTTOM_IMAGE, k, false);
    }
    return k;
}

eng::Ref<eng::TableView> AddListTable(eng::Node* view, eng::TableDataSource* dataSource,
                                      eng::TableDelegate* delegate, float k)
{
    const eng::Size screen = eng::Engine::instance().visibleSize();
    const float height = LIST_VIEW_TABLE_HEIGHT * k;
    eng::Ref<eng::TableView> table = eng::TableView::create(dataSource, eng::Size(screen.width, height));
    table->setDelegate(delegate);
    // The position is the bottom edge, found from the top: a top of 1000 and a height of 800 at k
    // 0.5 would give 500 - 400 = 100.
    table->setPosition(0, LIST_VIEW_TABLE_TOP * k - height);
    // Above the background and bands, which DrawImageScale adds at z 0, and below the return
    // button at 2.
    view->addChild(table, 1);
    return table;
}

eng::Button* AddListReturnButton(eng::Node* view, float s, float k, std::function<void(eng::Button*)> action)
{
    eng::Ref<eng::Button> button = eng::Button::create(RETURN_UP_IMAGE, RETURN_DOWN_IMAGE);
    button->setName("view_return");
    button->setScale(s);
    const eng::Size size = button->size();
    const float w = size.width * s, h = size.height * s;
    const float screenWidth = eng::Engine::instance().visibleSize().width;
    // The left edge lies 1.1 widths from the screen's right: for a button 100 wide on a screen
    // 1000 wide the centre is 1000 - 110 + 50 = 940, leaving a margin of 10. The size follows s,
    // while the height on the screen follows k.
    button->setPosition(screenWidth - 1.1f * w + w / 2 - AdmobHelper::deviceSafeAreaInsetsLeft(),
                        LIST_VIEW_RETURN_Y * k - h / 2);
    button->onTouchUpInside = std::move(action);
    view->addChild(button, 2);
    return button.get();
}

void ReloadKeepingScroll(eng::TableView& table)
{
    // Read before the reload, which may change it, and put back afterwards so that the player's
    // place in the list is kept.
    const float offset = table.scrollOffset();
    table.reloadData();
    table.setScrollOffset(offset);
}

eng::TableCell* FreshCell(eng::TableView& table)
{
    if (eng::TableCell* cell = table.dequeueCell()) {
        // A reused cell still carries the bar and labels of its former row; they would show
        // through the new ones.
        cell->removeAllChildren();
        return cell;
    }
    eng::Ref<eng::TableCell> cell = eng::TableCell::create();
    return cell.get();
}

void AddRowBar(eng::Node* cell, int index, eng::Size rowSize)
{
    // Unscaled corners are copied as they are and the top and bottom edges of
    // all rows share one stretched copy: only the sides and the centre are
    // stretched per row height, which keeps the software renderer's cache of
    // stretched copies from thrashing while a list scrolls.
    eng::Ref<eng::NineSlice> bar = eng::NineSlice::create(ROW_BAR_IMAGES[index % 2 == 0 ? 0 : 1]);
    if (!bar)
        return;
    bar->setCapInsets(ROW_BAR_CAP, ROW_BAR_CAP, ROW_BAR_CAP, ROW_BAR_CAP);
    bar->setAnchor(0, 0);
    // Whole pixels: the pieces then sit at the same fraction of a pixel and
    // meet without a seam however the list is scrolled.
    bar->setPreferredSize(eng::Size(std::round(rowSize.width), std::round(rowSize.height)));
    cell->addChild(bar, 0);
}

eng::Label* AddRowLabel(eng::Node* cell, const std::string& text, int language, float fontSize, float left,
                        float bottom, float wrapWidth)
{
    return AddAnchoredLabel(cell, text, language, fontSize, {left, bottom}, {0, 0}, eng::TextAlign::Left, wrapWidth);
}

eng::Label* AddRowValue(eng::Node* cell, const std::string& text, int language, float fontSize, float right,
                        float bottom)
{
    // Anchored at the bottom right, so values of different lengths line up along `right`.
    return AddAnchoredLabel(cell, text, language, fontSize, {right, bottom}, {1, 0}, eng::TextAlign::Right, 0);
}

// Returns the size unchanged if the text fits, else shrinks it in proportion: a text 400 wide at
// size 40 with 300 allowed gives 40 * 300 / 400 * 0.98 = 29.4, rounded down to 29. The test for a
// positive width prevents a division by zero when an empty text meets a negative maxWidth.
float FitFontSize(const std::string& text, int language, float fontSize, float maxWidth)
{
    const float width = eng::Label::measure(text, FontForLanguage(language), fontSize).width;
    // Glyph widths do not shrink exactly in proportion: keep a little slack.
    return width > maxWidth && width > 0 ? std::floor(fontSize * maxWidth / width * 0.98f) : fontSize;
}

eng::Label* AddSectionTitle(eng::Node* cell, const std::string& text, int language, float fontSize, float left,
                            float bottom, float maxWidth, eng::Color3 color)
{
    // Fitted before the label is made, so a long title gets smaller letters instead of running
    // past maxWidth.
    const float fitted = FitFontSize(text, language, fontSize, maxWidth);
    eng::Label* title = AddRowLabel(cell, text, language, fitted, left, bottom);
    title->setColor(color);
    title->enableShadow(SECTION_SHADOW_COLOR, SECTION_SHADOW_OFFSET);
    return title;
}

float WrappedTextHeight(const std::string& text, int language, float fontSize, float width)
{
    // Matches a label only if that label is made with the same language, font size and wrap width.
    return eng::Label::measure(text, FontForLanguage(language), fontSize, width).height;
}

std::vector<STilePlace> LayTileRow(const TileGroups& groups, const STileRowLayout& layout)
{
    std::vector<STilePlace> places;
    float x = layout.left;
    int line = 0;
    for (const std::vector<int>& group : groups) {
        bool any = false;
        for (int tile : group) {
            // A 0 is an empty slot and takes no room; a group of nothing but zeros adds no gap
            // either.
            if (tile == 0)
                continue;
            // The second condition lets a tile stay at the start of a line even if the row is
            // narrower than one tile, so no line is left empty.
            if (x + layout.tileWidth > layout.right && x > layout.left) {
                x = layout.left;
                ++line;
            }
            places.push_back({tile, x, line});
            x += layout.tileWidth;
            any = true;
        }
        if (any)
            x += layout.groupGap;
    }
    return places;
}

int TileRowLineCount(const std::vector<STilePlace>& places)
{
    // Line numbers never decrease along the list, so the last place holds the highest.
    return places.empty() ? 0 : places.back().line + 1;
}

float TileRowHeight(const std::vector<STilePlace>& places, const STileRowLayout& layout)
{
    const int lines = TileRowLineCount(places);
    return lines == 0 ? 0 : lines * (layout.tileHeight + layout.lineGap) - layout.lineGap;
}

CTileFaceSet::CTileFaceSet(const std::string& set, bool arabic)
{
    m_pBody = LoadGameImage(set + "_baipai.png");
    // Runs on across the suits, so this loading order must agree with GetImgPos, which face() uses
    // to find a picture.
    int pos = 0;
    for (int suit = 0; suit < 4; ++suit)
        for (int number = 0; number < MjTileFaceCount(suit); ++number)
            m_vFaces[pos++] = LoadGameImage(getMahjongTextureFileName(set, suit, number, arabic));
}

eng::Sprite* CTileFaceSet::face(int tile) const
{
    // Rejects numbers outside 1 to 36 and, below 30, the multiples of ten: 10 and 20 give null,
    // while 30 goes on to the position check.
    if (tile < 1 || tile > 36 || (tile < 30 && tile % 10 == 0))
        return nullptr;
    const int pos = GetImgPos(tile);
    return pos >= 0 && pos < int(m_vFaces.size()) ? m_vFaces[pos].get() : nullptr;
}

void CTileFaceSet::drawTile(eng::Node* parent, int tile, eng::Rect rect, float s, float dx, float dy) const
{
    UIBase::DrawMajiangBaipaiAndFlower(parent, face(tile), m_pBody, rect, dx, dy, s);
}

void DrawTileRow(eng::Node* cell, const std::vector<STilePlace>& places, const STileRowLayout& layout, float top,
                 const std::function<void(eng::Node*, int tile, eng::Rect rect)>& drawTile)
{
    for (const STilePlace& place : places) {
        const float y = top - place.line * (layout.tileHeight + layout.lineGap);
        drawTile(cell, place.tile, eng::Rect(place.x, y, layout.tileWidth, layout.tileHeight));
    }
}
