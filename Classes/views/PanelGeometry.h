#pragma once
// The table measures the panels are laid out by, in one place.
//
// INTERIM: the table layout does not expose its hand geometry yet, so these
// are estimated here from the screen and the hand tile body. Once the layout
// offers getUIScaleFactorBaseonIpadHeight, isWideScreen,
// GetPlayer0HandTileScale, GetPlayer0HandAreaTop and GetTileFaceSprite, the
// bodies forward to them and nothing else changes.
#include <eng/Sprite.h>

class GameScene;

struct SPanelGeometry {
    float uiScale = 1;         // screen height / 1536
    bool wideScreen = false;   // width / height > 1.7
    float handTileScale = 1;   // the scale the human's hand tiles are drawn at
    float handAreaTop = 0;     // top edge of the human's hand area
};

SPanelGeometry PanelGeometryOf(const GameScene& table);

// The face of a tile lying face up in front of seat 0; null when missing.
eng::Ref<eng::Sprite> PanelTileFace(const GameScene& table, int pai);
