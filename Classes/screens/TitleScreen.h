// The title screen: background, girl, the dropping logo, the voice line, and
// five buttons (play, more, music, voice, share) with a 12-second attention
// cycle. Play opens the level screen; the back key only asks the host for its
// activity.
#pragma once

#include <string>

#include "engine/Engine.h"

class TitleScreen : public engine::Layer {
public:
    // A new scene holding a new TitleScreen layer.
    static engine::Scene* scene();
    // Null when the layer cannot be initialised.
    static TitleScreen* create();
    bool init() override;

    // Logs "1111" for every key; the back key also asks the host for its activity.
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    // Logo tap, share and voice button, tested in this order; always true.
    virtual bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
    // Logs the release point as a placement line.
    virtual void onTouchesEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchesMoved(engine::Touch* touch, engine::Event* event);

    // Menu callbacks.
    void onplayclick();
    // Pulses the button and opens the publisher's store page (a configured URL).
    void press_more();
    // Toggles sound_flag and the music volume.
    void press_soundbtn();

    // One step of the attention cycle, every 2 s.
    void jellyonplay(float dt);
    void EnabledKeyBack(float dt);

    // Last touch in the layer's own units.
    engine::Point touchPoint;
    // Next step of the attention cycle, 1 to 6.
    int attentionStep = 0;
    engine::Sprite* background = nullptr;
    engine::Sprite* titleLogo = nullptr;
    engine::Menu* moreMenu = nullptr;
    engine::Menu* soundMenu = nullptr;
    engine::Menu* playMenu = nullptr;
    engine::MenuItemImage* moreItem = nullptr;
    engine::MenuItemImage* soundItem = nullptr;
    engine::MenuItemImage* playItem = nullptr;
    engine::Sprite* girlPicture = nullptr;
    // Plain sprites used as buttons, hit-tested by onTouchesBegan.
    engine::Sprite* shareSprite = nullptr;
    engine::Sprite* vocalSprite = nullptr;

protected:
    TitleScreen() = default;

private:
    // Music volume and the music button's picture for sound_flag.
    void applySoundFlag();
    void shareTitle();
    void toggleVoice();
};

// The store page opened by the more button: the setting "StorePageURL" when
// set, else the first line of "store.cfg" in the asset folder that is neither
// blank nor a '#' comment; empty when neither holds one.
std::string storePageURL();
