/*
 * Paints the non-tile pictures of the table scene with cairo, from constants held in the code.
 * Each writer builds its own canvas, layers shadow, body, edge and text from back to front, and
 * hands the result to the sink under a fixed file name. The function at the end queues one job per
 * writer. Writers share constants and small drawing helpers but no changing state, so their jobs
 * need no particular order. Digits, dice and wind words are packed as equal cells in a single row,
 * so a cell's position tells which one it is.
 */
#include "TableArt.h"

#include "Buttons.h"
#include "Painter.h"

#include <array>
#include <cmath>
#include <string>

namespace assetgen {

namespace {

// ---- background ----------------------------------------------------------

void writeTableBackground(AssetSink& sink) {
    Canvas canvas(2048, 1536);
    cairo_t* cr = canvas.cr();
    // paintFelt leaves the path empty, so the border below is stroked alone. The fixed seed keeps
    // the felt texture the same from run to run.
    paintFelt(cr, 2048, 1536, 11);
    // A faint inner border, as stitched into a table cloth.
    roundedRect(cr, 40, 40, 2048 - 80, 1536 - 80, 60);
    // White at 5% opacity only lightens the felt, so its texture still shows through the line.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.05);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    sink.image("game_bg.png", canvas);
}

// ---- digits, dice, coin --------------------------------------------------

constexpr int DIGIT_W = 48, DIGIT_H = 72;

// The size, 72 * 0.95 = 68.4, is an upper limit: drawText shrinks the digit until it fits its 48 x
// 72 cell starting at x.
void drawDigit(cairo_t* cr, const std::string& digit, double x) {
    TextStyle style;
    style.size = DIGIT_H * 0.95;
    style.colour = palette::gold;
    style.outline = 3;
    style.outlineColour = palette::inkDeep;
    drawText(cr, digit, x, 0, DIGIT_W, DIGIT_H, style);
}

// Digit d starts at d * 48, so 7 covers x 336 to 384 of the 480-pixel strip. The minus sign is a
// separate picture with the same cell size, so it lines up with the digits.
void writeDigits(AssetSink& sink) {
    Canvas digits(DIGIT_W * 10, DIGIT_H);
    for (int d = 0; d < 10; ++d) drawDigit(digits.cr(), std::to_string(d), d * DIGIT_W);
    sink.image("number0.png", digits);
    Canvas minus(DIGIT_W, DIGIT_H);
    cairo_t* cr = minus.cr();
    // The bar is 32 x 10 pixels and spans y 31 to 41, centred on the cell's middle at 36.
    roundedRect(cr, 8, DIGIT_H / 2.0 - 5, DIGIT_W - 16, 10, 4);
    setColour(cr, palette::gold);
    // Keeps the path for the outline below; a plain fill would clear it and the stroke would draw
    // nothing.
    cairo_fill_preserve(cr);
    setColour(cr, palette::inkDeep);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    sink.image("dec_operator.png", minus);
}

// Pip positions on a unit square for each face 1..6.
const std::vector<std::pair<double, double>>& pips(int face) {
    // Built once on the first call, so the returned reference stays valid for the rest of the run.
    static const std::vector<std::pair<double, double>> FACES[6] = {
        {{0.5, 0.5}},
        {{0.28, 0.28}, {0.72, 0.72}},
        {{0.25, 0.25}, {0.5, 0.5}, {0.75, 0.75}},
        {{0.28, 0.28}, {0.72, 0.28}, {0.28, 0.72}, {0.72, 0.72}},
        {{0.26, 0.26}, {0.74, 0.26}, {0.5, 0.5}, {0.26, 0.74}, {0.74, 0.74}},
        {{0.3, 0.24}, {0.7, 0.24}, {0.3, 0.5}, {0.7, 0.5}, {0.3, 0.76}, {0.7, 0.76}},
    };
    // The face must be 1 to 6, as there is no range check. Both callers keep to this, one by its
    // loop bounds and the other by a modulo.
    return FACES[face - 1];
}

// One die centred at (cx, cy), turned by `angle`; one and four have red pips
// as on Chinese dice.
void drawDie(cairo_t* cr, int face, double cx, double cy, double size, double angle) {
    // Paired with the restore at the end, so that one die's shift and turn do not carry over to
    // whatever is drawn next.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    // Moves the origin from the centre to the die's corner after the turn, so the die spins about
    // its centre while everything below works in 0 to size.
    cairo_translate(cr, -size / 2, -size / 2);
    drawShadow(cr, size * 0.04, size * 0.08, size * 0.92, size * 0.92, size * 0.2, size * 0.05, 0.3);
    roundedRect(cr, 0, 0, size, size, size * 0.2);
    cairo_pattern_t* body = verticalGradient(0, size, palette::ivory, palette::ivoryShade);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    cairo_set_source_rgba(cr, 0.3, 0.25, 0.15, 0.7);
    // The edge scales with the die but never drops below one pixel: a 60-pixel die gets 1.5, and
    // the minimum applies below 40.
    cairo_set_line_width(cr, std::max(1.0, size * 0.025));
    cairo_stroke(cr);
    bool red = face == 1 || face == 4;
    // The single pip of face one is larger: on a 75.6-pixel die its radius is about 11.3, against
    // 6.4 on the other faces.
    double pipRadius = size * (face == 1 ? 0.15 : 0.085);
    for (auto [px, py] : pips(face)) {
        cairo_arc(cr, px * size, py * size, pipRadius, 0, 2 * M_PI);
        setColour(cr, red ? palette::red : rgb(25, 25, 25));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Face n is centred at 90 * (n - 0.5), so 45, 135 and so on up to 495. A die of 75.6 pixels leaves
// 7.2 on each side of its cell, which gives the shadow room.
void writeDice(AssetSink& sink) {
    constexpr int CELL = 90;
    Canvas canvas(CELL * 6, CELL);
    for (int face = 1; face <= 6; ++face) drawDie(canvas.cr(), face, CELL * (face - 0.5), CELL / 2.0, CELL * 0.84, 0);
    sink.image("dice.png", canvas);
}

// The throw: two dice tumbling along the thrower's direction, with a
// motion trail that shortens as they slow down.
void writeDiceThrow(AssetSink& sink) {
    struct Thrower {
        int seat;
        double dx, dy;  // direction of travel on screen
    };
    // Screen y grows downwards, so seat 0 throws up, seat 2 down and seat 3 to the right. Three
    // throwers with nine frames each give 27 pictures.
    const Thrower THROWERS[] = {{0, 0, -1}, {2, 0, 1}, {3, 1, 0}};
    constexpr int SIZE = 200, FRAMES = 9;
    for (const Thrower& t : THROWERS) {
        for (int f = 0; f < FRAMES; ++f) {
            Canvas canvas(SIZE, SIZE);
            cairo_t* cr = canvas.cr();
            // Falls from 1 in the first frame to 1/9 in the last, so the trail shrinks but never
            // quite vanishes. Without the cast to double the division would give 0 in every frame.
            double speed = 1.0 - f / double(FRAMES);
            double die = SIZE * 0.3;
            double spread = die * 0.62;
            // Perpendicular offset between the two dice.
            double px = -t.dy, py = t.dx;
            for (int k = 0; k < 2; ++k) {
                double side = k == 0 ? -1 : 1;
                // The dice sit side by side across the direction of travel, with the second
                // slightly ahead. For seat 0 the centres are (62.8, 109) and (137.2, 91).
                double cx = SIZE / 2.0 + px * spread * side + t.dx * die * 0.15 * side;
                double cy = SIZE / 2.0 + py * spread * side + t.dy * die * 0.15 * side;
                // Draws the farthest and smallest disc first, so the overlapping discs grow denser
                // towards the die, which is painted over them last. In frame 0 the farthest lies
                // 84 pixels back with radius 15.6, the nearest 21 back with radius 26.4.
                for (int trail = 4; trail >= 1; --trail) {
                    double back = trail * die * 0.35 * speed;
                    cairo_arc(cr, cx - t.dx * back, cy - t.dy * back, die * (0.5 - trail * 0.06), 0, 2 * M_PI);
                    cairo_set_source_rgba(cr, 1, 0.97, 0.88, 0.12 * speed);
                    cairo_fill(cr);
                }
                // The faces change with each frame but depend only on frame, die and seat, so
                // every run gives the same pictures. Seat 0 shows 1 and 4, then 3 and 6, then 5
                // and 2. The offset of 3 keeps the two dice from ever showing the same face.
                int face = 1 + (f * 2 + k * 3 + t.seat) % 6;
                drawDie(cr, face, cx, cy, die, (f * 47 + k * 71 + t.seat * 13) * M_PI / 180);
            }
            char name[32];
            std::snprintf(name, sizeof name, "dice_npc%d_%d.png", t.seat, f);
            sink.image(name, canvas);
        }
    }
}

void writeCoin(AssetSink& sink) {
    constexpr double S = 80, C = S / 2;
    // The braces matter here: with parentheses, C++ would read this line as a function declaration
    // with parameters named S.
    Canvas canvas{int(S), int(S)};
    cairo_t* cr = canvas.cr();
    // The shadow has radius 37 and is centred 2 pixels low, so it ends at y 79, just inside the
    // 80-pixel canvas.
    cairo_arc(cr, C, C + 2, C - 3, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    cairo_pattern_t* gold = cairo_pattern_create_radial(C * 0.7, C * 0.6, 2, C, C, C);
    cairo_pattern_add_color_stop_rgb(gold, 0, 1.0, 0.93, 0.55);
    cairo_pattern_add_color_stop_rgb(gold, 0.6, 0.93, 0.72, 0.15);
    cairo_pattern_add_color_stop_rgb(gold, 1, 0.62, 0.42, 0.05);
    // The ring, the square hole of a cash coin, and its inner rims.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // Under the even-odd rule the square inside the circle is left out of the fill. Both shapes
    // run in the same direction, so the default winding rule would fill the hole with gold.
    cairo_arc(cr, C, C, C - 4, 0, 2 * M_PI);
    cairo_rectangle(cr, C - 11, C - 11, 22, 22);
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    cairo_pattern_destroy(gold);
    setColour(cr, rgb(120, 78, 10));
    cairo_set_line_width(cr, 2.5);
    cairo_arc(cr, C, C, C - 5, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_arc(cr, C, C, C - 12, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_rectangle(cr, C - 11, C - 11, 22, 22);
    cairo_stroke(cr);
    // The corners of this square are about 22.6 pixels from the centre, so it stays inside the
    // inner ring of radius 28.
    cairo_rectangle(cr, C - 16, C - 16, 32, 32);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    sink.image("coin.png", canvas);
}

// ---- flower effect ---------------------------------------------------------

// Five frames of a golden blossom opening and turning.
void writeFlowerEffect(AssetSink& sink) {
    constexpr double S = 320, C = S / 2;
    for (int f = 0; f < 5; ++f) {
        Canvas canvas{int(S), int(S)};
        cairo_t* cr = canvas.cr();
        // The blossom opens from 0.55 to 0.91 of full size, so petals grow from 74.8 to about
        // 123.8 pixels, and it turns 18 degrees per frame.
        double open = 0.55 + 0.09 * f, turn = f * M_PI / 10;
        cairo_pattern_t* glow = cairo_pattern_create_radial(C, C, 0, C, C, C);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.9, 0.5, 0.55);
        cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.8, 0.2, 0);
        cairo_set_source(cr, glow);
        // Paints the whole canvas; the glow has faded to fully transparent at radius C, so the
        // corners stay clear.
        cairo_paint(cr);
        cairo_pattern_destroy(glow);
        for (int p = 0; p < 8; ++p) {
            cairo_save(cr);
            cairo_translate(cr, C, C);
            cairo_rotate(cr, turn + p * M_PI / 4);
            double len = C * 0.85 * open;
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, len * 0.35, -len * 0.32, len * 0.8, -len * 0.2, len, 0);
            cairo_curve_to(cr, len * 0.8, len * 0.2, len * 0.35, len * 0.32, 0, 0);
            // The pattern is set while the rotation is in force, so its colours run from base to
            // tip along each petal, whichever way it points.
            cairo_pattern_t* petal = cairo_pattern_create_linear(0, 0, len, 0);
            cairo_pattern_add_color_stop_rgba(petal, 0, 1, 0.95, 0.7, 0.95);
            cairo_pattern_add_color_stop_rgba(petal, 1, 0.93, 0.35, 0.25, 0.85);
            cairo_set_source(cr, petal);
            cairo_fill(cr);
            cairo_pattern_destroy(petal);
            cairo_restore(cr);
        }
        // Sparks thrown outwards.
        Noise noise(100 + f);
        // Each spark draws angle, distance and size from the noise in that order, so an added or
        // moved draw changes all later sparks. The outermost reach about 143 pixels from the
        // centre, inside the half width of 160.
        for (int s = 0; s < 18; ++s) {
            double a = noise.next() * 2 * M_PI, r = C * (0.5 + 0.45 * noise.next()) * open;
            cairo_arc(cr, C + r * std::cos(a), C + r * std::sin(a), 2 + 3 * noise.next(), 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 1, 0.92, 0.4, 0.9);
            cairo_fill(cr);
        }
        // Painted last to cover the point where the petals meet.
        cairo_arc(cr, C, C, C * 0.12, 0, 2 * M_PI);
        setColour(cr, palette::gold);
        cairo_fill(cr);
        sink.image(numbered("flower_effect", f), canvas);
    }
}

// ---- captions, winds, calls, dealer ---------------------------------------------

// A caption on a red ribbon with gold letters.
void writeRibbonCaption(AssetSink& sink, const std::string& name, const std::string& text, Lang lang, int w, int h) {
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    drawShadow(cr, 6, 8, w - 12, h - 14, h * 0.3, 5, 0.35);
    roundedRect(cr, 4, 4, w - 8, h - 10, h * 0.3);
    cairo_pattern_t* red = verticalGradient(4, h - 6, rgb(196, 48, 32), rgb(128, 22, 14));
    cairo_set_source(cr, red);
    cairo_fill(cr);
    cairo_pattern_destroy(red);
    roundedRect(cr, 10, 10, w - 20, h - 22, h * 0.24);
    setColour(cr, rgb(240, 196, 90, 0.9));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    TextStyle style;
    style.lang = lang;
    style.size = h * 0.58;
    style.colour = rgb(255, 224, 120);
    style.outline = 2;
    style.outlineColour = rgb(90, 12, 6);
    drawText(cr, text, 22, 8, w - 44, h - 22, style);
    sink.image(name, canvas);
}

// Large gold letters with an ink outline and a shadow, for the table.
void writeGoldWords(AssetSink& sink, const std::string& name, const std::string& text, Lang lang, int w, int h) {
    Canvas canvas(w, h);
    TextStyle style;
    style.lang = lang;
    style.size = h * 0.66;
    style.colour = palette::gold;
    // Outline and shadow grow with the picture but keep a minimum of 2 pixels. A height of 84
    // gives an outline of 2.94, a height of 170 gives 5.95.
    style.outline = std::max(2.0, h * 0.035);
    style.outlineColour = palette::inkDeep;
    style.shadow = std::max(2.0, h * 0.04);
    drawText(canvas.cr(), text, 0, 0, w, h, style);
    sink.image(name, canvas);
}

void writeCaptions(AssetSink& sink) {
    const Texts FLOWER = {"Flower", "補花", "补花"};
    const Texts TILES_LEFT = {"Tiles left", "剩餘牌數", "剩余牌数"};
    for (Lang lang : ALL_LANGS) {
        int l = int(lang);
        writeRibbonCaption(sink, numbered("flower_word", l), FLOWER[l], lang, 300, 116);
        writeGoldWords(sink, numbered("tiles_left", l), TILES_LEFT[l], lang, 320, 84);
    }
    // Both Chinese interfaces show the _1 picture: one word written the same
    // in both scripts.
    writeGoldWords(sink, "waste_word_0.png", "Drawn hand", Lang::English, 560, 170);
    writeGoldWords(sink, "waste_word_1.png", "荒牌", Lang::Traditional, 560, 170);
}

// Six cells in one row: East, South, West, North, the round word, the hand word.
void writeWindCells(AssetSink& sink) {
    const std::array<Texts, 6> CELLS = {{{"East", "東", "东"}, {"South", "南", "南"}, {"West", "西", "西"},
                                         {"North", "北", "北"}, {"Round", "風", "风"}, {"Hand", "局", "局"}}};
    constexpr int CELL_W = 140, CELL = 110;
    for (Lang lang : ALL_LANGS) {
        Canvas canvas(CELL_W * 6, CELL);
        cairo_t* cr = canvas.cr();
        for (int c = 0; c < 6; ++c) {
            double x = c * CELL_W;
            bool wind = c < 4;
            drawShadow(cr, x + 8, 10, CELL_W - 16, CELL - 16, 18, 4, 0.35);
            roundedRect(cr, x + 6, 6, CELL_W - 12, CELL - 14, 18);
            if (wind) {
                // The seed depends on the cell alone, so each wind has its own grain, and that
                // grain is the same in every language.
                fillWood(cr, x + 6, 6, CELL_W - 12, CELL - 14, std::uint32_t(31 + c));
            } else {
                cairo_pattern_t* red = verticalGradient(6, CELL - 8, rgb(190, 46, 30), rgb(126, 22, 14));
                cairo_set_source(cr, red);
                cairo_fill_preserve(cr);
                cairo_pattern_destroy(red);
            }
            // Both branches above keep the cell's path. Without clearing it, the stroke below
            // would also trace the outer edge.
            cairo_new_path(cr);
            roundedRect(cr, x + 11, 11, CELL_W - 22, CELL - 24, 13);
            setColour(cr, rgb(255, 226, 150, 0.7));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            TextStyle style;
            style.lang = lang;
            // English words start smaller than the single characters; drawText shrinks either
            // further if it does not fit.
            style.size = lang == Lang::English ? 36 : 66;
            style.colour = palette::gold;
            style.outline = 2;
            style.outlineColour = palette::inkDeep;
            drawText(cr, CELLS[c][int(lang)], x + 14, 12, CELL_W - 28, CELL - 26, style);
        }
        sink.image(numbered("feng_ju", int(lang)), canvas);
    }
}

// The claim buttons double as the call pictures shown when a computer seat
// claims. Chinese rows carry one picture (_1) for both scripts, so their
// words are chosen to be written alike in both.
struct CallButton {
    // Start of the file name, and also what writeCallButtons tests to give the pass button its
    // different look.
    const char* base;
    Texts texts;
    int languages;  // 2: _0 and _1; 3: _0, _1 and _2
};
const CallButton CALL_BUTTONS[] = {
    {"chow", {"Chow", "吃", "吃"}, 2},
    {"pung", {"Pung", "碰", "碰"}, 2},
    {"kong", {"Kong", "杠", "杠"}, 2},
    {"win", {"Win", "胡", "胡"}, 2},
    {"self_drawn", {"Self\ndrawn", "自摸", "自摸"}, 2},
    {"pass", {"Pass", "過", "过"}, 3},
};
constexpr int CALL_W = 165, CALL_H = 100;

// Writes an up and a down picture for each language a row asks for: five rows with two languages
// and one with three make 26 buttons. The languages count cuts off the end of texts, so a row with
// 2 never draws its third text.
void writeCallButtons(AssetSink& sink) {
    for (const CallButton& call : CALL_BUTTONS)
        for (int l = 0; l < call.languages; ++l)
            for (Press press : {Press::Up, Press::Down}) {
                Canvas canvas(CALL_W, CALL_H);
                // Compares as std::string because == on two plain char pointers would compare
                // addresses, not letters.
                ButtonLook look = std::string(call.base) == "pass" ? ButtonLook::Plate : ButtonLook::Seal;
                drawButton(canvas, look, press, call.texts[l], ALL_LANGS[l]);
                sink.image(languageFileName(std::string(call.base) + "_%s_%d.png", press, ALL_LANGS[l]), canvas);
            }
    // The dark ink pad each claim button sits on.
    Canvas back(210, 150);
    cairo_t* cr = back.cr();
    roundedRect(cr, 4, 4, 202, 142, 36);
    cairo_pattern_t* ink = cairo_pattern_create_radial(105, 75, 10, 105, 75, 120);
    // The pad is densest in the middle and thins outwards: opacity is 0.85 at the centre and about
    // 0.6 at the middle of the left and right edges.
    cairo_pattern_add_color_stop_rgba(ink, 0, 0.05, 0.16, 0.09, 0.85);
    cairo_pattern_add_color_stop_rgba(ink, 1, 0.02, 0.08, 0.04, 0.55);
    cairo_set_source(cr, ink);
    cairo_fill(cr);
    cairo_pattern_destroy(ink);
    sink.image("cpgh_back.png", back);
}

// A red seal: "莊" / "庄", or "Dealer".
void writeDealerMarker(AssetSink& sink) {
    const Texts DEALER = {"Dealer", "莊", "庄"};
    constexpr double S = 100, C = S / 2;
    for (Lang lang : ALL_LANGS) {
        Canvas canvas{int(S), int(S)};
        cairo_t* cr = canvas.cr();
        drawRaisedDisc(cr, C, Colour{0.9, 0.3, 0.2, 1}, Colour{0.55, 0.08, 0.05, 1});
        // drawRaisedDisc keeps the disc's path; dropping it leaves just the inner ring of radius
        // 39 to be stroked.
        cairo_new_path(cr);
        cairo_arc(cr, C, C, C - 11, 0, 2 * M_PI);
        setColour(cr, rgb(255, 220, 140));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        TextStyle style;
        style.lang = lang;
        style.size = lang == Lang::English ? 22 : 54;
        style.colour = rgb(255, 232, 160);
        drawText(cr, DEALER[int(lang)], 16, 16, S - 32, S - 32, style);
        sink.image(numbered("zhuangjia", int(lang)), canvas);
    }
}

}  // namespace

// A writer makes its pictures only if it is queued here. Keep writers free of shared changing
// state, so that jobs can run in any order or side by side.
void addTableArtJobs(JobList& jobs) {
    jobs.push_back({"table background", writeTableBackground});
    jobs.push_back({"digits", writeDigits});
    jobs.push_back({"dice", writeDice});
    jobs.push_back({"dice throw", writeDiceThrow});
    jobs.push_back({"coin", writeCoin});
    jobs.push_back({"flower effect", writeFlowerEffect});
    jobs.push_back({"captions", writeCaptions});
    jobs.push_back({"wind cells", writeWindCells});
    jobs.push_back({"call buttons", writeCallButtons});
    jobs.push_back({"dealer marker", writeDealerMarker});
}

}  // namespace assetgen
