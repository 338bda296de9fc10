// Timed actions in seconds of engine time, run on a node with
// node->runAction(...). An action starts on the first frame after it was run
// and finishes once its duration has elapsed (a 0.6 s fade takes 36 frames at
// 60 frames per second). Removing the node with clean-up stops its actions.
//
//   view->runAction(Sequence::create({FadeOut::create(0.6f),
//                                     Call::create([view] { view->removeFromParent(); })}));
#pragma once

#include <eng/Geometry.h>
#include <eng/Object.h>

#include <functional>
#include <initializer_list>
#include <vector>

namespace eng {

class Node;

class Action : public Object {
public:
    // Seconds the action lasts (0 for instant actions).
    float duration() const { return duration_; }
    bool isDone() const { return done_; }
    Node* target() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }

    // Engine internals. start() binds the target; advance() moves the action
    // on by dt seconds and returns the time left over once it is done.
    void start(Node* target);
    virtual float advance(float dt);
    void stop() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // The frame in which the action was run; it first advances in the next one.
    unsigned long startFrame() const { return startFrame_; }

protected:
    explicit Action(float duration) : duration_(duration) {}
    virtual void onStart() {}
    // progress 0..1 of the duration.
    virtual void update(float progress) = 0;

    float duration_;
    float elapsed_ = 0;
    bool done_ = false;
    bool stopped_ = false;
    bool started_ = false;
    Node* target_ = nullptr;  // the running node holds the action; no reference back
    int tag_ = -1;
    unsigned long startFrame_ = 0;
};

// Changes the opacity from its value at the start to `opacity`.
class FadeTo : public Action {
public:
    static Ref<FadeTo> create(float duration, int opacity);
protected:
    FadeTo(float duration, int opacity) : Action(duration), to_(opacity) {}
    void onStart() override;
    void update(float progress) override;
    int from_ = 0, to_;
};

// Fades to opacity 255.
class FadeIn : public FadeTo {
public:
    static Ref<FadeIn> create(float duration);
protected:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// Fades to opacity 0.
class FadeOut : public FadeTo {
public:
    static Ref<FadeOut> create(float duration);
protected:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

// Moves the node from its position at the start to `to` (parent coordinates).
class MoveTo : public Action {
public:
    static Ref<MoveTo> create(float duration, Vec2 to);
protected:
    MoveTo(float duration, Vec2 to) : Action(duration), to_(to) {}
    void onStart() override;
    void update(float progress) override;
    Vec2 from_, to_;
};

// Changes the scale from its value at the start to (sx, sy).
class ScaleTo : public Action {
public:
    static Ref<ScaleTo> create(float duration, float scale);
    static Ref<ScaleTo> create(float duration, float sx, float sy);
protected:
    ScaleTo(float duration, float sx, float sy) : Action(duration), toX_(sx), toY_(sy) {}
    void onStart() override;
    void update(float progress) override;
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

// Waits.
class Delay : public Action {
public:
    static Ref<Delay> create(float duration);
protected:
    explicit Delay(float duration) : Action(duration) {}
    void update(float) override {}
};

// Calls a function once (instant).
class Call : public Action {
public:
    static Ref<Call> create(std::function<void()> fn);
protected:
    explicit Call(std::function<void()> fn) : Action(0), fn_(std::move(fn)) {}
    void onStart() override { called_ = false; }
    void update(float progress) override;
    std::function<void()> fn_;
    bool called_ = false;
};

// Runs actions one after the other; time left over by one goes to the next.
class Sequence : public Action {
public:
    static Ref<Sequence> create(std::initializer_list<Action*> actions);
    static Ref<Sequence> create(const std::vector<Ref<Action>>& actions);
protected:
    explicit Sequence(std::vector<Ref<Action>> actions);
    void onStart() override;
    float advance(float dt) override;
    void update(float) override {}
private:
    std::vector<Ref<Action>> actions_;
    std::size_t current_ = 0;
};

}  // namespace eng
