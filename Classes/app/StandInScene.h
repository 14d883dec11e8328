// A plain first scene used until the title screen exists: one empty layer.
#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

class StandInScene : public engine::Layer {
public:
    static StandInScene* create();
    // A scene holding one StandInScene layer.
    static engine::Scene* scene();

protected:
    StandInScene() = default;
};
