// The spa's toolbar: a gear that folds the level, sound and share buttons
// out along the top and back, locked while it turns; sound on and off; the
// level screen; the screenshot share with its 2 s back-key block.
#include "app/Globals.h"
#include "screens/LevelScreen.h"
#include "screens/ScreenParts.h"
#include "screens/ShareScreenshot.h"
#include "spa/Hair_Spa.h"
#include "toolkit/KizToolkit.h"

namespace {

float toolbarY() { return kToolbarHome.y * POSY() + 3 * I5_Height; }

// Turns by degrees in the fold's time after waiting delay (none when 0).
engine::Sequence* turnAfter(float delay, float degrees) {
    return KizSequence::applySequence(KizDelayTime::applyDelayTime(delay),
                                      engine::RotateBy::create(spa::kFoldTurn, degrees), nullptr);
}

engine::FiniteTimeAction* slideTo(float x) {
    return KizEaseBackOut::applyAction(KizMoveTo::applyMove(spa::kMenuSlide, x, toolbarY()));
}

// The members and the callback of each toolbar button.
struct ButtonParts {
    engine::MenuItemImage* SpaFrameParts::*item;
    engine::Menu* SpaFrameParts::*menu;
    void (Hair_Spa::*callback)(engine::Ref*);
};

ButtonParts partsOf(SpaButton button) {
    switch (button) {
        case SpaButton::Sound:
            return {&SpaFrameParts::soundItem, &SpaFrameParts::soundMenu, &Hair_Spa::SoundAction};
        case SpaButton::Level:
            return {&SpaFrameParts::levelItem, &SpaFrameParts::levelMenu, &Hair_Spa::LevelAction};
        case SpaButton::Share:
            return {&SpaFrameParts::shareItem, &SpaFrameParts::shareMenu, &Hair_Spa::ShareAction};
        case SpaButton::Gear: break;
    }
    return {&SpaFrameParts::settingsItem, &SpaFrameParts::settingsMenu, &Hair_Spa::SettingAction};
}

}  // namespace

void Hair_Spa::addToolbar() {
    const float homeX = kToolbarHome.x * POSX();
    for (const SpaButtonRow& row : kSpaButtons) {
        const ButtonParts parts = partsOf(row.button);
        const auto callback = parts.callback;
        engine::Menu* menu = addButtonMenu(this, this->*parts.item, row.picture, POSAVG(), homeX,
                                           toolbarY(),
                                           [this, callback](engine::Ref* s) { (this->*callback)(s); });
        reorderChild(menu, row.z);
        menu->setVisible(row.button == SpaButton::Gear);
        this->*parts.menu = menu;
    }
}

void Hair_Spa::applySoundState() {
    const bool on = sound_flag == 1;
    KizSound::applyMusicVolume(on ? 0.5f : 0.0f);
    KizSound::applyEffectsVolume(on ? 1.0f : 0.0f);
    soundItem->setNormalImageFile(on ? kSpaButtons[0].picture : spa::kSoundOffPicture);
}

void Hair_Spa::SettingAction(engine::Ref*) {
    if (settingsItem->getNumberOfRunningActions() > 0) return;
    KizSound::playEffect(spa::kClick);
    KizActionEffects::KizEntryAction(settingsItem, spa::kJellyStep, EffectJelly);
    for (engine::Node* node : {static_cast<engine::Node*>(soundItem), static_cast<engine::Node*>(shareItem),
                               static_cast<engine::Node*>(levelItem), static_cast<engine::Node*>(soundMenu),
                               static_cast<engine::Node*>(shareMenu), static_cast<engine::Node*>(levelMenu)})
        node->stopAllActions();

    const bool opening = !settingsOpen;
    const float turn = opening ? 360.0f : -360.0f;
    settingsItem->runAction(KizSequence::applySequence(
        engine::RotateBy::create(spa::kFoldTurn, turn), KizDelayTime::applyDelayTime(spa::kGearHold),
        nullptr));
    const float homeX = kToolbarHome.x * POSX();
    for (const SpaButtonRow& row : kSpaButtons) {
        if (row.button == SpaButton::Gear) continue;
        const ButtonParts parts = partsOf(row.button);
        engine::Menu* menu = this->*parts.menu;
        (this->*parts.item)->runAction(turnAfter(row.turnDelay, turn));
        if (opening)
            menu->runAction(KizSequence::applySequence(KizDelayTime::applyDelayTime(spa::kMenuWait),
                                                       engine::Show::create(),
                                                       slideTo(row.foldedOutX * POSX()), nullptr));
        else
            menu->runAction(KizSequence::applySequence(KizDelayTime::applyDelayTime(spa::kMenuWait),
                                                       slideTo(homeX), engine::Hide::create(),
                                                       nullptr));
    }
    if (opening) {
        unschedule(&Hair_Spa::SettingEnable);
        KizTimer::KizScheduleOnce(this, &Hair_Spa::SettingEnable, spa::kFoldSettled);
    } else {
        unschedule(&Hair_Spa::SettingDisable);
        KizTimer::KizScheduleOnce(this, &Hair_Spa::SettingDisable, spa::kFoldSettled);
    }
    settingsOpen = opening;
}

// The menus' own layer touch handling is not used by anything in the spa;
// these two only mark the end of a fold. Which buttons answer taps depends
// on their menus' visibility alone.
void Hair_Spa::SettingEnable(float) {}
void Hair_Spa::SettingDisable(float) {}

void Hair_Spa::SettingHide() {
    for (engine::Menu* menu : {settingsMenu, soundMenu, levelMenu, shareMenu}) menu->setVisible(false);
}

void Hair_Spa::SettingShow() {
    settingsMenu->setVisible(true);
    if (!settingsOpen) return;
    for (engine::Menu* menu : {soundMenu, levelMenu, shareMenu}) menu->setVisible(true);
}

void Hair_Spa::SoundAction(engine::Ref*) {
    KizSound::playEffect(spa::kClick);
    KizActionEffects::KizEntryAction(soundItem, spa::kJellyStep, EffectJelly);
    sound_flag = sound_flag == 1 ? 0 : 1;
    effectsDucked = false;
    applySoundState();
}

void Hair_Spa::LevelAction(engine::Ref*) {
    stopAllSounds();
    KizSound::playEffect(spa::kClick);
    KizActionEffects::KizEntryAction(levelItem, spa::kJellyStep, EffectJelly);
    KizNavigation::presentView(LevelScreen::scene());
}

void Hair_Spa::ShareAction(engine::Ref*) {
    backKeyBlocked = true;
    runAction(KizSequence::applySequence(KizDelayTime::applyDelayTime(spa::kShareBackKeyBlock),
                                         engine::CallFunc::create(this, &Hair_Spa::unblockBackKey),
                                         nullptr));
    KizSound::playEffect(spa::kClick);
    KizActionEffects::KizEntryAction(shareItem, spa::kJellyStep, EffectJelly);
    SettingHide();
    // Logs "Image Captured Successfully" and asks the host to share; a picture
    // that cannot be written is logged as an error and not shared.
    Share_Screenshot(this, false);
    SettingShow();
}

void Hair_Spa::unblockBackKey() { backKeyBlocked = false; }
