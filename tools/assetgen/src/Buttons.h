// The button looks shared by the table and the menus, each in a normal and
// a pressed state.
#pragma once

#include "Painter.h"

#include <string>

namespace assetgen {

enum class ButtonLook {
    Plate,  // paper inlay in a wooden rim, ink text: the menus' buttons
    Seal,   // red lacquer, gold text: calls on the table
    Gray,   // a plate that cannot be used
};

enum class Press { Up, Down };
inline const char* pressName(Press p) { return p == Press::Up ? "up" : "down"; }

// Draws a button filling the canvas, with its label.
void drawButton(Canvas& canvas, ButtonLook look, Press press, const std::string& label, Lang lang);

// A round wooden button carrying an icon drawn by `icon` into the given
// square (x, y, size), in ink on the paper face.
template <typename Icon>
void drawIconButton(Canvas& canvas, Press press, Icon icon);

// The face of an icon button without the icon; returns the icon square.
struct IconSquare {
    double x, y, size;
};
IconSquare drawIconButtonFace(Canvas& canvas, Press press);

template <typename Icon>
void drawIconButton(Canvas& canvas, Press press, Icon icon) {
    IconSquare square = drawIconButtonFace(canvas, press);
    cairo_save(canvas.cr());
    icon(canvas.cr(), square.x, square.y, square.size);
    cairo_restore(canvas.cr());
}

// "<base>_<n>.png": numbered frames, tones and per-language pictures.
inline std::string numbered(const std::string& base, int n) { return base + "_" + std::to_string(n) + ".png"; }

// Name of a per-language file: the three languages as the digits 0, 1, 2.
std::string languageFileName(const std::string& format, Press press, Lang lang);

}  // namespace assetgen
