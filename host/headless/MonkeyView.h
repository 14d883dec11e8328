// Where the soak finds what it aims at: the running scene's layer of a game
// class, and the view pixel (origin top left) where a node is drawn. The
// runtime's view is the design space, one pixel a unit. Depends on
// HeadlessRuntime and the game's design space.
#pragma once

#include "app/GameApplication.h"
#include "engine/Engine.h"
#include "headless/HeadlessRuntime.h"

namespace host::monkeyview {

inline constexpr float kViewWidth = kDesignSpaceWidth;
inline constexpr float kViewHeight = kDesignSpaceHeight;

// The running scene's first layer of type T; null during a transition.
template <class T>
T* running(HeadlessRuntime& runtime) {
    engine::Scene* scene = runtime.runningScene();
    if (!scene || dynamic_cast<engine::TransitionScene*>(scene)) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<T*>(child)) return layer;
    return nullptr;
}

// View pixel of a point of node's parent.
inline engine::Point viewOfPoint(const engine::Node* parent, engine::Point point) {
    const engine::Point world = parent ? parent->convertToWorldSpace(point) : point;
    return {world.x, kViewHeight - world.y};
}
inline engine::Point viewOf(const engine::Node* node) {
    return viewOfPoint(node->getParent(), node->getPosition());
}

inline bool inView(engine::Point p) {
    return p.x >= 0 && p.x <= kViewWidth && p.y >= 0 && p.y <= kViewHeight;
}

inline bool shownInTree(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// A control worth tapping: made, shown with all its parents, drawn in the view.
inline bool tappable(const engine::Node* node) {
    return node && node->getParent() && shownInTree(node) && inView(viewOf(node));
}

}  // namespace host::monkeyview
