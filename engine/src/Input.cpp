/*
 * Delivers pointer and key input to the listeners of the running scene, front-most first. Each
 * delivery gathers the listeners afresh from the node tree, except that a touch, once begun, goes
 * only to the listeners that claimed it by returning true from onBegan. Those claims last until
 * the touch ends or is cancelled.
 */
#include <eng/Input.h>

#include <eng/Engine.h>
#include <eng/Node.h>

#include <algorithm>

namespace eng {
namespace {

template <class L>
struct Bound {
    Ref<L> listener;
    Ref<Node> node;
};

// Listeners of the subtree in drawing order (back to front).
template <class L>
void collect(Node* n, const std::vector<Ref<L>>& (Node::*listenersOf)() const, std::vector<Bound<L>>& out) {
    const auto& kids = n->children();
    std::size_t i = 0;
    // Relies on the children being sorted by z order. With children at -1, 0 and 2 the order is
    // -1, the node itself, 0, 2; callers walk it backwards, so 2 is asked first.
    for (; i < kids.size() && kids[i]->zOrder() < 0; ++i) collect(kids[i], listenersOf, out);
    for (auto& l : (n->*listenersOf)()) out.push_back({l, n});
    for (; i < kids.size(); ++i) collect(kids[i], listenersOf, out);
}

Scene* runningScene() {
    Engine* e = Engine::current();
    return e ? e->runningScene() : nullptr;
}

// Still bound, not paused, and on the running scene.
bool deliverable(const ListenerBase& l) { return l.node() && !l.isPaused() && l.node()->isRunning(); }

// Touch listeners of the running scene, front-most first.
std::vector<Bound<TouchListener>> touchListenersFrontFirst() {
    std::vector<Bound<TouchListener>> order;
    if (Scene* scene = runningScene()) collect(scene, &Node::touchListeners, order);
    std::reverse(order.begin(), order.end());
    return order;
}

}  // namespace

Ref<TouchListener> TouchListener::create() { return new TouchListener(); }
Ref<KeyListener> KeyListener::create() { return new KeyListener(); }

void InputDispatcher::touchBegan(Vec2 location) {
    // There is one touch at a time; the claimants of an unfinished one get their onCancelled
    // before it is replaced.
    if (touchActive_) touchCancelled();
    touch_ = Touch{location, location, location};
    touchActive_ = true;
    pointer_ = location;
    claims_.clear();
    for (auto& b : touchListenersFrontFirst()) {
        TouchListener& l = *b.listener;
        if (!deliverable(l) || !l.onBegan) continue;
        // Called through a copy, so the listener may replace or clear its own onBegan while it
        // runs.
        auto began = l.onBegan;
        if (!began(touch_)) continue;
        claims_.push_back({b.listener, b.node});
        if (l.swallowsTouches()) break;
    }
}

template <class F>
void InputDispatcher::deliverToClaims(F&& call) {
    // Iterates over a copy, since a callback may cancel the touch or begin another and so change
    // claims_.
    std::vector<Claim> claims = claims_;
    for (auto& c : claims)
        if (deliverable(*c.listener)) call(*c.listener);
}

void InputDispatcher::touchMoved(Vec2 location) {
    if (!touchActive_) return;
    touch_.previousLocation = touch_.location;
    touch_.location = location;
    pointer_ = location;
    deliverToClaims([this](TouchListener& l) {
        if (auto f = l.onMoved) f(touch_);
    });
}

void InputDispatcher::touchEnded(Vec2 location) {
    if (!touchActive_) return;
    touch_.previousLocation = touch_.location;
    touch_.location = location;
    pointer_ = location;
    // Cleared before delivery, so a touchCancelled from inside a callback returns at once instead
    // of reporting a second ending.
    touchActive_ = false;
    deliverToClaims([this](TouchListener& l) {
        if (auto f = l.onEnded) f(touch_);
    });
    claims_.clear();
}

void InputDispatcher::touchCancelled() {
    if (!touchActive_) return;
    touchActive_ = false;
    deliverToClaims([this](TouchListener& l) {
        if (auto f = l.onCancelled) f(touch_);
    });
    claims_.clear();
}

void InputDispatcher::tap(Vec2 location) {
    touchBegan(location);
    touchEnded(location);
}

static void deliverKey(int key, bool released) {
    Scene* scene = runningScene();
    if (!scene) return;
    std::vector<Bound<KeyListener>> order;
    collect(scene, &Node::keyListeners, order);
    // Keys cannot be swallowed: every deliverable listener with a matching callback gets them,
    // front-most first.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        KeyListener& l = *it->listener;
        if (!deliverable(l)) continue;
        auto f = released ? l.onReleased : l.onPressed;
        if (f) f(key);
    }
}

void InputDispatcher::keyPressed(int key) {
    // A key pressed twice without a release is held once but delivered both times.
    if (!isKeyDown(key)) keysDown_.push_back(key);
    deliverKey(key, false);
}

void InputDispatcher::keyReleased(int key) {
    keysDown_.erase(std::remove(keysDown_.begin(), keysDown_.end(), key), keysDown_.end());
    deliverKey(key, true);
}

bool InputDispatcher::isKeyDown(int key) const {
    return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

void InputDispatcher::hover(Vec2 location) {
    pointer_ = location;
    bool covered = false;
    for (auto& b : touchListenersFrontFirst()) {
        TouchListener& l = *b.listener;
        if (!l.node() || !l.node()->isRunning() || !l.onHover) continue;
        auto f = l.onHover;
        // Listeners behind the one that takes the pointer are still called, with covered true, so
        // they can drop a highlight. A paused listener is told it is covered too, but does not
        // cover those behind it.
        bool mine = f(location, covered || l.isPaused());
        covered = covered || (mine && !l.isPaused());
    }
}

void InputDispatcher::scroll(Vec2 location, float steps) {
    pointer_ = location;
    for (auto& b : touchListenersFrontFirst()) {
        TouchListener& l = *b.listener;
        if (!deliverable(l) || !l.onScroll) continue;
        auto f = l.onScroll;
        // The first listener that returns true uses up the scroll.
        if (f(location, steps)) break;
    }
}

}  // namespace eng
