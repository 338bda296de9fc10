#include <eng/Texture.h>

#include <eng/Files.h>

#include "Internal.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <unordered_map>

namespace eng {
namespace detail {
void ensureImageInit() {
    static bool done = false;
    if (!done) {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        done = true;
    }
}
}  // namespace detail

namespace {

// Converts to 32-bit ARGB (one format for every blit); frees the input.
SDL_Surface* normalise(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return c;
}

bool allOpaque(SDL_Surface* s) {
    if (SDL_MUSTLOCK(s)) return false;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}

// Immortal on purpose (see Object.cpp).
std::unordered_map<std::string, Ref<Texture>>& cache() {
    static auto* c = new std::unordered_map<std::string, Ref<Texture>>();
    return *c;
}

}  // namespace

Texture::Texture(SDL_Surface* surface) : surface_(surface) {
    opaque_ = allOpaque(surface_);
}

Ref<Texture> Texture::fromSurface(SDL_Surface* surface) {
    SDL_Surface* s = normalise(surface);
    if (!s) return nullptr;
    return new Texture(s);
}

Ref<Texture> Texture::fromFile(const std::string& path) {
    detail::ensureImageInit();
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return nullptr;
    return fromSurface(s);
}

Ref<Texture> Texture::fromMemory(const void* data, std::size_t size) {
    if (!data || size == 0) return nullptr;
    detail::ensureImageInit();
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_Load_RW(rw, 1);
    if (!s) return nullptr;
    return fromSurface(s);
}

Texture::~Texture() {
    if (gpu_ && gpuRendererId_ == detail::liveRendererId()) SDL_DestroyTexture(gpu_);
    SDL_FreeSurface(surface_);
}

int Texture::width() const { return surface_->w; }
int Texture::height() const { return surface_->h; }

SDL_Texture* Texture::sdlTexture(SDL_Renderer* renderer, unsigned rendererId) {
    if (gpu_ && gpuRendererId_ == rendererId) return gpu_;
    if (gpu_ && gpuRendererId_ == detail::liveRendererId()) SDL_DestroyTexture(gpu_);
    gpu_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, surface_->w, surface_->h);
    if (gpu_) SDL_UpdateTexture(gpu_, nullptr, surface_->pixels, surface_->pitch);
    gpuRendererId_ = rendererId;
    return gpu_;
}

Texture* Texture::scaledCopy(const PixelRect& src, int w, int h) {
    constexpr std::size_t kMaxCopies = 6;
    unsigned long now = detail::frameSerial();
    for (auto& c : scaled_) {
        if (c.w == w && c.h == h && c.src.x == src.x && c.src.y == src.y && c.src.width == src.width &&
            c.src.height == src.height) {
            c.lastUse = now;
            return c.texture;
        }
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_BlendMode old;
    SDL_GetSurfaceBlendMode(surface_, &old);
    SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);  // copy alpha as it is
    SDL_Rect s{src.x, src.y, src.width, src.height};
    SDL_BlitScaled(surface_, &s, out, nullptr);
    SDL_SetSurfaceBlendMode(surface_, old);
    if (scaled_.size() >= kMaxCopies) {
        auto oldest = std::min_element(scaled_.begin(), scaled_.end(),
                                       [](const ScaledCopy& a, const ScaledCopy& b) { return a.lastUse < b.lastUse; });
        scaled_.erase(oldest);
    }
    ScaledCopy copy;
    copy.src = src;
    copy.w = w;
    copy.h = h;
    copy.texture = new Texture(out);
    copy.texture->opaque_ = opaque_;
    copy.lastUse = now;
    scaled_.push_back(copy);
    return scaled_.back().texture;
}

// --- cache ------------------------------------------------------------------

Texture* TextureCache::get(const std::string& name) {
    auto& c = cache();
    auto it = c.find(name);
    if (it != c.end()) return it->second;
    Ref<Texture> t = Texture::fromFile(Files::fullPath(name));
    if (!t) return nullptr;
    c[name] = t;
    return t;
}

Texture* TextureCache::addFromMemory(const std::string& name, const void* data, std::size_t size) {
    Ref<Texture> t = Texture::fromMemory(data, size);
    if (!t) return nullptr;
    cache()[name] = t;
    return t;
}

Texture* TextureCache::addFromMemory(const std::string& name, const std::vector<unsigned char>& bytes) {
    return addFromMemory(name, bytes.data(), bytes.size());
}

void TextureCache::add(const std::string& name, Texture* texture) {
    if (texture)
        cache()[name] = texture;
    else
        cache().erase(name);
}

Texture* TextureCache::find(const std::string& name) {
    auto& c = cache();
    auto it = c.find(name);
    return it == c.end() ? nullptr : it->second.get();
}

Size TextureCache::imageSize(const std::string& name) {
    Texture* t = get(name);
    return t ? t->size() : Size();
}

void TextureCache::remove(const std::string& name) { cache().erase(name); }
void TextureCache::clear() { cache().clear(); }

}  // namespace eng
