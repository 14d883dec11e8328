/*
 * Advances actions by elapsed time and manages the list of running ones. ActionManager::update()
 * calls step(), which turns dt into progress for the virtual update(); if isDone() then reports
 * true, finish() stops the action. Stopping and releasing are separate: finish() marks an entry
 * dead, and sweep() drops marked entries and their references once no stepping is under way. The
 * frame number stored in an entry decides whether it steps now or waits a frame.
 */
#include "engine/actions/Action.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

// --- ActionInterval ---------------------------------------------------------

bool ActionInterval::initWithDuration(float d) {
    // Zero passes; a refused value leaves duration_ as it was.
    if (!std::isfinite(d) || d < 0.0f) {
        log("ACTIONS: rejected duration %f", static_cast<double>(d));
        return false;
    }
    duration_ = d;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
    done_ = false;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    done_ = elapsed_ + kActionTimeTolerance >= duration_;
    // Completion is decided before the division, so a duration of 0 finishes with t = 1 instead of
    // computing 0 / 0. With a duration of 2, 0.5 s elapsed gives 0.25.
    const double t = done_ ? 1.0 : std::min(1.0, std::max(0.0, elapsed_ / duration_));
    update(static_cast<float>(t));
}

bool ActionInterval::isDone() const { return done_; }

// --- ActionInstant ----------------------------------------------------------

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt) {
    // Set before update(), since a callback may restart this action and the done_ = false of that
    // start must survive.
    done_ = true;
    update(1.0f);
}

// --- ActionManager ----------------------------------------------------------

ActionManager::~ActionManager() {
    // Releasing a target may destroy a node that calls back into this manager;
    // empty the list first so those calls find nothing.
    std::vector<Entry> entries;
    entries.swap(entries_);
    for (Entry& e : entries) {
        if (!e.dead) e.action->stop();
    }
    for (Entry& e : entries) {
        e.action->release();
        e.target->release();
    }
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        log("ACTIONS: addAction needs an action and a target");
        return;
    }
    for (const Entry& e : entries_) {
        // A dead entry does not count, so an action removed during a step can be added again
        // before the sweep.
        if (e.action == action && !e.dead) {
            log("ACTIONS: action is already running");
            return;
        }
    }
    action->retain();
    target->retain();
    entries_.push_back({action, target, paused, false, frame_});
    action->startWithTarget(target);
}

void ActionManager::finish(Entry& entry) {
    if (entry.dead) return;
    // Marked before stop(), so a nested removal finds the entry dead and cannot stop it twice.
    entry.dead = true;
    entry.action->stop();
}

void ActionManager::sweep() {
    if (updating_) return;
    std::vector<Entry> dead;
    // Stable, because entry order is step order: A, B (dead), C becomes A, C.
    auto live = std::stable_partition(entries_.begin(), entries_.end(),
                                      [](const Entry& e) { return !e.dead; });
    dead.assign(live, entries_.end());
    entries_.erase(live, entries_.end());
    // Releases may run destructors that come back here; the list is consistent.
    for (Entry& e : dead) {
        e.action->release();
        e.target->release();
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].action == action && !entries_[i].dead) {
            finish(entries_[i]);
            // addAction() admits one live entry per action, so the search can end here.
            break;
        }
    }
    sweep();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!target) return;
    // Index loop: stop() must not add entries, but stay safe if it ever does.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].target == target) finish(entries_[i]);
    }
    sweep();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.target == target && !e.dead && e.action->getTag() == tag) {
            finish(e);
            break;
        }
    }
    sweep();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& e : entries_) {
        if (e.target == target && !e.dead && e.action->getTag() == tag) return e.action;
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(),
        [target](const Entry& e) { return e.target == target && !e.dead; }));
}

void ActionManager::pauseTarget(Node* target) {
    for (Entry& e : entries_) {
        if (e.target == target) e.paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    for (Entry& e : entries_) {
        if (e.target == target && e.paused) {
            e.paused = false;
            // Entries that were not paused keep their since, so a redundant resume costs them no
            // frame.
            e.since = frame_;
        }
    }
}

void ActionManager::beginFrame() {
    // An action added between frames 5 and 6 has since 5 and steps in frame 6; one added after
    // this call has since 6 and waits for frame 7.
    ++frame_;
    frameBegun_ = true;
}

void ActionManager::update(float dt) {
    if (updating_) return;
    if (!frameBegun_) beginFrame();
    frameBegun_ = false;
    updating_ = true;
    // Entries are only appended while stepping, so the first n are the
    // snapshot; re-index after every step because appends may reallocate.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (entries_[i].dead || entries_[i].paused || entries_[i].since == frame_) continue;
        Action* action = entries_[i].action;
        action->step(dt);
        // A callback may have removed the action during step(); its entry is then already stopped
        // but still holds the reference that keeps the action alive here.
        if (!entries_[i].dead && action->isDone()) finish(entries_[i]);
    }
    // Cleared first, as sweep() returns at once while it is set.
    updating_ = false;
    sweep();
}

}  // namespace engine
