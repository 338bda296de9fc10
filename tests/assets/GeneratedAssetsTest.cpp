// Checks of the generated resource folder: everything the game names exists,
// exactly the listed images are encrypted, every image and sound is usable.
#include "ImageCrypto.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

// Asset names in this test are paths relative to this folder. filesWithExtension brings the files
// it finds into the same form, so names from the lists and from the disk compare equal.
const fs::path RESOURCES = MJ_RESOURCE_DIR;

// A file that cannot be opened gives an empty vector and no error, so a caller has to notice it by
// a size or format check.
Bytes readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Two hex digits make one byte, "1f" becoming 31. The text is parsed on the first call and the
// result shared by later ones.
const Bytes& imageKey() {
    static const Bytes key = [] {
        const std::string hex = MJ_IMAGE_KEY_HEX;
        Bytes bytes;
        for (std::size_t i = 0; i < hex.size(); i += 2) bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        return bytes;
    }();
    return key;
}

// ---- names ------------------------------------------------------------------

using Domain = std::vector<std::string>;

// Both ends are included: range(1, 3) is "1", "2", "3". With from above to the domain is empty,
// and expand then returns no names at all for a pattern that uses it.
Domain range(int from, int to) {
    Domain d;
    for (int i = from; i <= to; ++i) d.push_back(std::to_string(i));
    return d;
}
// PATTERNS copies FACE_SETS and SUITS while the program starts. Constants of one source file are
// initialised in the order they are defined, so these two must stay above it.
const Domain FACE_SETS = {"player0_hand_pai", "player0_pushdown", "right_pushdown", "duimian_pushdown", "left_pushdown"};
const Domain SUITS = {"wan", "tong", "tiao"};

// Replaces each %s / %d of the pattern in turn by a value of its domain.
std::vector<std::string> expand(const std::string& pattern, const std::vector<Domain>& domains) {
    // Begins with one empty prefix, and each placeholder multiplies the list by the size of its
    // domain. "%s_%d.png" with {wan, tong} and range(1, 3) gives six names, from wan_1.png to
    // tong_3.png, the last placeholder varying fastest.
    std::vector<std::string> names = {""};
    std::size_t from = 0, arg = 0;
    // Stepping by two takes a placeholder to be '%' and one letter, so a form such as "%02d" does
    // not fit here. A pattern with more placeholders than domains makes domains.at throw; surplus
    // domains are ignored.
    for (std::size_t at; (at = pattern.find('%', from)) != std::string::npos; from = at + 2, ++arg) {
        std::vector<std::string> next;
        for (const auto& prefix : names)
            for (const auto& value : domains.at(arg)) next.push_back(prefix + pattern.substr(from, at - from) + value);
        names = next;
    }
    // Adds the text after the last placeholder, which is the whole pattern when it has none.
    for (auto& name : names) name += pattern.substr(from);
    return names;
}

struct Pattern {
    // Also the key by which the test of the game's sources finds an entry, so it must be spelled
    // exactly as the literal there. That is why two entries may expand to the same names, as the
    // two Arabic ones do.
    std::string format;
    // One domain for each placeholder, in the order they stand in the format.
    std::vector<Domain> domains;
};

// Every name pattern of the game with the ranges it is used with.
const std::vector<Pattern> PATTERNS = {
    {"%s_%s_%d.png", {FACE_SETS, SUITS, range(1, 9)}},
    {"%s_zi_%d.png", {FACE_SETS, range(1, 7)}},
    {"%s_%s_%d_arabic.png", {FACE_SETS, {"wan"}, range(1, 9)}},
    {"%s_wan_%d_arabic.png", {FACE_SETS, range(1, 9)}},
    {"player0_flower_pai_%d.png", {range(1, 8)}},
    {"flower_effect_%d.png", {range(0, 4)}},
    {"dice_npc%d_%d.png", {{"0", "2", "3"}, range(0, 8)}},
    {"cal_you_%d.png", {range(0, 2)}},
    {"cal_right_%d.png", {range(0, 2)}},
    {"cal_opposite_%d.png", {range(0, 2)}},
    {"cal_left_%d.png", {range(0, 2)}},
    {"%s_%d_boy.wav", {SUITS, range(1, 9)}},
    {"%s_%d_girl.wav", {SUITS, range(1, 9)}},
    {"zi_%d_boy.wav", {range(0, 6)}},
    {"zi_%d_girl.wav", {range(0, 6)}},
    {"wan_%d_boy.wav", {range(1, 9)}}, {"wan_%d_girl.wav", {range(1, 9)}},
    {"tiao_%d_boy.wav", {range(1, 9)}}, {"tiao_%d_girl.wav", {range(1, 9)}},
    {"tong_%d_boy.wav", {range(1, 9)}}, {"tong_%d_girl.wav", {range(1, 9)}},
};

// The names the game's screens use, as the game's documents list them;
// held apart from the generator so that a forgotten picture shows here.
std::vector<std::string> requiredNames() {
    std::vector<std::string> names = {
        "fonts/fangzheng_beiwei_jianti.ttf", "fonts/fangzheng_beiwei_fanti.ttf",
        // table
        "game_bg.png", "right_hand.png", "duimian_hand.png", "left_hand.png", "player02_angang.png",
        "left_right_angang.png", "center_big_baipai.png", "player0_hand_baipai.png", "player0_pushdown_baipai.png",
        "duimian_pushdown_baipai.png", "leftright_pushdown_baipai.png", "number0.png", "dec_operator.png", "dice.png",
        "coin.png", "cpgh_back.png", "chi_pannel_back_up0.png", "chi_pannel_back_up1.png", "chi_pannel_down0.png",
        "chi_pannel_down1.png", "cg_sel_pannel_edge.png", "cg_sel_pannel_midd.png",
        // settlement
        "cal_table_bg.png", "cal_number.png", "cal_plus.png", "cal_dec.png", "table_bar_0.png", "table_bar_1.png",
        // main menu
        "menu_bg.png", "comm_btn_ink.png", "mainmenu_back_up.png", "mainmenu_back_down.png",
        // in-game menu
        "menu_btn_bg_up.png", "menu_btn_bg_down.png", "menu_btn_up.png", "menu_btn_down.png",
        "game_menu_bg_bottom.png", "game_menu_bg_midd.png", "sound_btn_on.png", "sound_btn_close.png",
        // settings, help, statistics, quit
        "table_background.png", "help_backgroud_top.png", "help_backgroud_bottom.png", "radio_bg_off.png",
        "radio_bg_on.png", "radio_circle_on.png", "switch_bg_mask.png", "switch_bg_off.png", "switch_bg_on.png",
        "switch_circle_on.png", "segmentedDown.png", "segmentedUp.png", "quit_pannel.png",
        // sounds
        "chi_boy.wav", "peng_boy.wav", "gang_boy.wav", "hu_boy.wav", "buhua_boy.wav", "chi_girl.wav",
        "peng_girl.wav", "gang_girl.wav", "hu_girl.wav", "buhua_girl.wav", "dice.wav", "push.wav", "da.wav",
        "huangpai.wav",
    };
    auto add = [&names](const std::string& pattern, const std::vector<Domain>& domains) {
        for (const auto& n : expand(pattern, domains)) names.push_back(n);
    };
    // Some patterns overlap, such as the sounds by suit and those with the suit written out, so
    // the list holds duplicates. An absent file may therefore be reported twice.
    for (const Pattern& p : PATTERNS) add(p.format, p.domains);
    // Per-language pictures: the suffixes each name is used with.
    const Domain ALL = range(0, 2), EN_ZH = range(0, 1);
    // The number is the language: flower_word gives flower_word_0.png to flower_word_2.png. A base
    // name belongs in the loop whose suffixes and language range it really has, or the test asks
    // for pictures that need not exist.
    for (const char* base : {"flower_word", "tiles_left", "feng_ju", "zhuangjia", "game_title", "points_to_win_word",
                             "mainmenu_help_title"})
        add(std::string(base) + "_%d.png", {ALL});
    add("waste_word_%d.png", {EN_ZH});
    // Two button states in three languages, so six pictures for a name: pass_up_0.png to
    // pass_down_2.png. The names in the next loop have two languages and so four pictures.
    for (const char* base : {"pass", "new_game", "round_statics", "cal_game", "winlost", "complete_scoringhands", "quit_ok"})
        add(std::string(base) + "_%s_%d.png", {{"up", "down"}, ALL});
    for (const char* base : {"chow", "pung", "kong", "win", "self_drawn", "new_round", "cal_back", "topscore",
                             "quit_cancel", "point0", "point4", "point8"})
        add(std::string(base) + "_%s_%d.png", {{"up", "down"}, EN_ZH});
    // Here the language is a word and stands before the state, as in playgame_english_up.png.
    for (const char* base : {"playgame", "resumegame", "statistics"})
        add(std::string(base) + "_%s_%s.png", {{"english", "traditional", "simple"}, {"up", "down"}});
    add("resumegame_%s_gray.png", {{"english", "traditional", "simple"}});
    add("btn_%s_%s.png", {{"english", "traditional", "simple"}, {"up", "down"}});
    for (const char* base : {"mainmenu_btn_setting", "mainmenu_btn_help", "mainmenu_btn_gm", "menu_btn_quit",
                             "menu_btn_setting", "menu_btn_help", "menu_btn_situation", "menu_btn_exposed",
                             "menu_btn_complete"})
        add(std::string(base) + "_%s.png", {{"up", "down"}});
    return names;
}

// Keeps the order of the given names; an empty result means that they all exist.
std::vector<std::string> missing(const std::vector<std::string>& names) {
    std::vector<std::string> absent;
    for (const auto& n : names)
        if (!fs::exists(RESOURCES / n)) absent.push_back(n);
    return absent;
}

// An empty list gives an empty string. The tests compare the result with "", so a failure prints
// the whole list, one name to a line, and not just the first fault.
std::string join(const std::vector<std::string>& names) {
    std::string all;
    for (const auto& n : names) all += "\n  " + n;
    return all;
}

// The length is compared first because the sizes are unsigned: for a string shorter than the tail
// the subtraction would wrap to a huge position.
bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A string literal that names an asset file or a pattern of names.
bool looksLikeAssetName(const std::string& s) {
    if (!(endsWith(s, ".png") || endsWith(s, ".wav") || endsWith(s, ".ttf"))) return false;
    // Pieces glued to a built name ("_boy.wav") are not names.
    if (s[0] == '_' || s[0] == '.') return false;
    // A space or a colon rules a literal out, so a message such as "missing dice.png" is not taken
    // for a name. '%' is let through to keep patterns, '/' to keep names in subfolders.
    return std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || std::strchr("_%/.", c); });
}

// Quoted asset names and name patterns in the game's sources.
std::set<std::string> assetNamesInSources() {
    // A set, so a name used in several places is checked and reported once.
    std::set<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(MJ_SOURCE_DIR) / "Classes")) {
        std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        std::ifstream in(entry.path());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Takes the quotes of the file in pairs, in order, without parsing C++; quoted text inside
        // comments is therefore collected too. A quote without a partner ends the scan of that
        // file.
        for (std::size_t open = text.find('"'); open != std::string::npos;) {
            std::size_t close = text.find('"', open + 1);
            if (close == std::string::npos) break;
            std::string literal = text.substr(open + 1, close - open - 1);
            if (looksLikeAssetName(literal)) found.insert(literal);
            open = text.find('"', close + 1);
        }
    }
    return found;
}

// ---- file formats --------------------------------------------------------------

const unsigned char PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Looks at the signature alone, which is enough to tell a plainly stored image from an encrypted
// one. Whether the picture is whole is for decodePng to find out.
bool isPng(const Bytes& b) { return b.size() > 8 && std::memcmp(b.data(), PNG_SIGNATURE, 8) == 0; }

struct PngSize {
    int width = 0, height = 0;
};

// Decodes the whole image; (0, 0) when it is not a valid PNG.
PngSize decodePng(const Bytes& bytes) {
    // The read callback has to be a plain function pointer, so its lambda cannot capture; the
    // bytes and the position reached travel through cairo's closure pointer instead.
    struct Reader {
        const Bytes* b;
        std::size_t at;
    } reader{&bytes, 0};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(
        [](void* c, unsigned char* data, unsigned int n) {
            auto* r = static_cast<Reader*>(c);
            // Cairo expects exactly n bytes or an error. A file cut short thus ends in an error
            // status and not in a picture with missing rows.
            if (r->at + n > r->b->size()) return CAIRO_STATUS_READ_ERROR;
            std::memcpy(data, r->b->data() + r->at, n);
            r->at += n;
            return CAIRO_STATUS_SUCCESS;
        },
        &reader);
    PngSize size;
    // Cairo returns a surface object on failure as well, so the status decides whether the size
    // counts, and the surface is destroyed in both cases.
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) size = {cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
    cairo_surface_destroy(s);
    return size;
}

// Held apart from the game's own rule: the images the game loads through
// the decrypting loader.
bool listedAsEncrypted(const std::string& name) {
    // A change to this list or to the faces below also changes the total expected at the end of
    // ExactlyTheListedImagesAreEncryptedAndAllDecode.
    static const std::set<std::string> ENCRYPTED_FILES = {
        "right_hand.png", "duimian_hand.png", "left_hand.png", "player02_angang.png", "left_right_angang.png",
        "center_big_baipai.png", "player0_hand_baipai.png", "player0_pushdown_baipai.png",
        "duimian_pushdown_baipai.png", "leftright_pushdown_baipai.png", "player0_flower_pai_1.png",
        "player0_flower_pai_5.png"};
    // Faces number 1 and 7 of every suit in every set, Chinese or Arabic.
    static const std::set<std::string> FACES_1_AND_7 = [] {
        // Builds 16 names for each set, 80 together, though PATTERNS has Arabic faces just for
        // wan. The surplus names do no harm: the set is asked about given names and is not itself
        // a list of files that must exist.
        std::set<std::string> names;
        for (const auto& set : FACE_SETS)
            for (const char* suit : {"wan", "tong", "tiao", "zi"})
                for (const char* number : {"1", "7"})
                    for (const char* variant : {"", "_arabic"})
                        names.insert(set + "_" + suit + "_" + number + variant + ".png");
        return names;
    }();
    return ENCRYPTED_FILES.count(name) || FACES_1_AND_7.count(name);
}

// Gives the PNG bytes whichever way the image is stored, so size checks need not know which images
// are encrypted.
Bytes loadImageBytes(const std::string& name) {
    Bytes bytes = readFile(RESOURCES / name);
    return listedAsEncrypted(name) ? aes_ecb_decrypt(bytes, imageKey()) : bytes;
}

PngSize imageSize(const std::string& name) { return decodePng(loadImageBytes(name)); }

std::vector<std::string> filesWithExtension(const std::string& ext) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(RESOURCES))
        if (entry.is_regular_file() && entry.path().extension() == ext)
            names.push_back(fs::relative(entry.path(), RESOURCES).generic_string());
    // Directory order is unspecified; sorting keeps the fault lists the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(GeneratedAssets, EveryNameTheScreensUseExists) {
    EXPECT_EQ(join(missing(requiredNames())), "");
}

TEST(GeneratedAssets, EveryNameInTheGameSourcesExists) {
    std::vector<std::string> absent, unknownPatterns;
    for (const std::string& name : assetNamesInSources()) {
        if (name.find('%') == std::string::npos) {
            if (!fs::exists(RESOURCES / name)) absent.push_back(name);
            continue;
        }
        // The sources show a pattern but not the values put into it, so those come from PATTERNS.
        // An unknown pattern fails the test instead of being skipped, as its files would otherwise
        // go unchecked.
        auto known = std::find_if(PATTERNS.begin(), PATTERNS.end(), [&](const Pattern& p) { return p.format == name; });
        if (known == PATTERNS.end()) {
            unknownPatterns.push_back(name);
            continue;
        }
        // Names the pattern too, since the expanded file name does not occur in the sources and
        // could not be searched for there.
        for (const auto& expanded : missing(expand(known->format, known->domains))) absent.push_back(expanded + " (from " + name + ")");
    }
    EXPECT_EQ(join(absent), "") << "asset names used by the game but not generated";
    EXPECT_EQ(join(unknownPatterns), "") << "name patterns whose ranges this test does not know: add them to PATTERNS";
}

TEST(GeneratedAssets, ExactlyTheListedImagesAreEncryptedAndAllDecode) {
    std::vector<std::string> faults;
    // The loop meets files that exist, so a listed image that was not generated causes no fault in
    // it. Counting the listed ones found reveals the gap: there must be 62.
    std::size_t encrypted = 0;
    for (const std::string& name : filesWithExtension(".png")) {
        Bytes bytes = readFile(RESOURCES / name);
        if (listedAsEncrypted(name)) {
            ++encrypted;
            // The checks run from cheap to costly: a PNG signature means the file was not
            // encrypted, and a length off the 16-byte AES block is reported before decryption is
            // tried.
            if (isPng(bytes)) faults.push_back(name + ": stored plain");
            else if (bytes.size() % 16) faults.push_back(name + ": not whole AES blocks");
            else if (decodePng(aes_ecb_decrypt(bytes, imageKey())).width == 0) faults.push_back(name + ": does not decrypt to a PNG");
        } else if (decodePng(bytes).width == 0) {
            // An image encrypted without being listed ends here too, because its stored bytes do
            // not decode.
            faults.push_back(name + ": not a plain PNG");
        }
    }
    EXPECT_EQ(join(faults), "");
    // 5 sets x (4 suits x 2 + 2 Arabic) faces, 2 flowers and 10 bodies and backs.
    EXPECT_EQ(encrypted, 5u * 10u + 2u + 10u);
}

TEST(GeneratedAssets, GridImagesCutIntoWholeCells) {
    struct Grid {
        const char* name;
        int columns;
    };
    for (const Grid& g : {Grid{"number0.png", 10}, Grid{"cal_number.png", 10}, Grid{"dice.png", 6},
                          Grid{"feng_ju_0.png", 6}, Grid{"feng_ju_1.png", 6}, Grid{"feng_ju_2.png", 6}}) {
        PngSize size = imageSize(g.name);
        // Needed beside the check below: a failed decode gives width 0, and 0 divides evenly by
        // any column count.
        EXPECT_GT(size.width, 0) << g.name;
        EXPECT_EQ(size.width % g.columns, 0) << g.name;
    }
}

// A face is drawn onto its body at the body's scale, offset from the left by
// a fixed fraction of the face width: the body must leave the same margin
// on the right, or every face sits off-centre.
TEST(GeneratedAssets, FacesAreCentredOnTheirBodies) {
    struct Fit {
        const char* body;
        const char* face;
        double leftFraction;
    };
    // One face stands for its whole set, because EachFaceSetHasOneSizeAndItsOrientation checks
    // that the set shares one size. The flower tiles are not among those sets and have a row of
    // their own.
    const Fit FITS[] = {
        {"player0_hand_baipai.png", "player0_hand_pai_wan_1.png", 0.126},
        {"center_big_baipai.png", "player0_hand_pai_zi_5.png", 0.126},
        {"player0_hand_baipai.png", "player0_flower_pai_3.png", 0.109},
        {"player0_pushdown_baipai.png", "player0_pushdown_tong_3.png", 0.13},
        {"duimian_pushdown_baipai.png", "duimian_pushdown_tiao_4.png", 0.13},
        {"leftright_pushdown_baipai.png", "right_pushdown_wan_2.png", 0.13},
        {"leftright_pushdown_baipai.png", "left_pushdown_zi_3.png", 0.13},
    };
    for (const Fit& f : FITS) {
        PngSize body = imageSize(f.body), face = imageSize(f.face);
        // What remains after the left margin and the face. A face 100 wide with fraction 0.13
        // starts at 13 and ends at 113, so a body 126 wide leaves 13 on the right as well. The
        // check below lets the margins differ by up to 3 pixels.
        double rightMargin = body.width - face.width * (1 + f.leftFraction);
        EXPECT_NEAR(rightMargin, face.width * f.leftFraction, 3.0) << f.face << " on " << f.body;
        EXPECT_LT(face.height, body.height) << f.face << " on " << f.body;
    }
}

TEST(GeneratedAssets, EachFaceSetHasOneSizeAndItsOrientation) {
    struct Set {
        const char* prefix;
        bool sideways;
    };
    for (const Set& s : {Set{"player0_hand_pai_", false}, Set{"player0_pushdown_", false}, Set{"duimian_pushdown_", false},
                         Set{"right_pushdown_", true}, Set{"left_pushdown_", true}}) {
        // Collects the distinct sizes, so one entry means that the faces agree. A face that does
        // not decode adds (0, 0) and shows up as a second size.
        std::set<std::pair<int, int>> sizes;
        for (const std::string& name : filesWithExtension(".png"))
            if (name.rfind(s.prefix, 0) == 0 && name.find("baipai") == std::string::npos) {  // not the body
                PngSize size = imageSize(name);
                sizes.insert({size.width, size.height});
            }
        // Must be an ASSERT: with no matching file the set is empty, and the next line would
        // dereference its end.
        ASSERT_EQ(sizes.size(), 1u) << s.prefix;
        auto [w, h] = *sizes.begin();
        // Sideways means wider than high; a square face would count as upright.
        EXPECT_EQ(w > h, s.sideways) << s.prefix;
    }
}

TEST(GeneratedAssets, SoundsAreShortMonoWavesThatAreNotSilent) {
    std::vector<std::string> faults;
    for (const std::string& name : filesWithExtension(".wav")) {
        Bytes b = readFile(RESOURCES / name);
        // The length is tested first, so the two comparisons and the sample loop stay within the
        // bytes.
        if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4)) {
            faults.push_back(name + ": not a WAVE file");
            continue;
        }
        // sox writes a 44-byte header for 16-bit PCM: samples follow.
        int peak = 0;
        // Samples are little-endian: bytes 0x00 0x80 form 0x8000, which the cast to int16_t turns
        // into -32768. Widening to int before abs lets 32768 fit. The bound i + 1 skips an odd
        // last byte.
        for (std::size_t i = 44; i + 1 < b.size(); i += 2) peak = std::max(peak, std::abs(int(int16_t(b[i] | b[i + 1] << 8))));
        // Two bytes a sample and 22050 samples a second, so 44100 bytes after the header last one
        // second. The rate is not read from the header; a generator using another one needs a new
        // figure here.
        double seconds = (b.size() - 44) / 2.0 / 22050.0;
        // 8000 is about a quarter of the largest 16-bit sample, 32767.
        if (peak < 8000) faults.push_back(name + ": nearly silent");
        if (seconds < 0.03 || seconds > 2.5) faults.push_back(name + ": " + std::to_string(seconds) + " s long");
    }
    EXPECT_EQ(join(faults), "");
}

TEST(GeneratedAssets, FontFilesAreTwoDifferentTrueTypeFaces) {
    Bytes simplified = readFile(RESOURCES / "fonts/fangzheng_beiwei_jianti.ttf");
    Bytes traditional = readFile(RESOURCES / "fonts/fangzheng_beiwei_fanti.ttf");
    for (const Bytes* font : {&simplified, &traditional}) {
        // Stops the test before memcmp could read from an empty vector, which is what readFile
        // gives for an absent font.
        ASSERT_GT(font->size(), 12u);
        EXPECT_EQ(std::memcmp(font->data(), "\x00\x01\x00\x00", 4), 0) << "not a TrueType font";
    }
    // Catches one font stored under both names, which the checks above would accept.
    EXPECT_NE(simplified, traditional);
}
