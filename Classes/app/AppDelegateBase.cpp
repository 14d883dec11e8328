/*
 * Forwards the ad request to the host services and finds the application by checked downcast, null
 * for another type.
 */
#include "app/AppDelegateBase.h"

#include "engine/platform/HostServices.h"

void AppDelegateBase::ShowFullScreenAd() { engine::hostServices().showInterstitialAd(); }

AppDelegateBase* AppDelegateBase::getInstance() {
    return dynamic_cast<AppDelegateBase*>(engine::Application::getInstance());
}
