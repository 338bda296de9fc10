// Images and the texture cache.
//
// A texture is a decoded image; its size is known as soon as it is loaded,
// without drawing anything. The cache keeps one texture per name: a resource
// file name (looked up with Files::fullPath) or a name registered for image
// bytes held in memory.
#pragma once

#include <eng/Geometry.h>
#include <eng/Object.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace eng {

class Texture : public Object {
public:
    // Decodes an image file (PNG, JPEG, ...); null when it cannot be read.
    static Ref<Texture> fromFile(const std::string& path);
    // Decodes image-file bytes held in memory; null when they are no image.
    static Ref<Texture> fromMemory(const void* data, std::size_t size);
    // Takes ownership of a surface.
    static Ref<Texture> fromSurface(SDL_Surface* surface);
    ~Texture() override;

    int width() const;
    int height() const;
    Size size() const { return Size(float(width()), float(height())); }
    // True when every pixel is fully opaque (drawn without blending).
    bool isOpaque() const { return opaque_; }

    // Engine internals: the pixels, and the renderer's copy of them.
    SDL_Surface* surface() const { return surface_; }
    SDL_Texture* sdlTexture(SDL_Renderer* renderer, unsigned rendererId);
    // A copy of the pixel rectangle `src` stretched to w x h, kept for reuse:
    // software renderers blend unscaled images several times faster than
    // scaled ones, and the table draws the same few sizes every frame.
    Texture* scaledCopy(const PixelRect& src, int w, int h);
    // Like scaledCopy, also mirrored and with the tint multiplied into the
    // colours, so that a direct software blit needs no per-pixel modulation.
    Texture* derivedCopy(const PixelRect& src, int w, int h, Color3 tint, bool flipX, bool flipY);
    // Drops the copies not drawn since frame `oldestKept`; they are rebuilt
    // when drawn again. The number of copies kept.
    std::size_t releaseCopiesUnusedSince(unsigned long oldestKept);
    std::size_t derivedCopyCount() const { return derived_.size(); }
    // Surfaces sharing the pixels, for SDL_BlitSurface onto a software target.
    // Plain: blended (run-length encoded, so transparent runs are skipped) or
    // copied when opaque. Faded: blended with the given alpha modulation.
    SDL_Surface* plainBlitSource();
    SDL_Surface* fadedBlitSource(std::uint8_t alpha);

private:
    explicit Texture(SDL_Surface* surface);
    // With the opacity already known (a derived copy takes its source's).
    Texture(SDL_Surface* surface, bool opaque) : surface_(surface), opaque_(opaque) {}
    struct DerivedCopy {
        PixelRect src;
        int w = 0, h = 0;
        Color3 tint;
        bool flipX = false, flipY = false;
        Ref<Texture> texture;
        unsigned long lastUse = 0;
    };
    SDL_Surface* plainView_ = nullptr;
    SDL_Surface* fadedView_ = nullptr;
    std::vector<DerivedCopy> derived_;
    SDL_Surface* surface_ = nullptr;
    SDL_Texture* gpu_ = nullptr;
    unsigned gpuRendererId_ = 0;
    bool opaque_ = false;
};

class TextureCache {
public:
    // The texture of a resource image (loaded once), or null.
    static Texture* get(const std::string& name);
    // Decodes image-file bytes and registers the texture under `name`
    // (replacing one of that name); null when the bytes are no image.
    static Texture* addFromMemory(const std::string& name, const void* data, std::size_t size);
    static Texture* addFromMemory(const std::string& name, const std::vector<unsigned char>& bytes);
    static void add(const std::string& name, Texture* texture);
    // Already cached under the name (no loading), or null.
    static Texture* find(const std::string& name);
    // Size of an image without drawing it; (0, 0) when it cannot be loaded.
    static Size imageSize(const std::string& name);
    // Whether a resource image is there, for a run that never draws it: a
    // cached texture, or a PNG file whose structure is sound, every chunk
    // whole with its checksum (the pixels are not inflated: a file written
    // wrong with right checksums would count); a file of another format is
    // loaded to know.
    static bool hasImage(const std::string& name);
    static void remove(const std::string& name);
    static void clear();
    // Drops the derived copies of cached textures not drawn in the last
    // `idleFrames` frames: a closed view's sizes and tints would otherwise
    // stay for the whole match.
    static void releaseIdleCopies(unsigned long idleFrames);
};

}  // namespace eng
