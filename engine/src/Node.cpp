/*
 * Keeps the scene tree and what hangs on its nodes: transforms, opacity, actions, schedules and
 * listeners. A parent owns its children through Ref, while children, listeners and actions hold no
 * ownership that the destructor relies on, so it breaks their ties to the node itself. Each node's
 * timedInSubtree_ covers its whole subtree and is kept current by TimedWorkWatch and by attaching
 * or detaching children. Callbacks may change the tree or the lists being walked, so many methods
 * hold a Ref to the node and loop over copies.
 */
#include <eng/Node.h>

#include <eng/Action.h>
#include <eng/Engine.h>
#include <eng/Input.h>

#include "Internal.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
// Shared by all nodes; every insertion into a child list takes the next value.
unsigned g_arrivalCounter = 0;

// Two opposite corners are enough because a Transform here only scales and moves. With a scale of
// -2, a span from 0 to 10 maps to 0 and -20, giving x = -20 and a width of 20.
Rect transformRect(const Transform& t, const Rect& r) {
    Vec2 a = t.apply({r.x, r.y});
    Vec2 b = t.apply({r.maxX(), r.maxY()});
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}
}  // namespace

Ref<Node> Node::create() { return new Node(); }

// Scope guard that compares hasTimedWork() before and after a change and reports only a difference
// to the ancestors. It has to be created before the list is modified, and the node must outlive
// it.
class Node::TimedWorkWatch {
public:
    explicit TimedWorkWatch(Node& node) : node_(node), before_(node.hasTimedWork()) {}
    ~TimedWorkWatch() {
        bool after = node_.hasTimedWork();
        if (after != before_) node_.addTimedInAncestry(after ? 1 : -1);
    }

private:
    Node& node_;
    bool before_;
};

// Starts at this node, so a node with timed work is part of its own count as well as that of every
// ancestor.
void Node::addTimedInAncestry(int delta) {
    for (Node* n = this; n; n = n->parent_) n->timedInSubtree_ += delta;
}

Node::Node() = default;

// Children, listeners and actions may live on through other Refs, so they must not keep pointing
// at or working on a destroyed node.
Node::~Node() {
    for (auto& c : children_) c->parent_ = nullptr;
    for (auto& l : touchListeners_) l->node_ = nullptr;
    for (auto& l : keyListeners_) l->node_ = nullptr;
    for (auto& a : actions_) a->stop();
}

// --- children ---------------------------------------------------------------

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->tag_ : -1); }

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child || child == this) return;
    // Leaving the old parent drops that parent's Ref, which may be the last one.
    Ref<Node> keep(child);
    // Passing false skips cleanup, so a node moved between parents keeps its actions, schedules
    // and listeners.
    if (child->parent_) child->removeFromParent(false);
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    child->parent_ = this;
    insertChildSorted(child);
    // The child brings the count of its entire subtree, added to this node and its ancestors in
    // one step.
    if (child->timedInSubtree_) addTimedInAncestry(child->timedInSubtree_);
}

// Keeps children_ sorted by z order, which visit depends on. upper_bound puts the child after
// siblings of equal z: among 0, 0, 1 a new 0 goes in at index 2.
void Node::insertChildSorted(Node* child) {
    child->arrival_ = ++g_arrivalCounter;
    auto pos = std::upper_bound(children_.begin(), children_.end(), child->zOrder_,
                                [](int z, const Ref<Node>& n) { return z < n->zOrder_; });
    children_.insert(pos, Ref<Node>(child));
}

void Node::detachChild(std::size_t index, bool cleanupChild) {
    Ref<Node> keep = children_[index];
    children_.erase(children_.begin() + long(index));
    // Subtracted before cleanup, which runs with parent_ already null and so can no longer change
    // the counts of this node.
    if (keep->timedInSubtree_) addTimedInAncestry(-keep->timedInSubtree_);
    keep->parent_ = nullptr;
    if (cleanupChild) keep->cleanup();
}

void Node::removeChild(Node* child, bool cleanupChild) {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, cleanupChild);
            return;
        }
    }
}

void Node::removeFromParent(bool cleanupSelf) {
    if (parent_) parent_->removeChild(this, cleanupSelf);
}

// Empties children_ first, so code reached through cleanup sees a node without children and can't
// disturb the loop.
void Node::removeAllChildren(bool cleanupChildren) {
    std::vector<Ref<Node>> old;
    old.swap(children_);
    for (auto& c : old) {
        if (c->timedInSubtree_) addTimedInAncestry(-c->timedInSubtree_);
        c->parent_ = nullptr;
        if (cleanupChildren) c->cleanup();
    }
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    if (Node* c = childByTag(tag)) removeChild(c, cleanupChild);
}

Node* Node::childByTag(int tag) const {
    for (auto& c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::childByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

// Climbs to the root and gives null when the root is not a Scene, as for a detached subtree.
Scene* Node::scene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// A node is running when the root above it is the engine's running scene; the scene itself counts
// too.
bool Node::isRunning() const {
    Engine* e = Engine::current();
    if (!e || !e->runningScene()) return false;
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return n == e->runningScene();
}

void Node::setZOrder(int z) {
    if (z == zOrder_) return;
    if (!parent_) {
        zOrder_ = z;
        return;
    }
    // Erasing the entry from the sibling list drops the parent's Ref, which may be the last.
    Ref<Node> keep(this);
    Node* p = parent_;
    auto& sib = p->children_;
    sib.erase(std::find_if(sib.begin(), sib.end(), [this](const Ref<Node>& n) { return n.get() == this; }));
    zOrder_ = z;
    // The node is inserted afresh, so it lands after siblings that already have this z order.
    // Setting an unchanged z returns early and keeps its place.
    p->insertChildSorted(this);
}

// --- geometry ---------------------------------------------------------------

Transform Node::localTransform() const {
    Size s = size();
    // position_ is where the anchor point ends up, so the origin is shifted back by the scaled
    // anchor offset. With position 300, anchor 0.5, width 100 and scale 2, the left edge is at 300
    // - 100 = 200.
    return {scaleX_, scaleY_, position_.x - anchor_.x * s.width * scaleX_, position_.y - anchor_.y * s.height * scaleY_};
}

Transform Node::worldTransform() const {
    Transform t = localTransform();
    // Applied from the innermost node outwards; the order matters because each parent scales the
    // child's offset.
    for (const Node* p = parent_; p; p = p->parent_) t = t.then(p->localTransform());
    return t;
}

Rect Node::boundingBox() const {
    Size s = size();
    return transformRect(localTransform(), Rect(0, 0, s.width, s.height));
}

Rect Node::worldBoundingBox() const {
    Size s = size();
    return transformRect(worldTransform(), Rect(0, 0, s.width, s.height));
}

Vec2 Node::toWorld(Vec2 local) const { return worldTransform().apply(local); }

// Inverts the scale and offset directly. An axis scaled to zero has no inverse and yields 0.
Vec2 Node::toLocal(Vec2 world) const {
    Transform t = worldTransform();
    float x = t.sx != 0 ? (world.x - t.tx) / t.sx : 0;
    float y = t.sy != 0 ? (world.y - t.ty) / t.sy : 0;
    return {x, y};
}

// --- appearance -------------------------------------------------------------

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

void Node::setOpacity(int opacity) { opacity_ = std::clamp(opacity, 0, 255); }

// Multiplies in ancestors until the first one that does not cascade; that one and those above it
// have no effect. A node at 128 under a cascading parent at 128 gives 64. visit reaches the same
// product from the top down.
int Node::displayedOpacity() const {
    float a = opacity_ / 255.0f;
    for (const Node* p = parent_; p && p->cascadeOpacity_; p = p->parent_) a *= p->opacity_ / 255.0f;
    return int(std::lround(a * 255));
}

// Checks the clips of ancestors only; the node's own clip limits its children, not itself.
bool Node::isPointUnclipped(Vec2 world) const {
    for (const Node* p = parent_; p; p = p->parent_)
        if (p->clipsChildren() && !p->worldBoundingBox().contains(world)) return false;
    return true;
}

// --- drawing ----------------------------------------------------------------

void Node::draw(RenderContext&) {}

void Node::visit(RenderContext& ctx, const Transform& parent, float parentAlpha) {
    if (!visible_) return;
    // Drawing runs overridable code that might drop the last outside reference to this node.
    Ref<Node> keep(this);
    Transform t = localTransform().then(parent);
    float alpha = parentAlpha * (opacity_ / 255.0f);
    // Without cascading, the children start again from full opacity.
    float childAlpha = cascadeOpacity_ ? alpha : 1.0f;
    bool clip = clipsChildren();
    if (clip) {
        // pushClip maps its rectangle through ctx.transform, so that has to be set first.
        ctx.transform = t;
        Size s = size();
        ctx.pushClip(Rect(0, 0, s.width, s.height));
    }
    std::size_t i = 0;
    // Children with negative z are drawn behind the node, and the rest after it.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit(ctx, t, childAlpha);
    // The children visited above left their own transform and alpha in ctx, so both are set again
    // before drawing.
    ctx.transform = t;
    ctx.alpha = alpha;
    // A fully transparent node skips its own drawing, but its children are still visited since
    // they may not inherit its alpha.
    if (alpha > 0) draw(ctx);
    for (; i < children_.size(); ++i) children_[i]->visit(ctx, t, childAlpha);
    if (clip) ctx.popClip();
}

// --- actions ----------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    Ref<Action> keep(action);
    action->start(this);
    // Created after start(), so timed work that start() itself adds to this node has already been
    // reported and isn't counted twice.
    TimedWorkWatch watch(*this);
    actions_.push_back(keep);
    return action;
}

void Node::stopAction(Action* action) {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (actions_[i].get() == action) {
            Ref<Action> keep = actions_[i];
            keep->stop();
            TimedWorkWatch watch(*this);
            actions_.erase(actions_.begin() + long(i));
            return;
        }
    }
}

void Node::stopActionByTag(int tag) {
    for (auto& a : actions_) {
        if (a->tag() == tag) {
            stopAction(a);
            return;
        }
    }
}

void Node::stopAllActions() {
    std::vector<Ref<Action>> old;
    {
        TimedWorkWatch watch(*this);
        old.swap(actions_);
    }
    // Stopped only once the list is empty and the watch has reported, so anything stop() does to
    // this node works on a fresh list.
    for (auto& a : old) a->stop();
}

void Node::stepActions(float dt) {
    if (actions_.empty()) return;
    Ref<Node> keep(this);
    // Advancing an action may start or stop others, so the loop walks a copy that also keeps each
    // action alive.
    std::vector<Ref<Action>> snapshot = actions_;
    for (auto& a : snapshot) {
        // An action whose start frame is the current one waits for the next, so it isn't given
        // time from before it started.
        if (a->isStopped() || a->isDone() || a->startFrame() >= detail::frameSerial()) continue;
        a->advance(dt);
        if (a->isDone()) {
            // Searched again by identity, because advance() may have changed actions_ or already
            // removed this action.
            auto it = std::find_if(actions_.begin(), actions_.end(), [&](const Ref<Action>& x) { return x.get() == a.get(); });
            if (it != actions_.end()) {
                TimedWorkWatch watch(*this);
                actions_.erase(it);
            }
        }
    }
}

// --- schedules --------------------------------------------------------------

void Node::schedule(const std::string& key, TickFn fn, float interval) {
    // An older entry with the same key is only marked dead, so replacing a schedule from inside
    // its own callback is allowed.
    unschedule(key);
    ScheduleEntry e;
    e.key = key;
    e.fn = std::move(fn);
    e.interval = interval;
    e.startFrame = detail::frameSerial();
    TimedWorkWatch watch(*this);
    schedules_.push_back(std::move(e));
}

void Node::scheduleOnce(const std::string& key, std::function<void()> fn, float delay) {
    schedule(key, [fn = std::move(fn)](float) { fn(); }, delay);
    // schedule() has just appended the entry, so back() is the new one.
    schedules_.back().once = true;
}

// Marks entries instead of erasing them, which keeps the indices in stepSchedules valid while
// callbacks run; the next stepSchedules removes them.
void Node::unschedule(const std::string& key) {
    for (auto& e : schedules_)
        if (e.key == key) e.dead = true;
}

void Node::unscheduleAll() {
    for (auto& e : schedules_) e.dead = true;
}

bool Node::isScheduled(const std::string& key) const {
    for (auto& e : schedules_)
        if (e.key == key && !e.dead) return true;
    return false;
}

void Node::stepSchedules(float dt) {
    {
        TimedWorkWatch watch(*this);
        schedules_.erase(
            std::remove_if(schedules_.begin(), schedules_.end(), [](const ScheduleEntry& e) { return e.dead; }),
            schedules_.end());
    }
    if (schedules_.empty()) return;
    Ref<Node> keep(this);
    // Entries appended by callbacks lie beyond this count and wait for a later step.
    std::size_t count = schedules_.size();
    for (std::size_t i = 0; i < count && i < schedules_.size(); ++i) {
        ScheduleEntry& e = schedules_[i];
        if (e.dead || e.startFrame >= detail::frameSerial()) continue;
        e.elapsed += dt;
        float callDt = dt;
        if (e.once) {
            if (e.elapsed < e.interval - detail::kTimeEpsilon) continue;
            // Marked before the call, so inside the callback the key no longer counts as scheduled
            // and can be used again.
            e.dead = true;
        } else if (e.interval > 0) {
            if (e.elapsed < e.interval - detail::kTimeEpsilon) continue;
            // Carries the remainder over and fires at most once per step. With an interval of 0.5
            // and steps of 0.3, the second step reaches 0.6, fires and leaves 0.1. The callback
            // receives the interval, not the step.
            e.elapsed -= e.interval;
            callDt = e.interval;
        }
        TickFn fn = e.fn;  // the entry may move while the callback schedules more
        fn(callDt);
    }
}

// --- listeners --------------------------------------------------------------

void Node::addTouchListener(TouchListener* l) {
    if (!l) return;
    l->node_ = this;
    touchListeners_.push_back(l);
}

void Node::addKeyListener(KeyListener* l) {
    if (!l) return;
    l->node_ = this;
    keyListeners_.push_back(l);
}

// Compares identity in both lists, touch listeners first, and clears node_ before the erase gives
// up this node's Ref.
void Node::removeListener(Object* l) {
    for (auto it = touchListeners_.begin(); it != touchListeners_.end(); ++it) {
        if (it->get() == l) {
            (*it)->node_ = nullptr;
            touchListeners_.erase(it);
            return;
        }
    }
    for (auto it = keyListeners_.begin(); it != keyListeners_.end(); ++it) {
        if (it->get() == l) {
            (*it)->node_ = nullptr;
            keyListeners_.erase(it);
            return;
        }
    }
}

void Node::removeAllListeners() {
    for (auto& l : touchListeners_) l->node_ = nullptr;
    for (auto& l : keyListeners_) l->node_ = nullptr;
    touchListeners_.clear();
    keyListeners_.clear();
}

void Node::pauseListeners(bool recursive) {
    for (auto& l : touchListeners_) l->setPaused(true);
    for (auto& l : keyListeners_) l->setPaused(true);
    if (recursive)
        for (auto& c : children_) c->pauseListeners(true);
}

void Node::resumeListeners(bool recursive) {
    for (auto& l : touchListeners_) l->setPaused(false);
    for (auto& l : keyListeners_) l->setPaused(false);
    if (recursive)
        for (auto& c : children_) c->resumeListeners(true);
}

// Ends the activity of the whole subtree but leaves the children attached. The child list is
// copied because a child's cleanup may lead to changes in it.
void Node::cleanup() {
    Ref<Node> keep(this);
    stopAllActions();
    unscheduleAll();
    removeAllListeners();
    std::vector<Ref<Node>> kids = children_;
    for (auto& c : kids) c->cleanup();
}

void Node::onScreenResized(Size, Size) {}

void Node::notifyScreenResized(Size oldSize, Size newSize) {
    Ref<Node> keep(this);
    onScreenResized(oldSize, newSize);
    // The override may rebuild its children: tell the ones it kept.
    std::vector<Ref<Node>> kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this) c->notifyScreenResized(oldSize, newSize);
}

// --- Layer, Scene -----------------------------------------------------------

namespace {
// A screen-sized node stays screen-sized; one sized otherwise keeps its size.
void followScreen(Node& n, Size oldSize, Size newSize) {
    if (n.size() == oldSize) n.setSize(newSize);
}
}  // namespace

Ref<Layer> Layer::create() { return new Layer(); }

Layer::Layer() {
    // Without a current engine the size is left as Node set it up.
    if (Engine* e = Engine::current()) setSize(e->visibleSize());
}

void Layer::onScreenResized(Size oldSize, Size newSize) { followScreen(*this, oldSize, newSize); }

Ref<Scene> Scene::create() { return new Scene(); }

Scene::Scene() {
    if (Engine* e = Engine::current()) setSize(e->visibleSize());
}

void Scene::onScreenResized(Size oldSize, Size newSize) { followScreen(*this, oldSize, newSize); }

}  // namespace eng
