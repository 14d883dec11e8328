#include "app/demoClass.h"

#include "app/AppDelegateBase.h"
#include "app/Globals.h"
#include "engine/Engine.h"
#include "engine/platform/HostServices.h"
#include "engine/platform/Settings.h"
#include "jni/JniHost.h"

namespace {

constexpr const char* kShareFile = "Image_Save.png";
constexpr const char* kLanguage = "13";
// Tags the squeeze on the running scene.
constexpr int kSqueezeTag = 0x5CA1E;

}  // namespace

void demoClass::ShowFullScreenAd() {
    if (AppDelegateBase* app = AppDelegateBase::getInstance()) app->ShowFullScreenAd();
}

void demoClass::Open_Share_Sheet() {
    if (jnihost::javaVM()) {
        jnihost::callStaticVoid(jnihost::kBridgeClass, "SaveImageAndroidJNI",
                                "(Ljava/lang/String;)V", kShareFile);
        return;
    }
    engine::hostServices().shareImage(kShareFile);
}

void demoClass::My_LanguageCodeIs(int) {
    if (jnihost::javaVM()) {
        jnihost::callStaticVoid(jnihost::kActivityClass, "call_multilang",
                                "(Ljava/lang/String;)V", kLanguage);
        return;
    }
    engine::hostServices().sendLanguage(kLanguage);
}

void demoClass::getInstance() {
    if (jnihost::javaVM()) {
        jnihost::callStaticObject(jnihost::kActivityClass, "getInstance",
                                  "()Lorg/hairsalon/game/SalonActivity;");
        return;
    }
    engine::hostServices().getActivityInstance();
}

void demoClass::ScaleMyView_Global() {
    engine::Director* director = engine::Director::getInstance();
    // A scene waiting to replace the running one comes in this very frame,
    // after the queued work: the squeeze is for it. (Before the first scene
    // runs there is nothing to squeeze.)
    engine::Scene* scene = director->getRunningScene();
    if (scene && director->getNextScene()) scene = director->getNextScene();
    engine::SettingsStore& store = engine::SettingsStore::instance();
    // Bottom gravity leaves the free strip at the bottom (anchor at the top
    // centre); top gravity leaves it at the top. Both squeeze by ScalePixels.
    const bool bottom = store.getBoolForKey("Ad_Gravity_Bottom");
    const float s = ScalePixels / 100.0f;
    if (scene) scene->setAnchorPoint(bottom ? engine::Point(0.5f, 1.0f) : engine::Point(0.5f, 0.0f));
    engine::log("Scale : %f", s);
    if (!scene) return;
    // A squeeze still on its way (begun this frame or mid-way) heads for an
    // earlier height, whatever the scale reads now: the new height replaces it.
    const bool squeezing = scene->getActionByTag(kSqueezeTag) != nullptr;
    if (!squeezing && scene->getScaleY() == s) return;
    scene->stopActionByTag(kSqueezeTag);
    scene->setScaleY(1.0f);
    engine::Action* squeeze = engine::ScaleTo::create(0.5f, 1.0f, s);
    squeeze->setTag(kSqueezeTag);
    scene->runAction(squeeze);
    store.setFloatForKey("Scale_Ratio", s);
    store.flush();
}
