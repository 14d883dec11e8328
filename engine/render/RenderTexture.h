// An offscreen picture that nodes can be drawn into, shown as a node itself,
// read back upright and saved as PNG, in 8-bit RGBA. Drawing uses a software
// renderer, so it works the same with or without a window; the part drawn
// into is what its picture marks changed. When one goes, its drawing target
// is kept for the next render texture of its size, which starts transparent
// black all the same. Depends on SDL2, PngWriter, FileUtils (the atomic
// write), SdlRenderer and Sprite.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;

// Pixels read back from a render texture: RGBA, top row first.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    // Writes PNG, RGB without alpha (alpha dropped, not blended); false on failure.
    bool saveToFileRGB(const std::string& path) const;
};

class RenderTexture : public Node {
public:
    // Null when the size is not positive or the target cannot be made. Its
    // content size is width x height; the picture fills it.
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;
    bool initWithSize(int width, int height);

    // Draw calls between begin and end land in the texture: a node drawn with
    // visit() uses only its own node-to-parent transform, so its parent point
    // (x, y) lands on texture pixel (x, y) counted from the lower left.
    void begin();
    // Finishes drawing and refreshes the picture the node shows.
    void end();
    // Sets every pixel to colour (alpha included, no blending).
    void clear(const Color4B& colour);
    void beginWithClear(const Color4B& colour) {
        begin();
        clear(colour);
    }
    // Draws node and its subtree into the texture (between begin and end).
    void drawNode(Node* node);
    // The same for a sprite alone, drawn straight into the pixels (Stamp.h)
    // rather than through the software renderer: for many small stamps a
    // frame. A sprite Stamp.h does not draw goes through drawNode.
    void stamp(Sprite* sprite);
    // Makes queued drawing land in the texture now.
    void flush();

    // Upright copy of the pixels; null picture (width 0) on failure.
    std::unique_ptr<Image> newImage() const;
    // Saves as PNG (RGB, no alpha) at a full path; false on failure.
    bool saveToFile(const std::string& fullPath) const;

    Sprite* getSprite() const { return sprite_; }
    // The picture the sprite shows: the pixels drawn into, the drawn part
    // marked changed (so uploads refresh it) at end().
    Texture* getTexture() const;

protected:
    RenderTexture();

private:
    struct Target;
    struct KeptTargets;
    static KeptTargets& keptTargets();
    static std::unique_ptr<Target> takeKeptTarget(int width, int height);
    static void keepTarget(std::unique_ptr<Target> target);
    void refreshTexture();
    std::unique_ptr<Target> target_;
    Sprite* sprite_ = nullptr;  // child showing the texture
    bool drawing_ = false;
};

}  // namespace engine
