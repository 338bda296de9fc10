/*
 * Computes vector lengths and turns float colours into bytes.
 */
#include <eng/Geometry.h>

#include <algorithm>
#include <cmath>

namespace eng {

float Vec2::length() const { return std::sqrt(x * x + y * y); }

Color4 Color4::fromFloats(float r, float g, float b, float a) {
    // 0.5 gives 127.5, rounded to 128; 1.2 clamps to 255.
    auto c = [](float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {c(r), c(g), c(b), c(a)};
}

}  // namespace eng
