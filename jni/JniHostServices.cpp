/*
 * Forwards each request as one static Java call and ignores the returned bool, so a request whose
 * class or method is missing is dropped silently.
 */
#include "jni/JniHostServices.h"

#include "jni/JniHost.h"

namespace jnihost {

void JniHostServices::showInterstitialAd() {
    callStaticVoid(kActivityBaseClass, "showInterstitialAd", "()V", nullptr);
}

void JniHostServices::shareImage(const std::string& fileName) {
    callStaticVoid(kBridgeClass, "SaveImageAndroidJNI", "(Ljava/lang/String;)V", fileName.c_str());
}

void JniHostServices::sendLanguage(const std::string& text) {
    callStaticVoid(kActivityClass, "call_multilang", "(Ljava/lang/String;)V", text.c_str());
}

void* JniHostServices::getActivityInstance() {
    callStaticObject(kActivityClass, "getInstance", "()Lorg/hairsalon/game/SalonActivity;");
    // callStaticObject has already deleted its reference to the result.
    return nullptr;
}

}  // namespace jnihost
