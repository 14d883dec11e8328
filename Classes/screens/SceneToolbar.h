// The toolbar at the top left of the design scenes and the spa: a gear that
// folds the level, sound and share buttons out to its right and back in, the
// sound switch, and hiding it around a share. A scene derives from it for the
// buttons and their state, builds it once with its own callbacks and calls
// these steps from them; what else a tap does stays with the scene. Depends on
// the engine's menus and actions and on the toolkit's sounds and effects.
#pragma once

#include <functional>

#include "engine/Engine.h"

// What differs between one scene's toolbar and another's.
struct SceneToolbarOptions {
    int homeRise = 0;           // times I5_Height added, unscaled, to the home y
    bool gearDebounce = false;  // the gear ignores taps while it still turns
};

class SceneToolbar {
public:
    // The scene's button callbacks.
    struct Callbacks {
        std::function<void()> sound, level, share, gear;
    };

    // Builds the sound, level, share and gear buttons, in this order, each
    // alone in a menu at the home point (72, 950) on layer: the three folded
    // ones hidden at z 99, the gear visible at z 100.
    void buildToolbar(engine::Node* layer, const SceneToolbarOptions& options,
                      Callbacks callbacks);
    // Volumes (music 0.5 and effects 1, or both 0) and the sound button's
    // normal picture from sound_flag; the pressed picture stays the sound-on one.
    void applySoundState();
    // A gear tap. False, with nothing played, while the debounced gear still
    // turns; otherwise the click and jelly, every running fold stopped where it
    // is, the fold out (or in) started from there, and settingsOpen flipped.
    bool foldToolbar();
    // A sound tap: the click and jelly, sound_flag toggled and applied.
    void toggleSound();
    // The click and the jelly on one of the toolbar's items.
    static void pressButton(engine::MenuItemImage* item);
    // The gear and the folded menus invisible; visible again: the gear, and
    // the folded ones while settingsOpen. Positions and actions are untouched.
    void hideToolbar();
    void showToolbar();

    engine::MenuItemImage* settingsItem = nullptr;
    engine::Menu* settingsMenu = nullptr;
    bool settingsOpen = false;  // set at the tap, before the fold ends
    engine::MenuItemImage* soundItem = nullptr;
    engine::Menu* soundMenu = nullptr;
    engine::MenuItemImage* levelItem = nullptr;
    engine::Menu* levelMenu = nullptr;
    engine::MenuItemImage* shareItem = nullptr;
    engine::Menu* shareMenu = nullptr;

private:
    float homeY() const;
    SceneToolbarOptions toolbarOptions{};
};
