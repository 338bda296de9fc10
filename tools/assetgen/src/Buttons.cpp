/*
 * Paints button faces with cairo, from the shadow up through rim and face to the label. Both
 * painters take their sizes from the canvas and their colours from one tone table, and both show a
 * press by moving the face down and shortening the shadow's offset. The round face stops short of
 * its icon and returns the square in which the caller draws it.
 */
#include "Buttons.h"

#include <cmath>
#include <cstdio>

namespace assetgen {

namespace {

struct Tones {
    Colour faceTop, faceBottom, text, rim;
};

// Gray has one set of tones whatever the press state. Plate leaves the switch and gets the tones
// returned at the end.
Tones tonesFor(ButtonLook look, Press press) {
    bool down = press == Press::Down;
    switch (look) {
    case ButtonLook::Seal:
        return down ? Tones{rgb(120, 20, 14), rgb(86, 12, 8), rgb(236, 196, 90), palette::woodDark}
                    : Tones{rgb(200, 52, 36), rgb(142, 26, 18), rgb(255, 222, 120), palette::woodDark};
    case ButtonLook::Gray:
        return Tones{rgb(206, 200, 190), rgb(170, 164, 154), rgb(128, 120, 110), rgb(110, 100, 92)};
    case ButtonLook::Plate: break;
    }
    return down ? Tones{rgb(226, 196, 140), rgb(196, 160, 104), palette::inkDeep, palette::woodDark}
                : Tones{palette::paper, palette::paperDark, palette::ink, palette::wood};
}

}  // namespace

void drawButton(Canvas& canvas, ButtonLook look, Press press, const std::string& label, Lang lang) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    // The lower limits keep margin and rim visible on small buttons: a height of 100 gives 6 and
    // 9, while a height of 40 gives 3 and 4 instead of 2.4 and 3.6.
    const double margin = std::max(3.0, h * 0.06), rim = std::max(4.0, h * 0.09), radius = h * 0.24;
    const bool down = press == Press::Down;
    const double sink = down ? h * 0.025 : 0;
    Tones tones = tonesFor(look, press);

    drawShadow(cr, margin, margin + (down ? 1 : 3), w - 2 * margin, h - 2 * margin, radius, margin * 0.8, down ? 0.2 : 0.35);
    // Rim: wood for plates, dark lacquer edge for seals.
    roundedRect(cr, margin, margin + sink, w - 2 * margin, h - 2 * margin - sink, radius);
    if (look == ButtonLook::Plate) {
        // The last argument depends on the canvas size alone, so the up and down pictures of a
        // button pass the same value.
        fillWood(cr, margin, margin, w - 2 * margin, h - 2 * margin, std::uint32_t(w * 7 + h));
    } else {
        setColour(cr, tones.rim);
        cairo_fill_preserve(cr);
    }
    // cairo_fill_preserve keeps the rim's path, which must be dropped before the face is outlined.
    cairo_new_path(cr);
    // Sink is added to the top and taken from the height, so the bottom edge stays put. On a 200
    // by 100 canvas the face spans 15 to 85 when up and 17.5 to 85 when down.
    double ix = margin + rim, iy = margin + rim + sink, iw = w - 2 * (margin + rim), ih = h - 2 * (margin + rim) - sink;
    roundedRect(cr, ix, iy, iw, ih, radius * 0.7);
    cairo_pattern_t* face = verticalGradient(iy, iy + ih, tones.faceTop, tones.faceBottom);
    cairo_set_source(cr, face);
    cairo_fill(cr);
    // The context holds its own reference to the source pattern, so this releases just the local
    // one.
    cairo_pattern_destroy(face);
    // Gloss on the upper half of an unpressed face.
    if (!down && look != ButtonLook::Gray) {
        roundedRect(cr, ix + 3, iy + 2, iw - 6, ih * 0.45, radius * 0.6);
        cairo_pattern_t* gloss = verticalGradient(iy, iy + ih * 0.45, rgb(255, 255, 255, 0.35), rgb(255, 255, 255, 0.0));
        cairo_set_source(cr, gloss);
        cairo_fill(cr);
        cairo_pattern_destroy(gloss);
    }
    roundedRect(cr, ix, iy, iw, ih, radius * 0.7);
    cairo_set_source_rgba(cr, 0.2, 0.08, 0.0, 0.55);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);

    TextStyle style;
    style.lang = lang;
    // English labels are set smaller in relation to the face than the Chinese ones.
    style.size = ih * (lang == Lang::English ? 0.56 : 0.68);
    style.colour = tones.text;
    if (look == ButtonLook::Seal) {
        style.outline = std::max(1.0, ih * 0.02);
        style.outlineColour = rgb(90, 10, 5);
    }
    double padX = ih * 0.22;
    drawText(cr, label, ix + padX, iy + ih * 0.06, iw - 2 * padX, ih * 0.88, style);
}

IconSquare drawIconButtonFace(Canvas& canvas, Press press) {
    cairo_t* cr = canvas.cr();
    const double size = std::min(canvas.width(), canvas.height());
    const double cx = canvas.width() / 2.0, cy = canvas.height() / 2.0;
    const bool down = press == Press::Down;
    const double r = size * 0.44, rim = size * 0.07, sink = down ? size * 0.02 : 0;
    cairo_arc(cr, cx, cy + (down ? 1 : 3), r + size * 0.03, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy + sink, r, 0, 2 * M_PI);
    fillWood(cr, cx - r, cy - r, 2 * r, 2 * r, std::uint32_t(size * 13));
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + sink, r - rim, 0, 2 * M_PI);
    Tones tones = tonesFor(ButtonLook::Plate, press);
    cairo_pattern_t* face = verticalGradient(cy - r, cy + r, tones.faceTop, tones.faceBottom);
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    // The ink colour stays set on the context, so the icon that drawIconButton paints next starts
    // with it.
    setColour(cr, tones.text);
    // On a 100 pixel canvas the inner disc has radius 37 and the square a side of 46.25. Its half
    // diagonal is about 32.7, so the corners stay inside the disc.
    double icon = (r - rim) * 1.25;
    return {cx - icon / 2, cy + sink - icon / 2, icon};
}

std::string languageFileName(const std::string& format, Press press, Lang lang) {
    // The format must take a string and then an int, in that order.
    char name[96];
    std::snprintf(name, sizeof name, format.c_str(), pressName(press), int(lang));
    return name;
}

}  // namespace assetgen
