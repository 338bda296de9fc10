// The demo's images, drawn at run time (no asset files) and registered in
// the texture cache under their names.
#pragma once

#include <eng/Geometry.h>

namespace demo {

// Colours the demo test looks for in the screenshot.
inline const eng::Color3 kBackground{20, 90, 40};
inline const eng::Color3 kTileBody{240, 240, 230};
inline const eng::Color3 kTileMark{200, 30, 30};
inline const eng::Color3 kButtonFill{40, 80, 200};
inline const eng::Color3 kBarEven{200, 170, 120};
inline const eng::Color3 kBarOdd{230, 200, 150};

// Registers "demo_bg.png", "demo_tile.png", "demo_marks.png" (a 1 x 4 grid),
// "demo_button_up.png", "demo_button_down.png", the slider, switch and
// table-bar images. "demo_tile.png" goes through PNG bytes in memory.
void registerArt();

}  // namespace demo
