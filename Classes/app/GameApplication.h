// The game's application object: start-up (design space, settings keys, the
// language, the first scene and the music), and pausing and resuming the
// frame loop and the audio. Constructing it registers it with the engine.
#pragma once

#include "app/AppDelegateBase.h"

// The design space every screen is laid out in (portrait, stretched to the
// window with exact fit).
inline constexpr float kDesignSpaceWidth = 768;
inline constexpr float kDesignSpaceHeight = 1024;

class GameApplication : public AppDelegateBase {
public:
    GameApplication();
    ~GameApplication() override;

    // Runs the start-up sequence; always true.
    bool applicationDidFinishLaunching() override;
    // Stops the frame loop, pauses music and effects, both volumes to 0.
    void applicationDidEnterBackground() override;
    // Restarts the frame loop, resumes the audio, volumes from sound_flag and effects.
    void applicationWillEnterForeground() override;
};
