// The double bounce that the palette's bottles and caps, the colour bottle
// button and the delete button run when tapped.
#pragma once

#include "toolkit/KizActions.h"

// Four scale steps of 0.2 s: to (low·x, low·y), (x, y), (low·x, low·y), (x, y).
inline engine::Sequence* doublePulse(float x, float y, float low) {
    constexpr float kStep = 0.2f;
    return KizSequence::applySequence(KizScaleTo::applyScale(kStep, low * x, low * y),
                                      KizScaleTo::applyScale(kStep, x, y),
                                      KizScaleTo::applyScale(kStep, low * x, low * y),
                                      KizScaleTo::applyScale(kStep, x, y), nullptr);
}
