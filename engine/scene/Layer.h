// Layers: window-sized nodes that game screens derive from. A layer can switch
// key handling on, which calls onKeyReleased with each released key.
// LayerColor fills its content size with one colour. Depends on Node, the
// director (window size) and the event dispatcher.
#pragma once

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace engine {

class Event;
class EventListener;
class KeyboardListener;

class Layer : public Node {
public:
    static Layer* create();
    // Content size = window size, anchor (0.5, 0.5), anchor ignored for position.
    bool init() override;

    // Attaches (or detaches) a keyboard listener calling onKeyReleased.
    void setKeyboardEnabled(bool enabled);
    bool isKeyboardEnabled() const { return keyboardListener_ != nullptr; }
    virtual void onKeyPressed(KeyCode key, Event* event) {}
    virtual void onKeyReleased(KeyCode key, Event* event) {}
    // Also switches key handling off.
    void cleanup() override;

protected:
    Layer();
    ~Layer() override;
    // Unregisters a listener the layer retained (while a director exists) and
    // releases it; null does nothing.
    static void dropListener(EventListener* listener);

private:
    KeyboardListener* keyboardListener_ = nullptr;
};

// The colour's alpha is kept apart from the node's opacity: the fill is drawn
// with displayed opacity x alpha.
class LayerColor : public Layer {
public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);
    uint8_t getColorAlpha() const { return alpha_; }
    void draw(Renderer& renderer, const Transform& transform, uint8_t opacity,
              const Color3B& color) override;

protected:
    LayerColor();

private:
    uint8_t alpha_ = 255;
};

}  // namespace engine
