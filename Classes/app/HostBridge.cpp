/*
 * Moves host callbacks onto the frame thread, so that globals, settings and scenes are changed
 * there and not on the calling thread. The scale text is also parsed inside the queued work, and a
 * rejected text leaves ScalePixels and the scene as they were.
 */
#include "app/HostBridge.h"

#include <cctype>
#include <charconv>

#include "app/Globals.h"
#include "app/demoClass.h"
#include "engine/Engine.h"
#include "engine/platform/HostServices.h"
#include "engine/platform/Settings.h"

namespace {

void onFrameThread(std::function<void()> work) {
    engine::Director::getInstance()->performFunctionInFrameThread(std::move(work));
}

void storeAdAvailable(bool available) {
    engine::SettingsStore& store = engine::SettingsStore::instance();
    store.setBoolForKey("isAdColonyAdAvailable", available);
    store.flush();
}

}  // namespace

// For example, " +42px" gives 42, "-5" is read and then fails the range check, and "+-5" fails
// because the plus is skipped only before a digit.
std::optional<int> parseScaleText(const std::string& text) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p != end && std::isspace(static_cast<unsigned char>(*p))) ++p;
    // from_chars takes a '-' but no '+'.
    if (end - p > 1 && *p == '+' && std::isdigit(static_cast<unsigned char>(p[1]))) ++p;
    int n = 0;
    const auto [stop, ec] = std::from_chars(p, end, n);
    // A number too large for int sets ec, so it is refused here and does not wrap into the range.
    if (ec != std::errc() || stop == p) return std::nullopt;
    if (n < 0 || n > 99) return std::nullopt;
    return n;
}

void AndroidJNI_ScaleMyView(const std::string& text) {
    // The text is captured by value because the caller's string may be gone when the work runs.
    onFrameThread([text] {
        const std::optional<int> n = parseScaleText(text);
        if (!n) {
            engine::log("ScaleMyView: \"%s\" is not a number from 0 to 99, ignored", text.c_str());
            return;
        }
        // Set before the call, which reads it. The range becomes 1 to 100, so the scale never
        // reaches 0: "49" gives 50, a squeeze to 0.5.
        ScalePixels = static_cast<float>(*n + 1);
        demoClass::ScaleMyView_Global();
        engine::log("%d View Scale", *n);
    });
}

void AndroidJNI_isAdColonyAdAvailable() {
    onFrameThread([] {
        engine::hostServices().messageBox("AdColony ad Available", "AdColony ad Available");
        storeAdAvailable(true);
    });
}

void AndroidJNI_AdColonyVideoShown() {
    onFrameThread([] {
        engine::hostServices().messageBox("AdColony Video Compelte", "AdColony Video Compelte");
        storeAdAvailable(false);
    });
}

void AndroidJNI_saveShareCallback() {
    onFrameThread([] { engine::log("Sharing Done"); });
}
