// What the host's four callbacks do. The JNI exports of AndroidJNI and the
// headless runner both call these; each only queues its work on the frame
// thread (Director::performFunctionInFrameThread) and returns at once, so
// they may be called from any thread, also before the game runs: such work
// waits, in order, for the first frame, which comes after the launch (a
// ScaleMyView then squeezes the first scene as it comes in).
#pragma once

#include <optional>
#include <string>

// Queues the squeeze: a text holding 0..99 sets ScalePixels = n + 1 and runs
// demoClass::ScaleMyView_Global; any other text is logged and ignored.
void AndroidJNI_ScaleMyView(const std::string& text);
// Queues a message box and stores "isAdColonyAdAvailable" = true.
void AndroidJNI_isAdColonyAdAvailable();
// Queues a message box and stores "isAdColonyAdAvailable" = false.
void AndroidJNI_AdColonyVideoShown();
// Queues the log line "Sharing Done".
void AndroidJNI_saveShareCallback();

// The leading integer of a ScaleMyView text (blanks skipped, an optional
// sign, digits; what follows is not read); nullopt when the text does not
// start with one or it lies outside 0..99.
std::optional<int> parseScaleText(const std::string& text);
