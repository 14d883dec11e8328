#include "spa/Hair_Spa.h"

#include <new>

#include "engine_extensions/TransitionRoundFade.h"
#include "screens/EnabledKeyBack.h"
#include "screens/LevelScreen.h"
#include "toolkit/KizTimer.h"
#include "toolkit/SceneFactory.h"

engine::Scene* Hair_Spa::scene() { return sceneWithLayer<Hair_Spa>(); }

Hair_Spa* Hair_Spa::create() { return initAutoreleased(new (std::nothrow) Hair_Spa()); }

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
