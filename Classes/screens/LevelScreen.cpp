#include "screens/LevelScreen.h"

#include <new>

#include "app/Globals.h"
#include "app/demoClass.h"
#include "engine_extensions/TransitionRoundFade.h"
#include "screens/EnabledKeyBack.h"
#include "screens/HairStyleSelect.h"
#include "screens/TitleScreen.h"
#include "spa/Hair_Spa.h"
#include "toolkit/KizToolkit.h"
#include "toolkit/SceneFactory.h"

namespace {

constexpr const char* kBurstSound = "PARTICLE 1.mp3";
constexpr const char* kClick = "other button.mp3";

engine::EventDispatcher* input() { return engine::Director::getInstance()->getEventDispatcher(); }

// To the mirror image in 1 s and back in 1 s.
engine::Sequence* flip() {
    return KizSequence::applySequence(KizScaleTo::applyScale(1.0f, -POSX(), POSY()),
                                      KizScaleTo::applyScale(1.0f, POSX(), POSY()), nullptr);
}

engine::Sequence* squeeze() {
    return KizSequence::applySequence(
        KizScaleTo::applyScale(0.2f, 0.8f * POSX(), 0.8f * POSY()),
        KizDelayTime::applyDelayTime(0.1f),
        KizEaseBackOut::applyAction(KizScaleTo::applyScale(0.2f, POSX(), POSY())), nullptr);
}

engine::Menu* buttonMenu(engine::MenuItemImage* item, float x, float y) {
    engine::Menu* menu = engine::Menu::createWithItem(item);
    menu->setPosition(x, y);
    return menu;
}

}  // namespace

engine::Scene* LevelScreen::scene() { return sceneWithLayer<LevelScreen>(); }

LevelScreen* LevelScreen::create() { return initAutoreleased(new (std::nothrow) LevelScreen()); }

bool LevelScreen::init() {
    if (!engine::Layer::init()) return false;
    demoClass::ShowFullScreenAd();
    setKeyboardEnabled(true);

    const float px = POSX();
    const float py = POSY();
    const float avg = POSAVG();

    background = createSprite(this, "level_bg.png", 384 * px, 512 * py);
    background->setScale(px, py);

    twinkleParticles = engine::ParticleSystem::create("Twinkling_Star.plist");
    twinkleParticles->setScale(px, py);
    twinkleParticles->setPosition(0, 0);
    addChild(twinkleParticles);

    backItem = engine::MenuItemImage::create("Menu_back.png", "Menu_back.png",
                                             [this](engine::Ref*) { Back_Action(); });
    backItem->setScale(0.0f);
    backMenu = buttonMenu(backItem, 622 * px, 920 * py + 3 * I5_Height);
    addChild(backMenu);
    backItem->runAction(KizSpawn::applyWithTwoActions(KizScaleTo::applyScale(1.0f, avg),
                                                      engine::RotateBy::create(1.0f, 360.0f)));

    spaItem = engine::MenuItemImage::create("hair-spa.png", "hair-spa.png",
                                            [this](engine::Ref*) { Spaview(); });
    spaItem->setScale(avg);
    spaMenu = buttonMenu(spaItem, 900 * px, 670 * py);
    addChild(spaMenu);
    spaMenu->runAction(KizEaseBackOut::applyAction(KizMoveTo::applyMove(1.0f, 219 * px, 670 * py)));

    stylesItem = engine::MenuItemImage::create("hair-styles.png", "hair-styles.png",
                                               [this](engine::Ref*) { HairStyle(); });
    stylesItem->setScale(avg);
    stylesMenu = buttonMenu(stylesItem, -200 * px, 270 * py);
    addChild(stylesMenu);
    stylesMenu->runAction(
        KizEaseBackOut::applyAction(KizMoveTo::applyMove(1.0f, 512 * px, 270 * py)));

    selectParticles = engine::ParticleSystem::create("level_select.plist");
    selectParticles->setScale(px, py);
    selectParticles->setPosition(0, 0);
    addChild(selectParticles, 700);
    selectParticles->stopSystem();

    attentionTurn = 1;
    KizTimer::KizSchedule(this, &LevelScreen::function_random_effect, 2.0f);

    if (isIphone5) {
        setScaleY(0.8f);
        background->setScaleY(1.25f);
    }

    KizTimer::KizScheduleOnce(this, &LevelScreen::EnabledKeyBack, kEnabledKeyBackDelay);

    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
        return onTouchesBegan(t, e);
    };
    listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchesMoved(t, e); };
    listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchesEnded(t, e); };
    input()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void LevelScreen::EnabledKeyBack(float) { addSecondKeyListener(this); }

void LevelScreen::function_random_effect(float) {
    if (attentionTurn == 1) {
        spaItem->runAction(squeeze());
        attentionTurn = 2;
    } else if (attentionTurn == 2) {
        stylesItem->runAction(squeeze());
        attentionTurn = 1;
    }
}

void LevelScreen::burstAt(const engine::Menu* menu) {
    selectParticles->setPosition(menu->getPosition());
    selectParticles->resetSystem();
}

void LevelScreen::HairStyle() {
    input()->setEnabled(false);
    burstAt(stylesMenu);
    KizSound::playEffect(kBurstSound);
    spaMenu->setEnabled(false);
    spaItem->setOpacity(150);
    spaItem->setEnabled(false);
    stylesMenu->setEnabled(false);
    stylesItem->setEnabled(false);
    stylesItem->runAction(flip());
    KizTimer::KizScheduleOnce(this, &LevelScreen::HairStyle_Action, 2.0f);
}

void LevelScreen::Spaview() {
    input()->setEnabled(false);
    burstAt(spaMenu);
    KizSound::playEffect(kBurstSound);
    KizSound::playEffect(kClick);
    stylesMenu->setEnabled(false);
    stylesItem->setOpacity(150);
    stylesItem->setEnabled(false);
    spaMenu->setEnabled(false);
    spaItem->setEnabled(false);
    spaItem->runAction(flip());
    KizTimer::KizScheduleOnce(this, &LevelScreen::Spaview_Action, 2.0f);
}

void LevelScreen::HairStyle_Action(float) { KizNavigation::presentView(HairStyleSelect::scene()); }

void LevelScreen::Spaview_Action(float) { KizNavigation::presentView(Hair_Spa::scene()); }

void LevelScreen::Back_Action() {
    KizSound::playEffect(kClick);
    backItem->runAction(KizSpawn::applyWithTwoActions(KizScaleTo::applyScale(1.0f, 0.0f),
                                                      engine::RotateBy::create(1.0f, 360.0f)));
    engine::Director::getInstance()->replaceScene(TitleScreen::scene());
}

void LevelScreen::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::Back) return;
    engine::log("REdirect main scrteen");
    input()->setEnabled(false);
    engine::Director::getInstance()->replaceScene(
        TransitionRoundFade::create(1.5f, TitleScreen::scene()));
}

engine::Point LevelScreen::layerPoint(const engine::Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

bool LevelScreen::onTouchesBegan(engine::Touch* touch, engine::Event*) {
    touchPoint = layerPoint(touch);
    return true;
}

void LevelScreen::onTouchesMoved(engine::Touch* touch, engine::Event*) {
    touchPoint = layerPoint(touch);
}

void LevelScreen::onTouchesEnded(engine::Touch* touch, engine::Event*) {
    touchPoint = layerPoint(touch);
    engine::log("->setPosition(POSX*%3.0f, POSY*%3.0f);", touchPoint.x, touchPoint.y);
}
