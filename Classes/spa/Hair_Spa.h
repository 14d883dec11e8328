// The hair spa: a client whose hair the player washes with six tools dragged
// from a shelf (shampoo, conditioner, shower, steamer, dryer, perfume), its
// own toolbar (gear folding out sound, level and share), and a back key that
// round-fades to the level screen. The frame is built in Hair_Spa.cpp, the
// toolbar in SpaToolbar.cpp, the tools in SpaTools.cpp and the washing cycle
// (the touch handlers) in SpaWashing.cpp; the data lies in SpaLayout.
#pragma once

#include "engine/Engine.h"
#include "screens/SceneToolbar.h"
#include "spa/SpaState.h"

class Hair_Spa : public engine::Layer,
                 public SceneToolbar,
                 public SpaFrameParts,
                 public SpaToolParts,
                 public SpaCycleState {
public:
    // A new scene holding a new Hair_Spa layer (none, and a log line, when
    // the layer cannot be created).
    static engine::Scene* scene();
    // Null when the layer cannot be set up.
    static Hair_Spa* create();
    // The creation step: client, shelf, tools, toolbar, sound state, input
    // on, tall-screen layout, the delayed key listener and the touch listener.
    bool init() override;

    // Back key (unless blocked after a share): all input off and a 1.5 s round
    // fade to the level screen.
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    // Leaving stops the spa's own looping sounds and undoes the spread's
    // half volume.
    void onExitTransitionDidStart() override;
    void onExit() override;

    // The washing cycle. Began picks up every tool under the finger (always
    // true); moved drags every held tool and advances the cycle; ended lets
    // go of every held tool. A cancelled touch calls none of them.
    virtual bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchesEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchesMoved(engine::Touch* touch, engine::Event* event);

    void Character_Create();
    void Panel_buttons();

    // Toolbar, over SceneToolbar's buttons and steps. The gear ignores taps
    // while it still turns (1.5 s).
    void SettingAction(engine::Ref* sender);
    void SoundAction(engine::Ref* sender);
    void LevelAction(engine::Ref* sender);
    void ShareAction(engine::Ref* sender);
    void SettingHide();
    void SettingShow();
    void SettingEnable(float dt);
    void SettingDisable(float dt);
    void unblockBackKey();
    void EnabledKeyBack(float dt);

    // Tool creators, in the order the creation step calls them.
    void Shampoo_Create();
    void Conditioner_Create();
    void Shower_Create();
    void Steam_Create();
    void Dryer_Create();
    void perfume_Create();
    // Pick-ups, run by the touch-began handler.
    void Shampoo_Action();
    void Conditioner_Action();
    void Shower_Action();
    void Steam_Action();
    void Dryer_Action();
    void perfume_Action();
    // Starts the endless drip of drop i (0 to 49) from where it is now.
    void Drop_Drip(int i);
    // One-shot timers: the sparkle stops; the resting tools go to z 10.
    void Particle_Stop(float dt);
    void Tools_Order(float dt);

protected:
    Hair_Spa() = default;

private:
    // Frame.
    // A particle system's start and end sizes and their variances times factor.
    static void scaleSizes(engine::ParticleSystem* system, float factor);
    void addToolbar();
    void silenceOnLeave();
    // Tools.
    engine::Sprite* makeTool(SpaTool tool);
    engine::Sprite* makeHit(SpaTool tool);
    void bounce(engine::Sprite* sprite, SpaTool tool);
    void pickUpCommon(engine::Sprite* sprite, SpaTool tool);
    void startBubblePulse(engine::Sprite* bubble);
    engine::Node* followNode(SpaNode node) const;
    // Cycle.
    void follow(SpaTool tool);
    void shampooMove();
    void conditionerMove();
    void showerMove();
    void steamerMove();
    void dryerMove();
    void perfumeMove();
    void shampooRelease();
    void conditionerRelease();
    void showerRelease();
    void steamerRelease();
    void dryerRelease();
    void perfumeRelease();
    void glideHome(engine::Sprite* sprite, SpaTool tool);
    // Sounds: looping ones are kept in liveLoops until stopped.
    unsigned playLoop(const char* file);
    void stopLoop(unsigned id);
    void stopAllSounds();
    void duckEffects();
    void restoreEffects();
    void CompletionSparkle();
};
