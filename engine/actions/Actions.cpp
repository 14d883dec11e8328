/*
 * Implements the single actions that change a node's position, scale, rotation, opacity or
 * visibility, or call a function. In those that interpolate, init() stores the goal,
 * startWithTarget() binds the node and reads its current value, and update() computes the new
 * value from start, goal and progress. Working from the captured start and not from the previous
 * frame keeps rounding from building up. After stop() target_ is null, and updates that write to
 * the node do nothing.
 */
#include "engine/actions/Actions.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Exactly b at t == 1, so completed actions land on their targets.
float lerp(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }

Point lerp(Point a, Point b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }

}  // namespace

// --- MoveTo -----------------------------------------------------------------

MoveTo* MoveTo::create(float duration, const Point& position) {
    return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Point& position) {
    end_ = position;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start, so in a sequence the move sets out from where the earlier actions left
    // the node.
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (target_) target_->setPosition(lerp(start_, end_, t));
}

// --- ScaleTo ----------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
    return createAutoreleased<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    // The axes are independent; going from 1 to -1 passes through 0 at t = 0.5.
    target_->setScaleX(lerp(startX_, endX_, t));
    target_->setScaleY(lerp(startY_, endY_, t));
}

// --- RotateTo / RotateBy ----------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) {
    return createAutoreleased<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    target_deg_ = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // fmod keeps the sign of its first argument and stays between -360 and 360, so one correction
    // is enough. From 350 to 10 the difference -340 becomes 20 and the turn ends at 370; from 10
    // to 350 it becomes -20 and the turn ends at -10.
    double diff = std::fmod(static_cast<double>(target_deg_) - start_, 360.0);
    if (diff > 180.0) diff -= 360.0;
    if (diff < -180.0) diff += 360.0;
    diff_ = static_cast<float>(diff);
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + diff_ * t);
}

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    return createAutoreleased<RotateBy>(duration, deltaDegrees);
}

bool RotateBy::init(float duration, float deltaDegrees) {
    // Kept as given, not reduced to the shortest way: 720 makes two full turns.
    delta_ = deltaDegrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

// --- JumpTo -----------------------------------------------------------------

JumpTo* JumpTo::create(float duration, const Point& position, float height, int jumps) {
    return createAutoreleased<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Point& position, float height, int jumps) {
    if (jumps < 0) {
        log("ACTIONS: JumpTo needs jumps >= 0, got %d", jumps);
        return false;
    }
    end_ = position;
    height_ = height;
    jumps_ = jumps;
    return initWithDuration(duration);
}

void JumpTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpTo::update(float t) {
    if (!target_) return;
    Point p = lerp(start_, end_, t);
    // frac runs from 0 towards 1 within each hop, and 4 * frac * (1 - frac) peaks at 1 half-way.
    // With 2 jumps of height 50, t = 0.25 gives frac 0.5 and adds 50, while t = 0.5 and t = 1 give
    // frac 0 and add nothing, so the last hop lands on end_.
    const double frac = std::fmod(static_cast<double>(t) * jumps_, 1.0);
    p.y += static_cast<float>(height_ * 4.0 * frac * (1.0 - frac));
    target_->setPosition(p);
}

// --- FadeTo / FadeIn / FadeOut ----------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return createAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    to_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    const double v = std::round(from_ + (static_cast<double>(to_) - from_) * t);
    // An easing can push t past 1: from 0 to 255 at t = 1.1, v is 281, and converting a value
    // outside the range of uint8_t would be undefined.
    target_->setOpacity(static_cast<uint8_t>(std::clamp(v, 0.0, 255.0)));
}

// Fades from the opacity found at the start, not from 0.
FadeIn* FadeIn::create(float duration) {
    return createAutoreleased<FadeIn>(duration, static_cast<uint8_t>(255));
}

FadeOut* FadeOut::create(float duration) {
    return createAutoreleased<FadeOut>(duration, static_cast<uint8_t>(0));
}

// --- DelayTime, Show, Hide, CallFunc ----------------------------------------

DelayTime* DelayTime::create(float duration) { return createAutoreleased<DelayTime>(duration); }

Show* Show::create() { return createAutoreleased<Show>(); }

void Show::update(float t) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return createAutoreleased<Hide>(); }

void Hide::update(float t) {
    if (target_) target_->setVisible(false);
}

CallFunc* CallFunc::create(std::function<void()> fn) {
    return createAutoreleased<CallFunc>(std::move(fn));
}

bool CallFunc::init(std::function<void()> fn) {
    // Calling an empty std::function throws, so it is refused here rather than at the first step.
    if (!fn) {
        log("ACTIONS: CallFunc needs a function");
        return false;
    }
    fn_ = std::move(fn);
    return true;
}

void CallFunc::update(float t) {
    // The call may stop this action or remove the node; both live until it returns.
    RefPtr<CallFunc> self(this);
    // Taken before the call because stop() clears target_.
    RefPtr<Node> node(target_);
    // Each update() makes the call; running once per start rests on the callers, which stop
    // updating an instant after its first progress of 1.
    fn_();
}

}  // namespace engine
