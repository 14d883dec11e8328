/*
 * Builds the style menu in init and then runs on callbacks. A style button goes through its
 * Hair_Design method to chooseStyle, which records the style, locks the six style buttons and
 * schedules Transition_Design; that method reads selectedStyle back and presents the scene. The
 * button tables, the menus and the items all share one index, the style number minus 1. The back
 * button and back key stay live during the wait, so both cancel the pending timer before they
 * leave.
 */
#include "screens/HairStyleSelect.h"

#include <new>
#include <string>

#include "app/Globals.h"
#include "app/demoClass.h"
#include "hairdesign/HairDesignScene.h"
#include "screens/EnabledKeyBack.h"
#include "screens/LevelScreen.h"
#include "screens/ScreenParts.h"
#include "toolkit/KizToolkit.h"
#include "toolkit/SceneFactory.h"

namespace {

constexpr const char* kClick = "other button.mp3";

// How a style button comes in: its menu slides from startX to the grid, or
// its item grows from nothing in place.
struct StyleButton {
    float x, y;
    float startX;
    bool grows;
};

// Design coordinates, scaled by POSX and POSY in init. The buttons that grow repeat x as startX
// because their menu never moves.
constexpr StyleButton kButtons[HairStyleSelect::kStyleCount] = {
    {139, 643, -200, false}, {383, 643, 383, true}, {620, 643, 1200, false},
    {139, 311, -200, false}, {383, 311, 383, true}, {620, 311, 1200, false},
};

// The order must match kButtons and the picture numbers: entry 0 belongs to "level_hair1.png" and
// chooses style 1.
constexpr void (HairStyleSelect::*kChoices[HairStyleSelect::kStyleCount])() = {
    &HairStyleSelect::Hair_Design1, &HairStyleSelect::Hair_Design2, &HairStyleSelect::Hair_Design3,
    &HairStyleSelect::Hair_Design4, &HairStyleSelect::Hair_Design5, &HairStyleSelect::Hair_Design6,
};

// Four 0.2 s turns to 20, -40, 20 and 0 degrees.
engine::FiniteTimeAction* wiggle() {
    // The angles are absolute targets, not steps, so the last turn to 0 leaves the button upright.
    return KizSequence::applySequence(
        KizRotateTo::applyRotate(0.2f, 20.0f), KizRotateTo::applyRotate(0.2f, -40.0f),
        KizRotateTo::applyRotate(0.2f, 20.0f), KizRotateTo::applyRotate(0.2f, 0.0f), nullptr);
}

}  // namespace

engine::Scene* HairStyleSelect::scene() { return sceneWithLayer<HairStyleSelect>(); }

HairStyleSelect* HairStyleSelect::create() { return initAutoreleased(new (std::nothrow) HairStyleSelect()); }

bool HairStyleSelect::init() {
    if (!engine::Layer::init()) return false;
    demoClass::ShowFullScreenAd();

    const float px = POSX();
    const float py = POSY();
    const float avg = POSAVG();

    background = addBackdrop(this, "level_bg.png", twinkleParticles);

    selectParticles = engine::ParticleSystem::create("level_select.plist");
    selectParticles->setScale(px, py);
    selectParticles->setPosition(0, 0);
    // Stopped at once, so that nothing bursts until chooseStyle moves the system and resets it.
    selectParticles->stopSystem();
    addChild(selectParticles, 700);

    for (int i = 0; i < kStyleCount; ++i) {
        const StyleButton& b = kButtons[i];
        const std::string picture = "level_hair" + std::to_string(i + 1) + ".png";
        void (HairStyleSelect::*choice)() = kChoices[i];
        // A growing item starts at scale 0 and is scaled up further down; a sliding one has its
        // full scale from the start and waits at startX. The lambda copies choice, so each button
        // keeps its own method.
        designMenus[i] = addButtonMenu(this, designItems[i], picture, b.grows ? 0.0f : avg,
                                       b.startX * px, b.y * py,
                                       [this, choice](engine::Ref*) { (this->*choice)(); });
        if (!b.grows)
            designMenus[i]->runAction(
                KizEaseBackOut::applyAction(KizMoveTo::applyMove(1.0f, b.x * px, b.y * py)));
    }

    backMenu = addButtonMenu(this, backItem, "Menu_back.png", 0.0f, 96 * px,
                             900 * py + 3 * I5_Height, [this](engine::Ref*) { Back_button(); });

    for (int i = 0; i < kStyleCount; ++i) {
        // Both entries last 1 s, so all six wiggles start together. For a sliding button the menu
        // does the moving and the item merely waits.
        engine::FiniteTimeAction* entry =
            kButtons[i].grows
                ? static_cast<engine::FiniteTimeAction*>(KizScaleTo::applyScale(1.0f, avg))
                : KizDelayTime::applyDelayTime(1.0f);
        designItems[i]->runAction(KizSequence::applySequence(entry, wiggle(), nullptr));
    }
    backItem->runAction(KizSpawn::applyWithTwoActions(KizScaleTo::applyScale(1.0f, avg),
                                                      engine::RotateBy::create(1.0f, 360.0f)));

    if (isIphone5) {
        // The layer is squeezed to 0.8 of its height and the background stretched by 1.25; 0.8 x
        // 1.25 = 1, so the backdrop keeps its full height.
        setScaleY(0.8f);
        background->setScaleY(1.25f);
    }

    setKeyboardEnabled(true);
    // LevelScreen turns the whole dispatcher off before it opens this screen; without this line no
    // touch or key would arrive here.
    engine::Director::getInstance()->getEventDispatcher()->setEnabled(true);
    KizTimer::KizScheduleOnce(this, &HairStyleSelect::EnabledKeyBack, kEnabledKeyBackDelay);
    return true;
}

void HairStyleSelect::EnabledKeyBack(float) { addSecondKeyListener(this); }

void HairStyleSelect::Hair_Design1() { chooseStyle(1); }
void HairStyleSelect::Hair_Design2() { chooseStyle(2); }
void HairStyleSelect::Hair_Design3() { chooseStyle(3); }
void HairStyleSelect::Hair_Design4() { chooseStyle(4); }
void HairStyleSelect::Hair_Design5() { chooseStyle(5); }
void HairStyleSelect::Hair_Design6() { chooseStyle(6); }

void HairStyleSelect::chooseStyle(int style) {
    if (style < 1 || style > kStyleCount) return;
    const int chosen = style - 1;
    demoClass::ShowFullScreenAd();
    selectParticles->setPosition(designMenus[chosen]->getPosition());
    selectParticles->resetSystem();
    KizSound::playEffect("PARTICLE 1.mp3");
    KizSound::playEffect(kClick);
    // The negative x scale mirrors the button. The flip takes 2 s, but the scene change is due
    // after 1 s, about when the mirror image is reached.
    designItems[chosen]->runAction(
        KizSequence::applySequence(KizScaleTo::applyScale(1.0f, -POSX(), POSY()),
                                   KizScaleTo::applyScale(1.0f, POSX(), POSY()), nullptr));
    // Kept in a member because the timer callback receives only the elapsed time.
    selectedStyle = style;
    for (int i = 0; i < kStyleCount; ++i)
        if (i != chosen) designItems[i]->setOpacity(130);
    // Prevents a second choice from replacing selectedStyle during the wait.
    Design_Buttons(false);
    KizTimer::KizScheduleOnce(this, &HairStyleSelect::Transition_Design, 1.0f);
}

void HairStyleSelect::Design_Buttons(bool enabled) {
    for (int i = 0; i < kStyleCount; ++i) {
        designItems[i]->setEnabled(enabled);
        designMenus[i]->setEnabled(enabled);
    }
}

void HairStyleSelect::Transition_Design(float) {
    if (selectedStyle < 1 || selectedStyle > kStyleCount) return;
    // If no scene comes back, this screen stays up.
    if (engine::Scene* next = HairDesignScene::scene(selectedStyle))
        KizNavigation::presentView(next);
}

void HairStyleSelect::cancelPendingDesign() { unschedule(&HairStyleSelect::Transition_Design); }

void HairStyleSelect::Back_button() {
    cancelPendingDesign();
    KizSound::playEffect(kClick);
    KizNavigation::presentView(LevelScreen::scene());
}

void HairStyleSelect::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::Back) return;
    // The fade keeps this layer running for another second, in which a choice made just before
    // could still open its design scene.
    cancelPendingDesign();
    KizSound::stopAllEffects();
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(1.0f, LevelScreen::scene()));
}
