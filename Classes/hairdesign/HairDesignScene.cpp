#include "hairdesign/HairDesignScene.h"

#include <new>

#include "screens/EnabledKeyBack.h"
#include "screens/HairStyleSelect.h"
#include "toolkit/KizSound.h"
#include "toolkit/KizTimer.h"

template <class Style>
HairDesignScene* HairDesignScene::createStyle(int styleNumber) {
    auto* layer = new (std::nothrow) Style();
    if (!layer) return nullptr;
    layer->styleNumber_ = styleNumber;
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

engine::Scene* HairDesignScene::scene(int styleNumber) {
    HairDesignScene* layer = nullptr;
    switch (styleNumber) {
        case 1: layer = createStyle<HairDesign1>(1); break;
        case 2: layer = createStyle<HairDesign2>(2); break;
        case 3: layer = createStyle<HairDesign3>(3); break;
        case 4: layer = createStyle<HairDesign4>(4); break;
        case 5: layer = createStyle<HairDesign5>(5); break;
        case 6: layer = createStyle<HairDesign6>(6); break;
        default: return nullptr;
    }
    engine::Scene* scene = engine::Scene::create();
    if (layer) scene->addChild(layer);
    return scene;
}

bool HairDesignScene::init() {
    if (!engine::Layer::init()) return false;
    setKeyboardEnabled(true);
    KizTimer::KizScheduleOnce(this, &HairDesignScene::EnabledKeyBack, kEnabledKeyBackDelay);
    return true;
}

void HairDesignScene::EnabledKeyBack(float) { addSecondKeyListener(this); }

void HairDesignScene::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::Back) return;
    KizSound::stopAllEffects();
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(1.0f, HairStyleSelect::scene()));
}
