// The double bounce that the palette's bottles and caps, the colour bottle
// button and the delete button run when tapped, and the idle pulse of the
// colour bottle and clip-art buttons.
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

// Forever: wait, then 1 s up to (1.2·x, 1.2·y) and 1 s back to (x, y).
inline engine::RepeatForever* idlePulse(float wait, float x, float y) {
    return KizRepeatForever::applyRepeatForever(KizSequence::applySequence(
        KizDelayTime::applyDelayTime(wait), KizScaleTo::applyScale(1.0f, 1.2f * x, 1.2f * y),
        KizScaleTo::applyScale(1.0f, x, y), nullptr));
}
