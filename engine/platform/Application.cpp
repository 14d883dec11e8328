/*
 * Keeps one process-wide pointer to the application object, set by the constructor and cleared by
 * the destructor only while it still points to that object.
 */
#include "engine/platform/Application.h"

#include "engine/base/Log.h"

namespace engine {
namespace {

Application*& registered() {
    static Application* app = nullptr;
    return app;
}

}  // namespace

Application::Application() {
    if (registered()) log("APP: a second application object replaces the registered one");
    registered() = this;
}

Application::~Application() {
    if (registered() == this) registered() = nullptr;
}

Application* Application::getInstance() { return registered(); }

}  // namespace engine
