// Particle emitters loaded from the standard particle plist format (gravity
// and radial emitters, colours, sizes, rotation, blend function, texture).
// A malformed or missing plist logs one line and gives an empty system.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture;

class ParticleSystem : public Node {
public:
    // Never null for a missing or malformed file: an empty, inactive system.
    static ParticleSystem* create(const std::string& plistFile);
    ~ParticleSystem() override;
    bool initWithFile(const std::string& plistFile);

    // Stops emitting; live particles finish their lives.
    void stopSystem();
    // Starts again from the beginning (duration counted anew).
    void resetSystem();
    bool isActive() const { return active_; }
    bool isEmpty() const { return loadedEmpty_; }
    int getParticleCount() const { return static_cast<int>(particles_.size()); }
    int getTotalParticles() const { return maxParticles_; }
    float getDuration() const { return duration_; }

    float getStartSize() const { return startSize_; }
    void setStartSize(float v) { startSize_ = v; }
    float getStartSizeVar() const { return startSizeVar_; }
    void setStartSizeVar(float v) { startSizeVar_ = v; }
    float getEndSize() const { return endSize_; }
    void setEndSize(float v) { endSize_ = v; }
    float getEndSizeVar() const { return endSizeVar_; }
    void setEndSizeVar(float v) { endSizeVar_ = v; }
    BlendFunc getBlendFunc() const { return blend_; }
    const std::string& getTextureFileName() const { return textureFile_; }

    void update(float dt) override;
    void onEnter() override;
    void draw(Renderer& renderer, const Transform& transform, uint8_t opacity,
              const Color3B& color) override;

protected:
    ParticleSystem();

private:
    // Emitter settings and runtime state: the implementation's own.
    struct Particle {
        Point position, direction;
        float life = 0, size = 0, deltaSize = 0, rotation = 0, deltaRotation = 0;
        Color4F color, deltaColor;
        float radialAccel = 0, tangentialAccel = 0;
    };
    int maxParticles_ = 0;
    float duration_ = -1;
    float startSize_ = 0, startSizeVar_ = 0, endSize_ = 0, endSizeVar_ = 0;
    BlendFunc blend_;
    std::string textureFile_;
    RefPtr<Texture> texture_;
    std::vector<Particle> particles_;
    bool active_ = false;
    bool loadedEmpty_ = true;
};

}  // namespace engine
