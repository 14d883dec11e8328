// Scene-graph nodes: child order, tags, transforms, colour cascade, lifecycle
// and ownership.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "tests/engine/TestSupport.h"

using namespace engine;

namespace {

// A node that writes its hooks and draws into a shared log.
class Probe : public testsupport::HookLogger<Node> {
public:
    // The autorelease pool holds the first reference, so the raw pointer stays good only until the
    // pool next drains. A test that uses a probe past a step must have a parent or a RefPtr
    // holding it.
    static Probe* create(const std::string& name, std::vector<std::string>* log) {
        auto* p = new Probe();
        p->setName(name);
        p->log_ = log;
        p->autorelease();
        return p;
    }
    // A probe without a log that adds one to *destroyed when it goes.
    static Probe* counted(const std::string& name, int* destroyed) {
        // Sets the counter after create has returned, so the probe is in the pool here as well.
        // The int behind destroyed is written from the destructor and must outlive the probe.
        Probe* p = create(name, nullptr);
        p->destroyed_ = destroyed;
        return p;
    }
    ~Probe() override {
        if (destroyed_) ++*destroyed_;
    }
    // Keeps what visit passes down, so a test can compare it with the getDisplayed values. A
    // second draw overwrites the first.
    void draw(Renderer&, const Transform&, uint8_t opacity, const Color3B& color) override {
        note("draw");
        drawnOpacity = opacity;
        drawnColor = color;
    }
    // Ignores the elapsed time and counts calls, which lets a test compare ticks with a number of
    // steps.
    void tick(float) { ++ticks; }

    // Not owned. Null, as create leaves it, means the destructor counts nothing.
    int* destroyed_ = nullptr;
    int ticks = 0;
    uint8_t drawnOpacity = 0;
    Color3B drawnColor;
};

// The tests take scene, director and step from the base fixture. Its scene is already running, so
// a node added to it enters at once and its timers and actions advance with each step.
class NodeTest : public testsupport::RunningScene {
protected:
    // Reads the children in stored order. Its callers change a z and call this with no visit or
    // frame between, so getChildren must already be sorted at that point.
    std::vector<std::string> names(const Node* parent) const {
        std::vector<std::string> out;
        for (const Node* c : parent->getChildren()) out.push_back(c->getName());
        return out;
    }
};

// The tolerance absorbs single-precision rounding in the sines, cosines and products of a
// transform. The text in what tells table rows apart when one fails.
void expectPoint(Point actual, Point expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

// --- child order -------------------------------------------------------------

TEST_F(NodeTest, ChildrenSortByZThenArrival) {
    struct Case {
        std::vector<int> zs;  // child i is named "i"
        std::vector<std::string> order;
    };
    // In the third row children 1 and 3 share z -1 and come first in the order they were added,
    // then 0 and 2 at z 0. The fourth row has the same ranking with positive values, so only the
    // relative z matters.
    const Case cases[] = {
        {{0, 0, 0}, {"0", "1", "2"}},
        {{1, 0, -1}, {"2", "1", "0"}},
        {{0, -1, 0, -1}, {"1", "3", "0", "2"}},
        {{5, 2, 5, 2}, {"1", "3", "0", "2"}},
    };
    for (const Case& c : cases) {
        Node* parent = Node::create();
        // The name is the arrival index, so the names read back show directly which child went
        // where.
        for (std::size_t i = 0; i < c.zs.size(); ++i)
            parent->addChild(Probe::create(std::to_string(i), nullptr), c.zs[i]);
        EXPECT_EQ(names(parent), c.order) << "zs of size " << c.zs.size();
    }
}

// Each reorderChild or setLocalZOrder call gives the child a new arrival stamp, even when its z
// does not change. Among equal z the most recent stamp comes last, that is, on top.
TEST_F(NodeTest, ReorderStampsTheChildAsNewestAtItsZ) {
    Node* parent = Node::create();
    Node* a = Probe::create("a", nullptr);
    Node* b = Probe::create("b", nullptr);
    Node* c = Probe::create("c", nullptr);
    parent->addChild(a);
    parent->addChild(b);
    parent->addChild(c);

    parent->reorderChild(a, 0);  // same z: a becomes the newest arrival
    EXPECT_EQ(names(parent), (std::vector<std::string>{"b", "c", "a"}));
    // c is now alone at -1 and moves to the front, while b and a stay at 0 in their stamped order.
    c->setLocalZOrder(-1);
    // b stands before a here by arrival, both being at 0. The same list is expected after the next
    // call too, but then because b has the lower z.
    EXPECT_EQ(names(parent), (std::vector<std::string>{"c", "b", "a"}));
    b->setLocalZOrder(-1);  // newest at -1: above c
    EXPECT_EQ(names(parent), (std::vector<std::string>{"c", "b", "a"}));
    // The z stays -1, yet the call moves c behind b, since c now has the newer stamp of the two.
    c->setLocalZOrder(-1);
    EXPECT_EQ(names(parent), (std::vector<std::string>{"b", "c", "a"}));
}

// The children are added from highest to lowest, so arrival order cannot produce the expected log.
// A child at z 0 belongs to the part drawn after its parent; only a negative z puts it underneath.
TEST_F(NodeTest, VisitDrawsNegativeZThenSelfThenTheRest) {
    std::vector<std::string> log;
    Probe* parent = Probe::create("p", &log);
    parent->addChild(Probe::create("above", &log), 1);
    parent->addChild(Probe::create("zero", &log), 0);
    parent->addChild(Probe::create("below", &log), -1);
    parent->addChild(Probe::create("lowest", &log), -2);
    NullRenderer renderer;
    // Calls visit on a node outside any scene. The identity transform, opacity 255 and white are
    // the neutral values for whatever a parent would pass down.
    parent->visit(renderer, Transform::identity(), 255, Color3B::white());
    EXPECT_EQ(log, (std::vector<std::string>{"lowest:draw", "below:draw", "p:draw", "zero:draw",
                                             "above:draw"}));
}

// --- tags --------------------------------------------------------------------

TEST_F(NodeTest, TagsFindAndRemoveDirectChildren) {
    // The cast is needed because the constant is larger than INT_MAX and a braced list of int does
    // not accept such a narrowing. The list mixes negative values, zero and both ends of the int
    // range, so no ordinary number may act as a special tag.
    const int tags[] = {static_cast<int>(0xFADEFADE), 0, 7, -5, INT_MAX, INT_MIN};
    for (int tag : tags) {
        Node* parent = Node::create();
        Node* other = Node::create();
        // The sibling takes 7, or 8 when 7 is the tag under test, so the two children never share
        // a tag and a count of 1 after the removal means the sibling was left alone.
        parent->addChild(other, 0, tag == 7 ? 8 : 7);
        Node* child = Node::create();
        parent->addChild(child, 0, tag);
        Node* grandchild = Node::create();
        // 12345 is not in the list of tags, so a hit for it on the parent could only come from
        // searching deeper than one level.
        child->addChild(grandchild, 0, 12345);

        EXPECT_EQ(parent->getChildByTag(tag), child) << tag;
        EXPECT_EQ(child->getTag(), tag);
        EXPECT_EQ(parent->getChildByTag(12345), nullptr) << "direct children only";
        parent->removeChildByTag(tag);
        EXPECT_EQ(parent->getChildByTag(tag), nullptr) << tag;
        EXPECT_EQ(parent->getChildrenCount(), 1u);
        parent->removeChildByTag(tag);  // absent: nothing happens
        EXPECT_EQ(parent->getChildrenCount(), 1u);
    }
}

// The child is added without a tag. Looking up or removing by INVALID_TAG must not match it, or a
// caller holding an unset tag would remove some arbitrary child.
TEST_F(NodeTest, InvalidTagFindsNoUntaggedChild) {
    Node* parent = Node::create();
    parent->addChild(Node::create());
    EXPECT_EQ(parent->getChildByTag(Node::INVALID_TAG), nullptr);
    parent->removeChildByTag(Node::INVALID_TAG);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

// Removal pauses timers and actions in both passes. The cleanup flag decides what happens when the
// node comes back: with true they are gone, with false they continue from where they stood.
TEST_F(NodeTest, RemovingWithOrWithoutCleanup) {
    for (bool cleanup : {true, false}) {
        Probe* child = Probe::create("c", nullptr);
        scene->addChild(child, 0, 42);
        // An interval of 0 fires on every step, which is why ten steps after the return must give
        // exactly ten more ticks.
        child->schedule(&Probe::tick, 0.0f);
        // The move has to be unfinished after the first 30 steps. Were it complete, x could not
        // grow after the node returns and the last check would fail.
        child->runAction(MoveTo::create(1.0f, Point(100, 0)));
        step(30);
        const float xBefore = child->getPositionX();
        const int ticksBefore = child->ticks;

        // The steps above have drained the pool, so the scene holds the last reference. Without
        // keep the removal would destroy the child, and the reads below would use a dead pointer.
        RefPtr<Probe> keep(child);
        scene->removeChildByTag(42, cleanup);
        EXPECT_FALSE(child->isRunning());
        step(10);
        EXPECT_EQ(child->ticks, ticksBefore) << "a detached node is paused";
        EXPECT_EQ(child->getPositionX(), xBefore);

        // Entering the running scene again is what resumes a paused node; nothing is scheduled or
        // started anew here.
        scene->addChild(child);
        step(10);
        if (cleanup) {
            EXPECT_EQ(child->ticks, ticksBefore) << "cleanup ended the timer";
            EXPECT_EQ(child->getPositionX(), xBefore) << "cleanup ended the action";
            EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
        } else {
            EXPECT_EQ(child->ticks, ticksBefore + 10) << "the timer resumes";
            EXPECT_GT(child->getPositionX(), xBefore) << "the action resumes";
        }
        // Both passes use the same scene, so it is emptied before the next child arrives.
        scene->removeChild(child);
    }
}

// The second addChild changes nothing: the child is not moved, the first parent keeps it and the
// second stays empty. A caller that wants to move a node must remove it first.
TEST_F(NodeTest, AddingToASecondParentIsRefused) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    a->addChild(child);
    b->addChild(child);
    EXPECT_EQ(child->getParent(), a);
    EXPECT_EQ(b->getChildrenCount(), 0u);
}

// --- transforms --------------------------------------------------------------

TEST_F(NodeTest, NodeToParentTransform) {
    // Each row sets up one node and gives a point in its own space together with where that point
    // must land in its parent's space.
    struct Case {
        const char* name;
        Point position, anchor;
        Size size;
        float scaleX, scaleY, rotation;
        bool ignoreAnchor;
        Point local, expected;
    };
    // The anchor point is the pivot for scale and rotation, and unless ignored it also sits on the
    // position. Centre anchor: 200 - 0.5 * 100 = 150 and 300 - 0.5 * 50 = 275. With the anchor
    // ignored the pivot is (10 + 50, 10 + 25) = (60, 35), so scale 2 puts the corner at (60 - 100,
    // 35 - 50) = (-40, -15). In the last row (1, 0) is scaled to (2, 0) and then turned to (0, 2);
    // turning first would give (0, 1).
    const Case cases[] = {
        {"translate", {10, 20}, {0, 0}, {0, 0}, 1, 1, 0, false, {0, 0}, {10, 20}},
        {"anchor centre", {200, 300}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, false, {0, 0}, {150, 275}},
        {"anchor lands on position", {200, 300}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0, false,
         {50, 25}, {200, 300}},
        {"scale about anchor", {200, 300}, {0.5f, 0.5f}, {100, 50}, 2, 2, 0, false, {0, 0},
         {100, 250}},
        {"rotation is clockwise", {0, 0}, {0, 0}, {0, 0}, 1, 1, 90, false, {1, 0}, {0, -1}},
        {"rotation about anchor", {0, 0}, {0.5f, 0.5f}, {100, 50}, 1, 1, 90, false, {100, 25},
         {0, -50}},
        {"ignored anchor: position is lower left", {10, 10}, {0.5f, 0.5f}, {100, 50}, 1, 1, 0,
         true, {0, 0}, {10, 10}},
        {"ignored anchor still pivots scale", {10, 10}, {0.5f, 0.5f}, {100, 50}, 2, 2, 0, true,
         {0, 0}, {-40, -15}},
        {"negative scale mirrors about anchor", {0, 0}, {0.5f, 0.5f}, {100, 50}, -1, 1, 0, false,
         {0, 0}, {50, -25}},
        {"scale then rotate", {0, 0}, {0, 0}, {0, 0}, 2, 1, -90, false, {1, 0}, {0, 2}},
    };
    for (const Case& c : cases) {
        Node* n = Node::create();
        n->setPosition(c.position);
        n->setAnchorPoint(c.anchor);
        n->setContentSize(c.size);
        n->setScale(c.scaleX, c.scaleY);
        n->setRotation(c.rotation);
        n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        expectPoint(n->getNodeToParentTransform().apply(c.local), c.expected, c.name);
    }
}

// A quarter turn swaps width and height, so 100 x 50 becomes 50 x 100 from (-25, -50). A mirrored
// sprite still reports a positive width and its true lower left corner. Visibility does not
// matter, and zero scale shrinks the box to a point at the position.
TEST_F(NodeTest, BoundingBoxIsTheAxisAlignedBoxInParentUnits) {
    struct Case {
        const char* name;
        float scaleX, scaleY, rotation;
        bool visible;
        Rect expected;
    };
    // 100 x 50 content, anchor centre, at (0, 0).
    const Case cases[] = {
        {"plain", 1, 1, 0, true, {-50, -25, 100, 50}},
        {"quarter turn", 1, 1, 90, true, {-25, -50, 50, 100}},
        {"mirrored", -1, 1, 0, true, {-50, -25, 100, 50}},
        {"squeezed", 1, 0.5f, 0, true, {-50, -12.5f, 100, 25}},
        {"hidden", 1, 1, 0, false, {-50, -25, 100, 50}},
        {"zero scale", 0, 0, 0, true, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Sprite* s = Sprite::create();
        // The texture rectangle gives the sprite its 100 x 50 content size; no texture is loaded
        // for it.
        s->setTextureRect(Rect(0, 0, 100, 50));
        s->setFlippedX(true);  // plays no part
        s->setScale(c.scaleX, c.scaleY);
        s->setRotation(c.rotation);
        s->setVisible(c.visible);
        const Rect box = s->getBoundingBox();
        EXPECT_NEAR(box.origin.x, c.expected.origin.x, 1e-3) << c.name;
        EXPECT_NEAR(box.origin.y, c.expected.origin.y, 1e-3) << c.name;
        EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3) << c.name;
        EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3) << c.name;
    }
}

TEST_F(NodeTest, BoundingBoxOfATurnedStretchedSpriteAwayFromTheOrigin) {
    // 240 x 40 stretched to 360 x 52 and turned 55 degrees anticlockwise:
    // half extents 180 cos 55 + 26 sin 55 = 124.542 and 180 sin 55 + 26 cos 55
    // = 162.360 about (250, 626), the same box for -55 + 180.
    for (float rotation : {-55.0f, 125.0f}) {
        Sprite* s = Sprite::create();
        s->setTextureRect(Rect(0, 0, 240, 40));
        s->setScale(1.5f, 1.3f);
        s->setRotation(rotation);
        s->setPosition(Point(250, 626));
        const Rect box = s->getBoundingBox();
        // The tolerance leaves room for the rounding of the expected half extents to three
        // decimals and for single-precision sums as large as 626 + 162.
        EXPECT_NEAR(box.getMinX(), 250 - 124.542f, 1e-2) << rotation;
        EXPECT_NEAR(box.getMaxX(), 250 + 124.542f, 1e-2) << rotation;
        EXPECT_NEAR(box.getMinY(), 626 - 162.360f, 1e-2) << rotation;
        EXPECT_NEAR(box.getMaxY(), 626 + 162.360f, 1e-2) << rotation;
    }
}

// The game squeezes a scene to 0.9 about its top centre and holds a layer
// scaled 0.8 vertically about its centre, moved down 105.
TEST_F(NodeTest, SqueezedSceneWithMovedLayerConvertsBothWays) {
    // This scene is never handed to the director. The conversions walk the parent chain and need
    // no running scene.
    Scene* squeezed = Scene::create();
    // The pivot is the top edge at 1024, so the scene's own mapping is 0.9 * y + 0.1 * 1024 = 0.9
    // * y + 102.4, and the top edge stays in place.
    squeezed->setAnchorPoint(Point(0.5f, 1.0f));
    squeezed->setScaleY(0.9f);
    Layer* layer = Layer::create();
    // The layer scales about its middle at 512, giving 0.8 * y + 0.2 * 512 = 0.8 * y + 102.4. The
    // move down by 105 makes that 0.8 * y - 2.6, the inner part of the formula below.
    layer->setScaleY(0.8f);
    layer->setPositionY(-105);
    squeezed->addChild(layer);
    Node* marker = Node::create();
    marker->setPosition(Point(100, 200));
    layer->addChild(marker);

    // world y = 0.9 * (0.8 * y - 2.6) + 102.4 = 0.72 y + 100.06
    struct Case {
        Point local, world;
    };
    // Only y is scaled, so x passes through unchanged. For y = 512: 0.72 * 512 = 368.64, plus
    // 100.06 is 468.7.
    const Case cases[] = {
        {{0, 0}, {0, 100.06f}},
        {{384, 512}, {384, 468.7f}},
        {{768, 1024}, {768, 837.34f}},
        {{100, 200}, {100, 244.06f}},
    };
    for (const Case& c : cases) {
        expectPoint(layer->convertToWorldSpace(c.local), c.world, "layer to world");
        expectPoint(layer->convertToNodeSpace(c.world), c.local, "world to layer");
    }
    expectPoint(marker->convertToWorldSpace(Point(0, 0)), Point(100, 244.06f), "marker origin");
    // Ten units up in the marker's space are 10 * 0.72 = 7.2 units in the world, because the
    // marker inherits both vertical scales.
    expectPoint(marker->convertToNodeSpace(Point(110, 244.06f + 7.2f)), Point(10, 10), "marker");
    const Point p(321, 654);
    expectPoint(marker->convertToWorldSpace(marker->convertToNodeSpace(p)), p, "round trip");
}

// A transform that cannot be inverted draws nothing, and converting through it must still give
// finite numbers instead of infinity or NaN.
TEST_F(NodeTest, ZeroScaleDrawsNothingAndConvertsToFiniteValues) {
    std::vector<std::string> log;
    Probe* parent = Probe::create("p", &log);
    parent->addChild(Probe::create("child", &log));
    struct Case {
        float sx, sy;
        bool draws;
    };
    // What decides is the product of both scales. 1e-20 * 1e-20 is 1e-40, whose reciprocal is
    // beyond the float range, so it counts as zero. 1e-20 * 1 has the reciprocal 1e20, which still
    // fits, so that row draws. A negative scale only mirrors and draws as usual.
    const Case cases[] = {{0, 0, false},         {0, 1, false},     {1, 0, false},
                          {1e-20f, 1e-20f, false}, {1e-20f, 1, true}, {-1, 1, true},
                          {1, 1, true}};
    for (const Case& c : cases) {
        // All rows share one parent and one child, so the draws of the row before must go first.
        log.clear();
        parent->setScale(c.sx, c.sy);
        NullRenderer renderer;
        parent->visit(renderer, Transform::identity(), 255, Color3B::white());
        EXPECT_EQ(!log.empty(), c.draws) << c.sx << " x " << c.sy;
        // Converts through the child, whose own scale is untouched, so the degenerate transform
        // comes from its parent.
        const Point local = parent->getChildren()[0]->convertToNodeSpace(Point(10, 10));
        EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y)) << c.sx << " x " << c.sy;
    }
}

// The child's own flag stays visible. The parent's flag alone has to stop the walk before either
// of them draws.
TEST_F(NodeTest, HiddenNodeDrawsNeitherItselfNorItsChildren) {
    std::vector<std::string> log;
    Probe* parent = Probe::create("p", &log);
    parent->addChild(Probe::create("child", &log));
    parent->setVisible(false);
    NullRenderer renderer;
    parent->visit(renderer, Transform::identity(), 255, Color3B::white());
    EXPECT_TRUE(log.empty());
}

// --- colour ------------------------------------------------------------------

TEST_F(NodeTest, DisplayedOpacityAndColourMultiplyACascadingParent) {
    struct Case {
        bool cascade;
        uint8_t parentOpacity, childOpacity, expectedOpacity;
        Color3B parentColor, childColor, expectedColor;
    };
    // Each displayed channel is own * parent / 255: 128 * 128 / 255 is 64 and 128 * 255 / 255 is
    // 128. In the second row the parent does not cascade, so the child shows its own values. A
    // parent at 0 hides the child whatever its own opacity is.
    const Case cases[] = {
        {true, 128, 128, 64, {255, 0, 128}, {128, 255, 255}, {128, 0, 128}},
        {false, 128, 128, 128, {255, 0, 128}, {128, 255, 255}, {128, 255, 255}},
        {true, 0, 255, 0, {0, 0, 0}, {255, 255, 255}, {0, 0, 0}},
        {true, 255, 200, 200, {255, 255, 255}, {10, 20, 30}, {10, 20, 30}},
    };
    for (const Case& c : cases) {
        Node* grand = Node::create();
        grand->setOpacity(100);  // not cascading: no effect below
        Node* parent = Node::create();
        grand->addChild(parent);
        parent->setCascadeOpacityEnabled(c.cascade);
        parent->setCascadeColorEnabled(c.cascade);
        parent->setOpacity(c.parentOpacity);
        parent->setColor(c.parentColor);
        Probe* child = Probe::create("c", nullptr);
        // The parent's values are set before the child joins and the child's own values after, so
        // the displayed values must be right after either kind of change.
        parent->addChild(child);
        child->setOpacity(c.childOpacity);
        child->setColor(c.childColor);

        EXPECT_EQ(child->getDisplayedOpacity(), c.expectedOpacity);
        EXPECT_EQ(child->getDisplayedColor(), c.expectedColor);
        NullRenderer renderer;
        // Starts two levels up, so the values handed to draw have passed through the whole chain
        // and not just one parent.
        grand->visit(renderer, Transform::identity(), 255, Color3B::white());
        EXPECT_EQ(child->drawnOpacity, c.expectedOpacity) << "draw gets the displayed opacity";
        EXPECT_EQ(child->drawnColor, c.expectedColor) << "draw gets the displayed colour";
    }
}

// --- lifecycle ---------------------------------------------------------------

TEST_F(NodeTest, ChildAddedToARunningParentEntersAtOnce) {
    std::vector<std::string> log;
    Probe* parent = Probe::create("p", &log);
    parent->addChild(Probe::create("early", &log));
    EXPECT_TRUE(log.empty()) << "nothing enters off-stage";

    scene->addChild(parent);
    // Each hook runs through the whole subtree, parent first, before the next hook starts. So
    // early has entered by the time p hears didFinish.
    EXPECT_EQ(log, (std::vector<std::string>{"p:enter", "early:enter", "p:didFinish",
                                             "early:didFinish"}));
    EXPECT_TRUE(parent->getChildren()[0]->isRunning());

    log.clear();
    parent->addChild(Probe::create("late", &log));
    EXPECT_EQ(log, (std::vector<std::string>{"late:enter", "late:didFinish"}));

    log.clear();
    // Removal runs in three passes over the subtree: willExit, exit, then cleanup, each parent
    // first. No step has run yet, so the pool still holds these nodes and the pointers stay usable
    // after they leave the scene.
    scene->removeChild(parent);
    EXPECT_EQ(log, (std::vector<std::string>{"p:willExit", "early:willExit", "late:willExit",
                                             "p:exit", "early:exit", "late:exit", "p:cleanup",
                                             "early:cleanup", "late:cleanup"}));
    EXPECT_FALSE(parent->isRunning());
    EXPECT_FALSE(parent->getChildren()[1]->isRunning());
}

// A probe that runs a callback after its enter or exit hook.
class Meddler : public Probe {
public:
    // Builds the object itself because Probe::create would make a plain Probe. Both log and
    // destroyed may be null.
    static Meddler* create(const std::string& name, std::vector<std::string>* log, int* destroyed) {
        auto* m = new Meddler();
        m->setName(name);
        m->log_ = log;
        m->destroyed_ = destroyed;
        m->autorelease();
        return m;
    }
    // Left empty they do nothing. A callback that captures a RefPtr keeps that node alive for as
    // long as this one holds the callback.
    std::function<void(Meddler*)> atEnter, atExit;
    void onEnter() override {
        // The base hook goes first, so the log line is written before the callback changes the
        // tree.
        Probe::onEnter();
        // Calling an empty std::function throws, hence the test before the call; onExit has the
        // same one.
        if (atEnter) atEnter(this);
    }
    void onExit() override {
        Probe::onExit();
        if (atExit) atExit(this);
    }
};

// The child asks for its own removal while a removal is already under way. However the outer call
// was made, the child must stay alive until its hooks are done, get each hook in order and be
// released once.
TEST_F(NodeTest, ChildLeavingInItsOwnExitHookSurvivesTheRemoval) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. Both nodes are
        // passed since some calls start from the parent and one from the child.
        void (*remove)(Node* parent, Node* child);
    };
    const Case cases[] = {
        {"removeChild", [](Node* p, Node* c) { p->removeChild(c, true); }},
        {"removeChildByTag", [](Node* p, Node*) { p->removeChildByTag(5, true); }},
        {"removeAllChildrenWithCleanup", [](Node* p, Node*) { p->removeAllChildrenWithCleanup(true); }},
        {"removeFromParent", [](Node*, Node* c) { c->removeFromParent(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> log;
        int destroyed = 0;
        Node* parent = Node::create();
        scene->addChild(parent);
        Meddler* child = Meddler::create("l", &log, &destroyed);
        child->atExit = [](Meddler* m) { m->removeFromParent(); };
        parent->addChild(child, 0, 5);
        // Once the pool has let go, dropping the parent's reference too early would destroy the
        // child inside its own exit hook.
        step();  // only the parent owns the child now
        log.clear();
        c.remove(parent, child);
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(parent->getChildrenCount(), 0u);
        // Guards the indexing and back() below, which need entries to exist. The exact length is
        // left open.
        ASSERT_GE(log.size(), 3u);
        EXPECT_EQ(log[0], "l:willExit");
        EXPECT_EQ(log[1], "l:exit");
        // The nested removal must not send exit a second time.
        EXPECT_EQ(std::count(log.begin(), log.end(), "l:exit"), 1);
        EXPECT_EQ(log.back(), "l:cleanup");
        scene->removeChild(parent);
    }
}

TEST_F(NodeTest, ChildRemovedByASiblingsHookMissesTheRestOfTheWalk) {
    struct Case {
        bool entering;  // a's enter hook removes b while the parent enters; else its exit hook
        const char* hook;
        long times;  // how often b sees it
    };
    // On entry a is reached first and detaches b, so the walk has to skip b and b never enters. On
    // exit the nested removal sends b its one exit, and the outer walk must not send another.
    const Case cases[] = {
        {true, "b:enter", 0},
        {false, "b:exit", 1},  // from its own removal only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hook);
        std::vector<std::string> log;
        // The references to parent and b keep both valid after they have lost their parents, when
        // the checks below still read them.
        RefPtr<Node> parent(Node::create());
        Meddler* a = Meddler::create("a", &log, nullptr);
        RefPtr<Probe> b(Probe::create("b", &log));
        parent->addChild(a);
        parent->addChild(b.get());
        if (!c.entering) scene->addChild(parent.get());
        (c.entering ? a->atEnter : a->atExit) = [b](Meddler*) { b->removeFromParentAndCleanup(false); };
        // In the exit case this drops the lines from entering the scene, leaving only what the
        // removal logs.
        log.clear();
        if (c.entering)
            scene->addChild(parent.get());
        else
            scene->removeChild(parent.get(), false);
        EXPECT_EQ(b->getParent(), nullptr);
        EXPECT_FALSE(b->isRunning());
        EXPECT_EQ(std::count(log.begin(), log.end(), std::string(c.hook)), c.times);
        // Drops the reference to b that the callback captured. It also keeps the callback from
        // running again when the parent is removed below.
        a->atEnter = a->atExit = nullptr;
        if (c.entering) scene->removeChild(parent.get());
    }
}

TEST_F(NodeTest, NodeLeavesSchedulerDispatcherAndActionsWhenDestroyed) {
    int destroyed = 0;
    {
        Probe* p = Probe::counted("p", &destroyed);
        // This becomes the last reference once the pool drains, so the closing brace is the exact
        // moment of destruction.
        RefPtr<Probe> keep(p);
        p->schedule(&Probe::tick, 0.5f);
        // The update hook does not show in timerCount: the count below is 1, for the tick timer
        // alone.
        p->scheduleUpdate();
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            TouchListener::create(), p);
        EXPECT_EQ(director->getScheduler()->timerCount(), 1u);
        EXPECT_EQ(director->getEventDispatcher()->listenerCount(), 1u);
        step();  // drains the pool; keep holds it
        EXPECT_EQ(destroyed, 0);
    }
    // Reaching 1 shows that neither the scheduler nor the dispatcher keeps the node alive; a
    // strong reference in either would hold it at 0.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(director->getScheduler()->timerCount(), 0u);
    EXPECT_EQ(director->getEventDispatcher()->listenerCount(), 0u);
    step();  // a dangling update hook would crash here
}

TEST_F(NodeTest, CleanupEndsActionsTimersAndListenersOfTheSubtree) {
    Node* parent = Node::create();
    Probe* child = Probe::create("c", nullptr);
    parent->addChild(child);
    scene->addChild(parent);
    child->schedule(&Probe::tick, 0.1f);
    child->runAction(MoveTo::create(1, Point(5, 5)));
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        KeyboardListener::create(), child);

    // Called directly on the parent with the tree still in place, and checked on the child:
    // cleanup has to descend, and it does not depend on the node being removed.
    parent->cleanup();
    EXPECT_FALSE(child->isScheduled(&Probe::tick));
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(director->getEventDispatcher()->listenerCount(), 0u);
}

TEST_F(NodeTest, IsLayer) {
    struct Case {
        Node* node;
        bool layer;
    };
    // Types built on Layer count as layers, and a null pointer gives false without being followed.
    // No step runs in this test, so the pool keeps all of these nodes until the loop is done.
    const Case cases[] = {
        {Node::create(), false},
        {Scene::create(), false},
        {Sprite::create(), false},
        {Layer::create(), true},
        {LayerColor::create(Color4B(0, 0, 0, 255)), true},
        {Menu::create(), true},
        {nullptr, false},
    };
    for (const Case& c : cases) EXPECT_EQ(isLayer(c.node), c.layer);
}

// --- ownership ---------------------------------------------------------------

TEST_F(NodeTest, UnownedNodesGoAtTheEndOfTheFrameOwnedOnesStay) {
    int destroyed = 0;
    // The returned pointer is dropped on purpose, since nothing may use it after the next step.
    Probe::counted("loose", &destroyed);  // owned by nobody but the pool
    Probe* child = Probe::counted("child", &destroyed);
    scene->addChild(child);
    step();
    EXPECT_EQ(destroyed, 1) << "the loose node went with the pool";
    EXPECT_EQ(scene->getChildrenCount(), 1u);

    // The pool gave up its reference in the step above, so the child is destroyed inside
    // removeChild and needs no further step.
    scene->removeChild(child);
    EXPECT_EQ(destroyed, 2) << "the parent held the last reference";
}

TEST_F(NodeTest, ReplacingTheSceneReleasesItsWholeTree) {
    int destroyed = 0;
    Probe* parent = Probe::counted("p", &destroyed);
    Probe* child = Probe::counted("c", &destroyed);
    parent->addChild(child);
    scene->addChild(parent);
    child->runAction(MoveTo::create(5, Point(1, 1)));  // actions belong to their node
    step();

    // The count is read after a full step, by when the swap must be done and the old scene
    // released together with parent and child.
    director->replaceScene(Scene::create());
    step();
    EXPECT_EQ(destroyed, 2);
}

}  // namespace
