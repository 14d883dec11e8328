// The six spa tools through real touch dispatch: how each stands when the
// spa is made (sprites, hit sprites, particle systems, drawing order), the
// pulsing bubbles and hidden drops, the pick-up of each tool (enabled or not,
// sounds in order, loops, bounce, z-order) and of two at once, the spray
// loop that other pick-ups silence, the resting order 0.2 s after a release,
// a drop's drip and the sparkle's stop.
#include <array>
#include <string>
#include <vector>

#include "SpaFixture.h"
#include "engine/base/Random.h"

namespace {

// Adds nothing to SpaTest; the name only groups these cases. Tests that loop over a table call
// start() before each showing, so a tool held, a voice already played or a changed flag in one row
// does not carry over into the next.
class SpaToolsTest : public SpaTest {};

TEST_F(SpaToolsTest, ToolsStandOnTheShelfAsCreated) {
    showSpa();
    Hair_Spa* s = spa();
    struct ToolCase {
        const char* picture;
        engine::Sprite* sprite;
        engine::Point home;
        float scale;
        engine::Point anchor;
        int opacity;
        engine::Sprite* hit;  // null: none
        const char* hitPicture;
        engine::Point hitAt;
        float hitRotation;
    };
    // The shampoo and the conditioner share one hit picture. Where the hit sprite is null, the
    // three fields after it are fillers that are never compared. Only the conditioner starts
    // dimmed, at opacity 150, which goes with its being disabled until something sets
    // conditionerEnabled.
    const ToolCase tools[] = {
        {"spa_shampoo.png", s->shampooBottle, {60, 559}, 0.7f, {0.5f, 0.5f}, 255, s->shampooHit,
         "spa_shampoo_intersect.png", {57, 565}, 0},
        {"spa_conditioner.png", s->conditionerBottle, {54, 291}, 1, {0.5f, 0.5f}, 150,
         s->conditionerHit, "spa_shampoo_intersect.png", {62, 368}, 0},
        {"spa_shower_1.png", s->showerHead, {613, 121}, 1, {0.1f, 0.85f}, 255, s->showerHit,
         "shower_intersect.png", {730, 121}, 0},
        {"spa_steamer.png", s->steamer, {711, 552}, 0.9f, {0.5f, 0.5f}, 255, nullptr, "", {}, 0},
        {"spa_dryar.png", s->dryer, {64, 99}, 1, {0.5f, 0.5f}, 255, s->dryerHit,
         "dryer_intersect.png", {212, 221}, -25},
        {"perfume_animation-1.png", s->perfumeBottle, {665, 304}, 1, {0.35f, 0.5f}, 255, nullptr,
         "", {}, 0},
    };
    for (const ToolCase& t : tools) {
        SCOPED_TRACE(t.picture);
        EXPECT_EQ(pictureOf(t.sprite), t.picture);
        EXPECT_EQ(t.sprite->getParent(), s);
        EXPECT_EQ(t.sprite->getPosition(), t.home);
        EXPECT_FLOAT_EQ(t.sprite->getScaleX(), t.scale);
        EXPECT_FLOAT_EQ(t.sprite->getScaleY(), t.scale);
        EXPECT_EQ(t.sprite->getAnchorPoint(), t.anchor);
        EXPECT_EQ(t.sprite->getOpacity(), t.opacity);
        EXPECT_EQ(t.sprite->getLocalZOrder(), 0);
        // The steamer and the perfume bottle have no hit sprite, so the checks below would
        // dereference null for them.
        if (!t.hit) continue;
        EXPECT_EQ(pictureOf(t.hit), t.hitPicture);
        EXPECT_EQ(t.hit->getPosition(), t.hitAt);
        EXPECT_FALSE(t.hit->isVisible());
        EXPECT_FLOAT_EQ(t.hit->getRotation(), t.hitRotation);
        EXPECT_FLOAT_EQ(t.hit->getScaleX(), 1);
    }

    struct SystemCase {
        const char* name;
        engine::ParticleSystem* system;
        engine::Point at;
        float scaleX, rotation;
        int z;
        bool emitting;
    };
    // The scale x of -1 mirrors the spray sideways while scale y stays 1, which is why the loop
    // below compares the two axes separately.
    const SystemCase systems[] = {
        {"shower", s->showerParticles, {20000, 20000}, 1, 0, 499, true},
        {"steam", s->steamParticles, {20000, 20000}, 1, 0, 499, true},
        {"dryer", s->dryerParticles, {20000, 20000}, 1, 25, 501, false},
        {"perfume burst", s->perfumeBurst, {384, 512}, 1, 0, 499, false},
        {"perfume spray", s->sprayParticles, {0, 0}, -1, 0, 600, false},
    };
    for (const SystemCase& c : systems) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.system->getPosition(), c.at);
        EXPECT_FLOAT_EQ(c.system->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(c.system->getScaleY(), 1);
        EXPECT_FLOAT_EQ(c.system->getRotation(), c.rotation);
        EXPECT_EQ(c.system->getLocalZOrder(), c.z);
        EXPECT_EQ(c.system->isActive(), c.emitting);
    }
    // The shower and the steam emit all the time, parked out of sight.
    at(30);
    EXPECT_TRUE(s->showerParticles->isActive());
    EXPECT_TRUE(s->steamParticles->isActive());
    EXPECT_GT(s->showerParticles->getParticleCount(), 0);
}

TEST_F(SpaToolsTest, DropsLieBetweenTheFirstThreeToolsAndTheLastThreeUntilTheToolsRest) {
    showSpa();
    Hair_Spa* s = spa();
    // Only neighbours are compared, and that is enough: if each node is drawn before the next, the
    // whole list is in order. The tools all stand at z 0 when made, so z alone cannot tell them
    // apart and the draw index has to be asked. Of the drops, the first and the last stand in for
    // the row.
    const std::vector<engine::Node*> order = {
        s->shampooBottle, s->shampooHit, s->conditionerBottle, s->conditionerHit,
        s->showerHead, s->showerHit, s->waterDrops.front(), s->waterDrops.back(),
        s->steamer, s->dryer, s->dryerHit, s->perfumeBottle,
    };
    for (std::size_t i = 1; i < order.size(); ++i) EXPECT_LT(drawIndex(order[i - 1]), drawIndex(order[i]));

    // After the first release every tool rests at z 10, above every drop.
    pickUp(s->steamer);
    lift();
    at(0.3);
    // All six share z 10, so their order among themselves shows only in the draw index. The
    // steamer now comes last, on top of the dryer and the perfume bottle, although it was drawn
    // below both when the spa was made.
    const std::vector<engine::Node*> resting = {s->shampooBottle, s->conditionerBottle, s->showerHead,
                                                s->dryer, s->perfumeBottle, s->steamer};
    for (std::size_t i = 0; i < resting.size(); ++i) {
        EXPECT_EQ(resting[i]->getLocalZOrder(), 10);
        EXPECT_GT(drawIndex(resting[i]), drawIndex(s->waterDrops.back()));
        if (i > 0) {
            EXPECT_LT(drawIndex(resting[i - 1]), drawIndex(resting[i]));
        }
    }
}

TEST_F(SpaToolsTest, BubblesPulseAtTheirOwnPaceAndDropsWaitHidden) {
    struct PaceCase {
        const char* name;
        uint32_t draw;  // every random draw
        double top;     // seconds to the large scale
    };
    // The two rows are the ends of the 32-bit random range. A draw of 0 gives the shortest way up,
    // 0.6 s, and the largest draw gives 1.2 s, so a whole pulse, up and down, lasts 1.2 s to 2.4
    // s.
    const PaceCase cases[] = {{"fastest", 0, 0.6}, {"slowest", 0xFFFFFFFFu, 1.2}};
    for (const PaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        // Must be in place before show(), because the bubbles draw their pace while the scene is
        // being built; a source set later would leave the pace of this row to chance.
        engine::setRandomSource([&c] { return c.draw; });
        show(Hair_Spa::scene());  // before its first frame
        Hair_Spa* s = spa();
        for (int i = 0; i < kBubbleCount; ++i) {
            engine::Sprite* bubble = s->latherBubbles[i];
            EXPECT_EQ(bubble->getParent(), s->characterLayer);
            EXPECT_EQ(bubble->getOpacity(), 0);
            EXPECT_FLOAT_EQ(bubble->getScaleX(), 1.2f);
        }
        EXPECT_EQ(s->latherBubbles[0]->getPosition(), engine::Point(134, 758));
        EXPECT_EQ(s->latherBubbles[20]->getPosition(), engine::Point(644, 796));
        // One stretch of c.top seconds takes the scale from 1.2 to 1.3 and a second, equal one
        // brings it back. The opacity stays 0 at first, so the pulse already runs while no bubble
        // can be seen.
        rt().advance(c.top);
        EXPECT_NEAR(s->latherBubbles[7]->getScaleX(), 1.3f, 1e-3);
        rt().advance(c.top);
        EXPECT_NEAR(s->latherBubbles[7]->getScaleX(), 1.2f, 1e-3);

        for (int j = 0; j < kDropCount; ++j) {
            EXPECT_FALSE(s->waterDrops[j]->isVisible());
            EXPECT_EQ(s->waterDrops[j]->getParent(), s);
        }
        EXPECT_EQ(s->waterDrops[0]->getPosition(), engine::Point(140, 783));
        EXPECT_EQ(s->waterDrops[49]->getPosition(), engine::Point(457, 469));
    }
}

TEST_F(SpaToolsTest, EachToolsPickUpSoundsBouncesAndComesToTheFront) {
    // Pointers to members let one loop drive all six tools: sprite picks the tool to touch and
    // held the flag that must go to 1 and back to 0, both read from the spa that was built for
    // this row.
    struct PickUpCase {
        const char* name;
        engine::Sprite* SpaToolParts::*sprite;
        int SpaToolParts::*held;
        std::vector<std::string> first;  // played by the first pick-up
        std::vector<std::string> again;  // by a later one
        const char* loop;                // started looped (or null)
        std::array<float, 4> bounce;     // all 0: none
    };
    // The voices belong to the first pick-up only, so the second list is shorter for every tool
    // but the shower, which has no voice. The order inside a list counts too: the shampoo speaks
    // before the button sound, the others after it. Each bounce ends on the tool's resting scale,
    // for example 0.7 for the shampoo and 0.9 for the steamer.
    const PickUpCase cases[] = {
        {"shampoo", &SpaToolParts::shampooBottle, &SpaToolParts::shampooActive,
         {"hey shampoo.mp3", "other button.mp3"}, {"other button.mp3"}, nullptr,
         {0.8f, 0.7f, 0.8f, 0.7f}},
        {"conditioner", &SpaToolParts::conditionerBottle, &SpaToolParts::conditionerActive,
         {"other button.mp3", "conditioning.mp3"}, {"other button.mp3"}, nullptr,
         {0.9f, 1.0f, 0.9f, 1.0f}},
        {"shower", &SpaToolParts::showerHead, &SpaToolParts::showerActive,
         {"other button.mp3", "Shower.mp3"}, {"other button.mp3", "Shower.mp3"}, "Shower.mp3",
         {0, 0, 0, 0}},
        {"steamer", &SpaToolParts::steamer, &SpaToolParts::steamerActive,
         {"other button.mp3", "steam.mp3"}, {"other button.mp3"}, nullptr,
         {0.8f, 0.6f, 0.8f, 0.9f}},
        {"dryer", &SpaToolParts::dryer, &SpaToolParts::dryerActive,
         {"other button.mp3", "hair dryer plz.mp3", "other button.mp3", "Hair Dryer.mp3"},
         {"other button.mp3", "other button.mp3", "Hair Dryer.mp3"}, "Hair Dryer.mp3",
         {1.2f, 1.0f, 1.2f, 1.0f}},
        {"perfume", &SpaToolParts::perfumeBottle, &SpaToolParts::perfumeActive,
         {"other button.mp3", "wow hair spray.mp3", "Single Spray.m4a"},
         {"other button.mp3", "Single Spray.m4a"}, "Single Spray.m4a", {0.8f, 0.6f, 0.8f, 1.0f}},
    };
    for (const PickUpCase& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        showSpa();
        Hair_Spa* s = spa();
        // The conditioner does not answer a touch in a newly made spa, so without this the row
        // would see no sound and no pick-up.
        if (c.held == &SpaToolParts::conditionerActive) {
            s->conditionerEnabled = 1;
        }
        engine::Sprite* tool = s->*c.sprite;
        // Read before the first touch, since a bounce changes the scale. Only the shower is
        // compared with it, as the one tool that must keep its size throughout.
        const float restScale = tool->getScaleX();
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round == 0 ? "first pick-up" : "second pick-up");
            // Taken anew in each round just before the touch, so that playedSince() and lastIdOf()
            // see this pick-up's sounds and not those of the round before.
            const std::size_t mark = audioMark();
            down(tool->getPosition());
            EXPECT_EQ(playedSince(mark), round == 0 ? c.first : c.again);
            EXPECT_EQ(s->*c.held, 1);
            EXPECT_EQ(tool->getLocalZOrder(), 500);
            EXPECT_FALSE(s->settingsMenu->isVisible());
            if (c.loop) {
                const unsigned id = lastIdOf(c.loop, mark);
                EXPECT_TRUE(rt().audio().isEffectLooping(id));
            }
            // A first value of 0 marks a tool without a bounce; no real bounce scale is 0, so the
            // two cannot be confused.
            const bool bounces = c.bounce[0] != 0;
            for (int step = 0; step < 4; ++step) {
                rt().step(6);
                EXPECT_NEAR(tool->getScaleX(), bounces ? c.bounce[step] : restScale, 1e-4)
                    << "after bounce step " << step;
            }
            lift();
            EXPECT_EQ(s->*c.held, 0);
            EXPECT_TRUE(s->settingsMenu->isVisible());
            // Longer than the 0.2 s after which the resting order is applied. The second round
            // then starts from a tool that is back at z 10, so reaching 500 again is a real
            // change.
            rt().advance(0.5);
            EXPECT_EQ(tool->getLocalZOrder(), 10);
        }
    }
}

TEST_F(SpaToolsTest, ShampooAndConditionerAnswerOnlyWhileEnabled) {
    struct EnabledCase {
        int shampoo, conditioner;
    };
    // All four combinations are run, to show that neither switch affects the other bottle. With
    // {1, 0}, for instance, the shampoo must sound and hide the toolbar while the conditioner
    // stays silent and leaves it visible.
    const EnabledCase cases[] = {{1, 0}, {0, 1}, {0, 0}, {1, 1}};
    for (const EnabledCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "shampoo " << c.shampoo << ", conditioner " << c.conditioner);
        start();
        showSpa();
        Hair_Spa* s = spa();
        s->shampooEnabled = c.shampoo;
        s->conditionerEnabled = c.conditioner;
        for (engine::Sprite* bottle : {s->shampooBottle, s->conditionerBottle}) {
            // The mark is set per bottle, because with both enabled the shampoo's sounds would
            // otherwise count as an answer from the conditioner.
            const std::size_t mark = audioMark();
            down(bottle->getPosition());
            const bool enabled = bottle == s->shampooBottle ? c.shampoo : c.conditioner;
            EXPECT_EQ(playedSince(mark).empty(), !enabled);
            EXPECT_EQ(s->settingsMenu->isVisible(), !enabled) << "the toolbar hides only for a pick-up";
            EXPECT_EQ(bottle == s->shampooBottle ? s->shampooActive : s->conditionerActive,
                      enabled ? 1 : 0);
            lift();
            rt().advance(0.5);
        }
    }
}

TEST_F(SpaToolsTest, ShampooPickUpForgetsWhichBubblesWereDone) {
    showSpa();
    Hair_Spa* s = spa();
    // Every entry starts as 1, so a single one left out by the pick-up's reset would fail the loop
    // below.
    s->bubbleDone.fill(1);
    down(s->shampooBottle->getPosition());
    for (int done : s->bubbleDone) EXPECT_EQ(done, 0);
}

TEST_F(SpaToolsTest, ShowerPickUpAllowsRinsingOfEveryBubbleAboveFive) {
    showSpa();
    Hair_Spa* s = spa();
    // The values sit on both sides of the limit: 5 must still be left alone and 6 is the first to
    // be allowed. The starting mark of 10 differs from the 1 that the pick-up writes, so an
    // untouched entry can be told from a rewritten one.
    const int opacities[] = {0, 5, 6, 255};
    for (int i = 0; i < 4; ++i) {
        s->latherBubbles[i]->setOpacity(static_cast<uint8_t>(opacities[i]));
        s->rinseAllowed[i] = 10;
    }
    down(s->showerHead->getPosition());
    EXPECT_EQ(s->rinseAllowed[0], 10);
    EXPECT_EQ(s->rinseAllowed[1], 10);
    EXPECT_EQ(s->rinseAllowed[2], 1);
    EXPECT_EQ(s->rinseAllowed[3], 1);
    EXPECT_EQ(pictureOf(s->showerHead), "spa_shower_2.png");
    // The water starts 35 left of and 100 above the shower head's own position, here at (578,
    // 221). The touch has not moved yet, so the particles leave their parking place on the touch
    // itself and not on the first drag.
    EXPECT_EQ(s->showerParticles->getPosition(), engine::Point(613 - 35, 121 + 100));
    lift();
    EXPECT_EQ(pictureOf(s->showerHead), "spa_shower_1.png");
}

TEST_F(SpaToolsTest, PickUpsStartTheirParticlesBesideTheTool) {
    showSpa();
    Hair_Spa* s = spa();
    down(s->dryer->getPosition());
    EXPECT_TRUE(s->dryerParticles->isActive());
    // The offset is counted from where the dryer stands, which is still its home at (64, 99),
    // giving (124, 124). The spray below works the same way with its own offset and lands at (725,
    // 354).
    EXPECT_EQ(s->dryerParticles->getPosition(), engine::Point(64 + 60, 99 + 25));
    lift();
    EXPECT_FALSE(s->dryerParticles->isActive());
    rt().advance(0.5);
    down(s->perfumeBottle->getPosition());
    EXPECT_TRUE(s->sprayParticles->isActive());
    EXPECT_EQ(s->sprayParticles->getPosition(), engine::Point(665 + 60, 304 + 50));
    lift();
    EXPECT_FALSE(s->sprayParticles->isActive());
}

TEST_F(SpaToolsTest, EveryPickUpButTheDryersSilencesTheSprayLoop) {
    struct SecondCase {
        const char* name;
        engine::Sprite* SpaToolParts::*tool;
        bool sprayGoesOn;
    };
    const SecondCase cases[] = {
        {"dryer", &SpaToolParts::dryer, true},
        {"steamer", &SpaToolParts::steamer, false},
        {"shower", &SpaToolParts::showerHead, false},
        {"shampoo", &SpaToolParts::shampooBottle, false},
    };
    for (const SecondCase& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        showSpa();
        Hair_Spa* s = spa();
        // Finger 0 keeps holding the perfume bottle for the rest of the row while finger 1 takes
        // the second tool. A lift in between would end the spray in another way and prove nothing
        // about the second pick-up.
        down(s->perfumeBottle->getPosition(), 0);
        const unsigned spray = lastIdOf("Single Spray.m4a");
        // Without this check the rows that expect silence would also pass if the loop had never
        // started.
        ASSERT_TRUE(rt().audio().isEffectPlaying(spray));
        rt().step(1);
        down((s->*c.tool)->getPosition(), 1);
        EXPECT_EQ(rt().audio().isEffectPlaying(spray), c.sprayGoesOn);
        EXPECT_TRUE(s->sprayParticles->isActive()) << "the spray particles go on";
        // Only the sound is cut off: the perfume bottle remains held and its particles keep
        // running, so the state of the loop must not be taken as a sign of whether the bottle is
        // in use.
        EXPECT_EQ(s->perfumeActive, 1);
    }
}

TEST_F(SpaToolsTest, ATouchOnTwoToolsPicksUpBoth) {
    showSpa();
    Hair_Spa* s = spa();
    // The shampoo carried onto the steamer's place, then a second finger there.
    pickUp(s->shampooBottle, 0);
    const engine::Point steamerAt = s->steamer->getPosition();
    steer(s->shampooBottle, steamerAt, 0);
    // The carried bottle must really cover the steamer's place, otherwise the second finger would
    // hit one tool only and the test would say nothing about overlapping ones.
    ASSERT_TRUE(s->shampooBottle->getBoundingBox().containsPoint(steamerAt));
    const std::size_t mark = audioMark();
    down(steamerAt, 1);
    EXPECT_EQ(s->steamerActive, 1);
    // One touch runs both pick-ups, the shampoo's first. That gives two button sounds, and the
    // steamer's voice comes last.
    const std::vector<std::string> expected = {"other button.mp3", "other button.mp3", "steam.mp3"};
    EXPECT_EQ(playedSince(mark), expected) << "the shampoo again (no voice), then the steamer";
}

TEST_F(SpaToolsTest, ToolsRestAtZTenAfterAReleaseUnlessAPickUpComesFirst) {
    showSpa();
    Hair_Spa* s = spa();
    pickUp(s->shampooBottle);
    lift();
    // Half of the 0.2 s wait, so the resting order is still pending when the steamer is picked up.
    // The 0.3 s that follow go well past the moment at which it would have run.
    rt().advance(0.1);
    pickUp(s->steamer);
    rt().advance(0.3);
    EXPECT_EQ(s->shampooBottle->getLocalZOrder(), 500) << "the pick-up cancelled the pending order";
    EXPECT_EQ(s->shampooBottle->getPosition(), engine::Point(60, 559)) << "home all the same";
    lift();
    // The wait counts afresh from this second release: at 0.15 s nothing has changed, and at 0.25
    // s the order is there.
    rt().advance(0.15);
    EXPECT_EQ(s->steamer->getLocalZOrder(), 500);
    rt().advance(0.1);
    // One pending order serves all tools. The shampoo, whose own order was cancelled, and the
    // dryer, which was never touched, come to z 10 together with the steamer.
    for (engine::Sprite* tool : {s->shampooBottle, s->steamer, s->dryer}) EXPECT_EQ(tool->getLocalZOrder(), 10);
    EXPECT_EQ(s->steamer->getPosition(), engine::Point(709, 546)) << "not quite where it was made";
}

TEST_F(SpaToolsTest, ADropDripsForeverWithOneWaitAndStartsOverWhenRestartedHidden) {
    showSpa();
    Hair_Spa* s = spa();
    // The source has to be set before Drop_Drip(), which draws the wait. The drawn value is half
    // of the 32-bit range, hence the factor 0.5.
    engine::setRandomSource([] { return 0x80000000u; });  // wait 1 + 3 * 0.5 = 2.5 s
    engine::Sprite* drop = s->waterDrops[5];
    const engine::Point home = drop->getPosition();
    s->Drop_Drip(5);
    struct Moment {
        double second;
        bool visible;
        float dy;  // below home
    };
    // Each cycle: the wait, a 1 s fall of 40 units while fading out, hidden
    // back home, a 1 s fade-in while hidden: 4.5 s.
    const Moment cycle[] = {{2.4, false, 0}, {2.55, true, 2},  {3.0, true, 20}, {3.45, true, 38},
                            {3.6, false, 0}, {4.4, false, 0},  {6.9, false, 0}, {7.05, true, 2},
                            {7.5, true, 20}};
    const double t0 = rt().now();
    for (const Moment& m : cycle) {
        // Advances to a moment counted from t0 and not by a fixed amount, so rounding to whole
        // frames does not add up over the rows.
        rt().advance(t0 + m.second - rt().now());
        SCOPED_TRACE(testing::Message() << m.second << " s");
        EXPECT_EQ(drop->isVisible(), m.visible);
        EXPECT_NEAR(drop->getPositionY(), home.y - m.dy, 1.0f);
    }
    // Restarted while hidden and back home: a new wait, from where it is.
    rt().advance(t0 + 8.6 - rt().now());
    // 8.6 s lies in the second cycle's hidden fade-in, which runs from 8.0 s to 9.0 s. The restart
    // is only meant to be tried from this state.
    ASSERT_FALSE(drop->isVisible());
    engine::setRandomSource([] { return 0u; });  // wait 1 s
    s->Drop_Drip(5);
    rt().advance(0.9);
    EXPECT_FALSE(drop->isVisible());
    rt().advance(0.2);
    EXPECT_TRUE(drop->isVisible());
    // The restart waits 1 s and 1.1 s have passed, so the drop has fallen for 0.1 s, which is 4
    // units. Had the old cycle gone on, it would still be hidden in its wait.
    EXPECT_NEAR(drop->getPositionY(), home.y - 4, 1.0f);
}

TEST_F(SpaToolsTest, ParticleStopEndsTheSparkleAndUnschedulesItself) {
    showSpa();
    Hair_Spa* s = spa();
    s->Particle_Stop(0);
    EXPECT_FALSE(s->sparkleParticles->isActive()) << "stopping a stopped sparkle changes nothing";
    // Sets the sparkle emitting again, so that the inactive state found 1.1 s later is the work of
    // the scheduled stop.
    s->sparkleParticles->resetSystem();
    s->scheduleOnce(&Hair_Spa::Particle_Stop, 1.0f);
    rt().advance(1.1);
    EXPECT_FALSE(s->sparkleParticles->isActive());
    EXPECT_FALSE(s->isScheduled(&Hair_Spa::Particle_Stop));
}

}  // namespace
