// Stand-in for the hair spa until it is built: an empty screen whose
// creation switches all input on, with the scene pattern's key handling and
// a back key that round-fades to the level screen in 1.5 s.
#pragma once

#include "engine/Engine.h"

class Hair_Spa : public engine::Layer {
public:
    // A new scene holding a new Hair_Spa layer.
    static engine::Scene* scene();
    // Null when the layer cannot be initialised.
    static Hair_Spa* create();
    bool init() override;

    // Back key: all input off, 1.5 s round fade to the level screen.
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void EnabledKeyBack(float dt);

protected:
    Hair_Spa() = default;
};
