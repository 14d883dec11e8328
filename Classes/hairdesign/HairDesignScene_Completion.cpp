#include "hairdesign/HairDesignScene.h"

#include "screens/HairStyleSelect.h"
#include "toolkit/KizSound.h"

void HairDesignScene::HairDesign_Completed(float) {}

void HairDesignScene::Appreciation_Sound() {}

void HairDesignScene::Blank_Action() {}

void HairDesignScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::Back) return;
    KizSound::stopAllEffects();
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(1.0f, HairStyleSelect::scene()));
}
