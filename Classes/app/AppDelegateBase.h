// The game's side of the engine's application class: it adds the one
// operation the game asks of its application object, the interstitial ad.
// Depends on engine/platform/Application.h and the host bridge.
#pragma once

#include "engine/platform/Application.h"

class AppDelegateBase : public engine::Application {
public:
    // Asks the host services for a full-screen interstitial ad (in a JVM:
    // showInterstitialAd of the activity base class).
    virtual void ShowFullScreenAd();

    // The registered application when it is one of ours, else null.
    static AppDelegateBase* getInstance();
};
