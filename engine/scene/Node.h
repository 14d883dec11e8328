// The scene-graph node: children ordered by z then arrival, a 2D transform
// (position, anchor, content size, scale, rotation), visibility, opacity and
// tint, lifecycle hooks, and the node's actions, timers and listeners (kept
// by the director's ActionManager, Scheduler and EventDispatcher, which it
// depends on).
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Action;
class Renderer;
class Touch;

// Identifies a timer of a node: a member function of the node, or a text key.
struct TimerKey {
    std::string name;          // text key, or empty
    unsigned char method[16]{}; // bytes of a member-function pointer, or zero
    bool operator==(const TimerKey& o) const {
        return name == o.name && std::memcmp(method, o.method, sizeof method) == 0;
    }
};

template <class T>
TimerKey timerKeyOf(void (T::*method)(float)) {
    static_assert(sizeof(method) <= sizeof(TimerKey::method));
    TimerKey key;
    std::memcpy(key.method, &method, sizeof(method));
    return key;
}

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    static Node* create();
    ~Node() override;
    // Nodes constructed and not yet destroyed, in the whole process (leak checks).
    static std::size_t liveCount();
    virtual bool init() { return true; }

    // --- hierarchy -------------------------------------------------------
    // Equal z: the later child draws above and is touched first.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    // Direct children only; null when absent.
    Node* getChildByTag(int tag) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // cleanup stops the child's actions, timers and listeners (recursively).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    // Changes z and stamps the child as the newest arrival at that z.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void reorderChild(Node* child, int localZOrder);
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // --- geometry --------------------------------------------------------
    virtual void setPosition(const Point& position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Point(x, position_.y)); }
    void setPositionY(float y) { setPosition(Point(position_.x, y)); }
    // Anchor in 0..1 of the content size.
    virtual void setAnchorPoint(const Point& anchor);
    const Point& getAnchorPoint() const { return anchorPoint_; }
    Point getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    // When set (layers, scenes, menus) the position is the lower-left corner;
    // scale and rotation still pivot on the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorPointForPosition_ = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // Uniform scale; the X scale when the two differ.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise positive.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    // Axis-aligned box of the transformed content rect in parent units
    // (flips and visibility play no part).
    Rect getBoundingBox() const;
    Transform getNodeToParentTransform() const;
    Transform getNodeToWorldTransform() const;
    Transform getWorldToNodeTransform() const;
    Point convertToNodeSpace(const Point& worldPoint) const;
    Point convertToWorldSpace(const Point& nodePoint) const;
    Point convertTouchToNodeSpace(const Touch* touch) const;

    // --- colour ----------------------------------------------------------
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    // With cascading on, children are drawn with this node's opacity/tint
    // multiplied into theirs.
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;

    // --- lifecycle -------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions, timers and listeners of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- actions ---------------------------------------------------------
    // Starts the action on this node; it runs beside the node's other actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    // Actions started on this node that have not completed.
    std::size_t getNumberOfRunningActions() const;

    // --- timers ----------------------------------------------------------
    // Repeats every interval; the first run comes one interval from now (or
    // from when the node enters). Scheduling again only changes the interval.
    template <class T>
    void schedule(void (T::*method)(float), float interval) {
        scheduleKeyed(timerKeyOf(method), bindTimer(method), interval, false);
    }
    // Runs once after delay; a pending one keeps its first due time.
    template <class T>
    void scheduleOnce(void (T::*method)(float), float delay) {
        scheduleKeyed(timerKeyOf(method), bindTimer(method), delay, true);
    }
    template <class T>
    void unschedule(void (T::*method)(float)) {
        unscheduleKeyed(timerKeyOf(method));
    }
    template <class T>
    bool isScheduled(void (T::*method)(float)) const {
        return isScheduledKeyed(timerKeyOf(method));
    }
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    // Calls update(dt) every frame while running.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}

    // --- drawing ---------------------------------------------------------
    // Draws the subtree: children with z < 0, this node, then the rest.
    // parentOpacity/parentColor are what the parent passes down (its displayed
    // values when it cascades, else 255/white); a hidden or zero-scale node
    // draws nothing, nor do its children.
    virtual void visit(Renderer& renderer, const Transform& parentToWorld, uint8_t parentOpacity,
                       const Color3B& parentColor);
    // Draws this node alone; transform maps node units to the target.
    virtual void draw(Renderer& renderer, const Transform& transform, uint8_t opacity,
                      const Color3B& color) {}

protected:
    Node();
    // Node::init, then the window's size, anchor (0.5, 0.5) and the anchor
    // ignored for position: how scenes and layers start.
    bool initWindowSized();

    void scheduleKeyed(const TimerKey& key, std::function<void(float)> fn, float interval,
                       bool once);
    void unscheduleKeyed(const TimerKey& key);
    bool isScheduledKeyed(const TimerKey& key) const;

    template <class T>
    std::function<void(float)> bindTimer(void (T::*method)(float)) {
        T* self = static_cast<T*>(this);
        return [self, method](float dt) { (self->*method)(dt); };
    }

    Point position_;
    Point anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    bool visible_ = true;
    bool ignoreAnchorPointForPosition_ = false;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    bool running_ = false;
    int localZOrder_ = 0;
    uint64_t arrivalOrder_ = 0;
    int tag_ = INVALID_TAG;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;  // retained; kept sorted by (z, arrival)

private:
    void insertChild(Node* child, int z);
    void detachChild(Node* child, bool cleanup);

    bool transitionFinished_ = false;  // onEnterTransitionDidFinish seen since entering
    bool usedTimers_ = false;          // the node has been in the scheduler
    bool usedListeners_ = false;       // the node has had listeners
    friend class EventDispatcher;
    friend class Scheduler;
};

// True for layers and everything derived from them (menus included).
bool isLayer(const Node* node);

}  // namespace engine
