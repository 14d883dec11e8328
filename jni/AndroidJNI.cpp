// The native methods of the host's org.hairsalon.game.AndroidJNI: each copies
// what it is given and hands the work to the frame thread (HostBridge.h).
#include <jni.h>

#include <string>

#include "app/HostBridge.h"

extern "C" {

JNIEXPORT void JNICALL Java_org_hairsalon_game_AndroidJNI_ScaleMyView(JNIEnv* env, jclass,
                                                                      jstring text) {
    std::string copy;
    if (text) {
        if (const char* chars = env->GetStringUTFChars(text, nullptr)) {
            copy = chars;
            env->ReleaseStringUTFChars(text, chars);
        }
    }
    AndroidJNI_ScaleMyView(copy);
}

JNIEXPORT void JNICALL Java_org_hairsalon_game_AndroidJNI_isAdColonyAdAvailable(JNIEnv*, jclass) {
    AndroidJNI_isAdColonyAdAvailable();
}

JNIEXPORT void JNICALL Java_org_hairsalon_game_AndroidJNI_AdColonyVideoShown(JNIEnv*, jclass) {
    AndroidJNI_AdColonyVideoShown();
}

JNIEXPORT void JNICALL Java_org_hairsalon_game_AndroidJNI_saveShareCallback(JNIEnv*, jclass) {
    AndroidJNI_saveShareCallback();
}

}  // extern "C"
