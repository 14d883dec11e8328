#include "hairdesign/HairDesignScene.h"

#include <new>

#include "screens/EnabledKeyBack.h"
#include "toolkit/KizTimer.h"

namespace {

HairDesignScene* allocateStyle(int styleNumber) {
    switch (styleNumber) {
        case 1: return new (std::nothrow) HairDesign1();
        case 2: return new (std::nothrow) HairDesign2();
        case 3: return new (std::nothrow) HairDesign3();
        case 4: return new (std::nothrow) HairDesign4();
        case 5: return new (std::nothrow) HairDesign5();
        case 6: return new (std::nothrow) HairDesign6();
        default: return nullptr;
    }
}

}  // namespace

HairDesignScene::~HairDesignScene() = default;

HairDesignScene* HairDesignScene::create(int styleNumber) {
    const HairStyleProfile* style = hairStyleProfile(styleNumber);
    if (!style) return nullptr;
    HairDesignScene* layer = allocateStyle(styleNumber);
    if (!layer) return nullptr;
    layer->profile = style;
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

engine::Scene* HairDesignScene::scene(int styleNumber) {
    HairDesignScene* layer = create(styleNumber);
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

bool HairDesignScene::init() {
    if (!engine::Layer::init()) return false;
    setKeyboardEnabled(true);
    KizTimer::KizScheduleOnce(this, &HairDesignScene::EnabledKeyBack, kEnabledKeyBackDelay);
    return true;
}


void HairDesignScene::EnabledKeyBack(float) { addSecondKeyListener(this); }
