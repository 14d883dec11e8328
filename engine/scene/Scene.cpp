/*
 * Creates an autoreleased node that Node::initWindowSized fits to the window.
 */
#include "engine/scene/Scene.h"

namespace engine {

Scene::Scene() = default;

Scene* Scene::create() {
    return autoreleasedIfInit(new Scene(), [](Scene* scene) { return scene->init(); });
}

bool Scene::init() { return initWindowSized(); }

}  // namespace engine
