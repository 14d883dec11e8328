/*
 * Ties listeners to nodes and delivers touches and keys to them, front-most node first. Each
 * dispatch works on a retained, sorted snapshot of the listeners, so a callback may add or remove
 * listeners while delivery runs, and serves() is asked again just before each call. A Began
 * records the touch id in the listeners that accept it, and the later phases go by those claims.
 * The touch itself stays in touches_ from its Began until its end or cancel has been delivered.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"

namespace engine {
namespace {

// Numbers nodes in the order they are drawn (later = drawn above).
void numberInDrawOrder(const Node* node, std::unordered_map<const Node*, std::size_t>& order) {
    if (auto* transition = dynamic_cast<const TransitionScene*>(node)) {
        // The incoming scene is numbered after the outgoing one, so its listeners are served
        // first.
        if (transition->getOutScene()) numberInDrawOrder(transition->getOutScene(), order);
        if (transition->getInScene()) numberInDrawOrder(transition->getInScene(), order);
    }
    const std::vector<Node*>& children = node->getChildren();
    std::size_t i = 0;
    // Relies on the children being sorted by local z order. Leaf children at -1, 0 and 2 give: the
    // -1 child 0, the parent 1, then 2 and 3.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberInDrawOrder(children[i], order);
    // order.size() is read before the insertion, so numbers run 0, 1, 2 without gaps. emplace
    // keeps the first number of a node that is reached twice.
    order.emplace(node, order.size());
    for (; i < children.size(); ++i) numberInDrawOrder(children[i], order);
}

}  // namespace

TouchListener* TouchListener::create() {
    auto* listener = new TouchListener();
    listener->autorelease();
    return listener;
}

KeyboardListener* KeyboardListener::create() {
    auto* listener = new KeyboardListener();
    listener->autorelease();
    return listener;
}

EventDispatcher::~EventDispatcher() {
    std::vector<EventListener*> listeners;
    // The list is emptied before any release, so code run by a listener's destruction finds no
    // half-released entries here.
    listeners.swap(listeners_);
    for (EventListener* l : listeners) {
        l->registered_ = false;
        l->node_ = nullptr;
        l->release();
    }
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    if (listener->registered_) {
        ENGINE_ASSERT_NONFATAL(false, "INPUT: listener registered twice");
        return;
    }
    listener->retain();
    listener->registered_ = true;
    listener->node_ = node;
    listener->id_ = nextId_++;
    node->usedListeners_ = true;
    listeners_.push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    // The pointer is compared before it is used, so null or an unregistered listener does nothing.
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    listener->registered_ = false;
    listener->node_ = nullptr;
    // Old claims would otherwise still match if the listener is registered again while the touch
    // is down.
    if (listener->type_ == EventListener::Type::Touch)
        static_cast<TouchListener*>(listener)->claimed_.clear();
    // Comes last because it may destroy the listener.
    listener->release();
}

void EventDispatcher::removeEventListenersForNode(Node* node) {
    // removeEventListener erases from listeners_, so the matches are gathered first and removed
    // afterwards.
    std::vector<EventListener*> doomed;
    for (EventListener* l : listeners_)
        if (l->node_ == node) doomed.push_back(l);
    for (EventListener* l : doomed) removeEventListener(l);
}

std::vector<const Node*> EventDispatcher::listenerNodes() const {
    std::vector<const Node*> nodes;
    nodes.reserve(listeners_.size());
    for (const EventListener* l : listeners_) nodes.push_back(l->node_);
    return nodes;
}

bool EventDispatcher::hasListener(const Node* node, EventListener::Type type) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [&](const EventListener* l) { return l->node_ == node && l->type_ == type; });
}

bool EventDispatcher::serves(const EventListener* listener) {
    return listener->registered_ && listener->enabled_ && listener->node_ &&
           listener->node_->isRunning();
}

std::vector<RefPtr<EventListener>> EventDispatcher::orderedListeners(EventListener::Type type) const {
    std::vector<RefPtr<EventListener>> result;
    for (EventListener* l : listeners_)
        if (l->type_ == type && serves(l)) result.emplace_back(l);
    // A single listener needs no order, so the walk over the scene is skipped.
    if (result.size() < 2) return result;

    std::unordered_map<const Node*, std::size_t> order;
    Director* director = Director::existingInstance();
    // Without a director or a running scene the map stays empty, every rank is -1 and registration
    // order stands.
    if (Scene* scene = director ? director->getRunningScene() : nullptr)
        numberInDrawOrder(scene, order);
    // Running nodes outside the running scene's tree come last.
    auto rank = [&](const EventListener* l) -> long long {
        auto it = order.find(l->node_);
        return it == order.end() ? -1 : static_cast<long long>(it->second);
    };
    std::stable_sort(result.begin(), result.end(),
                     [&](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
                         return rank(a.get()) > rank(b.get());
                     });
    return result;
}

// Goes through disabled listeners too; a claim left behind would match the next touch that reuses
// the id.
void EventDispatcher::forgetTouch(int touchId) {
    for (EventListener* l : listeners_) {
        if (l->type_ != EventListener::Type::Touch) continue;
        auto& claimed = static_cast<TouchListener*>(l)->claimed_;
        claimed.erase(std::remove(claimed.begin(), claimed.end(), touchId), claimed.end());
    }
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int touchId, Point location,
                                    Point locationInView) {
    const bool enabled = enabled_;  // one look per event
    Touch* touch = nullptr;
    if (phase == TouchPhase::Began) {
        // An id that begins while still down lost its end: the old touch is
        // cancelled for its claimers first, so none of them keeps tracking it.
        if (auto live = touches_.find(touchId); live != touches_.end()) {
            // A copy, because the nested call erases the map entry that live points to.
            const Touch old = live->second;
            dispatchTouch(TouchPhase::Cancelled, touchId, old.getLocation(),
                          old.getLocationInView());
        }
        // Stored even with input off, so that the matching end is still found and clears the
        // entry.
        touch = &(touches_[touchId] = Touch(touchId, location));
        touch->setLocationInView(locationInView);
    } else {
        auto it = touches_.find(touchId);
        if (it == touches_.end()) return;
        touch = &it->second;
        touch->moveTo(location, locationInView);
    }
    // Callbacks may dispatch again; they get a stable copy.
    Touch current = *touch;
    const bool ends = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;

    // With input off, a claimed touch that ends is cancelled for its claimers
    // so none of them keeps tracking it; moves and begans are dropped.
    if (enabled || ends) {
        if (!enabled) phase = TouchPhase::Cancelled;
        Event event;
        for (const RefPtr<EventListener>& ref : orderedListeners(EventListener::Type::Touch)) {
            auto* l = static_cast<TouchListener*>(ref.get());
            if (!serves(l)) continue;  // removed or switched off by an earlier callback
            if (phase == TouchPhase::Began) {
                // Swallowing takes effect only together with a claim; a claimer that does not
                // swallow lets later listeners claim the same touch.
                if (l->onTouchBegan && l->onTouchBegan(&current, &event)) {
                    l->claimed_.push_back(touchId);
                    if (l->swallow_) break;
                }
            } else {
                if (std::find(l->claimed_.begin(), l->claimed_.end(), touchId) == l->claimed_.end())
                    continue;
                const auto& handler = phase == TouchPhase::Moved   ? l->onTouchMoved
                                      : phase == TouchPhase::Ended ? l->onTouchEnded
                                                                   : l->onTouchCancelled;
                if (handler) handler(&current, &event);
            }
            if (event.isStopped()) break;
        }
    }
    // Waits until delivery is over, since the claims decide who is called; it also runs when
    // nobody claimed the touch.
    if (ends) {
        forgetTouch(touchId);
        touches_.erase(touchId);
    }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    // Keys have no claims to wind up, so with input off a release is dropped just like a press.
    if (!enabled_) return;
    Event event;
    for (const RefPtr<EventListener>& ref : orderedListeners(EventListener::Type::Keyboard)) {
        auto* l = static_cast<KeyboardListener*>(ref.get());
        if (!serves(l)) continue;
        const auto& handler = pressed ? l->onKeyPressed : l->onKeyReleased;
        if (handler) handler(key, &event);
        if (event.isStopped()) break;
    }
}

}  // namespace engine
