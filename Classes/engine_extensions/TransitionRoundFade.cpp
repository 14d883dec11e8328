#include "engine_extensions/TransitionRoundFade.h"

#include <new>

#include "engine/Engine.h"

namespace {

constexpr float kLargeScale = 17.0f;

}  // namespace

TransitionRoundFade* TransitionRoundFade::create(float duration, engine::Scene* scene) {
    auto* transition = new (std::nothrow) TransitionRoundFade();
    if (transition && transition->initWithDuration(duration, scene)) {
        transition->autorelease();
        return transition;
    }
    delete transition;
    return nullptr;
}

void TransitionRoundFade::onEnter() {
    engine::TransitionScene::onEnter();

    // A missing picture gives an empty sprite, which runs the same timeline.
    engine::Sprite* picture = engine::Sprite::create("TransitionRoundFade.png");
    if (!picture) picture = engine::Sprite::create();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    picture->setPosition(win.width / 2, win.height / 2);
    picture->setScale(kLargeScale);
    inScene_->setVisible(false);
    addChild(picture, 2, kPictureTag);

    const float half = duration_ / 2;
    getChildByTag(kPictureTag)->runAction(engine::Sequence::create({
        engine::ScaleTo::create(half, 1.0f),
        engine::CallFunc::create([this] { swapScenes(); }),
        engine::ScaleTo::create(half, kLargeScale),
        engine::CallFunc::create([this] { finish(); }),
    }));
}

void TransitionRoundFade::onExit() {
    engine::TransitionScene::onExit();
    // The sequence has ended unless the transition was cut short; either way
    // none of its steps may reach this transition any more.
    if (engine::Node* picture = getChildByTag(kPictureTag)) picture->stopAllActions();
    removeChildByTag(kPictureTag, false);
}
