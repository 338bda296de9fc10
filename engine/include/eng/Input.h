// Input: one touch (the mouse on the desktop), the pointer hovering and
// the wheel, and keys.
//
// Listeners are bound to a node (node->addTouchListener(l)). A touch begins
// at the front-most node first: each listener's onBegan is asked in turn;
// returning true claims the touch, and the claiming listener then receives its
// moves and its end. A claiming listener that swallows (the default) stops
// the touch from reaching listeners further back. Paused listeners receive
// nothing. Locations are in scene coordinates: origin bottom left, y up.
//
// Without a button held, the desktop pointer hovers: touch listeners with an
// onHover are told front-most first where it is; once one says the point is
// on its node, the listeners further back are told the point is covered (so
// what lies behind a button drops its hover look). Paused listeners are told
// the point is covered too. The wheel goes front-most first to the listeners
// with an onScroll until one takes it.
//
// Key listeners all receive every key event, front-most first. The
// dispatcher remembers which keys are held (isKeyDown), so that a listener
// can ask for a modifier: Ctrl+C arrives as Key::Char + 'c' while
// isKeyDown(Key::Ctrl).
#pragma once

#include <eng/Geometry.h>
#include <eng/Object.h>

#include <functional>
#include <vector>

namespace eng {

class Node;

// Key codes delivered to key listeners.
namespace Key {
constexpr int Unknown = 0;
constexpr int Back = 6;        // the device back key; Escape on the desktop
constexpr int Backspace = 7;
constexpr int Ctrl = 8;        // either Control key
constexpr int Alt = 9;
constexpr int Shift = 10;
constexpr int Left = 20;
constexpr int Right = 21;
constexpr int Up = 22;
constexpr int Down = 23;
constexpr int Home = 24;
constexpr int End = 25;
constexpr int Tab = 26;
constexpr int Enter = 35;
constexpr int Space = 59;
// Letters and digits: Key::Char + the lower-case ASCII code ('a', '1', ...).
constexpr int Char = 1000;
}  // namespace Key

struct Touch {
    Vec2 location;          // now
    Vec2 previousLocation;  // at the previous event of this touch
    Vec2 startLocation;     // where it began
    Vec2 delta() const { return location - previousLocation; }
};

class ListenerBase : public Object {
public:
    void setPaused(bool p) { paused_ = p; }
    bool isPaused() const { return paused_; }
    // The node the listener is bound to, or null once it was removed.
    Node* node() const { return node_; }

private:
    friend class Node;
    bool paused_ = false;
    Node* node_ = nullptr;
};

class TouchListener : public ListenerBase {
public:
    static Ref<TouchListener> create();
    // Return true to claim the touch.
    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;
    // The pointer moved with no button held (desktop). covered: a listener in
    // front already has the point, or this listener is paused. Return true
    // when the point is on this listener's node, to cover those behind.
    std::function<bool(Vec2 location, bool covered)> onHover;
    // The wheel turned over `location`: steps > 0 away from the user (scroll
    // up). Return true to take it.
    std::function<bool(Vec2 location, float steps)> onScroll;
    void setSwallowTouches(bool s) { swallow_ = s; }
    bool swallowsTouches() const { return swallow_; }

private:
    bool swallow_ = true;
};

class KeyListener : public ListenerBase {
public:
    static Ref<KeyListener> create();
    std::function<void(int key)> onPressed;
    std::function<void(int key)> onReleased;
};

// Delivers input to the listeners of the running scene. The window backend
// feeds it from the mouse and keyboard; tests and the headless backend call
// it directly. Events are delivered at once.
class InputDispatcher {
public:
    void touchBegan(Vec2 location);
    void touchMoved(Vec2 location);
    void touchEnded(Vec2 location);
    void touchCancelled();
    // began + ended at the same place.
    void tap(Vec2 location);
    void keyPressed(int key);
    void keyReleased(int key);
    // The pointer moved without a button; a location off the screen (the
    // pointer left the window) ends every hover.
    void hover(Vec2 location);
    void scroll(Vec2 location, float steps);

    bool isTouchActive() const { return touchActive_; }
    bool isKeyDown(int key) const;
    // Where the pointer was last seen (touch or hover).
    Vec2 pointerLocation() const { return pointer_; }

private:
    struct Claim {
        Ref<TouchListener> listener;
        Ref<Node> node;
    };
    template <class F>
    void deliverToClaims(F&& call);

    bool touchActive_ = false;
    Touch touch_;
    Vec2 pointer_{-1, -1};
    std::vector<int> keysDown_;
    std::vector<Claim> claims_;
};

}  // namespace eng
