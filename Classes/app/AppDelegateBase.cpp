#include "app/AppDelegateBase.h"

#include "engine/platform/HostServices.h"
#include "jni/JniHost.h"

void AppDelegateBase::ShowFullScreenAd() {
    if (jnihost::javaVM()) {
        jnihost::callStaticVoid(jnihost::kActivityBaseClass, "showInterstitialAd", "()V", nullptr);
        return;
    }
    engine::hostServices().showInterstitialAd();
}

AppDelegateBase* AppDelegateBase::getInstance() {
    return dynamic_cast<AppDelegateBase*>(engine::Application::getInstance());
}
