/*
 * Each image is computed pixel by pixel from a small colour function, packed into an SDL surface
 * and put in the texture cache under a file-like name. Most surfaces go straight to a texture,
 * while the tile is first encoded as PNG in memory and registered from those bytes. Sprites find
 * the images by name, so registration has to come before a scene is built.
 */
#include "DemoArt.h"

#include <eng/Texture.h>

#include <SDL.h>
#include <SDL_image.h>

#include <functional>
#include <string>
#include <vector>

namespace demo {
namespace {

using PixelFn = std::function<eng::Color4(int x, int y, int w, int h)>;

SDL_Surface* paint(int w, int h, const PixelFn& fn) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by pitch, which counts bytes and may exceed w * 4, so the offset is
        // added to a byte pointer before the cast to pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            eng::Color4 c = fn(x, y, w, h);
            row[x] = (Uint32(c.a) << 24) | (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b;
        }
    }
    return s;
}

void add(const std::string& name, int w, int h, const PixelFn& fn) {
    eng::TextureCache::add(name, eng::Texture::fromSurface(paint(w, h, fn)));
}

// Encodes a surface as PNG bytes and registers them the way decrypted image
// files are registered.
void addAsPngBytes(const std::string& name, SDL_Surface* s) {
    // Raw pixel size plus 4096 spare bytes for PNG overhead: the 60 x 80 tile gets 19200 + 4096 =
    // 23296 bytes.
    std::vector<unsigned char> buffer(std::size_t(s->w * s->h * 4 + 4096));
    SDL_RWops* rw = SDL_RWFromMem(buffer.data(), int(buffer.size()));
    // The 0 keeps the stream open after saving, because its position is still needed to learn the
    // encoded length.
    IMG_SavePNG_RW(s, rw, 0);
    buffer.resize(std::size_t(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    eng::TextureCache::addFromMemory(name, buffer);
}

eng::Color4 solid(eng::Color3 c, std::uint8_t a = 255) { return {c.r, c.g, c.b, a}; }

bool inBorder(int x, int y, int w, int h, int b) { return x < b || y < b || x >= w - b || y >= h - b; }

}  // namespace

void registerArt() {
    add("demo_bg.png", 64, 64, [](int, int, int, int) { return solid(kBackground); });
    addAsPngBytes("demo_tile.png", paint(60, 80, [](int x, int y, int w, int h) {
        if (inBorder(x, y, w, h, 3)) return eng::Color4(120, 120, 110);
        // For 60 x 80 the mark covers x 16 to 44 and y 21 to 59, since both comparisons are
        // strict.
        bool mark = x > w / 4 && x < 3 * w / 4 && y > h / 4 && y < 3 * h / 4;
        return solid(mark ? kTileMark : kTileBody);
    }));
    add("demo_marks.png", 160, 40, [](int x, int, int, int) {
        static const eng::Color4 cells[4] = {{230, 60, 60}, {60, 200, 60}, {60, 60, 230}, {230, 200, 40}};
        // Width 160 divided by 40 gives indices 0 to 3; a wider image would need more colours
        // here.
        return cells[x / 40];
    });
    add("demo_button_up.png", 48, 48, [](int x, int y, int w, int h) {
        return inBorder(x, y, w, h, 6) ? eng::Color4(150, 180, 255) : solid(kButtonFill);
    });
    add("demo_button_down.png", 48, 48, [](int x, int y, int w, int h) {
        return inBorder(x, y, w, h, 6) ? eng::Color4(255, 255, 255) : eng::Color4(20, 40, 140);
    });
    add("demo_track.png", 300, 16, [](int, int, int, int) { return eng::Color4(60, 60, 60); });
    add("demo_progress.png", 300, 16, [](int, int, int, int) { return eng::Color4(240, 180, 40); });
    add("demo_thumb.png", 32, 32, [](int x, int y, int, int) {
        int dx = x - 16, dy = y - 16;
        // Pixels outside the radius of 15 get alpha 0, so the thumb appears round.
        return dx * dx + dy * dy <= 15 * 15 ? eng::Color4(250, 250, 250) : eng::Color4(0, 0, 0, 0);
    });
    add("demo_switch_mask.png", 120, 44, [](int, int, int, int) { return eng::Color4(0, 0, 0); });
    add("demo_switch_on.png", 120, 44, [](int, int, int, int) { return eng::Color4(40, 160, 60); });
    add("demo_switch_off.png", 120, 44, [](int, int, int, int) { return eng::Color4(140, 140, 140); });
    add("demo_switch_thumb.png", 44, 44, [](int x, int y, int, int) {
        int dx = x - 22, dy = y - 22;
        return dx * dx + dy * dy <= 20 * 20 ? eng::Color4(255, 255, 255) : eng::Color4(0, 0, 0, 0);
    });
    add("demo_bar_0.png", 32, 32, [](int, int, int, int) { return solid(kBarEven); });
    add("demo_bar_1.png", 32, 32, [](int, int, int, int) { return solid(kBarOdd); });
}

}  // namespace demo
