// Timed actions and the manager that steps them. An action captures its start
// value when it starts and writes an absolute value at every step; a node's
// actions are stepped in start order, so the newest writer wins.
// Overlapping actions on one property therefore never add up: a move, scale
// or rotate-by started while another runs takes over from the value it finds
// (a rotate-by restarted half-way turns by half its angle per restart), and
// an older one that outlasts it writes again once the newer one has ended.
// Depends on Ref; the concrete actions (Actions.h) talk to Node.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Slack of completion checks, so that frames of 1/60 s add up to whole seconds.
inline constexpr double kActionTimeTolerance = 1e-6;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // Binds to the node and captures start values.
    virtual void startWithTarget(Node* target) {
        target_ = originalTarget_ = target;
        ++runs_;
    }
    // Called when the action completes or is stopped; leaves the node as it is.
    virtual void stop() {
        target_ = nullptr;
        ++runs_;
    }
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Applies progress t in 0..1 (easings may overshoot).
    virtual void update(float t) {}
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    void setOriginalTarget(Node* node) { originalTarget_ = node; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    // Changes at every start and stop; composites compare it around a child's
    // update to notice that the child's callback stopped or restarted them.
    unsigned runCount() const { return runs_; }

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;

private:
    unsigned runs_ = 0;
};

// An action with a duration (0 completes at its first step).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }

protected:
    float duration_ = 0.0f;
};

// Progress = elapsed / duration, stepped from dt; elapsed counts from the
// first step. Completion allows a tiny tolerance so that frames of 1/60 s add
// up to whole seconds; the completing step applies progress 1 exactly.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    // Seconds stepped since the start, not capped at the duration.
    double getElapsed() const { return elapsed_; }

protected:
    // False for a negative or non-finite duration.
    bool initWithDuration(float d);
    double elapsed_ = 0.0;
    bool done_ = false;
};

// Happens at its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

protected:
    bool done_ = false;
};

// Holds the running actions of every node. A node that is not running keeps
// its actions paused. Actions started, or whose target starts running, after
// the frame began wait for the next frame (actions started between frames or
// during the scene swap step this frame); actions removed while it steps are
// released after the step.
class ActionManager {
public:
    ~ActionManager();
    // Retains the action and the target and starts the action on the target.
    void addAction(Action* action, Node* target, bool paused);
    // Stops the action where it is and drops it.
    void removeAction(Action* action);
    // Safe from inside one of the target's own actions.
    void removeAllActionsFromTarget(Node* target);
    // Removes the first running action of the target with the tag.
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    // Actions of the target that have neither completed nor been removed.
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    // Unpauses the target's actions; resumed after the frame began, they wait.
    void resumeTarget(Node* target);
    // Starts a frame's count; update() begins one if it was not called.
    void beginFrame();

    // Steps every action of unpaused targets once, in start order; completed
    // actions are stopped and released.
    void update(float dt);

private:
    struct Entry {
        Action* action = nullptr;  // retained
        Node* target = nullptr;    // retained while the action runs
        bool paused = false;
        bool dead = false;
        uint64_t since = 0;  // frame in which it was added or resumed
    };
    // Stops the entry's action and marks it for release.
    void finish(Entry& entry);
    // Releases the marked entries (not while stepping).
    void sweep();
    std::vector<Entry> entries_;  // start order
    uint64_t frame_ = 0;
    bool frameBegun_ = false;
    bool updating_ = false;
};

}  // namespace engine
