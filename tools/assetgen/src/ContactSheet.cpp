/*
 * Lays out the PNG files of a folder on one large picture, with a band of composed tiles above a
 * grid of labelled cells. Names are collected and sorted first, since their number fixes the
 * height of the canvas. The band fetches its pictures through a cache because it repeats many of
 * them, while the grid decodes one image at a time and frees it. Both go through the same reading
 * and decoding steps, and a picture that fails to decode leaves a gap in the band or a marked cell
 * in the grid.
 */
#include "ContactSheet.h"

#include "ImageNames.h"
#include "Painter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

namespace fs = std::filesystem;

namespace assetgen {

namespace {

// Read position for cairo's stream callback, which asks for the bytes in pieces. It borrows the
// vector, which must outlive the decoding.
struct PngReader {
    const std::vector<unsigned char>* bytes;
    std::size_t offset = 0;
};

// Cairo returns a surface object even on failure, with the error in its status. Callers must
// therefore check cairo_surface_status instead of testing for null, and must destroy the surface
// in either case.
cairo_surface_t* decodePng(const std::vector<unsigned char>& bytes) {
    PngReader reader{&bytes};
    auto read = [](void* closure, unsigned char* data, unsigned int length) {
        auto* r = static_cast<PngReader*>(closure);
        // Asking for more than is left is an error, so an empty or truncated file ends up as a
        // surface with an error status.
        if (r->offset + length > r->bytes->size()) return CAIRO_STATUS_READ_ERROR;
        std::copy_n(r->bytes->data() + r->offset, length, data);
        r->offset += length;
        return CAIRO_STATUS_SUCCESS;
    };
    return cairo_image_surface_create_from_png_stream(read, &reader);
}

// Sizes in sheet pixels. Twelve columns of 240 make the sheet 2880 wide, and each grid row takes
// 240 + 34 = 274.
constexpr int CELL_W = 240, CELL_H = 240, LABEL_H = 34, COLUMNS = 12, PREVIEW_H = 560;

// The PNG bytes of an image of the folder, decrypted when the game stores it
// encrypted; no bytes when the file cannot be read.
std::vector<unsigned char> readImage(const std::string& folder, const std::string& name, const ImageKey& key) {
    std::string path = (fs::path(folder) / name).string();
    if (IsEncryptedImageName(name)) return readBinaryFileAndDecypt(path, key);
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Decodes each image once, however often the preview paints it.
class ImageLoader {
public:
    ImageLoader(std::string folder, const ImageKey& key) : folder_(std::move(folder)), key_(key) {}
    ~ImageLoader() {
        for (auto& [name, s] : loaded_) cairo_surface_destroy(s);
    }
    // Null when the image is missing or broken.
    cairo_surface_t* load(const std::string& name) {
        auto it = loaded_.find(name);
        // A failed surface is cached as well, so a missing image is tried once and then keeps
        // giving null.
        if (it == loaded_.end()) it = loaded_.emplace(name, decodePng(readImage(folder_, name, key_))).first;
        // The pointer is borrowed: the loader destroys the surface in its destructor, so callers
        // must neither free it nor keep it longer than the loader.
        return cairo_surface_status(it->second) == CAIRO_STATUS_SUCCESS ? it->second : nullptr;
    }

private:
    std::string folder_;
    ImageKey key_;
    // Holds the one reference to each surface, including those with an error status.
    std::map<std::string, cairo_surface_t*> loaded_;
};

void paintImage(cairo_t* cr, cairo_surface_t* image, double x, double y, double scale) {
    if (!image) return;
    cairo_save(cr);
    // Translating before scaling keeps x and y in sheet pixels. The other way round they would be
    // multiplied by the scale.
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// A tile as the table draws it: the body, then the face at the body's scale,
// offset by fractions of the face size.
void paintTile(cairo_t* cr, ImageLoader& images, const std::string& body, const std::string& face, double x, double y,
               double scale, double dx, double dy) {
    cairo_surface_t* b = images.load(body);
    cairo_surface_t* f = images.load(face);
    paintImage(cr, b, x, y, scale);
    // The face's size is needed for its offset, so a missing face leaves the bare body. With dx
    // 0.126, a face 100 pixels wide at scale 0.8 is moved right by 10.08 pixels.
    if (f) {
        double fw = cairo_image_surface_get_width(f), fh = cairo_image_surface_get_height(f);
        paintImage(cr, f, x + dx * fw * scale, y + dy * fh * scale, scale);
    }
}

// The top band of the sheet: tiles composed from bodies and faces, in the
// overlaps the table uses, to check centring and orientation.
void paintTablePreview(cairo_t* cr, ImageLoader& images, double width) {
    paintFelt(cr, width, PREVIEW_H, 5);
    const char* hand[] = {"wan_1", "wan_5_arabic", "tong_7", "tiao_1", "tiao_9", "zi_1", "zi_5", "zi_6", "zi_7"};
    double x = 20;
    for (const char* face : hand) {
        paintTile(cr, images, "player0_hand_baipai.png", std::string("player0_hand_pai_") + face + ".png", x, 270, 0.8, 0.126, 0.469);
        // The step is about 140.5 pixels, slightly less than the 144 of 180 at scale 0.8.
        x += 180 * 0.8 * (1 - 1.0 / 41);
    }
    paintTile(cr, images, "player0_hand_baipai.png", "player0_flower_pai_5.png", x + 30, 270, 0.8, 0.109, 0.47);
    paintTile(cr, images, "center_big_baipai.png", "player0_hand_pai_zi_5.png", x + 220, 230, 1.0, 0.126, 0.469);
    // Discard rows of seats 0 and 2 (rows overlap to 0.716 of a tile).
    const char* lying[] = {"wan_3", "tong_1", "tiao_7", "zi_2", "zi_7", "wan_9"};
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 6; ++i) {
            // Adding the row to the index shifts the second row by one face, so each column shows
            // two different ones. The rows lie about 70.5 pixels apart and the lower one is
            // painted later, over the upper.
            paintTile(cr, images, "duimian_pushdown_baipai.png", std::string("duimian_pushdown_") + lying[(i + row) % 6] + ".png",
                      30 + i * 77, 20 + row * 123 * 0.716 * 0.8, 0.8, 0.13, 0.032);
            paintTile(cr, images, "player0_pushdown_baipai.png", std::string("player0_pushdown_") + lying[(i + row) % 6] + ".png",
                      560 + i * 77, 20 + row * 123 * 0.716 * 0.8, 0.8, 0.13, 0.032);
        }
    // Side discard columns of seats 3 and 1 (0.556 of a tile each).
    for (int i = 0; i < 4; ++i) {
        // Successive tiles are about 44.5 pixels apart, and each is painted over the one above it.
        paintTile(cr, images, "leftright_pushdown_baipai.png", std::string("left_pushdown_") + lying[i] + ".png", 1090,
                  20 + i * 100 * 0.556 * 0.8, 0.8, 0.13, 0.032);
        paintTile(cr, images, "leftright_pushdown_baipai.png", std::string("right_pushdown_") + lying[i] + ".png", 1200,
                  20 + i * 100 * 0.556 * 0.8, 0.8, 0.13, 0.032);
    }
    // Hand backs: side columns overlap to 36 %, the opposite row side by side.
    for (int i = 0; i < 6; ++i) {
        paintImage(cr, images.load("left_hand.png"), 1330, 20 + i * 150 * 0.36 * 0.8, 0.8);
        paintImage(cr, images.load("right_hand.png"), 1430, 20 + i * 150 * 0.36 * 0.8, 0.8);
        paintImage(cr, images.load("duimian_hand.png"), 1560 + i * 81 * 0.8 * 0.95, 20, 0.8);
    }
    paintImage(cr, images.load("player02_angang.png"), 1560, 140, 0.8);
    paintImage(cr, images.load("left_right_angang.png"), 1640, 140, 0.8);
}

}  // namespace

int writeContactSheet(const std::string& sheetPath, const std::string& folder, const ImageKey& key, const std::string& only) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string name = fs::relative(entry.path(), folder).generic_string();
        // The length test comes first because the subtraction in the suffix test would wrap around
        // for names shorter than four characters.
        if (entry.is_regular_file() && name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0 &&
            name.find(only) != std::string::npos)
            names.push_back(name);
    }
    // Directory iteration has no fixed order; sorting gives the same cells for the same set of
    // names.
    std::sort(names.begin(), names.end());
    // Division rounded up: 25 names need 3 rows. With no names at all one row is still reserved.
    int rows = std::max<int>(1, int((names.size() + COLUMNS - 1) / COLUMNS));
    Canvas sheet(COLUMNS * CELL_W, PREVIEW_H + rows * (CELL_H + LABEL_H));
    cairo_t* cr = sheet.cr();
    setColour(cr, rgb(70, 70, 70));
    cairo_paint(cr);
    ImageLoader images(folder, key);
    paintTablePreview(cr, images, COLUMNS * CELL_W);
    int failures = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // A checkerboard behind each image shows its transparency.
        double x = double(i % COLUMNS) * CELL_W, y = PREVIEW_H + double(i / COLUMNS) * (CELL_H + LABEL_H);
        for (int cy = 0; cy < CELL_H; cy += 16)
            for (int cx = 0; cx < CELL_W; cx += 16) {
                // Both offsets are multiples of 16, so the parity of their sum in squares
                // alternates along rows and columns.
                bool dark = ((cx + cy) / 16) % 2;
                cairo_rectangle(cr, x + cx, y + cy, 16, 16);
                setColour(cr, dark ? rgb(96, 96, 96) : rgb(128, 128, 128));
                cairo_fill(cr);
            }
        bool encrypted = IsEncryptedImageName(names[i]);
        // Decoded outside the loader's cache and destroyed at the end of the cell, so a large
        // folder doesn't keep its images in memory.
        cairo_surface_t* image = decodePng(readImage(folder, names[i], key));
        std::string label = names[i];
        if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
            ++failures;
            label = "BROKEN " + label;
        } else {
            int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
            // The cap of 1 means that small images aren't enlarged. Otherwise the tighter side
            // decides, with 4 pixels free on either side: 480 by 240 gives min(1, 0.483, 0.967) =
            // 0.483.
            double scale = std::min({1.0, (CELL_W - 8.0) / w, (CELL_H - 8.0) / h});
            cairo_save(cr);
            cairo_translate(cr, x + (CELL_W - w * scale) / 2, y + (CELL_H - h * scale) / 2);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, image, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            char size[32];
            std::snprintf(size, sizeof size, " %dx%d", w, h);
            label += size;
        }
        cairo_surface_destroy(image);
        cairo_rectangle(cr, x, y + CELL_H, CELL_W, LABEL_H);
        setColour(cr, encrypted ? rgb(250, 225, 190) : palette::paper);
        cairo_fill(cr);
        TextStyle style;
        style.size = 15;
        style.bold = false;
        style.serif = false;
        style.colour = label.rfind("BROKEN", 0) == 0 ? palette::red : palette::inkDeep;
        drawText(cr, label, x + 2, y + CELL_H, CELL_W - 4, LABEL_H, style);
    }
    std::vector<unsigned char> png = sheet.png();
    std::ofstream(sheetPath, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    std::printf("assetgen: contact sheet of %zu images written to %s\n", names.size(), sheetPath.c_str());
    // Broken images don't stop the sheet; they turn the exit code to 1 at the end. Gaps in the
    // preview band aren't counted.
    return failures == 0 ? 0 : 1;
}

}  // namespace assetgen
