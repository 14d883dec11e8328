// The host services of a run inside a JVM: the four requests the game makes
// of its host app become static calls of the host classes (a class or method
// that cannot be found: no call); message boxes and links are recorded as by
// the default services. The native entry point installs it when a JVM has
// loaded the library.
#pragma once

#include <string>

#include "engine/platform/HostServices.h"

namespace jnihost {

class JniHostServices : public engine::RecordingHostServices {
public:
    // showInterstitialAd of the activity base class.
    void showInterstitialAd() override;
    // SaveImageAndroidJNI of AndroidJNI, with the file name.
    void shareImage(const std::string& fileName) override;
    // call_multilang of the app's activity, with the text.
    void sendLanguage(const std::string& text) override;
    // getInstance of the app's activity; the answer is dropped (null).
    void* getActivityInstance() override;
};

}  // namespace jnihost
