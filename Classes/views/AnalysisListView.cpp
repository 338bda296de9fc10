#include "AnalysisListView.h"

#include <eng/Engine.h>
#include <eng/Label.h>

#include <algorithm>

#include "GameScene.h"
#include "ImageNames.h"
#include "MjPai.h"
#include "ResourceImages.h"

const eng::Color3 ANALYSIS_TEXT_COLOR{90, 35, 5};

namespace {
// The background and the band of the list in its pixels (y up).
const char* const BACKGROUND_IMAGE = "table_background.png";
const float LIST_TOP = 1046;
const float LIST_HEIGHT = 864;
const char* const BAR_IMAGES[2] = {"table_bar_0.png", "table_bar_1.png"};
const char* const RETURN_IMAGE_UP = "mainmenu_back_up.png";
const char* const RETURN_IMAGE_DOWN = "mainmenu_back_down.png";
const float RETURN_RIGHT_MARGIN = 43;  // at the view's scale, also the tile rows' right margin

// Face-up tiles: the body and face set of the tiles lying in front of the
// human, the face offset on the body as the table draws them.
const char* const TILE_BODY_IMAGE = "player0_pushdown_baipai.png";
const char* const TILE_FACE_SET = "player0_pushdown";
const float TILE_FACE_OFFSET_X = 0.13f;
const float TILE_FACE_OFFSET_Y = 0.032f;
const float TILE_FACE_GAP = 2;     // image pixels the step is narrower than a face
const float TILE_LINE_GAP = 10;    // at the view's scale

std::string TileFaceName(int tile, bool arabic)
{
    const int position = GetImgPos(tile);
    const int suit = tile >= 30 ? 3 : (tile >= 21 ? 1 : (tile >= 11 ? 2 : 0));
    const int first[] = {0, 9, 18, 27};
    return getMahjongTextureFileName(TILE_FACE_SET, suit, position - first[suit], arabic);
}
}

void AnalysisListView::buildFrame(eng::Scene* scene, GameScene* gameScene, float viewScale, int language)
{
    setViewContext(scene, language, viewScale);
    m_pGameScene = gameScene;
    m_screen = eng::Engine::instance().visibleSize();
    m_fInsetLeft = gameScene->m_fInsetLeft;
    m_fInsetRight = gameScene->m_fInsetRight;
    m_bArabic = language == LANGUAGE_ENGLISH && gameScene->m_pGameData->GetEnglishCharacterArabic();
    loadTileMetrics();

    const eng::Size backgroundSize = eng::TextureCache::imageSize(BACKGROUND_IMAGE);
    const float h = backgroundSize.height > 0 ? m_screen.height / backgroundSize.height : 1;
    if (eng::Ref<eng::Sprite> background = eng::Sprite::create(BACKGROUND_IMAGE))
        DrawImageScale(this, background, 0, m_screen.height, m_screen.width, m_screen.height);

    const float listTop = h * LIST_TOP;
    m_pTableView = eng::TableView::create(this, eng::Size(listWidth(), h * LIST_HEIGHT));
    m_pTableView->setPosition(0, listTop - h * LIST_HEIGHT);
    addChild(m_pTableView);
    m_pTableView->reloadData();

    // The return button at the right, in the middle of the strip above the list.
    m_pReturnButton = eng::Button::create(RETURN_IMAGE_UP, RETURN_IMAGE_DOWN);
    m_pReturnButton->setName("view_return");
    m_pReturnButton->setScale(scale());
    const eng::Size buttonSize = m_pReturnButton->size();
    m_pReturnButton->setPosition(m_screen.width - m_fInsetRight - RETURN_RIGHT_MARGIN * scale() -
                                     buttonSize.width * scale() / 2,
                                 (listTop + m_screen.height) / 2);
    m_pReturnButton->onTouchUpInside = [this](eng::Button* button) { retBtnDownAction(button); };
    addChild(m_pReturnButton, 1);

    showView();
}

float AnalysisListView::rowRightEnd() const
{
    return listWidth() - RETURN_RIGHT_MARGIN * scale() - m_fInsetRight;
}

eng::Ref<eng::Label> AnalysisListView::makeLabel(const std::string& text, float size) const
{
    return MakeViewLabel(text, getLanguage(), size * scale(), ANALYSIS_TEXT_COLOR);
}

eng::TableCell* AnalysisListView::emptyCell(eng::TableView& table)
{
    if (eng::TableCell* cell = table.dequeueCell()) {
        cell->removeAllChildren();
        return cell;
    }
    return eng::TableCell::create().get();
}

void AnalysisListView::addBar(eng::Node* cell, int bar, eng::Size cellSize)
{
    if (eng::Ref<eng::Sprite> image = eng::Sprite::create(BAR_IMAGES[bar % 2]))
        DrawImageScale(cell, image, 0, cellSize.height, cellSize.width, cellSize.height);
}

void AnalysisListView::addLabelAt(eng::Node* cell, eng::Label* label, float x, float y)
{
    label->setAnchor(0, 0.5f);
    label->setPosition(x, y);
    cell->addChild(label, 1);
}

void AnalysisListView::loadTileMetrics()
{
    eng::Ref<eng::Sprite> body = LoadGameImage(TILE_BODY_IMAGE);
    eng::Ref<eng::Sprite> face = LoadGameImage(TileFaceName(1, false));
    m_faceSize = face ? face->size() : eng::Size(64, 83);
    const eng::Size bodySize = body ? body->size() : m_faceSize;
    m_fTileStep = (m_faceSize.width - TILE_FACE_GAP) * scale();
    // The body is as wide as the step, so that tiles stand side by side; the
    // face goes on at the body's scale, as on the table.
    m_fFaceScale = m_fTileStep / bodySize.width;
    m_tileSize = eng::Size(m_fTileStep, bodySize.height * m_fFaceScale);
}

void AnalysisListView::addTile(eng::Node* cell, int tile, float x, float y) const
{
    eng::Ref<eng::Sprite> body = LoadGameImage(TILE_BODY_IMAGE);
    eng::Ref<eng::Sprite> face = LoadGameImage(TileFaceName(tile, m_bArabic));
    DrawMajiangBaipaiAndFlower(cell, face, body, eng::Rect(x, y, m_tileSize.width, m_tileSize.height),
                               TILE_FACE_OFFSET_X, TILE_FACE_OFFSET_Y, m_fFaceScale);
}

int AnalysisListView::tilesPerLine(float x) const
{
    const int fit = static_cast<int>((rowRightEnd() - x) / m_fTileStep);
    return std::max(1, fit);
}

int AnalysisListView::tileLineCount(const std::vector<int>& tiles, float x) const
{
    const int shown = static_cast<int>(tiles.size() - std::count(tiles.begin(), tiles.end(), 0));
    const int perLine = tilesPerLine(x);
    return std::max(1, (shown + perLine - 1) / perLine);
}

float AnalysisListView::tileLinesHeight(int lines) const
{
    return lines * m_tileSize.height + (lines - 1) * TILE_LINE_GAP * scale();
}

void AnalysisListView::addTileLines(eng::Node* cell, const std::vector<int>& tiles, float x, float y) const
{
    const int perLine = tilesPerLine(x);
    int placed = 0;
    for (int tile : tiles) {
        if (tile == 0)
            continue;
        const int line = placed / perLine, column = placed % perLine;
        addTile(cell, tile, x + column * m_fTileStep, y - line * (m_tileSize.height + TILE_LINE_GAP * scale()));
        ++placed;
    }
}
