#include "AnalysisListView.h"

#include <eng/Engine.h>
#include <eng/Label.h>

#include "GameScene.h"

namespace {
const float ROW_RIGHT_MARGIN = 43;  // at the view's scale

// Face-up tiles: the set of the tiles lying in front of the human, the face
// offset on the body as the table draws them.
const char* const TILE_FACE_SET = "player0_pushdown";
const float TILE_FACE_OFFSET_X = 0.13f;
const float TILE_FACE_OFFSET_Y = 0.032f;
const float TILE_FACE_GAP = 2;   // image pixels the step is narrower than a face
const float TILE_LINE_GAP = 10;  // at the view's scale
const int SAMPLE_TILE = 1;
}

AnalysisListView::~AnalysisListView() = default;

void AnalysisListView::setAnalysisContext(eng::Scene* scene, GameScene* gameScene, float viewScale, int language)
{
    setViewContext(scene, language, viewScale);
    m_pGameScene = gameScene;
    m_screen = eng::Engine::instance().visibleSize();
    m_fInsetLeft = gameScene->m_fInsetLeft;
    m_fInsetRight = gameScene->m_fInsetRight;
    const bool arabic = language == LANGUAGE_ENGLISH && gameScene->m_pGameData->GetEnglishCharacterArabic();
    m_pFaces = std::make_unique<CTileFaceSet>(TILE_FACE_SET, arabic);

    // A tile is a face less 2 wide; the body is stretched to that width, so
    // that tiles stand side by side, and the face goes on at the body's scale.
    const eng::Sprite* face = m_pFaces->face(SAMPLE_TILE);
    const eng::Sprite* body = m_pFaces->body();
    const eng::Size faceSize = face ? face->size() : eng::Size(TILE_FACE_GAP + 1, 1);
    const eng::Size bodySize = body ? body->size() : faceSize;
    m_tileRow.tileWidth = (faceSize.width - TILE_FACE_GAP) * viewScale;
    m_fFaceScale = m_tileRow.tileWidth / bodySize.width;
    m_tileRow.tileHeight = bodySize.height * m_fFaceScale;
    m_tileRow.lineGap = TILE_LINE_GAP * viewScale;
    m_tileRow.right = rowRightEnd();
}

void AnalysisListView::buildFrame()
{
    const float k = AddListViewBackground(this, false);
    m_pTableView = AddListTable(this, this, nullptr, k);
    m_pReturnButton = AddListReturnButton(this, scale(), k, [this](eng::Button* button) { retBtnDownAction(button); });
    showView();
}

float AnalysisListView::leftMargin(float widthFraction) const
{
    return m_screen.width * widthFraction + m_fInsetLeft;
}

float AnalysisListView::rowRightEnd() const
{
    return listWidth() - ROW_RIGHT_MARGIN * scale() - m_fInsetRight;
}

eng::Size AnalysisListView::textSize(const std::string& text, float size, float wrapWidth) const
{
    return eng::Label::measure(text, fontName(), size * scale(), wrapWidth);
}

eng::Label* AnalysisListView::addLabelCentred(eng::Node* cell, const std::string& text, float size, float left,
                                              float centreY, float wrapWidth) const
{
    const float height = textSize(text, size, wrapWidth).height;
    return AddRowLabel(cell, text, getLanguage(), size * scale(), left, centreY - height / 2, wrapWidth);
}

void AnalysisListView::addTile(eng::Node* cell, int tile, float x, float y) const
{
    m_pFaces->drawTile(cell, tile, eng::Rect(x, y, m_tileRow.tileWidth, m_tileRow.tileHeight), m_fFaceScale,
                       TILE_FACE_OFFSET_X, TILE_FACE_OFFSET_Y);
}

std::vector<STilePlace> AnalysisListView::layTiles(const std::vector<int>& tiles, float left) const
{
    STileRowLayout layout = m_tileRow;
    layout.left = left;
    return LayTileRow({tiles}, layout);
}

void AnalysisListView::addTileLines(eng::Node* cell, const std::vector<STilePlace>& places, float top) const
{
    DrawTileRow(cell, places, m_tileRow, top,
                [this](eng::Node* parent, int tile, eng::Rect rect) { addTile(parent, tile, rect.x, rect.y); });
}
