/*
 * Creates the layer for one hair style and builds everything it starts with. The style number
 * selects both a profile and a class, and the profile is attached before init because the build
 * steps depend on it. Init resets the counters, adds the shared sprites, canvas and particles,
 * then hands over to the toolbar, character and palette builders. The tall-screen adjustment comes
 * after them, and touch input is connected last.
 */
#include "hairdesign/HairDesignScene.h"

#include <new>

#include "app/Globals.h"
#include "screens/EnabledKeyBack.h"
#include "screens/ScreenParts.h"
#include "toolkit/KizToolkit.h"

namespace {

// The numbers here must match those hairStyleProfile accepts: a style with a profile but no case
// yields null, and create then fails.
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

// Where the clip-art tab and button wait until they are offered.
constexpr float kParkedX = -2000.0f;
constexpr float kParkedY = 512.0f;

// Tall-screen layout: the layer is squeezed about its centre and lowered, the
// background stretched and raised (window units).
constexpr float kTallLayerScaleY = 0.8f;
constexpr float kTallLayerDrop = 105.0f;
constexpr float kTallBackgroundScaleY = 1.3f;
constexpr float kTallBackgroundRise = 115.0f;

}  // namespace

HairDesignScene::~HairDesignScene() = default;

HairDesignScene* HairDesignScene::create(int styleNumber) {
    const HairStyleProfile* style = hairStyleProfile(styleNumber);
    if (!style) return nullptr;
    HairDesignScene* layer = allocateStyle(styleNumber);
    if (!layer) return nullptr;
    // Character_Create, called from init, applies the first step layout out of this profile, so it
    // cannot be set later.
    layer->profile = style;
    if (!layer->init()) {
        // The layer is not in the autorelease pool yet, so it is deleted directly; after
        // autorelease the pool would release it a second time.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

engine::Scene* HairDesignScene::scene(int styleNumber) {
    // Made before the scene, so a refused style number returns without creating one.
    HairDesignScene* layer = create(styleNumber);
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

bool HairDesignScene::init() {
    if (!engine::Layer::init()) return false;

    const float px = POSX();
    const float py = POSY();
    const float avg = POSAVG();

    wrongSoundMuted = 0;
    placedOrnamentCount = 0;
    draggedOrnamentTag = 0;
    ornamentDragEnabled = 1;

    background = addBackdrop(this, "Backgrounds-I-Pad-Size.png", twinkleParticles);

    KizLayer* holder = KizLayer::layerAdd(this);
    // With a zero content size the anchor shifts nothing, so children are placed from the holder's
    // position alone.
    holder->applyAnchorPoint(0.5f, 0.5f);
    holder->applyContentSize(0.0f, 0.0f);
    characterLayer = holder;

    strokeBrush = createSprite(this, "VaccumeDot.png", engine::Point(-10, -10), -1);
    strokeBrush->setScale(avg);
    strokeBrush->setOpacity(255);

    // Centred at (384, 512), the canvas covers exactly the 768 x 1024 design space. It may be
    // null, and the scene still goes on, so code that draws on it has to check.
    strokeCanvas = engine::RenderTexture::create(768, 1024);
    if (strokeCanvas) {
        strokeCanvas->setPosition(384, 512);
        addChild(strokeCanvas, 5);
    } else {
        engine::log("DESIGN: no stroke canvas; strokes leave no trail");
    }

    stepParticles = engine::ParticleSystem::create("style_completed.plist");
    stepParticles->setScale(px, py);
    stepParticles->stopSystem();
    addChild(stepParticles, 500);

    finishParticles = engine::ParticleSystem::create("complete.plist");
    // Both sizes and both variances take the same factor, which keeps the random spread in
    // proportion to the particles.
    finishParticles->setStartSize(finishParticles->getStartSize() * px);
    finishParticles->setEndSize(finishParticles->getEndSize() * px);
    finishParticles->setStartSizeVar(finishParticles->getStartSizeVar() * px);
    finishParticles->setEndSizeVar(finishParticles->getEndSizeVar() * px);
    finishParticles->setPosition(384, 512);
    finishParticles->stopSystem();
    addChild(finishParticles, 500);

    clipArtTab = createSprite(this, "panel_2.png", kParkedX, kParkedY);
    clipArtTab->setScale(avg);

    clipArtButtonMenu = addButtonMenu(this, clipArtButton, "ClipArt_Panel_Button.png", 1.0f,
                                      kParkedX, kParkedY,
                                      [this](engine::Ref* sender) { brooch_panel(sender); });
    clipArtButton->setScale(px, py);
    clipArtButtonMenu->setLocalZOrder(11);

    buildSceneToolbar();

    Character_Create();
    Color_Create();

    // The background sits inside the squeezed layer, so the two scales multiply: 1.3 x 0.8 makes
    // it 1.04 times its own height on screen. Its rise of 115 shrinks to 92 in the same way,
    // against the layer's drop of 105. Changing one of these constants therefore means checking
    // the others.
    if (isIphone5) {
        setScaleY(kTallLayerScaleY);
        setPosition(getPositionX(), getPositionY() - kTallLayerDrop);
        background->setScaleY(kTallBackgroundScaleY);
        background->setPosition(background->getPositionX(),
                                background->getPositionY() + kTallBackgroundRise);
    }

    setKeyboardEnabled(true);
    KizTimer::KizScheduleOnce(this, &HairDesignScene::EnabledKeyBack, kEnabledKeyBackDelay);
    // Comes last, when the brush, canvas, guides and counters that the touch handlers work with
    // have been set up.
    listenToTouches(this);
    return true;
}
