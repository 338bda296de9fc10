/*
 * Turns rectangles and polygons in node coordinates into DrawOps in screen coordinates. Both
 * drawing calls map their points through the current transform, turn y from upwards to downwards,
 * copy the current clip into the op and hand it to submit, which queues it in displayList or draws
 * it at once. The transform must therefore be set before drawing or clipping, and each pushClip
 * needs a matching popClip.
 */
#include <eng/Render.h>

#include <eng/Texture.h>

#include "DisplayList.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
// Rounds to the nearest step, so 0.5 becomes 127.5 and then 128.
std::uint8_t toByte(float a) { return std::uint8_t(std::lround(std::clamp(a, 0.0f, 1.0f) * 255)); }
}  // namespace

void RenderContext::drawTexture(Texture* texture, const PixelRect& src, const Rect& dst, Color3 tint, float a,
                                bool flipX, bool flipY) {
    if (!texture || a <= 0 || src.width <= 0 || src.height <= 0) return;
    Vec2 p0 = transform.apply({dst.x, dst.y});
    Vec2 p1 = transform.apply({dst.maxX(), dst.maxY()});
    // A negative scale swaps the corners. Swapping them back keeps the size positive, and toggling
    // the flip keeps the image mirrored; two mirrorings cancel out.
    if (p1.x < p0.x) {
        std::swap(p0.x, p1.x);
        flipX = !flipX;
    }
    if (p1.y < p0.y) {
        std::swap(p0.y, p1.y);
        flipY = !flipY;
    }
    // The top edge becomes the screen y: with a screenHeight of 600, an upper edge at 200 gives
    // 400.
    SDL_FRect out{p0.x, float(screenHeight) - p1.y, p1.x - p0.x, p1.y - p0.y};
    if (out.w <= 0 || out.h <= 0) return;
    // Images entirely off the screen produce no op and don't count as a draw call.
    if (out.x >= float(screenWidth) || out.y >= float(screenHeight) || out.x + out.w <= 0 || out.y + out.h <= 0) return;

    DrawOp op;
    op.alpha = toByte(a);
    op.clipped = clip_.on;
    op.clip = SDL_Rect{clip_.x, clip_.y, clip_.w, clip_.h};
    // The software renderer truncates its destination rectangle the same way.
    if (displayList && makeBlit(op, texture, src, int(out.x), int(out.y), std::max(int(out.w), 1),
                                std::max(int(out.h), 1), tint, flipX, flipY)) {
        submit(std::move(op));
        return;
    }

    PixelRect from = src;
    // Scales ahead of time to whole pixels, so source and destination sizes match. If no scaled
    // copy is available, the original is passed on and stretched by the renderer.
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
    op.kind = DrawOp::Kind::RendererImage;
    op.texture = texture;
    op.from = from;
    op.out = out;
    op.tint = tint;
    op.flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // Plain copies only pay off for wide rows on the software path; blending
    // opaque pixels gives the same result.
    op.blend = !(texture->isOpaque() && op.alpha == 255 && (!software || from.width >= 256));
    submit(std::move(op));
}

// Tries to describe the image as a plain Blit. The kind, texture and rectangles are written only
// after a source is found, so on false the caller can go on to fill the same op as a
// RendererImage.
bool RenderContext::makeBlit(DrawOp& op, Texture* texture, PixelRect from, int x, int y, int w, int h, Color3 tint,
                             bool flipX, bool flipY) {
    // Stretched, mirrored and tinted images come from cached copies that
    // need none of that per pixel.
    bool derived = w != from.width || h != from.height || flipX || flipY || !(tint == Color3::white());
    if (derived) {
        texture = texture->derivedCopy(from, w, h, tint, flipX, flipY);
        if (!texture) return false;
        // The derived copy holds just the requested region, so its source rectangle starts at the
        // origin.
        from = PixelRect{0, 0, w, h};
    }
    if (!(op.alpha == 255 ? texture->plainBlitSource() : texture->fadedBlitSource(op.alpha))) return false;
    op.kind = DrawOp::Kind::Blit;
    op.texture = texture;
    op.from = from;
    op.dst = SDL_Rect{x, y, w, h};
    return true;
}

void RenderContext::submit(DrawOp&& op) {
    ++drawCalls;
    if (displayList) {
        displayList->add(std::move(op), screenWidth, screenHeight);
        return;
    }
    // Drawing at once leaves work in the renderer, which flushRenderer pushes out only when this
    // flag is set.
    op.drawThrough(renderer, rendererId);
    rendererPending_ = true;
}

void RenderContext::flushRenderer() {
    if (!rendererPending_) return;
    SDL_RenderFlush(renderer);
    rendererPending_ = false;
}

void RenderContext::fillPolygon(const Vec2* points, int count, Color4 color, float a) {
    if (count < 3 || a <= 0) return;
    // The colour's own alpha and the given one multiply: 128 with a = 0.5 gives 64.
    SDL_Color c{color.r, color.g, color.b, toByte(a * color.a / 255.0f)};
    DrawOp op;
    op.kind = DrawOp::Kind::Polygon;
    op.clipped = clip_.on;
    op.clip = SDL_Rect{clip_.x, clip_.y, clip_.w, clip_.h};
    op.vertices.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Vec2 p = transform.apply(points[i]);
        op.vertices[std::size_t(i)] = SDL_Vertex{SDL_FPoint{p.x, float(screenHeight) - p.y}, c, SDL_FPoint{0, 0}};
    }
    submit(std::move(op));
}

void RenderContext::pushClip(const Rect& local) {
    Vec2 p0 = transform.apply({local.x, local.y});
    Vec2 p1 = transform.apply({local.maxX(), local.maxY()});
    // Rounds outwards so that partly covered pixels stay inside: edges at 10.2 and 20.7 become 10
    // and 21, a width of 11.
    int x0 = int(std::floor(std::min(p0.x, p1.x)));
    int x1 = int(std::ceil(std::max(p0.x, p1.x)));
    int top = int(std::floor(float(screenHeight) - std::max(p0.y, p1.y)));
    int bottom = int(std::ceil(float(screenHeight) - std::min(p0.y, p1.y)));
    ClipRect next{x0, top, x1 - x0, bottom - top, true};
    if (clip_.on) {
        // Nested clips can only shrink. Where two don't overlap, the size is held at zero and the
        // clip stays on, so it isn't mistaken for having no clip.
        int nx0 = std::max(next.x, clip_.x), ny0 = std::max(next.y, clip_.y);
        int nx1 = std::min(next.x + next.w, clip_.x + clip_.w), ny1 = std::min(next.y + next.h, clip_.y + clip_.h);
        next = {nx0, ny0, std::max(0, nx1 - nx0), std::max(0, ny1 - ny0), true};
    }
    if (depth_ < 16) stack_[depth_] = clip_;
    ++depth_;
    clip_ = next;
}

void RenderContext::popClip() {
    // A pop without a matching push leaves the clip as it is.
    if (depth_ <= 0) return;
    --depth_;
    clip_ = depth_ < 16 ? stack_[depth_] : clip_;
}

}  // namespace eng
