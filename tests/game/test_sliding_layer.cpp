// SlidingLayer: creation, stacking of children, the per-frame return to the
// edge and the friction, the drag flag and the velocity a drag leaves, and a
// list of buttons inside the layer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "headless/HeadlessRuntime.h"
#include "toolkit/MenuPanel.h"
#include "toolkit/SlidingLayer.h"

using engine::Director;
using engine::Point;
using engine::Rect;
using engine::Size;
using engine::TouchPhase;

namespace {

// The ornament list's rectangle: top limit 220 + 855 = 1075.
const Rect kRect(0, 220, 150, 855);
constexpr float kTopLimit = 1075;
constexpr float kPad = 0.025f * 855;  // topPadding, 21.375
constexpr float kTol = 1e-3f;

engine::Node* block(float height, float width = 40) {
    engine::Node* node = engine::Node::create();
    node->setContentSize(Size(width, height));
    return node;
}

class SlidingLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        director = Director::getInstance();
        scene = engine::Scene::create();
        runtime.runScene(scene);
        runtime.step();
    }

    // A fresh layer over kRect, not yet in the scene.
    SlidingLayer* make(Size size = Size(0, 0)) {
        if (layer) layer->removeFromParent();
        layer = SlidingLayer::create(SlidingLayer::SlideVertical, size, kRect,
                                     engine::Color4B(10, 20, 30, 128));
        return layer;
    }
    // A fresh layer in the scene at y, holding one centred block of the height.
    void makeWithBlockAt(float blockHeight, float y) {
        make();
        layer->addChildWithSize(block(blockHeight), Size(40, blockHeight),
                                SlidingLayer::AlignCenter);
        show();
        layer->setPositionY(y);
    }
    // Tall content (1042.75 units) resting at y inside its range 32.25..220.
    void makeTallRestingAt(float y) { makeWithBlockAt(1000, y); }
    void show() { scene->addChild(layer); }

    void step(int frames = 1) { runtime.step(frames); }
    // Touches in engine units (origin bottom left).
    void touch(TouchPhase phase, float x, float y) {
        const float viewY = 1024 - y;
        switch (phase) {
            case TouchPhase::Began: runtime.touchDown(x, viewY); break;
            case TouchPhase::Moved: runtime.touchMove(x, viewY); break;
            case TouchPhase::Ended: runtime.touchUp(x, viewY); break;
            case TouchPhase::Cancelled: runtime.touchCancel(x, viewY); break;
        }
    }
    float y() const { return layer->getPositionY(); }
    float top() const { return layer->getPositionY() + layer->getContentSize().height; }

    host::HeadlessRuntime runtime;
    Director* director = nullptr;
    engine::Scene* scene = nullptr;
    SlidingLayer* layer = nullptr;
};

TEST_F(SlidingLayerTest, CreationKeepsTheRectangleAndSwitchesInputOn) {
    struct Case {
        Rect rect;
        Size size;
        Point position;
        float topPadding;
        float sideMargin;
    };
    const Case cases[] = {
        {kRect, {0, 0}, {0, 855}, kPad, 6},
        {kRect, {150, 2000}, {0, -1145}, kPad, 6},
        {{40, 100, 200, 400}, {200, 100}, {40, 300}, 10, 8},  // the rectangle's y plays no part
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rect.origin.x + c.size.height);
        director->getEventDispatcher()->setEnabled(false);
        auto* l = SlidingLayer::create(SlidingLayer::SlideVertical, c.size, c.rect,
                                       engine::Color4B(10, 20, 30, 128));
        ASSERT_NE(l, nullptr);
        EXPECT_TRUE(director->getEventDispatcher()->isEnabled());
        EXPECT_TRUE(engine::AutoreleasePool::instance().contains(l)) << "not yet owned";
        EXPECT_EQ(l->getVisibleRect(), c.rect);
        EXPECT_EQ(l->getContentSize(), c.size);
        EXPECT_NEAR(l->getPositionX(), c.position.x, kTol);
        EXPECT_NEAR(l->getPositionY(), c.position.y, kTol);
        EXPECT_NEAR(l->getTopPadding(), c.topPadding, kTol);
        EXPECT_NEAR(l->getSideMargin(), c.sideMargin, kTol);
        EXPECT_EQ(l->getColor(), engine::Color3B(10, 20, 30));
        EXPECT_EQ(l->getVelocity(), 0.0f);
        EXPECT_EQ(l->getEdgeState(), 0);
        EXPECT_FALSE(l->isDragging());
        EXPECT_EQ(l->getChildCount(), 0);
    }
}

// One child of height P: laid out with its top padding, the content top at
// 855; the frames then raise it a quarter of the gap at a time to 1075.
TEST_F(SlidingLayerTest, OneChildRisesToTheTopLimitForAnyHeight) {
    for (float p : {10.0f, 100.0f, 400.0f, 812.25f, 1000.0f, 2000.0f}) {
        SCOPED_TRACE(p);
        make();
        engine::Node* child = block(p);
        layer->addChildWithSize(child, Size(40, p), SlidingLayer::AlignCenter);
        EXPECT_NEAR(layer->getContentSize().height, 2 * kPad + p, kTol);
        EXPECT_EQ(layer->getContentSize().width, 0.0f);
        EXPECT_EQ(child->getPosition(), Point(0, kPad + p / 2));
        EXPECT_EQ(child->getAnchorPoint(), Point(0.5f, 0.5f));
        EXPECT_EQ(child->getTag(), 0);
        EXPECT_EQ(child->getParent(), layer);
        EXPECT_NEAR(y(), 855 - (2 * kPad + p), kTol);
        EXPECT_NEAR(top(), 855, kTol);

        show();
        for (int frame = 0; frame < 12; ++frame) {
            const float gap = kTopLimit - top();
            step();
            EXPECT_NEAR(kTopLimit - top(), 0.75f * gap, 1e-3f * gap) << "frame " << frame;
            EXPECT_EQ(layer->getEdgeState(), -1);
        }
        step(200);
        EXPECT_NEAR(top(), kTopLimit, 1e-2f);
        step(60);
        EXPECT_NEAR(top(), kTopLimit, 1e-2f) << "it rests there";
    }
}

// A second child of height Q grows the content by Q, raises the first by Q
// and sits directly below it.
TEST_F(SlidingLayerTest, SecondChildStacksBelowTheFirst) {
    struct Case {
        float p;
        float q;
    };
    for (const Case& c : {Case{100, 50}, Case{300, 300}, Case{20, 700}}) {
        SCOPED_TRACE(std::to_string(c.p) + " / " + std::to_string(c.q));
        make();
        engine::Node* first = block(c.p);
        engine::Node* second = block(c.q);
        layer->addChildWithSize(first, Size(40, c.p), SlidingLayer::AlignCenter);
        const float firstY = first->getPositionY();
        layer->addChildWithSize(second, Size(40, c.q), SlidingLayer::AlignCenter);

        EXPECT_NEAR(layer->getContentSize().height, 2 * kPad + c.p + c.q, kTol);
        EXPECT_NEAR(first->getPositionY(), firstY + c.q, kTol);
        EXPECT_NEAR(second->getPositionY() + c.q / 2, first->getPositionY() - c.p / 2, kTol);
        EXPECT_NEAR(second->getPositionY(), kPad + c.q / 2, kTol);
        EXPECT_NEAR(y(), 855 - (2 * kPad + c.p + c.q), kTol);
        EXPECT_EQ(second->getTag(), 1);
        EXPECT_EQ(layer->getChildByTag(1), second);
        EXPECT_EQ(layer->getChildCount(), 2);
    }
}

// Content already tall enough stays as it is; children go from the top down.
TEST_F(SlidingLayerTest, ContentHeightGrowsOnlyWhenNeeded) {
    struct Case {
        float initialHeight;
        std::vector<float> heights;
        float finalHeight;
        std::vector<float> ys;
    };
    const Case cases[] = {
        {2000, {100, 200, 50}, 2000, {1928.625f, 1778.625f, 1653.625f}},
        {300, {100, 200}, 342.75f, {271.375f, 121.375f}},  // the second add grows it by 42.75
        {0, {100, 50}, 192.75f, {121.375f, 46.375f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initialHeight);
        make(Size(150, c.initialHeight));
        std::vector<engine::Node*> children;
        for (float h : c.heights) {
            children.push_back(block(h));
            layer->addChildWithSize(children.back(), Size(40, h), SlidingLayer::AlignCenter);
        }
        EXPECT_NEAR(layer->getContentSize().height, c.finalHeight, kTol);
        EXPECT_EQ(layer->getContentSize().width, 150.0f);
        for (std::size_t i = 0; i < children.size(); ++i) {
            EXPECT_NEAR(children[i]->getPositionY(), c.ys[i], kTol) << "child " << i;
            EXPECT_EQ(children[i]->getPositionX(), 75.0f);
        }
        EXPECT_NEAR(y(), 855 - c.finalHeight, kTol);
    }
}

TEST_F(SlidingLayerTest, AlignmentSetsAnchorAndX) {
    struct Case {
        SlidingLayer::Alignment alignment;
        Point anchor;
        float x;
    };
    const Case cases[] = {
        {SlidingLayer::AlignCenter, {0.5f, 0.5f}, 75},
        {SlidingLayer::AlignLeft, {0, 0.5f}, 6},
        {SlidingLayer::AlignRight, {1, 0.5f}, 144},
        {SlidingLayer::AlignTop, {0.5f, 1}, 75},
        {SlidingLayer::AlignBottom, {0.5f, 0}, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        make(Size(150, 0));
        engine::Node* child = block(100);
        layer->addChildWithSize(child, Size(40, 100), c.alignment);
        EXPECT_EQ(child->getAnchorPoint(), c.anchor);
        EXPECT_NEAR(child->getPositionX(), c.x, kTol);
        EXPECT_NEAR(child->getPositionY(), kPad + 50, kTol);
    }

    make(Size(150, 0));
    engine::Node* child = block(100);
    child->setAnchorPoint(Point(0.2f, 0.3f));
    child->setPosition(7, 8);
    // 5 names no alignment but is a value the enum can hold (its range is 0..7).
    layer->addChildWithSize(child, Size(40, 100), static_cast<SlidingLayer::Alignment>(5));
    EXPECT_EQ(child->getAnchorPoint(), Point(0.2f, 0.3f)) << "other values leave the node alone";
    EXPECT_EQ(child->getPosition(), Point(7, 8));
    EXPECT_EQ(child->getTag(), 0);
    EXPECT_NEAR(layer->getContentSize().height, 2 * kPad + 100, kTol);
}

// A stacked child that the lookup by tag no longer finds counts as height 0.
TEST_F(SlidingLayerTest, LostChildCountsAsNoHeight) {
    struct Case {
        const char* name;
        void (*lose)(engine::Node* first);
    };
    const Case cases[] = {
        {"removed", [](engine::Node* first) { first->removeFromParent(); }},
        {"retagged", [](engine::Node* first) { first->setTag(42); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        make();
        engine::Node* first = block(300);
        layer->addChildWithSize(first, Size(40, 300), SlidingLayer::AlignCenter);
        c.lose(first);
        engine::Node* second = block(100);
        layer->addChildWithSize(second, Size(40, 100), SlidingLayer::AlignCenter);
        EXPECT_NEAR(layer->getContentSize().height, 2 * kPad + 300, kTol) << "no growth needed";
        EXPECT_NEAR(second->getPositionY(), 2 * kPad + 300 - kPad - 50, kTol);
        EXPECT_EQ(second->getTag(), 1);
        EXPECT_EQ(layer->getChildCount(), 2);
    }
}

// Tall content resting within its range, dragged for some frames: only a
// one-frame drag leaves a velocity (half the layer's y), which then glides.
TEST_F(SlidingLayerTest, DragVelocityComesFromTheDraggedFrames) {
    struct Case {
        float restY;
        int draggedFrames;
        float velocity;
    };
    const Case cases[] = {
        {100, 1, 50}, {32.25f, 1, 16.125f}, {220, 1, 110},
        {100, 2, 0},  {100, 3, 0},          {220, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.restY) + " x" + std::to_string(c.draggedFrames));
        makeTallRestingAt(c.restY);
        touch(TouchPhase::Began, 75, 500);
        touch(TouchPhase::Moved, 75, 400);
        EXPECT_TRUE(layer->isDragging());
        for (int i = 0; i < c.draggedFrames; ++i) {
            step();
            EXPECT_NEAR(y(), c.restY, kTol) << "a drag never moves the layer";
        }
        EXPECT_NEAR(layer->getVelocity(), c.velocity, kTol);
        touch(TouchPhase::Ended, 75, 400);
        EXPECT_FALSE(layer->isDragging());

        step();
        EXPECT_NEAR(y(), c.restY + c.velocity * SlidingLayer::Friction, kTol);
        step(400);
        EXPECT_NEAR(y(), c.velocity == 0 ? c.restY : 220.0f, 1e-2f)
            << "a glide above the range springs back to its bottom edge";
    }
}

// Content that has left its range returns to the edge a quarter of the gap
// per frame and rests there.
TEST_F(SlidingLayerTest, ReturnsToTheEdgeItHasLeft) {
    struct Case {
        const char* name;
        float childHeight;
        float startY;
        float nextY;
        float restY;
    };
    const Case cases[] = {
        {"tall, above its range", 1000, 300, 280, 220},
        {"exactly the rectangle's height", 812.25f, 300, 280, 220},
        {"tall, below its range", 1000, 0, 8.0625f, 32.25f},
        // Heads for the bottom limit 712.25, turns up once its top is below 1075.
        {"short, from above", 100, 1000, 928.0625f, 932.25f},
        // Half a unit short of the top limit counts as arrived.
        {"short, top at 1074.5", 100, 931.75f, 931.75f, 931.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeWithBlockAt(c.childHeight, c.startY);
        step();
        EXPECT_NEAR(y(), c.nextY, kTol);
        step(300);
        EXPECT_NEAR(y(), c.restY, 1e-2f);
    }
}

// Mid-return the drag holds the layer still; tall content past its edge
// turns free and takes the drag's velocity, short content keeps returning.
TEST_F(SlidingLayerTest, DragHoldsTheLayerInTheMiddleOfAReturn) {
    struct Case {
        const char* name;
        float childHeight;
        float startY;
        int edgeWhileDragged;
    };
    const Case cases[] = {
        {"short, rising", 100, 712.25f, -1},
        {"tall, returning down", 1000, 300, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeWithBlockAt(c.childHeight, c.startY);
        step(3);
        const float held = y();
        const float returning = layer->getVelocity();
        touch(TouchPhase::Began, 75, 500);
        touch(TouchPhase::Moved, 75, 520);
        step();
        EXPECT_EQ(layer->getEdgeState(), c.edgeWhileDragged);
        EXPECT_NEAR(layer->getVelocity(), c.edgeWhileDragged == 0 ? held / 2 : returning, kTol);
        step(9);
        EXPECT_EQ(y(), held);
        touch(TouchPhase::Ended, 75, 520);

        const float edge = c.edgeWhileDragged == 0 ? 220 - y() : kTopLimit - top();
        step();
        const float left = c.edgeWhileDragged == 0 ? 220 - y() : kTopLimit - top();
        EXPECT_NEAR(left, 0.75f * edge, kTol) << "the return goes on after the drag";
    }
}

TEST_F(SlidingLayerTest, OnlyTouchesBeginningInsideTheRectangleAreTaken) {
    struct Case {
        Point at;
        bool taken;
    };
    const Case cases[] = {
        {{75, 500}, true},     {{0, 220}, true},       {{150, 1075}, true},
        {{150.5f, 500}, false}, {{-0.5f, 500}, false}, {{75, 219.5f}, false},
        {{75, 1075.5f}, false}, {{300, 100}, false},
    };
    makeTallRestingAt(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + ", " + std::to_string(c.at.y));
        touch(TouchPhase::Began, c.at.x, c.at.y);
        touch(TouchPhase::Moved, 75, 500);
        EXPECT_EQ(layer->isDragging(), c.taken);
        touch(TouchPhase::Ended, 75, 500);
        EXPECT_FALSE(layer->isDragging());
    }
}

// A cancelled touch leaves the flag set; the layer stands still until a later
// taken touch ends.
TEST_F(SlidingLayerTest, CancelledDragKeepsTheLayerStill) {
    make();
    layer->addChildWithSize(block(100), Size(40, 100), SlidingLayer::AlignCenter);
    show();
    step();
    touch(TouchPhase::Began, 75, 500);
    touch(TouchPhase::Moved, 75, 510);
    touch(TouchPhase::Cancelled, 75, 510);
    EXPECT_TRUE(layer->isDragging());
    const float held = y();
    step(30);
    EXPECT_EQ(y(), held);

    touch(TouchPhase::Began, 300, 100);  // outside: not taken, ends nothing
    touch(TouchPhase::Ended, 300, 100);
    EXPECT_TRUE(layer->isDragging());

    touch(TouchPhase::Began, 75, 500);
    touch(TouchPhase::Ended, 75, 500);
    EXPECT_FALSE(layer->isDragging());
    step();
    EXPECT_GT(y(), held);
}

// Free tall content at rest at 100: friction 0.96 per frame, and a velocity
// under 0.1 is zeroed at the next frame.
TEST_F(SlidingLayerTest, FrictionAndSmallVelocities) {
    struct Case {
        float velocity;
        float firstStep;
        float secondStep;
    };
    const Case cases[] = {
        {0.09f, 0, 0},        {-0.09f, 0, 0},       {0.0999f, 0, 0},
        {0.1f, 0.096f, 0},    {-0.1f, -0.096f, 0},  {10, 9.6f, 9.216f},
        {-10, -9.6f, -9.216f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.velocity);
        makeTallRestingAt(100);
        layer->setVelocity(c.velocity);
        step();
        EXPECT_NEAR(y(), 100 + c.firstStep, 1e-4f);
        step();
        EXPECT_NEAR(y(), 100 + c.firstStep + c.secondStep, 1e-4f);
        EXPECT_EQ(layer->getEdgeState(), 0);
    }
}

// Returning down to the bottom limit: a small upward velocity is zeroed and
// the return goes on; a larger one holds the return back for a frame.
TEST_F(SlidingLayerTest, SmallVelocityDoesNotHoldBackAReturn) {
    struct Case {
        float velocity;
        float next;
    };
    for (const Case& c : {Case{0.05f, 265}, Case{5, 285}}) {
        SCOPED_TRACE(c.velocity);
        makeTallRestingAt(300);
        step();
        ASSERT_NEAR(y(), 280, kTol);  // a quarter of the 80-unit gap
        ASSERT_EQ(layer->getEdgeState(), 1);
        layer->setVelocity(c.velocity);
        step();
        EXPECT_NEAR(y(), c.next, kTol);
        EXPECT_EQ(layer->getEdgeState(), 1);
    }
}

TEST_F(SlidingLayerTest, HorizontalLayerStaysWhereItIs) {
    layer = SlidingLayer::create(SlidingLayer::SlideHorizontal, Size(0, 0), kRect,
                                 engine::Color4B(0, 0, 0, 0));
    layer->setPosition(5, 6);
    layer->addChildWithSize(block(100), Size(40, 100), SlidingLayer::AlignCenter);
    show();
    layer->setVelocity(10);
    step(10);
    EXPECT_EQ(layer->getPosition(), Point(5, 6));
}

// The ornament list's shape: a panel of buttons inside the layer. A tap acts
// twice, and the layer sees the same touch as a one-frame drag.
TEST_F(SlidingLayerTest, ButtonsInsideTheLayerShareTheTouch) {
    make();
    int presses = 0;
    auto* button =
        engine::MenuItemSprite::create(nullptr, nullptr, [&](engine::Ref*) { ++presses; });
    MenuPanel* panel = MenuPanel::createWithArray({button});
    layer->addChildWithSize(panel, Size(100, 400), SlidingLayer::AlignCenter);
    show();
    step(300);
    ASSERT_NEAR(top(), kTopLimit, 1e-2f);

    button->setAnchorPoint(Point(0, 0));
    button->setContentSize(Size(100, 100));
    button->setPosition(0, 0);
    const Point centre = button->convertToWorldSpace(Point(50, 50));
    const float rest = y();
    touch(TouchPhase::Began, centre.x, centre.y);
    EXPECT_EQ(presses, 1);
    touch(TouchPhase::Moved, centre.x, centre.y + 5);
    step();
    touch(TouchPhase::Ended, centre.x, centre.y + 5);
    EXPECT_EQ(presses, 2);
    EXPECT_FALSE(layer->isDragging());
    EXPECT_EQ(y(), rest);
    EXPECT_NEAR(layer->getVelocity(), rest / 2, kTol) << "the first drag starts from y 0";
}

}  // namespace
