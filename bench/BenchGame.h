// The game on the headless runtime as a player meets a scene: launched as on
// the phone (the layout globals, the settings and the first scene exactly as
// start-up leaves them, whatever an earlier benchmark of the process did),
// then the named scene brought in and its first frame run. Depends on the
// headless runtime and the game's globals.
#pragma once

#include <functional>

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

}  // namespace benchgame
