// The base of the game's application object: the host calls it at launch and
// when the app goes to the background and comes back. Constructing one makes
// it the process's application. Depends on the log.
#pragma once

namespace engine {

class Application {
public:
    // Registers this object; one already registered is replaced, with a log line.
    Application();
    // Unregisters this object if it is the registered one.
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The registered application, or null.
    static Application* getInstance();

    // False stops the launch.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
