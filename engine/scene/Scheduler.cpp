/*
 * Steps update hooks and then timers, with a frame number deciding which entries may count yet.
 * Scheduling and resuming stamp an entry with the current frame, and update skips entries stamped
 * with the frame it is running. Removal marks an entry dead; purge erases it at once, or after the
 * loops when update is under way, so indices stay valid while callbacks change the lists.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr double kTolerance = 1e-6;  // 60 frames of 1/60 s make one second
}

// Dead timers are passed over, so a key whose timer is only waiting for purge can be scheduled
// afresh.
Scheduler::Timer* Scheduler::find(const Node* target, const TimerKey& key) const {
    for (const auto& t : timers_)
        if (!t->dead && t->target == target && t->key == key) return t.get();
    return nullptr;
}

void Scheduler::schedule(Node* target, const TimerKey& key, std::function<void(float)> callback,
                         float interval, bool once) {
    if (!target || !callback) return;
    if (Timer* existing = find(target, key)) {
        // The stored callback and the repeat mode stay as first given; only the interval can
        // change. A one-shot pending with delay 2 and scheduled again with delay 5 still fires
        // after 2.
        if (!(once && existing->once)) existing->interval = std::max(0.0f, interval);
        return;
    }
    target->usedTimers_ = true;
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = std::max(0.0f, interval);
    timer->once = once;
    timer->addedInFrame = frame_;
    timers_.push_back(std::move(timer));
}

void Scheduler::unschedule(Node* target, const TimerKey& key) {
    if (Timer* t = find(target, key)) {
        t->dead = true;
        if (!updating_) purge();
    }
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    bool any = false;
    for (auto& t : timers_)
        if (t->target == target && !t->dead) t->dead = any = true;
    for (UpdateEntry& u : updates_)
        if (u.target == target && !u.dead) u.dead = any = true;
    if (any && !updating_) purge();
}

bool Scheduler::isScheduled(const Node* target, const TimerKey& key) const {
    return find(target, key) != nullptr;
}

void Scheduler::scheduleUpdate(Node* target) {
    if (!target) return;
    for (const UpdateEntry& u : updates_)
        if (u.target == target && !u.dead) return;
    target->usedTimers_ = true;
    updates_.push_back({target, false, frame_});
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (UpdateEntry& u : updates_)
        if (u.target == target) u.dead = true;
    if (!updating_) purge();
}

void Scheduler::beginFrame() {
    ++frame_;  // entries stamped with this frame were added or resumed during it
    frameBegun_ = true;
}

void Scheduler::resumeTarget(Node* target) {
    for (auto& t : timers_)
        if (t->target == target && !t->dead) t->addedInFrame = frame_;
    for (UpdateEntry& u : updates_)
        if (u.target == target && !u.dead) u.addedInFrame = frame_;
}

void Scheduler::update(float dt) {
    // Avoids a second increment when the frame was already begun; otherwise entries added since
    // beginFrame would carry an older number and run this frame.
    if (!frameBegun_) beginFrame();
    frameBegun_ = false;
    updating_ = true;

    for (std::size_t i = 0; i < updates_.size(); ++i) {
        // A copy, because the hook may schedule another one and reallocate updates_.
        const UpdateEntry entry = updates_[i];
        // dead is tested first: a node's destructor marks its entries dead, and the target pointer
        // must not be followed after that.
        if (entry.dead || entry.addedInFrame == frame_ || !entry.target->isRunning()) continue;
        entry.target->update(dt);
    }

    for (std::size_t i = 0; i < timers_.size(); ++i) {
        Timer* t = timers_[i].get();
        if (t->dead || t->addedInFrame == frame_ || !t->target->isRunning()) continue;
        t->elapsed += dt;
        t->sinceRun += dt;
        if (t->elapsed + kTolerance < t->interval) continue;
        const float passed = static_cast<float>(t->sinceRun);
        t->sinceRun = 0.0;
        if (t->once) {
            t->dead = true;  // before the call, so it may schedule itself again
        } else if (t->interval <= 0.0) {
            t->elapsed = 0.0;
        } else {
            // With interval 1 and elapsed 3.25, 2.25 is left and fmod cuts it to 0.25: one call
            // covers the whole span, and the next is due 0.75 later.
            t->elapsed -= t->interval;
            if (t->elapsed + kTolerance >= t->interval) t->elapsed = std::fmod(t->elapsed, t->interval);
        }
        // The timer object outlives the call even if the callback unschedules it.
        t->callback(passed);
    }

    updating_ = false;
    purge();
}

void Scheduler::purge() {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [](const std::unique_ptr<Timer>& t) { return t->dead; }),
                  timers_.end());
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(),
                                  [](const UpdateEntry& u) { return u.dead; }),
                   updates_.end());
}

std::size_t Scheduler::timerCount() const {
    return static_cast<std::size_t>(
        std::count_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->dead; }));
}

}  // namespace engine
