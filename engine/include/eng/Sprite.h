// Sprites: an image, or a rectangle of one, drawn at the node's size
// (the rectangle's size) under the node's transform. Anchor at the centre.
#pragma once

#include <eng/Node.h>
#include <eng/Texture.h>

namespace eng {

class Sprite : public Node {
public:
    // From a resource image (through the texture cache); null when the image
    // cannot be loaded.
    static Ref<Sprite> create(const std::string& imageName);
    // The whole texture, or the rectangle `rect` of it (image pixels, top-left origin).
    static Ref<Sprite> create(Texture* texture);
    static Ref<Sprite> create(Texture* texture, PixelRect rect);
    // One cell of an image cut into rows x columns equal cells (row 0 at the top).
    static Ref<Sprite> createGridCell(const std::string& imageName, int rows, int columns, int row, int column);
    // A new sprite on the same texture and rectangle (an independent copy).
    Ref<Sprite> clone() const;

    Texture* texture() const { return texture_; }
    PixelRect textureRect() const { return rect_; }
    void setTexture(Texture* texture);                 // whole texture; size follows
    void setTexture(Texture* texture, PixelRect rect);

    void setFlipX(bool f) { flipX_ = f; }
    void setFlipY(bool f) { flipY_ = f; }
    bool flipX() const { return flipX_; }
    bool flipY() const { return flipY_; }

    void draw(RenderContext& ctx) override;

protected:
    Sprite();
    Ref<Texture> texture_;
    PixelRect rect_;
    bool flipX_ = false, flipY_ = false;
};

// A nine-slice image: corners keep their size, edges and centre stretch to
// the preferred size. Cap insets are in image pixels; by default each side is
// a third of the image.
class NineSlice : public Node {
public:
    static Ref<NineSlice> create(const std::string& imageName);
    static Ref<NineSlice> create(Texture* texture);
    void setCapInsets(int left, int top, int right, int bottom);
    // The drawn size (unscaled); default: the image size.
    void setPreferredSize(Size s) { setSize(s); }
    Size preferredSize() const { return size(); }
    Texture* texture() const { return texture_; }
    void setTexture(Texture* texture);
    void setFlipX(bool f) { flipX_ = f; }
    void setFlipY(bool f) { flipY_ = f; }

    void draw(RenderContext& ctx) override;

protected:
    NineSlice();
    Ref<Texture> texture_;
    int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
    bool flipX_ = false, flipY_ = false;
};

}  // namespace eng
