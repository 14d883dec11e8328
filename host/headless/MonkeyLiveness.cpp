#include "headless/MonkeyLiveness.h"

#include <map>

#include "app/HostBridge.h"
#include "engine/Engine.h"
#include "headless/HeadlessRuntime.h"
#include "headless/MonkeyView.h"
#include "screens/LevelScreen.h"
#include "screens/TitleScreen.h"

namespace host {
namespace {

using namespace monkeyview;

// Longer than every transition (1.5 s) and every input lock of a screen (2 s).
constexpr double kSettle = 2.5;
// The longest way back: a design scene, the style select, the level screen.
constexpr int kMostBackPresses = 8;
// The whole screen to the game: ScalePixels becomes this number plus one.
constexpr const char* kWholeScreen = "99";

void liftEveryTouch(HeadlessRuntime& runtime) {
    const std::map<int, engine::Touch> down =
        engine::Director::getInstance()->getEventDispatcher()->activeTouches();
    for (const auto& [id, touch] : down)
        runtime.touchUp(touch.getLocationInView().x, touch.getLocationInView().y, id);
}

// Taps where the button is drawn, then lets the screen settle.
void tapAndSettle(HeadlessRuntime& runtime, const engine::Node* button) {
    const engine::Point p = viewOf(button);
    runtime.tap(p.x, p.y);
    runtime.advance(kSettle);
}

}  // namespace

std::string checkLiveness(HeadlessRuntime& runtime) {
    liftEveryTouch(runtime);
    AndroidJNI_ScaleMyView(kWholeScreen);
    runtime.advance(kSettle);
    for (int press = 0; press < kMostBackPresses && !running<TitleScreen>(runtime); ++press) {
        runtime.keyBack();
        runtime.advance(kSettle);
    }
    const TitleScreen* title = running<TitleScreen>(runtime);
    if (!title)
        return "liveness: the back key did not lead to the title (" + runtime.runningSceneName() +
               " runs)";
    tapAndSettle(runtime, title->playItem);
    const LevelScreen* level = running<LevelScreen>(runtime);
    if (!level)
        return "liveness: the title's play button did not open the level screen (" +
               runtime.runningSceneName() + " runs)";
    tapAndSettle(runtime, level->stylesItem);
    if (runtime.runningSceneName() != "HairStyleSelect")
        return "liveness: the level screen's hair styles did not open the style select (" +
               runtime.runningSceneName() + " runs)";
    return "";
}

}  // namespace host
