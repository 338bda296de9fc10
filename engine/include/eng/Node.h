// The scene graph: Node, Layer and Scene.
//
// A node has a position in its parent's coordinates (origin bottom left,
// y up), an anchor (0..1 of its own size; the point of the node that sits at
// the position), a size, a scale in x and y, visibility, opacity 0..255 and a
// colour. Children are drawn in z order; equal z keeps insertion order;
// children with negative z are drawn before (behind) their parent.
//
// Opacity cascades: a node's drawn opacity is its own times its parent's
// drawn opacity, unless the parent switched cascading off.
//
// Only nodes of the running scene take part in a frame: their schedules and
// actions run and their listeners receive input. Removing a node with clean-up
// stops its actions, schedules and listeners, and those of all its children;
// the node itself stays alive while anyone (including the callback that
// removed it) holds a reference.
#pragma once

#include <eng/Geometry.h>
#include <eng/Object.h>
#include <eng/Render.h>

#include <functional>
#include <string>
#include <vector>

struct SDL_Renderer;

namespace eng {

class Action;
class TouchListener;
class KeyListener;
class Scene;

class Node : public Object {
public:
    static Ref<Node> create();
    Node();
    ~Node() override;

    // --- children -------------------------------------------------------
    void addChild(Node* child, int zOrder = 0);
    void addChild(Node* child, int zOrder, int tag);
    // cleanup: stop the actions, schedules and listeners of the removed subtree.
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    // Children in drawing order (z order, then insertion order).
    const std::vector<Ref<Node>>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Node* childByTag(int tag) const;   // first child with the tag, or null
    Node* childByName(const std::string& name) const;
    Node* parent() const { return parent_; }
    Scene* scene() const;              // the scene at the root of this node, or null
    bool isRunning() const;            // part of the engine's running scene

    void setZOrder(int z);
    int zOrder() const { return zOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& name() const { return name_; }

    // --- geometry ---------------------------------------------------------
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 position() const { return position_; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    void setAnchor(Vec2 a) { anchor_ = a; }
    void setAnchor(float x, float y) { anchor_ = {x, y}; }
    Vec2 anchor() const { return anchor_; }
    virtual void setSize(Size s) { size_ = s; }
    void setSize(float w, float h) { setSize(Size(w, h)); }
    // Unscaled size of the node's content (image size, text size, ...).
    virtual Size size() const { return size_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // The node's rectangle in its parent's coordinates (scaled size, anchor applied).
    Rect boundingBox() const;
    // The node's rectangle in scene coordinates.
    Rect worldBoundingBox() const;
    // Local point -> parent coordinates, and local -> scene coordinates.
    Transform localTransform() const;
    Transform worldTransform() const;
    Vec2 toWorld(Vec2 local) const;
    Vec2 toLocal(Vec2 world) const;

    // --- appearance -------------------------------------------------------
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    // Visible and every ancestor visible.
    bool isVisibleInTree() const;
    void setOpacity(int opacity);      // clamped to 0..255
    int opacity() const { return opacity_; }
    // Opacity as drawn: own opacity times the cascaded opacity of the parents.
    int displayedOpacity() const;
    void setCascadeOpacity(bool on) { cascadeOpacity_ = on; }  // default on
    bool cascadesOpacity() const { return cascadeOpacity_; }
    void setColor(Color3 c) { color_ = c; }
    Color3 color() const { return color_; }

    // --- actions (see Action.h) ------------------------------------------
    // Starts the action on this node; returns it. An action runs on one node.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    std::size_t runningActionCount() const { return actions_.size(); }

    // --- schedules (engine time, seconds) --------------------------------
    using TickFn = std::function<void(float dt)>;
    // Calls fn every frame (interval 0) or every interval seconds, under the
    // key; scheduling the same key again replaces it.
    void schedule(const std::string& key, TickFn fn, float interval = 0);
    // Calls fn once, delay seconds from now.
    void scheduleOnce(const std::string& key, std::function<void()> fn, float delay);
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;

    // --- input listeners (see Input.h) -----------------------------------
    // Listeners bound to a node receive events while the node is running,
    // in scene-graph priority: the front-most node first.
    void addTouchListener(TouchListener* l);
    void addKeyListener(KeyListener* l);
    void removeListener(Object* l);
    void removeAllListeners();
    // Pauses or resumes this node's listeners and, when recursive, those of
    // all its descendants.
    void pauseListeners(bool recursive = true);
    void resumeListeners(bool recursive = true);
    const std::vector<Ref<TouchListener>>& touchListeners() const { return touchListeners_; }
    const std::vector<Ref<KeyListener>>& keyListeners() const { return keyListeners_; }

    // Stops actions, schedules and listeners of this node and all descendants.
    void cleanup();

    // The visible size changed (window resized, full screen toggled). The
    // engine tells every node of the running scene, parents before their
    // children, and a scene that starts running at a size it was not built
    // for. Layers and scenes that filled the old screen fill the new one;
    // overrides re-lay out their content (call the base first).
    virtual void onScreenResized(Size oldSize, Size newSize);
    // Tells this node, then its descendants.
    void notifyScreenResized(Size oldSize, Size newSize);

    // --- drawing (for node types that draw something) ---------------------
    // Draws this node's own content; `ctx` carries the world transform and
    // the cascaded opacity. Children are drawn by the engine.
    virtual void draw(RenderContext& ctx);
    // True when children are clipped to this node's rectangle (table views).
    virtual bool clipsChildren() const { return false; }
    // True when a point (scene coordinates) is not cut off by a clipping
    // ancestor; widgets use it for hit tests.
    bool isPointUnclipped(Vec2 world) const;

    // Engine internals: drawing of the subtree, frame stepping.
    void visit(RenderContext& ctx, const Transform& parent, float parentAlpha);
    void stepSchedules(float dt);
    void stepActions(float dt);
    bool hasTimedWork() const { return !actions_.empty() || !schedules_.empty(); }
    // How many nodes of the subtree, this one included, have timed work: the
    // frame's walk for schedules and actions skips the subtrees that have
    // none and stops among a node's children once it has found them all.
    int timedNodesInSubtree() const { return timedInSubtree_; }

private:
    struct ScheduleEntry {
        std::string key;
        TickFn fn;
        float interval = 0;
        float elapsed = 0;
        bool once = false;
        bool dead = false;
        unsigned long startFrame = 0;
    };
    void insertChildSorted(Node* child);
    void detachChild(std::size_t index, bool cleanup);
    // Keeps timedInSubtree_ of the node and its ancestors right across a
    // change of the node's own actions or schedules.
    class TimedWorkWatch;
    void addTimedInAncestry(int delta);

    Node* parent_ = nullptr;
    std::vector<Ref<Node>> children_;
    int zOrder_ = 0;
    unsigned arrival_ = 0;
    int tag_ = -1;
    std::string name_;

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1;

    bool visible_ = true;
    int opacity_ = 255;
    bool cascadeOpacity_ = true;
    Color3 color_;

    std::vector<Ref<Action>> actions_;
    std::vector<ScheduleEntry> schedules_;
    int timedInSubtree_ = 0;  // nodes of the subtree, this one included, with timed work
    std::vector<Ref<TouchListener>> touchListeners_;
    std::vector<Ref<KeyListener>> keyListeners_;
};

// A full-screen container (the visible size), anchored at its bottom-left corner.
class Layer : public Node {
public:
    static Ref<Layer> create();
    Layer();
    void onScreenResized(Size oldSize, Size newSize) override;
};

// The root of a scene graph; the engine runs one scene at a time.
class Scene : public Node {
public:
    static Ref<Scene> create();
    Scene();
    void onScreenResized(Size oldSize, Size newSize) override;
};

}  // namespace eng
