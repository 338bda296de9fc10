/*
 * Works out the measures panels need from the screen size, the bottom inset and the hand tile
 * picture, and loads the face picture of a single tile.
 */
#include "PanelGeometry.h"

#include <eng/Engine.h>

#include "GameScene.h"
#include "ImageNames.h"
#include "ResourceImages.h"

namespace {
const float DESIGN_HEIGHT = 1536.0f;
const float WIDE_SCREEN_RATIO = 1.7f;
// INTERIM estimate: the human's hand band takes this share of the width, and
// the hand is this many tile widths wide (as the layout divides it).
const float HAND_AREA_WIDTH_SHARE = 0.82f;
const float HAND_AREA_TILE_WIDTHS = 14.04065f;
const char* const PUSHDOWN_FACE_SET = "player0_pushdown";
}

SPanelGeometry PanelGeometryOf(const GameScene& table)
{
    const eng::Size screen = eng::Engine::instance().visibleSize();
    SPanelGeometry geometry;
    geometry.uiScale = screen.height / DESIGN_HEIGHT;
    // 16:9 (1.78) counts as wide, 16:10 (1.6) does not.
    geometry.wideScreen = screen.height > 0 && screen.width / screen.height > WIDE_SCREEN_RATIO;
    geometry.handAreaTop = table.m_fInsetBottom;
    // If the picture fails to load, handAreaTop stays at the bottom inset.
    if (eng::Ref<eng::Sprite> body = LoadGameImage("player0_hand_baipai.png")) {
        const eng::Size bodySize = body->size();
        // A 1920 wide screen gives 1920 * 0.82 / 14.04065, about 112 pixels per tile.
        const float tileWidth = screen.width * HAND_AREA_WIDTH_SHARE / HAND_AREA_TILE_WIDTHS;
        geometry.handTileScale = tileWidth / bodySize.width;
        geometry.handAreaTop += bodySize.height * geometry.handTileScale;
    }
    return geometry;
}

eng::Ref<eng::Sprite> PanelTileFace(const GameScene& table, int pai)
{
    const int position = GetImgPos(pai);
    if (pai <= 0 || pai > 36 || position < 0)
        return nullptr;
    // Positions 0 to 26 are three suits of nine and the rest form suit 3: position 20 is suit 2,
    // index 2, and position 30 is suit 3, index 3.
    const int suit = position < 27 ? position / 9 : 3;
    const bool arabic = table.m_pGameData->GetLanguage() == 0 && table.m_pGameData->GetEnglishCharacterArabic();
    return LoadGameImage(getMahjongTextureFileName(PUSHDOWN_FACE_SET, suit, position - 9 * suit, arabic));
}
