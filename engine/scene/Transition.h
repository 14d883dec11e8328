// Transition scenes: they hold the incoming and the outgoing scene for a
// duration, draw both under their own transform (a squeeze of the transition
// squeezes them too) before their own children, switch all input off while
// they run, and replace themselves with the incoming scene at the end.
// Depends on Scene, the director, the event dispatcher and the actions.
#pragma once

#include "engine/scene/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    ~TransitionScene() override;
    // The outgoing scene is the director's running scene at this moment.
    virtual bool initWithDuration(float duration, Scene* incoming);

    // Input off; the outgoing scene starts leaving, the incoming one enters.
    void onEnter() override;
    // Input on; the outgoing scene exits, the incoming one finishes entering.
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const Transform& parentToWorld, uint8_t parentOpacity,
               const Color3B& parentColor) override;

    // Outgoing hidden, incoming shown.
    void swapScenes();
    // Both scenes reset (position 0, scale 1, rotation 0), incoming shown,
    // outgoing hidden; then, if this still runs and no other scene waits, the
    // director replaces this by the incoming scene.
    void finish();

    Scene* getInScene() const { return inScene_; }
    Scene* getOutScene() const { return outScene_; }
    float getDuration() const { return duration_; }

protected:
    TransitionScene();
    Scene* inScene_ = nullptr;   // retained
    Scene* outScene_ = nullptr;  // retained
    float duration_ = 0.0f;
};

// To the node's colour (black unless given) over d/2, swap, back over d/2.
// setColor while the fade runs recolours its cover.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* incoming);
    static TransitionFade* create(float duration, Scene* incoming, const Color3B& color);
    bool initWithDuration(float duration, Scene* incoming) override;
    void onEnter() override;
    void onExit() override;
    void setColor(const Color3B& color) override;

protected:
    TransitionFade();
};

}  // namespace engine
