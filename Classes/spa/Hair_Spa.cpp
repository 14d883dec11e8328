/*
 * Builds the spa screen, answers its back key and quiets it on the way out. The creation step sets
 * the starting flags, adds the client, shelf, tools and toolbar, and registers the touch listener
 * last, once the nodes that touches act on exist. Two exit callbacks share one silencing step, so
 * that step has to stand being run twice.
 */
#include "spa/Hair_Spa.h"

#include <new>

#include "app/Globals.h"
#include "engine_extensions/TransitionRoundFade.h"
#include "screens/EnabledKeyBack.h"
#include "screens/LevelScreen.h"
#include "screens/ScreenParts.h"
#include "toolkit/KizToolkit.h"
#include "toolkit/SceneFactory.h"

namespace {

engine::EventDispatcher* input() { return engine::Director::getInstance()->getEventDispatcher(); }

}  // namespace

engine::Scene* Hair_Spa::scene() { return sceneWithLayer<Hair_Spa>("Hair_Spa"); }

Hair_Spa* Hair_Spa::create() { return initAutoreleased(new (std::nothrow) Hair_Spa()); }

bool Hair_Spa::init() {
    if (!engine::Layer::init()) return false;
    setKeyboardEnabled(true);

    steamProgress = 0;
    latherSoundState = 1;
    Dryer_Flag = spa::kDry;
    conditionerEnabled = 0;
    shampooEnabled = 1;

    const float px = POSX();

    background = addBackdrop(this, spa::kBackgroundPicture, twinkleParticles);

    characterLayer = KizLayer::layerAdd(this);
    characterLayer->applyAnchorPoint(0.5f, 0.5f);
    characterLayer->applyContentSize(sceneSize.width / 2, sceneSize.height / 2);

    sparkleParticles = engine::ParticleSystem::create(spa::kSparkleFile);
    scaleSizes(sparkleParticles, px);
    sparkleParticles->setPosition(spa::kScreenCentreRaw);
    sparkleParticles->stopSystem();
    addChild(sparkleParticles, spa::kSparkleZ);

    Character_Create();
    Panel_buttons();

    Shampoo_Create();
    Conditioner_Create();
    Shower_Create();
    Steam_Create();
    Dryer_Create();
    perfume_Create();

    // Toolbar first: the sound state sets the picture of the sound button, which has to exist by
    // then.
    addToolbar();
    applySoundState();
    // The dispatcher outlives the scene and the back key handler leaves it switched off, so this
    // screen switches it on for itself.
    input()->setEnabled(true);

    // The whole layer is squashed to 0.8 of its height; the background's 1.25 cancels that (1.25
    // times 0.8 is 1), so it alone keeps its full height.
    if (isIphone5) {
        background->setScaleY(1.25f);
        setScaleY(0.8f);
    }

    KizTimer::KizScheduleOnce(this, &Hair_Spa::EnabledKeyBack, kEnabledKeyBackDelay);
    listenToTouches(this);
    return true;
}

// Works on the sizes already set, so calls compound: factor 2 applied twice gives 4 times the
// size.
void Hair_Spa::scaleSizes(engine::ParticleSystem* system, float factor) {
    system->setStartSize(system->getStartSize() * factor);
    system->setEndSize(system->getEndSize() * factor);
    system->setStartSizeVar(system->getStartSizeVar() * factor);
    system->setEndSizeVar(system->getEndSizeVar() * factor);
}

void Hair_Spa::Character_Create() {
    // Row i of the client table lands in members[i], so both lists must keep the same order and
    // length; a sixth row alone would read past this array.
    engine::Sprite* Hair_Spa::*const members[] = {&Hair_Spa::headSprite, &Hair_Spa::closedEyesSprite,
                                                  &Hair_Spa::hairSprite, &Hair_Spa::conditionerOverlay,
                                                  &Hair_Spa::dirtMask};
    for (std::size_t i = 0; i < kSpaClient.size(); ++i) {
        const SpaClientRow& row = kSpaClient[i];
        engine::Sprite* sprite = createSprite(characterLayer, row.picture, row.at.x * POSX(),
                                              row.at.y * POSY());
        if (row.byAverage)
            sprite->setScale(row.scaleX * POSAVG(), row.scaleY * POSAVG());
        else
            sprite->setScale(row.scaleX * POSX(), row.scaleY * POSY());
        sprite->setAnchorPoint(row.anchor);
        sprite->setOpacity(static_cast<uint8_t>(row.opacity));
        this->*members[i] = sprite;
    }
}

void Hair_Spa::Panel_buttons() {
    sidePanel = createSprite(this, spa::kSidePanelPicture,
                             engine::Point(spa::kSidePanelAt.x * POSX(), spa::kSidePanelAt.y * POSY()));
}

void Hair_Spa::EnabledKeyBack(float) { addSecondKeyListener(this); }

void Hair_Spa::onKeyReleased(engine::KeyCode key, engine::Event*) {
    if (key != engine::KeyCode::Back || backKeyBlocked) return;
    engine::log("REdirect main scrteen");
    // Input goes off before the fade starts, or a second press during it could replace the scene
    // again.
    input()->setEnabled(false);
    engine::Director::getInstance()->replaceScene(
        TransitionRoundFade::create(spa::kBackKeyFade, LevelScreen::scene()));
}

void Hair_Spa::onExitTransitionDidStart() {
    engine::Layer::onExitTransitionDidStart();
    silenceOnLeave();
}

void Hair_Spa::onExit() {
    silenceOnLeave();
    engine::Layer::onExit();
}

// The first call empties the list, so a second one stops only loops begun in between, for example
// during the fade.
void Hair_Spa::silenceOnLeave() {
    for (unsigned id : liveLoops) KizSound::stopEffect(id);
    liveLoops.clear();
    if (effectsDucked) restoreEffects();
}
