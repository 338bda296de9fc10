// The demo scene: sprites (one from image bytes in memory, grid cells, a
// flipped one), a nine-slice button, labels in English and Chinese, a slider,
// a switch, a filled polygon and a scrolling table view.
#pragma once

#include <eng/eng.h>

namespace demo {

// Where the demo places things, as fractions of the visible size, so that
// the screenshot test knows where to look.
struct Layout {
    static constexpr float kTileRowY = 0.80f;   // centre of the tile row
    static constexpr float kTileRowX = 0.08f;   // centre of the first tile
    static constexpr float kButtonX = 0.25f, kButtonY = 0.47f;
    static constexpr float kTableX = 0.55f, kTableY = 0.10f, kTableW = 0.40f, kTableH = 0.55f;
};
constexpr float kButtonWidth = 260, kButtonHeight = 90;
constexpr float kRowHeight = 60;
constexpr int kRowCount = 40;

// Fonts from the system: WenQuanYi Micro Hei, else AR PL UKai.
std::string demoFont();

// Builds the scene for the engine's visible size; the art must be registered.
eng::Ref<eng::Scene> createDemoScene(eng::Engine& engine);

class DemoApp : public eng::Application {
public:
    bool onLaunched(eng::Engine& engine) override;
};

}  // namespace demo
