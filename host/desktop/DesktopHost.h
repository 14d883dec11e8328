// The game in a desktop window: an SDL2 window showing the 768 x 1024 view
// stretched to the window, drawn by SDL's GPU renderer (software when there
// is none), SDL events turned into touches, keys and app lifecycle, audio on
// SDL2_mixer and host requests printed to the console. Frame times are
// measured here and passed in. Depends on SDL2, the engine and SdlInput.
#pragma once

#include <memory>
#include <string>

#include "desktop/SdlInput.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {
class SdlRenderer;
}

namespace host {

class DesktopHost {
public:
    struct Options {
        std::string assetsPath;    // empty: HAIRSALON_ASSETS or the default
        std::string writablePath;  // empty: HAIRSALON_WRITABLE or the user's data folder
        int windowWidth = 0;       // 0: fitted to the display, keeping 768:1024
        int windowHeight = 0;
        bool softwareRenderer = false;  // skip the GPU renderer
        bool audio = true;              // false: no sound device is opened
    };

    DesktopHost();
    // Closes whatever is still open.
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // Starts SDL and opens the window, renderer, audio and host services; the
    // director draws into the window from then on. False (logged) on failure;
    // false with noDisplay() and nothing logged when SDL found no display.
    bool open(const Options& options);
    // The last open() found only a video driver that shows nothing.
    bool noDisplay() const { return noDisplay_; }
    // Frames until the window closes; returns the process exit code.
    int run();
    // Handles pending events, then one frame of dt seconds (drawn and shown).
    // False once the window has been asked to close.
    bool frame(double dt);
    // Releases the game and its scenes, the audio device, the window and SDL.
    void close();

    SDL_Window* window() const { return window_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    bool isVsync() const { return vsync_; }
    bool isInBackground() const { return input_.isInBackground(); }

    // The window size for a display area: 90% of its height at 768:1024,
    // narrowed when the area is too narrow.
    static void fittedWindowSize(int usableWidth, int usableHeight, int& width, int& height);
    // SDL's "offscreen" and "dummy" video drivers draw nowhere: a window on
    // one is refused unless requested (SDL_VIDEODRIVER, a comma list) names it.
    static bool refusesVideoDriver(const char* driver, const char* requested);

private:
    void apply(const HostEvent& event);
    void setViewSize(int width, int height);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<engine::SdlRenderer> engineRenderer_;
    SdlInput input_;
    bool sdlStarted_ = false;
    bool quit_ = false;
    bool vsync_ = false;
    bool noDisplay_ = false;
};

}  // namespace host
