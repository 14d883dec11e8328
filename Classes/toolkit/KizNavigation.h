// Scene changes of the game's buttons: a plain replacement of the running
// scene, no transition (the director's hook applies the scene-change scaling).
#pragma once

#include "engine/scene/Scene.h"

class KizNavigation {
public:
    static void presentView(engine::Scene* scene);
};
