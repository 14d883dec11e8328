/*
 * Shows two large buttons, hair styles and spa, and a back button. Both choices run through
 * choose, which shuts off input, plays the effects and schedules the matching _Action method, and
 * that method presents the next screen. Until then a repeating timer squeezes the two buttons in
 * turn, with attentionTurn remembering whose turn it is. One particle system serves both buttons
 * and is moved to the chosen one before it bursts.
 */
#include "screens/LevelScreen.h"

#include <new>

#include "app/Globals.h"
#include "app/demoClass.h"
#include "engine_extensions/TransitionRoundFade.h"
#include "screens/EnabledKeyBack.h"
#include "screens/HairStyleSelect.h"
#include "screens/ScreenParts.h"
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
    // The two halves add up to 2 s, the same time choose waits before it opens the next screen;
    // change them together.
    return KizSequence::applySequence(KizScaleTo::applyScale(1.0f, -POSX(), POSY()),
                                      KizScaleTo::applyScale(1.0f, POSX(), POSY()), nullptr);
}

engine::Sequence* squeeze() {
    // Takes 0.2 + 0.1 + 0.2 = 0.5 s, so it is over well before the next 2 s tick of
    // function_random_effect.
    return KizSequence::applySequence(
        KizScaleTo::applyScale(0.2f, 0.8f * POSX(), 0.8f * POSY()),
        KizDelayTime::applyDelayTime(0.1f),
        KizEaseBackOut::applyAction(KizScaleTo::applyScale(0.2f, POSX(), POSY())), nullptr);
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

    background = addBackdrop(this, "level_bg.png", twinkleParticles);

    // The item starts at scale 0 and is grown to avg by the action below while it makes one full
    // turn.
    backMenu = addButtonMenu(this, backItem, "Menu_back.png", 0.0f, 622 * px,
                             920 * py + 3 * I5_Height, [this](engine::Ref*) { Back_Action(); });
    backItem->runAction(KizSpawn::applyWithTwoActions(KizScaleTo::applyScale(1.0f, avg),
                                                      engine::RotateBy::create(1.0f, 360.0f)));

    spaMenu = addButtonMenu(this, spaItem, "hair-spa.png", avg, 900 * px, 670 * py,
                            [this](engine::Ref*) { Spaview(); });
    // The slide runs on the menu, while squeeze and flip run on the item, so position and scale do
    // not disturb each other. The styles button below works the same way from the opposite side.
    spaMenu->runAction(KizEaseBackOut::applyAction(KizMoveTo::applyMove(1.0f, 219 * px, 670 * py)));

    stylesMenu = addButtonMenu(this, stylesItem, "hair-styles.png", avg, -200 * px, 270 * py,
                               [this](engine::Ref*) { HairStyle(); });
    stylesMenu->runAction(
        KizEaseBackOut::applyAction(KizMoveTo::applyMove(1.0f, 512 * px, 270 * py)));

    selectParticles = engine::ParticleSystem::create("level_select.plist");
    selectParticles->setScale(px, py);
    selectParticles->setPosition(0, 0);
    addChild(selectParticles, 700);
    selectParticles->stopSystem();

    // The spa button goes first: it is squeezed at 2 s, the styles button at 4 s, the spa button
    // again at 6 s. The first tick comes after the 1 s slides have ended.
    attentionTurn = 1;
    KizTimer::KizSchedule(this, &LevelScreen::function_random_effect, 2.0f);

    if (isIphone5) {
        // The background is a child of the squeezed layer, and 0.8 x 1.25 = 1 cancels the squeeze
        // for it alone.
        setScaleY(0.8f);
        background->setScaleY(1.25f);
    }

    KizTimer::KizScheduleOnce(this, &LevelScreen::EnabledKeyBack, kEnabledKeyBackDelay);

    listenToTouches(this);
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
    // Takes the menu's current position, so the burst follows the button even if it is still
    // sliding. The reset is what restarts the stopped system.
    selectParticles->setPosition(menu->getPosition());
    selectParticles->resetSystem();
}

// Common path of both choices. The chosen button flips, the other is dimmed to opacity 150, and
// next is the method that opens the new screen. click adds the button sound to the burst sound;
// only Spaview asks for it.
void LevelScreen::choose(engine::Menu* chosenMenu, engine::MenuItemImage* chosenItem,
                         engine::Menu* otherMenu, engine::MenuItemImage* otherItem, bool click,
                         void (LevelScreen::*next)(float)) {
    // This disables the dispatcher for the whole program, not just this layer, and it stays off
    // across the scene change; HairStyleSelect::init turns it on again.
    input()->setEnabled(false);
    burstAt(chosenMenu);
    KizSound::playEffect(kBurstSound);
    if (click) KizSound::playEffect(kClick);
    otherMenu->setEnabled(false);
    otherItem->setOpacity(150);
    otherItem->setEnabled(false);
    chosenMenu->setEnabled(false);
    chosenItem->setEnabled(false);
    chosenItem->runAction(flip());
    // Waits until the 2 s flip is complete before the scene changes.
    KizTimer::KizScheduleOnce(this, next, 2.0f);
}

void LevelScreen::HairStyle() {
    choose(stylesMenu, stylesItem, spaMenu, spaItem, false, &LevelScreen::HairStyle_Action);
}

void LevelScreen::Spaview() {
    choose(spaMenu, spaItem, stylesMenu, stylesItem, true, &LevelScreen::Spaview_Action);
}

void LevelScreen::HairStyle_Action(float) { KizNavigation::presentView(HairStyleSelect::scene()); }

void LevelScreen::Spaview_Action(float) { KizNavigation::presentView(Hair_Spa::scene()); }

void LevelScreen::Back_Action() {
    KizSound::playEffect(kClick);
    backItem->runAction(KizSpawn::applyWithTwoActions(KizScaleTo::applyScale(1.0f, 0.0f),
                                                      engine::RotateBy::create(1.0f, 360.0f)));
    // Replaces the scene directly, with no transition, in contrast to the back key.
    engine::Director::getInstance()->replaceScene(TitleScreen::scene());
}

void LevelScreen::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::Back) return;
    engine::log("REdirect main scrteen");
    // Input goes off before the 1.5 s transition starts, so that no button can begin another scene
    // change on the way out.
    input()->setEnabled(false);
    engine::Director::getInstance()->replaceScene(
        TransitionRoundFade::create(1.5f, TitleScreen::scene()));
}

// The three touch handlers all hand the same touchPoint to the tracking helpers, so it holds one
// point for the layer, not one per finger.
bool LevelScreen::onTouchesBegan(engine::Touch* touch, engine::Event*) {
    trackTouch(this, touch, touchPoint);
    return true;
}

void LevelScreen::onTouchesMoved(engine::Touch* touch, engine::Event*) {
    trackTouch(this, touch, touchPoint);
}

void LevelScreen::onTouchesEnded(engine::Touch* touch, engine::Event*) {
    trackTouchRelease(this, touch, touchPoint);
}
