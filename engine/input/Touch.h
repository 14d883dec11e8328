// Input as plain data: touches with ids (locations in engine units, origin
// lower left) and key codes. Hosts and tests build these and hand them to the
// director; only the SDL translator knows SDL events. Depends on Types.
#pragma once

#include "engine/base/Types.h"

namespace engine {

enum class KeyCode : int {
    None = 0,
    Back = 6,  // the Android back key
    Menu = 15,
    Other = 1000,
};

class Touch {
public:
    Touch() = default;
    Touch(int id, Point location) : id_(id), location_(location), start_(location), previous_(location) {}

    int getId() const { return id_; }
    // Engine units, origin lower left.
    Point getLocation() const { return location_; }
    Point getPreviousLocation() const { return previous_; }
    Point getStartLocation() const { return start_; }
    // View pixels, origin top left, as the host reported them.
    Point getLocationInView() const { return locationInView_; }

    void moveTo(Point location, Point locationInView) {
        previous_ = location_;
        location_ = location;
        locationInView_ = locationInView;
    }
    void setLocationInView(Point p) { locationInView_ = p; }

private:
    int id_ = 0;
    Point location_;
    Point start_;
    Point previous_;
    Point locationInView_;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One host input event, in view pixels (origin top left).
struct InputEvent {
    enum class Type { Touch, KeyReleased, KeyPressed };
    Type type = Type::Touch;
    TouchPhase phase = TouchPhase::Began;
    int touchId = 0;
    Point viewLocation;
    KeyCode key = KeyCode::None;

    static InputEvent touch(TouchPhase phase, int id, Point viewLocation) {
        InputEvent event;
        event.type = Type::Touch;
        event.phase = phase;
        event.touchId = id;
        event.viewLocation = viewLocation;
        return event;
    }
    static InputEvent keyReleased(KeyCode key) {
        InputEvent event;
        event.type = Type::KeyReleased;
        event.key = key;
        return event;
    }
};

}  // namespace engine
