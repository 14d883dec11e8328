/*
 * Gives a layer an additional listener that forwards key releases to the layer's own handler.
 */
#include "screens/EnabledKeyBack.h"

#include "engine/Engine.h"

void addSecondKeyListener(engine::Layer* layer) {
    if (!layer) return;
    engine::KeyboardListener* listener = engine::KeyboardListener::create();
    listener->onKeyReleased = [layer](engine::KeyCode key, engine::Event* event) {
        layer->onKeyReleased(key, event);
    };
    // Registering against the layer ties the listener to it, so the captured pointer is not used
    // after the layer is gone.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, layer);
}
