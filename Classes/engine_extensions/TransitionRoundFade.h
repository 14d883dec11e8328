// A transition with a round picture ("TransitionRoundFade.png") centred on the
// window above both scenes: it shrinks from 17 times its size to its own size
// in d/2 with the incoming scene hidden, the scenes swap, it grows back in d/2
// and the transition ends. A missing picture keeps the same timeline.
#pragma once

#include "engine/scene/Transition.h"

class TransitionRoundFade : public engine::TransitionScene {
public:
    // Tag of the picture child.
    static constexpr int kPictureTag = static_cast<int>(0xFADEFADEu);

    // From the running scene to scene over duration seconds; not yet owned.
    static TransitionRoundFade* create(float duration, engine::Scene* scene);

    // Base entering step, then the picture and its sequence.
    void onEnter() override;
    // Base exit step, then the picture is removed (without cleanup).
    void onExit() override;

protected:
    TransitionRoundFade() = default;
};
