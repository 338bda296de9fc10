// Drawing helpers shared by every picture the generator makes: canvases,
// the palette, wood / felt / paper fills, rounded shapes and fitted text.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

struct Colour {
    double r, g, b, a;
};
constexpr Colour rgb(int r, int g, int b, double a = 1.0) { return {r / 255.0, g / 255.0, b / 255.0, a}; }

// One look for the whole game: a dark green table, warm wood, ink-brown
// text on light paper.
namespace palette {
constexpr Colour feltDark = rgb(12, 58, 34);
constexpr Colour felt = rgb(24, 92, 52);
constexpr Colour feltLight = rgb(40, 122, 70);
constexpr Colour woodDark = rgb(92, 50, 20);
constexpr Colour wood = rgb(150, 92, 44);
constexpr Colour woodLight = rgb(196, 136, 72);
constexpr Colour paper = rgb(250, 238, 206);
constexpr Colour paperDark = rgb(232, 212, 168);
constexpr Colour ink = rgb(90, 35, 5);
constexpr Colour inkDeep = rgb(57, 21, 2);
constexpr Colour gold = rgb(245, 203, 15);
constexpr Colour goldSoft = rgb(171, 147, 63);
constexpr Colour cream = rgb(247, 233, 197);
constexpr Colour red = rgb(178, 34, 26);
constexpr Colour jade = rgb(28, 112, 74);
constexpr Colour jadeDark = rgb(14, 70, 44);
constexpr Colour ivory = rgb(252, 249, 238);
constexpr Colour ivoryShade = rgb(226, 218, 196);
constexpr Colour white = rgb(255, 255, 255);
constexpr Colour black = rgb(0, 0, 0);
}  // namespace palette

enum class Lang { English = 0, Traditional = 1, Simplified = 2 };
constexpr Lang ALL_LANGS[3] = {Lang::English, Lang::Traditional, Lang::Simplified};
// One text in each language, indexed by int(Lang).
using Texts = std::array<const char*, 3>;

// An ARGB image being drawn.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }
    std::vector<unsigned char> png() const;

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

void setColour(cairo_t* cr, Colour c);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Vertical gradient between two colours over [y0, y1].
cairo_pattern_t* verticalGradient(double y0, double y1, Colour top, Colour bottom);

// Fills the current path, keeping it.
void fillWood(cairo_t* cr, double x, double y, double w, double h, std::uint32_t seed);
void fillFelt(cairo_t* cr, double x, double y, double w, double h, std::uint32_t seed);
void fillPaper(cairo_t* cr, double x, double y, double w, double h, std::uint32_t seed);
// Covers the rectangle (0, 0, w, h) with felt and clears the path.
void paintFelt(cairo_t* cr, double w, double h, std::uint32_t seed);

// A wooden frame with a paper inlay: the shared panel look.
void drawPanel(cairo_t* cr, double x, double y, double w, double h, double radius, double rim, std::uint32_t seed);
// A soft shadow under a rounded rectangle.
void drawShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread, double alpha);

// A disc filling the square of side 2c over its drop shadow, lit from the
// upper left (lit to shade); fills it, keeping the disc's path for an edge.
void drawRaisedDisc(cairo_t* cr, double c, Colour lit, Colour shade);

struct TextStyle {
    Lang lang = Lang::English;
    double size = 40;  // pixels, shrunk to fit when needed
    Colour colour = palette::ink;
    bool bold = true;
    bool serif = true;
    double outline = 0;  // width of a contrasting outline, 0 none
    Colour outlineColour = palette::paper;
    double shadow = 0;   // offset of a drop shadow, 0 none
    Colour shadowColour = rgb(0, 0, 0, 0.55);
};

// The style's size, shrunk until the text fits the box.
double fittedTextSize(cairo_t* cr, const std::string& text, double w, double h, const TextStyle& style);

// Draws one or more lines of text centred in the box, shrinking the size
// until the text fits.
void drawText(cairo_t* cr, const std::string& text, double x, double y, double w, double h, const TextStyle& style);

// Deterministic pseudo-random numbers for textures.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 1013904223u) {}
    double next();  // 0..1
private:
    std::uint32_t state_;
};

}  // namespace assetgen
