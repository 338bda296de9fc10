#include "TileArt.h"

#include "ImageNames.h"
#include "Painter.h"

#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace assetgen {

namespace {

// Pixel geometry of the tiles. A face is drawn onto its body at the body's
// scale, offset by a fixed fraction of the face size (0.126 / 0.469 for the
// upright hand, 0.13 / 0.032 for lying tiles), so each body is sized to
// centre its faces horizontally; a lying tile shows its top surface in the
// upper 0.716 (front view) or 0.556 (side view) of the image, where rows of
// discards overlap.
struct TileGeometry {
    int faceW, faceH;  // face as drawn, after rotation
    int bodyW, bodyH;
};
constexpr TileGeometry HAND{144, 186, 180, 285};
constexpr int FLOWER_FACE_W = 148;
constexpr TileGeometry FRONT{64, 83, 81, 123};
constexpr TileGeometry SIDE{83, 64, 105, 100};
constexpr int FRONT_TOP_SURFACE = 88;  // lying front tile: face up to here, then its edge
constexpr int SIDE_TOP_SURFACE = 68;
constexpr int SIDE_HAND_W = SIDE.bodyW, SIDE_HAND_H = 150;
constexpr int OPPOSITE_HAND_W = FRONT.bodyW, OPPOSITE_HAND_H = 112;

// Quarter turns applied to a face so that its top points away from the
// seat that owns the tile.
struct FaceSet {
    const char* name;
    int quarterTurns;  // clockwise
    TileGeometry geometry;
};
const FaceSet FACE_SETS[] = {
    {MJ_TILE_FACE_SETS[0], 0, HAND},
    {MJ_TILE_FACE_SETS[1], 0, FRONT},
    {MJ_TILE_FACE_SETS[2], 3, SIDE},   // seat 1, on the right: top towards the left
    {MJ_TILE_FACE_SETS[3], 2, FRONT},  // seat 2, opposite: upside down
    {MJ_TILE_FACE_SETS[4], 1, SIDE},   // seat 3, on the left: top towards the right
};

// Tileset element ids by suit index and face number. The tileset numbers
// its winds North, South, East, West and its dragons white, green, red; the
// game numbers honours East, South, West, North, red, green, white.
std::string elementId(int suitIndex, int number) {
    static const char* const SUIT_ELEMENTS[3] = {"CHARACTER_", "ROD_", "BAMBOO_"};
    static const char* const HONOUR_ELEMENTS[7] = {"WIND_3", "WIND_2", "WIND_4", "WIND_1", "DRAGON_3", "DRAGON_2", "DRAGON_1"};
    if (suitIndex < 3) return SUIT_ELEMENTS[suitIndex] + std::to_string(number);
    return HONOUR_ELEMENTS[number - 1];
}
const char* const FLOWER_ELEMENTS[8] = {"FLOWER_1", "FLOWER_2", "FLOWER_3", "FLOWER_4",
                                        "SEASON_1", "SEASON_2", "SEASON_3", "SEASON_4"};
constexpr int WHITE_DRAGON_NUMBER = 7;

class Tileset {
public:
    explicit Tileset(const std::string& path) {
        GError* error = nullptr;
        handle_ = rsvg_handle_new_from_file(path.c_str(), &error);
        if (!handle_) {
            std::string message = error ? error->message : "unknown error";
            if (error) g_error_free(error);
            throw std::runtime_error("cannot load the tileset " + path + ": " + message);
        }
        double w = 0, h = 0;
        rsvg_handle_get_intrinsic_size_in_pixels(handle_, &w, &h);
        viewport_ = {0, 0, w, h};
    }
    ~Tileset() { g_object_unref(handle_); }
    Tileset(const Tileset&) = delete;
    Tileset& operator=(const Tileset&) = delete;

    // Renders an element's logical rectangle (its filters inflate the ink
    // rectangle) into the box, keeping its proportions, clipped to the box.
    void render(cairo_t* cr, const std::string& id, double x, double y, double w, double h) const {
        std::string ref = "#" + id;
        RsvgRectangle ink, logical;
        if (!rsvg_handle_get_geometry_for_layer(handle_, ref.c_str(), &viewport_, &ink, &logical, nullptr))
            throw std::runtime_error("tileset element missing: " + id);
        double scale = std::min(w / logical.width, h / logical.height);
        double dx = x + (w - logical.width * scale) / 2, dy = y + (h - logical.height * scale) / 2;
        cairo_save(cr);
        cairo_rectangle(cr, x, y, w, h);
        cairo_clip(cr);
        cairo_translate(cr, dx - logical.x * scale, dy - logical.y * scale);
        cairo_scale(cr, scale, scale);
        rsvg_handle_render_layer(handle_, cr, ref.c_str(), &viewport_, nullptr);
        cairo_restore(cr);
    }

private:
    RsvgHandle* handle_ = nullptr;
    RsvgRectangle viewport_{};
};

// The set leaves the white dragon empty, which would read as a blank body:
// give it the customary blue frame.
void drawWhiteDragonFrame(cairo_t* cr, double w, double h) {
    double mx = w * 0.2, my = h * 0.16, lw = std::max(1.5, w * 0.045);
    setColour(cr, rgb(34, 74, 150));
    cairo_set_line_width(cr, lw);
    roundedRect(cr, mx, my, w - 2 * mx, h - 2 * my, lw);
    cairo_stroke(cr);
    cairo_set_line_width(cr, lw * 0.45);
    roundedRect(cr, mx + 2.2 * lw, my + 2.2 * lw, w - 2 * mx - 4.4 * lw, h - 2 * my - 4.4 * lw, lw * 0.5);
    cairo_stroke(cr);
}

// A character face with an Arabic numeral in place of the Chinese one: the
// lower part of the face keeps the character sign.
constexpr double CHARACTER_NUMERAL_SPLIT = 0.36;
void drawArabicCharacter(cairo_t* cr, const Tileset& tiles, int number, double w, double h) {
    double split = h * CHARACTER_NUMERAL_SPLIT;
    cairo_save(cr);
    cairo_rectangle(cr, 0, split, w, h - split);
    cairo_clip(cr);
    tiles.render(cr, elementId(0, number), 0, 0, w, h);
    cairo_restore(cr);
    TextStyle style;
    style.size = split * 1.05;
    style.colour = rgb(28, 28, 28);
    drawText(cr, std::to_string(number), 0, h * 0.02, w, split, style);
}

enum class FaceKind { Plain, Arabic };

// Draws an upright face into an unrotated w x h box.
void drawUprightFace(cairo_t* cr, const Tileset& tiles, int suitIndex, int number, FaceKind kind, double w, double h) {
    if (kind == FaceKind::Arabic) {
        drawArabicCharacter(cr, tiles, number, w, h);
        return;
    }
    tiles.render(cr, elementId(suitIndex, number), 0, 0, w, h);
    if (suitIndex == 3 && number == WHITE_DRAGON_NUMBER) drawWhiteDragonFrame(cr, w, h);
}

template <typename Draw>
void writeRotated(AssetSink& sink, const std::string& name, const FaceSet& set, Draw draw) {
    const TileGeometry& g = set.geometry;
    Canvas canvas(g.faceW, g.faceH);
    cairo_t* cr = canvas.cr();
    bool sideways = set.quarterTurns % 2 == 1;
    double uprightW = sideways ? g.faceH : g.faceW, uprightH = sideways ? g.faceW : g.faceH;
    cairo_translate(cr, g.faceW / 2.0, g.faceH / 2.0);
    cairo_rotate(cr, set.quarterTurns * M_PI / 2);
    cairo_translate(cr, -uprightW / 2, -uprightH / 2);
    draw(cr, uprightW, uprightH);
    sink.image(name, canvas);
}

void writeFaceSet(AssetSink& sink, const Tileset& tiles, const FaceSet& set) {
    for (int suit = 0; suit < 4; ++suit) {
        for (int index = 0; index < MjTileFaceCount(suit); ++index) {
            auto face = [&](FaceKind kind) {
                return [&tiles, suit, index, kind](cairo_t* cr, double w, double h) {
                    drawUprightFace(cr, tiles, suit, index + 1, kind, w, h);
                };
            };
            writeRotated(sink, getMahjongTextureFileName(set.name, suit, index, false), set, face(FaceKind::Plain));
            if (suit == 0)
                writeRotated(sink, getMahjongTextureFileName(set.name, suit, index, true), set, face(FaceKind::Arabic));
        }
    }
}

void writeFlowers(AssetSink& sink, const Tileset& tiles) {
    for (int i = 0; i < 8; ++i) {
        Canvas canvas(FLOWER_FACE_W, HAND.faceH);
        tiles.render(canvas.cr(), FLOWER_ELEMENTS[i], 0, 0, FLOWER_FACE_W, HAND.faceH);
        sink.image(getFlowerTextureFileName(41 + i), canvas);
    }
}

// ---- bodies and backs ----------------------------------------------------

cairo_pattern_t* ivoryGradient(double y0, double y1) { return verticalGradient(y0, y1, palette::ivory, palette::ivoryShade); }
cairo_pattern_t* jadeGradient(double y0, double y1) { return verticalGradient(y0, y1, rgb(46, 150, 98), palette::jadeDark); }

void fillWith(cairo_t* cr, cairo_pattern_t* pattern) {
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

void outline(cairo_t* cr, double x, double y, double w, double h, double r, double alpha) {
    roundedRect(cr, x + 0.75, y + 0.75, w - 1.5, h - 1.5, r);
    cairo_set_source_rgba(cr, 0.25, 0.2, 0.1, alpha);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// The human's upright tile: its top edge (jade back behind, ivory in front)
// seen from above, then the ivory front on which the face is drawn.
void drawHandBody(cairo_t* cr, bool highlighted) {
    const double w = HAND.bodyW, h = HAND.bodyH - 6, r = 16;
    const double faceTop = HAND.faceH * 0.469 - 8;
    drawShadow(cr, 3, 6, w - 6, h, r, 4, 0.25);
    roundedRect(cr, 0, 0, w, h, r);
    fillWith(cr, jadeGradient(0, faceTop));
    roundedRect(cr, 0, faceTop * 0.42, w, h - faceTop * 0.42, r);
    fillWith(cr, verticalGradient(faceTop * 0.42, faceTop, rgb(236, 230, 212), palette::ivoryShade));
    roundedRect(cr, 2, faceTop, w - 4, h - faceTop - 2, r - 2);
    fillWith(cr, ivoryGradient(faceTop, h));
    cairo_move_to(cr, 6, faceTop);
    cairo_line_to(cr, w - 6, faceTop);
    cairo_set_source_rgba(cr, 0.45, 0.4, 0.3, 0.5);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    outline(cr, 0, 0, w, h, r, 0.55);
    if (highlighted) {
        roundedRect(cr, 2, 2, w - 4, h - 4, r);
        setColour(cr, palette::gold);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
}

// A lying tile seen from the front: top surface, then its front edge.
void drawLyingBody(cairo_t* cr, double w, double h, double topSurface, bool faceDown) {
    const double r = std::max(6.0, w * 0.1), edge = std::min(h - topSurface - 4, topSurface * 0.28);
    const double bottom = topSurface + edge;
    drawShadow(cr, 3, 5, w - 6, bottom - 2, r, 3, 0.28);
    // Front edge: the upper layer is the top surface's, the lower the other side's.
    roundedRect(cr, 0.5, topSurface * 0.5, w - 1, bottom - topSurface * 0.5, r);
    fillWith(cr, faceDown ? ivoryGradient(topSurface, bottom) : jadeGradient(topSurface, bottom));
    roundedRect(cr, 0.5, topSurface * 0.5, w - 1, topSurface * 0.5 + edge * 0.45, r);
    fillWith(cr, faceDown ? jadeGradient(topSurface, bottom) : verticalGradient(topSurface, bottom, palette::ivoryShade, rgb(200, 190, 165)));
    roundedRect(cr, 0.5, 0.5, w - 1, topSurface, r);
    fillWith(cr, faceDown ? jadeGradient(0, topSurface) : ivoryGradient(0, topSurface));
    outline(cr, 0, 0, w, topSurface + 1, r, 0.45);
    outline(cr, 0, 0, w, bottom, r, 0.5);
}

// A standing tile of a side seat: its top edge and near end, jade back
// towards the table's centre.
void drawSideHand(cairo_t* cr, bool backOnLeft) {
    const double w = SIDE_HAND_W, h = SIDE_HAND_H - 4, r = 14;
    drawShadow(cr, 3, 4, w - 6, h, r, 3, 0.25);
    roundedRect(cr, 0, 0, w, h, r);
    fillWith(cr, verticalGradient(0, h, palette::ivory, rgb(205, 196, 172)));
    double split = w * 0.46;
    cairo_save(cr);
    roundedRect(cr, 0, 0, w, h, r);
    cairo_clip(cr);
    cairo_rectangle(cr, backOnLeft ? 0 : w - split, 0, split, h);
    fillWith(cr, verticalGradient(0, h, rgb(48, 152, 100), palette::jadeDark));
    // The top surface is lit, the near end lies in shade.
    cairo_rectangle(cr, 0, h * 0.36, w, h * 0.64);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.12);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_move_to(cr, 4, h * 0.36);
    cairo_line_to(cr, w - 4, h * 0.36);
    cairo_set_source_rgba(cr, 0.2, 0.15, 0.1, 0.35);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    outline(cr, 0, 0, w, h, r, 0.55);
}

// The opposite seat's standing tiles: their jade backs, the ivory layer
// showing along the top edge.
void drawOppositeHand(cairo_t* cr) {
    const double w = OPPOSITE_HAND_W, h = OPPOSITE_HAND_H - 4, r = 10;
    drawShadow(cr, 3, 4, w - 6, h, r, 3, 0.25);
    roundedRect(cr, 0, 0, w, h, r);
    fillWith(cr, ivoryGradient(0, h * 0.2));
    roundedRect(cr, 0, h * 0.12, w, h * 0.88, r);
    fillWith(cr, jadeGradient(h * 0.12, h));
    outline(cr, 0, 0, w, h, r, 0.55);
}

template <typename Draw>
void writeBody(AssetSink& sink, const char* name, int w, int h, Draw draw) {
    Canvas canvas(w, h);
    draw(canvas.cr());
    sink.image(name, canvas);
}

void writeBodies(AssetSink& sink) {
    writeBody(sink, "player0_hand_baipai.png", HAND.bodyW, HAND.bodyH, [](cairo_t* cr) { drawHandBody(cr, false); });
    writeBody(sink, "center_big_baipai.png", HAND.bodyW, HAND.bodyH, [](cairo_t* cr) { drawHandBody(cr, true); });
    for (const char* name : {"player0_pushdown_baipai.png", "duimian_pushdown_baipai.png"})
        writeBody(sink, name, FRONT.bodyW, FRONT.bodyH, [](cairo_t* cr) { drawLyingBody(cr, FRONT.bodyW, FRONT.bodyH, FRONT_TOP_SURFACE, false); });
    writeBody(sink, "leftright_pushdown_baipai.png", SIDE.bodyW, SIDE.bodyH, [](cairo_t* cr) { drawLyingBody(cr, SIDE.bodyW, SIDE.bodyH, SIDE_TOP_SURFACE, false); });
    writeBody(sink, "player02_angang.png", FRONT.bodyW, FRONT.bodyH, [](cairo_t* cr) { drawLyingBody(cr, FRONT.bodyW, FRONT.bodyH, FRONT_TOP_SURFACE, true); });
    writeBody(sink, "left_right_angang.png", SIDE.bodyW, SIDE.bodyH, [](cairo_t* cr) { drawLyingBody(cr, SIDE.bodyW, SIDE.bodyH, SIDE_TOP_SURFACE, true); });
    writeBody(sink, "right_hand.png", SIDE_HAND_W, SIDE_HAND_H, [](cairo_t* cr) { drawSideHand(cr, true); });
    writeBody(sink, "left_hand.png", SIDE_HAND_W, SIDE_HAND_H, [](cairo_t* cr) { drawSideHand(cr, false); });
    writeBody(sink, "duimian_hand.png", OPPOSITE_HAND_W, OPPOSITE_HAND_H, [](cairo_t* cr) { drawOppositeHand(cr); });
}

}  // namespace

void addTileJobs(JobList& jobs, const std::string& tilesetPath) {
    // One tileset handle per job: a handle is not shared between threads.
    for (const FaceSet& set : FACE_SETS) {
        jobs.push_back({std::string("tiles ") + set.name, [tilesetPath, &set](AssetSink& sink) {
                            Tileset tiles(tilesetPath);
                            writeFaceSet(sink, tiles, set);
                        }});
    }
    jobs.push_back({"flowers", [tilesetPath](AssetSink& sink) {
                        Tileset tiles(tilesetPath);
                        writeFlowers(sink, tiles);
                    }});
    jobs.push_back({"tile bodies", [](AssetSink& sink) { writeBodies(sink); }});
}

}  // namespace assetgen
