// What a node's draw() gets: the renderer, the node's world transform and
// its cascaded opacity. Custom node types draw through these helpers.
#pragma once

#include <eng/Geometry.h>

struct SDL_Renderer;
struct SDL_Surface;

namespace eng {

class Texture;
class DisplayList;
struct DrawOp;

// Maps node-local points to scene points: scene = local * scale + offset.
struct Transform {
    float sx = 1, sy = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {p.x * sx + tx, p.y * sy + ty}; }
    Transform then(const Transform& parent) const {
        return {sx * parent.sx, sy * parent.sy, tx * parent.sx + parent.tx, ty * parent.sy + parent.ty};
    }
};

class RenderContext {
public:
    RenderContext(SDL_Renderer* r, unsigned rendererId, int screenWidth, int screenHeight, bool software)
        : renderer(r), rendererId(rendererId), screenWidth(screenWidth), screenHeight(screenHeight), software(software) {}

    SDL_Renderer* renderer;
    unsigned rendererId;
    int screenWidth;
    int screenHeight;
    bool software;         // a CPU renderer: stretched images drawn through it come from Texture::scaledCopy
    Transform transform;   // of the node being drawn
    float alpha = 1;       // its displayed opacity, 0..1
    int drawCalls = 0;
    // When set (a software target the engine owns), drawing is recorded
    // here and the engine draws the list afterwards, only where it differs
    // from the last frame: images as SDL_BlitSurface straight onto the target
    // (run-length encoded sources skip transparent runs), polygons through
    // the renderer. Unset, everything is drawn through the renderer at once.
    DisplayList* displayList = nullptr;

    // Draws the pixel rectangle `src` of a texture into the local rectangle
    // `dst` (node coordinates, y up), tinted and faded.
    void drawTexture(Texture* texture, const PixelRect& src, const Rect& dst, Color3 tint,
                     float alpha, bool flipX = false, bool flipY = false);
    // A filled convex polygon in node coordinates.
    void fillPolygon(const Vec2* points, int count, Color4 color, float alpha);
    // Clip to a local rectangle (intersected with the current clip); pop restores.
    void pushClip(const Rect& local);
    void popClip();
    // Runs the renderer's queued commands, so that they land before later blits.
    void flushRenderer();

private:
    // Makes `op` a one-to-one blit of the image (pixel rectangle from the
    // top left); false when it cannot.
    bool makeBlit(DrawOp& op, Texture* texture, PixelRect from, int x, int y, int w, int h, Color3 tint, bool flipX,
                  bool flipY);
    // Records the operation, or draws it through the renderer.
    void submit(DrawOp&& op);

    struct ClipRect { int x, y, w, h; bool on; };
    ClipRect clip_{0, 0, 0, 0, false};
    ClipRect stack_[16];
    int depth_ = 0;
    bool rendererPending_ = false;  // renderer commands may wait in its queue
};

}  // namespace eng
