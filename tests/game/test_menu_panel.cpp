// MenuPanel: activation at touch-down, the second activation of a tap on
// release, slides between buttons, touches passing on, the cases where the
// panel takes nothing, the invalid-state reports, and the panel kept alive
// while a button's callback tears it down.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "headless/HeadlessRuntime.h"
#include "toolkit/MenuPanel.h"

using engine::Director;
using engine::Point;
using engine::Rect;
using engine::TouchPhase;

namespace {

// A button covering a rectangle of the window; counts its activations and
// runs an optional extra action on each.
class Button : public engine::MenuItem {
public:
    // The counter belongs to the caller and must stay valid as long as the button can be pressed.
    static Button* create(int* presses, std::function<void()> onPress = {}) {
        auto* button = new Button();
        button->initWithCallback([presses, onPress](engine::Ref*) {
            // Counted before the extra action runs, so the action can read which press it is in;
            // the teardown test depends on this.
            ++*presses;
            if (onPress) onPress();
        });
        button->autorelease();
        return button;
    }
    // Places the button over worldRect once the panel stands where it will be.
    void cover(const Rect& worldRect) {
        // With the anchor in the lower left corner, the position set below is the rectangle's
        // origin.
        setAnchorPoint(Point(0, 0));
        setContentSize(worldRect.size);
        // Goes through the parent, so the button must already be in its panel. The conversion
        // takes out the panel's own offset.
        setPosition(getParent()->convertToNodeSpace(worldRect.origin));
    }
    ~Button() override {
        // The flag is optional: buttons that no test watches leave the pointer null.
        if (destroyed) *destroyed = true;
    }
    bool* destroyed = nullptr;
};

// A panel that reports its own destruction.
class WatchedPanel : public MenuPanel {
public:
    static WatchedPanel* create(const std::vector<engine::MenuItem*>& items, bool* destroyed) {
        auto* panel = new WatchedPanel();
        // Set before the initialisation, because the destructor writes through this pointer
        // without a check and also runs when initWithArray() fails.
        panel->destroyed_ = destroyed;
        if (!panel->initWithArray(items)) {
            delete panel;
            return nullptr;
        }
        panel->autorelease();
        return panel;
    }
    ~WatchedPanel() override { *destroyed_ = true; }

private:
    bool* destroyed_ = nullptr;
};

// Button A spans y 600..700, button B y 480..580, both wider than the window;
// the gap between them and everything above 700 are free.
const Rect kRectA(-50, 600, 3100, 100);
// Both rectangles reach from x = -50 to 3050, so in the tests below only y decides which button is
// hit, and x is left to the tap filter.
const Rect kRectB(-50, 480, 3100, 100);
// Heights in the middle of A (600 to 700) and of B (480 to 580); the third, 900, lies above both.
constexpr float kOnA = 650;
constexpr float kOnB = 530;
constexpr float kBeside = 900;

class MenuPanelTest : public ::testing::Test {
protected:
    // A width of 768 makes the scale of the tap band 1, so the plain limits 100 and 700 hold.
    void SetUp() override { build(768); }

    // A fresh engine with a window windowWidth wide, the panel with A and B in
    // a running scene, one frame run.
    void build(float windowWidth) {
        // The old runtime has to go first. The assignment below builds the new one before it would
        // destroy the old one, and for that moment two would share one engine.
        runtime.reset();
        host::HeadlessRuntime::Options options;
        options.viewWidth = windowWidth;
        runtime = std::make_unique<host::HeadlessRuntime>(options);
        director = Director::getInstance();
        // The design width equals the view width, so view x and engine x are the same number and
        // only y needs turning round.
        director->getOpenGLView()->setDesignResolutionSize(windowWidth, 1024,
                                                           engine::ResolutionPolicy::ExactFit);
        // A test may call build() many times, and the counts must not carry over.
        pressesA = pressesB = 0;
        a = Button::create(&pressesA);
        b = Button::create(&pressesB);
        panel = MenuPanel::createWithArray({a, b});
        ASSERT_NE(panel, nullptr);
        // The buttons are placed only now because cover() needs the panel as their parent.
        a->cover(kRectA);
        b->cover(kRectB);
        scene = engine::Scene::create();
        scene->addChild(panel);
        runtime->runScene(scene);
        // The scene starts running in this frame; touches sent earlier would not find the panel.
        runtime->step();
        // Drops whatever the setup logged, so a test can ask for an empty log and mean its own
        // actions.
        runtime->clearLog();
    }

    // Touches in engine units (origin bottom left).
    void touch(TouchPhase phase, float x, float y, int id = 0) {
        // The runtime counts y from the top of the view, the tests from the bottom: 650 is sent as
        // 374.
        const float viewY = 1024 - y;
        switch (phase) {
            case TouchPhase::Began: runtime->touchDown(x, viewY, id); break;
            case TouchPhase::Moved: runtime->touchMove(x, viewY, id); break;
            case TouchPhase::Ended: runtime->touchUp(x, viewY, id); break;
            case TouchPhase::Cancelled: runtime->touchCancel(x, viewY, id); break;
        }
    }
    // Down at (x1, y), one frame, up at (x2, y).
    void press(float x1, float x2, float y) {
        touch(TouchPhase::Began, x1, y);
        runtime->step();
        touch(TouchPhase::Ended, x2, y);
        runtime->step();
    }
    const std::vector<std::string>& log() const { return runtime->logLines(); }

    // Owns the engine. The raw pointers below refer to objects inside it and are replaced by the
    // next build().
    std::unique_ptr<host::HeadlessRuntime> runtime;
    Director* director = nullptr;
    engine::Scene* scene = nullptr;
    MenuPanel* panel = nullptr;
    Button* a = nullptr;
    Button* b = nullptr;
    int pressesA = 0;
    int pressesB = 0;
};

TEST_F(MenuPanelTest, StandsAtTheWindowCentreWithItsItemsInOrder) {
    // The centre of the 768 by 1024 window. The buttons are therefore placed through a conversion
    // and not by window coordinates.
    EXPECT_EQ(panel->getPosition(), Point(384, 512));
    EXPECT_EQ(panel->getContentSize(), engine::Size(768, 1024));
    EXPECT_TRUE(panel->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(panel->getAnchorPoint(), Point(0.5f, 0.5f));
    ASSERT_EQ(panel->getChildrenCount(), 2u);
    EXPECT_EQ(panel->getChildren()[0], a);
    EXPECT_EQ(a->getLocalZOrder(), 0);
    // The z order follows the place in the list: 0 for the first item, 1 for the second.
    EXPECT_EQ(b->getLocalZOrder(), 1);
    EXPECT_EQ(a->getTag(), engine::Node::INVALID_TAG);
    EXPECT_EQ(panel->getSelectedItem(), nullptr);
    EXPECT_EQ(panel->getState(), engine::Menu::State::Waiting);
    EXPECT_TRUE(panel->isEnabled());
    EXPECT_TRUE(panel->isCascadeOpacityEnabled());
    EXPECT_TRUE(panel->isCascadeColorEnabled());
    // An empty list is accepted and gives a panel without buttons, not null.
    EXPECT_NE(MenuPanel::createWithArray({}), nullptr);
}

TEST_F(MenuPanelTest, ActivatesAtTouchDownAndAgainOnATapRelease) {
    touch(TouchPhase::Began, 300, kOnA);
    EXPECT_EQ(pressesA, 1) << "the button acts as the finger comes down";
    EXPECT_TRUE(a->isSelected());
    EXPECT_EQ(panel->getState(), engine::Menu::State::TrackingTouch);
    // A frame with the finger held down, to show that the activation is not repeated while it
    // rests there.
    runtime->step();
    EXPECT_EQ(pressesA, 1);

    touch(TouchPhase::Ended, 300, kOnA);
    EXPECT_EQ(pressesA, 2) << "a tap acts a second time on release";
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(panel->getState(), engine::Menu::State::Waiting);
    // State and selection part ways here: the panel is waiting again and A is no longer
    // highlighted, but the pointer to it is kept.
    EXPECT_EQ(panel->getSelectedItem(), a) << "the item stays recorded until the next touch-down";
    EXPECT_EQ(pressesB, 0);
}

// Release x against press x: whole units 0, 1, 9 or 10 apart (either way)
// at the edges of the 100..700 band.
TEST_F(MenuPanelTest, SecondActivationFollowsTheTapFilter) {
    // With no difference the release acts at any x. From 1 to 9 units it acts only when the
    // release lies strictly between 100 and 700. From 10 units on it does not act. So a press at
    // 92 released at 101 counts, and one at 99 released at 100 does not.
    struct Case {
        float releaseX;
        int difference;
        bool again;
    };
    const Case cases[] = {
        {100, 0, true},   {101, 0, true},   {699, 0, true},   {700, 0, true},
        {100, 1, false},  {101, 1, true},   {699, 1, true},   {700, 1, false},
        {100, 9, false},  {101, 9, true},   {699, 9, true},   {700, 9, false},
        {100, 10, false}, {101, 10, false}, {699, 10, false}, {700, 10, false},
    };
    for (const Case& c : cases) {
        // Tries the press on either side of the release, since only the size of the difference
        // matters. For a difference of 0 both rounds are the same.
        for (int sign : {1, -1}) {
            const float pressX = c.releaseX - sign * c.difference;
            SCOPED_TRACE("press " + std::to_string(pressX) + " release " +
                         std::to_string(c.releaseX));
            pressesA = 0;
            press(pressX, c.releaseX, kOnA);
            // One activation comes from the touch-down in either case; the filter decides about
            // the second.
            EXPECT_EQ(pressesA, c.again ? 2 : 1);
        }
    }
}

TEST_F(MenuPanelTest, WholeUnitsComeFromTruncationTowardZero) {
    // The last row tells truncation from rounding down. Rounded down, -0.9 would be -1 and 0.9
    // would be 0, a difference of 1 with a release outside the band, and so no second activation.
    struct Case {
        float pressX;
        float releaseX;
        bool again;
    };
    const Case cases[] = {
        {10.9f, 11.1f, false},   // |d| = 1 but the release lies below 100
        {10.1f, 10.9f, true},    // same whole unit: any x
        {300.9f, 301.1f, true},  // |d| = 1 inside the band
        {99.9f, 100.1f, true},   // the band test uses the exact release x
        {700.9f, 699.9f, true},
        {690.5f, 700.2f, false},  // |d| = 10
        {-0.9f, 0.9f, true},      // both truncate to 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("press " + std::to_string(c.pressX) + " release " +
                     std::to_string(c.releaseX));
        pressesA = 0;
        press(c.pressX, c.releaseX, kOnA);
        EXPECT_EQ(pressesA, c.again ? 2 : 1);
    }
}

// The band scales with the window width over 768.
TEST_F(MenuPanelTest, TapBandScalesWithTheWindowWidth) {
    // At width 1536 the scale is 2 and the band runs from 200 to 1400; at 384 it is 0.5, from 50
    // to 350. The limits themselves are outside. A release at 150 would pass the unscaled band but
    // fails in the wide window.
    struct Case {
        float windowWidth;
        float releaseX;
        bool again;
    };
    const Case cases[] = {
        {1536, 150, false}, {1536, 201, true}, {1536, 1399, true},
        {1536, 1400, false}, {384, 50, false}, {384, 51, true},
        {384, 349, true},    {384, 350, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("window " + std::to_string(c.windowWidth) + " release " +
                     std::to_string(c.releaseX));
        build(c.windowWidth);
        // Pressed one unit to the left so that the band decides; with no difference the release
        // would act at any x.
        press(c.releaseX - 1, c.releaseX, kOnA);
        EXPECT_EQ(pressesA, c.again ? 2 : 1);
    }
}

TEST_F(MenuPanelTest, ReleaseActivatesTheButtonUnderTheFingerAfterASlide) {
    // The release acts on the button under the finger at that moment, not on the one first
    // pressed. Only x enters the filter: sliding from 650 down to 530 with x unchanged still
    // counts, while 20 units sideways does not.
    struct Case {
        const char* name;
        std::vector<Point> moves;
        Point release;
        int expectA;
        int expectB;
    };
    const Case cases[] = {
        {"down to B", {{300, 600}, {300, kOnB}}, {300, kOnB}, 1, 1},
        {"off every button", {{300, 590}}, {300, 590}, 1, 0},
        {"off the top", {{300, kBeside}}, {300, kBeside}, 1, 0},
        {"to B and back", {{300, kOnB}, {300, kOnA}}, {300, kOnA}, 2, 0},
        {"to B, released 20 units aside", {{300, kOnB}}, {320, kOnB}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pressesA = pressesB = 0;
        touch(TouchPhase::Began, 300, kOnA);
        for (Point p : c.moves) {
            runtime->step();
            touch(TouchPhase::Moved, p.x, p.y);
        }
        // The single activation is A's, from the touch-down. Crossing onto B selects it without
        // pressing it.
        EXPECT_EQ(pressesA + pressesB, 1) << "a move activates nothing";
        touch(TouchPhase::Ended, c.release.x, c.release.y);
        EXPECT_EQ(pressesA, c.expectA);
        EXPECT_EQ(pressesB, c.expectB);
        EXPECT_FALSE(a->isSelected());
        EXPECT_FALSE(b->isSelected());
        runtime->step();
    }
}

TEST_F(MenuPanelTest, CancelUnselectsAndActivatesNothing) {
    // Cancels once on the button first pressed and once after sliding to the other, so that either
    // one may be the selected item.
    for (float moveTo : {kOnA, kOnB}) {
        SCOPED_TRACE(moveTo);
        pressesA = pressesB = 0;
        touch(TouchPhase::Began, 300, kOnA);
        touch(TouchPhase::Moved, 300, moveTo);
        ASSERT_TRUE(a->isSelected() || b->isSelected());
        touch(TouchPhase::Cancelled, 300, moveTo);
        EXPECT_FALSE(a->isSelected());
        EXPECT_FALSE(b->isSelected());
        // The press from the touch-down stands; cancelling does not take it back and adds no
        // second one.
        EXPECT_EQ(pressesA, 1);
        EXPECT_EQ(pressesB, 0);
        EXPECT_EQ(panel->getState(), engine::Menu::State::Waiting);
    }
    // Cancelling a tracked touch is a normal end, so no invalid state is reported.
    EXPECT_TRUE(log().empty());
}

TEST_F(MenuPanelTest, TouchesGoOnToTheListenerBelow) {
    std::vector<TouchPhase> seen;
    auto* below = engine::Layer::create();
    // Behind the panel, so the panel is asked first and the layer sees only what it lets through.
    scene->addChild(below, -1);
    auto* listener = engine::TouchListener::create();
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        seen.push_back(TouchPhase::Began);
        return true;
    };
    listener->onTouchMoved = [&](engine::Touch*, engine::Event*) {
        seen.push_back(TouchPhase::Moved);
    };
    listener->onTouchEnded = [&](engine::Touch*, engine::Event*) {
        seen.push_back(TouchPhase::Ended);
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, below);

    for (float y : {kOnA, kBeside}) {
        SCOPED_TRACE(y);
        seen.clear();
        touch(TouchPhase::Began, 300, y);
        touch(TouchPhase::Moved, 301, y);
        touch(TouchPhase::Ended, 301, y);
        const std::vector<TouchPhase> all{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended};
        EXPECT_EQ(seen, all);
    }
    // Both activations come from the first round: one at touch-down, one at the release, where a
    // difference of 1 at x = 301 lies inside the band. The round beside the buttons adds none.
    EXPECT_EQ(pressesA, 2) << "the panel acted on the touch it let through";
}

TEST_F(MenuPanelTest, TakesNoTouchWhenHiddenDisabledOrMissed) {
    struct Case {
        const char* name;
        // The actions read the fixture's pointers when they are called, so they reach the objects
        // of the latest build() although the table was made before it.
        std::function<void()> setUp;
        float y;
    };
    const Case cases[] = {
        {"panel hidden", [this] { panel->setVisible(false); }, kOnA},
        {"panel disabled", [this] { panel->setEnabled(false); }, kOnA},
        {"ancestor hidden", [this] { scene->setVisible(false); }, kOnA},
        {"button hidden", [this] { a->setVisible(false); }, kOnA},
        {"button disabled", [this] { a->setEnabled(false); }, kOnA},
        {"beside every button", [] {}, kBeside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new panel for each case, because hiding or disabling would otherwise last into the
        // next one.
        build(768);
        c.setUp();
        press(300, 300, c.y);
        EXPECT_EQ(pressesA + pressesB, 0);
        EXPECT_EQ(panel->getState(), engine::Menu::State::Waiting);
        // Null here, unlike after a completed tap, shows that no item was ever recorded.
        EXPECT_EQ(panel->getSelectedItem(), nullptr);
        EXPECT_TRUE(log().empty()) << "the end of an untaken touch never reaches the panel";
        EXPECT_EQ(panel->getBeganX(), 300) << "every touch-down is recorded";
    }
}

// A second finger is not taken while one is tracked, but its touch-down
// still overwrites the recorded press x.
TEST_F(MenuPanelTest, SecondFingerIsNotTakenButMovesThePressX) {
    touch(TouchPhase::Began, 300, kOnA, 0);
    touch(TouchPhase::Began, 500, kOnB, 1);
    EXPECT_EQ(pressesB, 0);
    EXPECT_EQ(panel->getBeganX(), 500);
    // This finger was not taken, so its lift reaches no handler of the panel; it neither ends the
    // tracking of the first finger nor logs anything.
    touch(TouchPhase::Ended, 500, kOnB, 1);
    touch(TouchPhase::Ended, 300, kOnA, 0);
    EXPECT_EQ(pressesA, 1) << "d = 300 - 500 is no tap";
    EXPECT_EQ(pressesB, 0);
    EXPECT_TRUE(log().empty());
}

// Handlers reached while no touch is tracked report and carry on.
TEST_F(MenuPanelTest, InvalidStateIsReportedAndTheHandlerGoesOn) {
    struct Case {
        TouchPhase phase;
        float y;
        const char* message;
        const char* function;
        // The stray release still acts: its x of 300 equals the recorded press x, so the filter
        // accepts it and A goes from 2 to 3. The move and the cancel leave the count at 2.
        int expectA;  // after one tap (2) and the stray call
        bool selectedB;
    };
    const Case cases[] = {
        {TouchPhase::Moved, kOnB, "[Menu ccTouchMoved] -- invalid state", "onTouchMoved", 2, true},
        {TouchPhase::Ended, kOnA, "[Menu ccTouchEnded] -- invalid state", "onTouchEnded", 3, false},
        {TouchPhase::Cancelled, kOnA, "[Menu ccTouchCancelled] -- invalid state",
         "onTouchCancelled", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        build(768);
        // A finished tap leaves the panel waiting with A still recorded, which is the state the
        // stray call then meets.
        press(300, 300, kOnA);
        ASSERT_EQ(pressesA, 2);
        ASSERT_TRUE(log().empty());

        engine::Touch stray(7, Point(300, c.y));
        engine::Event event;
        // The handlers are called directly, because the dispatcher does not deliver events of a
        // touch that the panel never took.
        if (c.phase == TouchPhase::Moved) panel->onTouchMoved(&stray, &event);
        if (c.phase == TouchPhase::Ended) panel->onTouchEnded(&stray, &event);
        if (c.phase == TouchPhase::Cancelled) panel->onTouchCancelled(&stray, &event);

        // Each report is two lines: the message first, then the place, with file, function and
        // line.
        ASSERT_EQ(log().size(), 2u);
        EXPECT_EQ(log()[0], std::string("Assert failed: ") + c.message);
        EXPECT_NE(log()[1].find("MenuPanel.cpp"), std::string::npos) << log()[1];
        EXPECT_NE(log()[1].find(c.function), std::string::npos) << log()[1];
        EXPECT_NE(log()[1].find("line"), std::string::npos) << log()[1];
        EXPECT_EQ(pressesA, c.expectA);
        EXPECT_FALSE(a->isSelected());
        // The stray move selects the button under it although nothing is tracked, and the state
        // stays at waiting.
        EXPECT_EQ(b->isSelected(), c.selectedB);
        EXPECT_EQ(panel->getState(), engine::Menu::State::Waiting);
    }
}

// A callback that removes the panel (or its own button) from the scene: the
// panel and button stay alive until the handler is done, then go.
TEST_F(MenuPanelTest, CallbackMayTearThePanelDown) {
    struct Case {
        const char* name;
        bool removePanel;  // else the button removes itself
        int onPress;       // 1: at touch-down, 2: at the tap release
    };
    const Case cases[] = {
        {"panel at touch-down", true, 1},
        {"panel at release", true, 2},
        {"button at touch-down", false, 1},
        {"button at release", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(768);
        // The flags are local to one round of the loop, while the destructors write to them
        // through pointers. The runtime is therefore reset at the end of the round.
        bool panelGone = false;
        bool buttonGone = false;
        bool aliveInCallback = false;
        int presses = 0;
        // Declared before the callback that captures them by reference, and filled in afterwards;
        // they are set by the time a touch can run it.
        Button* button = nullptr;
        WatchedPanel* watched = nullptr;
        button = Button::create(&presses, [&] {
            // Acts on the chosen press alone: 1 is the touch-down, 2 the release of the same tap.
            if (presses != c.onPress) return;
            if (c.removePanel)
                watched->removeFromParent();
            else
                button->removeFromParent();
            // Read straight after the removal and still inside the callback, when the scene no
            // longer holds the object. Both flags must still be false.
            aliveInCallback = !panelGone && !buttonGone;
        });
        button->destroyed = &buttonGone;
        watched = WatchedPanel::create({button}, &panelGone);
        button->cover(kRectA);
        // In front of the fixture's own panel, whose button A covers the same rectangle. A's
        // presses go to a different counter and do not disturb this one.
        scene->addChild(watched, 1);
        runtime->step();

        // A complete tap in all cases, so that after a removal at touch-down the release still
        // arrives and has to do nothing.
        touch(TouchPhase::Began, 300, kOnA);
        runtime->step();
        touch(TouchPhase::Ended, 300, kOnA);
        runtime->step();

        EXPECT_EQ(presses, c.onPress) << "nothing acts once the button is gone";
        EXPECT_TRUE(aliveInCallback);
        EXPECT_TRUE(buttonGone);
        // Removing the panel destroys it together with its button; removing the button leaves the
        // panel in the scene.
        EXPECT_EQ(panelGone, c.removePanel);
        if (!c.removePanel) {
            // The recorded item normally outlasts the tap, but here it has been destroyed, so the
            // panel must have let go of the pointer.
            EXPECT_EQ(watched->getSelectedItem(), nullptr);
            EXPECT_EQ(watched->getState(), engine::Menu::State::Waiting);
        }
        runtime.reset();  // while the flags above still exist
    }
}

}  // namespace
