/*
 * Constructs the layer, initialises it and wraps it in a scene; if creation fails, the scene is
 * returned without a layer.
 */
#include "app/StandInScene.h"

#include <new>

StandInScene* StandInScene::create() {
    auto* layer = new (std::nothrow) StandInScene();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

engine::Scene* StandInScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (StandInScene* layer = create()) scene->addChild(layer);
    return scene;
}
