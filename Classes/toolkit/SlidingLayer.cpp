/*
 * Stacks children downwards in a colour layer and moves the whole layer a little on each frame.
 * addChildWithSize() fixes the children's places and the content height; update() compares that
 * height and the layer's y with visibleRect to choose between gliding and springing back. The
 * touch handlers share just the dragging flag with update(), which does not move the layer while
 * it is set. edgeState remembers which edge is being returned to, so velocity is reset on entering
 * a return and not on every frame of it.
 */
#include "toolkit/SlidingLayer.h"

#include <new>

using engine::Director;
using engine::Event;
using engine::Node;
using engine::Point;
using engine::Touch;

SlidingLayer* SlidingLayer::create(SlideDirection direction, const engine::Size& size,
                                   const engine::Rect& visibleRect, const engine::Color4B& color) {
    auto* layer = new (std::nothrow) SlidingLayer();
    if (layer && layer->initSlidingLayer(direction, size, visibleRect, color)) {
        layer->autorelease();
        return layer;
    }
    // Reached when allocation or initialisation failed; deleting null does nothing.
    delete layer;
    return nullptr;
}

bool SlidingLayer::initSlidingLayer(SlideDirection dir, const engine::Size& size,
                                    const engine::Rect& rect, const engine::Color4B& color) {
    if (!initWithColor(color)) return false;
    direction = dir;
    setContentSize(size);

    dragging = false;
    lastPos = 0.0f;
    velocity = 0.0f;
    edgeState = 0;
    visibleRect = rect;
    childCount = 0;
    topPadding = 0.025f * rect.size.height;
    sideMargin = 0.04f * rect.size.width;

    // Lines the content's top up with the visible height: a height of 1000 with content of 1500
    // gives y = -500.
    if (direction == SlideVertical) setPosition(rect.origin.x, rect.size.height - size.height);
    scheduleUpdate();

    engine::EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->setEnabled(true);

    engine::TouchListener* listener = engine::TouchListener::create();
    if (!listener) return false;
    // Touches have to travel on to the listeners of items stacked inside this layer.
    listener->setSwallowTouches(false);
    // The callbacks hold a bare this, so the listener must not outlive the layer; it is registered
    // against the layer's own node.
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchesBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchesMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchesEnded(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

float SlidingLayer::stackedHeight() const {
    float sum = 0.0f;
    // Tags 0 to childCount - 1 belong to the stacked children, so other code must not reuse or
    // change them.
    for (int tag = 0; tag < childCount; ++tag) {
        if (const Node* child = getChildByTag(tag)) sum += child->getContentSize().height;
    }
    return sum;
}

void SlidingLayer::addChildWithSize(Node* node, const engine::Size& size, Alignment alignment) {
    edgeState = 0;
    const float stacked = stackedHeight();
    // Padding above and below, the new child and all earlier ones. With padding 25, a child of 200
    // and 300 already stacked, 550 is needed; content of 400 then grows by 150.
    const float needed = 2.0f * topPadding + size.height + stacked;

    const engine::Size content = getContentSize();
    if (content.height < needed) {
        const float growth = needed - content.height;
        setContentSize(engine::Size(content.width, needed));
        // Children are placed from the layer's bottom edge, so added height would leave the
        // earlier ones too low; raising them by the growth keeps their distance from the top.
        for (int tag = 0; tag < childCount; ++tag) {
            if (Node* child = getChildByTag(tag))
                child->setPositionY(child->getPositionY() + growth);
        }
    }

    const float width = getContentSize().width;
    const float height = getContentSize().height;
    // Centre of the new slot. In the example above, 550 - 25 - 100 - 300 = 125, so a centred child
    // spans 25 to 225 and the lower padding stays free.
    const float y = (height - topPadding) - size.height / 2.0f - stacked;
    switch (alignment) {
        case AlignCenter:
            node->setAnchorPoint(Point(0.5f, 0.5f));
            node->setPosition(width / 2.0f, y);
            break;
        case AlignLeft:
            node->setAnchorPoint(Point(0.0f, 0.5f));
            node->setPosition(sideMargin, y);
            break;
        case AlignRight:
            node->setAnchorPoint(Point(1.0f, 0.5f));
            node->setPosition(width - sideMargin, y);
            break;
        case AlignTop:
            node->setAnchorPoint(Point(0.5f, 1.0f));
            node->setPosition(width / 2.0f, y);
            break;
        case AlignBottom:
            node->setAnchorPoint(Point(0.5f, 0.0f));
            node->setPosition(width / 2.0f, y);
            break;
    }

    // The tag must equal the child's index before the count goes up, since stackedHeight() finds
    // children by it. Later slots use the node's own content height, not the size passed here, so
    // the two should agree.
    node->setTag(childCount);
    addChild(node, 0, childCount);
    ++childCount;

    if (direction == SlideVertical) setPositionY(visibleRect.size.height - height);
}

bool SlidingLayer::onTouchesBegan(Touch* touch, Event* event) {
    return visibleRect.containsPoint(touch->getLocation());
}

void SlidingLayer::onTouchesMoved(Touch* touch, Event* event) {
    dragging = true;
}

void SlidingLayer::onTouchesEnded(Touch* touch, Event* event) {
    dragging = false;
}

float SlidingLayer::round(float v) {
    // Ends a glide, which friction alone would only shrink: from 1 unit a frame, 57 steps of 0.96
    // bring it under 0.1. An exact 0 passes through and leaves edgeState as it was.
    if ((v > 0.0f && v < 0.1f) || (v < 0.0f && v > -0.1f)) {
        edgeState = 0;
        return 0.0f;
    }
    return v;
}

void SlidingLayer::update(float dt) {
    if (direction != SlideVertical) return;

    const float contentHeight = getContentSize().height;
    const bool tall = contentHeight >= visibleRect.size.height;
    float py = getPositionY();
    const float bottom = py;
    const float top = py + contentHeight;
    const float topLimit = visibleRect.origin.y + visibleRect.size.height;
    const float bottomLimit = tall ? visibleRect.origin.y : visibleRect.size.height - contentHeight;

    velocity = round(velocity);

    if (dragging) {
        if (bottom <= bottomLimit || top >= topLimit) edgeState = 0;
        if (edgeState == 0) {
            // Half the change in y since the previous dragging step, kept as the starting velocity
            // once the drag ends.
            velocity = (py - lastPos) / 2.0f;
            lastPos = py;
        }
        return;
    }

    // Short content heads for the top limit even from above it.
    const bool beyondBottomEdge = tall ? bottom > bottomLimit : top > topLimit;
    // Entering a return drops the old velocity, so the spring starts from the gap alone and a fast
    // glide is not carried past the edge.
    if (beyondBottomEdge && edgeState != 1) {
        velocity = 0.0f;
        edgeState = 1;
    } else if (top < topLimit && edgeState != -1) {
        velocity = 0.0f;
        edgeState = -1;
    }

    if (edgeState == -1) {
        // Recomputed on every frame of the return, so the steps shrink: a gap of 40 moves 10, then
        // the remaining 30 moves 7.5.
        if (velocity >= 0.0f) velocity = (topLimit - top) / 4.0f;
        if (top + 0.5f == topLimit) {
            velocity = 0.0f;
            edgeState = 0;
        }
    } else if (edgeState == 1) {
        if (velocity <= 0.0f) velocity = (bottomLimit - bottom) / 4.0f;
        if (bottom + 0.5f == bottomLimit) {
            velocity = 0.0f;
            edgeState = 0;
        }
    } else {
        velocity *= Friction;
    }

    py += velocity;
    setPosition(getPositionX(), py);
}
