// A text from the phone's host, as ScaleMyView receives it: parsed, then
// handed to the running game, whose next frame must keep the squeeze sane.
#include <cmath>
#include <string>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "app/Globals.h"
#include "app/HostBridge.h"
#include "engine/Engine.h"
#include "headless/HeadlessRuntime.h"

FUZZ_TARGET(host) {
    fuzzsupport::scratchFolder("host");  // quiet log
    // One game for the whole run, reachable to the end (never a leak).
    static host::HeadlessRuntime* runtime = [] {
        auto* made = new host::HeadlessRuntime();
        made->launchGame();
        made->step(2);
        return made;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const std::optional<int> n = parseScaleText(text)) FUZZ_CHECK(*n >= 0 && *n <= 99);
    AndroidJNI_ScaleMyView(text);
    runtime->step(1);
    FUZZ_CHECK(ScalePixels >= 0 && ScalePixels <= 100);
    engine::Scene* scene = runtime->runningScene();
    FUZZ_CHECK(scene && std::isfinite(scene->getScaleY()) && scene->getScaleY() > 0);
    runtime->clearLog();
    return 0;
}
