/*
 * Records a frame as a list of drawing operations and repaints only the areas that differ from the
 * frame shown before. DisplayList::add() works out which pixels an operation can change;
 * drawOnto() compares two lists, turns the differences into disjoint rectangles and replays the
 * operations that meet them. Blits write straight to the surface while the other kinds go through
 * the SDL renderer, whose queue is flushed whenever a blit follows. RetainedFrame keeps the shown
 * list and the one being recorded: fill next(), then call draw(), which swaps them.
 */
#include "DisplayList.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// More separate rectangles than this are merged: each one walks the list.
constexpr std::size_t kMaxRects = 16;
// Redrawing more than this share of the target redraws all of it.
constexpr double kFullShare = 0.6;

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool sameRect(const SDL_FRect& a, const SDL_FRect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
bool sameRect(const PixelRect& a, const PixelRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
bool isEmpty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }
long area(const SDL_Rect& r) { return long(r.w) * r.h; }

SDL_Rect intersection(const SDL_Rect& a, const SDL_Rect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that are apart or merely touch give a zero width or height here, never a negative
    // one, which isEmpty() then catches.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_Rect unionOf(const SDL_Rect& a, const SDL_Rect& b) {
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool meets(const SDL_Rect& a, const SDL_Rect& b) { return !isEmpty(intersection(a, b)); }
// The inner rectangle lies inside exactly when joining it to the outer one adds nothing.
bool contains(const SDL_Rect& outer, const SDL_Rect& inner) { return sameRect(unionOf(outer, inner), outer); }

// Disjoint rectangles: a new one swallows those it meets.
void addDamage(std::vector<SDL_Rect>& rects, SDL_Rect r) {
    if (isEmpty(r)) return;
    for (std::size_t i = 0; i < rects.size();) {
        if (meets(rects[i], r)) {
            r = unionOf(rects[i], r);
            rects.erase(rects.begin() + long(i));
            // The grown rectangle may now meet ones already passed over, so the search starts
            // again. With {0,0,10,10} and {20,0,10,30} held, {5,20,20,5} misses the first, joins
            // the second into {5,0,25,30} and now meets the first.
            i = 0;
        } else {
            ++i;
        }
    }
    if (rects.size() >= kMaxRects) {
        // Picks the rectangle that grows least by taking in r. The merged one may meet others, so
        // it goes through addDamage() again; the list is one shorter by then, so the recursion
        // ends.
        auto cheapest = std::min_element(rects.begin(), rects.end(), [&](const SDL_Rect& a, const SDL_Rect& b) {
            return area(unionOf(a, r)) - area(a) < area(unionOf(b, r)) - area(b);
        });
        SDL_Rect merged = unionOf(*cheapest, r);
        rects.erase(cheapest);
        addDamage(rects, merged);
        return;
    }
    rects.push_back(r);
}

// Widens the rectangles until no renderer operation is cut by one.
void keepRendererOpsWhole(std::vector<SDL_Rect>& rects, const std::vector<DrawOp>& ops) {
    // drawThrough() is not limited to the damage, so an operation cut by a rectangle would also
    // paint outside it, over pixels that were not cleared, and blend there twice. Blits are
    // clipped to the rectangle and can be skipped. Each widening may cut another operation, hence
    // the repeat until a pass changes nothing.
    for (bool widened = true; widened;) {
        widened = false;
        for (const DrawOp& op : ops) {
            if (op.kind == DrawOp::Kind::Blit) continue;
            for (const SDL_Rect& r : rects) {
                if (meets(r, op.bounds) && !contains(r, op.bounds)) {
                    addDamage(rects, op.bounds);
                    widened = true;
                    // addDamage() has changed the vector being iterated, so the loop over it must
                    // end here.
                    break;
                }
            }
        }
    }
}

// Texture coordinates are left out because polygons are drawn without a texture.
bool sameVertices(const std::vector<SDL_Vertex>& a, const std::vector<SDL_Vertex>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const SDL_Vertex &p = a[i], &q = b[i];
        if (p.position.x != q.position.x || p.position.y != q.position.y || p.color.r != q.color.r ||
            p.color.g != q.color.g || p.color.b != q.color.b || p.color.a != q.color.a)
            return false;
    }
    return true;
}

SDL_Rect outerPixels(float x0, float y0, float x1, float y1) {
    // Rounds outwards so that partly covered pixels count: 1.2 to 3.1 becomes pixel 1 with width
    // 3.
    int l = int(std::floor(x0)), t = int(std::floor(y0));
    return {l, t, int(std::ceil(x1)) - l, int(std::ceil(y1)) - t};
}


// x / 255 rounded, for x up to 255 * 255, in each of the two 16-bit lanes of v.
inline std::uint32_t div255Lanes(std::uint32_t v) {
    // A lane reaches at most 65025 + 128 + 254 = 65407, so nothing carries into its neighbour. For
    // 255 * 128 = 32640 the sum is 32895, and the shift gives 128.
    return ((v + 0x00800080u + ((v >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// One ARGB pixel over another with coverage a (0..255): colour and alpha as
// SDL's blend mode computes them, to within a level.
inline std::uint32_t blendPixel(std::uint32_t s, std::uint32_t d, std::uint32_t a) {
    const std::uint32_t ia = 255 - a;
    // Red and blue share one multiplication, each in its own 16-bit lane. Since a + ia is 255, the
    // sum stays within the range div255Lanes() accepts.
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
        // The sum is at most 65025 + 128, which fits 16 bits. Source 200 over 100 at alpha 64
        // gives 32028, and the next line makes that 125.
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
    // The two alphas multiply: a pixel at 128 faded by 128 covers with 64.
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
    // True here means there is nothing left to draw; false would send the caller on to SDL's own
    // blit.
    if (clip && !SDL_IntersectRect(&bounds, clip, &bounds)) return true;
    SDL_Rect want{dst.x, dst.y, src.w, src.h}, out;
    if (!SDL_IntersectRect(&want, &bounds, &out)) return true;
    // Moves the source start by as much as clipping cut off: with src.x 0 and dst.x -10, the first
    // visible column is source column 10.
    const int sx = src.x + (out.x - dst.x), sy = src.y + (out.y - dst.y);
    if (sx < 0 || sy < 0 || sx + out.w > source->w || sy + out.h > source->h) return false;
    // Surfaces that need locking have no directly usable pixels, so they are left to SDL.
    if (SDL_MUSTLOCK(source) || SDL_MUSTLOCK(target)) return false;
    for (int row = 0; row < out.h; ++row) {
        // Rows are stepped in bytes by the pitch, since a row may be longer than its pixels.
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

// Compares only what the kind draws with, and the clip only when it is in use. Textures are
// compared by identity, so another object counts as a change. bounds is not compared, as add()
// derives it.
bool DrawOp::operator==(const DrawOp& o) const {
    if (kind != o.kind || texture.get() != o.texture.get() || alpha != o.alpha || blend != o.blend ||
        clipped != o.clipped || (clipped && !sameRect(clip, o.clip)))
        return false;
    switch (kind) {
    case Kind::Blit:
        return sameRect(from, o.from) && sameRect(dst, o.dst);
    case Kind::RendererImage:
        return sameRect(from, o.from) && sameRect(out, o.out) && tint == o.tint && flip == o.flip;
    case Kind::Polygon:
        return sameVertices(vertices, o.vertices);
    }
    return false;
}

void DrawOp::drawThrough(SDL_Renderer* renderer, unsigned rendererId) const {
    // Set for each operation, because the clip of the previous one would otherwise still apply.
    SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    if (kind == Kind::Polygon) {
        std::vector<int> indices;
        // A fan around vertex 0: five points give (0,1,2), (0,2,3) and (0,3,4), which fills a
        // convex outline. Fewer than three points give no triangle.
        for (int i = 1; i + 1 < int(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer, nullptr, vertices.data(), int(vertices.size()), indices.data(),
                           int(indices.size()));
        return;
    }
    SDL_Texture* t = texture ? texture->sdlTexture(renderer, rendererId) : nullptr;
    if (!t) return;
    // Tint, alpha and blend mode stay on the texture after a copy, so all three are set each time.
    SDL_SetTextureColorMod(t, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(t, alpha);
    SDL_SetTextureBlendMode(t, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_Rect s{from.x, from.y, from.width, from.height};
    if (flip == 0)
        SDL_RenderCopyF(renderer, t, &s, &out);
    else
        SDL_RenderCopyExF(renderer, t, &s, &out, 0, nullptr, SDL_RendererFlip(flip));
}

void DrawOp::blitOnto(SDL_Surface* target, const SDL_Rect& area) const {
    SDL_Surface* source = alpha == 255 ? texture->plainBlitSource() : texture->fadedBlitSource(alpha);
    if (!source) return;
    // Keeps the blit inside the damaged rectangle, so that pixels outside it are not blended a
    // second time.
    SDL_Rect c = clipped ? intersection(clip, area) : area;
    SDL_Rect s{from.x, from.y, from.width, from.height};
    SDL_Rect d = dst;  // SDL_BlitSurface writes the clipped rectangle back
    if (alpha != 255 && blendFaded(source, s, target, d, &c, alpha, texture->isOpaque())) return;
    SDL_SetClipRect(target, &c);
    SDL_BlitSurface(source, &s, target, &d);
}

// Clips the operation's extent to the w by h target and stores it as bounds, on which all later
// damage tests rely. The order of the calls is the drawing order.
void DisplayList::add(DrawOp op, int w, int h) {
    const SDL_Rect screen{0, 0, w, h};
    SDL_Rect b{};
    switch (op.kind) {
    case DrawOp::Kind::Blit: b = op.dst; break;
    case DrawOp::Kind::RendererImage: b = outerPixels(op.out.x, op.out.y, op.out.x + op.out.w, op.out.y + op.out.h); break;
    case DrawOp::Kind::Polygon: {
        if (op.vertices.empty()) return;
        float x0 = op.vertices[0].position.x, x1 = x0, y0 = op.vertices[0].position.y, y1 = y0;
        for (const SDL_Vertex& v : op.vertices) {
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y);
            y1 = std::max(y1, v.position.y);
        }
        b = outerPixels(x0 - 1, y0 - 1, x1 + 1, y1 + 1);  // a pixel more for the rasteriser's rounding
        break;
    }
    }
    b = intersection(b, screen);
    if (op.clipped) b = intersection(b, op.clip);
    if (isEmpty(b)) return;  // draws nothing
    op.bounds = b;
    ops_.push_back(std::move(op));
}

// Returns the number of pixels redrawn, which is 0 when both lists are equal and full is false.
// Without full, the target must still hold the picture of `shown`.
long DisplayList::drawOnto(SDL_Surface* target, SDL_Renderer* renderer, unsigned rendererId, const DisplayList& shown,
                           bool full) const {
    const SDL_Rect screen{0, 0, target->w, target->h};
    std::vector<SDL_Rect> rects;
    if (!full) {
        const std::vector<DrawOp>& was = shown.ops_;
        // Counts the equal operations at both ends. From A B C D to A X C D, head is 1 and tail is
        // 2, leaving X and B as the difference. The tail stops at the head so that no operation
        // counts twice.
        std::size_t n = ops_.size(), m = was.size(), head = 0, tail = 0;
        while (head < n && head < m && ops_[head] == was[head]) ++head;
        while (tail < n - head && tail < m - head && ops_[n - 1 - tail] == was[m - 1 - tail]) ++tail;
        for (std::size_t i = head; i < n - tail; ++i) addDamage(rects, ops_[i].bounds);
        // The old bounds count too, so that places an operation has left are painted over.
        for (std::size_t i = head; i < m - tail; ++i) addDamage(rects, was[i].bounds);
        keepRendererOpsWhole(rects, ops_);
        long total = 0;
        for (const SDL_Rect& r : rects) total += area(r);
        // The rectangles are disjoint, so their areas add up without overlap. On 800 x 600, more
        // than 288000 damaged pixels redraw everything.
        full = double(total) > kFullShare * double(area(screen));
    }
    if (full) rects.assign(1, screen);

    const Uint32 black = SDL_MapRGBA(target->format, 0, 0, 0, 255);
    bool rendererPending = false;
    long redrawn = 0;
    for (const SDL_Rect& r : rects) {
        // SDL_FillRect obeys the surface's clip, which the last blit may have left set to another
        // area.
        SDL_SetClipRect(target, nullptr);
        SDL_Rect fill = r;
        SDL_FillRect(target, &fill, black);
        redrawn += area(r);
        for (const DrawOp& op : ops_) {
            // The whole list is replayed, including unchanged operations, because the fill has
            // wiped whatever lay under or over the changed ones.
            if (!meets(op.bounds, r)) continue;
            if (op.kind == DrawOp::Kind::Blit) {
                // Queued renderer commands land first, in drawing order.
                if (rendererPending) SDL_RenderFlush(renderer);
                rendererPending = false;
                op.blitOnto(target, r);
            } else {
                op.drawThrough(renderer, rendererId);
                rendererPending = true;
            }
        }
    }
    // Queued commands have to reach the surface before the caller uses it.
    if (rendererPending) SDL_RenderFlush(renderer);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetClipRect(target, nullptr);
    return redrawn;
}

// Empties the list and hands it out for recording; call it once before each frame's operations are
// added.
DisplayList& RetainedFrame::next() {
    next_.clear();
    return next_;
}

long RetainedFrame::draw(SDL_Surface* target, SDL_Renderer* renderer, unsigned rendererId) {
    // A partial redraw needs the shown frame's pixels still in place, so a new surface, size or
    // renderer, or a first frame, redraws everything.
    bool same = valid_ && target == target_ && target->w == width_ && target->h == height_ && rendererId == rendererId_;
    long redrawn = next_.drawOnto(target, renderer, rendererId, shown_, !same);
    // The list just drawn becomes the reference for the next frame. As next_ is then empty,
    // another draw() with nothing recorded would paint the shown operations over with black.
    std::swap(shown_, next_);
    next_.clear();
    target_ = target;
    width_ = target->w;
    height_ = target->h;
    rendererId_ = rendererId;
    valid_ = true;
    return redrawn;
}

// Makes the next draw() a full one. It also drops what has been recorded so far, so call it before
// filling next().
void RetainedFrame::forget() {
    shown_.clear();
    next_.clear();
    valid_ = false;
}

}  // namespace eng
