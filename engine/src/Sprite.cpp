/*
 * Draws textured nodes. A Sprite shows one rectangle of a texture stretched to the node's size,
 * while a NineSlice cuts its texture into a 3 by 3 grid and stretches it without distorting the
 * corners unless the node is too small for them. Setting a texture also resets the node's size, so
 * a custom size has to be set afterwards. Both draw in local coordinates from (0, 0) and leave
 * placement to the context's transform.
 */
#include <eng/Sprite.h>

#include <algorithm>

namespace eng {

// --- Sprite -----------------------------------------------------------------

Sprite::Sprite() { setAnchor(0.5f, 0.5f); }

Ref<Sprite> Sprite::create(const std::string& imageName) {
    Texture* t = TextureCache::get(imageName);
    return t ? create(t) : nullptr;
}

Ref<Sprite> Sprite::create(Texture* texture) {
    if (!texture) return nullptr;
    return create(texture, PixelRect{0, 0, texture->width(), texture->height()});
}

Ref<Sprite> Sprite::create(Texture* texture, PixelRect rect) {
    if (!texture) return nullptr;
    Ref<Sprite> s = new Sprite();
    s->setTexture(texture, rect);
    return s;
}

Ref<Sprite> Sprite::createGridCell(const std::string& imageName, int rows, int columns, int row, int column) {
    Texture* t = TextureCache::get(imageName);
    if (!t || rows <= 0 || columns <= 0) return nullptr;
    // Whole-number division drops the remainder: 100 pixels in 3 columns gives cells of 33, and
    // the last pixel column belongs to none.
    int w = t->width() / columns, h = t->height() / rows;
    return create(t, PixelRect{column * w, row * h, w, h});
}

// Copies the texture, rectangle and flips only. The size comes from the rectangle again, and
// position, scale and colour start at their defaults.
Ref<Sprite> Sprite::clone() const {
    Ref<Sprite> s = create(texture_, rect_);
    if (s) {
        s->setFlipX(flipX_);
        s->setFlipY(flipY_);
    }
    return s;
}

// Null is ignored here, whereas the overload with a rectangle stores it.
void Sprite::setTexture(Texture* texture) {
    if (texture) setTexture(texture, PixelRect{0, 0, texture->width(), texture->height()});
}

void Sprite::setTexture(Texture* texture, PixelRect rect) {
    texture_ = texture;
    if (texture) {
        // Keep the rectangle inside the image.
        rect.x = std::clamp(rect.x, 0, texture->width());
        rect.y = std::clamp(rect.y, 0, texture->height());
        // The corner is clamped first, so the size is limited to what is left: x = 90 and width 20
        // in a 100-pixel image leaves 10.
        rect.width = std::clamp(rect.width, 0, texture->width() - rect.x);
        rect.height = std::clamp(rect.height, 0, texture->height() - rect.y);
    }
    rect_ = rect;
    setSize(Size(float(rect.width), float(rect.height)));
}

void Sprite::draw(RenderContext& ctx) {
    Size s = size();
    ctx.drawTexture(texture_, rect_, Rect(0, 0, s.width, s.height), color(), ctx.alpha, flipX_, flipY_);
}

// --- NineSlice --------------------------------------------------------------

NineSlice::NineSlice() { setAnchor(0.5f, 0.5f); }

Ref<NineSlice> NineSlice::create(const std::string& imageName) { return create(TextureCache::get(imageName)); }

Ref<NineSlice> NineSlice::create(Texture* texture) {
    if (!texture) return nullptr;
    Ref<NineSlice> n = new NineSlice();
    n->setTexture(texture);
    return n;
}

void NineSlice::setTexture(Texture* texture) {
    texture_ = texture;
    if (!texture) return;
    // Default insets of one third: a width of 32 gives 10 on each side and 12 in the middle. A new
    // texture overwrites insets set earlier, so call setCapInsets after it.
    left_ = right_ = texture->width() / 3;
    top_ = bottom_ = texture->height() / 3;
    setSize(texture->size());
}

// Only negative values are corrected here; draw limits the insets to the texture's size.
void NineSlice::setCapInsets(int left, int top, int right, int bottom) {
    left_ = std::max(0, left);
    top_ = std::max(0, top);
    right_ = std::max(0, right);
    bottom_ = std::max(0, bottom);
}

void NineSlice::draw(RenderContext& ctx) {
    if (!texture_) return;
    Size s = size();
    int tw = texture_->width(), th = texture_->height();
    // At the texture's own size nothing stretches, so one draw replaces nine.
    if (int(s.width) == tw && int(s.height) == th) {
        ctx.drawTexture(texture_, PixelRect{0, 0, tw, th}, Rect(0, 0, s.width, s.height), color(), ctx.alpha, flipX_, flipY_);
        return;
    }
    // Source columns / rows in image pixels (rows from the top).
    int l = std::min(left_, tw), r = std::min(right_, tw - l);
    // The first inset takes priority: with a height of 30 and insets of 20 and 20, the top keeps
    // 20 and the bottom gets 10.
    int t = std::min(top_, th), b = std::min(bottom_, th - t);
    int srcX[4] = {0, l, tw - r, tw};
    int srcY[4] = {0, t, th - b, th};
    // Corners shrink together when the target is smaller than them.
    float kx = (l + r) > 0 && s.width < float(l + r) ? s.width / float(l + r) : 1.0f;
    // With a height of 20 and insets adding up to 40, ky is 0.5 and the middle row shrinks to
    // nothing.
    float ky = (t + b) > 0 && s.height < float(t + b) ? s.height / float(t + b) : 1.0f;
    float dstX[4] = {0, l * kx, s.width - r * kx, s.width};
    // Destination rows from the top edge downwards (y up: top = height).
    float dstTop[4] = {s.height, s.height - t * ky, b * ky, 0};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            PixelRect src{srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]};
            float x0 = dstX[col], x1 = dstX[col + 1];
            float y0 = dstTop[row + 1], y1 = dstTop[row];
            // Flipping moves each cell to the opposite side, and drawTexture mirrors the pixels
            // within it; the whole image is mirrored only when both happen.
            if (flipX_) {
                float nx0 = s.width - x1, nx1 = s.width - x0;
                x0 = nx0;
                x1 = nx1;
            }
            if (flipY_) {
                float ny0 = s.height - y1, ny1 = s.height - y0;
                y0 = ny0;
                y1 = ny1;
            }
            // Cells without area, such as a middle squeezed out by the corners, are skipped.
            if (x1 - x0 <= 0 || y1 - y0 <= 0) continue;
            ctx.drawTexture(texture_, src, Rect(x0, y0, x1 - x0, y1 - y0), color(), ctx.alpha, flipX_, flipY_);
        }
    }
}

}  // namespace eng
