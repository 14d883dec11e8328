/*
 * Brings the game up in a fixed order and carries it through background and foreground. Launch
 * installs the scaling hook and the view, then sets the globals and the stored settings, and runs
 * the first scene only after that, so the scene starts with them in place. Going to the background
 * zeroes both volumes, so the return has to set them again from sound_flag and effects, which keep
 * their values in between.
 */
#include "app/GameApplication.h"

#include <string>

#include "app/Globals.h"
#include "app/demoClass.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Settings.h"
#include "engine_extensions/SceneChangeScaling.h"
#include "screens/TitleScreen.h"
#include "toolkit/KizSound.h"

GameApplication::GameApplication() = default;

GameApplication::~GameApplication() = default;

bool GameApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    installSceneChangeScaling();

    if (!director->getOpenGLView()) director->setOpenGLView(engine::View::create("AndroidSampleProject"));

    isIphone5 = true;
    I5_Height = 44;

    // Exact fit stretches each axis on its own, so a window of another shape distorts the picture
    // instead of cropping it.
    director->getOpenGLView()->setDesignResolutionSize(kDesignSpaceWidth, kDesignSpaceHeight,
                                                       engine::ResolutionPolicy::ExactFit);

    // The skeleton-cache list: slots 1000 up to (not including) "SpineResetData".
    // The settings file is outside input, so the end is only trusted as far as
    // the list really goes: it stops at the first empty slot, and the whole
    // list is flushed once.
    engine::SettingsStore& store = engine::SettingsStore::instance();
    // An end of 1003 visits slots 1000, 1001 and 1002; an end of 1000 or less visits none and
    // skips the flush.
    const int listEnd = store.getIntegerForKey("SpineResetData");
    bool cleared = false;
    for (int i = 1000; i < listEnd; ++i) {
        const std::string slot = std::to_string(i);
        if (!store.hasKey(slot)) break;
        const std::string name = store.getStringForKey(slot);
        engine::log("%s", name.c_str());
        store.setBoolForKey("SpineDataFlag_" + name, false);
        cleared = true;
    }
    if (cleared) store.flush();

    store.setIntegerForKey("SpineIndex", 1);
    store.flush();
    store.setBoolForKey("IsAppOpenFirsTime_Spine", false);
    store.flush();
    // Must follow the loop above, which needs the old end. With 1000 stored, the next launch finds
    // an empty list unless the end has been raised since.
    store.setIntegerForKey("SpineResetData", 1000);
    store.flush();

    demoClass::My_LanguageCodeIs(13);

    store.setFloatForKey("AdScaleRatio", 1.0f);
    store.flush();
    // SceneChangeScaling gives this ratio to every incoming scene, so a squeeze stored by an
    // earlier run would otherwise carry over into this one.
    store.setFloatForKey("Scale_Ratio", 1.0f);
    store.flush();
    store.setBoolForKey("Ad_Gravity_Bottom", true);
    store.flush();

    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);

    director->runWithScene(TitleScreen::scene());

    engine::AudioEngine::instance().playBackgroundMusic("BG.mp3", true);
    KizSound::applyMusicVolume(1.0f);
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    audio.pauseBackgroundMusic();
    audio.pauseAllEffects();
    audio.setEffectsVolume(0.0f);
    audio.setBackgroundMusicVolume(0.0f);
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    audio.resumeBackgroundMusic();
    audio.resumeAllEffects();
    // A value other than 0 or 1 makes no call here. Likewise, effects other than 1 leaves the
    // effects volume at the 0 set on entering the background.
    if (sound_flag == 1) KizSound::applyMusicVolume(0.5f);
    else if (sound_flag == 0) KizSound::applyMusicVolume(0.0f);
    if (effects == 1) audio.setEffectsVolume(1.0f);
}
