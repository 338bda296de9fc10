// Reference-counted base of every engine object, and Ref<T>, the smart
// handle that keeps one alive.
//
// A new object starts with a count of 0 and is "floating": it lives at least
// until the end of the current frame (Engine::step drains the floating
// objects), so a raw pointer from create() can be used right away and handed
// to addChild(). Anything that keeps an object beyond the frame holds a
// Ref<T> (or calls retain() / release() by hand). An object whose count drops
// to 0 after it stopped floating is deleted at once.
//
// Objects must be created with new (create() functions do this); never on
// the stack. Single-threaded: the engine runs on one thread.
#pragma once

#include <cstddef>
#include <utility>

namespace eng {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    void retain() { ++refCount_; }
    // Drops one reference; deletes the object when none is left and it is
    // no longer floating.
    void release();
    int refCount() const { return refCount_; }
    bool isFloating() const { return poolIndex_ >= 0; }

private:
    friend void drainFloatingObjects();
    int refCount_ = 0;
    int poolIndex_ = -1;  // position in the floating pool, -1 when not floating
};

// Deletes every floating object nobody took a reference to. Called by the
// engine at the end of every frame and when it shuts down; tests call it too.
void drainFloatingObjects();
// Number of objects currently floating (for tests and leak checks).
std::size_t floatingObjectCount();

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : p_(p) { if (p_) p_->retain(); }
    Ref(const Ref& o) : Ref(o.p_) {}
    Ref(Ref&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    template <class U>
    Ref(const Ref<U>& o) : Ref(o.get()) {}
    ~Ref() { reset(); }

    Ref& operator=(Ref o) noexcept { std::swap(p_, o.p_); return *this; }

    void reset() { if (p_) { T* p = p_; p_ = nullptr; p->release(); } }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    operator T*() const { return p_; }

private:
    T* p_ = nullptr;
};

}  // namespace eng
