// The ornament list's container: a colour layer that stacks children from the
// top down and, once a frame, glides with friction or springs back toward the
// edge of its visible rectangle. Its touch listener only records whether a
// taken touch is dragging; a finger never moves it. Built on engine::LayerColor.
#pragma once

#include "engine/Engine.h"

class SlidingLayer : public engine::LayerColor {
public:
    enum SlideDirection { SlideVertical = 0, SlideHorizontal = 1 };
    // How addChildWithSize places a child horizontally (anchor, x).
    enum Alignment {
        AlignCenter = 0,
        AlignLeft = 1,
        AlignRight = 2,
        AlignTop = 3,
        AlignBottom = 4
    };

    static constexpr float Friction = 0.96f;

    // size is the initial content size; visibleRect is in the parent's units
    // and, for touches, in engine touch units. Switches all input on.
    static SlidingLayer* create(SlideDirection direction, const engine::Size& size,
                                const engine::Rect& visibleRect, const engine::Color4B& color);
    virtual bool initSlidingLayer(SlideDirection direction, const engine::Size& size,
                                  const engine::Rect& visibleRect, const engine::Color4B& color);

    // Stacks node below the children added before it, growing the content
    // height when needed; the node gets the next tag (0 for the first).
    // A horizontal layer stacks the same way but is not placed or moved.
    void addChildWithSize(engine::Node* node, const engine::Size& size, Alignment alignment);

    // The per-frame step: friction, or a quarter of the gap back to the edge.
    // A horizontal layer stays where it is.
    void update(float dt) override;

    // Takes a touch that begins inside visibleRect (edges included).
    virtual bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
    // Sets dragging.
    virtual void onTouchesMoved(engine::Touch* touch, engine::Event* event);
    // Clears dragging.
    virtual void onTouchesEnded(engine::Touch* touch, engine::Event* event);

    // 0 (and a free edge state) for sizes under 0.1, else v.
    float round(float v);

    SlideDirection getDirection() const { return direction; }
    const engine::Rect& getVisibleRect() const { return visibleRect; }
    // 0 free, 1 returning down to the bottom limit, -1 returning up to the top.
    int getEdgeState() const { return edgeState; }
    bool isDragging() const { return dragging; }
    float getVelocity() const { return velocity; }
    void setVelocity(float v) { velocity = v; }
    int getChildCount() const { return childCount; }
    float getTopPadding() const { return topPadding; }
    float getSideMargin() const { return sideMargin; }

protected:
    SlidingLayer() = default;
    ~SlidingLayer() override = default;

private:
    // Summed content heights of the stacked children; a missing tag counts 0.
    float stackedHeight() const;

    SlideDirection direction = SlideVertical;
    engine::Rect visibleRect;
    int edgeState = 0;
    bool dragging = false;
    float lastPos = 0.0f;  // y at the last dragging step
    float velocity = 0.0f;
    int childCount = 0;
    float topPadding = 0.0f;
    float sideMargin = 0.0f;
};
