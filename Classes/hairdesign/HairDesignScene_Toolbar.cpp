/*
 * Builds the scene's toolbar and answers its four buttons, all of which do nothing unless
 * Color_Flag is zero. Sharing is the longest path: it blocks the back key, hides the toolbar and
 * the controls of the current phase, switches input off, calls the screenshot and then shows the
 * same things again. Two timed calls undo the rest later, one for input and one for the back key.
 * The profile must be set before the toolbar is built, since it is read there.
 */
#include "hairdesign/HairDesignScene.h"

#include "screens/HairStyleSelect.h"
#include "screens/ShareScreenshot.h"
#include "toolkit/KizToolkit.h"

namespace {

constexpr const char* kClick = "other button.mp3";
constexpr int kHomeRise = 5;  // times I5_Height, unscaled
constexpr float kBackKeyBlockSeconds = 2.0f;

}  // namespace

void HairDesignScene::buildSceneToolbar() {
    buildToolbar(this, {.homeRise = kHomeRise, .gearDebounce = profile->gearDebounce},
                 {.sound = [this] { SoundAction(); },
                  .level = [this] { LevelAction(); },
                  .share = [this] { ShareAction(); },
                  .gear = [this] { SettingAction(); }});
    applySoundState();
}

// While the colour panel is open (and just after) every button does nothing.
void HairDesignScene::SettingAction() {
    if (Color_Flag == 0) foldToolbar();
}

void HairDesignScene::SoundAction() {
    if (Color_Flag == 0) toggleSound();
}

void HairDesignScene::LevelAction() {
    if (Color_Flag != 0) return;
    // Silence comes first, because stopping the effects after the click would cut the click off
    // too.
    KizSound::stopAllEffects();
    KizSound::playEffect(kClick);
    KizNavigation::presentView(HairStyleSelect::scene());
}

void HairDesignScene::ShareAction() {
    if (Color_Flag != 0) return;

    blockBackKey();
    pressButton(shareItem);

    SettingHide();
    // One list serves both loops, so what is hidden here is what gets shown again, whatever
    // designPhase does in between.
    const std::vector<engine::Node*> hidden = shareHiddenNodes();
    for (engine::Node* node : hidden) node->setVisible(false);

    // This stops the whole event dispatcher, not just the toolbar; TouchEnable turns it on again
    // after the profile's lock time, 1 second for style 1 and 2 for the others.
    engine::Director::getInstance()->getEventDispatcher()->setEnabled(false);
    KizTimer::KizScheduleOnce(this, &HairDesignScene::TouchEnable,
                              profile->shareInputLockSeconds);

    Share_Screenshot(getParent(), false);

    SettingShow();
    for (engine::Node* node : hidden) node->setVisible(true);
}

// In any phase but these two the list is empty, and sharing hides just the toolbar and the colour
// button.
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
    // Controls that are null are dropped here, so the caller can use each entry without a check.
    std::erase(nodes, nullptr);
    return nodes;
}

// The colour bottle button hides and shows with the toolbar.
void HairDesignScene::SettingHide() {
    hideToolbar();
    if (colorButtonMenu) colorButtonMenu->setVisible(false);
}

void HairDesignScene::SettingShow() {
    showToolbar();
    if (colorButtonMenu) colorButtonMenu->setVisible(true);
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
