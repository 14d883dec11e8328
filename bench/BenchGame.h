// The game on the headless runtime as a player meets a scene: launched as on
// the phone (the layout globals, the settings and the first scene exactly as
// start-up leaves them, whatever an earlier benchmark of the process did),
// then the named scene brought in and its first frame run. Depends on the
// headless runtime and the game's globals.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "app/Globals.h"
#include "engine/Engine.h"
#include "headless/HeadlessRuntime.h"

namespace benchgame {

class LaunchedGame {
public:
    // makeScene runs after the launch, so the scene is laid out for it; null
    // keeps the title the launch runs.
    explicit LaunchedGame(const std::function<engine::Scene*()>& makeScene) {
        resetGlobals();
        runtime_.launchGame();
        runtime_.step(1);
        if (makeScene) {
            engine::Director::getInstance()->replaceScene(makeScene());
            runtime_.step(1);
        }
    }

    host::HeadlessRuntime& runtime() { return runtime_; }
    engine::Scene* scene() const { return runtime_.runningScene(); }
    // The scene's first child of class L (the screen's layer); null if none.
    template <class L>
    L* layer() const {
        for (engine::Node* child : scene()->getChildren())
            if (auto* found = dynamic_cast<L*>(child)) return found;
        return nullptr;
    }

private:
    host::HeadlessRuntime runtime_;
};

// Copies the last shared picture to $HAIRSALON_BENCH_SHARES/<name>.png when
// that is set, so a reader can look at what a share case saved.
inline void keepSharedPicture(const host::HeadlessRuntime& runtime, const std::string& name) {
    const char* folder = std::getenv("HAIRSALON_BENCH_SHARES");
    if (!folder || !*folder) return;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::filesystem::copy_file(runtime.writablePath() + "Image_Save.png",
                               std::filesystem::path(folder) / (name + ".png"),
                               std::filesystem::copy_options::overwrite_existing, ec);
}

}  // namespace benchgame
