// Turns SDL events into what the game understands: touches and key releases
// in view pixels (origin top left of the window), the app going to the
// background and coming back, window resizes and the request to quit. The
// only part of the hosts that reads SDL events. Depends on SDL2 and the
// engine's input types.
#pragma once

#include <map>
#include <vector>

#include "engine/input/Touch.h"

union SDL_Event;

namespace host {

struct HostEvent {
    enum class Kind { Input, Background, Foreground, Resized, Quit };
    Kind kind = Kind::Input;
    engine::InputEvent input;  // Input only
    int width = 0;             // Resized only: the new window size
    int height = 0;
};

class SdlInput {
public:
    // The window size, in the units of mouse coordinates.
    void setWindowSize(int width, int height);

    // Mouse: button down, motion while down and up as touch 0. Fingers: touches
    // numbered from 1 in order of arrival, at the normalised position times the
    // window size. Escape, Backspace and the back key: a Back release. Losing
    // focus or minimising: Background, once; gaining focus or restoring after
    // that: Foreground, once. Touches still down when the app leaves are
    // cancelled.
    std::vector<HostEvent> translate(const SDL_Event& event);
    // Takes every pending SDL event and translates it.
    std::vector<HostEvent> poll();
    // Sleeps until an event is pending or milliseconds have passed.
    static void waitForEvent(int milliseconds);

    bool isInBackground() const { return inBackground_; }

private:
    struct Finger {
        int id = 0;
        engine::Point last;  // view pixels
    };
    HostEvent touch(engine::TouchPhase phase, int id, float x, float y) const;
    Finger* finger(long long sdlFinger, bool create);
    void lifecycle(bool background, std::vector<HostEvent>& out);

    int width_ = 768;
    int height_ = 1024;
    bool mouseDown_ = false;
    engine::Point lastMouse_;
    bool inBackground_ = false;
    std::map<long long, Finger> fingers_;  // by SDL finger id
};

}  // namespace host
