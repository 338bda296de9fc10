#include <eng/Input.h>

#include <eng/Engine.h>
#include <eng/Node.h>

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

}  // namespace

Ref<TouchListener> TouchListener::create() { return new TouchListener(); }
Ref<KeyListener> KeyListener::create() { return new KeyListener(); }

void InputDispatcher::touchBegan(Vec2 location) {
    if (touchActive_) touchCancelled();
    touch_ = Touch{location, location, location};
    touchActive_ = true;
    claims_.clear();
    Scene* scene = runningScene();
    if (!scene) return;
    std::vector<Bound<TouchListener>> order;
    collect(scene, &Node::touchListeners, order);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        TouchListener& l = *it->listener;
        if (!deliverable(l) || !l.onBegan) continue;
        auto began = l.onBegan;
        if (!began(touch_)) continue;
        claims_.push_back({it->listener, it->node});
        if (l.swallowsTouches()) break;
    }
}

template <class F>
void InputDispatcher::deliverToClaims(F&& call) {
    std::vector<Claim> claims = claims_;
    for (auto& c : claims)
        if (deliverable(*c.listener)) call(*c.listener);
}

void InputDispatcher::touchMoved(Vec2 location) {
    if (!touchActive_) return;
    touch_.previousLocation = touch_.location;
    touch_.location = location;
    deliverToClaims([this](TouchListener& l) {
        if (auto f = l.onMoved) f(touch_);
    });
}

void InputDispatcher::touchEnded(Vec2 location) {
    if (!touchActive_) return;
    touch_.previousLocation = touch_.location;
    touch_.location = location;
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
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        KeyListener& l = *it->listener;
        if (!deliverable(l)) continue;
        auto f = released ? l.onReleased : l.onPressed;
        if (f) f(key);
    }
}

void InputDispatcher::keyPressed(int key) { deliverKey(key, false); }
void InputDispatcher::keyReleased(int key) { deliverKey(key, true); }

}  // namespace eng
