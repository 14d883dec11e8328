/*
 * Loading by name, by texture or empty comes down to setTexture(Texture*), which sets the drawn
 * area to the full picture and, through setTextureRect, the node's content size. draw then turns
 * that content box into one quad, so picture, area and size have to change together through these
 * two setters.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

namespace engine {

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

Sprite* Sprite::create() {
    return autoreleasedIfInit(new Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& fileName) {
    return autoreleasedIfInit(new Sprite(), [&](Sprite* s) { return s->initWithFile(fileName); });
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return autoreleasedIfInit(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture); });
}

bool Sprite::init() { return initWithTexture(nullptr); }

bool Sprite::initWithFile(const std::string& fileName) {
    // A missing picture (logged by the cache) leaves an empty sprite.
    return initWithTexture(Director::getInstance()->getTextureCache()->addImage(fileName));
}

bool Sprite::initWithTexture(Texture* texture) {
    if (!Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    setTexture(texture);
    return true;
}

void Sprite::setTexture(const std::string& fileName) {
    setTexture(Director::getInstance()->getTextureCache()->addImage(fileName));
}

void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    // With no picture the size is zero, so the old area and content size are cleared too and draw
    // returns early.
    const Size size = texture ? texture->getContentSize() : Size();
    setTextureRect(Rect(0, 0, size.width, size.height));
}

// Call it after setTexture, which overwrites the area. A 32 x 16 rect from a 256 x 256 picture
// makes a 32 x 16 node.
void Sprite::setTextureRect(const Rect& rect) {
    textureRect_ = rect;
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const Transform& transform, uint8_t opacity,
                  const Color3B& color) {
    const float w = contentSize_.width;
    const float h = contentSize_.height;
    if (!texture_ || w <= 0 || h <= 0 || opacity == 0) return;
    // Corner order matters to the quad: a 10 x 20 sprite passes (0,0), (10,0), (0,20), (10,20),
    // transformed.
    const Point corners[4] = {transform.apply({0, 0}), transform.apply({w, 0}),
                              transform.apply({0, h}), transform.apply({w, h})};
    renderer.drawQuad(texture_.get(), corners, textureRect_,
                      Color4B(color.r, color.g, color.b, opacity), blend_, flipX_, flipY_);
}

}  // namespace engine
