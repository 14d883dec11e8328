// Sequence, Spawn, RepeatForever and the easings.
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Retains action in place of inner; a null action is refused with the line.
bool holdInner(ActionInterval*& inner, ActionInterval* action, const char* refusal) {
    if (!action) {
        log("%s", refusal);
        return false;
    }
    action->retain();
    if (inner) inner->release();
    inner = action;
    return true;
}

// Progress of a child of duration d that has run for `local` seconds.
float childProgress(double local, double d, bool complete) {
    // A child judged finished within the tolerance gets exactly 1, and a duration of 0 must not
    // reach the division.
    if (complete || d <= 0.0) return 1.0f;
    return static_cast<float>(std::clamp(local / d, 0.0, 1.0));
}

}  // namespace

// --- ActionGroup ------------------------------------------------------------

ActionGroup::~ActionGroup() {
    for (FiniteTimeAction* a : actions_) a->release();
}

void ActionGroup::setActions(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> kept;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        a->retain();
        kept.push_back(a);
    }
    // Released after the new list is retained, so an action in both lists survives. One listed
    // twice is held twice and released twice.
    for (FiniteTimeAction* a : actions_) a->release();
    actions_ = std::move(kept);
}

void ActionGroup::step(float dt) {
    elapsed_ += dt;
    const double total = length();
    done_ = elapsed_ + kActionTimeTolerance >= total;
    // Seconds are handed on directly, since a detour through float progress would round the
    // boundaries between children. elapsed_ itself stays uncapped, because RepeatForever derives
    // its leftover from it.
    updateAt(done_ ? total : elapsed_);
}

void ActionGroup::update(float t) {
    const double total = length();
    // Used when the group is eased or is a child of another group. Overshoot is cut to the total,
    // and finished children do not run again if an easing later falls back below 1.
    updateAt(t >= 1.0f ? total : t * total);
}

// --- Sequence ---------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    setActions(actions);
    ends_.clear();
    double total = 0.0;
    for (FiniteTimeAction* a : actions_) {
        // Durations of 1, 0 and 2 give ends 1, 1 and 3. They are fixed here; a later setDuration()
        // on a child does not move them.
        total += a->getDuration();
        ends_.push_back(total);
    }
    return initWithDuration(static_cast<float>(total));
}

void Sequence::startWithTarget(Node* target) {
    // A restart in mid-run has to stop the child under way, as resetting current_ loses track of
    // it. No child starts here: updateAt() does that, so each one captures its values after its
    // predecessor's last write.
    if (current_ >= 0) actions_[current_]->stop();
    ActionInterval::startWithTarget(target);
    current_ = -1;
    next_ = 0;
}

void Sequence::stop() {
    if (current_ >= 0) actions_[current_]->stop();
    current_ = -1;
    ActionInterval::stop();
}

// Runs children up to `now` seconds: each one that ends by then gets
// update(1) and stop() before the next starts, so instants run exactly once.
void Sequence::updateAt(double now) {
    const unsigned run = runCount();
    // With children of 1, 0 and 2 s, a first call at now = 1.5 finishes the first, runs the
    // instant and starts the third at (1.5 - 1) / 2 = 0.25.
    while (true) {
        if (current_ < 0) {
            if (next_ >= actions_.size()) return;
            current_ = static_cast<int>(next_++);
            actions_[current_]->startWithTarget(target_);
        }
        FiniteTimeAction* child = actions_[current_];
        const double end = ends_[current_];
        const double begin = current_ == 0 ? 0.0 : ends_[current_ - 1];
        const bool complete = now + kActionTimeTolerance >= end;
        child->update(childProgress(now - begin, child->getDuration(), complete));
        if (runCount() != run) return;  // the child's callback stopped or restarted us
        if (!complete) return;
        child->stop();
        current_ = -1;
    }
}

// --- Spawn ------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    setActions(actions);
    float longest = 0.0f;
    for (FiniteTimeAction* a : actions_) longest = std::max(longest, a->getDuration());
    // True here means not running, so neither stop() nor the first start stops children that were
    // never started.
    finished_.assign(actions_.size(), true);
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i]) actions_[i]->stop();
    }
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    const unsigned run = runCount();
    for (FiniteTimeAction* a : actions_) {
        a->startWithTarget(target);
        if (runCount() != run) return;
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i]) actions_[i]->stop();
        finished_[i] = true;
    }
    ActionInterval::stop();
}

void Spawn::updateAt(double now) {
    const unsigned run = runCount();
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* child = actions_[i];
        const double d = child->getDuration();
        const bool complete = now + kActionTimeTolerance >= d;
        // Children update in list order, so of two writing the same property the later one wins
        // while it runs. With lengths 1 and 2, now = 1 gives the first progress 1 and the second
        // 0.5.
        child->update(childProgress(now, d, complete));
        if (runCount() != run) return;
        if (complete) {
            finished_[i] = true;
            child->stop();
        }
    }
}

// --- RepeatForever ----------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createAutoreleased<RepeatForever>(action);
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

bool RepeatForever::init(ActionInterval* action) {
    return holdInner(inner_, action, "ACTIONS: RepeatForever needs an action");
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    const unsigned run = runCount();
    inner_->step(dt);
    // If a callback stopped or restarted this action, the run count differs and the inner action
    // must not be restarted from here.
    while (runCount() == run && inner_->isDone()) {
        // An inner length of 1 and dt = 2.5 leave 1.5, then 0.5, so two cycles end and a third
        // stands at 0.5. The max covers completion within the tolerance, where elapsed is slightly
        // below the duration.
        const double leftover = std::max(0.0, inner_->getElapsed() - inner_->getDuration());
        inner_->stop();
        inner_->startWithTarget(target_);
        // A cycle of no length runs once per step rather than without end.
        if (inner_->getDuration() <= kActionTimeTolerance) return;
        // Step even with nothing left so the new cycle's instants at time 0
        // run now, however the last frame rounded.
        inner_->step(static_cast<float>(leftover));
    }
}

// --- Easings ----------------------------------------------------------------

ActionEase::~ActionEase() {
    if (inner_) inner_->release();
}

bool ActionEase::initWithAction(ActionInterval* action) {
    // holdInner() refuses null first, so && keeps getDuration() from being called on it.
    return holdInner(inner_, action, "ACTIONS: an easing needs an action") &&
           initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

// The inner action is driven by progress alone; its own step() and elapsed time play no part.
void ActionEase::update(float t) { inner_->update(ease(t)); }

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    return createAutoreleased<EaseBackOut>(action);
}

float EaseBackOut::ease(float t) const {
    if (t >= 1.0f) return 1.0f;
    constexpr double s = 1.70158;
    // u runs from -1 to 0. At t = 0 the bracket is -1 and the result 0; at t = 0.5 the result is
    // about 1.088, already past the goal, before it settles at 1.
    const double u = static_cast<double>(t) - 1.0;
    return static_cast<float>(u * u * ((s + 1.0) * u + s) + 1.0);
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) {
    return createAutoreleased<EaseBounceOut>(action);
}

float EaseBounceOut::ease(float t) const {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    double x = t;
    double base = 0.0;
    // Four arcs of the same parabola, as 7.5625 is 2.75 squared. Each shift centres x on an arc's
    // lowest point and base is the value there, so neighbouring arcs meet at 1. At t = 0.5, x
    // becomes about -0.045 and the result about 0.766.
    if (x < 1.0 / 2.75) {
        base = 0.0;
    } else if (x < 2.0 / 2.75) {
        x -= 1.5 / 2.75;
        base = 0.75;
    } else if (x < 2.5 / 2.75) {
        x -= 2.25 / 2.75;
        base = 0.9375;
    } else {
        x -= 2.625 / 2.75;
        base = 0.984375;
    }
    return static_cast<float>(7.5625 * x * x + base);
}

}  // namespace engine
