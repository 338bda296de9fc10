/*
 * Drives animations: start() binds an action to its target and resets it, then advance() turns
 * elapsed time into a progress from 0 to 1 that update() applies to the node. advance() returns
 * the time it did not need, and Sequence feeds that into its next step so no time is lost in
 * between. start() must come first, because onStart() reads the values the animation begins from.
 */
#include <eng/Action.h>

#include <eng/Node.h>

#include "Internal.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Action::start(Node* target) {
    target_ = target;
    elapsed_ = 0;
    done_ = false;
    stopped_ = false;
    started_ = true;
    startFrame_ = detail::frameSerial();
    onStart();
}

// Returns the unused part of dt: with duration 0.5 and elapsed 0.4, a dt of 0.3 finishes the
// action and gives back 0.2.
float Action::advance(float dt) {
    if (done_ || stopped_) return dt;
    elapsed_ += dt;
    bool finished = elapsed_ >= duration_ - float(detail::kTimeEpsilon);
    // Finishing forces progress to 1, so the last update goes the whole way; a zero duration never
    // reaches the division.
    float progress = finished || duration_ <= 0 ? 1.0f : std::clamp(elapsed_ / duration_, 0.0f, 1.0f);
    Ref<Action> keep(this);  // update() may stop the target's actions
    update(progress);
    if (!finished) return 0;
    done_ = true;
    return std::max(0.0f, elapsed_ - duration_);
}

Ref<FadeTo> FadeTo::create(float duration, int opacity) { return new FadeTo(duration, std::clamp(opacity, 0, 255)); }
void FadeTo::onStart() { from_ = target_ ? target_->opacity() : 0; }
void FadeTo::update(float p) {
    if (target_) target_->setOpacity(int(std::lround(from_ + (to_ - from_) * p)));
}

Ref<FadeIn> FadeIn::create(float duration) { return new FadeIn(duration); }
Ref<FadeOut> FadeOut::create(float duration) { return new FadeOut(duration); }

Ref<MoveTo> MoveTo::create(float duration, Vec2 to) { return new MoveTo(duration, to); }
void MoveTo::onStart() { from_ = target_ ? target_->position() : Vec2(); }
void MoveTo::update(float p) {
    if (target_) target_->setPosition(from_ + (to_ - from_) * p);
}

Ref<ScaleTo> ScaleTo::create(float duration, float scale) { return new ScaleTo(duration, scale, scale); }
Ref<ScaleTo> ScaleTo::create(float duration, float sx, float sy) { return new ScaleTo(duration, sx, sy); }
void ScaleTo::onStart() {
    if (target_) {
        fromX_ = target_->scaleX();
        fromY_ = target_->scaleY();
    }
}
void ScaleTo::update(float p) {
    if (target_) target_->setScale(fromX_ + (toX_ - fromX_) * p, fromY_ + (toY_ - fromY_) * p);
}

Ref<Delay> Delay::create(float duration) { return new Delay(duration); }

Ref<Call> Call::create(std::function<void()> fn) { return new Call(std::move(fn)); }
void Call::update(float) {
    // Fires at most once, however often update() runs; called_ is set before the call so that a
    // nested update cannot repeat it.
    if (called_ || !fn_) return;
    called_ = true;
    auto fn = fn_;  // the call may destroy this action's owner
    fn();
}

Ref<Sequence> Sequence::create(std::initializer_list<Action*> actions) {
    std::vector<Ref<Action>> v;
    for (Action* a : actions)
        if (a) v.emplace_back(a);
    return new Sequence(std::move(v));
}

Ref<Sequence> Sequence::create(const std::vector<Ref<Action>>& actions) {
    std::vector<Ref<Action>> v;
    for (auto& a : actions)
        if (a) v.push_back(a);
    return new Sequence(std::move(v));
}

static float sumDurations(const std::vector<Ref<Action>>& v) {
    float d = 0;
    for (auto& a : v) d += a->duration();
    return d;
}

// The base is built before actions_, so the durations are summed while the parameter still holds
// the steps.
Sequence::Sequence(std::vector<Ref<Action>> actions) : Action(sumDurations(actions)), actions_(std::move(actions)) {}

void Sequence::onStart() {
    current_ = 0;
    // Later steps start only when reached, so each begins from where the one before left the
    // target.
    if (!actions_.empty()) actions_[0]->start(target_);
}

// Given 0.3, steps of 0.2 and 0.5 run like this: the first ends and returns 0.1, the second uses
// that up and returns 0. An empty sequence is done at once and returns all of dt.
float Sequence::advance(float dt) {
    if (done_ || stopped_) return dt;
    // A callback may drop the last outside reference; this one keeps the members valid until the
    // return.
    Ref<Action> self(this);
    float left = dt;
    while (current_ < actions_.size()) {
        Ref<Action> a = actions_[current_];
        left = a->advance(left);
        if (stopped_) return 0;  // a callback stopped the sequence
        if (!a->isDone()) return 0;
        if (++current_ < actions_.size()) actions_[current_]->start(target_);
    }
    done_ = true;
    return left;
}

}  // namespace eng
