// The create pattern of the game's screens: a layer allocated by its class
// runs its creation step and comes back autoreleased, or is destroyed and
// null when the step fails; and a new scene holding a new layer.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

// Takes a freshly allocated layer (may be null).
template <class L>
L* initAutoreleased(L* layer) {
    return engine::autoreleasedIfInit(layer, [](L* fresh) { return fresh->init(); });
}

// A scene holding L::create(); the scene stays empty when creation fails.
template <class L>
engine::Scene* sceneWithLayer() {
    engine::Scene* scene = engine::Scene::create();
    if (L* layer = L::create()) scene->addChild(layer);
    return scene;
}
