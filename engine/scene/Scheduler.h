// Per-node timers and per-frame update hooks, stepped by the director once a
// frame with the frame's dt. Timers of a node that is not running are paused.
// Order within a frame: update hooks (in scheduling order), then timers (in
// scheduling order). Entries added during a frame, or whose target enters
// during it, start counting next frame (the frame begins after the scene swap).
// A repeating timer fires at most once a frame: when one dt spans several
// intervals the extra whole intervals are dropped (the phase is kept).
// Depends on Node (targets are not retained; a node removes its entries).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class Scheduler {
public:
    // Repeating (once = false): first run one interval after it starts counting.
    // Already scheduled: keeps its entry and elapsed time, sets the interval
    // (a pending one-shot keeps its first due time).
    void schedule(Node* target, const TimerKey& key, std::function<void(float)> callback,
                  float interval, bool once);
    // Not scheduled: does nothing. A callback may unschedule itself.
    void unschedule(Node* target, const TimerKey& key);
    // The target's timers and its update hook.
    void unscheduleAllForTarget(Node* target);
    bool isScheduled(const Node* target, const TimerKey& key) const;

    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);

    // Starts a frame's count; entries added or resumed from here until the
    // next frame begins wait for that frame. update() begins one if needed.
    void beginFrame();
    // Called when the target starts running: its entries wait as if just added.
    void resumeTarget(Node* target);

    // Advances every timer of running nodes by dt and fires the due ones; a
    // timer's callback gets the time since its previous run (or its start).
    void update(float dt);

    std::size_t timerCount() const;

private:
    struct Timer {
        Node* target = nullptr;
        TimerKey key;
        std::function<void(float)> callback;
        double interval = 0.0;
        double elapsed = 0.0;    // towards the next run
        double sinceRun = 0.0;   // passed to the callback
        bool once = false;
        bool dead = false;
        uint64_t addedInFrame = 0;
    };
    struct UpdateEntry {
        Node* target = nullptr;
        bool dead = false;
        uint64_t addedInFrame = 0;
    };
    // Boxed so a timer stays put while its callback adds others.
    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<UpdateEntry> updates_;
    uint64_t frame_ = 0;
    bool frameBegun_ = false;
    bool updating_ = false;

    Timer* find(const Node* target, const TimerKey& key) const;
    void purge();
};

}  // namespace engine
