// A picture node. Its content size is the picture's size; a missing file logs
// once and gives an empty 0 x 0 sprite rather than null. Depends on Node, the
// director's texture cache and the renderer (one textured quad).
#pragma once

#include <string>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture;

class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& fileName);
    static Sprite* createWithTexture(Texture* texture);
    ~Sprite() override;
    bool init() override;
    bool initWithFile(const std::string& fileName);
    bool initWithTexture(Texture* texture);

    // Replaces the picture; keeps tint, position, scale and rotation, takes
    // the new picture's size.
    void setTexture(const std::string& fileName);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    // Picture area drawn, in picture pixels.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return textureRect_; }

    // Visual only: the box and hit tests ignore flips.
    void setFlippedX(bool on) { flipX_ = on; }
    void setFlippedY(bool on) { flipY_ = on; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const Transform& transform, uint8_t opacity,
              const Color3B& color) override;

protected:
    Sprite();

private:
    RefPtr<Texture> texture_;
    Rect textureRect_;
    bool flipX_ = false;
    bool flipY_ = false;
    BlendFunc blend_;
};

}  // namespace engine
