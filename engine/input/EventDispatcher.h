// Delivers touches and key releases to listeners attached to nodes. Listeners
// are served topmost-drawn node first (ties: registration order); a listener
// waits until its node is running and goes when the node is cleaned up. One
// switch turns all input off; it is checked once per event. Depends on the
// scene graph (draw order of the director's running scene).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/Touch.h"

namespace engine {

class Node;
class Event;

class EventListener : public Ref {
public:
    enum class Type { Touch, Keyboard };
    Type getType() const { return type_; }
    Node* getNode() const { return node_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }
    uint64_t id() const { return id_; }

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    friend class EventDispatcher;
    Type type_;
    Node* node_ = nullptr;  // not retained; the node removes its listeners
    bool enabled_ = true;
    bool registered_ = false;
    uint64_t id_ = 0;
};

// One touch at a time per callback; onTouchBegan decides whether it claims.
class TouchListener : public EventListener {
public:
    static TouchListener* create();
    bool init() { return true; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    // A swallowing claimer hides the touch from the listeners after it.
    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isSwallowTouches() const { return swallow_; }

    TouchListener() : EventListener(Type::Touch) {}

private:
    friend class EventDispatcher;
    bool swallow_ = false;
    std::vector<int> claimed_;  // touch ids this listener claimed
};

class KeyboardListener : public EventListener {
public:
    static KeyboardListener* create();
    bool init() { return true; }

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

    KeyboardListener() : EventListener(Type::Keyboard) {}
};

// What a callback receives beside the touch or key; lets it stop delivery.
class Event {
public:
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    bool stopped_ = false;
};

class EventDispatcher {
public:
    ~EventDispatcher();

    // Retains the listener; it serves while node is running. A listener can be
    // registered once.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForNode(Node* node);

    // The global input switch.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Entry points for hosts and tests: touches in engine units. A Began claims
    // through onTouchBegan; the other phases go to that touch's claimers. With
    // input off, begans and moves are dropped, and an end or cancel of a claimed
    // touch reaches its claimers as onTouchCancelled; then the touch is forgotten.
    // A Began for an id still down first cancels the old touch for its claimers.
    void dispatchTouch(TouchPhase phase, int touchId, Point location, Point locationInView);
    void dispatchKey(KeyCode key, bool pressed);

    std::size_t listenerCount() const { return listeners_.size(); }
    // The nodes of the registered listeners, in registration order (a node
    // once per listener).
    std::vector<const Node*> listenerNodes() const;
    // True when a listener of the type is registered for node.
    bool hasListener(const Node* node, EventListener::Type type) const;
    // Touches currently down, by id.
    const std::map<int, Touch>& activeTouches() const { return touches_; }

private:
    // Retained snapshot of the live listeners of a type, in serving order.
    std::vector<RefPtr<EventListener>> orderedListeners(EventListener::Type type) const;
    static bool serves(const EventListener* listener);
    void forgetTouch(int touchId);

    std::vector<EventListener*> listeners_;  // retained, in registration order
    std::map<int, Touch> touches_;
    uint64_t nextId_ = 1;
    bool enabled_ = true;
};

}  // namespace engine
