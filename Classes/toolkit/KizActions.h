// Factories of the engine's timed actions, one per kind. The list forms
// (applySequence, applySpawn) take actions ended by NULL or nullptr as the
// call shape has always been; the list is a template, so a missing terminator
// is harmless and anything but an action or a null is a compile error.
#pragma once

#include <concepts>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"

namespace kiz_detail {

using ActionList = std::vector<engine::FiniteTimeAction*>;

// Collects the actions up to the first null entry.
inline void collect(ActionList&, bool&) {}

template <class First, class... Rest>
void collect(ActionList& out, bool& ended, First first, Rest... rest) {
    if constexpr (std::is_same_v<First, std::nullptr_t>) {
        ended = true;
    } else if constexpr (std::is_integral_v<First>) {
        // NULL is an integer constant here; only 0 may stand in for it.
        ENGINE_ASSERT_NONFATAL(first == 0, "TOOLKIT: a number in an action list");
        ended = true;
    } else {
        static_assert(std::is_convertible_v<First, engine::FiniteTimeAction*>,
                      "action lists take finite actions and a null terminator");
        if (!first) ended = true;
        if (!ended) out.push_back(first);
    }
    if (!ended) collect(out, ended, rest...);
}

template <class... A>
ActionList actionList(A... actions) {
    ActionList out;
    bool ended = false;
    collect(out, ended, actions...);
    return out;
}

}  // namespace kiz_detail

class KizMoveTo {
public:
    static engine::MoveTo* applyMove(float duration, float x, float y);
};

class KizScaleTo {
public:
    static engine::ScaleTo* applyScale(float duration, float scale);
    static engine::ScaleTo* applyScale(float duration, float scaleX, float scaleY);
};

class KizRotateTo {
public:
    static engine::RotateTo* applyRotate(float duration, float angle);
};

class KizJumpTo {
public:
    static engine::JumpTo* applyJump(float duration, float x, float y, float height, int jumps);
};

class KizSequence {
public:
    // The actions one after another: applySequence(a, b, c, NULL).
    template <class... A>
    static engine::Sequence* applySequence(A... actions) {
        return engine::Sequence::create(kiz_detail::actionList(actions...));
    }
    static engine::Sequence* applyWithTwoActions(engine::FiniteTimeAction* a,
                                                 engine::FiniteTimeAction* b);
};

class KizSpawn {
public:
    // The actions together: applySpawn(a, b, NULL).
    template <class... A>
    static engine::Spawn* applySpawn(A... actions) {
        return engine::Spawn::create(kiz_detail::actionList(actions...));
    }
    static engine::Spawn* applyWithTwoActions(engine::FiniteTimeAction* a,
                                              engine::FiniteTimeAction* b);
};

class KizRepeatForever {
public:
    static engine::RepeatForever* applyRepeatForever(engine::ActionInterval* action);
};

class KizEaseBackOut {
public:
    static engine::EaseBackOut* applyAction(engine::ActionInterval* action);
};

class KizEaseBounceOut {
public:
    static engine::EaseBounceOut* applyEaseBounceOut(engine::ActionInterval* action);
};

class KizDelayTime {
public:
    static engine::DelayTime* applyDelayTime(float duration);
};

class KizHide {
public:
    static engine::Hide* create();
};

class KizFadeIn {
public:
    static engine::FadeIn* applyFadeIn(float duration);
};

class KizFadeOut {
public:
    static engine::FadeOut* applyFadeOut(float duration);
};
