// What a frame draws on the software direct-blit path, as a list of drawing
// operations, and the redrawing of only what changed since the last frame.
//
// The target keeps its pixels between frames. A frame's list is compared
// with the one last drawn there: the operations they share at their start
// and at their end drew the same pixels, so only the rectangles of the
// differing operations are cleared and drawn again, from the whole new list
// clipped to them. Clipping a one-to-one blit does not change the pixels it
// draws; operations that go through the renderer (polygons, images that
// could not be blitted) are never cut by a redrawn rectangle: one that meets
// it widens it to its whole extent.
#pragma once

#include <eng/Geometry.h>
#include <eng/Object.h>
#include <eng/Texture.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace eng {

struct DrawOp {
    enum class Kind { Blit, Polygon, RendererImage };
    Kind kind = Kind::Blit;
    Ref<Texture> texture;   // Blit: the (derived) image blitted one to one; RendererImage: the image
    PixelRect from;         // its pixel rectangle
    SDL_Rect dst{};         // Blit: the target rectangle
    SDL_FRect out{};        // RendererImage: the target rectangle
    Color3 tint;            // RendererImage
    int flip = 0;           // RendererImage: SDL_RendererFlip
    std::uint8_t alpha = 255;
    bool blend = true;      // RendererImage: blended, else copied
    bool clipped = false;
    SDL_Rect clip{};        // when clipped, in target pixels
    std::vector<SDL_Vertex> vertices;  // Polygon: a fan, colours with the alpha applied
    SDL_Rect bounds{};      // the pixels it may touch (clip and target applied)

    bool operator==(const DrawOp& o) const;
    bool operator!=(const DrawOp& o) const { return !(*this == o); }
    // Polygon or RendererImage: queues it on the renderer, under its own clip.
    void drawThrough(SDL_Renderer* renderer, unsigned rendererId) const;
    // Blit: onto the target, within `area` and its own clip.
    void blitOnto(SDL_Surface* target, const SDL_Rect& area) const;
};

class DisplayList {
public:
    void clear() { ops_.clear(); }
    // Appends an operation; computes its bounds on a target of w x h.
    void add(DrawOp op, int w, int h);
    const std::vector<DrawOp>& ops() const { return ops_; }

    // Brings `target` (drawn by `renderer`), which shows `shown` unless
    // `full`, to this list: redraws the rectangles where they differ, or the
    // whole target. Returns the pixels redrawn.
    long drawOnto(SDL_Surface* target, SDL_Renderer* renderer, unsigned rendererId, const DisplayList& shown,
                  bool full) const;

private:
    std::vector<DrawOp> ops_;
};

// The frames drawn onto one software target: the last one shown there and
// the one being recorded.
class RetainedFrame {
public:
    // The empty list the coming frame is recorded into.
    DisplayList& next();
    // Draws the recorded frame onto `target`, redrawing only what changed
    // when the target still shows the last frame. Returns the pixels redrawn.
    long draw(SDL_Surface* target, SDL_Renderer* renderer, unsigned rendererId);
    // The target no longer shows the last frame (drawn otherwise, replaced,
    // exposed): the next one is drawn whole. Lets go of the images.
    void forget();

private:
    DisplayList shown_, next_;
    SDL_Surface* target_ = nullptr;
    int width_ = 0, height_ = 0;
    unsigned rendererId_ = 0;
    bool valid_ = false;
};

}  // namespace eng
