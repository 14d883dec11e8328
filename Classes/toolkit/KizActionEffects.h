// Canned animations of menu items.
#pragma once

#include "engine/scene/Node.h"

enum ActionEffects { EffectJelly = 10 };

class KizActionEffects {
public:
    // EffectJelly: three scale steps of duration each, to (0.9 A, A), (A, 0.9 A)
    // and (A, A) with A = POSAVG(); the item's other actions go on.
    static void KizEntryAction(engine::Node* item, float duration, ActionEffects effect);
};
