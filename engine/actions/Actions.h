// The concrete actions: moves, scales, rotations, jumps, fades, visibility,
// delays, calls, and the composites (sequence, spawn, repeat, easing).
// Depends on Action.h; writes to nodes through the Node interface.
#pragma once

#include <functional>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Types.h"

namespace engine {

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Point& position);
    bool init(float duration, const Point& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Point start_, end_;
};

// Negative targets flip the node.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

// Turns the shortest way from the current rotation: the difference is
// normalised to [-180, 180] (a half turn keeps its sign), so the end value
// may lie outside 0..360 and is the start plus that difference, exactly.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float target_deg_ = 0, start_ = 0, diff_ = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaDegrees);
    bool init(float duration, float deltaDegrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float delta_ = 0, start_ = 0;
};

// Jumps to a point: `jumps` parabolic hops of the given height (0: a move).
class JumpTo : public ActionInterval {
public:
    static JumpTo* create(float duration, const Point& position, float height, int jumps);
    bool init(float duration, const Point& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Point start_, end_;
    float height_ = 0;
    int jumps_ = 1;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t from_ = 255, to_ = 255;
};

// Opacity to 255.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
};

// Opacity to 0.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }
};

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    void update(float t) override;
};

// Calls a function once; the node it runs on stays alive across the call.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    // A reference-counted object is also kept alive across the call.
    template <class T>
    static CallFunc* create(T* object, void (T::*method)()) {
        if (!object || !method) return nullptr;
        return create([object, method] {
            if constexpr (std::is_base_of_v<Ref, T>) {
                RefPtr<T> keep(object);
                (object->*method)();
            } else {
                (object->*method)();
            }
        });
    }
    bool init(std::function<void()> fn);
    void update(float t) override;

private:
    std::function<void()> fn_;
};

// Base of Sequence and Spawn: holds the children (null entries skipped) and
// steps them in seconds, not progress.
class ActionGroup : public ActionInterval {
public:
    ~ActionGroup() override;
    // Like the base step, but positions the children in seconds.
    void step(float dt) override;
    void update(float t) override;

protected:
    // Retains the non-null actions in place of the current children.
    void setActions(const std::vector<FiniteTimeAction*>& actions);
    // The group's length in seconds.
    virtual double length() const = 0;
    // Runs the children up to `now` seconds.
    virtual void updateAt(double now) = 0;
    std::vector<FiniteTimeAction*> actions_;  // retained
};

// Runs its actions one after another; null entries are skipped.
class Sequence : public ActionGroup {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A>
    static Sequence* createWith(A*... actions) {
        return create({static_cast<FiniteTimeAction*>(actions)...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;

private:
    double length() const override { return ends_.empty() ? 0.0 : ends_.back(); }
    void updateAt(double now) override;
    std::vector<double> ends_;  // cumulative end times, summed in doubles
    int current_ = -1;          // index of the running child
    std::size_t next_ = 0;      // index of the next child to start
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionGroup {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A>
    static Spawn* createWith(A*... actions) {
        return create({static_cast<FiniteTimeAction*>(actions)...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void startWithTarget(Node* target) override;
    void stop() override;

private:
    double length() const override { return duration_; }
    void updateAt(double now) override;
    std::vector<bool> finished_;
};

// Repeats an interval action until stopped; time left over when a cycle ends
// runs into the next one. Null action: create returns null.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    bool init(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

private:
    ActionInterval* inner_ = nullptr;  // retained
};

// Base of the easings: maps progress through a curve; lasts as long as the
// eased action.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    bool initWithAction(ActionInterval* action);
    bool init(ActionInterval* action) { return initWithAction(action); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // The curve: 0 maps to 0 and 1 to exactly 1.
    virtual float ease(float t) const = 0;

protected:
    ActionInterval* inner_ = nullptr;  // retained
};

// Overshoots (1.70158) and settles.
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    float ease(float t) const override;
};

class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* action);
    float ease(float t) const override;
};

}  // namespace engine
