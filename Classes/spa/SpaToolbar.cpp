// The spa's toolbar: the gear, locked while it turns, folds the level, sound
// and share buttons out along the top and back; sound on and off; the level
// screen; the screenshot share with its 2 s back-key block.
#include "screens/LevelScreen.h"
#include "screens/ShareScreenshot.h"
#include "spa/Hair_Spa.h"
#include "toolkit/KizToolkit.h"

void Hair_Spa::addToolbar() {
    buildToolbar(this, {.homeRise = kToolbarRise, .gearDebounce = true},
                 {.sound = [this] { SoundAction(nullptr); },
                  .level = [this] { LevelAction(nullptr); },
                  .share = [this] { ShareAction(nullptr); },
                  .gear = [this] { SettingAction(nullptr); }});
}

void Hair_Spa::SettingAction(engine::Ref*) {
    if (!foldToolbar()) return;
    if (settingsOpen) {
        unschedule(&Hair_Spa::SettingEnable);
        KizTimer::KizScheduleOnce(this, &Hair_Spa::SettingEnable, spa::kFoldSettled);
    } else {
        unschedule(&Hair_Spa::SettingDisable);
        KizTimer::KizScheduleOnce(this, &Hair_Spa::SettingDisable, spa::kFoldSettled);
    }
}

// The menus' own layer touch handling is not used by anything in the spa;
// these two only mark the end of a fold. Which buttons answer taps depends
// on their menus' visibility alone.
void Hair_Spa::SettingEnable(float) {}
void Hair_Spa::SettingDisable(float) {}

void Hair_Spa::SettingHide() { hideToolbar(); }

void Hair_Spa::SettingShow() { showToolbar(); }

void Hair_Spa::SoundAction(engine::Ref*) {
    effectsDucked = false;  // the sound state sets the effects' volume afresh
    toggleSound();
}

void Hair_Spa::LevelAction(engine::Ref*) {
    stopAllSounds();
    pressButton(levelItem);
    KizNavigation::presentView(LevelScreen::scene());
}

void Hair_Spa::ShareAction(engine::Ref*) {
    backKeyBlocked = true;
    runAction(KizSequence::applySequence(KizDelayTime::applyDelayTime(spa::kShareBackKeyBlock),
                                         engine::CallFunc::create(this, &Hair_Spa::unblockBackKey),
                                         nullptr));
    pressButton(shareItem);
    SettingHide();
    // Logs "Image Captured Successfully" and asks the host to share; a picture
    // that cannot be written is logged as an error and not shared.
    Share_Screenshot(this, false);
    SettingShow();
}

void Hair_Spa::unblockBackKey() { backKeyBlocked = false; }
