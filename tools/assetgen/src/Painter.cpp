/*
 * Supplies the canvas, shapes, textures and text that the pictures are built from. A caller makes
 * a Canvas, draws through its cairo context and gets the bytes from png. The fill functions for
 * wood, felt and paper paint inside the path that is current when they are called, while drawPanel
 * and paintFelt set up that path themselves. Textures take their randomness from a seeded Noise.
 * Text goes through makeLayout both when it is measured and when it is drawn, so the two agree.
 */
#include "Painter.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assetgen {

// A new ARGB32 surface is fully transparent, so places left unpainted stay see-through.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    // This one check covers the surface too: cairo_create on a failed surface returns a context
    // that carries the error.
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot create a canvas");
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

std::vector<unsigned char> Canvas::png() const {
    std::vector<unsigned char> bytes;
    cairo_surface_flush(surface_);
    // cairo calls this repeatedly with pieces of the file. It captures nothing, because cairo
    // takes a plain function pointer; the vector comes in through the closure argument.
    auto append = [](void* closure, const unsigned char* data, unsigned int length) {
        auto* out = static_cast<std::vector<unsigned char>*>(closure);
        out->insert(out->end(), data, data + length);
        return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(surface_, append, &bytes) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot encode a PNG");
    return bytes;
}

// Steps the state with wrapping unsigned arithmetic and scales its upper bits to the range from 0
// up to, but not including, 1. The low 8 bits are dropped because they repeat soonest in such a
// generator. An added or removed call shifts all later values and so changes the picture.
double Noise::next() {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) / double(1u << 24);
}

void setColour(cairo_t* cr, Colour c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Adds a closed shape to the path without painting it, so several can share one fill or stroke.
// The radius is cut to half the shorter side: 10 x 4 with r = 5 uses 2.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min({r, w / 2, h / 2});
    // Keeps the first arc from being joined by a line to whatever the path already holds.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// The caller owns the returned pattern and has to destroy it. Above y0 and below y1 the end
// colours carry on.
cairo_pattern_t* verticalGradient(double y0, double y1, Colour top, Colour bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    return p;
}

// Needs the shape as the current path; x, y, w and h just place the gradient and the grain. The
// clip holds the lines inside the shape, and the restore at the end lifts it.
void fillWood(cairo_t* cr, double x, double y, double w, double h, std::uint32_t seed) {
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_pattern_t* base = verticalGradient(y, y + h, palette::woodLight, palette::wood);
    cairo_set_source(cr, base);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(base);
    // Grain: long wavy lines along the board.
    Noise noise(seed);
    int lines = std::max(6, int(h / 5));
    for (int i = 0; i < lines; ++i) {
        double yy = y + h * (i + noise.next()) / lines;
        double amp = 1.5 + 3 * noise.next();
        double phase = noise.next() * 6.28;
        double freq = 0.004 + 0.01 * noise.next();
        cairo_move_to(cr, x, yy);
        for (double xx = x; xx <= x + w; xx += 8) cairo_line_to(cr, xx, yy + amp * std::sin(phase + xx * freq));
        double dark = noise.next();
        cairo_set_source_rgba(cr, palette::woodDark.r, palette::woodDark.g, palette::woodDark.b, 0.10 + 0.22 * dark);
        cairo_set_line_width(cr, 0.8 + 1.8 * noise.next());
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void fillFelt(cairo_t* cr, double x, double y, double w, double h, std::uint32_t seed) {
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // The radius is half the diagonal, so the darkest tone is reached right in the corners: 2048 x
    // 1536 gives 1280.
    double cx = x + w / 2, cy = y + h / 2, radius = std::hypot(w, h) / 2;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, radius * 0.05, cx, cy, radius);
    cairo_pattern_add_color_stop_rgb(p, 0, palette::feltLight.r, palette::feltLight.g, palette::feltLight.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, palette::felt.r, palette::felt.g, palette::felt.b);
    cairo_pattern_add_color_stop_rgb(p, 1, palette::feltDark.r, palette::feltDark.g, palette::feltDark.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    // A faint woven texture: sparse short strokes, cheap to compress.
    Noise noise(seed);
    // The count follows the area, which keeps the density equal at all sizes: 2048 x 1536 gives
    // 3495 strokes.
    int strokes = int(w * h / 900);
    cairo_set_line_width(cr, 1.0);
    for (int i = 0; i < strokes; ++i) {
        double sx = x + noise.next() * w, sy = y + noise.next() * h;
        // Half a turn covers every direction, since a stroke looks the same from both ends.
        double angle = noise.next() * M_PI;
        double len = 3 + 5 * noise.next();
        cairo_move_to(cr, sx, sy);
        cairo_line_to(cr, sx + len * std::cos(angle), sy + len * std::sin(angle));
        bool light = noise.next() > 0.5;
        cairo_set_source_rgba(cr, light ? 1 : 0, light ? 1 : 0, light ? 1 : 0, 0.035);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// Fills the current path like fillWood. Below an area of 1500 no fibre is drawn and the path is
// still there afterwards, so callers clear it.
void fillPaper(cairo_t* cr, double x, double y, double w, double h, std::uint32_t seed) {
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_pattern_t* p = verticalGradient(y, y + h, palette::paper, palette::paperDark);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    Noise noise(seed);
    int fibres = int(w * h / 1500);
    cairo_set_line_width(cr, 0.8);
    for (int i = 0; i < fibres; ++i) {
        double sx = x + noise.next() * w, sy = y + noise.next() * h;
        cairo_move_to(cr, sx, sy);
        cairo_rel_line_to(cr, 4 + 6 * noise.next(), 2 * noise.next() - 1);
        cairo_set_source_rgba(cr, palette::ink.r, palette::ink.g, palette::ink.b, 0.05);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void paintFelt(cairo_t* cr, double w, double h, std::uint32_t seed) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillFelt(cr, 0, 0, w, h, seed);
    cairo_new_path(cr);
}

// Stacks growing rounded boxes of faint black, so the shadow is densest where all of them overlap
// and fades outwards. With alpha 0.4 and 12 steps the middle reaches about 0.33, since the layers
// do not simply add up. A spread below 1 still gives one layer.
void drawShadow(cairo_t* cr, double x, double y, double w, double h, double r, double spread, double alpha) {
    int steps = std::max(1, int(spread));
    for (int i = steps; i >= 1; --i) {
        double d = spread * i / steps;
        roundedRect(cr, x - d, y - d, w + 2 * d, h + 2 * d, r + d);
        cairo_set_source_rgba(cr, 0, 0, 0, alpha / steps);
        cairo_fill(cr);
    }
}

// c is both the centre and half the canvas side, and must be above 5 for the disc to have a
// radius. The disc's path is left current for the caller to outline.
void drawRaisedDisc(cairo_t* cr, double c, Colour lit, Colour shade) {
    cairo_arc(cr, c, c + 2, c - 4, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    cairo_arc(cr, c, c, c - 5, 0, 2 * M_PI);
    cairo_pattern_t* g = cairo_pattern_create_radial(c * 0.8, c * 0.7, 2, c, c, c);
    cairo_pattern_add_color_stop_rgb(g, 0, lit.r, lit.g, lit.b);
    cairo_pattern_add_color_stop_rgb(g, 1, shade.r, shade.g, shade.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
}

// Paints from the outside in: wood, bevel, paper, then the line around the paper. The rim is the
// part of the wood that the paper leaves uncovered.
void drawPanel(cairo_t* cr, double x, double y, double w, double h, double radius, double rim, std::uint32_t seed) {
    roundedRect(cr, x, y, w, h, radius);
    fillWood(cr, x, y, w, h, seed);
    cairo_new_path(cr);
    // Bevel: light upper edge, dark lower edge.
    roundedRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, radius);
    cairo_pattern_t* bevel = verticalGradient(y, y + h, rgb(255, 230, 190, 0.6), rgb(40, 15, 0, 0.6));
    cairo_set_source(cr, bevel);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_pattern_destroy(bevel);
    // The inner corner is tighter than the outer one but at least 2: radius 26 with rim 22 gives
    // 12.8.
    double ir = std::max(2.0, radius - rim * 0.6);
    roundedRect(cr, x + rim, y + rim, w - 2 * rim, h - 2 * rim, ir);
    fillPaper(cr, x + rim, y + rim, w - 2 * rim, h - 2 * rim, seed + 7);
    cairo_new_path(cr);
    roundedRect(cr, x + rim, y + rim, w - 2 * rim, h - 2 * rim, ir);
    setColour(cr, rgb(60, 25, 5, 0.8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

namespace {

// The serif flag matters for English alone; each Chinese script has one fixed font.
const char* fontFamily(const TextStyle& style) {
    switch (style.lang) {
    case Lang::Traditional: return "AR PL UKai TW";
    case Lang::Simplified: return "AR PL UKai CN";
    case Lang::English: break;
    }
    return style.serif ? "DejaVu Serif" : "DejaVu Sans";
}

// The two scripts share many code points, and the tag tells Pango which regional letter shapes to
// prefer.
const char* languageTag(Lang lang) {
    switch (lang) {
    case Lang::Traditional: return "zh-tw";
    case Lang::Simplified: return "zh-cn";
    case Lang::English: break;
    }
    return "en";
}

// The caller owns the layout and must release it with g_object_unref. The size is absolute, in
// pixels and not in points.
PangoLayout* makeLayout(cairo_t* cr, const std::string& text, const TextStyle& style, double size, double width) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, fontFamily(style));
    // The brush font has one weight; emboldening it smears the strokes.
    bool bold = style.bold && style.lang == Lang::English;
    pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    PangoAttrList* attrs = pango_attr_list_new();
    pango_attr_list_insert(attrs, pango_attr_language_new(pango_language_from_string(languageTag(style.lang))));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    pango_layout_set_width(layout, int(width * PANGO_SCALE));
    // Breaks between words only, so a single long word can be wider than the box; fittedTextSize
    // catches that by its ink width.
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}

}  // namespace

// Tries the style's size first and takes off 6 percent until the text fits: 100, 94, 88.36 and so
// on. The pad keeps room on both sides for outline and shadow, whose offset may be negative.
double fittedTextSize(cairo_t* cr, const std::string& text, double w, double h, const TextStyle& style) {
    double pad = style.outline + std::abs(style.shadow);
    double size = style.size;
    for (;;) {
        PangoLayout* layout = makeLayout(cr, text, style, size, w - 2 * pad);
        PangoRectangle ink{}, logical{};
        pango_layout_get_pixel_extents(layout, &ink, &logical);
        // A line break made by Pango counts as not fitting, so the text shrinks to stay on one
        // line. Text with its own line breaks is exempt.
        bool wrapped = pango_layout_get_line_count(layout) > 1 && text.find('\n') == std::string::npos;
        bool fits = ink.width <= w - 2 * pad && ink.height <= h - 2 * pad && logical.width <= w && !wrapped;
        g_object_unref(layout);
        // Gives up below 6, so text too long for its box comes back at a tiny size and may still
        // stick out.
        if (fits || size < 6) return size;
        size *= 0.94;
    }
}

// Paints shadow, outline and letters in that order, each covering part of the one before.
void drawText(cairo_t* cr, const std::string& text, double x, double y, double w, double h, const TextStyle& style) {
    double pad = style.outline + std::abs(style.shadow);
    PangoLayout* layout = makeLayout(cr, text, style, fittedTextSize(cr, text, w, h, style), w - 2 * pad);
    PangoRectangle ink{};
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    // Centre the inked glyphs, not the line box: brush glyphs sit low.
    double ox = x + (w - ink.width) / 2 - ink.x;
    double oy = y + (h - ink.height) / 2 - ink.y;
    cairo_save(cr);
    if (style.shadow != 0) {
        cairo_move_to(cr, ox + style.shadow, oy + style.shadow);
        pango_cairo_layout_path(cr, layout);
        setColour(cr, style.shadowColour);
        // The shadow is widened by the outline as well, so that it has the shape of the outlined
        // letters.
        if (style.outline > 0) {
            cairo_set_line_width(cr, 2 * style.outline);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr);
        }
        cairo_fill(cr);
    }
    if (style.outline > 0) {
        cairo_move_to(cr, ox, oy);
        pango_cairo_layout_path(cr, layout);
        setColour(cr, style.outlineColour);
        // A stroke is centred on the letter's edge, so twice the width leaves the full outline
        // outside; the letters drawn next cover the inner half.
        cairo_set_line_width(cr, 2 * style.outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, ox, oy);
    setColour(cr, style.colour);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
    g_object_unref(layout);
}

}  // namespace assetgen
