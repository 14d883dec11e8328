// Timed actions and the manager that steps them. An action captures its start
// value when it starts and writes an absolute value at every step; a node's
// actions are stepped in start order, so the newest writer wins.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // Binds to the node and captures start values.
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Called when the action completes or is stopped.
    virtual void stop() { target_ = nullptr; }
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Applies progress t in 0..1.
    virtual void update(float t) {}
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    void setOriginalTarget(Node* node) { originalTarget_ = node; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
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
// up to whole seconds.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return elapsed_; }

protected:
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
// its actions paused. Actions started while the manager steps wait for the
// next frame.
class ActionManager {
public:
    ~ActionManager();
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Entry {
        Action* action = nullptr;  // retained
        Node* target = nullptr;    // retained while the action runs
        bool paused = false;
        bool dead = false;
    };
    void finish(Entry& entry);
    std::vector<Entry> entries_;  // start order
    bool updating_ = false;
};

}  // namespace engine
