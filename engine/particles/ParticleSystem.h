// Particle emitters loaded from the standard particle plist format (gravity
// and radial emitters, colours, sizes, rotation, blend function, texture).
// A malformed or missing plist, or one with a blend factor that is not a
// whole number from 0 to 65535, a life that is not positive or a rate that is
// not finite, logs one line and gives an empty system.
// Depends on tinyxml2 (parsing), the texture cache, Random and Renderer.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture;

// Emitter settings as read from a particle file. Missing keys read as 0,
// except duration (-1, endless) and the blend factors (alpha blending).
struct ParticleSettings {
    enum class Mode { Gravity = 0, Radius = 1 };
    Mode mode = Mode::Gravity;
    int maxParticles = 0;  // kept within 0 .. 100000
    float duration = -1;  // seconds; negative: endless
    float angle = 0, angleVar = 0;  // degrees, counter-clockwise from +x
    float life = 0, lifeVar = 0;
    float startSize = 0, startSizeVar = 0;
    float endSize = 0, endSizeVar = 0;  // endSize -1: keeps the start size
    Color4F startColor{0, 0, 0, 0}, startColorVar{0, 0, 0, 0};
    Color4F endColor{0, 0, 0, 0}, endColorVar{0, 0, 0, 0};
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;  // degrees
    Point sourcePosition, sourcePositionVar;  // emission point in the node's space
    // Gravity mode.
    Point gravity;
    float speed = 0, speedVar = 0;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    // Radius mode: particles circle the emitter from maxRadius toward minRadius.
    float maxRadius = 0, maxRadiusVar = 0, minRadius = 0, minRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0;  // degrees per second
    BlendFunc blend;
    std::string textureFileName;
    bool hasEmbeddedTexture = false;
};

class ParticleSystem : public Node {
public:
    // Never null for a missing or malformed file: an empty, inactive system.
    static ParticleSystem* create(const std::string& plistFile);
    ~ParticleSystem() override;
    // New particles appear at the file's source position (an offset from the
    // node's origin, plus its variance) and move in the node's own space.
    bool initWithFile(const std::string& plistFile);

    // Stops emitting; live particles finish their lives.
    void stopSystem();
    // Starts again from the beginning (duration counted anew, live particles
    // removed). An empty system stays inactive.
    void resetSystem();
    bool isActive() const { return active_; }
    bool isEmpty() const { return loadedEmpty_; }
    int getParticleCount() const { return static_cast<int>(particles_.size()); }
    int getTotalParticles() const { return settings_.maxParticles; }
    float getDuration() const { return settings_.duration; }
    // Particles per second: maxParticles / life (a file whose life is not
    // positive, or whose rate is not finite, is a bad file).
    float getEmissionRate() const;
    const ParticleSettings& getSettings() const { return settings_; }

    float getStartSize() const { return settings_.startSize; }
    void setStartSize(float v) { settings_.startSize = v; }
    float getStartSizeVar() const { return settings_.startSizeVar; }
    void setStartSizeVar(float v) { settings_.startSizeVar = v; }
    float getEndSize() const { return settings_.endSize; }
    void setEndSize(float v) { settings_.endSize = v; }
    float getEndSizeVar() const { return settings_.endSizeVar; }
    void setEndSizeVar(float v) { settings_.endSizeVar = v; }
    BlendFunc getBlendFunc() const { return settings_.blend; }
    const std::string& getTextureFileName() const { return settings_.textureFileName; }
    Texture* getTexture() const { return texture_.get(); }

    // Ages and moves the particles, then emits (while active).
    void update(float dt) override;
    void onEnter() override;
    void draw(Renderer& renderer, const Transform& transform, uint8_t opacity,
              const Color3B& color) override;

protected:
    ParticleSystem();

private:
    struct Particle {
        Point position, start, direction;
        double life = 0;  // seconds left
        float size = 0, deltaSize = 0, rotation = 0, deltaRotation = 0;
        Color4F color, deltaColor;
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, angularSpeed = 0;  // radius mode, radians and radians per second
        float radius = 0, deltaRadius = 0;
    };
    bool load(const std::string& plistFile, std::string& reason);
    void loadTexture(const std::string& plistFile);
    void emitParticle();
    void stepParticle(Particle& p, float dt) const;

    ParticleSettings settings_;
    RefPtr<Texture> texture_;
    std::vector<Particle> particles_;
    std::vector<Vertex> vertices_;  // draw scratch
    std::vector<int> indices_;
    double elapsed_ = 0;
    double emitCounter_ = 0;
    bool active_ = false;
    bool loadedEmpty_ = true;
};

}  // namespace engine
