#include <eng/Texture.h>

#include <eng/Files.h>

#include "Internal.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstring>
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

// What a PNG decoder checks before and around the pixels, without inflating
// them: the signature, the IHDR chunk first with a size, a bit depth allowed
// for its colour type and the only compression, filter and interlace
// methods, then every chunk whole with its checksum, and image data. A cut
// or damaged file fails here as it fails to decode.
const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t bigEndian32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// CRC-32 of a chunk's type and data, as PNG checksums them.
std::uint32_t chunkCrc(const unsigned char* typeAndData, std::size_t size) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int bit = 0; bit < 8; ++bit) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ typeAndData[i]) & 0xffu] ^ (crc >> 8);
    return crc ^ 0xffffffffu;
}

bool soundPngHeader(const unsigned char* data) {
    const std::uint32_t w = bigEndian32(data), h = bigEndian32(data + 4);
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return false;
    const int depth = data[8], colour = data[9];
    bool depthAllowed = false;
    switch (colour) {
    case 0: depthAllowed = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16; break;
    case 3: depthAllowed = depth == 1 || depth == 2 || depth == 4 || depth == 8; break;
    case 2:
    case 4:
    case 6: depthAllowed = depth == 8 || depth == 16; break;
    default: break;
    }
    return depthAllowed && data[10] == 0 && data[11] == 0 && data[12] <= 1;
}

bool soundPngChunks(const std::vector<unsigned char>& bytes) {
    std::size_t at = sizeof kPngSignature;
    bool first = true, imageData = false;
    while (bytes.size() - at >= 12) {
        const std::uint32_t length = bigEndian32(&bytes[at]);
        if (length > bytes.size() - at - 12) return false;
        const unsigned char* type = &bytes[at + 4];
        const unsigned char* data = type + 4;
        if (chunkCrc(type, 4 + std::size_t(length)) != bigEndian32(data + length)) return false;
        const bool header = std::memcmp(type, "IHDR", 4) == 0;
        if (header != first || (header && (length != 13 || !soundPngHeader(data)))) return false;
        if (std::memcmp(type, "IDAT", 4) == 0) imageData = true;
        if (std::memcmp(type, "IEND", 4) == 0) return imageData && length == 0;
        first = false;
        at += 12 + std::size_t(length);
    }
    // Decoders take a file that ends after its image data without the end
    // chunk; one cut between two image data chunks would count here.
    return imageData;
}

// 1 for a sound PNG file, 0 for a PNG file that is not, -1 for a file that
// is no PNG or cannot be read.
int pngFileSoundness(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (!Files::readPath(path, bytes)) return -1;
    if (bytes.size() < sizeof kPngSignature || std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0)
        return -1;
    return soundPngChunks(bytes) ? 1 : 0;
}

// Decodes like IMG_Load(path): the extension names the type for the formats
// that have no signature to probe.
SDL_Surface* decodeFileBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return nullptr;
    const char* dot = std::strrchr(path.c_str(), '.');
    return IMG_LoadTyped_RW(rw, 1, dot ? dot + 1 : nullptr);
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

// A second surface header over the same pixels, with its own blit settings
// (the pixels stay put: SDL keeps borrowed pixels when it run-length encodes).
SDL_Surface* viewOf(SDL_Surface* s) {
    return SDL_CreateRGBSurfaceWithFormatFrom(s->pixels, s->w, s->h, 32, s->pitch, SDL_PIXELFORMAT_ARGB8888);
}

Uint32* rowOf(SDL_Surface* s, int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch); }

void mirror(SDL_Surface* s, bool flipX, bool flipY) {
    if (flipX)
        for (int y = 0; y < s->h; ++y) std::reverse(rowOf(s, y), rowOf(s, y) + s->w);
    if (flipY)
        for (int top = 0, bottom = s->h - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(rowOf(s, top), rowOf(s, top) + s->w, rowOf(s, bottom));
}

// The same rounding as SDL's colour modulation, so tinted copies blend to
// the pixels a modulated blit gives.
void multiplyColours(SDL_Surface* s, Color3 tint) {
    if (tint == Color3::white()) return;
    for (int y = 0; y < s->h; ++y) {
        Uint32* row = rowOf(s, y);
        for (int x = 0; x < s->w; ++x) {
            Uint32 p = row[x];
            Uint32 r = ((p >> 16) & 0xFF) * tint.r / 255, g = ((p >> 8) & 0xFF) * tint.g / 255, b = (p & 0xFF) * tint.b / 255;
            row[x] = (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
        }
    }
}

// Immortal on purpose (see Object.cpp).
std::unordered_map<std::string, Ref<Texture>>& cache() {
    static auto* c = new std::unordered_map<std::string, Ref<Texture>>();
    return *c;
}

}  // namespace

Texture::Texture(SDL_Surface* surface) : Texture(surface, allOpaque(surface)) {}

Ref<Texture> Texture::fromSurface(SDL_Surface* surface) {
    SDL_Surface* s = normalise(surface);
    if (!s) return nullptr;
    return new Texture(s);
}

Ref<Texture> Texture::fromFile(const std::string& path) {
    // The whole file in one read: decoding from the file itself, the format
    // probes and the decoder seek and read it in small pieces, a system call
    // each.
    std::vector<unsigned char> bytes;
    if (!Files::readPath(path, bytes) || bytes.empty()) return nullptr;
    detail::ensureImageInit();
    SDL_Surface* s = decodeFileBytes(path, bytes);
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
    SDL_FreeSurface(plainView_);
    SDL_FreeSurface(fadedView_);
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
    return derivedCopy(src, w, h, Color3::white(), false, false);
}

Texture* Texture::derivedCopy(const PixelRect& src, int w, int h, Color3 tint, bool flipX, bool flipY) {
    // Room for a few sizes and tints per image (a label draws its shadow and
    // its text), so that nothing is rebuilt every frame.
    constexpr std::size_t kMaxCopies = 16;
    unsigned long now = detail::frameSerial();
    for (auto& c : derived_) {
        if (c.w == w && c.h == h && c.src.x == src.x && c.src.y == src.y && c.src.width == src.width &&
            c.src.height == src.height && c.tint == tint && c.flipX == flipX && c.flipY == flipY) {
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
    if (w == src.width && h == src.height)
        SDL_BlitSurface(surface_, &s, out, nullptr);
    else
        SDL_BlitScaled(surface_, &s, out, nullptr);
    SDL_SetSurfaceBlendMode(surface_, old);
    mirror(out, flipX, flipY);
    multiplyColours(out, tint);
    if (derived_.size() >= kMaxCopies) {
        auto oldest = std::min_element(derived_.begin(), derived_.end(),
                                       [](const DerivedCopy& a, const DerivedCopy& b) { return a.lastUse < b.lastUse; });
        derived_.erase(oldest);
    }
    DerivedCopy copy;
    copy.src = src;
    copy.w = w;
    copy.h = h;
    copy.tint = tint;
    copy.flipX = flipX;
    copy.flipY = flipY;
    copy.texture = new Texture(out, opaque_);  // blits like its source
    copy.lastUse = now;
    derived_.push_back(copy);
    return derived_.back().texture;
}

std::size_t Texture::releaseCopiesUnusedSince(unsigned long oldestKept) {
    derived_.erase(std::remove_if(derived_.begin(), derived_.end(),
                                  [oldestKept](const DerivedCopy& c) { return c.lastUse < oldestKept; }),
                   derived_.end());
    return derived_.size();
}

SDL_Surface* Texture::plainBlitSource() {
    if (!plainView_) {
        plainView_ = viewOf(surface_);
        if (!plainView_) return nullptr;
        SDL_SetSurfaceBlendMode(plainView_, opaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (!opaque_) SDL_SetSurfaceRLE(plainView_, 1);
    }
    return plainView_;
}

SDL_Surface* Texture::fadedBlitSource(std::uint8_t alpha) {
    if (!fadedView_) {
        fadedView_ = viewOf(surface_);
        if (!fadedView_) return nullptr;
        SDL_SetSurfaceBlendMode(fadedView_, SDL_BLENDMODE_BLEND);
    }
    SDL_SetSurfaceAlphaMod(fadedView_, alpha);
    return fadedView_;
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

bool TextureCache::hasImage(const std::string& name) {
    if (find(name)) return true;
    switch (pngFileSoundness(Files::fullPath(name))) {
    case 1: return true;
    case 0: return false;
    default: return get(name) != nullptr;
    }
}

void TextureCache::remove(const std::string& name) { cache().erase(name); }
void TextureCache::clear() { cache().clear(); }

void TextureCache::releaseIdleCopies(unsigned long idleFrames) {
    const unsigned long now = detail::frameSerial();
    const unsigned long oldestKept = now > idleFrames ? now - idleFrames : 0;
    for (auto& entry : cache()) entry.second->releaseCopiesUnusedSince(oldestKept);
}

}  // namespace eng
