/*
 * Keeps a tree of retained children sorted for drawing, and turns each node's position, anchor,
 * scale and rotation into transforms. addChild, detachChild and the enter and exit hooks carry the
 * running state down the tree, and the scheduler checks that state before it steps a timer.
 * Actions, timers and listeners live in the director's managers, keyed by node, so cleanup and the
 * destructor have to remove them there. visit hands the transform, opacity and tint from parent to
 * child as it draws.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <atomic>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

uint64_t nextArrival() {
    static uint64_t counter = 0;
    return ++counter;
}

ActionManager* actions() { return Director::getInstance()->getActionManager(); }

uint8_t multiply(uint8_t a, uint8_t b) { return static_cast<uint8_t>(unsigned(a) * b / 255u); }

Color3B multiply(const Color3B& a, const Color3B& b) {
    return {multiply(a.r, b.r), multiply(a.g, b.g), multiply(a.b, b.b)};
}

// Children may be removed by the hooks they run; walk a retained copy and
// skip the ones that left this parent meanwhile.
template <class F>
void forEachChildSafely(const Node* parent, const std::vector<Node*>& children, F f) {
    if (children.empty()) return;
    // The copy also shields the walk from changes to the vector itself. A child added by a hook is
    // not in the copy; addChild enters it instead.
    std::vector<RefPtr<Node>> snapshot(children.begin(), children.end());
    for (const RefPtr<Node>& child : snapshot)
        if (child->getParent() == parent) f(child.get());
}

}  // namespace

Node* Node::create() {
    return autoreleasedIfInit(new Node(), [](Node* node) { return node->init(); });
}

namespace {
std::atomic<std::size_t> liveNodes{0};
}  // namespace

Node::Node() { liveNodes.fetch_add(1, std::memory_order_relaxed); }

std::size_t Node::liveCount() { return liveNodes.load(std::memory_order_relaxed); }

bool Node::initWindowSized() {
    // The qualified call skips overrides. Scene::init itself calls this method, so a virtual call
    // would recurse without end.
    if (!Node::init()) return false;
    setContentSize(Director::getInstance()->getWinSize());
    setAnchorPoint(Point(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(true);
    return true;
}

Node::~Node() {
    liveNodes.fetch_sub(1, std::memory_order_relaxed);
    if (Director* director = Director::existingInstance()) {
        director->getActionManager()->removeAllActionsFromTarget(this);
        if (usedTimers_) director->getScheduler()->unscheduleAllForTarget(this);
        if (usedListeners_) director->getEventDispatcher()->removeEventListenersForNode(this);
    }
    std::vector<Node*> children;
    // Emptying children_ first means that code run by a child's release finds no half-torn list.
    // parent_ is cleared because a child held elsewhere outlives this node. No exit or cleanup
    // hook is called here.
    children.swap(children_);
    for (Node* child : children) {
        child->parent_ = nullptr;
        child->release();
    }
}

// --- hierarchy -------------------------------------------------------------

void Node::addChild(Node* child) {
    if (child) addChild(child, child->localZOrder_);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) return;
    if (child->parent_ || child == this) {
        ENGINE_ASSERT_NONFATAL(false, "SCENE: child already has a parent");
        return;
    }
    child->retain();
    child->parent_ = this;
    insertChild(child, localZOrder);
    // Comes after insertion so that the hooks see the parent. Under a parent that is not running,
    // the child waits for the parent's onEnter. If transitionFinished_ is still false, the child
    // gets the second hook from the parent's own pass.
    if (running_) {
        child->onEnter();
        if (transitionFinished_) child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child || child->parent_ || child == this) {
        addChild(child, localZOrder);  // logs the misuse
        return;
    }
    // Set before adding, since addChild may run onEnter and the hook can then read the tag. A
    // rejected child keeps its old tag.
    child->tag_ = tag;
    addChild(child, localZOrder);
}

void Node::insertChild(Node* child, int z) {
    child->localZOrder_ = z;
    child->arrivalOrder_ = nextArrival();
    // The newest arrival goes after every child with z <= its own.
    auto at = std::find_if(children_.begin(), children_.end(),
                           [z](const Node* other) { return other->getLocalZOrder() > z; });
    // With z values 0, 0, 1, a new child of z 0 goes in at index 2, before the 1. visit relies on
    // this sorted order.
    children_.insert(at, child);
}

Node* Node::getChildByTag(int tag) const {
    if (tag == INVALID_TAG) return nullptr;  // untagged children are not found
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // The hooks may detach and release the child; keep it alive through them.
    RefPtr<Node> keep(child);
    // The hooks and cleanup run while the child is still in children_ with parent_ set, so they
    // can reach the parent. A child that is not running skips the exit hooks but can still be
    // cleaned up.
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The hooks above may already have detached it.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

// Taking the last child and testing for empty afresh each time holds no iterator across the hooks,
// which may add or remove siblings.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    while (!children_.empty()) detachChild(children_.back(), cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // If the parent held the last reference, this node is destroyed before the call returns, so
    // nothing may touch it afterwards.
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::setLocalZOrder(int z) {
    if (!parent_) {
        localZOrder_ = z;
        arrivalOrder_ = nextArrival();
        return;
    }
    std::vector<Node*>& siblings = parent_->children_;
    // Relies on a node with parent_ set being listed in that parent's children_, which addChild
    // and detachChild keep true. Setting the same z still moves the node: A, B at 0 become B, A
    // when A is set to 0.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_->insertChild(this, z);
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (child && child->parent_ == this) child->setLocalZOrder(localZOrder);
}

// --- geometry --------------------------------------------------------------

void Node::setPosition(const Point& position) { position_ = position; }
void Node::setAnchorPoint(const Point& anchor) { anchorPoint_ = anchor; }
void Node::setContentSize(const Size& size) { contentSize_ = size; }
// Writes both fields directly, so overrides of setScaleX and setScaleY are not called; the
// two-argument form does go through them.
void Node::setScale(float scale) { scaleX_ = scaleY_ = scale; }
void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}
void Node::setScaleX(float scaleX) { scaleX_ = scaleX; }
void Node::setScaleY(float scaleY) { scaleY_ = scaleY; }
void Node::setRotation(float degrees) { rotation_ = degrees; }

Point Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

// Products apply right to left: pivot to the origin, scale, rotate, then move into place. With
// size 100 x 40, anchor (0.5, 0.5), position (10, 20), scale 2 and no rotation, the corner (0, 0)
// goes to (-50, -20), then (-100, -40), and lands at (-90, -20).
Transform Node::getNodeToParentTransform() const {
    const Point pivot = getAnchorPointInPoints();
    // Adding the pivot cancels the shift by -pivot when the node is neither scaled nor rotated,
    // which puts its lower-left corner at position_.
    const Point origin = ignoreAnchorPointForPosition_ ? position_ + pivot : position_;
    Transform t = Transform::translation(origin.x, origin.y);
    if (rotation_ != 0.0f) t = t * Transform::rotation(rotation_);
    t = t * Transform::scaling(scaleX_, scaleY_);
    return t * Transform::translation(-pivot.x, -pivot.y);
}

Transform Node::getNodeToWorldTransform() const {
    Transform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Transform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Point Node::convertToNodeSpace(const Point& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Point Node::convertToWorldSpace(const Point& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Point Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Point();
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(
        Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- colour ----------------------------------------------------------------

uint8_t Node::getDisplayedOpacity() const {
    // Climbs until an ancestor does not cascade. 128 under a cascading parent of 128, itself under
    // one that does not cascade, gives 16384 / 255, rounded down to 64.
    if (parent_ && parent_->cascadeOpacity_) return multiply(opacity_, parent_->getDisplayedOpacity());
    return opacity_;
}

Color3B Node::getDisplayedColor() const {
    if (parent_ && parent_->cascadeColor_) return multiply(color_, parent_->getDisplayedColor());
    return color_;
}

// --- lifecycle -------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are walked, so that a child added by one of their hooks is entered
    // by addChild.
    running_ = true;
    actions()->resumeTarget(this);
    if (usedTimers_) Director::getInstance()->getScheduler()->resumeTarget(this);
    forEachChildSafely(this, children_, [](Node* child) { child->onEnter(); });
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
    forEachChildSafely(this, children_, [](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    transitionFinished_ = false;
    forEachChildSafely(this, children_, [](Node* child) { child->onExitTransitionDidStart(); });
}

void Node::onExit() {
    actions()->pauseTarget(this);
    // Scheduler::update tests isRunning, so timers need no pause call here; their entries stay and
    // wait for the next onEnter.
    running_ = false;
    transitionFinished_ = false;
    forEachChildSafely(this, children_, [](Node* child) { child->onExit(); });
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    if (usedListeners_) Director::getInstance()->getEventDispatcher()->removeEventListenersForNode(this);
    forEachChildSafely(this, children_, [](Node* child) { child->cleanup(); });
}

// --- actions ---------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    actions()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    actions()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (action) actions()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actions()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actions()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return actions()->getNumberOfRunningActionsInTarget(this);
}

// --- timers ----------------------------------------------------------------

void Node::scheduleKeyed(const TimerKey& key, std::function<void(float)> fn, float interval,
                         bool once) {
    Director::getInstance()->getScheduler()->schedule(this, key, std::move(fn), interval, once);
}

void Node::unscheduleKeyed(const TimerKey& key) {
    // The scheduler sets usedTimers_ when it stores an entry for the node, so nodes that had no
    // timers skip the search.
    if (usedTimers_) Director::getInstance()->getScheduler()->unschedule(this, key);
}

bool Node::isScheduledKeyed(const TimerKey& key) const {
    return usedTimers_ && Director::getInstance()->getScheduler()->isScheduled(this, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    TimerKey k;
    k.name = key;
    scheduleKeyed(k, std::move(callback), interval, false);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    TimerKey k;
    k.name = key;
    scheduleKeyed(k, std::move(callback), delay, true);
}

void Node::unschedule(const std::string& key) {
    TimerKey k;
    k.name = key;
    unscheduleKeyed(k);
}

// The update hook goes too, not only the keyed timers.
void Node::unscheduleAllCallbacks() {
    if (usedTimers_) Director::getInstance()->getScheduler()->unscheduleAllForTarget(this);
}

void Node::scheduleUpdate() {
    Director::getInstance()->getScheduler()->scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    if (usedTimers_) Director::getInstance()->getScheduler()->unscheduleUpdate(this);
}

// --- drawing ---------------------------------------------------------------

void Node::visit(Renderer& renderer, const Transform& parentToWorld, uint8_t parentOpacity,
                 const Color3B& parentColor) {
    if (!visible_) return;
    const Transform world = parentToWorld * getNodeToParentTransform();
    if (world.isSingular()) return;
    const uint8_t opacity = multiply(opacity_, parentOpacity);
    const Color3B color = multiply(color_, parentColor);
    const uint8_t passOpacity = cascadeOpacity_ ? opacity : 255;
    const Color3B passColor = cascadeColor_ ? color : Color3B::white();

    std::size_t i = 0;
    // Sorted order lets this loop stop at the first z that is not negative, and i carries on from
    // there. For z -1, 0, 2 it draws -1, then the node itself, then 0 and 2.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i)
        children_[i]->visit(renderer, world, passOpacity, passColor);
    draw(renderer, world, opacity, color);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, world, passOpacity, passColor);
}

bool isLayer(const Node* node) { return dynamic_cast<const Layer*>(node) != nullptr; }

}  // namespace engine
