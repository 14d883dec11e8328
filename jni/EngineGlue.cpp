// Stand-in for the engine's Android glue, as natives of the Java class
// org.hairsalon.game.EngineGlue: a GL view's renderer calls nativeInit when
// the surface exists, nativeRender once per frame, the input natives with view
// pixels, and nativeOnPause/nativeOnResume. There is no audio device on a JVM
// host (the silent backend stays) and nothing is drawn. The native* queries at
// the end are for tests only.
#include <jni.h>

#include <string>
#include <thread>

#include "app/Globals.h"
#include "app/demoClass.h"
#include "engine/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "jni/JniHost.h"
#include "jni/NativeEntry.h"

namespace {

bool g_launched = false;

// The characters of a Java string; "" for null.
std::string javaString(JNIEnv* env, jstring text) {
    std::string value;
    if (!text) return value;
    if (const char* chars = env->GetStringUTFChars(text, nullptr)) {
        value = chars;
        env->ReleaseStringUTFChars(text, chars);
    }
    return value;
}

// The Java system property, or "" when it is not set.
std::string systemProperty(JNIEnv* env, const char* name) {
    std::string value;
    jclass system = env->FindClass("java/lang/System");
    if (!system) {
        env->ExceptionClear();
        return value;
    }
    jmethodID get =
        env->GetStaticMethodID(system, "getProperty", "(Ljava/lang/String;)Ljava/lang/String;");
    jstring key = get ? env->NewStringUTF(name) : nullptr;
    auto text = key ? static_cast<jstring>(env->CallStaticObjectMethod(system, get, key)) : nullptr;
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (text) {
        value = javaString(env, text);
        env->DeleteLocalRef(text);
    }
    if (key) env->DeleteLocalRef(key);
    env->DeleteLocalRef(system);
    return value;
}

void touch(engine::TouchPhase phase, int id, float x, float y) {
    engine::Director::getInstance()->handleInput(
        engine::InputEvent::touch(phase, id, engine::Point(x, y)));
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_org_hairsalon_game_EngineGlue_nativeInit(JNIEnv* env, jclass,
                                                                     jint width, jint height) {
    engine::Director* director = engine::Director::getInstance();
    if (g_launched) {
        // The surface was recreated: only its size may have changed.
        if (engine::View* view = director->getOpenGLView()) view->setFrameSize(width, height);
        return;
    }
    const std::string writable = systemProperty(env, "hairsalon.writable");
    if (!writable.empty()) engine::FileUtils::instance().setWritablePath(writable);

    if (!engine::Application::getInstance()) native_app_init(env);
    if (!director->getOpenGLView()) director->setOpenGLView(engine::View::create("EngineGlue"));
    director->getOpenGLView()->setFrameSize(width, height);
    g_launched = true;
    if (engine::Application* app = engine::Application::getInstance()) {
        app->applicationDidFinishLaunching();
    }
}

JNIEXPORT void JNICALL Java_org_hairsalon_game_EngineGlue_nativeRender(JNIEnv*, jclass) {
    engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
}

JNIEXPORT void JNICALL Java_org_hairsalon_game_EngineGlue_nativeTouchDown(JNIEnv*, jclass, jint id,
                                                                          jfloat x, jfloat y) {
    touch(engine::TouchPhase::Began, id, x, y);
}

JNIEXPORT void JNICALL Java_org_hairsalon_game_EngineGlue_nativeTouchMove(JNIEnv*, jclass, jint id,
                                                                          jfloat x, jfloat y) {
    touch(engine::TouchPhase::Moved, id, x, y);
}

JNIEXPORT void JNICALL Java_org_hairsalon_game_EngineGlue_nativeTouchUp(JNIEnv*, jclass, jint id,
                                                                        jfloat x, jfloat y) {
    touch(engine::TouchPhase::Ended, id, x, y);
}

JNIEXPORT void JNICALL Java_org_hairsalon_game_EngineGlue_nativeKeyBack(JNIEnv*, jclass) {
    engine::Director::getInstance()->handleInput(
        engine::InputEvent::keyReleased(engine::KeyCode::Back));
}

JNIEXPORT void JNICALL Java_org_hairsalon_game_EngineGlue_nativeOnPause(JNIEnv*, jclass) {
    if (engine::Application* app = engine::Application::getInstance()) {
        app->applicationDidEnterBackground();
    }
}

JNIEXPORT void JNICALL Java_org_hairsalon_game_EngineGlue_nativeOnResume(JNIEnv*, jclass) {
    if (engine::Application* app = engine::Application::getInstance()) {
        app->applicationWillEnterForeground();
    }
}

// --- test-only queries ------------------------------------------------------

JNIEXPORT jfloat JNICALL Java_org_hairsalon_game_EngineGlue_nativeRunningSceneScaleY(JNIEnv*,
                                                                                    jclass) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? scene->getScaleY() : -1.0f;
}

JNIEXPORT jfloat JNICALL Java_org_hairsalon_game_EngineGlue_nativeScalePixels(JNIEnv*, jclass) {
    return ScalePixels;
}

JNIEXPORT jfloat JNICALL Java_org_hairsalon_game_EngineGlue_nativeSettingFloat(JNIEnv* env, jclass,
                                                                               jstring key) {
    return engine::SettingsStore::instance().getFloatForKey(javaString(env, key));
}

JNIEXPORT jboolean JNICALL Java_org_hairsalon_game_EngineGlue_nativeSettingBool(JNIEnv* env, jclass,
                                                                                jstring key) {
    return engine::SettingsStore::instance().getBoolForKey(javaString(env, key)) ? JNI_TRUE
                                                                                 : JNI_FALSE;
}

// Calls a static void method (one string argument when text is not null) the
// way the outgoing operations do; true when the call was made.
JNIEXPORT jboolean JNICALL Java_org_hairsalon_game_EngineGlue_nativeCallHost(
    JNIEnv* env, jclass, jstring classPath, jstring method, jstring text) {
    const std::string path = javaString(env, classPath);
    const std::string name = javaString(env, method);
    const std::string arg = javaString(env, text);
    const bool called = jnihost::callStaticVoid(path.c_str(), name.c_str(),
                                                text ? "(Ljava/lang/String;)V" : "()V",
                                                text ? arg.c_str() : nullptr);
    return called ? JNI_TRUE : JNI_FALSE;
}

// Runs one of demoClass's host requests, here or on a fresh native thread.
JNIEXPORT void JNICALL Java_org_hairsalon_game_EngineGlue_nativeHostRequest(
    JNIEnv* env, jclass, jstring request, jboolean fromNativeThread) {
    const std::string which = javaString(env, request);
    auto run = [which] {
        if (which == "interstitial") demoClass::ShowFullScreenAd();
        else if (which == "share") demoClass::Open_Share_Sheet();
        else if (which == "language") demoClass::My_LanguageCodeIs(13);
        else if (which == "activity") demoClass::getInstance();
    };
    if (!fromNativeThread) {
        run();
        return;
    }
    std::thread worker(run);
    worker.join();
}

}  // extern "C"
