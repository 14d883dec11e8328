// The washing cycle through real touch dispatch: a whole visit from a dirty
// client to perfumed hair, then share and back key, with the voices, the
// loops started and stopped by id, the sparkles, counters and opacities at
// each step; how held tools follow the finger; and the mended faults: the
// conditioner overlay's start value, the spread's volume with the sound off,
// and the loops and half volume left behind by leaving mid-hold.
#include <string>
#include <vector>

#include "SpaCycleFixture.h"

namespace {

// The steps share one spa screen and run in order, since each starts from the state the last one
// left: the conditioner can only be picked up once the rinse has enabled it, and the dryer needs
// the hair wet. The audio mark is taken afresh at each stage, so a check hears only its own stage,
// while the log is counted from a single start.
TEST_F(SpaCycleTest, AWholeVisitFromDirtyToPerfumedThenShareAndBack) {
    showSpa();
    at(2.0);
    Hair_Spa* s = spa();
    const std::size_t logStart = rt().logLines().size();

    // 1. The shampoo lathers every bubble, the lather loop playing over the hair.
    std::size_t mark = audioMark();
    // One hold lathers all the bubbles, without a lift between them. That is why a single play of
    // the lather loop is expected below however many bubbles there are.
    pickUp(s->shampooBottle);
    for (int i = 0; i < kBubbleCount; ++i) {
        SCOPED_TRACE(testing::Message() << "bubble " << i);
        latherBubble(i);
        EXPECT_EQ(s->latherBubbles[i]->getOpacity(), 255);
    }
    EXPECT_EQ(s->shampooProgress, 100);
    EXPECT_EQ(s->lathered, 1);
    EXPECT_EQ(loggedSince(logStart, "finish finish finish20"), 1);
    EXPECT_EQ(loggedSince(logStart, "finish 0"), 1);
    // The id is fetched while the loop runs, so that after the lift the test can tell that this
    // very loop stopped, not just that some sound did.
    const unsigned lather = lastIdOf("Bubbles (2).m4a", mark);
    EXPECT_EQ(count(playedSince(mark), "Bubbles (2).m4a"), 1) << "one loop while over the hair";
    EXPECT_TRUE(rt().audio().isEffectLooping(lather));
    EXPECT_EQ(s->dirtMask->getOpacity(), 255);
    mark = audioMark();
    lift();
    EXPECT_EQ(playedSince(mark), std::vector<std::string>{"shower plz.mp3"});
    EXPECT_FALSE(rt().audio().isEffectPlaying(lather));
    EXPECT_TRUE(s->settingsMenu->isVisible());
    rt().advance(0.3);
    EXPECT_EQ(s->shampooBottle->getPosition(), engine::Point(60, 559));
    EXPECT_EQ(s->rinseStage, 0);

    // 2. The shower rinses them off; the dirt goes; the conditioner's turn comes.
    mark = audioMark();
    // Lathering alone has not moved the stage on: it is still 0 here and turns 1 only through the
    // rinsing below, which also swaps the two bottles. The bottle whose turn it is gets enabled
    // and the other is dimmed to 150.
    pickUp(s->showerHead);
    const unsigned shower = lastIdOf("Shower.mp3", mark);
    EXPECT_TRUE(rt().audio().isEffectLooping(shower));
    for (int i = 0; i < kBubbleCount; ++i) {
        SCOPED_TRACE(testing::Message() << "bubble " << i);
        rinseBubble(i);
        EXPECT_EQ(s->latherBubbles[i]->getOpacity(), 0);
    }
    EXPECT_TRUE(hasRun(playedSince(mark), {"Wow.m4a", "Partical_spa view.mp3"}));
    EXPECT_EQ(count(playedSince(mark), "Marvelous.m4a"), 0)
        << "the overlay's start value is no conditioner to rinse";
    // Still the start value: rinsing the bubbles must neither wash the overlay down nor count it
    // as a finished conditioner.
    EXPECT_EQ(s->conditionerOverlay->getOpacity(), 6);
    EXPECT_TRUE(s->sparkleParticles->isActive());
    EXPECT_EQ(s->rinseStage, 1);
    EXPECT_EQ(s->lathered, 0);
    EXPECT_EQ(s->conditionerEnabled, 1);
    EXPECT_EQ(s->conditionerBottle->getOpacity(), 255);
    EXPECT_EQ(s->shampooEnabled, 0);
    EXPECT_EQ(s->shampooBottle->getOpacity(), 150);
    for (int allowed : s->rinseAllowed) EXPECT_EQ(allowed, 1);
    EXPECT_EQ(s->dirtMask->getOpacity(), 0);
    EXPECT_EQ(s->dirtMask->getPosition(), engine::Point(10000, 10000));
    EXPECT_EQ(s->Dryer_Flag, 0) << "the hair is wet";
    EXPECT_GT(loggedSince(logStart, "SHOWER"), 0) << "the shower set drops dripping";
    mark = audioMark();
    lift();
    // The touch end stops the dryer's id first (0: never used), then the shower's.
    EXPECT_TRUE(hasRun(audioSince(mark), {"stopEffect id=0", "stopEffect id=" + std::to_string(shower),
                                          "stopAllEffects"}));
    EXPECT_TRUE(playingLoopFiles().empty());
    rt().advance(2.0);
    EXPECT_FALSE(s->sparkleParticles->isActive()) << "the sparkle stops 2 s after the completion";

    // 3. The conditioner spreads at half volume, from 6 to full in 175 steps.
    mark = audioMark();
    pickUp(s->conditionerBottle);
    EXPECT_EQ(playedSince(mark), (std::vector<std::string>{"other button.mp3", "conditioning.mp3"}));
    // The count covers only the moves made here, and 300 leaves room beyond the expected 175. The
    // overlay gains one per move (the partial spread below goes from 6 to 26 with 20), so 175
    // moves alone would come to 181. The 200 checked next is therefore set on completion, not
    // reached by counting.
    const int spreadMoves = steerUntil(s->conditionerHit, overlayMiddle(),
                                       [s] { return s->conditionerApplied == 1; }, 300);
    EXPECT_EQ(spreadMoves, 175);
    EXPECT_EQ(s->conditionerOverlay->getOpacity(), 200);
    EXPECT_EQ(s->conditionerProgress, 100);
    EXPECT_EQ(count(playedSince(mark), "conditoner spread.mp3"), 1);
    EXPECT_FLOAT_EQ(rt().audio().effectsVolume(), 0.5f);
    mark = audioMark();
    lift();
    EXPECT_EQ(playedSince(mark), std::vector<std::string>{"shower plz.mp3"});
    // The volume belongs to all effects, not just to the spread, so the release has to put it back
    // or every later sound would play at half.
    EXPECT_FLOAT_EQ(rt().audio().effectsVolume(), 1.0f);
    rt().advance(0.3);

    // 4. The shower rinses the conditioner out: the shampoo's turn again, wet hair.
    mark = audioMark();
    // The rinse takes one off per move and completes on reaching 9: 200 - 191 = 9. Completion then
    // clears the rest at once, which is why the overlay is expected at 0 and not at 9.
    EXPECT_EQ(rinseConditioner(), 191) << "200 down to 9";
    EXPECT_TRUE(hasRun(playedSince(mark), {"Marvelous.m4a", "Partical_spa view.mp3"}));
    EXPECT_EQ(s->conditionerOverlay->getOpacity(), 0);
    EXPECT_EQ(s->rinseStage, 2);
    EXPECT_EQ(s->shampooEnabled, 1);
    // The shampoo bottle comes back at 225, not at the 255 it has before the first wash, so the
    // two values are not interchangeable in these checks.
    EXPECT_EQ(s->shampooBottle->getOpacity(), 225);
    EXPECT_EQ(s->conditionerEnabled, 0);
    EXPECT_EQ(s->conditionerBottle->getOpacity(), 150);
    EXPECT_EQ(s->Dryer_Flag, 0);
    rt().advance(2.0);

    // 5. The dryer dries the wet hair in 70 moves and wipes the drops away.
    mark = audioMark();
    pickUp(s->dryer);
    const std::vector<std::string> dryerPickUp = {"other button.mp3", "hair dryer plz.mp3",
                                                  "other button.mp3", "Hair Dryer.mp3"};
    EXPECT_TRUE(hasRun(playedSince(mark), dryerPickUp));
    const unsigned dryer = lastIdOf("Hair Dryer.mp3", mark);
    // The dryer is steered by its hit node, not by the sprite, and drop 24 stands for the drops it
    // passes over. The pick-up already counts as one drying move, so this call is expected to
    // return 69.
    const int dryMoves = steerUntil(s->dryerHit, s->waterDrops[24]->getPosition(),
                                    [s] { return s->Dryer_Flag == 100; }, 100);
    EXPECT_EQ(dryMoves + 1, 70) << "the pick-up's move counted first";
    EXPECT_TRUE(hasRun(playedSince(mark), {"Wow.m4a", "Partical_spa view.mp3"}));
    EXPECT_FALSE(s->waterDrops[24]->isVisible());
    // Hiding the drop is not enough: its dripping has to be stopped as well, or the action would
    // run on unseen.
    EXPECT_EQ(s->waterDrops[24]->getNumberOfRunningActions(), 0u);
    lift();
    EXPECT_FALSE(rt().audio().isEffectPlaying(dryer));
    EXPECT_FALSE(s->dryerParticles->isActive());
    rt().advance(2.5);

    // 6. Steaming twice: 60 moves over the hair each, the voice only the first time.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(testing::Message() << "steaming " << round);
        mark = audioMark();
        pickUp(s->steamer);
        steerUntil(s->steamer, hairMiddle(), [s] { return s->steamSparkleArmed == 0; }, 80);
        const std::vector<std::string> played = playedSince(mark);
        EXPECT_EQ(count(played, "steam.mp3"), round == 0 ? 1 : 0);
        EXPECT_EQ(count(played, "Steam.m4a"), 1);
        EXPECT_EQ(count(played, "Partical_spa view.mp3"), 1);
        EXPECT_EQ(s->steamProgress, 60);
        lift();
        EXPECT_EQ(s->steamProgress, 0);
        EXPECT_TRUE(playingLoopFiles().empty());
        rt().advance(2.5);
    }

    // 7. The perfume: 60 moves over the hair, its own burst and voice.
    mark = audioMark();
    pickUp(s->perfumeBottle);
    const unsigned spray = lastIdOf("Single Spray.m4a", mark);
    steerUntil(s->perfumeBottle, hairMiddle(), [s] { return s->perfumeFinishArmed == 0; }, 80);
    EXPECT_TRUE(hasRun(playedSince(mark), {"Awesome.m4a", "Partical_spa view.mp3"}));
    EXPECT_EQ(count(playedSince(mark), "wow hair spray.mp3"), 1);
    EXPECT_TRUE(s->perfumeBurst->isActive());
    EXPECT_FALSE(s->sparkleParticles->isActive()) << "perfuming has its own burst";
    mark = audioMark();
    lift();
    // The release stops the spray's id twice, so the exact count is checked here rather than mere
    // presence.
    EXPECT_EQ(count(audioSince(mark), "stopEffect id=" + std::to_string(spray)), 2);
    EXPECT_EQ(s->perfumeProgress, 0);
    EXPECT_FALSE(s->sprayParticles->isActive());

    // 8. Share, then the back key: blocked for 2 s, then the round fade.
    rt().advance(1.0);
    const engine::Point gear = onScreen(72, 1082);
    tap(gear);
    rt().advance(1.6);
    tap(onScreen(522, 1082));
    EXPECT_EQ(hostCalls("SaveImageAndroidJNI"), 1);
    // The first back key comes 1.0 s after the share and must do nothing. The second comes at 1.0
    // + 1.1 = 2.1 s, just past the block, and that one press writes the log line twice.
    rt().advance(1.0);
    rt().keyBack();
    EXPECT_EQ(logged("REdirect main scrteen"), 0);
    rt().advance(1.1);
    rt().keyBack();
    EXPECT_EQ(logged("REdirect main scrteen"), 2);
    rt().advance(1.6);
    EXPECT_EQ(rt().runningSceneName(), "LevelScreen");
    EXPECT_TRUE(playingLoopFiles().empty());
    EXPECT_FLOAT_EQ(rt().audio().effectsVolume(), 1.0f);
}

// The node of a held tool a follow case looks at.
#define SPA_NODE(member) [](Hair_Spa* s) -> engine::Node* { return s->member; }

// Every case runs the same three moves and looks only at the positions after the last. The earlier
// stop at (200, 300) matters: a coordinate that a gate holds back keeps its value from there, so
// the expected numbers show which axis was held.
TEST_F(SpaCycleTest, HeldToolsFollowTheFingerWithinTheirGates) {
    using P = engine::Point;
    using NodeOf = engine::Node* (*)(Hair_Spa*);
    struct FollowCase {
        const char* name;
        engine::Sprite* SpaToolParts::*tool;
        P finger;  // after moves to (300, 400) and (200, 300)
        // Functions, not member pointers, because the followed nodes are sprites, particles and
        // hit nodes of different types. Each lambda captures nothing, so it converts to a plain
        // function pointer and hands its node back as the common base.
        std::vector<std::pair<NodeOf, P>> expected;
    };
    // A held tool sits 88 above the finger, so (300, 400) gives (300, 488). With the shower at
    // finger (150, 800) both axes are held and the head stays at (200, 300 + 88) = (200, 388); at
    // (150, 500) only x is held, giving (200, 588). The dryer at (320, 800) holds only y: (320,
    // 388). The spray is set from the bottle's place before the move: (200, 388) plus (60, 50) is
    // (260, 438).
    const FollowCase cases[] = {
        {"shampoo", &SpaToolParts::shampooBottle, {300, 400},
         {{SPA_NODE(shampooBottle), P(300, 488)}, {SPA_NODE(shampooHit), P(320, 563)}}},
        {"conditioner", &SpaToolParts::conditionerBottle, {300, 400},
         {{SPA_NODE(conditionerBottle), P(300, 488)}, {SPA_NODE(conditionerHit), P(320, 543)}}},
        {"shower", &SpaToolParts::showerHead, {300, 400},
         {{SPA_NODE(showerHead), P(300, 488)},
          {SPA_NODE(showerParticles), P(285, 608)},
          {SPA_NODE(showerHit), P(260, 238)}}},
        {"shower, finger left of x 170 and at y 790 or above", &SpaToolParts::showerHead, {150, 800},
         {{SPA_NODE(showerHead), P(200, 388)},
          {SPA_NODE(showerParticles), P(185, 508)},
          {SPA_NODE(showerHit), P(160, 138)}}},
        {"shower, finger left of x 170", &SpaToolParts::showerHead, {150, 500},
         {{SPA_NODE(showerHead), P(200, 588)},
          {SPA_NODE(showerParticles), P(185, 708)},
          {SPA_NODE(showerHit), P(160, 338)}}},
        {"steamer", &SpaToolParts::steamer, {300, 400},
         {{SPA_NODE(steamer), P(300, 488)}, {SPA_NODE(steamParticles), P(300, 538)}}},
        {"dryer", &SpaToolParts::dryer, {300, 400},
         {{SPA_NODE(dryer), P(300, 488)},
          {SPA_NODE(dryerParticles), P(350, 523)},
          {SPA_NODE(dryerHit), P(448, 610)}}},
        {"dryer, finger at y 785 or above", &SpaToolParts::dryer, {320, 800},
         {{SPA_NODE(dryer), P(320, 388)},
          {SPA_NODE(dryerParticles), P(370, 423)},
          {SPA_NODE(dryerHit), P(468, 510)}}},
        {"perfume, the spray where the bottle was", &SpaToolParts::perfumeBottle, {300, 400},
         {{SPA_NODE(perfumeBottle), P(300, 488)}, {SPA_NODE(sprayParticles), P(260, 438)}}},
    };
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        showSpa();
        Hair_Spa* s = spa();
        // Lets the conditioner be picked up without a shampoo turn first; the other tools do not
        // depend on it.
        s->conditionerEnabled = 1;
        pickUp(s->*c.tool);
        move({300, 400});
        move({200, 300});
        move(c.finger);
        for (const auto& [nodeOf, at] : c.expected) {
            const engine::Point p = nodeOf(s)->getPosition();
            EXPECT_NEAR(p.x, at.x, 1e-3);
            EXPECT_NEAR(p.y, at.y, 1e-3);
        }
    }
}

#undef SPA_NODE

// A rinse completes at 9 in the other tests, and the start value 6 already lies below that. A
// check for a low opacity alone would take the untouched overlay for a finished rinse and move the
// stage on.
TEST_F(SpaCycleTest, TheOverlaysStartValueIsNoConditionerToRinse) {
    showSpa();
    Hair_Spa* s = spa();
    ASSERT_EQ(s->conditionerOverlay->getOpacity(), 6);
    const std::size_t mark = audioMark();
    pickUp(s->showerHead);
    // At one per move, 20 passes would be more than enough to bring 6 down to 0, so an unchanged 6
    // shows that the shower takes nothing off.
    for (int i = 0; i < 20; ++i) showerOver(overlayMiddle());
    EXPECT_EQ(s->conditionerOverlay->getOpacity(), 6);
    EXPECT_EQ(s->rinseStage, 0);
    EXPECT_EQ(s->shampooBottle->getOpacity(), 255);
    EXPECT_EQ(count(playedSince(mark), "Marvelous.m4a"), 0);
    EXPECT_FALSE(s->sparkleParticles->isActive());
}

TEST_F(SpaCycleTest, APartialSpreadCanBeRinsedAndSpreadAgain) {
    showSpa();
    Hair_Spa* s = spa();
    quickShampooTurn();
    ASSERT_EQ(s->rinseStage, 1);
    spreadConditioner(20);
    EXPECT_EQ(s->conditionerOverlay->getOpacity(), 26);
    EXPECT_EQ(rinseConditioner(), 17) << "26 down to 9";
    EXPECT_EQ(s->rinseStage, 2);
    // A partial spread never sets the applied flag, and that is what allows the second spread
    // below. That one starts from 0, not from 6, and still ends at 200.
    EXPECT_EQ(s->conditionerApplied, 0);
    EXPECT_EQ(s->conditionerOverlay->getOpacity(), 0);

    quickShampooTurn();
    ASSERT_EQ(s->rinseStage, 1);
    spreadConditioner(400);
    EXPECT_EQ(s->conditionerApplied, 1);
    EXPECT_EQ(s->conditionerOverlay->getOpacity(), 200);
}

// The counterpart of the partial spread: here the applied flag stays 1 through the rinse. The
// overlay then takes no more conditioner, and with its opacity at 0 the shower has nothing to
// complete, so the stage stays at 1 with the shampoo disabled.
TEST_F(SpaCycleTest, AfterAFullConditionerASecondLatherLeadsNowhere) {
    showSpa();
    Hair_Spa* s = spa();
    quickShampooTurn();
    spreadConditioner(400);
    ASSERT_EQ(s->conditionerApplied, 1);
    rinseConditioner();
    ASSERT_EQ(s->rinseStage, 2);

    quickShampooTurn();
    EXPECT_EQ(s->rinseStage, 1) << "the conditioner's turn";
    EXPECT_EQ(s->shampooEnabled, 0);
    const std::size_t mark = audioMark();
    spreadConditioner(50);
    EXPECT_EQ(s->conditionerOverlay->getOpacity(), 0) << "applied once, never again";
    // The returned 50 is the limit passed in: every move was used up without the rinse completing.
    EXPECT_EQ(rinseConditioner(50), 50) << "nothing to rinse";
    EXPECT_EQ(s->rinseStage, 1);
    EXPECT_EQ(s->shampooEnabled, 0);
    EXPECT_EQ(count(playedSince(mark), "Marvelous.m4a"), 0);
    EXPECT_EQ(count(playedSince(mark), "Wow.m4a"), 0);
}

TEST_F(SpaCycleTest, TheSpreadHalvesTheEffectsOnlyWithTheSoundOn) {
    struct VolumeCase {
        int soundFlag;
        float atStart, whileSpreading, afterRelease;
    };
    // With the sound off every value is 0. Setting the volume to a flat 0.5 on the spread, or to 1
    // on release, would make the effects audible although the player had switched them off.
    const VolumeCase cases[] = {{1, 1.0f, 0.5f, 1.0f}, {0, 0.0f, 0.0f, 0.0f}};
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "sound_flag " << c.soundFlag);
        start();
        sound_flag = c.soundFlag;
        showSpa();
        Hair_Spa* s = spa();
        s->conditionerEnabled = 1;
        EXPECT_FLOAT_EQ(rt().audio().effectsVolume(), c.atStart);
        pickUp(s->conditionerBottle);
        steer(s->conditionerHit, overlayMiddle());
        EXPECT_EQ(s->spreadSoundState, 2);
        EXPECT_FLOAT_EQ(rt().audio().effectsVolume(), c.whileSpreading);
        steer(s->conditionerHit, {700, -100});  // off the overlay and back
        steer(s->conditionerHit, overlayMiddle());
        EXPECT_FLOAT_EQ(rt().audio().effectsVolume(), c.whileSpreading);
        lift();
        EXPECT_FLOAT_EQ(rt().audio().effectsVolume(), c.afterRelease);
        // The count is 2 with the sound off as well: effects are still played then, only at volume
        // 0. It also starts over with each case.
        EXPECT_EQ(played("conditoner spread.mp3"), 2) << "each time it enters the overlay";
    }
}

TEST_F(SpaCycleTest, LeavingWhileAToolIsHeldStopsItsLoopAndTheHalfVolume) {
    // The first four tools start their loop on pick-up. The shampoo's begins only over the hair,
    // and the conditioner halves the volume only over its overlay, so those two are steered there
    // before leaving.
    struct HoldCase {
        const char* name;
        engine::Sprite* SpaToolParts::*tool;
        const char* loop;  // null: the conditioner, whose spread halves the volume
        bool overHair;     // steered over the hair once after the pick-up
    };
    const HoldCase holds[] = {
        {"shower", &SpaToolParts::showerHead, "Shower.mp3", false},
        {"dryer", &SpaToolParts::dryer, "Hair Dryer.mp3", false},
        {"perfume", &SpaToolParts::perfumeBottle, "Single Spray.m4a", false},
        {"steamer", &SpaToolParts::steamer, "Steam.m4a", false},
        {"shampoo", &SpaToolParts::shampooBottle, "Bubbles (2).m4a", true},
        {"conditioner", &SpaToolParts::conditionerBottle, nullptr, true},
    };
    // The two exits differ: the back key goes through a fade, with the loops already silent one
    // frame in, while the level button brings up the level screen directly.
    enum class Exit { BackKey, LevelButton };
    for (Exit exit : {Exit::BackKey, Exit::LevelButton}) {
        for (const HoldCase& h : holds) {
            SCOPED_TRACE(testing::Message() << h.name << (exit == Exit::BackKey ? ", back key" : ", level button"));
            start();
            showSpa();
            Hair_Spa* s = spa();
            s->conditionerEnabled = 1;
            if (exit == Exit::LevelButton) {
                tap(onScreen(72, 1082));  // the buttons show after the pick-up hid them
                rt().step(1);
            }
            pickUp(s->*h.tool);
            if (h.overHair)
                steer(h.loop ? static_cast<engine::Node*>(s->shampooHit) : s->conditionerHit,
                      h.loop ? hairMiddle() : overlayMiddle());
            if (h.loop) {
                ASSERT_EQ(playingLoopFiles(), std::vector<std::string>{h.loop});
            } else {
                ASSERT_FLOAT_EQ(rt().audio().effectsVolume(), 0.5f);
            }
            if (exit == Exit::BackKey) {
                rt().advance(1.0);
                rt().keyBack();
                rt().step(1);
                EXPECT_EQ(rt().runningSceneName(), "TransitionRoundFade");
                EXPECT_TRUE(playingLoopFiles().empty()) << "silent from the fade's start";
            } else {
                rt().advance(1.6);
                down({222, 1082}, 1);  // a second finger: the first still holds the tool
                rt().step(1);
                up({222, 1082}, 1);
                rt().step(1);
                EXPECT_EQ(rt().runningSceneName(), "LevelScreen");
            }
            // The effects volume outlives the spa screen, so a half volume left behind would carry
            // over to the level screen.
            EXPECT_FLOAT_EQ(rt().audio().effectsVolume(), 1.0f);
            // Checked again once the fade has had time to end, so that a loop started or left
            // running during the change of scenes would show.
            rt().advance(2.0);
            EXPECT_EQ(rt().runningSceneName(), "LevelScreen");
            EXPECT_TRUE(playingLoopFiles().empty());
        }
    }
}

// Leaving restores the volume, but to what the sound flag allows: a flat 1.0 on exit would turn
// the effects on for a player who has them off.
TEST_F(SpaCycleTest, LeavingWithTheSoundOffKeepsTheEffectsSilent) {
    sound_flag = 0;
    showSpa();
    Hair_Spa* s = spa();
    s->conditionerEnabled = 1;
    pickUp(s->conditionerBottle);
    steer(s->conditionerHit, overlayMiddle());
    rt().advance(1.0);
    rt().keyBack();
    rt().advance(2.0);
    EXPECT_EQ(rt().runningSceneName(), "LevelScreen");
    EXPECT_FLOAT_EQ(rt().audio().effectsVolume(), 0.0f);
}

TEST_F(SpaCycleTest, LoopsWhoseIdsASecondPickUpOverwroteStopWhenLeaving) {
    showSpa();
    Hair_Spa* s = spa();
    pickUp(s->dryer, 0);
    // The dryer has already moved with finger 0, so the second finger aims at its present box, 5
    // units in from the corner. This pick-up starts a second loop and its id replaces the first,
    // so stopping by the stored id alone would leave one running.
    down(s->dryer->getBoundingBox().origin + engine::Point(5, 5), 1);  // the dryer again
    ASSERT_EQ(playingLoopFiles(), (std::vector<std::string>{"Hair Dryer.mp3", "Hair Dryer.mp3"}));
    rt().advance(1.0);
    rt().keyBack();
    rt().step(1);
    EXPECT_TRUE(playingLoopFiles().empty());
}

// Holding is a flag on each tool and is not tied to a finger, so one move carries both tools to
// the same point and one finger's end lets go of both.
TEST_F(SpaCycleTest, TwoHeldToolsFollowWhicheverFingerMovedLastAndAnyEndReleasesBoth) {
    showSpa();
    Hair_Spa* s = spa();
    pickUp(s->shampooBottle, 0);
    pickUp(s->showerHead, 1);
    const auto near = [](engine::Point a, engine::Point b) { return a.distance(b) < 1e-3f; };
    move({400, 300}, 1);
    EXPECT_TRUE(near(s->shampooBottle->getPosition(), {400, 388}));
    EXPECT_TRUE(near(s->showerHead->getPosition(), {400, 388}));
    move({250, 200}, 0);
    EXPECT_TRUE(near(s->shampooBottle->getPosition(), {250, 288}));
    EXPECT_TRUE(near(s->showerHead->getPosition(), {250, 288}));

    const std::size_t mark = audioMark();
    up({250, 200}, 1);
    EXPECT_EQ(s->shampooActive, 0);
    EXPECT_EQ(s->showerActive, 0);
    EXPECT_EQ(audioSince(mark).front(), "stopEffect id=0") << "the dryer's id, at every end";
    // Finger 0 goes on moving and lifting, holding nothing now.
    move({300, 300}, 0);
    // The single action is the glide back to the bottle's place. A move by a finger that still
    // touches but holds nothing must not drag the bottle off it.
    EXPECT_EQ(s->shampooBottle->getNumberOfRunningActions(), 1u) << "gliding home";
    up({300, 300}, 0);
    EXPECT_EQ(placementLines(), 2);
}

// Steaming is used because it can be completed again straight after a lift.
TEST_F(SpaCycleTest, TwoCompletionsWithinTwoSecondsShareTheFirstSparkleStop) {
    showSpa();
    Hair_Spa* s = spa();
    const std::size_t mark = audioMark();
    pickUp(s->steamer);
    steerUntil(s->steamer, hairMiddle(), [s] { return s->steamSparkleArmed == 0; }, 80);
    const double first = rt().now();
    lift();
    rt().advance(0.2);
    pickUp(s->steamer);
    steerUntil(s->steamer, hairMiddle(), [s] { return s->steamSparkleArmed == 0; }, 80);
    const double second = rt().now();
    // Guards the set-up: after 2 s or more the first stop would already have run, and there would
    // be nothing to share.
    ASSERT_LT(second - first, 2.0);
    EXPECT_EQ(count(playedSince(mark), "Partical_spa view.mp3"), 2);
    // Advances to a fixed time after the first completion, however long the second steaming took.
    // The sparkle is looked at 1.95 s and 2.05 s after the first. The second came at least 0.2 s
    // later, so a stop of its own would fall at 2.2 s or after, and particles already inactive at
    // 2.05 s can only have been ended by the first one's stop.
    rt().advance(first + 1.95 - rt().now());
    EXPECT_TRUE(s->sparkleParticles->isActive());
    rt().advance(0.1);
    EXPECT_FALSE(s->sparkleParticles->isActive())
        << "the second completion's stop kept the first one's time";
}

}  // namespace
