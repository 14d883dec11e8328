#include "spa/Hair_Spa.h"

#include <new>

#include "engine_extensions/TransitionRoundFade.h"
#include "screens/EnabledKeyBack.h"
#include "screens/LevelScreen.h"
#include "toolkit/KizTimer.h"

engine::Scene* Hair_Spa::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (Hair_Spa* layer = create()) scene->addChild(layer);
    return scene;
}

Hair_Spa* Hair_Spa::create() {
    auto* layer = new (std::nothrow) Hair_Spa();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool Hair_Spa::init() {
    if (!engine::Layer::init()) return false;
    engine::Director::getInstance()->getEventDispatcher()->setEnabled(true);
    KizTimer::KizScheduleOnce(this, &Hair_Spa::EnabledKeyBack, kEnabledKeyBackDelay);
    setKeyboardEnabled(true);
    return true;
}

void Hair_Spa::EnabledKeyBack(float) { addSecondKeyListener(this); }

void Hair_Spa::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::Back) return;
    engine::Director::getInstance()->getEventDispatcher()->setEnabled(false);
    engine::Director::getInstance()->replaceScene(
        TransitionRoundFade::create(1.5f, LevelScreen::scene()));
}
