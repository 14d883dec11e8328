// The hair-style select: six style buttons that slide or grow in and wiggle,
// and a back button. A choice asks the host for an interstitial ad, bursts,
// starts a flip and 1 s later opens that style's design scene; the back
// button returns to the level screen at once, the back key through a 1.0 s
// fade. Its creation asks for an interstitial ad and switches all input on.
#pragma once

#include <array>

#include "engine/Engine.h"

class HairStyleSelect : public engine::Layer {
public:
    static constexpr int kStyleCount = 6;

    // A new scene holding a new HairStyleSelect layer.
    static engine::Scene* scene();
    // Null when the layer cannot be initialised.
    static HairStyleSelect* create();
    bool init() override;

    // Back key: stops the effects and fades to the level screen in 1.0 s.
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    // Menu callbacks of the six style buttons.
    void Hair_Design1();
    void Hair_Design2();
    void Hair_Design3();
    void Hair_Design4();
    void Hair_Design5();
    void Hair_Design6();
    // Enables or disables every style button and its menu (not the back button).
    void Design_Buttons(bool enabled);
    // Opens the design scene of selectedStyle; run 1 s after a choice.
    void Transition_Design(float dt);
    void Back_button();
    void EnabledKeyBack(float dt);

    engine::Sprite* background = nullptr;
    engine::ParticleSystem* twinkleParticles = nullptr;
    engine::ParticleSystem* selectParticles = nullptr;
    // Index 0 holds style 1.
    std::array<engine::Menu*, kStyleCount> designMenus{};
    std::array<engine::MenuItemImage*, kStyleCount> designItems{};
    engine::Menu* backMenu = nullptr;
    engine::MenuItemImage* backItem = nullptr;
    // The chosen style, 1 to 6; 0 until a choice.
    int selectedStyle = 0;

protected:
    HairStyleSelect() = default;

private:
    void chooseStyle(int style);
    // Leaving the screen cancels a pending Transition_Design.
    void cancelPendingDesign();
};
