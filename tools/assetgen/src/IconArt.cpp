/*
 * Draws a tile with a red glyph as the application icon and saves it once per size, each in its
 * own size folder. The picture is drawn anew for each size from proportions instead of being
 * scaled, so lines and shadow can be adapted to small icons.
 */
#include "IconArt.h"

#include "Painter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace assetgen {
namespace {

// Proportions of the icon square.
constexpr double kMargin = 0.06;      // free border
constexpr double kBackOffset = 0.07;  // the jade back shows below and right
constexpr double kCorner = 0.12;
constexpr double kGlyphShare = 0.78;  // of the face's height

std::vector<unsigned char> drawIcon(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double s = size;
    // The face and its offset back together fill the space between the margins. At size 100 the
    // side is 81: the face spans 6 to 87 and the back 13 to 94, leaving 6 free.
    const double side = s * (1 - 2 * kMargin - kBackOffset);
    const double x = s * kMargin, y = s * kMargin;
    const double back = s * kBackOffset;
    const double r = side * kCorner;

    // Icons under 32 pixels are drawn without the shadow.
    if (size >= 32) drawShadow(cr, x + back, y + back, side, side, r, s * 0.03, 0.35);
    roundedRect(cr, x + back, y + back, side, side, r);
    setColour(cr, palette::jade);
    cairo_fill(cr);
    roundedRect(cr, x, y, side, side, r);
    cairo_pattern_t* face = verticalGradient(y, y + side, palette::ivory, palette::ivoryShade);
    cairo_set_source(cr, face);
    // The path is kept so that the stroke below outlines the same shape.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(face);
    setColour(cr, palette::jadeDark);
    // The line is 2 pixels wide at size 128 and never thinner than 1, which it reaches at 64.
    cairo_set_line_width(cr, std::max(1.0, s / 64));
    cairo_stroke(cr);

    TextStyle glyph;
    glyph.lang = Lang::Simplified;
    glyph.size = side * kGlyphShare;
    glyph.colour = palette::red;
    glyph.bold = false;
    drawText(cr, "中", x, y, side, side, glyph);
    return canvas.png();
}

}  // namespace

int writeIcons(const std::string& dir, const std::string& name) {
    int written = 0;
    for (int size : ICON_SIZES) {
        std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
        std::filesystem::path folder = std::filesystem::path(dir) / sizeName / "apps";
        std::filesystem::create_directories(folder);
        std::vector<unsigned char> png = drawIcon(size);
        std::ofstream out(folder / (name + ".png"), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        // A failed write throws, so a returned count covers the full list of sizes.
        if (!out) throw std::runtime_error("cannot write " + (folder / (name + ".png")).string());
        ++written;
    }
    return written;
}

}  // namespace assetgen
