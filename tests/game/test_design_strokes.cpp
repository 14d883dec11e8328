// The stroke mechanic through real touch dispatch on style 1's first stroke:
// the state-transition table (awaiting, drawing, middle reached, end reached
// against each kind of event), the trail's stamps and where they lie, the
// wrong-stroke sound once per touch, what a touch-up, a cancelled touch and a
// second finger leave behind, and the touch point in the layer's own units.
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CombFixture.h"
#include "engine/base/Random.h"

namespace {

// The first sound is expected when a move starts a stroke, the second when a move leaves the
// corridor before the end point has been reached.
constexpr const char* kStart = "other button.mp3";
constexpr const char* kWrong = "incorrect.mp3";
using Sounds = std::vector<std::string>;
using P = engine::Point;

class DesignStrokesTest : public CombTest {
protected:
    // Each test begins on style 1 with stroke 1 waiting. Tests that loop over cases call
    // showDesign again, so that phases held from one case cannot reach the next.
    void SetUp() override {
        CombTest::SetUp();
        showDesign(1);
    }
    void TearDown() override {
        // Done before the base teardown: the source from countDraws captures this fixture, and the
        // one in the Draw_Line test refers to a local that is gone once the test body returns, so
        // neither may be drawn from again.
        engine::setRandomSource({});
        CombTest::TearDown();
    }
    // Style 1, stroke 1: straight up the middle; the corridor's box spans
    // x 356 to 396 and y 377 to 617.
    P dot1() { return layout(1).dot1Position; }  // (375, 597)
    P dot2() { return layout(1).dot2Position; }  // (377, 495)
    P dot3() { return layout(1).dot3Position; }  // (377, 395)
    // Off the corridor on both axes: x 150 lies short of 356 and y 900 lies past 617.
    static constexpr P kOutside{150, 900};

    // Counts the random draws from here on (each stamp takes one).
    int* countDraws() {
        draws_ = 0;
        engine::setRandomSource([this] { return static_cast<uint32_t>(++draws_ * 7); });
        // Points at the member, so a test that reads *draws later gets the live count. A second
        // call restarts the same counter from zero.
        return &draws_;
    }
    // Tests read this as the sign of a completed stroke: an abandoned one goes back to the same
    // zero phases but leaves its guides in place.
    bool parked(const engine::Node* guide) {
        return guide->getPosition() == P(HairDesignScene::GuideParkCoordinate,
                                         HairDesignScene::GuideParkCoordinate);
    }

    int draws_ = 0;
};

// --- the state-transition table ----------------------------------------------

enum class State { Awaiting, Drawing, MiddleReached, EndReached };
enum class Event { MoveInStart, MoveOutOfCorridor, MoveOverMiddle, MoveOverEnd, TouchUp, Cancel };

// What one event leaves behind. The sounds are those of the event alone, not of the moves that led
// to the starting state.
struct Outcome {
    // phase is designPhase: 0 while a stroke is awaited, 1 while one is drawn. The other two turn
    // 1 once the middle and the end point are reached.
    int phase, dot2Phase, dot3Phase;
    Sounds sounds;
    bool canvasEmpty;
};

struct Transition {
    State from;
    Event event;
    Outcome to;
};

const char* nameOf(State s) {
    // Indexed by the enumerator's value, so the names must stay in the order of State, with one
    // for each enumerator.
    const char* names[] = {"awaiting", "drawing", "middle reached", "end reached"};
    return names[static_cast<int>(s)];
}
const char* nameOf(Event e) {
    const char* names[] = {"move in start", "move out",  "move over middle",
                           "move over end", "touch-up", "cancel"};
    return names[static_cast<int>(e)];
}

TEST_F(DesignStrokesTest, StateTransitionTable) {
    using S = State;
    using E = Event;
    // Six events for each of the four states, 24 rows in all. A new state or event needs its full
    // set of rows, or the missing pairs go unchecked.
    const Transition table[] = {
        {S::Awaiting, E::MoveInStart, {1, 0, 0, {kStart}, true}},
        {S::Awaiting, E::MoveOutOfCorridor, {0, 0, 0, {}, true}},
        {S::Awaiting, E::MoveOverMiddle, {0, 0, 0, {}, true}},
        {S::Awaiting, E::MoveOverEnd, {0, 0, 0, {}, true}},
        {S::Awaiting, E::TouchUp, {0, 0, 0, {}, true}},
        {S::Awaiting, E::Cancel, {0, 0, 0, {}, true}},

        {S::Drawing, E::MoveInStart, {1, 0, 0, {}, false}},
        {S::Drawing, E::MoveOutOfCorridor, {0, 0, 0, {kWrong}, true}},
        {S::Drawing, E::MoveOverMiddle, {1, 1, 0, {}, false}},
        {S::Drawing, E::MoveOverEnd, {1, 0, 0, {}, false}},  // the end needs the middle
        {S::Drawing, E::TouchUp, {0, 0, 0, {}, true}},
        {S::Drawing, E::Cancel, {1, 0, 0, {}, false}},

        {S::MiddleReached, E::MoveInStart, {1, 1, 0, {}, false}},
        {S::MiddleReached, E::MoveOutOfCorridor, {0, 0, 0, {kWrong}, true}},
        {S::MiddleReached, E::MoveOverMiddle, {1, 1, 0, {}, false}},
        {S::MiddleReached, E::MoveOverEnd, {1, 1, 1, {}, false}},
        {S::MiddleReached, E::TouchUp, {0, 1, 0, {}, true}},  // the middle is held
        {S::MiddleReached, E::Cancel, {1, 1, 0, {}, false}},

        {S::EndReached, E::MoveInStart, {1, 1, 1, {}, false}},
        {S::EndReached, E::MoveOutOfCorridor, {0, 0, 1, {}, true}},  // wiped silently
        {S::EndReached, E::MoveOverMiddle, {1, 1, 1, {}, false}},
        {S::EndReached, E::MoveOverEnd, {1, 1, 1, {}, false}},
        {S::EndReached, E::TouchUp, {0, 0, 0, {}, true}},  // the completion ran
        {S::EndReached, E::Cancel, {1, 1, 1, {}, false}},
    };
    for (const Transition& t : table) {
        SCOPED_TRACE(testing::Message() << nameOf(t.from) << " x " << nameOf(t.event));
        showDesign(1);
        HairDesignScene* d = design();
        down(dot1());
        // Three units are enough to leave stamps, so the later rows can tell a kept trail from a
        // wiped one. The first row moves zero units instead: the stroke starts, yet the canvas
        // stays empty.
        if (t.from != S::Awaiting) move(dot1() + P(0, -3));
        // The end state passes through the middle too, since the end point does not count before
        // the middle has been reached.
        if (t.from == S::MiddleReached || t.from == S::EndReached) move(dot2());
        if (t.from == S::EndReached) move(dot3());
        // Taken after the approach, so the start sound of the move that began the stroke is not
        // charged to the event under test.
        const std::size_t before = effectsPlayed().size();

        switch (t.event) {
            case E::MoveInStart: move(dot1()); break;
            case E::MoveOutOfCorridor: move(kOutside); break;
            case E::MoveOverMiddle: move(dot2()); break;
            case E::MoveOverEnd: move(dot3()); break;
            // The lift is at the start point whatever state was reached. The row for the end state
            // still completes, so the phases decide and not the place of the lift.
            case E::TouchUp: up(dot1()); break;
            case E::Cancel: cancel(dot1()); break;
        }
        EXPECT_EQ(d->designPhase, t.to.phase);
        EXPECT_EQ(d->dot2Phase, t.to.dot2Phase);
        EXPECT_EQ(d->dot3Phase, t.to.dot3Phase);
        EXPECT_EQ(effectsSince(before), t.to.sounds);
        EXPECT_EQ(canvasEmpty(), t.to.canvasEmpty);
        // The phases alone cannot show completion: lifting while awaiting gives 0, 0, 0 as well.
        // The parked guide tells the two apart.
        const bool completed = t.from == S::EndReached && t.event == E::TouchUp;
        EXPECT_EQ(parked(d->guideDot1), completed);
    }
}

// --- the trail -----------------------------------------------------------------

struct SegmentCase {
    const char* name;
    P start, end;
    int stamps;  // floor of the distance; none up to 1
};

// Calls Draw_Line directly with both ends of the segment set by hand, so neither the corridor nor
// a touch has a part in the result.
TEST_F(DesignStrokesTest, DrawLineStampsOncePerUnitWithARandomTurn) {
    const SegmentCase cases[] = {
        {"no length", {100, 300}, {100, 300}, 0},
        {"shorter than one", {100, 300}, {100.9f, 300}, 0},
        {"exactly one", {100, 300}, {101, 300}, 0},
        {"one and a half", {100, 300}, {101.5f, 300}, 1},
        {"ten and a half", {100, 300}, {110.5f, 300}, 10},
        {"diagonal of five", {200, 400}, {203, 404}, 5},
    };
    // The largest 32-bit value checks that the remainder is taken unsigned: read as a signed int
    // it would be -1 and give a turn of -1 instead of 255.
    const uint32_t turns[] = {725, 359, 360, 4294967295u};  // % 360: 5, 359, 0, 255
    for (const SegmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        showDesign(1);
        HairDesignScene* d = design();
        int draws = 0;
        engine::setRandomSource([&] { return turns[draws++ % 4]; });
        // Puts the brush away from every expected stamp, so the position checked below must come
        // from Draw_Line.
        d->strokeBrush->setPosition(-10, -10);
        d->strokeStart = c.start;
        d->strokeEnd = c.end;
        d->Draw_Line();
        EXPECT_EQ(draws, c.stamps);
        // Without a stamp the start must stay where it was. If it followed the finger, a slow
        // stroke made of tiny moves would never paint.
        if (c.stamps == 0) {
            EXPECT_EQ(d->strokeStart, c.start) << "short moves add up";
            EXPECT_TRUE(canvasEmpty());
            continue;
        }
        EXPECT_EQ(d->strokeStart, c.end);
        // The brush stays at the last stamp, shifted by (150, 15), the end
        // point itself unstamped.
        const float d01 = c.start.distance(c.end);
        // Stamps lie at 0, 1, 2 and so on units along the segment. For ten and a half the last is
        // 9 units in, at (109, 300), which puts the brush at (259, 315).
        const P last = c.start + (c.end - c.start) * ((c.stamps - 1) / d01) + P(150, 15);
        EXPECT_NEAR(d->strokeBrush->getPositionX(), last.x, 1e-3);
        EXPECT_NEAR(d->strokeBrush->getPositionY(), last.y, 1e-3);
        const float expectedTurn[] = {5, 359, 0, 255};
        // The last stamp's draw picks the turn: ten stamps end on index 9 % 4 = 1, so 359, while
        // one or five stamps end on index 0, so 5.
        EXPECT_FLOAT_EQ(d->strokeBrush->getRotation(), expectedTurn[(c.stamps - 1) % 4]);
        EXPECT_GT(canvasAlphaAt(c.start + P(150, 15)), 0) << "the first stamp";
    }
}

TEST_F(DesignStrokesTest, TrailRunsFromTheTouchDownPointFiveLeftAndFifteenAboveTheFinger) {
    // Down below the start point and outside the corridor, then onto the
    // start point: the first move paints one straight run from the touch-down.
    const P below = dot1() + P(0, 100);
    // A touch-down outside the corridor is no wrong stroke. It just fixes where the trail will
    // begin, here y 697.
    down(below);
    int* draws = countDraws();
    move(dot1());
    HairDesignScene* d = design();
    EXPECT_EQ(d->designPhase, 1);
    EXPECT_EQ(*draws, 100);
    // Samples y 712, 647 and 613: the first stamp, one on the way, and the last, which is 99 units
    // along and so one short of the finger's own point.
    for (float y : {below.y + 15, dot1().y + 50, dot1().y + 16})
        EXPECT_GT(canvasAlphaAt(P(dot1().x - 5, y)), 0) << y;
    EXPECT_EQ(canvasAlphaAt(P(dot1().x - 5, dot1().y - 10)), 0) << "nothing below the finger";
    EXPECT_EQ(canvasAlphaAt(P(dot1().x + 30, dot1().y + 50)), 0) << "nothing beside the run";
}

TEST_F(DesignStrokesTest, MovesShorterThanOneUnitAddUpUntilTheNextLongerOne) {
    down(dot1());
    int* draws = countDraws();
    move(dot1() + P(0, -0.5f));
    EXPECT_EQ(design()->designPhase, 1) << "started";
    move(dot1() + P(0, -0.9f));
    EXPECT_EQ(*draws, 0);
    EXPECT_TRUE(canvasEmpty());
    move(dot1() + P(0, -3.2f));
    // The start is still the touch-down, so the gap is 3.2 and gives 3 stamps. Had it moved along
    // with the short steps, the gap would be 3.2 - 0.9 = 2.3 and give 2.
    EXPECT_EQ(*draws, 3) << "the whole gap from the touch-down";
    EXPECT_FALSE(canvasEmpty());
}

// --- sounds, lifts, cancels and fingers -------------------------------------------

TEST_F(DesignStrokesTest, WrongStrokeSoundsOncePerTouchAndAgainAfterALift) {
    down(dot1());
    move(dot1());
    move(kOutside);
    move(dot1());  // started again within the same touch
    EXPECT_EQ(design()->designPhase, 1);
    move(kOutside);
    // Two exits, one sound: the restart within the touch plays the start sound again but does not
    // rearm the wrong one. The lift below does that.
    EXPECT_EQ(played(kWrong), 1);
    EXPECT_EQ(played(kStart), 2);
    up(kOutside);
    down(dot1());
    move(dot1());
    move(kOutside);
    EXPECT_EQ(played(kWrong), 2);
}

TEST_F(DesignStrokesTest, FinishedStrokeCountsOnlyAtTheLiftEvenAfterLeavingTheCorridor) {
    HairDesignScene* d = design();
    drawToEnd(layout(1));
    EXPECT_EQ(d->dot3Phase, 1);
    rt().advance(1.0);  // held still: nothing happens
    EXPECT_EQ(d->designPhase, 1);
    EXPECT_FALSE(parked(d->guideDot1));
    // Leaving after the end wipes the trail and the drawing phase but keeps dot3Phase at 1, which
    // is what lets the lift outside still complete the stroke.
    move(kOutside);
    EXPECT_TRUE(canvasEmpty());
    EXPECT_EQ(played(kWrong), 0);
    up(kOutside);
    EXPECT_TRUE(parked(d->guideCorridor));
    EXPECT_EQ(d->dot3Phase, 0);
    EXPECT_EQ(d->designPhase, 0);
}

TEST_F(DesignStrokesTest, MiddleReachedInOneTouchIsHeldForTheNext) {
    HairDesignScene* d = design();
    down(dot1());
    slide(dot1(), dot2());
    up(dot2());
    EXPECT_EQ(d->dot2Phase, 1);
    // Straight from the start to the end, never over the middle.
    down(dot1());
    move(dot1());
    EXPECT_EQ(d->dot2Phase, 1);
    // One jump from start to end. Without the held middle the same jump leaves dot3Phase at 0, as
    // the table's drawing rows show.
    move(dot3());
    EXPECT_EQ(d->dot3Phase, 1);
    up(dot3());
    EXPECT_TRUE(parked(d->guideDot1)) << "completed";
}

struct CancelCase {
    const char* name;
    bool wrongInCancelledTouch;  // the cancelled touch had already strayed once
    // Ten units apart in each case, so the length painted by the new touch is known.
    P nextDown, nextMove;
    int phase;
    int wrongSounds;
};

TEST_F(DesignStrokesTest, CancelledTouchLeavesItsStrokeForTheNextTouch) {
    const CancelCase cases[] = {
        {"next touch inside the corridor carries on", false, {377, 480}, {377, 470}, 1, 0},
        {"next touch outside abandons it", false, {150, 900}, {150, 890}, 0, 1},
        {"silently when it had strayed", true, {150, 900}, {150, 890}, 0, 1},
    };
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.name);
        showDesign(1);
        HairDesignScene* d = design();
        down(dot1());
        move(dot1() + P(0, -3));
        if (c.wrongInCancelledTouch) {
            move(kOutside);
            move(dot1());
        }
        // Unlike a lift, a cancel resets nothing: the phase and the trail are there for whichever
        // touch comes next.
        cancel(dot1());
        EXPECT_EQ(d->designPhase, 1);
        EXPECT_FALSE(canvasEmpty()) << "the trail stays";

        down(c.nextDown);
        int* draws = countDraws();
        move(c.nextMove);
        EXPECT_EQ(d->designPhase, c.phase);
        // Counted since showDesign. In the last case the 1 is the cancelled touch's own sound: a
        // cancel does not rearm it, so the next touch's exit adds none.
        EXPECT_EQ(played(kWrong), c.wrongSounds);
        if (c.phase == 1) {
            // From y 480 to 470. Had the run gone on from the cancelled touch's last point at 594,
            // it would take 124 stamps.
            EXPECT_EQ(*draws, 10) << "painted from the new touch-down point";
        }
    }
}

TEST_F(DesignStrokesTest, SecondFingersLiftEndsTheFirstFingersStroke) {
    HairDesignScene* d = design();
    drawToEnd(layout(1), 0);
    down({600, 200}, 1);
    // This lift is far from the corridor and belongs to a finger that drew nothing, yet it
    // completes the stroke the first finger had brought to the end.
    up({600, 200}, 1);
    EXPECT_TRUE(parked(d->guideDot1)) << "one stroke state for both fingers";
    EXPECT_TRUE(canvasEmpty());
    move(dot3(), 0);
    up(dot3(), 0);
    EXPECT_EQ(d->designPhase, 0);
}

TEST_F(DesignStrokesTest, ParkedGuidesAndOrnamentPhasesTakeNoStroke) {
    HairDesignScene* d = design();
    traceStroke(layout(1));
    ASSERT_TRUE(parked(d->guideDot1));
    const std::size_t before = effectsPlayed().size();
    // The same path that has just completed a stroke, now with the guides parked: it must neither
    // start a stroke nor make a sound.
    drawToEnd(layout(1));  // the layout of stroke 2 waits 0.9 s
    EXPECT_EQ(d->designPhase, 0);
    EXPECT_TRUE(canvasEmpty());
    EXPECT_TRUE(effectsSince(before).empty());
    up(dot3());

    for (int phase : {HairDesignScene::PhaseClipArtOffered, HairDesignScene::PhaseDecorating}) {
        SCOPED_TRACE(phase);
        showDesign(1);
        d = design();
        // Set by hand with stroke 1's guides still in place, so the phase alone has to turn the
        // touch away.
        d->designPhase = phase;
        const std::size_t from = effectsPlayed().size();
        drawToEnd(layout(1));
        EXPECT_EQ(d->designPhase, phase);
        EXPECT_EQ(d->dot3Phase, 0);
        EXPECT_TRUE(canvasEmpty());
        EXPECT_TRUE(effectsSince(from).empty());
        up(dot3());
    }
}

TEST_F(DesignStrokesTest, StyleFiveStopsAllEffectsAtEveryMoveOverTheEnd) {
    showDesign(5);
    HairDesignScene* d = design();
    drawToEnd(layout(1));
    const int stops = audioCalls("stopAllEffects");
    // How many moves drawToEnd makes over the end point is its own affair, so the exact check
    // below counts from this number.
    EXPECT_GE(stops, 1);
    move(layout(1).dot3Position + P(0, 1));
    move(layout(1).dot3Position + P(0, 2));
    EXPECT_EQ(audioCalls("stopAllEffects"), stops + 2);
    EXPECT_EQ(d->dot3Phase, 1);

    showDesign(1);
    drawToEnd(layout(1));
    // An absolute zero works here because showDesign starts the call counts afresh.
    EXPECT_EQ(audioCalls("stopAllEffects"), 0) << "the other styles let effects play";
}

// --- geometry --------------------------------------------------------------------

TEST_F(DesignStrokesTest, GuidePicturesKeepTheSizesTheTestsAreTunedTo) {
    HairDesignScene* d = design();
    EXPECT_EQ(d->guideDot1->getContentSize(), engine::Size(40, 40));
    // The brush reaches 10 units to each side of a stamp. That is why the trail test finds nothing
    // 35 units beside the run.
    EXPECT_EQ(d->strokeBrush->getContentSize(), engine::Size(20, 20));
    // The picture lies flat. Stroke 1 uses it upright, which gives the box 40 wide (356 to 396)
    // and 240 high (377 to 617).
    EXPECT_EQ(d->guideCorridor->getContentSize(), engine::Size(240, 40));
}

struct TouchCase {
    float scaleRatio;
    P view;  // where layer point (375, 597) is drawn
};

TEST_F(DesignStrokesTest, TouchPointUndoesTheSceneSqueezeAndTheLayersLayout) {
    // Layer y 597: 512 + 0.8 (597 - 512) - 105 = 475 in the scene; a scene
    // squeezed to 0.9 about its centre draws it at 512 + 0.9 (475 - 512).
    const TouchCase cases[] = {{1.0f, {375, 1024 - 475.0f}}, {0.9f, {375, 1024 - 478.7f}}};
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.scaleRatio);
        // Has to be stored before the scene is built, which takes its vertical scale from it; the
        // assertion below confirms that it did.
        engine::SettingsStore::instance().setFloatForKey("Scale_Ratio", c.scaleRatio);
        engine::Director::getInstance()->replaceScene(HairDesignScene::scene(1));
        rt().step(1);
        HairDesignScene* d = design();
        ASSERT_FLOAT_EQ(d->getParent()->getScaleY(), c.scaleRatio);
        // Takes view coordinates, with y counted from the top, whereas the fixture's down() takes
        // layer points. Going through the view is what puts the conversion to the test.
        rt().touchDown(c.view.x, c.view.y);
        EXPECT_NEAR(d->touchPoint.x, 375.0f, 1e-3);
        EXPECT_NEAR(d->touchPoint.y, 597.0f, 1e-3);
        // The trail's start is kept 155 left of the finger and the brush adds 150 back, so stamps
        // land 5 to the left, at x 370.
        EXPECT_NEAR(d->strokeStart.x, 375.0f - 155.0f, 1e-3);
        rt().touchMove(c.view.x, c.view.y);
        EXPECT_EQ(d->designPhase, 1) << "the start point is under the finger";
        rt().touchUp(c.view.x, c.view.y);
    }
}

}  // namespace
