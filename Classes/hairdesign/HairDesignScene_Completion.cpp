/*
 * Closes a finished style with sounds and particles, then hands over to Show_ClipArt after a
 * delay. Also supplies the praise clips played between strokes. The back key closes an open colour
 * panel first, then fades to HairStyleSelect unless backKeyBlocked is set.
 */
#include "hairdesign/HairDesignScene.h"

#include <array>

#include "screens/EnabledKeyBack.h"
#include "screens/HairStyleSelect.h"
#include "toolkit/KizToolkit.h"

namespace {

// The praise clips in the order they cycle.
constexpr std::array<const char*, 6> kPraise = {
    "correct.mp3",  "great job.mp3",    "great work.mp3",
    "lovely.mp3",   "that so nice.mp3", "thats beautiful  i am loving it.mp3",
};

constexpr float kClipArtDelay = 3.0f;
constexpr float kPanelCloseLock = 2.0f;
constexpr float kFadeSeconds = 1.0f;

}  // namespace

void HairDesignScene::HairDesign_Completed(float) {
    KizSound::stopAllEffects();
    KizSound::playEffect("hey nice hair style.mp3");
    KizSound::playEffect("Partical_Hair style view.mp3");
    finishParticles->resetSystem();
    KizTimer::KizScheduleOnce(this, &HairDesignScene::Show_ClipArt, kClipArtDelay);
}

void HairDesignScene::Appreciation_Sound() {
    KizSound::playEffect(kPraise[praiseIndex]);
    // Index 5 is followed by 0, so the index stays inside kPraise.
    praiseIndex = (praiseIndex + 1) % static_cast<int>(kPraise.size());
}

void HairDesignScene::Blank_Action() {}

void HairDesignScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::Back) return;
    engine::EventDispatcher* input = engine::Director::getInstance()->getEventDispatcher();

    if (colorPopupBackdrop && colorPopupBackdrop->isVisible()) {
        blockBackKey();
        Color_Close();
        // Input stays off while the panel zooms shut; TouchEnable is due after kPanelCloseLock
        // seconds.
        input->setEnabled(false);
        KizTimer::KizScheduleOnce(this, &HairDesignScene::TouchEnable, kPanelCloseLock);
    }

    // Tested after the panel branch, so a block set there already holds for this same key press.
    if (backKeyBlocked) return;
    if (profile->styleNumber == 1) engine::log("Level screen");
    KizSound::stopAllEffects();
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(kFadeSeconds, HairStyleSelect::scene()));
}

void HairDesignScene::EnabledKeyBack(float) { addSecondKeyListener(this); }
