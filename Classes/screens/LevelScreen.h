// The level screen: two choices, the hair spa and the hair styles, each of
// which switches all input off, bursts and flips, and 2 s later opens its
// screen; a back button straight to the title and a back key through a 1.5 s
// round fade. Its creation asks the host for an interstitial ad.
#pragma once

#include "engine/Engine.h"

class LevelScreen : public engine::Layer {
public:
    // A new scene holding a new LevelScreen layer.
    static engine::Scene* scene();
    // Null when the layer cannot be initialised.
    static LevelScreen* create();
    bool init() override;

    // Back key: round fade of 1.5 s to the title with all input off.
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    // The touch handlers only store the touch (and log it on release).
    virtual bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchesEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchesMoved(engine::Touch* touch, engine::Event* event);

    // Menu callbacks.
    void Back_Action();
    void Spaview();
    void HairStyle();
    // Run 2 s after a choice.
    void Spaview_Action(float dt);
    void HairStyle_Action(float dt);
    // Squeezes the two choice buttons in turn, every 2 s.
    void function_random_effect(float dt);
    void EnabledKeyBack(float dt);

    engine::Point touchPoint;
    // 1: the hair-spa button squeezes next; 2: the hair-styles button.
    int attentionTurn = 0;
    engine::Sprite* background = nullptr;
    engine::Menu* spaMenu = nullptr;
    engine::MenuItemImage* spaItem = nullptr;
    engine::Menu* stylesMenu = nullptr;
    engine::MenuItemImage* stylesItem = nullptr;
    engine::Menu* backMenu = nullptr;
    engine::MenuItemImage* backItem = nullptr;
    engine::ParticleSystem* twinkleParticles = nullptr;
    engine::ParticleSystem* selectParticles = nullptr;

protected:
    LevelScreen() = default;

private:
    // Moves the burst to the menu's current position and restarts it.
    void burstAt(const engine::Menu* menu);
    // A choice: all input off, the burst at chosenMenu (with the click when
    // click), both buttons off with the other dimmed, the chosen one flips,
    // and next runs 2 s later.
    void choose(engine::Menu* chosenMenu, engine::MenuItemImage* chosenItem,
                engine::Menu* otherMenu, engine::MenuItemImage* otherItem, bool click,
                void (LevelScreen::*next)(float));
};
