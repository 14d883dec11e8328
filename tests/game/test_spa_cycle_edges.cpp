// Edges of the washing cycle: the lather loop and the hair's box, full and
// half-rinsed bubbles, the once-per-visit prompt, the steaming and perfume
// counts around a release, drying only wet hair, drops frozen by a drying,
// the scale a release leaves, the end of a touch that held nothing, a
// cancelled touch, a storm of fingers, cancels and back keys, and the
// shower's reach.
#include <algorithm>
#include <string>
#include <vector>

#include "SpaCycleFixture.h"
#include "engine/base/Random.h"

namespace {

// latherSoundState is 1 while the loop is silent and 2 while it plays. The finger goes onto the
// hair, off it and on again, so each change is seen.
TEST_F(SpaCycleTest, TheLatherLoopPlaysOnlyOverTheHairAndBubblesBesideItLatherInSilence) {
    showSpa();
    Hair_Spa* s = spa();
    pickUp(s->shampooBottle);
    // Over the left edge of bubble 1, left of the hair's box.
    const engine::Point beside{60, 684};
    // The first steer brings the hit sprite to the spot, so the box check below looks at its real
    // place. It may lather too, so the opacity is read only afterwards.
    steer(s->shampooHit, beside);
    ASSERT_FALSE(s->shampooHit->getBoundingBox().intersectsRect(s->hairSprite->getBoundingBox()));
    const int before = s->latherBubbles[1]->getOpacity();
    std::size_t mark = audioMark();
    steer(s->shampooHit, beside);
    EXPECT_EQ(s->latherBubbles[1]->getOpacity(), before + 10);
    EXPECT_EQ(s->latherSoundState, 1);
    EXPECT_TRUE(playingLoopFiles().empty());
    EXPECT_EQ(count(playedSince(mark), "Bubbles (2).m4a"), 0);

    steer(s->shampooHit, s->latherBubbles[10]->getPosition());
    const unsigned loop = lastIdOf("Bubbles (2).m4a", mark);
    EXPECT_TRUE(rt().audio().isEffectLooping(loop));
    EXPECT_EQ(s->latherSoundState, 2);
    steer(s->shampooHit, s->latherBubbles[12]->getPosition());
    EXPECT_EQ(count(playedSince(mark), "Bubbles (2).m4a"), 1) << "not started twice";
    // With a fresh mark, the way off the hair may log one call only, the stop, and the count after
    // it sees the restarted loop but not the first start.
    mark = audioMark();
    steer(s->shampooHit, beside);
    EXPECT_EQ(audioSince(mark), std::vector<std::string>{"stopEffect id=" + std::to_string(loop)});
    steer(s->shampooHit, s->latherBubbles[10]->getPosition());
    EXPECT_EQ(count(playedSince(mark), "Bubbles (2).m4a"), 1) << "and again on the way back";
}

TEST_F(SpaCycleTest, FullBubblesCountAsLatheredAndAHalfRinsedOneWaitsForTheNextPickUp) {
    showSpa();
    Hair_Spa* s = spa();
    engine::Sprite* bubble = s->latherBubbles[11];
    bubble->setOpacity(255);
    s->bubbleDone[11] = 1;
    s->shampooActive = 1;  // held without a pick-up, so the done flags stay
    down({400, 900});      // on no tool
    move({381 - 20, 423 - 163});
    // lathered counts finished bubbles and shampooProgress counts steps, so the first can be 1
    // with the second still 0.
    EXPECT_EQ(s->lathered, 1);
    EXPECT_EQ(s->shampooProgress, 0) << "no lather step on a full bubble";
    lift();
    rt().advance(0.3);

    // One rinse step takes it to 250; it stays done until the next pick-up.
    pickUp(s->showerHead);
    showerOver(bubble->getPosition());
    ASSERT_EQ(bubble->getOpacity(), 250);
    lift();
    rt().advance(0.3);
    // Setting the flag by hand again skips what a pick-up does. With the done flag still set, the
    // same move that met the full bubble adds nothing at 250.
    s->shampooActive = 1;
    down({400, 900});
    move({381 - 20, 423 - 163});
    EXPECT_EQ(bubble->getOpacity(), 250) << "still marked done";
    lift();
    rt().advance(0.3);
    // A real pick-up clears the done flags, so the bubble takes lather again. A step is worth 10,
    // yet 250 ends at 255, the full value, not at 260.
    pickUp(s->shampooBottle);
    steer(s->shampooHit, bubble->getPosition());
    EXPECT_EQ(bubble->getOpacity(), 255);
}

TEST_F(SpaCycleTest, TheShowerPromptPlaysOnceAVisitAfterThe95thLatherStep) {
    showSpa();
    Hair_Spa* s = spa();
    pickUp(s->shampooBottle);
    // Bubbles 0 to 2 leave the progress under 95, so this lift is silent. Bubbles 3 to 5, in a
    // second hold, bring it to 100, and the prompt comes with the lift.
    for (int i = 0; i < 3; ++i) latherBubble(i);
    ASSERT_LT(s->shampooProgress, 95);
    lift();
    EXPECT_EQ(played("shower plz.mp3"), 0);
    rt().advance(0.3);
    pickUp(s->shampooBottle);
    for (int i = 3; i < 6; ++i) latherBubble(i);
    ASSERT_EQ(s->shampooProgress, 100);
    lift();
    EXPECT_EQ(played("shower plz.mp3"), 1);
    rt().advance(0.3);
    pickUp(s->shampooBottle);
    latherBubble(6);
    lift();
    EXPECT_EQ(played("shower plz.mp3"), 1);
}

TEST_F(SpaCycleTest, SteamingAndPerfumeKeepTheirCountUntilTheyReachSixty) {
    struct TreatmentCase {
        const char* name;
        // Pointers to members let one body serve both tools. In s->*c.tool the dot binds first, so
        // it reads the member that c.tool points to on s.
        engine::Sprite* SpaToolParts::*tool;
        int SpaCycleState::*progress;
        const char* finish;  // the sound its completion plays
    };
    const TreatmentCase cases[] = {
        {"steamer", &SpaToolParts::steamer, &SpaCycleState::steamProgress, "Partical_spa view.mp3"},
        {"perfume", &SpaToolParts::perfumeBottle, &SpaCycleState::perfumeProgress, "Awesome.m4a"},
    };
    for (const TreatmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        showSpa();
        Hair_Spa* s = spa();
        engine::Sprite* tool = s->*c.tool;
        pickUp(tool);
        for (int i = 0; i < 29; ++i) steer(tool, hairMiddle());
        EXPECT_EQ(s->*c.progress, 30);
        steer(tool, {700, -200});  // away from the hair: no count
        EXPECT_EQ(s->*c.progress, 30);
        lift();
        EXPECT_EQ(s->*c.progress, 30) << "kept for the next pick-up";
        rt().advance(0.3);
        pickUp(tool);
        // From 30 there are 30 counts to go, and the limit of 40 leaves some room; after the reset
        // below, 60 are needed and the limit is 70.
        steerUntil(tool, hairMiddle(), [&] { return s->*c.progress == 60; }, 40);
        EXPECT_EQ(played(c.finish), 1);
        steer(tool, hairMiddle());
        EXPECT_EQ(s->*c.progress, 60) << "held at 60";
        EXPECT_EQ(played(c.finish), 1) << "once per pick-up";
        lift();
        EXPECT_EQ(s->*c.progress, 0);
        rt().advance(0.3);
        pickUp(tool);
        steerUntil(tool, hairMiddle(), [&] { return s->*c.progress == 60; }, 70);
        EXPECT_EQ(played(c.finish), 2) << "the next pick-up re-arms it";
        lift();
    }
}

TEST_F(SpaCycleTest, TheDryerCountsOnlyOnWetHairAndEveryNewDropWetsItAgain) {
    showSpa();
    Hair_Spa* s = spa();
    pickUp(s->dryer);
    // 80 steers are more than the 70 moves a full drying takes below, so a count that ran on dry
    // hair would have finished and played the sound.
    for (int i = 0; i < 80; ++i) steer(s->dryer, hairMiddle());
    EXPECT_EQ(s->Dryer_Flag, 100) << "dry hair stays dry";
    EXPECT_EQ(played("Wow.m4a"), 0);
    lift();
    rt().advance(0.3);

    // Dryer_Flag goes from 100 (dry) to 0 when the shower starts drops, and the dryer takes it
    // back to 100. The second round shows that dried hair can be wetted and dried anew.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(testing::Message() << "wetting " << round);
        pickUp(s->showerHead);
        showerOver(s->waterDrops[20]->getPosition());  // starts drop 20 and its neighbours
        EXPECT_EQ(s->Dryer_Flag, 0);
        EXPECT_TRUE(s->waterDrops[20]->getNumberOfRunningActions() > 0);
        lift();
        rt().advance(0.3);
        pickUp(s->dryer);
        const int moves = steerUntil(s->dryer, {700, 300}, [s] { return s->Dryer_Flag == 100; }, 100);
        EXPECT_EQ(moves + 1, 70);
        EXPECT_EQ(played("Wow.m4a"), round);
        lift();
        rt().advance(2.5);
    }
}

TEST_F(SpaCycleTest, DropsShowingWhenTheHairIsDryFreezeWhereTheyAre) {
    showSpa();
    Hair_Spa* s = spa();
    // The source is replaced before the shower starts the drops, because their waits are drawn
    // then. A random wait could leave the drop not yet falling when the drying ends.
    engine::setRandomSource([] { return 0u; });  // every drip waits 1 s
    pickUp(s->showerHead);
    showerOver(s->waterDrops[20]->getPosition());
    lift();
    // Drying takes 70 moves (1.2 s): it ends while the drop falls (1 s to 2 s).
    engine::Sprite* drop = s->waterDrops[20];
    pickUp(s->dryer);  // away from the drops
    steerUntil(s->dryer, {700, 0}, [s] { return s->Dryer_Flag == 100; }, 100);
    // With the dryer's box clear of the drop, it is the end of the drying that stopped it, not the
    // dryer's touch.
    ASSERT_FALSE(s->dryerHit->getBoundingBox().intersectsRect(drop->getBoundingBox()));
    ASSERT_TRUE(drop->isVisible());
    ASSERT_LT(drop->getPositionY(), 452 - 5) << "on its way down";
    const engine::Point frozen = drop->getPosition();
    const uint8_t opacity = drop->getOpacity();
    rt().advance(2.0);
    EXPECT_TRUE(drop->isVisible());
    EXPECT_EQ(drop->getPosition(), frozen);
    EXPECT_EQ(drop->getOpacity(), opacity);
    EXPECT_EQ(drop->getNumberOfRunningActions(), 0u);
}

// The shower's height is held under y 790, so its hit sprite must reach the
// highest bubbles from below: every bubble is rinsed over a band of finger
// heights wide enough to hold, not at one exact height.
TEST_F(SpaCycleTest, TheShowerReachesEveryBubbleOverABandOfFingerHeights) {
    showSpa();
    Hair_Spa* s = spa();
    pickUp(s->showerHead);
    for (int i = 0; i < kBubbleCount; ++i) {
        SCOPED_TRACE("bubble " + std::to_string(i));
        const engine::Sprite* bubble = s->latherBubbles[i];
        // The finger goes 40 to the right of the bubble but not left of 171: a bubble at x 100
        // gives 171, one at 200 gives 240.
        const float x = std::max(bubble->getPositionX() + 40, 171.0f);
        int band = 0;
        for (int y = 300; y < 790; ++y) {
            move({x, static_cast<float>(y)});
            if (s->showerHit->getBoundingBox().intersectsRect(bubble->getBoundingBox())) ++band;
        }
        EXPECT_GE(band, 60) << "finger heights (units) that reach it";
    }
}

TEST_F(SpaCycleTest, AReleaseDuringTheBounceKeepsItsScaleButTheDryersIsSetBack) {
    showSpa();
    Hair_Spa* s = spa();
    down(s->perfumeBottle->getPosition());
    rt().step(6);  // the first step: 0.8
    lift();
    rt().advance(1.0);
    EXPECT_NEAR(s->perfumeBottle->getScaleX(), 0.8f, 1e-4);
    down(s->dryer->getPosition());
    rt().step(6);
    ASSERT_NEAR(s->dryer->getScaleX(), 1.2f, 1e-4);
    lift();
    EXPECT_FLOAT_EQ(s->dryer->getScaleX(), 1.0f);
}

TEST_F(SpaCycleTest, AnyTouchEndStopsTheDryerAndReleasesEveryHeldTool) {
    showSpa();
    Hair_Spa* s = spa();
    pickUp(s->dryer, 0);
    pickUp(s->steamer, 1);
    const unsigned dryer = lastIdOf("Hair Dryer.mp3");
    // A third finger that touches nothing, lifted: both tools go home.
    down({400, 900}, 2);
    rt().step(1);
    up({400, 900}, 2);
    EXPECT_FALSE(rt().audio().isEffectPlaying(dryer));
    EXPECT_EQ(s->dryerActive, 0);
    EXPECT_EQ(s->steamerActive, 0);
    // The flags drop at the lift itself, but the way home takes time, so the places are checked
    // only after this wait.
    rt().advance(0.3);
    EXPECT_EQ(s->dryer->getPosition(), engine::Point(64, 99));
    EXPECT_EQ(s->steamer->getPosition(), engine::Point(709, 546));
}

TEST_F(SpaCycleTest, ACancelledTouchLeavesItsToolHeldUntilTheNextTouchEnds) {
    showSpa();
    Hair_Spa* s = spa();
    pickUp(s->showerHead);
    // A cancel is not a touch end: the tool and its loop carry on until the tap, on an empty spot,
    // ends a touch of its own.
    cancel(s->touchPoint);
    rt().step(1);
    EXPECT_EQ(s->showerActive, 1);
    EXPECT_EQ(playingLoopFiles(), std::vector<std::string>{"Shower.mp3"});
    tap(onScreen(400, 900));
    EXPECT_EQ(s->showerActive, 0);
    EXPECT_TRUE(playingLoopFiles().empty());
}

TEST_F(SpaCycleTest, SurvivesAStormOfFingersCancelsAndBackKeys) {
    showSpa();
    uint32_t seed = 7;
    const auto next = [&seed](int n) {
        // A small generator with a fixed seed; unsigned arithmetic wraps by rule. The lowest eight
        // bits are dropped since in this kind of generator they repeat after few draws.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    };
    const engine::Point tools[] = {{60, 559}, {54, 291}, {613, 121}, {711, 552}, {64, 99}, {665, 304}};
    bool down5[5] = {};
    for (int frame = 0; frame < 1200 && rt().runningSceneName() == "Hair_Spa"; ++frame) {
        const int finger = next(5);
        // Two draws in three aim at a tool; the rest land anywhere from x 0 to 767 and y -100 to
        // 1149, so negative heights occur too.
        const engine::Point at = next(3) ? tools[next(6)]
                                         : engine::Point(float(next(768)), float(next(1250) - 100));
        const engine::Point view = onScreen(at.x, at.y);
        const int what = next(6);
        // For a lifted finger 0 and 1 put it down and 2 to 5 do nothing. For one that is down 0 to
        // 3 move it, 4 lifts and 5 cancels, so no finger moves or ends before it began.
        if (what < 2 && !down5[finger]) {
            rt().touchDown(view.x, view.y, finger);
            down5[finger] = true;
        } else if (what < 4 && down5[finger]) {
            rt().touchMove(view.x, view.y, finger);
        } else if (what == 4 && down5[finger]) {
            rt().touchUp(view.x, view.y, finger);
            down5[finger] = false;
        } else if (what == 5 && down5[finger]) {
            rt().touchCancel(view.x, view.y, finger);
            down5[finger] = false;
        }
        if (frame % 300 == 299)
            for (int k = 0; k < 5; ++k) rt().keyBack();
        rt().step(1);
    }
    // A share may have blocked the last burst.
    for (int tries = 0; tries < 3 && rt().runningSceneName() == "Hair_Spa"; ++tries) {
        rt().advance(2.1);
        rt().keyBack();
    }
    rt().advance(3.0);
    EXPECT_EQ(rt().runningSceneName(), "LevelScreen");
    EXPECT_TRUE(playingLoopFiles().empty());
    // The storm may have hit the sound button any number of times, so the volume is compared with
    // whatever sound_flag ended at.
    EXPECT_FLOAT_EQ(rt().audio().effectsVolume(), sound_flag == 1 ? 1.0f : 0.0f);
}

}  // namespace
