// The create pattern of the game's screens: a layer allocated by its class
// runs its creation step and comes back autoreleased, or is destroyed and
// null when the step fails; and a new scene holding a new layer, whose
// screen thereby enters the scene catalogue (SceneCatalogue.h).
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "toolkit/SceneCatalogue.h"

// Takes a freshly allocated layer (may be null).
template <class L>
L* initAutoreleased(L* layer) {
    return engine::autoreleasedIfInit(layer, [](L* fresh) { return fresh->init(); });
}

// Enters a screen L (a layer with a static scene()) in the scene catalogue
// under its class name, with L::scene(); made when the program starts, for
// every screen whose sceneWithLayer is compiled in.
template <class L>
struct CataloguedScene {
    static std::string className() {
        int status = 0;
        char* name = abi::__cxa_demangle(typeid(L).name(), nullptr, nullptr, &status);
        std::string result = status == 0 && name ? name : typeid(L).name();
        std::free(name);
        return result;
    }
    static bool enter() {
        if constexpr (requires { L::scene(); })
            return addSceneFactory(className(), [] { return L::scene(); });
        else
            return false;
    }
    static inline const bool entered = enter();
};

// A scene holding L::create(); the scene stays empty when creation fails,
// which is logged when the layer's name is given.
template <class L>
engine::Scene* sceneWithLayer(const char* name = nullptr) {
    (void)CataloguedScene<L>::entered;
    engine::Scene* scene = engine::Scene::create();
    if (L* layer = L::create())
        scene->addChild(layer, 0);
    else if (name)
        engine::log("SCENE: cannot create %s; its scene stays empty", name);
    return scene;
}

