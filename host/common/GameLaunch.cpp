/*
 * Makes the application through the native entry point, launches it and remembers it, so that
 * endGame deletes just the object made here.
 */
#include "common/GameLaunch.h"

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "jni/NativeEntry.h"

namespace host {
namespace {

engine::Application* launched = nullptr;

}  // namespace

bool launchGame() {
    endGame();
    native_app_init(nullptr);
    engine::Application* app = engine::Application::getInstance();
    if (!app) {
        engine::log("HOST: the native entry point made no application");
        return false;
    }
    // Recorded before the launch, so endGame can also delete an application that refused.
    launched = app;
    if (!app->applicationDidFinishLaunching()) {
        engine::log("HOST: the application refused to launch");
        return false;
    }
    return true;
}

void endGame() {
    engine::Application* app = launched;
    // Cleared first: a repeated call finds null and does nothing.
    launched = nullptr;
    if (app && engine::Application::getInstance() == app) delete app;
}

}  // namespace host
