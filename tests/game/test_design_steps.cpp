// The character and the guides of every stroke on the nodes: what the
// scene's creation builds for stroke 1 in each style, and, as the strokes are
// played one after another, the arrow's picture, flips, rotation and place and
// the corridor's rotation and scale, carried over where a layout leaves them;
// the turns' shortest way, the bursts where the finished stroke's arrow stood,
// the comb's moves and its leave, the timing of delayed layouts, and the
// strokes that praise twice or not at all.
#include <string>
#include <vector>

#include "CombFixture.h"

namespace {

using P = engine::Point;

// Plays strokes in order and compares the arrow, corridor, dots, comb and bursts with fixed
// places, turns and scales. The helper play reads the next stroke from the scene's designPhase,
// traces it and waits until delays and glides are over. Tests that look into a glide or a delay
// call traceStroke themselves and advance the clock in small parts. Strokes can't be skipped,
// because a layout changes only some properties and leaves the rest as earlier strokes set them.
class DesignStepsTest : public CombTest {
protected:
    // Plays the next `strokes` strokes, each lifted and then waited out long
    // enough for every delay, glide and turn.
    void play(int strokes) {
        // The stroke number is worked out anew in each pass, since a finished stroke moves the
        // phase on by 2: phase 4 gives 4 / 2 + 1 = stroke 3. A count of 0 plays nothing.
        for (int n = 0; n < strokes; ++n) {
            traceStroke(layout(design()->designPhase / 2 + 1));
            rt().advance(1.5);
        }
    }
    void expectNear(P actual, P expected, const char* what) {
        // A hundredth of a unit leaves room for the rounding of a glide's last step.
        EXPECT_NEAR(actual.x, expected.x, 1e-2) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-2) << what;
    }
};

// Where one style's creation puts the arrow, the corridor, the three dots and the comb, in the
// layer's own units and not as drawn on the squeezed screen.
struct Creation {
    int style;
    P arrowAt, corridorAt, dot1, dot2, dot3, combAt;
};

TEST_F(DesignStepsTest, CreationBuildsTheCharacterAndStrokeOnesGuides) {
    // Styles 1 to 4 share their first guides; 5 and 6 have places of their own, with the corridor
    // slightly off the arrow's place.
    const Creation cases[] = {
        {1, {376, 497}, {376, 497}, {375, 597}, {377, 495}, {377, 395}, {372, 667}},
        {2, {376, 497}, {376, 497}, {375, 597}, {377, 495}, {377, 395}, {372, 667}},
        {3, {376, 497}, {376, 497}, {375, 597}, {377, 495}, {377, 395}, {372, 667}},
        {4, {376, 497}, {376, 497}, {375, 597}, {377, 495}, {377, 395}, {372, 667}},
        {5, {380, 506}, {379, 511}, {380, 605}, {377, 528}, {379, 414}, {382, 712}},
        {6, {384, 495}, {388, 508}, {388, 601}, {386, 522}, {388, 405}, {394, 688}},
    };
    for (const Creation& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style);
        showDesign(c.style);
        HairDesignScene* d = design();
        const HairStyleProfile& p = *d->profile;
        const std::vector<engine::Node*>& children = d->characterLayer->getChildren();
        // Fatal, because the next two checks index the list.
        ASSERT_GE(children.size(), 2u);
        EXPECT_EQ(children[0], d->character) << "the character first, the hair over it";
        EXPECT_EQ(children[1], d->hairSprite);
        EXPECT_EQ(pictureOf(d->character), "Characters-I-Pad-Size.png");
        EXPECT_EQ(d->character->getPosition(), P(377, 433));
        EXPECT_EQ(hairPicture(), p.firstHairImage);
        EXPECT_EQ(d->hairSprite->getPosition(), p.hairPosition);
        EXPECT_EQ(d->hairSprite->getColor(), p.startTint);
        // Character and hair are siblings, and the hair has no z of its own to lift it, so the
        // order in which they were added puts it over the character.
        EXPECT_EQ(d->hairSprite->getLocalZOrder(), 0);

        EXPECT_EQ(pictureOf(d->guideArrow), "arrow_1.png");
        EXPECT_EQ(d->guideArrow->getLocalZOrder(), 4);
        EXPECT_TRUE(d->guideArrow->isVisible());
        EXPECT_FALSE(d->guideArrow->isFlippedX() || d->guideArrow->isFlippedY());
        EXPECT_FLOAT_EQ(d->guideArrow->getRotation(), -90.0f);
        EXPECT_EQ(d->guideArrow->getPosition(), c.arrowAt);

        EXPECT_EQ(pictureOf(d->guideCorridor), "arrow_intersect.png");
        EXPECT_EQ(d->guideCorridor->getLocalZOrder(), 5);
        // The corridor stays hidden although it is placed and turned like the arrow, so a wrong
        // position would not be seen on screen and has to be checked here.
        EXPECT_FALSE(d->guideCorridor->isVisible());
        EXPECT_FLOAT_EQ(d->guideCorridor->getRotation(), -90.0f);
        EXPECT_FLOAT_EQ(d->guideCorridor->getScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(d->guideCorridor->getScaleY(), 1.0f);
        EXPECT_EQ(d->guideCorridor->getPosition(), c.corridorAt);

        const engine::Sprite* dots[] = {d->guideDot1, d->guideDot2, d->guideDot3};
        const P dotAt[] = {c.dot1, c.dot2, c.dot3};
        // The start dot is larger than the other two.
        const float dotScale[] = {1.3f, 1.0f, 1.0f};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(pictureOf(dots[i]), "dot.png");
            EXPECT_FALSE(dots[i]->isVisible());
            EXPECT_EQ(dots[i]->getLocalZOrder(), 100);
            EXPECT_FLOAT_EQ(dots[i]->getScale(), dotScale[i]);
            EXPECT_EQ(dots[i]->getPosition(), dotAt[i]);
        }
        EXPECT_EQ(pictureOf(d->comb), "COMB.png");
        EXPECT_EQ(d->comb->getLocalZOrder(), 100);
        EXPECT_TRUE(d->comb->isVisible());
        EXPECT_EQ(d->comb->getPosition(), c.combAt);
        EXPECT_EQ(d->designPhase, 0);
        // Nothing may be painted before the first touch.
        EXPECT_TRUE(canvasEmpty());
    }
}

// How the arrow and the corridor stand once stroke n's layout has settled.
struct Pose {
    // Strokes must rise within a style, because the test plays on from the pose before. Gaps are
    // allowed: the strokes between are played but not compared.
    int stroke;
    const char* arrowPicture;
    float arrowRotation;  // the shortest turn decides the value, not only the look
    P arrowAt;
    // Flips are kept apart from the rotation, as a flipped arrow at the same angle looks
    // different.
    bool flipX, flipY;
    // The corridor has its own angle and scale: in style 2 at stroke 6 the arrow stands at 226 and
    // the corridor at 44.
    float corridorRotation, corridorScaleX, corridorScaleY;
};

// One style's poses, played in a single scene from its first stroke on.
struct StylePoses {
    int style;
    std::vector<Pose> poses;
};

TEST_F(DesignStepsTest, LayoutsInSequenceCarryOverWhatTheyLeaveEmpty) {
    const char* a1 = "arrow_1.png";
    const char* a2 = "arrow_2.png";
    const StylePoses cases[] = {
        {1,
         {{2, a1, 90, {384, 497}, false, false, -90, 1, 1},  // -90 to 90: +180
          {3, a1, 90, {384, 497}, false, false, -90, 1, 1},
          {4, a2, 125, {369, 604}, true, false, -55, 1, 1},   // snapped to 0 first
          {5, a2, -90, {392, 582}, false, false, 85, 1, 1},   // 0 to 270: -90
          {6, a2, 35, {449, 588}, true, false, 35, 1, 1},     // from -90, not from 0
          {7, a2, 125, {425, 581}, true, false, 125, 1, 1},
          {8, a2, 25, {352, 484}, true, true, 25, 1, 1},
          {9, a2, 90, {388, 262}, false, false, 85, 1.3f, 1.3f}}},
        {2,
         {{2, a1, -145, {499, 680}, false, false, -145, 1, 1},
          {3, a1, -45, {258, 717}, false, false, -45, 1, 1},
          {4, a2, -45, {256, 614}, false, false, -75, 1.5f, 1.3f},  // raw addends
          {5, a2, -45, {329, 456}, false, true, -45, 1.5f, 1.3f},
          {6, a2, 226, {281, 644}, false, false, 44, 1.5f, 1.3f},
          {7, a2, 308, {472, 672}, false, false, 305, 1.6f, 1.4f},
          {8, a2, 213, {298, 483}, false, false, 37, 1.6f, 1.4f},
          {9, a2, 315, {513, 521}, false, false, 138, 1.6f, 1.4f},
          {10, a2, 315, {534, 373}, false, true, 137, 1.6f, 1.4f}}},
        {3,
         {{2, a2, -125, {425, 503}, false, false, -125, 1.2f, 1},
          {3, a2, -60, {267, 477}, false, true, -60, 1.2f, 1},  // the completion's glide
          {4, a2, -110, {240, 528}, false, false, -110, 1.2f, 1},
          {5, a2, -125, {323, 529}, false, false, -125, 1.2f, 1},
          {6, a2, -80, {323, 528}, false, true, -80, 1.2f, 1.2f},
          {7, a2, -110, {284, 579}, false, false, -110, 1.2f, 1.2f},
          {8, a2, -80, {342, 576}, false, true, -75, 1.2f, 1.2f},
          {9, a1, -90, {277, 476}, false, false, -90, 1, 1},
          {10, a1, -90, {459, 540}, false, false, -90, 1, 1}}},
        {4,
         {{2, a1, -51, {290, 617}, false, false, -51, 1, 1},
          {3, a1, -120, {523, 656}, false, false, -120, 1, 1},
          {6, a2, 180, {380, 486}, false, false, 30, 1, 1},
          {7, a2, 0, {469, 492}, false, true, -25, 1, 1},
          {8, a2, 180, {380, 486}, false, false, 30, 1, 1},
          {9, a2, 0, {469, 492}, false, true, -30, 1, 1},
          {11, a2, 0, {469, 492}, false, true, -30, 1, 1},
          {12, a1, 90, {380, 506}, false, false, 90, 1, 1}}},
        {5,
         {{7, a1, -51, {290, 617}, false, false, -51, 1, 1},
          {10, a2, 120, {325, 298}, false, false, 120, 1, 1},
          {11, a2, 120, {345, 258}, false, false, 120, 1, 1}}},  // keeps "arrow_2.png"
        {6,  // its layouts are numbered from Hair_Comb3
         {{2, a1, -51, {290, 617}, false, false, -51, 1, 1},
          {3, a1, -120, {523, 656}, false, false, -120, 1, 1},
          {6, a2, 180, {380, 486}, false, false, 30, 1, 1},
          {7, a1, -51, {290, 617}, false, false, -51, 1, 1},
          {10, a2, 180, {380, 486}, false, false, 30, 1, 1},
          {11, a1, 90, {455, 256}, false, false, 90, 1, 1}}},
    };
    for (const StylePoses& c : cases) {
        showDesign(c.style);
        HairDesignScene* d = design();
        // Creation has already laid out stroke 1, so a pose for stroke 2 needs one stroke played.
        // In style 5 the poses 7, 10 and 11 need 6, 3 and 1 strokes.
        int played = 1;
        for (const Pose& pose : c.poses) {
            SCOPED_TRACE(testing::Message() << "style " << c.style << " stroke " << pose.stroke);
            play(pose.stroke - played);
            played = pose.stroke;
            // Fatal, since with the wrong stroke laid out the comparisons below would mean
            // nothing. Stroke 7, for example, has phase 12.
            ASSERT_EQ(d->designPhase, 2 * (pose.stroke - 1));
            EXPECT_EQ(pictureOf(d->guideArrow), pose.arrowPicture);
            // The raw angle is compared, not its remainder by 360: 226 and -134 look the same on
            // screen, but the next shortest turn is added to this value, so a turn the other way
            // round must fail.
            EXPECT_NEAR(d->guideArrow->getRotation(), pose.arrowRotation, 1e-3);
            expectNear(d->guideArrow->getPosition(), pose.arrowAt, "arrow");
            EXPECT_EQ(d->guideArrow->isFlippedX(), pose.flipX);
            EXPECT_EQ(d->guideArrow->isFlippedY(), pose.flipY);
            EXPECT_NEAR(d->guideCorridor->getRotation(), pose.corridorRotation, 1e-3);
            EXPECT_NEAR(d->guideCorridor->getScaleX(), pose.corridorScaleX, 1e-5);
            EXPECT_NEAR(d->guideCorridor->getScaleY(), pose.corridorScaleY, 1e-5);
            // The layouts' scale factors belong to the corridor alone, even where it is widened to
            // 1.6.
            EXPECT_FLOAT_EQ(d->guideArrow->getScaleX(), 1.0f) << "no layout scales the arrow";
        }
    }
}

TEST_F(DesignStepsTest, CombMovesWithTheFirstStrokesThenLeavesForGood) {
    showDesign(1);
    HairDesignScene* d = design();
    traceStroke(layout(1));
    // Early enough to catch the comb between the two ends of its first glide.
    rt().advance(0.45);
    EXPECT_GT(d->comb->getPositionY(), 340.0f) << "gliding from (372, 667) to (372, 340)";
    EXPECT_LT(d->comb->getPositionY(), 667.0f);
    rt().advance(1.1);
    // The comb ends at 313 and not at the 340 it was first gliding to, since the next stroke's
    // layout has moved it on by now.
    expectNear(d->comb->getPosition(), {385, 313}, "the layout's move");
    EXPECT_NEAR(d->comb->getRotation(), 180.0f, 1e-3);
    play(2);  // stroke 3's layout sends it away
    // The leave hides the comb, shrinks it to nothing and puts it far outside the view; the three
    // are checked apart because one alone would already make it vanish.
    EXPECT_FALSE(d->comb->isVisible());
    EXPECT_FLOAT_EQ(d->comb->getScale(), 0.0f);
    EXPECT_EQ(d->comb->getPosition(), P(100000, 100000));

    // Style 2 sets the comb's rotation at once beside its move.
    showDesign(2);
    d = design();
    play(1);
    expectNear(d->comb->getPosition(), {385, 818}, "style 2");
    EXPECT_FLOAT_EQ(d->comb->getRotation(), -50.0f);

    // Style 4 runs the leave again in stroke 4: nothing changes.
    showDesign(4);
    d = design();
    play(3);
    // Fatal, because the repeat in stroke 4 proves something only if the comb has already gone.
    ASSERT_FALSE(d->comb->isVisible());
    play(1);
    EXPECT_FALSE(d->comb->isVisible());
    EXPECT_EQ(d->comb->getPosition(), P(100000, 100000));
    EXPECT_FLOAT_EQ(d->comb->getScale(), 0.0f);
}

TEST_F(DesignStepsTest, BurstsShowWhereTheFinishedStrokesArrowStood) {
    // A layout's burst (style 2, stroke 2 moves the arrow at once) and a
    // completion's burst (style 3, stroke 2 glides it): both at the old place.
    showDesign(2);
    // Stroke 2's layout takes the arrow from (376, 497) to (499, 680). The burst has to be placed
    // before that move, or it would show at the new stroke's start and not where the finished
    // stroke was drawn.
    play(1);
    expectNear(design()->stepParticles->getPosition(), {376, 497}, "style 2 layout");

    showDesign(3);
    // Here the arrow stood at (425, 503) for stroke 2 and ends its glide at (267, 477), so the
    // burst's place must be read before the glide begins.
    play(2);
    expectNear(design()->stepParticles->getPosition(), {425, 503}, "style 3 completion");
}

TEST_F(DesignStepsTest, StyleThreeGlidesTheArrowAtOnceAndPlacesTheGuidesHalfASecondLater) {
    showDesign(3);
    HairDesignScene* d = design();
    play(1);
    // Traced without play's waiting time, so the first frame after the touch-up can be looked at.
    traceStroke(layout(2));
    const P park(HairDesignScene::GuideParkCoordinate, HairDesignScene::GuideParkCoordinate);
    rt().step(1);
    // Strictly between the old x of 425 and the new one of 267: a jump would fail the lower bound,
    // a late start the upper one.
    EXPECT_GT(d->guideArrow->getPositionX(), 267.0f) << "the glide has begun";
    EXPECT_LT(d->guideArrow->getPositionX(), 425.0f);
    rt().advance(0.45);
    // Until the delayed layout runs, the corridor is parked and the phase stays at 2, while the
    // arrow is already on its way.
    EXPECT_EQ(d->guideCorridor->getPosition(), park);
    EXPECT_EQ(d->designPhase, 2);
    // About 0.57 s after the touch-up, just past the half second, so the guides stand in place and
    // the phase has moved on to 4.
    rt().advance(0.1);
    EXPECT_EQ(d->guideCorridor->getPosition(), P(262, 462));
    EXPECT_EQ(d->guideDot1->getPosition(), P(301, 578));
    EXPECT_EQ(d->designPhase, 4);

    // Strokes 6 to 8 lead at once to the whole next layout.
    play(4);  // strokes 3 to 6
    EXPECT_EQ(d->designPhase, 12);
    // No time is advanced before the next check, so a layout that came through a delay would still
    // show phase 12.
    traceStroke(layout(7));
    EXPECT_EQ(d->designPhase, 14) << "laid out within the touch-up";
    EXPECT_EQ(d->guideDot1->getPosition(), P(343, 685));
}

TEST_F(DesignStepsTest, StrokeTenOfStyleTwoPraisesTwiceInOneFrame) {
    showDesign(2);
    HairDesignScene* d = design();
    play(8);
    const int praise = d->praiseIndex;
    traceStroke(layout(9));
    // The index is read before and after the touch-up, so praise given by the completion itself
    // can't be mistaken for the two that follow with the layout.
    EXPECT_EQ(d->praiseIndex, praise) << "stroke 9's completion praises nothing";
    EXPECT_EQ(hairPicture(), "Hair_Design2_11.png");
    // Marks the end of the trace after the touch-up; only effects played during the following wait
    // are counted.
    const std::size_t trace = trace_.size();
    rt().advance(0.6);
    EXPECT_EQ(d->designPhase, 18);
    // Two steps on in a cycle of six: from 5 the index goes to 1.
    EXPECT_EQ(d->praiseIndex, (praise + 2) % 6);
    std::vector<double> praisedAt;
    for (std::size_t i = trace; i < trace_.size(); ++i)
        if (trace_[i].second.rfind("audio playEffect ", 0) == 0)
            praisedAt.push_back(trace_[i].first);
    // Fatal, because both entries are read next. The search takes in effects of any name, so a
    // further sound in this time would fail here as well.
    ASSERT_EQ(praisedAt.size(), 2u);
    // Equal times mean that both were played in the same frame.
    EXPECT_EQ(praisedAt[0], praisedAt[1]);
}

TEST_F(DesignStepsTest, StrokeNineOfStyleSixChangesThePictureWithoutPraiseOrBurst) {
    showDesign(6);
    HairDesignScene* d = design();
    play(8);
    // The wait at the end of play lets stroke 8's burst run out; if it were still active, the
    // check after stroke 9 could not tell an old burst from a new one.
    ASSERT_FALSE(d->stepParticles->isActive()) << "the last burst is over";
    const int praise = d->praiseIndex;
    traceStroke(layout(9));
    EXPECT_EQ(hairPicture(), "Hair_Design6_10.png");
    EXPECT_EQ(d->praiseIndex, praise);
    EXPECT_FALSE(d->stepParticles->isActive());
    // Past the 0.4 s delay, so the layout has run too and the second burst check covers it as well
    // as the completion.
    rt().advance(0.5);
    EXPECT_EQ(d->designPhase, 18) << "Hair_Comb11 after 0.4 s, itself without a burst";
    EXPECT_FALSE(d->stepParticles->isActive());
    traceStroke(layout(10));
    // One step on, with 5 going back to 0, which shows that stroke 9 left the praise cycle where
    // it was.
    EXPECT_EQ(d->praiseIndex, (praise + 1) % 6);
    EXPECT_TRUE(d->stepParticles->isActive()) << "stroke 10 bursts again";
}

}  // namespace
