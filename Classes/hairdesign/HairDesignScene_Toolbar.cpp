#include "hairdesign/HairDesignScene.h"

#include "app/Globals.h"
#include "screens/HairStyleSelect.h"
#include "screens/ScreenParts.h"
#include "screens/ShareScreenshot.h"
#include "toolkit/KizToolkit.h"
#include "toolkit/SlidingLayer.h"

namespace {

constexpr const char* kClick = "other button.mp3";
constexpr const char* kSoundOn = "Menu_SoundOn.png";
constexpr const char* kSoundOff = "Menu_SoundOff.png";

constexpr float kHomeX = 72.0f;
constexpr float kHomeY = 950.0f;
constexpr int kHomeRise = 5;  // times I5_Height, unscaled
constexpr float kJellyStep = 0.3f;
constexpr float kBackKeyBlockSeconds = 2.0f;

float homeY() { return kHomeY * POSY() + kHomeRise * I5_Height; }

// One folding button: its item, its menu and where it goes.
struct FoldingButton {
    engine::MenuItemImage* HairDesignScene::*item;
    engine::Menu* HairDesignScene::*menu;
    float itemDelay;  // before its turn
    float foldedOutX;
};

constexpr FoldingButton kFolding[] = {
    {&HairDesignScene::levelItem, &HairDesignScene::levelMenu, 0.1f, 222.0f},
    {&HairDesignScene::soundItem, &HairDesignScene::soundMenu, 0.2f, 372.0f},
    {&HairDesignScene::shareItem, &HairDesignScene::shareMenu, 0.3f, 522.0f},
};
constexpr float kMenuDelay = 0.1f;
constexpr float kTurnSeconds = 1.0f;
constexpr float kMoveSeconds = 1.0f;
constexpr float kGearHold = 0.5f;

engine::FiniteTimeAction* turn(float degrees) {
    return engine::RotateBy::create(kTurnSeconds, degrees);
}

engine::FiniteTimeAction* slideTo(float x) {
    return KizEaseBackOut::applyAction(KizMoveTo::applyMove(kMoveSeconds, x * POSX(), homeY()));
}

}  // namespace

void HairDesignScene::buildSceneToolbar() {
    const float avg = POSAVG();
    const float x = kHomeX * POSX();
    const float y = homeY();
    soundMenu = addButtonMenu(this, soundItem, kSoundOn, avg, x, y,
                              [this](engine::Ref*) { SoundAction(); });
    levelMenu = addButtonMenu(this, levelItem, "Menu_Level.png", avg, x, y,
                              [this](engine::Ref*) { LevelAction(); });
    shareMenu = addButtonMenu(this, shareItem, "Menu_share.png", avg, x, y,
                              [this](engine::Ref*) { ShareAction(); });
    settingsMenu = addButtonMenu(this, settingsItem, "Menu_setting.png", avg, x, y,
                                 [this](engine::Ref*) { SettingAction(); });
    for (engine::Menu* folded : {soundMenu, levelMenu, shareMenu}) {
        folded->setVisible(false);
        folded->setLocalZOrder(99);
    }
    settingsMenu->setLocalZOrder(100);
    applySoundState();
}

void HairDesignScene::applySoundState() {
    const bool on = sound_flag == 1;
    KizSound::applyMusicVolume(on ? 0.5f : 0.0f);
    KizSound::applyEffectsVolume(on ? 1.0f : 0.0f);
    if (soundItem) soundItem->setNormalImageFile(on ? kSoundOn : kSoundOff);
}

void HairDesignScene::SettingAction() {
    if (profile->gearDebounce && settingsItem->getNumberOfRunningActions() > 0) return;
    if (Color_Flag != 0) return;

    KizSound::playEffect(kClick);
    settingsItem->stopAllActions();
    KizActionEffects::KizEntryAction(settingsItem, kJellyStep, EffectJelly);
    for (const FoldingButton& b : kFolding) {
        (this->*b.item)->stopAllActions();
        (this->*b.menu)->stopAllActions();
    }

    const bool out = !settingsOpen;
    const float degrees = out ? 360.0f : -360.0f;
    settingsItem->runAction(
        KizSequence::applySequence(turn(degrees), KizDelayTime::applyDelayTime(kGearHold), nullptr));
    for (const FoldingButton& b : kFolding) {
        (this->*b.item)->runAction(KizSequence::applySequence(
            KizDelayTime::applyDelayTime(b.itemDelay), turn(degrees), nullptr));
        engine::Menu* menu = this->*b.menu;
        if (out)
            menu->runAction(KizSequence::applySequence(KizDelayTime::applyDelayTime(kMenuDelay),
                                                       engine::Show::create(),
                                                       slideTo(b.foldedOutX), nullptr));
        else
            menu->runAction(KizSequence::applySequence(KizDelayTime::applyDelayTime(kMenuDelay),
                                                       slideTo(kHomeX), KizHide::create(),
                                                       nullptr));
    }
    settingsOpen = out;
}

void HairDesignScene::SoundAction() {
    if (Color_Flag != 0) return;
    KizSound::playEffect(kClick);
    KizActionEffects::KizEntryAction(soundItem, kJellyStep, EffectJelly);
    sound_flag = sound_flag == 1 ? 0 : 1;
    applySoundState();
}

void HairDesignScene::LevelAction() {
    if (Color_Flag != 0) return;
    KizSound::stopAllEffects();
    KizSound::playEffect(kClick);
    KizNavigation::presentView(HairStyleSelect::scene());
}

void HairDesignScene::ShareAction() {
    if (Color_Flag != 0) return;

    blockBackKey();
    KizSound::playEffect(kClick);
    KizActionEffects::KizEntryAction(shareItem, kJellyStep, EffectJelly);

    SettingHide();
    const std::vector<engine::Node*> hidden = shareHiddenNodes();
    for (engine::Node* node : hidden) node->setVisible(false);

    engine::Director::getInstance()->getEventDispatcher()->setEnabled(false);
    KizTimer::KizScheduleOnce(this, &HairDesignScene::TouchEnable,
                              profile->shareInputLockSeconds);

    Share_Screenshot(getParent(), false);

    SettingShow();
    for (engine::Node* node : hidden) node->setVisible(true);
}

std::vector<engine::Node*> HairDesignScene::shareHiddenNodes() const {
    std::vector<engine::Node*> nodes;
    if (designPhase == PhaseClipArtOffered) {
        nodes = {clipArtTab, clipArtButtonMenu};
    } else if (designPhase == PhaseDecorating) {
        nodes = {enlargeButton, shrinkButton, rotateLeftButton, rotateRightButton, clipArtPanel};
        nodes.insert(nodes.end(), ornamentButtons.begin(), ornamentButtons.end());
        nodes.insert(nodes.end(), {static_cast<engine::Node*>(ornamentListLayer), listUpArrow,
                                   listDownArrowMenu, deleteMenu});
    }
    std::erase(nodes, nullptr);
    return nodes;
}

void HairDesignScene::SettingHide() {
    for (engine::Node* node : {static_cast<engine::Node*>(settingsMenu),
                               static_cast<engine::Node*>(soundMenu),
                               static_cast<engine::Node*>(levelMenu),
                               static_cast<engine::Node*>(shareMenu),
                               static_cast<engine::Node*>(colorButtonMenu)})
        if (node) node->setVisible(false);
}

void HairDesignScene::SettingShow() {
    if (settingsMenu) settingsMenu->setVisible(true);
    if (colorButtonMenu) colorButtonMenu->setVisible(true);
    if (!settingsOpen) return;
    for (const FoldingButton& b : kFolding)
        if (engine::Menu* menu = this->*b.menu) menu->setVisible(true);
}

void HairDesignScene::TouchEnable(float) {
    engine::Director::getInstance()->getEventDispatcher()->setEnabled(true);
}

void HairDesignScene::blockBackKey() {
    backKeyBlocked = true;
    runAction(KizSequence::applySequence(
        KizDelayTime::applyDelayTime(kBackKeyBlockSeconds),
        engine::CallFunc::create(this, &HairDesignScene::unblockBackKey), nullptr));
}

void HairDesignScene::unblockBackKey() { backKeyBlocked = false; }
