// Plain value types: points, sizes, rectangles and colours.
// Scene coordinates have their origin at the bottom left, y up.
#pragma once

#include <cstdint>

namespace eng {

struct Vec2 {
    float x = 0, y = 0;
    Vec2() = default;
    Vec2(float x_, float y_) : x(x_), y(y_) {}
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
    bool operator!=(Vec2 o) const { return !(*this == o); }
    float length() const;
};

struct Size {
    float width = 0, height = 0;
    Size() = default;
    Size(float w, float h) : width(w), height(h) {}
    bool operator==(Size o) const { return width == o.width && height == o.height; }
    bool operator!=(Size o) const { return !(*this == o); }
};

// x, y is the bottom-left corner in scene coordinates (y up).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Rect() = default;
    Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    float minX() const { return x; }
    float maxX() const { return x + width; }
    float minY() const { return y; }
    float maxY() const { return y + height; }
    Vec2 center() const { return {x + width / 2, y + height / 2}; }
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool intersects(const Rect& o) const {
        return !(o.x > maxX() || o.maxX() < x || o.y > maxY() || o.maxY() < y);
    }
};

// A rectangle of image pixels: origin at the top left of the image, y down,
// the way image files are laid out.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct Color3 {
    std::uint8_t r = 255, g = 255, b = 255;
    Color3() = default;
    Color3(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_) : r(r_), g(g_), b(b_) {}
    bool operator==(Color3 o) const { return r == o.r && g == o.g && b == o.b; }
    static Color3 white() { return {255, 255, 255}; }
    static Color3 black() { return {0, 0, 0}; }
};

struct Color4 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    Color4() = default;
    Color4(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}
    // Components 0..1, as some colours are given.
    static Color4 fromFloats(float r, float g, float b, float a = 1.0f);
    bool operator==(Color4 o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

}  // namespace eng
