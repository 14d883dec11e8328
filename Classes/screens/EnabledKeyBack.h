// The delayed key listener every scene installs 1.5 s after its creation: a
// second keyboard listener on the scene's layer, bound to the layer's own
// key-release handler, so that from then on each key release runs the
// handler twice (the creation-time listener first).
#pragma once

namespace engine {
class Layer;
}

// Seconds from a scene's creation to its EnabledKeyBack.
inline constexpr float kEnabledKeyBackDelay = 1.5f;

// Registers a keyboard listener on layer whose key release calls
// layer->onKeyReleased; it lives as long as the layer.
void addSecondKeyListener(engine::Layer* layer);
