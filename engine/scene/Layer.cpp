#include "engine/scene/Layer.h"

#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

Layer* Layer::create() {
    return autoreleasedIfInit(new Layer(), [](Layer* layer) { return layer->init(); });
}

Layer::Layer() = default;

Layer::~Layer() { dropListener(keyboardListener_); }

void Layer::dropListener(EventListener* listener) {
    if (!listener) return;
    if (Director* director = Director::existingInstance())
        director->getEventDispatcher()->removeEventListener(listener);
    listener->release();
}

bool Layer::init() { return initWindowSized(); }

void Layer::setKeyboardEnabled(bool enabled) {
    if (enabled == isKeyboardEnabled()) return;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!enabled) {
        dispatcher->removeEventListener(keyboardListener_);
        keyboardListener_->release();
        keyboardListener_ = nullptr;
        return;
    }
    keyboardListener_ = KeyboardListener::create();
    keyboardListener_->retain();
    keyboardListener_->onKeyPressed = [this](KeyCode key, Event* event) { onKeyPressed(key, event); };
    keyboardListener_->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
    dispatcher->addEventListenerWithSceneGraphPriority(keyboardListener_, this);
}

void Layer::cleanup() {
    setKeyboardEnabled(false);
    Node::cleanup();
}

// --- LayerColor ------------------------------------------------------------

LayerColor::LayerColor() = default;

LayerColor* LayerColor::create(const Color4B& color) {
    return autoreleasedIfInit(new LayerColor(),
                              [&](LayerColor* layer) { return layer->initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return autoreleasedIfInit(new LayerColor(), [&](LayerColor* layer) {
        return layer->initWithColor(color, width, height);
    });
}

bool LayerColor::initWithColor(const Color4B& color) {
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    alpha_ = color.a;
    return true;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!initWithColor(color)) return false;
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer, const Transform& transform, uint8_t opacity,
                      const Color3B& color) {
    const float w = contentSize_.width;
    const float h = contentSize_.height;
    const Color4B fill(color.r, color.g, color.b,
                       static_cast<uint8_t>(unsigned(opacity) * alpha_ / 255u));
    if (fill.a == 0 || w <= 0 || h <= 0) return;
    const Vertex vertices[4] = {
        {transform.apply({0, 0}), fill, 0, 0},
        {transform.apply({w, 0}), fill, 0, 0},
        {transform.apply({0, h}), fill, 0, 0},
        {transform.apply({w, h}), fill, 0, 0},
    };
    static constexpr int indices[6] = {0, 1, 2, 2, 1, 3};
    renderer.drawTriangles(nullptr, vertices, 4, indices, 6, BlendFunc::alphaBlend());
}

}  // namespace engine
