/*
 * Builds a gear and three folding buttons from one table, then drives their folds, sound switch
 * and hiding. Each table row ties a button's item, menu and callback to its picture, depth and
 * fold position, and both the build loop and the fold loops walk those rows. buildToolbar has to
 * run before a fold or a sound tap, because these use the items it fills in without a null test.
 * settingsOpen carries the fold state from tap to tap and also decides what showToolbar brings
 * back.
 */
#include "screens/SceneToolbar.h"

#include "app/Globals.h"
#include "screens/ScreenParts.h"
#include "toolkit/KizToolkit.h"

namespace {

constexpr const char* kClick = "other button.mp3";
constexpr const char* kSoundOn = "Menu_SoundOn.png";
constexpr const char* kSoundOff = "Menu_SoundOff.png";

constexpr float kHomeX = 72.0f;
constexpr float kHomeY = 950.0f;
constexpr float kJellyStep = 0.3f;
constexpr float kTurnSeconds = 1.0f;
constexpr float kGearHold = 0.5f;  // after its turn: the gear rests 1.5 s after a tap
constexpr float kMenuDelay = 0.1f;
constexpr float kSlideSeconds = 1.0f;

// The buttons in the order they are built; the gear last, above the others.
struct ToolbarButton {
    // Pointers to members let one constant table serve any toolbar object; the loops resolve them
    // with this->*.
    engine::MenuItemImage* SceneToolbar::*item;
    engine::Menu* SceneToolbar::*menu;
    std::function<void()> SceneToolbar::Callbacks::*onPress;
    const char* picture;
    int z;
    bool folds;        // folds out and in; the gear stays at home
    float foldedOutX;  // design units
    // The delays grow with the distance travelled: 0.1 s at x 222, 0.2 s at 372, 0.3 s at 522, so
    // the turns start in a ripple.
    float turnDelay;   // before its item turns at a fold
};

constexpr ToolbarButton kButtons[] = {
    {&SceneToolbar::soundItem, &SceneToolbar::soundMenu, &SceneToolbar::Callbacks::sound, kSoundOn,
     99, true, 372.0f, 0.2f},
    {&SceneToolbar::levelItem, &SceneToolbar::levelMenu, &SceneToolbar::Callbacks::level,
     "Menu_Level.png", 99, true, 222.0f, 0.1f},
    {&SceneToolbar::shareItem, &SceneToolbar::shareMenu, &SceneToolbar::Callbacks::share,
     "Menu_share.png", 99, true, 522.0f, 0.3f},
    {&SceneToolbar::settingsItem, &SceneToolbar::settingsMenu, &SceneToolbar::Callbacks::gear,
     "Menu_setting.png", 100, false, kHomeX, 0.0f},
};

engine::FiniteTimeAction* turn(float degrees) {
    return engine::RotateBy::create(kTurnSeconds, degrees);
}

engine::FiniteTimeAction* after(float seconds) { return KizDelayTime::applyDelayTime(seconds); }

}  // namespace

// Building and folding both take y from here, so a button folded in lands where it was built.
float SceneToolbar::homeY() const { return kHomeY * POSY() + toolbarOptions.homeRise * I5_Height; }

void SceneToolbar::buildToolbar(engine::Node* layer, const SceneToolbarOptions& options,
                                Callbacks callbacks) {
    toolbarOptions = options;
    for (const ToolbarButton& b : kButtons) {
        // Moving is fine because callbacks is this function's own copy and no two rows name the
        // same member.
        std::function<void()> onPress = std::move(callbacks.*b.onPress);
        engine::Menu* menu = addButtonMenu(layer, this->*b.item, b.picture, POSAVG(),
                                           kHomeX * POSX(), homeY(),
                                           [onPress](engine::Ref*) { onPress(); });
        layer->reorderChild(menu, b.z);
        menu->setVisible(!b.folds);
        this->*b.menu = menu;
    }
}

// The null test allows a call before the toolbar is built; the volumes are then still applied.
void SceneToolbar::applySoundState() {
    const bool on = sound_flag == 1;
    KizSound::applyMusicVolume(on ? 0.5f : 0.0f);
    KizSound::applyEffectsVolume(on ? 1.0f : 0.0f);
    if (soundItem) soundItem->setNormalImageFile(on ? kSoundOn : kSoundOff);
}

void SceneToolbar::pressButton(engine::MenuItemImage* item) {
    KizSound::playEffect(kClick);
    KizActionEffects::KizEntryAction(item, kJellyStep, EffectJelly);
}

bool SceneToolbar::foldToolbar() {
    // The gear's 1 s turn plus 0.5 s hold counts as running, so a debounced second tap within 1.5
    // s changes nothing.
    if (toolbarOptions.gearDebounce && settingsItem->getNumberOfRunningActions() > 0) return false;

    KizSound::playEffect(kClick);
    settingsItem->stopAllActions();
    KizActionEffects::KizEntryAction(settingsItem, kJellyStep, EffectJelly);
    for (const ToolbarButton& b : kButtons) {
        if (!b.folds) continue;
        (this->*b.item)->stopAllActions();
        (this->*b.menu)->stopAllActions();
    }

    // Read before the flip below: a tap in the middle of a fold reverses it from wherever the
    // buttons are.
    const bool out = !settingsOpen;
    const float degrees = out ? 360.0f : -360.0f;
    settingsItem->runAction(KizSequence::applySequence(turn(degrees), after(kGearHold), nullptr));
    for (const ToolbarButton& b : kButtons) {
        if (!b.folds) continue;
        (this->*b.item)->runAction(KizSequence::applySequence(after(b.turnDelay), turn(degrees), nullptr));
        const float x = (out ? b.foldedOutX : kHomeX) * POSX();
        engine::FiniteTimeAction* slide =
            KizEaseBackOut::applyAction(KizMoveTo::applyMove(kSlideSeconds, x, homeY()));
        engine::Menu* menu = this->*b.menu;
        // Folding out shows the menu before it slides, folding in hides it only after the slide,
        // about 1.1 s after the tap, so the travel is visible both ways.
        if (out)
            menu->runAction(KizSequence::applySequence(after(kMenuDelay), engine::Show::create(),
                                                       slide, nullptr));
        else
            menu->runAction(KizSequence::applySequence(after(kMenuDelay), slide, KizHide::create(),
                                                       nullptr));
    }
    settingsOpen = out;
    return true;
}

void SceneToolbar::toggleSound() {
    pressButton(soundItem);
    sound_flag = sound_flag == 1 ? 0 : 1;
    applySoundState();
}

void SceneToolbar::hideToolbar() {
    for (engine::Menu* menu : {settingsMenu, soundMenu, levelMenu, shareMenu})
        if (menu) menu->setVisible(false);
}

void SceneToolbar::showToolbar() {
    if (settingsMenu) settingsMenu->setVisible(true);
    // Folded in, the three menus must stay hidden, or they would lie under the gear.
    if (!settingsOpen) return;
    for (engine::Menu* menu : {soundMenu, levelMenu, shareMenu})
        if (menu) menu->setVisible(true);
}
