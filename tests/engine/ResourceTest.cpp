// Textures, sprites, labels, files and sound.
#include "EngineFixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace eng;
using enginetest::EngineTest;

namespace {

// The process id keeps test processes running side by side apart. Whatever an earlier run left
// under the same name is wiped first. The result ends in a slash, so callers append file names
// directly, and they remove the folder themselves.
std::string tempDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("mj-engine-test-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string() + "/";
}

// Encodes an opaque, single-coloured image as PNG in memory, so the tests need no image files of
// their own.
std::vector<unsigned char> pngBytes(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
    // A memory stream cannot grow, so the buffer starts at the raw pixel size plus 4096 bytes for
    // the format's overhead: 12 x 7 gives 336 + 4096 = 4432. It is cut to the written length
    // below.
    std::vector<unsigned char> buf(std::size_t(w * h * 4 + 4096));
    SDL_RWops* rw = SDL_RWFromMem(buf.data(), int(buf.size()));
    // The 0 leaves the stream open, because its position is still needed to learn how many bytes
    // were written.
    IMG_SavePNG_RW(s, rw, 0);
    buf.resize(std::size_t(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return buf;
}

// The tests that measure or draw text with this font skip themselves when it is not installed.
const std::string kChineseFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

}  // namespace

// No file is involved: the bytes are decoded at once and found again by name. Bytes that are no
// image give null, and an unknown name gives no sprite and an empty size instead of an error.
TEST_F(EngineTest, ImageBytesInMemoryAreRegisteredUnderAName) {
    auto bytes = pngBytes(12, 7);
    ASSERT_NE(TextureCache::addFromMemory("secret_tile.png", bytes), nullptr);
    EXPECT_EQ(TextureCache::imageSize("secret_tile.png"), Size(12, 7));
    Ref<Sprite> s = Sprite::create("secret_tile.png");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->size(), Size(12, 7));
    std::vector<unsigned char> junk(40, 0x5a);
    EXPECT_EQ(TextureCache::addFromMemory("junk.png", junk), nullptr);
    EXPECT_FALSE(Sprite::create("no_such_image.png"));
    EXPECT_EQ(TextureCache::imageSize("no_such_image.png"), Size());
}

TEST_F(EngineTest, ImagesLoadFromTheResourceFolder) {
    std::string dir = tempDir("res");
    auto bytes = pngBytes(9, 4);
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before it is read back.
    std::ofstream(dir + "img.png", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    // The resource folder is shared by the whole process. It is put back at the end, or later
    // tests would look in a folder that has been deleted.
    std::string old = Files::resourceDir();
    Files::setResourceDir(dir);
    EXPECT_EQ(Files::fullPath("img.png"), dir + "img.png");
    // An absolute path is returned as it is, without the resource folder in front.
    EXPECT_EQ(Files::fullPath("/abs/x.png"), "/abs/x.png");
    std::vector<unsigned char> read;
    ASSERT_TRUE(Files::readFile("img.png", read));
    EXPECT_EQ(read, bytes);
    EXPECT_FALSE(Files::readFile("missing.bin", read));
    EXPECT_EQ(TextureCache::imageSize("img.png"), Size(9, 4));
    Files::setResourceDir(old);
    std::filesystem::remove_all(dir);
}

namespace {

// The temporary stream closes before the function returns, so a caller can load the file straight
// away. An empty vector makes an empty file.
void writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
}

// An uncompressed 32-bit TGA, top row first: a format without a signature,
// told by its extension.
std::vector<unsigned char> tgaBytes(int w, int h) {
    std::vector<unsigned char> b = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 32, 0x28};
    // Only the low byte of each dimension is filled in, so neither side may exceed 255.
    b[12] = static_cast<unsigned char>(w);
    b[14] = static_cast<unsigned char>(h);
    // The four bytes change from pixel to pixel, so swapped channels or misplaced rows would show.
    // At 3 x 2 the last pixel, i = 5, gets 200, 195, 5 and 105.
    for (int i = 0; i < w * h; ++i)
        for (unsigned char c : {static_cast<unsigned char>(i * 40), static_cast<unsigned char>(200 - i), static_cast<unsigned char>(i), static_cast<unsigned char>(255 - i * 30)})
            b.push_back(c);
    return b;
}

// Pixels as IMG_Load gives them from the file, in the textures' format.
std::vector<Uint32> pixelsOf(SDL_Surface* loaded) {
    // A null surface gives an empty list. Rows are found through the pitch, as they may be padded.
    // Only the converted copy is freed here; the caller keeps `loaded`.
    std::vector<Uint32> out;
    if (!loaded) return out;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            out.push_back(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x]);
    SDL_FreeSurface(s);
    return out;
}

}  // namespace

// Image files are read whole and decoded from memory; what comes out must be
// what decoding the file itself gives, and every file that is no image fails.
TEST_F(EngineTest, ImageFilesDecodeAsTheFileItselfDoes) {
    std::string dir = tempDir("decode");
    std::vector<unsigned char> png = pngBytes(9, 4);
    writeFile(dir + "img.png", png);
    writeFile(dir + "img.tga", tgaBytes(3, 2));
    writeFile(dir + "empty.png", {});
    writeFile(dir + "short.png", std::vector<unsigned char>(png.begin(), png.begin() + long(png.size() / 2)));
    writeFile(dir + "junk.png", std::vector<unsigned char>(64, 0x5a));
    std::filesystem::create_directories(dir + "folder.png");
    for (const char* name : {"img.png", "img.tga", "empty.png", "short.png", "junk.png", "folder.png", "missing.png"}) {
        const std::string path = dir + name;
        // SDL_image's own answer is the yardstick, for success and failure alike, so the test
        // needs no list of which damaged files ought to load.
        SDL_Surface* reference = IMG_Load(path.c_str());
        Ref<Texture> t = Texture::fromFile(path);
        // This has to stop the test on a mismatch, since the lines below dereference the texture
        // whenever the reference loaded.
        ASSERT_EQ(bool(t), reference != nullptr) << name;
        if (reference) {
            EXPECT_EQ(t->width(), reference->w) << name;
            EXPECT_EQ(t->height(), reference->h) << name;
            EXPECT_EQ(pixelsOf(t->surface()), pixelsOf(reference)) << name;
        }
        // SDL_FreeSurface accepts null, so the files that failed need no branch.
        SDL_FreeSurface(reference);
    }
    // The loop would also pass if both sides failed on the TGA, so its loading is checked
    // separately.
    EXPECT_TRUE(Texture::fromFile(dir + "img.tga")) << "a type told by the extension alone";
    std::filesystem::remove_all(dir);
}

// Without decoding a PNG, an image is there when its file would load: cut
// or damaged, with its header or its checksums wrong, it is not. Other
// formats are loaded to know.
TEST_F(EngineTest, AnImageIsThereWhenItsFileWouldLoad) {
    std::string dir = tempDir("there");
    std::vector<unsigned char> png = pngBytes(5, 3);
    // A header field changed, with the chunk's checksum made to match or not.
    auto changed = [&](std::size_t at, unsigned char value, bool checksummed = true) {
        // Works on a copy, so each damaged file differs from the good one in a single header byte,
        // plus the checksum when that is renewed.
        std::vector<unsigned char> b = png;
        b[at] = value;
        if (checksummed) {
            // The checksum covers the header chunk's type and its 13 data bytes, 17 bytes from
            // offset 12, and is stored at 29 with the highest byte first: the shifts run 24, 16,
            // 8, 0. With it renewed, only the changed field itself can make the file fail.
            const uLong crc = crc32(0, b.data() + 12, 17);
            for (int i = 0; i < 4; ++i) b[29 + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
        }
        return b;
    };
    writeFile(dir + "img.png", png);
    writeFile(dir + "img.tga", tgaBytes(2, 2));
    writeFile(dir + "empty.png", {});
    writeFile(dir + "signature_only.png", std::vector<unsigned char>(png.begin(), png.begin() + 8));
    writeFile(dir + "junk.png", std::vector<unsigned char>(64, 0x5a));
    // Offset 19 is the lowest byte of the width, so 5 becomes 0.
    writeFile(dir + "zero_width.png", changed(19, 0));
    writeFile(dir + "bad_depth.png", changed(24, 3));
    writeFile(dir + "bad_colour.png", changed(25, 5));
    writeFile(dir + "not_ihdr.png", changed(12, 'X'));
    // Width 6 is valid in itself; here the checksum is left as it was and no longer matches.
    writeFile(dir + "other_width_unchecked.png", changed(19, 6, false));
    // 30 bytes end one byte into the header's checksum.
    writeFile(dir + "header_cut.png", std::vector<unsigned char>(png.begin(), png.begin() + 30));
    writeFile(dir + "half.png", std::vector<unsigned char>(png.begin(), png.begin() + long(png.size() / 2)));
    // The closing chunk of a PNG is 12 bytes long, so this drops exactly that and keeps the image
    // data whole.
    writeFile(dir + "no_end.png", std::vector<unsigned char>(png.begin(), png.end() - 12));
    // The last 12 bytes are the closing chunk and the 4 before them the data's checksum, so the
    // 20th byte from the end is still image data. The flipped bit leaves that checksum wrong.
    writeFile(dir + "data_flipped.png", changed(png.size() - 20, png[png.size() - 20] ^ 0x10, false));
    std::filesystem::create_directories(dir + "folder.png");
    const std::string old = Files::resourceDir();
    Files::setResourceDir(dir);
    for (const char* name : {"img.png", "img.tga", "empty.png", "signature_only.png", "junk.png", "zero_width.png",
                             "bad_depth.png", "bad_colour.png", "not_ihdr.png", "other_width_unchecked.png",
                             "header_cut.png", "half.png", "no_end.png", "data_flipped.png", "folder.png",
                             "missing.png"}) {
        // The expected answer comes from really loading the file by its path, and hasImage has to
        // agree with it for each name.
        const bool loads = Texture::fromFile(dir + name) != nullptr;
        EXPECT_EQ(TextureCache::hasImage(name), loads) << name;
    }
    // Guards against a hasImage that says no to everything, which would agree with the loader on
    // all the damaged files.
    EXPECT_TRUE(TextureCache::hasImage("img.png"));
    EXPECT_EQ(TextureCache::find("img.png"), nullptr) << "a PNG is not decoded to know";
    TextureCache::add("registered.png", Texture::fromMemory(png.data(), png.size()));
    EXPECT_TRUE(TextureCache::hasImage("registered.png")) << "a cached image has no file";
    // Taken out again, so that the name does not stay in the cache.
    TextureCache::remove("registered.png");
    Files::setResourceDir(old);
    std::filesystem::remove_all(dir);
}

// One row of ten columns over a 100 x 30 image makes cells of 10 x 30, so column 7 starts at x 70.
// A clone shares the texture and keeps the same cell.
TEST_F(EngineTest, GridCellIsOneCellOfTheImage) {
    enginetest::solidImage("digits.png", 100, 30, Color4(1, 2, 3));
    Ref<Sprite> seven = Sprite::createGridCell("digits.png", 1, 10, 0, 7);
    ASSERT_TRUE(seven);
    EXPECT_EQ(seven->textureRect().x, 70);
    EXPECT_EQ(seven->textureRect().width, 10);
    EXPECT_EQ(seven->size(), Size(10, 30));
    Ref<Sprite> copy = seven->clone();
    EXPECT_EQ(copy->texture(), seven->texture());
    EXPECT_EQ(copy->textureRect().x, 70);
}

TEST_F(EngineTest, FlippedSpriteMirrorsItsPixels) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    // With a single row the pitch plays no part, so the pixels can be indexed directly.
    static_cast<Uint32*>(s->pixels)[0] = 0xFFFF0000;  // red left
    static_cast<Uint32*>(s->pixels)[1] = 0xFF0000FF;  // blue right
    TextureCache::add("lr.png", Texture::fromSurface(s));
    Sprite* sp = Sprite::create("lr.png");
    sp->setAnchor(0, 0);
    // The 2 x 1 image becomes 100 x 50 from the bottom left corner, each source pixel 50 wide. The
    // sample at x 10 is then well inside the left one, red at first and blue once mirrored.
    sp->setScale(50);
    scene->addChild(sp);
    Color4 left;
    ASSERT_TRUE(engine->readPixel(10, kHeight - 10, left));
    EXPECT_EQ(left.r, 255);
    sp->setFlipX(true);
    ASSERT_TRUE(engine->readPixel(10, kHeight - 10, left));
    EXPECT_EQ(left.b, 255);
}

TEST_F(EngineTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 9, 9, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF00FF00);           // green border
    // The 9 x 9 image falls into thirds of 3 pixels. Stretched to 90 x 60, the border should stay
    // 3 wide and the red centre fill the rest, so x 2 is still green and x 3 already red.
    SDL_Rect mid{3, 3, 3, 3};
    SDL_FillRect(s, &mid, 0xFFFF0000);              // red centre
    TextureCache::add("nine.png", Texture::fromSurface(s));
    NineSlice* n = NineSlice::create("nine.png");
    n->setPreferredSize(Size(90, 60));
    n->setAnchor(0, 0);
    scene->addChild(n);
    Color4 c;
    ASSERT_TRUE(engine->readPixel(1, kHeight - 1, c));   // corner
    EXPECT_EQ(c.g, 255);
    ASSERT_TRUE(engine->readPixel(2, kHeight - 30, c));  // the left edge stays 3 px wide
    EXPECT_EQ(c.g, 255);
    ASSERT_TRUE(engine->readPixel(3, kHeight - 30, c));
    EXPECT_EQ(c.r, 255);
    ASSERT_TRUE(engine->readPixel(45, kHeight - 30, c)); // stretched centre
    EXPECT_EQ(c.r, 255);
    // Rows count from the top, so this is the fourth row from the bottom, the first one above the
    // 3-pixel border.
    ASSERT_TRUE(engine->readPixel(4, kHeight - 4, c));   // just inside the corner: centre
    EXPECT_EQ(c.r, 255);
}

TEST_F(EngineTest, LabelIsMeasuredAndRasterisedOnlyWhenItChanges) {
    if (!Files::exists(kChineseFont)) GTEST_SKIP() << "fonts-wqy-microhei not installed";
    Ref<Label> l = Label::create("Hello", kChineseFont, 40);
    scene->addChild(l);
    // Asking for the size may already need the text laid out; after that and ten frames the text
    // has still been rasterised just once.
    Size one = l->size();
    EXPECT_GT(one.width, 40);
    EXPECT_GT(one.height, 30);
    frames(10);
    EXPECT_EQ(l->rasterCount(), 1);
    // Colour, shadow and opacity are applied when drawing and must not cost a new raster. Only the
    // new text further down raises the count to 2.
    l->setColor(Color3(90, 35, 5));
    l->enableShadow(Color4(0, 0, 0), Vec2(2, -2));
    l->setOpacity(100);
    frames(5);
    EXPECT_EQ(l->rasterCount(), 1);
    l->setText("Hello Hello");
    frames(1);
    EXPECT_EQ(l->rasterCount(), 2);
    EXPECT_GT(l->size().width, one.width * 1.5f);
}

// Label::measure works without a label, so a layout can be planned before one is made. It has to
// agree with the label for line breaks, empty lines, wrapping and mixed scripts, where a wrap of 0
// means no wrapping.
TEST_F(EngineTest, MeasuringATextGivesTheSizeItsLabelDrawsAt) {
    if (!Files::exists(kChineseFont)) GTEST_SKIP() << "fonts-wqy-microhei not installed";
    const struct {
        const char* text;
        float wrap;
    } cases[] = {
        {"one line", 0},
        {"lines\nof\ndifferent widths", 0},
        {"an empty line\n\nbetween", 0},
        {"one two three four five six seven eight nine ten eleven twelve", 120},
        {"四人对局：你坐在下方，另外三家由电脑控制。一局共16盘，分东、南、西、北四圈。", 150},
        {"mixed 番型 text, wrapped\nand broken", 90},
    };
    for (float size : {20.0f, 63.0f}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(size));
            Ref<Label> label = Label::create(c.text, kChineseFont, size);
            label->setWidth(c.wrap);
            const Size drawn = label->size();
            const Size measured = Label::measure(c.text, kChineseFont, size, c.wrap);
            EXPECT_FLOAT_EQ(measured.width, drawn.width);
            EXPECT_FLOAT_EQ(measured.height, drawn.height);
        }
    }
}

TEST_F(EngineTest, LabelsWrapAtTheirWidthAndShowChinese) {
    if (!Files::exists(kChineseFont)) GTEST_SKIP() << "fonts-wqy-microhei not installed";
    Ref<Label> line = Label::create("合计: 12番 麻將", kChineseFont, 40);
    Size single = line->size();
    EXPECT_GT(single.width, 150);
    Ref<Label> wrapped = Label::create("one two three four five six seven eight nine ten", kChineseFont, 30);
    Size natural = wrapped->size();
    wrapped->setWidth(natural.width / 3);
    EXPECT_FLOAT_EQ(wrapped->size().width, natural.width / 3);
    // A third of the natural width needs at least three lines. The bound is 2.5 line heights
    // rather than 3, which leaves room for line spacing.
    EXPECT_GT(wrapped->size().height, natural.height * 2.5f);
    Size measured = Label::measure("合计", kChineseFont, 40);
    EXPECT_GT(measured.width, 60);

    // Chinese glyphs draw ink (not empty boxes of nothing).
    Label* big = Label::create("麻", kChineseFont, 100);
    big->setPosition(160, 120);
    scene->addChild(big);
    int lit = 0;
    // Samples 20 x 20 points, 4 pixels apart, in the 80-pixel square around the label's centre.
    // The centre is also the middle of the 240 rows, so it does not matter here that rows count
    // from the top.
    for (int x = 120; x < 200; x += 4)
        for (int y = 80; y < 160; y += 4) {
            Color4 c;
            engine->readPixel(x, y, c);
            lit += c.r > 128;
        }
    EXPECT_GT(lit, 20);
}

// A font file that cannot be found must still leave a usable label. The test is skipped without
// the known system font, as there might be nothing to fall back to.
TEST_F(EngineTest, MissingFontFallsBackToASystemFont) {
    if (!Files::exists(kChineseFont)) GTEST_SKIP() << "fonts-wqy-microhei not installed";
    Ref<Label> l = Label::create("fallback", "fonts/fangzheng_beiwei_jianti.ttf", 30);
    EXPECT_TRUE(l->hasFont());
    EXPECT_GT(l->size().width, 0);
}

TEST(Files, WritableDirectoryFollowsXdgThenHome) {
    std::string base = tempDir("wd");
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied because the pointers getenv returned may no longer be valid after setenv. Later they
    // serve only to tell whether a variable was set.
    std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
    Files::setAppName("MjTest");
    Files::setWritableDir("");

    setenv("XDG_DATA_HOME", (base + "xdg").c_str(), 1);
    // The path is worked out again from the current environment, the app name is appended, and the
    // folder is created by the call itself.
    EXPECT_EQ(Files::writableDir(), base + "xdg/MjTest/");
    EXPECT_TRUE(std::filesystem::is_directory(base + "xdg/MjTest"));

    unsetenv("XDG_DATA_HOME");
    setenv("HOME", (base + "home").c_str(), 1);
    EXPECT_EQ(Files::writableDir(), base + "home/.local/share/MjTest/");
    EXPECT_TRUE(std::filesystem::is_directory(base + "home/.local/share/MjTest"));

    Files::setWritableDir(base + "chosen");
    // A chosen directory is used as it is, without the app name, and gains the closing slash.
    EXPECT_EQ(Files::writableDir(), base + "chosen/");
    EXPECT_TRUE(std::filesystem::is_directory(base + "chosen"));

    Files::setWritableDir("");
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
    std::filesystem::remove_all(base);
}

TEST(Audio, PlaysOnTheDummyDeviceAndFailsQuietlyOtherwise) {
    std::string dir = tempDir("snd");
    // A tiny valid WAV: 8-bit mono, 100 samples.
    std::vector<unsigned char> wav = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                                      1, 0, 1, 0, 0x40, 0x1f, 0, 0, 0x40, 0x1f, 0, 0, 1, 0, 8, 0, 'd', 'a', 't', 'a', 100, 0, 0, 0};
    // 128 is the midpoint of unsigned 8-bit samples, so the sound is silence.
    wav.resize(wav.size() + 100, 128);
    // The size field leaves out the first 8 bytes: 44 of header and 100 samples give 144 - 8 =
    // 136. It is written lowest byte first at offsets 4 to 7.
    std::uint32_t riff = std::uint32_t(wav.size() - 8);
    for (int i = 0; i < 4; ++i) wav[std::size_t(4 + i)] = std::uint8_t(riff >> (8 * i));
    std::ofstream(dir + "da.wav", std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), long(wav.size()));

    Audio::setEffectVolume(1.7f);
    // Volumes above 1 are clamped to 1.
    EXPECT_FLOAT_EQ(Audio::effectVolume(), 1.0f);
    Audio::setEffectVolume(0.5f);
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    // Success is demanded only where the environment picks the dummy driver, since another machine
    // may have no sound device. The failing calls further down hold everywhere.
    if (driver && std::string(driver) == "dummy") {
        EXPECT_TRUE(Audio::isAvailable());
        EXPECT_TRUE(Audio::playEffect(dir + "da.wav"));
    }
    EXPECT_FALSE(Audio::playEffect(dir + "missing.wav"));
    EXPECT_FALSE(Audio::playEffect(""));
    // The device has to be closed before the driver is changed, so that the next call opens it
    // anew and meets the unusable one.
    Audio::shutdown();

    // No usable device: nothing plays, nothing fails.
    std::string saved = driver ? driver : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(Audio::isAvailable());
    EXPECT_FALSE(Audio::playEffect(dir + "da.wav"));
    // Ends the failed state as well, before the driver setting is put back, so later audio use
    // starts afresh.
    Audio::shutdown();
    if (driver) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
    std::filesystem::remove_all(dir);
}
