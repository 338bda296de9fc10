#include <eng/Render.h>

#include <eng/Texture.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
std::uint8_t toByte(float a) { return std::uint8_t(std::lround(std::clamp(a, 0.0f, 1.0f) * 255)); }

// x / 255 rounded, for x up to 255 * 255, in each of the two 16-bit lanes of v.
inline std::uint32_t div255Lanes(std::uint32_t v) {
    return ((v + 0x00800080u + ((v >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// One ARGB pixel over another with coverage a (0..255): colour and alpha as
// SDL's blend mode computes them, to within a level.
inline std::uint32_t blendPixel(std::uint32_t s, std::uint32_t d, std::uint32_t a) {
    const std::uint32_t ia = 255 - a;
    const std::uint32_t rb = div255Lanes((s & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * ia);
    const std::uint32_t g = div255Lanes(((s >> 8) & 0xFFu) * a + ((d >> 8) & 0xFFu) * ia);
    const std::uint32_t da = d >> 24;
    const std::uint32_t outA = a + div255Lanes(da * ia);
    return (outA << 24) | rb | (g << 8);
}

// An opaque row faded onto another, byte by byte (the source alpha is 255,
// so the alpha bytes come out as SDL's blend makes them too). Written for
// the compiler to vectorise (GCC does at -O3 only, hence the attribute).
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("O3")))
#endif
void blendOpaqueRow(const std::uint8_t* __restrict s, std::uint8_t* __restrict d, int bytes, std::uint16_t a) {
    const std::uint16_t ia = std::uint16_t(255 - a);
    for (int i = 0; i < bytes; ++i) {
        const std::uint16_t v = std::uint16_t(s[i] * a + d[i] * ia + 128);
        d[i] = std::uint8_t((v + (v >> 8)) >> 8);
    }
}

// A row with its own alpha faded onto another; branch-free for the vectoriser
// (a transparent pixel leaves the target as it is all the same).
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("O3")))
#endif
void blendAlphaRow(const std::uint32_t* __restrict s, std::uint32_t* __restrict d, int n, std::uint32_t alpha) {
    for (int i = 0; i < n; ++i) d[i] = blendPixel(s[i], d[i], div255Lanes((s[i] >> 24) * alpha));
}

// A faded blit (the source's alpha times `alpha`) of ARGB8888 pixels onto an
// ARGB8888 or XRGB8888 target, clipped. SDL does this through its generic
// per-pixel path, several times slower; fades of full-screen views are
// drawn every frame of the fade. False when the surfaces do not suit.
bool blendFaded(SDL_Surface* source, SDL_Rect src, SDL_Surface* target, SDL_Rect dst, const SDL_Rect* clip,
                std::uint8_t alpha, bool opaque) {
    if (source->format->format != SDL_PIXELFORMAT_ARGB8888 ||
        (target->format->format != SDL_PIXELFORMAT_ARGB8888 && target->format->format != SDL_PIXELFORMAT_RGB888))
        return false;
    SDL_Rect bounds{0, 0, target->w, target->h};
    if (clip && !SDL_IntersectRect(&bounds, clip, &bounds)) return true;
    SDL_Rect want{dst.x, dst.y, src.w, src.h}, out;
    if (!SDL_IntersectRect(&want, &bounds, &out)) return true;
    const int sx = src.x + (out.x - dst.x), sy = src.y + (out.y - dst.y);
    if (sx < 0 || sy < 0 || sx + out.w > source->w || sy + out.h > source->h) return false;
    if (SDL_MUSTLOCK(source) || SDL_MUSTLOCK(target)) return false;
    for (int row = 0; row < out.h; ++row) {
        const auto* s = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(source->pixels) +
                                                               (sy + row) * source->pitch) + sx;
        auto* d = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                                   (out.y + row) * target->pitch) + out.x;
        if (opaque) {
            blendOpaqueRow(reinterpret_cast<const std::uint8_t*>(s), reinterpret_cast<std::uint8_t*>(d), out.w * 4,
                           alpha);
        } else {
            blendAlphaRow(s, d, out.w, alpha);
        }
    }
    return true;
}
}  // namespace

void RenderContext::drawTexture(Texture* texture, const PixelRect& src, const Rect& dst, Color3 tint, float a,
                                bool flipX, bool flipY) {
    if (!texture || a <= 0 || src.width <= 0 || src.height <= 0) return;
    Vec2 p0 = transform.apply({dst.x, dst.y});
    Vec2 p1 = transform.apply({dst.maxX(), dst.maxY()});
    if (p1.x < p0.x) {
        std::swap(p0.x, p1.x);
        flipX = !flipX;
    }
    if (p1.y < p0.y) {
        std::swap(p0.y, p1.y);
        flipY = !flipY;
    }
    SDL_FRect out{p0.x, float(screenHeight) - p1.y, p1.x - p0.x, p1.y - p0.y};
    if (out.w <= 0 || out.h <= 0) return;
    if (out.x >= float(screenWidth) || out.y >= float(screenHeight) || out.x + out.w <= 0 || out.y + out.h <= 0) return;

    std::uint8_t alphaByte = toByte(a);
    // The software renderer truncates its destination rectangle the same way.
    if (target && blitOntoTarget(texture, src, int(out.x), int(out.y), std::max(int(out.w), 1),
                                 std::max(int(out.h), 1), tint, alphaByte, flipX, flipY))
        return;

    PixelRect from = src;
    if (software) {
        int w = int(std::lround(out.w)), h = int(std::lround(out.h));
        if ((w != src.width || h != src.height) && w > 0 && h > 0) {
            if (Texture* scaled = texture->scaledCopy(src, w, h)) {
                texture = scaled;
                from = PixelRect{0, 0, w, h};
                out.w = float(w);
                out.h = float(h);
            }
        }
    }
    SDL_Texture* t = texture->sdlTexture(renderer, rendererId);
    if (!t) return;
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, alphaByte);
    // Plain copies only pay off for wide rows on the software path; blending
    // opaque pixels gives the same result.
    bool copy = texture->isOpaque() && alphaByte == 255 && (!software || from.width >= 256);
    SDL_SetTextureBlendMode(t, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_Rect s{from.x, from.y, from.width, from.height};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (flip == 0)
        SDL_RenderCopyF(renderer, t, &s, &out);
    else
        SDL_RenderCopyExF(renderer, t, &s, &out, 0, nullptr, SDL_RendererFlip(flip));
    ++drawCalls;
}

bool RenderContext::blitOntoTarget(Texture* texture, PixelRect from, int x, int y, int w, int h, Color3 tint,
                                   std::uint8_t alpha, bool flipX, bool flipY) {
    // Stretched, mirrored and tinted images come from cached copies that
    // need none of that per pixel.
    bool derived = w != from.width || h != from.height || flipX || flipY || !(tint == Color3::white());
    if (derived) {
        texture = texture->derivedCopy(from, w, h, tint, flipX, flipY);
        if (!texture) return false;
        from = PixelRect{0, 0, w, h};
    }
    SDL_Surface* source = alpha == 255 ? texture->plainBlitSource() : texture->fadedBlitSource(alpha);
    if (!source) return false;
    flushRenderer();
    SDL_Rect clipRect{clip_.x, clip_.y, clip_.w, clip_.h};
    SDL_Rect s{from.x, from.y, from.width, from.height};
    SDL_Rect d{x, y, w, h};
    if (alpha != 255 && blendFaded(source, s, target, d, clip_.on ? &clipRect : nullptr, alpha, texture->isOpaque())) {
        ++drawCalls;
        return true;
    }
    SDL_SetClipRect(target, clip_.on ? &clipRect : nullptr);
    SDL_BlitSurface(source, &s, target, &d);
    ++drawCalls;
    return true;
}

void RenderContext::flushRenderer() {
    if (!rendererPending_) return;
    SDL_RenderFlush(renderer);
    rendererPending_ = false;
}

void RenderContext::fillPolygon(const Vec2* points, int count, Color4 color, float a) {
    if (count < 3 || a <= 0) return;
    SDL_Color c{color.r, color.g, color.b, toByte(a * color.a / 255.0f)};
    std::vector<SDL_Vertex> verts(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Vec2 p = transform.apply(points[i]);
        verts[std::size_t(i)] = SDL_Vertex{SDL_FPoint{p.x, float(screenHeight) - p.y}, c, SDL_FPoint{0, 0}};
    }
    std::vector<int> indices;
    for (int i = 1; i + 1 < count; ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, verts.data(), count, indices.data(), int(indices.size()));
    rendererPending_ = true;
    ++drawCalls;
}

void RenderContext::pushClip(const Rect& local) {
    Vec2 p0 = transform.apply({local.x, local.y});
    Vec2 p1 = transform.apply({local.maxX(), local.maxY()});
    int x0 = int(std::floor(std::min(p0.x, p1.x)));
    int x1 = int(std::ceil(std::max(p0.x, p1.x)));
    int top = int(std::floor(float(screenHeight) - std::max(p0.y, p1.y)));
    int bottom = int(std::ceil(float(screenHeight) - std::min(p0.y, p1.y)));
    ClipRect next{x0, top, x1 - x0, bottom - top, true};
    if (clip_.on) {
        int nx0 = std::max(next.x, clip_.x), ny0 = std::max(next.y, clip_.y);
        int nx1 = std::min(next.x + next.w, clip_.x + clip_.w), ny1 = std::min(next.y + next.h, clip_.y + clip_.h);
        next = {nx0, ny0, std::max(0, nx1 - nx0), std::max(0, ny1 - ny0), true};
    }
    if (depth_ < 16) stack_[depth_] = clip_;
    ++depth_;
    clip_ = next;
    SDL_Rect r{clip_.x, clip_.y, clip_.w, clip_.h};
    SDL_RenderSetClipRect(renderer, &r);
}

void RenderContext::popClip() {
    if (depth_ <= 0) return;
    --depth_;
    clip_ = depth_ < 16 ? stack_[depth_] : clip_;
    if (clip_.on) {
        SDL_Rect r{clip_.x, clip_.y, clip_.w, clip_.h};
        SDL_RenderSetClipRect(renderer, &r);
    } else {
        SDL_RenderSetClipRect(renderer, nullptr);
    }
}

}  // namespace eng
