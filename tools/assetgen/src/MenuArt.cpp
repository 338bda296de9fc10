/*
 * Draws the menu and view pictures with cairo and hands each finished canvas to an AssetSink under
 * its file name. addMenuArtJobs puts one labelled write function per group of pictures on the job
 * list, and the drawing starts when a job is run with a sink. Each write function makes a new
 * canvas per picture and paints it from back to front, so the jobs here share constant tables but
 * no changing state. Languages are handled by index: Texts, LANGUAGE_WORDS and ALL_LANGS must keep
 * the same order. The icon functions work in fractions of a square's side, which lets one function
 * serve buttons of several sizes.
 */
#include "MenuArt.h"

#include "Buttons.h"
#include "Painter.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>

namespace assetgen {

namespace {

// ---- word buttons ----------------------------------------------------------

// How a button's file names carry the language: "name_up_0.png", or
// "name_english_up.png" on the main menu.
enum class Naming { Digit, Word };

// One row gives 2 x languages pictures, an up and a down one for each language: quit_ok with 3
// languages gives 6 files, quit_cancel with 2 gives 4.
struct WordButton {
    const char* base;
    Naming naming;
    // Indexed by language number. With languages = 2 the third text is not drawn, so it has to
    // match the second.
    Texts texts;
    int languages;  // 2: English and one Chinese picture (_1) for both scripts
    int w, h;
};

// Where a Chinese row has one picture for both scripts, its words are
// written alike in both.
const WordButton WORD_BUTTONS[] = {
    // main menu
    {"playgame", Naming::Word, {"Play", "開始遊戲", "开始游戏"}, 3, 520, 140},
    {"resumegame", Naming::Word, {"Resume", "繼續遊戲", "继续游戏"}, 3, 520, 140},
    {"statistics", Naming::Word, {"Statistics", "統計", "统计"}, 3, 520, 140},
    {"point0", Naming::Digit, {"No minimum", "0番起和", "0番起和"}, 2, 520, 140},
    {"point4", Naming::Digit, {"4 points", "4番起和", "4番起和"}, 2, 520, 140},
    {"point8", Naming::Digit, {"8 points", "8番起和", "8番起和"}, 2, 520, 140},
    // end of a hand and settlement
    {"new_game", Naming::Digit, {"Next hand", "下一局", "下一局"}, 3, 360, 130},
    {"new_round", Naming::Digit, {"New match", "再玩一次", "再玩一次"}, 2, 360, 130},
    {"round_statics", Naming::Digit, {"Standings", "戰況", "战况"}, 3, 360, 130},
    {"cal_game", Naming::Digit, {"Settlement", "結算", "结算"}, 3, 360, 130},
    {"cal_back", Naming::Digit, {"Back", "返回", "返回"}, 2, 360, 130},
    // statistics tabs
    {"winlost", Naming::Digit, {"Win / Loss", "勝負", "胜负"}, 3, 420, 110},
    {"topscore", Naming::Digit, {"Top scores", "最高分", "最高分"}, 2, 420, 110},
    {"complete_scoringhands", Naming::Digit, {"Fans made", "完成番種", "完成番种"}, 3, 420, 110},
    // quit confirmation
    {"quit_cancel", Naming::Digit, {"Cancel", "取消", "取消"}, 2, 300, 110},
    {"quit_ok", Naming::Digit, {"Quit", "確定", "确定"}, 3, 300, 110},
};

// Indexed by the same language number as a button's texts; these words become part of the file
// names.
const char* const LANGUAGE_WORDS[3] = {"english", "traditional", "simple"};

// Puts the language before the state for Naming::Word and after it for Naming::Digit. State "gray"
// and lang 0 on the resume row give "resumegame_english_gray.png"; state "down" and lang 2 on
// new_game give "new_game_down_2.png".
std::string wordButtonName(const WordButton& b, const char* state, int lang) {
    if (b.naming == Naming::Word) return std::string(b.base) + "_" + LANGUAGE_WORDS[lang] + "_" + state + ".png";
    return std::string(b.base) + "_" + state + "_" + std::to_string(lang) + ".png";
}

// The canvas is destroyed on return, so the sink has to take what it needs from it during the
// image call.
void writeButton(AssetSink& sink, const std::string& name, int w, int h, ButtonLook look, Press press,
                 const std::string& text, Lang lang) {
    Canvas canvas(w, h);
    drawButton(canvas, look, press, text, lang);
    sink.image(name, canvas);
}

void writeWordButtons(AssetSink& sink) {
    // The language count of the row bounds the loop, so a two-language button gets no file for
    // index 2.
    for (const WordButton& b : WORD_BUTTONS)
        for (int l = 0; l < b.languages; ++l)
            for (Press press : {Press::Up, Press::Down})
                writeButton(sink, wordButtonName(b, pressName(press), l), b.w, b.h, ButtonLook::Plate, press, b.texts[l], ALL_LANGS[l]);
    // The resume button when there is no saved hand.
    const WordButton& resume = WORD_BUTTONS[1];
    // The row is picked by its position in WORD_BUTTONS: a row inserted ahead of resumegame would
    // give the gray pictures to another button. The gray look is drawn in the Up state alone.
    for (int l = 0; l < 3; ++l)
        writeButton(sink, wordButtonName(resume, "gray", l), resume.w, resume.h, ButtonLook::Gray, Press::Up, resume.texts[l], ALL_LANGS[l]);
    // The language choice: each language named in itself.
    const std::pair<const char*, Lang> LANGUAGE_CHOICES[] = {
        {"English", Lang::English}, {"繁體中文", Lang::Traditional}, {"简体中文", Lang::Simplified}};
    // One index picks both the word in the file name and the label, so LANGUAGE_CHOICES must stay
    // in the order of LANGUAGE_WORDS.
    for (int l = 0; l < 3; ++l)
        for (Press press : {Press::Up, Press::Down})
            writeButton(sink, std::string("btn_") + LANGUAGE_WORDS[l] + "_" + pressName(press) + ".png", 520, 140,
                        ButtonLook::Plate, press, LANGUAGE_CHOICES[l].first, LANGUAGE_CHOICES[l].second);
    // The chooser's return button: "chi_pannel_back_up0.png", "chi_pannel_down0.png".
    const Texts BACK = {"Back", "返回", "返回"};
    // Two pictures are enough because the Chinese words are the same in both scripts.
    for (int l = 0; l < 2; ++l) {
        // These names put the digit straight after the state and have "back" in the up name but
        // not in the down name. wordButtonName cannot build them, so they are spelled out here.
        writeButton(sink, "chi_pannel_back_up" + std::to_string(l) + ".png", 220, 84, ButtonLook::Plate, Press::Up, BACK[l], ALL_LANGS[l]);
        writeButton(sink, "chi_pannel_down" + std::to_string(l) + ".png", 220, 84, ButtonLook::Plate, Press::Down, BACK[l], ALL_LANGS[l]);
    }
}

// ---- icon buttons ------------------------------------------------------------

using Icon = std::function<void(cairo_t*, double x, double y, double s)>;

// Builds the outline from 16 arcs of 22.5 degrees that alternate between the outer and inner
// radius. cairo_arc joins each arc to the one before with a straight line, and those lines become
// the flanks of the 8 teeth.
void iconGear(cairo_t* cr, double x, double y, double s) {
    double cx = x + s / 2, cy = y + s / 2, outer = s * 0.46, inner = s * 0.34;
    for (int i = 0; i < 16; ++i) {
        double a0 = i * M_PI / 8, a1 = a0 + M_PI / 8;
        double r = i % 2 ? inner : outer;
        cairo_arc(cr, cx, cy, r, a0, a1);
    }
    cairo_close_path(cr);
    // Without a new sub-path cairo would draw a line from the rim to the start of the hub circle.
    cairo_new_sub_path(cr);
    // The hub runs against the direction of the rim, so under the winding fill rule the two cancel
    // out and the fill leaves a hole.
    cairo_arc_negative(cr, cx, cy, s * 0.14, 2 * M_PI, 0);
    cairo_fill(cr);
}

// Unlike the icons drawn as paths, this one sets its own colour, because drawText paints with the
// style and not with the current source. The text starts at the full side s and is shrunk by
// drawText until it fits the square.
void iconQuestion(cairo_t* cr, double x, double y, double s) {
    TextStyle style;
    style.size = s * 1.0;
    style.colour = palette::ink;
    drawText(cr, "?", x, y, s, s, style);
}

// Fills the cup, strokes the two handles, then fills the stem and foot. Each fill or stroke
// empties the path, so the parts do not get joined by stray lines.
void iconTrophy(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x + s * 0.22, y + s * 0.1);
    cairo_line_to(cr, x + s * 0.78, y + s * 0.1);
    cairo_curve_to(cr, x + s * 0.78, y + s * 0.55, x + s * 0.6, y + s * 0.62, x + s * 0.5, y + s * 0.62);
    cairo_curve_to(cr, x + s * 0.4, y + s * 0.62, x + s * 0.22, y + s * 0.55, x + s * 0.22, y + s * 0.1);
    cairo_fill(cr);
    cairo_set_line_width(cr, s * 0.07);
    // With y pointing down, the angles from 90 to 270 degrees pass through the left side, so this
    // handle bulges away from the cup.
    cairo_arc(cr, x + s * 0.2, y + s * 0.27, s * 0.12, M_PI / 2, 3 * M_PI / 2);
    cairo_stroke(cr);
    // The mirror image of the left handle: it also starts at the bottom, but running backwards
    // from 90 to -90 degrees takes it over the right side.
    cairo_arc_negative(cr, x + s * 0.8, y + s * 0.27, s * 0.12, M_PI / 2, -M_PI / 2);
    cairo_stroke(cr);
    // The stem starts at 0.6, a little above the cup's lowest point at 0.62, so the two overlap
    // without a gap.
    cairo_rectangle(cr, x + s * 0.45, y + s * 0.6, s * 0.1, s * 0.18);
    cairo_rectangle(cr, x + s * 0.28, y + s * 0.78, s * 0.44, s * 0.1);
    cairo_fill(cr);
}

// The bars start at 0.20, 0.46 and 0.72 of the side. Each roundedRect is a sub-path of its own, so
// one fill paints all three.
void iconMenu(cairo_t* cr, double x, double y, double s) {
    for (int i = 0; i < 3; ++i) roundedRect(cr, x + s * 0.12, y + s * (0.2 + 0.26 * i), s * 0.76, s * 0.1, s * 0.05);
    cairo_fill(cr);
}

// The line width, cap and join set here stay on the context after the return; a caller that goes
// on drawing has to save and restore around it.
void iconQuit(cairo_t* cr, double x, double y, double s) {
    cairo_set_line_width(cr, s * 0.08);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // A door frame and an arrow leaving it.
    cairo_move_to(cr, x + s * 0.5, y + s * 0.15);
    cairo_line_to(cr, x + s * 0.15, y + s * 0.15);
    cairo_line_to(cr, x + s * 0.15, y + s * 0.85);
    cairo_line_to(cr, x + s * 0.5, y + s * 0.85);
    cairo_stroke(cr);
    // The shaft starts inside the frame at 0.35 and ends outside it at 0.88, where the middle
    // point of the head meets it. Shaft and head are two sub-paths of one stroke.
    cairo_move_to(cr, x + s * 0.35, y + s * 0.5);
    cairo_line_to(cr, x + s * 0.88, y + s * 0.5);
    cairo_move_to(cr, x + s * 0.7, y + s * 0.32);
    cairo_line_to(cr, x + s * 0.88, y + s * 0.5);
    cairo_line_to(cr, x + s * 0.7, y + s * 0.68);
    cairo_stroke(cr);
}

// Each bar's top is 0.88 minus its height, which puts all three on one base line: the first runs
// from 0.53 to 0.88.
void iconChart(cairo_t* cr, double x, double y, double s) {
    const double heights[3] = {0.35, 0.6, 0.8};
    for (int i = 0; i < 3; ++i) cairo_rectangle(cr, x + s * (0.14 + 0.26 * i), y + s * (0.88 - heights[i]), s * 0.18, s * heights[i]);
    cairo_fill(cr);
    cairo_set_line_width(cr, s * 0.05);
    // The axis is centred at 0.92 and 0.05 thick, so it begins at 0.895, just below the bars.
    cairo_move_to(cr, x + s * 0.06, y + s * 0.92);
    cairo_line_to(cr, x + s * 0.94, y + s * 0.92);
    cairo_stroke(cr);
}

// The control points at 0.15 and 0.85 pull the lids but do not lie on them: the curves reach about
// 0.24 and 0.76 of the side at their middle.
void iconEye(cairo_t* cr, double x, double y, double s) {
    cairo_set_line_width(cr, s * 0.07);
    cairo_move_to(cr, x + s * 0.05, y + s * 0.5);
    cairo_curve_to(cr, x + s * 0.3, y + s * 0.15, x + s * 0.7, y + s * 0.15, x + s * 0.95, y + s * 0.5);
    cairo_curve_to(cr, x + s * 0.7, y + s * 0.85, x + s * 0.3, y + s * 0.85, x + s * 0.05, y + s * 0.5);
    cairo_stroke(cr);
    // The stroke above has emptied the path, so the pupil is filled alone and the inside of the
    // lids stays open.
    cairo_arc(cr, x + s * 0.5, y + s * 0.5, s * 0.15, 0, 2 * M_PI);
    cairo_fill(cr);
}

// Three tiles standing side by side: the hand.
void iconHand(cairo_t* cr, double x, double y, double s) {
    cairo_set_line_width(cr, s * 0.06);
    for (int i = 0; i < 3; ++i) {
        // The tiles start at 0.06, 0.36 and 0.66 and are 0.26 wide, which leaves 0.04 between them
        // before the line width is counted.
        roundedRect(cr, x + s * (0.06 + 0.3 * i), y + s * 0.18, s * 0.26, s * 0.64, s * 0.05);
        cairo_stroke(cr);
        // The dot's centre is the tile's left edge plus half its width: 0.06 + 0.13 = 0.19 for the
        // first tile.
        cairo_arc(cr, x + s * (0.19 + 0.3 * i), y + s * 0.5, s * 0.06, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

// The head and the shaft are separate sub-paths that meet at the tip (0.12, 0.45). The shaft runs
// right and the curve turns it back to end lower down at (0.6, 0.9), all in one stroke.
void iconBackArrow(cairo_t* cr, double x, double y, double s) {
    cairo_set_line_width(cr, s * 0.12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, x + s * 0.38, y + s * 0.2);
    cairo_line_to(cr, x + s * 0.12, y + s * 0.45);
    cairo_line_to(cr, x + s * 0.38, y + s * 0.7);
    cairo_move_to(cr, x + s * 0.12, y + s * 0.45);
    cairo_line_to(cr, x + s * 0.62, y + s * 0.45);
    cairo_curve_to(cr, x + s * 0.95, y + s * 0.45, x + s * 0.95, y + s * 0.9, x + s * 0.6, y + s * 0.9);
    cairo_stroke(cr);
}

// Fills the body, then strokes either two sound waves or a cross to its right. The extra flag
// keeps it from matching the Icon signature, so the caller wraps it in a lambda.
void iconSpeaker(cairo_t* cr, double x, double y, double s, bool on) {
    cairo_move_to(cr, x + s * 0.08, y + s * 0.36);
    cairo_line_to(cr, x + s * 0.26, y + s * 0.36);
    cairo_line_to(cr, x + s * 0.5, y + s * 0.14);
    cairo_line_to(cr, x + s * 0.5, y + s * 0.86);
    cairo_line_to(cr, x + s * 0.26, y + s * 0.64);
    cairo_line_to(cr, x + s * 0.08, y + s * 0.64);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, s * 0.07);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (on) {
        for (int i = 1; i <= 2; ++i) {
            // The radii are 0.32 and 0.48 of the side, so the outer wave reaches 0.98 and stays
            // inside the square before its line width is counted.
            cairo_arc(cr, x + s * 0.5, y + s * 0.5, s * (0.16 + 0.16 * i), -M_PI / 4, M_PI / 4);
            // Stroked within the loop, because cairo would otherwise link the end of the first
            // wave to the start of the second.
            cairo_stroke(cr);
        }
    } else {
        cairo_move_to(cr, x + s * 0.64, y + s * 0.36);
        cairo_line_to(cr, x + s * 0.92, y + s * 0.64);
        cairo_move_to(cr, x + s * 0.92, y + s * 0.36);
        cairo_line_to(cr, x + s * 0.64, y + s * 0.64);
        cairo_stroke(cr);
    }
}

// One row gives two square pictures, one for each Press value.
struct IconButton {
    const char* base;  // "<base>_up.png" and "<base>_down.png"
    int size;
    // Called with the context and the corner and side of the square to draw in. The path icons use
    // whatever colour is current at that moment.
    Icon icon;
};

// Writes the icon buttons of the table, then the two sound pictures, then the wide back button,
// which needs its own code because its canvas is not square.
void writeIconButtons(AssetSink& sink) {
    const IconButton ICONS[] = {
        {"mainmenu_btn_setting", 130, iconGear},
        {"mainmenu_btn_help", 130, iconQuestion},
        {"mainmenu_btn_gm", 130, iconTrophy},
        {"menu_btn", 110, iconMenu},
        {"menu_btn_quit", 120, iconQuit},
        {"menu_btn_setting", 120, iconGear},
        {"menu_btn_help", 120, iconQuestion},
        {"menu_btn_situation", 120, iconChart},
        {"menu_btn_exposed", 120, iconEye},
        {"menu_btn_complete", 120, iconHand},
    };
    for (const IconButton& b : ICONS)
        for (Press press : {Press::Up, Press::Down}) {
            // Made anew for each press state, so neither pixels nor line settings carry over from
            // the picture before.
            Canvas canvas(b.size, b.size);
            drawIconButton(canvas, press, b.icon);
            sink.image(std::string(b.base) + "_" + pressName(press) + ".png", canvas);
        }
    for (bool on : {true, false}) {
        Canvas canvas(110, 110);
        // The lambda keeps its own copy of the flag and adapts iconSpeaker to the Icon signature.
        // The sound pictures differ by on and off, not by press, so both use the Up look.
        drawIconButton(canvas, Press::Up, [on](cairo_t* cr, double x, double y, double s) { iconSpeaker(cr, x, y, s, on); });
        sink.image(on ? "sound_btn_on.png" : "sound_btn_close.png", canvas);
    }
    // The back button of the menus and views: a plate with a return arrow.
    for (Press press : {Press::Up, Press::Down}) {
        Canvas canvas(200, 110);
        drawButton(canvas, ButtonLook::Plate, press, "", Lang::English);
        // The arrow's square starts at x = (200 - 64) / 2 = 68 and y = (110 - 64) / 2 = 23. The
        // pressed picture moves it down 3 pixels, to 26.
        double s = 64, drop = press == Press::Down ? 3 : 0;
        // The save and restore pair keeps the ink colour and the arrow's line settings from
        // staying on the context.
        cairo_save(canvas.cr());
        setColour(canvas.cr(), palette::ink);
        iconBackArrow(canvas.cr(), (200 - s) / 2, (110 - s) / 2 + drop, s);
        cairo_restore(canvas.cr());
        sink.image(std::string("mainmenu_back_") + pressName(press) + ".png", canvas);
    }
}

// ---- backgrounds, panels, bars ---------------------------------------------------

void woodFrame(cairo_t* cr, double w, double h, double border, std::uint32_t seed) {
    // Both outlines run the same way round, so the winding rule would fill the middle too.
    // Even-odd leaves the inner one open, and fillWood takes the rule over when it clips to this
    // path.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, 0, 0, w, h);
    roundedRect(cr, border, border, w - 2 * border, h - 2 * border, border * 0.6);
    fillWood(cr, 0, 0, w, h, seed);
    cairo_new_path(cr);
    // The fill rule stays on the context, so it is set back before the caller draws anything else.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The dark line is centred on the inner edge and 4 wide, so half of it lies on the wood and
    // half on what is inside. With border 44 the gold line follows 10 pixels further in, at 54.
    roundedRect(cr, border, border, w - 2 * border, h - 2 * border, border * 0.6);
    setColour(cr, rgb(40, 16, 2, 0.85));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    roundedRect(cr, border + 10, border + 10, w - 2 * border - 20, h - 2 * border - 20, border * 0.4);
    setColour(cr, rgb(245, 203, 15, 0.35));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void writeMenuBackground(AssetSink& sink) {
    Canvas canvas(2048, 1536);
    cairo_t* cr = canvas.cr();
    // The felt covers the whole canvas, so it has to come before the frame. The last argument of
    // each call is the seed of its texture.
    paintFelt(cr, 2048, 1536, 21);
    woodFrame(cr, 2048, 1536, 44, 22);
    sink.image("menu_bg.png", canvas);
}

// The full-screen views are drawn at 2208 x 1242 pixels.
constexpr double VIEW_W = 2208, VIEW_H = 1242;

// The settlement background, laid out in its own pixels (y up in the
// view's coordinates): the fan list left, the seats' results right, the
// buttons along the bottom.
void writeSettlementBackground(AssetSink& sink) {
    Canvas canvas{int(VIEW_W), int(VIEW_H)};
    cairo_t* cr = canvas.cr();
    paintFelt(cr, VIEW_W, VIEW_H, 31);
    woodFrame(cr, VIEW_W, VIEW_H, 36, 32);
    // Turns the view's upward y into cairo's downward y: the panel's top edge at 1046 becomes 1242
    // - 1046 = 196.
    auto yDown = [](double yUp) { return VIEW_H - yUp; };
    // One paper panel under the fan list (x 88..1628, y 1022..464) and the
    // seats (captions centred at x 1686, y 986 - 135 i; scores ending near
    // 2072): the captions reach left of the list's edge, so the two share
    // the paper. It ends above the total at y 406, which stands on the felt.
    constexpr double LEFT = 62, RIGHT = 2146, TOP = 1046, BOTTOM = 442, RIM = 22;
    // Inside the 22 pixel rim the paper spans x 84 to 2124 and y 1024 down to 464, which takes in
    // the fan list. The wood ends at 442, leaving 36 pixels of felt above the total at 406.
    drawPanel(cr, LEFT, yDown(TOP), RIGHT - LEFT, TOP - BOTTOM, 26, RIM, 33);
    sink.image("cal_table_bg.png", canvas);
}

// Views with a scrolling list (settings, help, statistics, analysis): the
// list band lies between 182 and 1046 of the 1242 pixels (y up).
void writeListBackgrounds(AssetSink& sink) {
    {
        Canvas canvas{int(VIEW_W), int(VIEW_H)};
        cairo_t* cr = canvas.cr();
        paintFelt(cr, VIEW_W, VIEW_H, 41);
        // Light paper under the list, so the rows' dark brown text reads on it.
        cairo_rectangle(cr, 0, VIEW_H - 1046, VIEW_W, 864);
        // Fills the rectangle set as the current path; the numbers repeated here just place the
        // gradient and the fibres. The band covers 196 to 1060 from the top, leaving 182 below it.
        fillPaper(cr, 0, VIEW_H - 1046, VIEW_W, 864, 44);
        cairo_new_path(cr);
        sink.image("table_background.png", canvas);
    }
    // The two bars have the heights left over by the list band: 196 + 864 + 182 = 1242. Changing
    // one of them means changing the band in table_background.png too.
    for (auto [name, height, top] : {std::tuple{"help_backgroud_top.png", 196, true}, std::tuple{"help_backgroud_bottom.png", 182, false}}) {
        Canvas canvas{int(VIEW_W), height};
        cairo_t* cr = canvas.cr();
        cairo_rectangle(cr, 0, 0, VIEW_W, height);
        fillWood(cr, 0, 0, VIEW_W, height, top ? 42 : 43);
        cairo_new_path(cr);
        // A gold line along the edge that faces the list, and a dark seam.
        double edge = top ? height - 10 : 10;
        // The gold line lies 10 pixels from the list side, at y = 186 in the top bar and y = 10 in
        // the bottom one.
        cairo_move_to(cr, 0, edge);
        cairo_line_to(cr, VIEW_W, edge);
        setColour(cr, rgb(245, 203, 15, 0.6));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // A 3 pixel line centred 1.5 pixels from the edge lies wholly on the canvas; centred on
        // the edge itself, half of it would be cut off.
        cairo_move_to(cr, 0, top ? height - 1.5 : 1.5);
        cairo_line_to(cr, VIEW_W, top ? height - 1.5 : 1.5);
        setColour(cr, rgb(40, 16, 2));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        sink.image(name, canvas);
    }
}

// List rows: light paper bars in two tones, stretched to each row.
void writeBars(AssetSink& sink) {
    // The first index is the row tone, the second picks the top or bottom colour of its gradient.
    const Colour TONES[2][2] = {{rgb(252, 242, 214), rgb(238, 222, 186)}, {rgb(240, 226, 192), rgb(226, 206, 166)}};
    for (int i = 0; i < 2; ++i) {
        Canvas canvas(600, 100);
        cairo_t* cr = canvas.cr();
        roundedRect(cr, 4, 3, 592, 94, 14);
        cairo_pattern_t* g = verticalGradient(3, 97, TONES[i][0], TONES[i][1]);
        cairo_set_source(cr, g);
        // Keeps the path, so the stroke below can outline the same shape.
        cairo_fill_preserve(cr);
        // The context holds its own reference while the pattern is its source, so ours can be
        // dropped here.
        cairo_pattern_destroy(g);
        setColour(cr, rgb(150, 100, 50, 0.7));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        sink.image(numbered("table_bar", i), canvas);
    }
}

void writePanels(AssetSink& sink) {
    {
        Canvas canvas(1000, 600);
        // Drawn before the panel, which covers most of it. Spread by 12 it reaches from 4 to 996
        // across and 8 to 596 down, so it just fits the canvas and shows most below the panel,
        // which ends at 580.
        drawShadow(canvas.cr(), 16, 20, 968, 564, 40, 12, 0.4);
        drawPanel(canvas.cr(), 10, 10, 980, 570, 40, 30, 51);
        sink.image("quit_pannel.png", canvas);
    }
    // Switch background of the in-game menu.
    for (Press press : {Press::Up, Press::Down}) {
        Canvas canvas(130, 130);
        cairo_t* cr = canvas.cr();
        roundedRect(cr, 6, 6, 118, 118, 26);
        // Both states are see-through; the pressed one is denser and gets a thicker, gold outline.
        cairo_set_source_rgba(cr, 0.08, 0.04, 0.0, press == Press::Up ? 0.55 : 0.75);
        cairo_fill_preserve(cr);
        setColour(cr, press == Press::Up ? rgb(171, 147, 63, 0.8) : palette::gold);
        cairo_set_line_width(cr, press == Press::Up ? 2.5 : 4);
        cairo_stroke(cr);
        sink.image(std::string("menu_btn_bg_") + pressName(press) + ".png", canvas);
    }
    // The slide-out menu panel: a bottom piece and a middle piece stretched above it.
    for (bool bottom : {true, false}) {
        Canvas canvas(200, 48);
        cairo_t* cr = canvas.cr();
        // The shape starts 30 pixels above the canvas, so its upper corners are cut off and the
        // two lower ones show. The flat top edge then meets the middle piece at full width.
        if (bottom) roundedRect(cr, 0, -30, 200, 76, 22);
        else cairo_rectangle(cr, 0, 0, 200, 48);
        // Opaque: the hand of the seat behind must not show through.
        cairo_set_source_rgb(cr, 0.1, 0.05, 0.0);
        cairo_fill(cr);
        // The side lines of the bottom piece stop at 30, soon after the corners begin to curve at
        // 24. There the outline has moved in by less than 1 pixel, so the lines still lie on the
        // panel.
        cairo_rectangle(cr, 1, 0, 2, bottom ? 30 : 48);
        cairo_rectangle(cr, 197, 0, 2, bottom ? 30 : 48);
        setColour(cr, rgb(171, 147, 63, 0.8));
        cairo_fill(cr);
        sink.image(bottom ? "game_menu_bg_bottom.png" : "game_menu_bg_midd.png", canvas);
    }
    // The chooser of chows and kongs: a rounded left edge (mirrored for the
    // right) and a middle stretched between them.
    for (bool edge : {true, false}) {
        Canvas canvas(40, 200);
        cairo_t* cr = canvas.cr();
        // The shape is 76 wide on a canvas of 40: its right half is cut off, which leaves the left
        // corners round and the right side straight to join the middle piece.
        if (edge) roundedRect(cr, 2, 2, 76, 196, 24);
        else cairo_rectangle(cr, 0, 2, 40, 196);
        // The edge and the middle piece use the same box and seed, so both get the same grain.
        fillWood(cr, 0, 0, 40, 200, 61);
        cairo_new_path(cr);
        if (edge) roundedRect(cr, 12, 12, 60, 176, 14);
        else cairo_rectangle(cr, 0, 12, 40, 176);
        // The green field spans 12 to 188 in both pieces, so the wooden border above and below it
        // carries on across the joins.
        setColour(cr, rgb(28, 92, 54));
        cairo_fill(cr);
        sink.image(edge ? "cg_sel_pannel_edge.png" : "cg_sel_pannel_midd.png", canvas);
    }
}

void writeComboInk(AssetSink& sink) {
    // The brush stroke behind the main menu's buttons.
    Canvas canvas(600, 190);
    // Builds the stroke from 26 faint bars that lie at random over one another. Each is filled on
    // its own, so overlaps grow darker: five layers of 0.14 come to about 0.53.
    cairo_t* cr = canvas.cr();
    Noise noise(71);
    for (int i = 0; i < 26; ++i) {
        // The centre lies from 40 to 150 and the height from 10 to 32, which keeps each bar
        // between 24 and 166 of the 190 pixels.
        double y = 40 + 110 * noise.next(), h = 10 + 22 * noise.next();
        double x0 = 10 + 40 * noise.next(), x1 = 590 - 40 * noise.next();
        roundedRect(cr, x0, y - h / 2, x1 - x0, h, h / 2);
        cairo_set_source_rgba(cr, 0.03, 0.1, 0.05, 0.14);
        cairo_fill(cr);
    }
    sink.image("comm_btn_ink.png", canvas);
}

// ---- settings controls -----------------------------------------------------------

// The round ivory knob of a radio row or a switch.
void writeKnob(AssetSink& sink, const char* name, int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    // Leaves the disc's outline as the current path, which the stroke below relies on. For size 60
    // the disc's radius is 30 - 5 = 25.
    drawRaisedDisc(cr, size / 2.0, Colour{1, 0.98, 0.9, 1}, Colour{0.8, 0.7, 0.5, 1});
    setColour(cr, palette::woodDark);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    sink.image(name, canvas);
}

// Draws the slider tracks, the knobs, the switch backgrounds and the segments. The file names are
// fixed texts and carry no language.
void writeSettingControls(AssetSink& sink) {
    for (bool on : {false, true}) {
        Canvas canvas(500, 30);
        cairo_t* cr = canvas.cr();
        // The radius is half the height of 22, so the ends are full half circles.
        roundedRect(cr, 2, 4, 496, 22, 11);
        cairo_pattern_t* g = on ? verticalGradient(4, 26, rgb(250, 214, 90), rgb(196, 140, 30))
                                : verticalGradient(4, 26, rgb(90, 60, 36), rgb(140, 104, 70));
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        setColour(cr, rgb(60, 30, 8));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        sink.image(on ? "radio_bg_on.png" : "radio_bg_off.png", canvas);
    }
    writeKnob(sink, "radio_circle_on.png", 60);
    writeKnob(sink, "switch_circle_on.png", 64);
    // Name, top colour and bottom colour. The mask has the same white twice, which makes its
    // gradient a flat fill.
    const std::tuple<const char*, Colour, Colour> SWITCH[] = {
        {"switch_bg_mask.png", rgb(255, 255, 255), rgb(255, 255, 255)},
        {"switch_bg_on.png", rgb(46, 150, 98), palette::jadeDark},
        {"switch_bg_off.png", rgb(214, 196, 160), rgb(176, 150, 110)},
    };
    for (const auto& [name, top, bottom] : SWITCH) {
        Canvas canvas(160, 64);
        cairo_t* cr = canvas.cr();
        // One outline serves all three pictures, so the mask matches the shape of both backgrounds
        // exactly. Draw a changed shape here, not for one of them alone.
        roundedRect(cr, 1, 1, 158, 62, 31);
        cairo_pattern_t* g = verticalGradient(0, 64, top, bottom);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        sink.image(name, canvas);
    }
    // Segments: light when not chosen (ink labels), dark when chosen (light labels).
    for (bool down : {false, true}) {
        Canvas canvas(380, 100);
        cairo_t* cr = canvas.cr();
        roundedRect(cr, 4, 6, 372, 88, 20);
        cairo_pattern_t* g = down ? verticalGradient(6, 94, rgb(130, 62, 20), rgb(84, 34, 8))
                                  : verticalGradient(6, 94, palette::paper, palette::paperDark);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        setColour(cr, palette::woodDark);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        sink.image(down ? "segmentedDown.png" : "segmentedUp.png", canvas);
    }
}

// ---- words ---------------------------------------------------------------------

void writeGoldTitle(AssetSink& sink, const std::string& name, const std::string& text, Lang lang, int w, int h, double sizeFactor) {
    // The style grows with the height: for h = 160 the outline is 4 and the shadow 4.8. The lower
    // limits of 2 and 3 take effect below heights of 80 and 100.
    Canvas canvas(w, h);
    TextStyle style;
    style.lang = lang;
    style.size = h * sizeFactor;
    style.colour = palette::gold;
    style.outline = std::max(2.0, h * 0.025);
    style.outlineColour = palette::inkDeep;
    style.shadow = std::max(3.0, h * 0.03);
    drawText(canvas.cr(), text, 10, 10, w - 20, h - 20, style);
    sink.image(name, canvas);
}

// The settlement's seat captions, ink on its paper panel: one text size for
// all four of a language (the one that fits the longest), so no caption
// looks smaller than the others.
void writeSeatCaptions(AssetSink& sink, const std::pair<const char*, Texts> (&seats)[4], Lang lang) {
    constexpr int W = 220, H = 100, PAD = 4;
    // Never written out; it lends its context for measuring the text.
    Canvas probe(W, H);
    TextStyle style;
    style.lang = lang;
    style.size = H * 0.62;
    style.colour = palette::ink;
    // Each pass starts from the size the last one left, and fittedTextSize never enlarges, so the
    // final size fits all four captions. If one takes 62 down to 58.28, the next is tried at
    // 58.28.
    for (const auto& seat : seats)
        style.size = fittedTextSize(probe.cr(), seat.second[int(lang)], W - 2 * PAD, H - 2 * PAD, style);
    for (const auto& [base, texts] : seats) {
        Canvas canvas(W, H);
        // The same box as in the measuring loop, so the fitting inside drawText accepts the shared
        // size unchanged.
        drawText(canvas.cr(), texts[int(lang)], PAD, PAD, W - 2 * PAD, H - 2 * PAD, style);
        sink.image(numbered(base, int(lang)), canvas);
    }
}

void writeWords(AssetSink& sink) {
    const Texts TITLE = {"Official\nMahjong", "國標麻將", "国标麻将"};
    const Texts POINTS = {"Points to win", "起和番數", "起和番数"};
    const Texts HELP = {"Help", "幫助", "帮助"};
    // writeSeatCaptions takes a reference to an array of exactly four, so adding a seat means
    // changing its parameter as well.
    const std::pair<const char*, Texts> SEATS[] = {
        {"cal_you", {"You", "自己", "自己"}},
        {"cal_right", {"Right", "下家", "下家"}},
        {"cal_opposite", {"Opposite", "對家", "对家"}},
        {"cal_left", {"Left", "上家", "上家"}},
    };
    for (Lang lang : ALL_LANGS) {
        int l = int(lang);
        // The English title has two lines, so it starts smaller: 380 x 0.42 is about 160 pixels,
        // against 209 for the Chinese ones.
        writeGoldTitle(sink, numbered("game_title", l), TITLE[l], lang, 1000, 380, lang == Lang::English ? 0.42 : 0.55);
        writeGoldTitle(sink, numbered("points_to_win_word", l), POINTS[l], lang, 900, 160, 0.62);
        writeGoldTitle(sink, numbered("mainmenu_help_title", l), HELP[l], lang, 500, 150, 0.62);
        writeSeatCaptions(sink, SEATS, lang);
    }
    // Settlement digits and signs, in ink.
    constexpr int W = 56, H = 84;
    // One strip of ten equal cells. Digit d starts at x = 56 d, so 7 takes 392 to 448, and a
    // reader can cut it out by its value.
    Canvas digits(W * 10, H);
    TextStyle style;
    style.size = H * 0.95;
    style.colour = palette::ink;
    for (int d = 0; d < 10; ++d) drawText(digits.cr(), std::to_string(d), d * W, 0, W, H, style);
    sink.image("cal_number.png", digits);
    for (auto [name, plus] : {std::pair{"cal_plus.png", true}, std::pair{"cal_dec.png", false}}) {
        Canvas sign(W, H);
        cairo_t* cr = sign.cr();
        setColour(cr, plus ? palette::jade : palette::red);
        // The bar runs from x 8 to 48 and y 37 to 47. The plus adds an upright of the same length,
        // x 23 to 33 and y 22 to 62, and one fill paints both.
        cairo_rectangle(cr, 8, H / 2.0 - 5, W - 16, 10);
        if (plus) cairo_rectangle(cr, W / 2.0 - 5, H / 2.0 - (W - 16) / 2.0, 10, W - 16);
        cairo_fill(cr);
        sink.image(name, sign);
    }
}

}  // namespace

// Adds to the end of the list and leaves the jobs already in it alone. A new write function has to
// be entered here to be run through the list.
void addMenuArtJobs(JobList& jobs) {
    jobs.push_back({"word buttons", writeWordButtons});
    jobs.push_back({"icon buttons", writeIconButtons});
    jobs.push_back({"menu background", writeMenuBackground});
    jobs.push_back({"settlement background", writeSettlementBackground});
    jobs.push_back({"list backgrounds", writeListBackgrounds});
    jobs.push_back({"list bars", writeBars});
    jobs.push_back({"panels", writePanels});
    jobs.push_back({"button ink", writeComboInk});
    jobs.push_back({"setting controls", writeSettingControls});
    jobs.push_back({"words", writeWords});
}

}  // namespace assetgen
