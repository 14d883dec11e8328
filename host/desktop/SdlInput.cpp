/*
 * Translates SDL events into host events and remembers which touches are down, so that a move or
 * lift goes out only for a touch that began. poll drains SDL's queue through translate, which
 * passes focus and app changes to lifecycle and looks fingers up in fingers_. The mouse is touch
 * 0, followed by mouseDown_ and lastMouse_. Going to the background clears this state, so late
 * moves and lifts of the old touches are dropped. Finger positions are scaled by the size from
 * setWindowSize, so that must be current before they arrive.
 */
#include "desktop/SdlInput.h"

#include <SDL.h>

namespace host {

void SdlInput::setWindowSize(int width, int height) {
    width_ = width;
    height_ = height;
}

HostEvent SdlInput::touch(engine::TouchPhase phase, int id, float x, float y) const {
    HostEvent out;
    out.kind = HostEvent::Kind::Input;
    out.input = engine::InputEvent::touch(phase, id, engine::Point(x, y));
    return out;
}

// Touch ids: the smallest free number from 1 (0 is the mouse).
SdlInput::Finger* SdlInput::finger(long long sdlFinger, bool create) {
    if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return &it->second;
    if (!create) return nullptr;
    int id = 1;
    // The map is ordered by SDL's finger id, not by ours, so the scan starts again after each
    // bump. With held ids 2 then 1 in map order, 1 is taken, the rescan finds 2 taken, and the
    // next one leaves 3. With 1 and 3 held, the new finger gets 2.
    for (bool taken = true; taken;) {
        taken = false;
        for (const auto& [key, held] : fingers_)
            if (held.id == id) {
                taken = true;
                ++id;
                break;
            }
    }
    Finger& added = fingers_[sdlFinger];
    added.id = id;
    return &added;
}

void SdlInput::lifecycle(bool background, std::vector<HostEvent>& out) {
    // Minimising can bring both a minimise and a focus loss; only the first changes the state, so
    // one Background goes out.
    if (background == inBackground_) return;
    inBackground_ = background;
    // Touches held while the app leaves never see their lift: cancel them.
    if (background && mouseDown_) {
        mouseDown_ = false;
        out.push_back(touch(engine::TouchPhase::Cancelled, 0, lastMouse_.x, lastMouse_.y));
    }
    if (background) {
        for (const auto& [key, held] : fingers_)
            out.push_back(touch(engine::TouchPhase::Cancelled, held.id, held.last.x, held.last.y));
        fingers_.clear();
    }
    // The cancels are already in the list, so the game ends its touches before it hears that it is
    // in the background.
    HostEvent event;
    event.kind = background ? HostEvent::Kind::Background : HostEvent::Kind::Foreground;
    out.push_back(event);
}

std::vector<HostEvent> SdlInput::poll() {
    std::vector<HostEvent> out;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        for (HostEvent& translated : translate(event)) out.push_back(std::move(translated));
    return out;
}

// With a null event SDL leaves the waiting event in the queue, so the next poll still gets it.
void SdlInput::waitForEvent(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

std::vector<HostEvent> SdlInput::translate(const SDL_Event& e) {
    std::vector<HostEvent> out;
    switch (e.type) {
        case SDL_QUIT: {
            HostEvent quit;
            quit.kind = HostEvent::Kind::Quit;
            out.push_back(quit);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a finger as a mouse; those copies are skipped, or one finger
            // would count as two touches.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (mouseDown_) break;
            mouseDown_ = true;
            lastMouse_ = engine::Point(float(e.button.x), float(e.button.y));
            out.push_back(touch(engine::TouchPhase::Began, 0, float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            lastMouse_ = engine::Point(float(e.motion.x), float(e.motion.y));
            out.push_back(touch(engine::TouchPhase::Moved, 0, float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            // The button may come up after lifecycle has cancelled the touch; mouseDown_ is false
            // by then and no second end is sent.
            if (!mouseDown_) break;
            mouseDown_ = false;
            out.push_back(touch(engine::TouchPhase::Ended, 0, float(e.button.x), float(e.button.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            const bool down = e.type == SDL_FINGERDOWN;
            const long long key = static_cast<long long>(e.tfinger.fingerId);
            // Only a landing may create an entry.
            Finger* held = finger(key, down);
            if (!held) break;  // a motion or lift of a finger that never landed here
            // SDL gives finger positions as fractions of the window: 0.25, 0.5 in a 768 x 1024
            // window becomes 192, 512.
            held->last = engine::Point(e.tfinger.x * float(width_), e.tfinger.y * float(height_));
            const engine::TouchPhase phase = down ? engine::TouchPhase::Began
                                             : e.type == SDL_FINGERUP ? engine::TouchPhase::Ended
                                                                      : engine::TouchPhase::Moved;
            out.push_back(touch(phase, held->id, held->last.x, held->last.y));
            // Erased last, because held points into this map entry. The id is free for the next
            // finger from here on.
            if (e.type == SDL_FINGERUP) fingers_.erase(key);
            break;
        }
        case SDL_KEYUP: {
            const SDL_Keycode key = e.key.keysym.sym;
            if (key != SDLK_ESCAPE && key != SDLK_BACKSPACE && key != SDLK_AC_BACK) break;
            // The kind stays at its default, Input.
            HostEvent back;
            back.input = engine::InputEvent::keyReleased(engine::KeyCode::Back);
            out.push_back(back);
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    // Stored here too, so that the finger events after this one scale to the new
                    // size.
                    setWindowSize(e.window.data1, e.window.data2);
                    HostEvent resized;
                    resized.kind = HostEvent::Kind::Resized;
                    resized.width = e.window.data1;
                    resized.height = e.window.data2;
                    out.push_back(resized);
                    break;
                }
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST: lifecycle(true, out); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED: lifecycle(false, out); break;
                case SDL_WINDOWEVENT_CLOSE: {
                    HostEvent quit;
                    quit.kind = HostEvent::Kind::Quit;
                    out.push_back(quit);
                    break;
                }
                default: break;
            }
            break;
        case SDL_APP_DIDENTERBACKGROUND: lifecycle(true, out); break;
        case SDL_APP_DIDENTERFOREGROUND: lifecycle(false, out); break;
        default: break;
    }
    return out;
}

}  // namespace host
