/*
 * Owns the SDL window and renderer and drives the engine through them. open starts SDL, makes
 * window and renderer, then points the engine's shared objects at folders, audio, host services,
 * view and renderer; launching the game is not part of it. run measures the time between rounds
 * and passes it to frame, which applies pending events before it advances the director. close
 * takes everything down in order of dependence and serves the destructor, the end of run and the
 * failures in open once SDL has started.
 */
#include "desktop/DesktopHost.h"

#include <SDL.h>  // window, renderer and timers; events are SdlInput's

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "common/GameLaunch.h"
#include "desktop/QuietLibraries.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSetup.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HostServices.h"
#include "engine/platform/Settings.h"
#include "engine/render/SdlRenderer.h"

#ifndef HAIRSALON_DEFAULT_ASSETS
#define HAIRSALON_DEFAULT_ASSETS "assets"
#endif

namespace host {
namespace {

// fittedWindowSize repeats this ratio in whole numbers, so the two must change together.
constexpr float kDesignWidth = 768;
constexpr float kDesignHeight = 1024;
constexpr double kMaxFrame = 0.25;  // a longer gap (a breakpoint, a stall) counts as this

}  // namespace

DesktopHost::DesktopHost() = default;

DesktopHost::~DesktopHost() { close(); }

void DesktopHost::fittedWindowSize(int usableWidth, int usableHeight, int& width, int& height) {
    height = std::max(1, usableHeight * 9 / 10);
    width = std::max(1, height * 768 / 1024);
    // A usable area of 1920 x 1080 gives 729 x 972 and skips this. One of 600 x 1000 gives 675 x
    // 900 first, wider than the 540 allowed, so it becomes 540 x 720.
    if (width > usableWidth * 9 / 10 && usableWidth > 0) {
        width = std::max(1, usableWidth * 9 / 10);
        height = std::max(1, width * 1024 / 768);
    }
}

bool DesktopHost::refusesVideoDriver(const char* driver, const char* requested) {
    if (!driver || (SDL_strcasecmp(driver, "offscreen") != 0 && SDL_strcasecmp(driver, "dummy") != 0))
        return false;
    const std::string asked = requested ? requested : "";
    // Walks the comma list without regard to case: "x11,dummy" compares "x11", then "dummy", which
    // accepts the dummy driver. The last part sets begin past the size and ends the loop; an empty
    // request is compared once, matches nothing and leads to refusal.
    for (std::size_t begin = 0; begin <= asked.size();) {
        std::size_t end = asked.find(',', begin);
        if (end == std::string::npos) end = asked.size();
        if (SDL_strcasecmp(asked.substr(begin, end - begin).c_str(), driver) == 0) return false;
        begin = end + 1;
    }
    return true;
}

bool DesktopHost::open(const Options& options) {
    noDisplay_ = false;
    // Trying for a compositor that is not there is no error of ours.
    quietWayland(true);
    const bool started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0;
    quietWayland(false);
    if (!started) {
        engine::log("HOST: cannot start SDL: %s", SDL_GetError());
        return false;
    }
    // From here on a failure has to go through close, which shuts SDL down again.
    sdlStarted_ = true;
    if (refusesVideoDriver(SDL_GetCurrentVideoDriver(), SDL_GetHint(SDL_HINT_VIDEODRIVER))) {
        // close leaves this flag alone, so the caller can still tell this silent failure from a
        // logged one.
        noDisplay_ = true;
        close();
        return false;
    }

    int width = options.windowWidth, height = options.windowHeight;
    if (width <= 0 || height <= 0) {
        // These values stand if the query fails: a height of 853 gives a window 575 wide and 767
        // high.
        SDL_Rect usable{0, 0, 1024, 853};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
            engine::log("HOST: no display bounds (%s), guessing", SDL_GetError());
        fittedWindowSize(usable.w, usable.h, width, height);
    }
    window_ = SDL_CreateWindow("Hair Salon", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, SDL_WINDOW_RESIZABLE);
    if (!window_) {
        engine::log("HOST: cannot open a window: %s", SDL_GetError());
        close();
        return false;
    }
    if (!options.softwareRenderer)
        renderer_ = SDL_CreateRenderer(window_, -1,
                                       SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Reached when software was asked for and also when the GPU renderer failed; just the second
    // case is logged.
    if (!renderer_) {
        if (!options.softwareRenderer)
            engine::log("HOST: no GPU renderer (%s), drawing in software", SDL_GetError());
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        engine::log("HOST: cannot draw into the window: %s", SDL_GetError());
        close();
        return false;
    }
    SDL_RendererInfo info{};
    // Asked of the renderer actually made, since the fallback may come without vsync. run paces
    // itself by this flag.
    vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);

    engine::FileUtils& files = engine::FileUtils::instance();
    if (!options.assetsPath.empty()) {
        files.setAssetsPath(options.assetsPath);
    } else {
        // Reached when the options name no folder; an empty variable counts as unset and gives way
        // to the built-in default.
        const char* env = std::getenv("HAIRSALON_ASSETS");
        files.setAssetsPath(env && *env ? env : HAIRSALON_DEFAULT_ASSETS);
    }
    if (!options.writablePath.empty()) files.setWritablePath(options.writablePath);

    if (options.audio) quietAlsa();
    engine::AudioEngine::instance().setBackend(options.audio ? engine::createDesktopAudio() : nullptr);
    // No window for the services: a message box is a console line like every
    // other request, not a dialog that stops the frames.
    engine::setHostServices(std::make_unique<engine::ConsoleHostServices>());

    engine::Director* director = engine::Director::getInstance();
    engine::View* view = engine::View::create("hairsalon");
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::ExactFit);
    director->setOpenGLView(view);
    // The real size is read back because the window system may not grant the one requested. This
    // has to follow setOpenGLView, as setViewSize reaches the view through the director.
    SDL_GetWindowSize(window_, &width, &height);
    setViewSize(width, height);
    engineRenderer_ =
        std::make_unique<engine::SdlRenderer>(renderer_, engine::Size(kDesignWidth, kDesignHeight));
    // The director gets a plain pointer while engineRenderer_ keeps ownership, so close must clear
    // it there before destroying the renderer.
    director->setRenderer(engineRenderer_.get());
    return true;
}

void DesktopHost::setViewSize(int width, int height) {
    input_.setWindowSize(width, height);
    // A resize does not create a director where none exists.
    if (engine::Director* director = engine::Director::existingInstance())
        director->getOpenGLView()->setFrameSize(float(width), float(height));
}

void DesktopHost::apply(const HostEvent& event) {
    // Null while no game is launched; going to the background or coming back is then ignored.
    engine::Application* app = engine::Application::getInstance();
    switch (event.kind) {
        case HostEvent::Kind::Input:
            engine::Director::getInstance()->handleInput(event.input);
            break;
        case HostEvent::Kind::Background:
            if (app) app->applicationDidEnterBackground();
            break;
        case HostEvent::Kind::Foreground:
            if (app) app->applicationWillEnterForeground();
            break;
        case HostEvent::Kind::Resized:
            setViewSize(event.width, event.height);
            break;
        case HostEvent::Kind::Quit:
            quit_ = true;
            break;
    }
}

bool DesktopHost::frame(double dt) {
    if (!window_) return false;
    for (const HostEvent& event : input_.poll()) {
        apply(event);
        // Events queued behind the quit are dropped and no further frame runs.
        if (quit_) return false;
    }

    engine::Director* director = engine::Director::getInstance();
    const uint64_t before = director->getTotalFrames();
    // After a gap of 3 s the game advances by 0.25 s instead of jumping, and a negative dt counts
    // as 0.
    director->mainLoop(static_cast<float>(std::clamp(dt, 0.0, kMaxFrame)));
    // If the main loop counted no new frame, nothing is presented and the window keeps its last
    // picture.
    if (director->getTotalFrames() != before && engineRenderer_) engineRenderer_->present();
    return true;
}

int DesktopHost::run() {
    const double frequency = double(SDL_GetPerformanceFrequency());
    uint64_t last = SDL_GetPerformanceCounter();
    while (true) {
        const uint64_t now = SDL_GetPerformanceCounter();
        const double dt = double(now - last) / frequency;
        // Taken before the frame runs, so the time spent on the frame and on waiting is part of
        // the next dt.
        last = now;
        if (!frame(dt)) break;

        engine::Director* director = engine::Director::getInstance();
        // Skips the pacing below and goes back to frame, which polls whatever ended the wait. The
        // time slept arrives as the next dt, cut to kMaxFrame.
        if (!director->isAnimating()) {
            // Stopped (in the background): sleep until something happens.
            SdlInput::waitForEvent(100);
            continue;
        }
        if (!vsync_) {
            const double spent = double(SDL_GetPerformanceCounter() - now) / frequency;
            // Without vsync the rest of the interval is slept away: at 1/60 s with 5 ms spent,
            // about 11.7 ms are left and the delay is 11 ms. A rest of 1 ms or less is skipped.
            const double left = director->getAnimationInterval() - spent;
            if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
        }
    }
    close();
    return 0;
}

// Can be called again: handles are nulled and flags cleared as they are dealt with, so a second
// call finds nothing left to release.
void DesktopHost::close() {
    if (engine::Director* director = engine::Director::existingInstance())
        director->setRenderer(nullptr);
    // A host that did not start SDL leaves the engine's shared objects alone. The director goes
    // before the application, since endGame needs the engine torn down first.
    if (sdlStarted_) {
        engine::Director::resetInstance();
        endGame();
        engine::AudioEngine::resetInstance();
        engine::resetHostServices();
        engine::SettingsStore::resetInstance();
    }
    // It draws through the SDL renderer, so it goes first; then the renderer, the window it
    // belongs to, and SDL itself.
    engineRenderer_.reset();
    if (renderer_) SDL_DestroyRenderer(std::exchange(renderer_, nullptr));
    if (window_) SDL_DestroyWindow(std::exchange(window_, nullptr));
    if (sdlStarted_) {
        SDL_Quit();
        sdlStarted_ = false;
    }
    // Otherwise a host opened again would stop at the first event it handles.
    quit_ = false;
}

}  // namespace host
