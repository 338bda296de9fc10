/*
 * Compares what the table shows and how it reacts to taps with what its layout says. Both checks
 * walk the tiles in order and stop at the first mismatch, returning a message with the tile's
 * index and coordinates.
 */
#include "DesktopChecks.h"

#include <cmath>

#include "GameScene.h"

namespace {
// Drawn rectangles are whole pixels; the layout's are not.
const float PLACE_TOLERANCE = 1.5f;

bool Near(float a, float b)
{
    return std::fabs(a - b) <= PLACE_TOLERANCE;
}

// A picture of the layer fills the layout rectangle (x, y its top-left).
bool DrawnAt(const eng::Node& layer, const eng::Rect& place)
{
    // One visible child with the right place and size is enough; which tile face it shows is not
    // compared. The layout's y is the top edge, hence the comparison with maxY.
    for (const auto& child : layer.children()) {
        const eng::Rect box = child->boundingBox();
        if (child->isVisible() && Near(box.x, place.x) && Near(box.maxY(), place.y) && Near(box.width, place.width) &&
            Near(box.height, place.height))
            return true;
    }
    return false;
}
}

std::string CheckHandHits(const GameScene& table)
{
    const int n = static_cast<int>(table.m_pPlayers[0]->m_vHandPai.size());
    for (int i = 0; i < n; ++i) {
        const eng::Rect r = table.GetPlayer0HandPaiRect(i, table.m_nTouchedHandIndex);
        // With y pointing up, the centre lies half a height below the top edge: a rectangle at
        // (100, 300) of 60 x 90 is tapped at (130, 255).
        const int x = static_cast<int>(r.x + r.width / 2), y = static_cast<int>(r.y - r.height / 2);
        const int hit = table.JudgePointInWhichHandPai(x, y);
        if (hit != i)
            return "a tap at the centre of hand tile " + std::to_string(i) + " (" + std::to_string(x) + ", " +
                   std::to_string(y) + ") hits " + std::to_string(hit);
    }
    return "";
}

std::string CheckDiscardsPlaced(const GameScene& table)
{
    // With drawing disabled there are no pictures to compare, so the check passes.
    if (!GameScene::IsDrawingEnabled())
        return "";
    for (int seat = 0; seat < PLAYER_NUM; ++seat) {
        const int n = static_cast<int>(table.m_mjManager.m_vSeabedPai[seat].size());
        for (int i = 0; i < n; ++i) {
            const eng::Rect place = table.Layout().SeabedPaiRect(seat, i);
            if (!DrawnAt(*table.m_pSeabedLayer, place))
                return "discard " + std::to_string(i) + " of seat " + std::to_string(seat) + " is not drawn at (" +
                       std::to_string(place.x) + ", " + std::to_string(place.y) + ")";
        }
    }
    return "";
}
