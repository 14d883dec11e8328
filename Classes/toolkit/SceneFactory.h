// The create pattern of the game's screens: a layer allocated by its class
// runs its creation step and comes back autoreleased, or is destroyed and
// null when the step fails; and a new scene holding a new layer.
#pragma once

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

// Takes a freshly allocated layer (may be null).
template <class L>
L* initAutoreleased(L* layer) {
    return engine::autoreleasedIfInit(layer, [](L* fresh) { return fresh->init(); });
}

// A scene holding L::create(); the scene stays empty when creation fails,
// which is logged when the layer's name is given.
template <class L>
engine::Scene* sceneWithLayer(const char* name = nullptr) {
    engine::Scene* scene = engine::Scene::create();
    if (L* layer = L::create())
        scene->addChild(layer, 0);
    else if (name)
        engine::log("SCENE: cannot create %s; its scene stays empty", name);
    return scene;
}

