// The hair-style select through real touch and key dispatch: each style's
// choice and its design scene a second later, the lock after a choice, the
// growing buttons 2 and 5, the back button and back key winning over a
// pending design scene, and the doubled back key after 1.5 s.
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "hairdesign/HairDesignScene.h"
#include "screens/HairStyleSelect.h"

namespace {

// Gives the tests named touch points in view pixels, so that a tap goes through the same dispatch
// as a finger. The select() pointer belongs to the scene on show, so tests ask for it again or
// stop using it once another scene has taken over.
class StyleSelectTest : public ScreenTest {
protected:
    HairStyleSelect* select() { return screen<HairStyleSelect>(); }
    void showSelect() { show(HairStyleSelect::scene()); }

    // Grid places of the six style buttons, as drawn.
    static engine::Point styleButton(int style) {
        static const engine::Point grid[] = {{139, 643}, {383, 643}, {620, 643},
                                             {139, 311}, {383, 311}, {620, 311}};
        // Styles count from 1 and the table from 0: style 5 reads grid[4], which is (383, 311).
        // The argument must be 1 to 6, as nothing checks it here.
        const engine::Point p = grid[style - 1];
        return onScreen(p.x, p.y);
    }
    static engine::Point backButton() { return onScreen(96, 1032); }
};

TEST_F(StyleSelectTest, CreationAsksForAnInterstitialAndSwitchesInputOn) {
    // Switched off first, so that finding it on afterwards shows that the new screen did it.
    input()->setEnabled(false);  // as the level screen's choice leaves it
    showSelect();
    EXPECT_TRUE(input()->isEnabled());
    EXPECT_EQ(hostCalls("showInterstitialAd"), 1);
}

TEST_F(StyleSelectTest, EachStyleOpensItsDesignSceneASecondLater) {
    for (int style = 1; style <= 6; ++style) {
        SCOPED_TRACE(testing::Message() << "style " << style);
        // A fresh run for each style, because the counts and sounds below are totals and would
        // otherwise grow from one style to the next.
        start();
        showSelect();
        // By now the buttons have arrived, grown and finished their wiggle, so the grid places are
        // where they really are.
        at(2.0);
        tap(styleButton(style));
        HairStyleSelect* s = select();
        EXPECT_EQ(s->selectedStyle, style);
        // One request comes from building the screen and one from the choice.
        EXPECT_EQ(hostCalls("showInterstitialAd"), 2);
        const std::vector<std::string> sounds = {"PARTICLE 1.mp3", "other button.mp3"};
        EXPECT_EQ(effectsPlayed(), sounds);
        for (int other = 1; other <= 6; ++other) {
            EXPECT_EQ(s->designItems[other - 1]->getOpacity(), other == style ? 255 : 130);
            EXPECT_FALSE(s->designItems[other - 1]->isEnabled());
            EXPECT_FALSE(s->designMenus[other - 1]->isEnabled());
        }
        // The back button stays usable while the styles are locked, which is what lets a player
        // leave before the design scene opens.
        EXPECT_TRUE(s->backItem->isEnabled());
        EXPECT_TRUE(s->backMenu->isEnabled());
        EXPECT_EQ(s->selectParticles->getPosition(), s->designMenus[style - 1]->getPosition());

        // The moments 2.9 and 3.1 enclose the change due one second after the tap at 2.0. The
        // negative scale shows that the flip has passed its edge-on point but has not come round
        // again.
        at(2.9);
        EXPECT_EQ(rt().runningSceneName(), "HairStyleSelect");
        EXPECT_LT(s->designItems[style - 1]->getScaleX(), 0.0f)
            << "only the flip's first half is seen";
        at(3.1);
        EXPECT_EQ(rt().runningSceneName(), "HairDesign" + std::to_string(style));
        ASSERT_NE(screen<HairDesignScene>(), nullptr);
        EXPECT_EQ(screen<HairDesignScene>()->profile->styleNumber, style);
        EXPECT_EQ(hostCalls("showInterstitialAd"), 2) << "the design scene asks for none";
    }
}

TEST_F(StyleSelectTest, SecondChoiceIsImpossible) {
    showSelect();
    at(2.0);
    tap(styleButton(1));
    at(2.3);
    // Comes 0.3 s after the choice, while the select screen is still showing. The unchanged
    // request count shows that the tap did nothing at all, not merely that the number was kept.
    tap(styleButton(4));
    EXPECT_EQ(select()->selectedStyle, 1);
    EXPECT_EQ(hostCalls("showInterstitialAd"), 2);
    at(3.5);
    EXPECT_EQ(rt().runningSceneName(), "HairDesign1");
}

TEST_F(StyleSelectTest, LeavingDuringTheChosenSecondWins) {
    struct LeaveCase {
        const char* name;
        bool key;
        std::vector<std::string> scenes;
    };
    const LeaveCase cases[] = {
        {"back button", false, {"HairStyleSelect", "LevelScreen"}},
        {"back key", true, {"HairStyleSelect", "TransitionFade", "LevelScreen"}},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        showSelect();
        at(2.0);
        tap(styleButton(3));
        // Halfway through the wait: the design scene is due at 3.0 s. Looking again only at 6.0 s
        // leaves ample time for it to turn up if leaving had not cancelled it.
        at(2.5);
        if (c.key)
            rt().keyBack();
        else
            tap(backButton());
        at(6.0);
        EXPECT_EQ(rt().runningSceneName(), "LevelScreen");
        EXPECT_EQ(scenesShown(), c.scenes);
        EXPECT_FALSE(wasShown("HairDesign3"));
    }
}

TEST_F(StyleSelectTest, GrowingButtonsAnswerOnlyAsFarAsTheyHaveGrown) {
    struct GrowCase {
        int style;
        double second;
        float offsetX;  // from the button's centre, view pixels
        bool hit;
    };
    // The same 60 pixels miss at 0.3 s and hit at 0.7 s, so the touch area follows the current
    // size and not the final one. At 0.05 s even 10 pixels from the centre is still outside.
    const GrowCase cases[] = {
        {2, 0.05, 10, false}, {2, 0.3, 60, false}, {2, 0.7, 60, true}, {2, 1.5, 90, true},
        {5, 0.05, 10, false}, {5, 0.3, 60, false}, {5, 0.7, 60, true}, {5, 1.5, 90, true},
    };
    for (const GrowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " at " << c.second << " s, "
                                        << c.offsetX << " px right of its centre");
        start();
        showSelect();
        at(c.second);
        const engine::Point centre = styleButton(c.style);
        // The offset is added after the conversion to view pixels, so it is not scaled a second
        // time.
        tap({centre.x + c.offsetX, centre.y});
        EXPECT_EQ(select()->selectedStyle, c.hit ? c.style : 0);
    }
}

TEST_F(StyleSelectTest, SlidingButtonsAnswerWhereTheyAreAndBurstThere) {
    struct SlideCase {
        int style;
        engine::Point grid;
    };
    const SlideCase cases[] = {{1, {139, 643}}, {3, {620, 643}}, {4, {139, 311}}, {6, {620, 311}}};
    for (const SlideCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style);
        start();
        showSelect();
        at(0.5);
        // The place is read from the moving menu at 0.5 s, since the button is still on its way
        // and its grid place would be the wrong spot to tap.
        engine::Menu* menu = select()->designMenus[c.style - 1];
        tap(viewOf(menu));
        EXPECT_EQ(select()->selectedStyle, c.style);
        EXPECT_EQ(select()->selectParticles->getPosition(), menu->getPosition());
        // Confirms that the button had not arrived yet; at rest, the checks above would hold
        // without showing anything about sliding.
        EXPECT_NE(menu->getPosition(), c.grid);
    }
}

TEST_F(StyleSelectTest, AllSixWiggleTogether) {
    showSelect();
    struct WiggleCase {
        double second;
        bool turned;
    };
    // The wiggle lies between 0.9 s and 1.9 s, and the rotation must return to exactly 0. The
    // other items are compared with the first one, so any that started late or turned by another
    // angle would fail.
    const WiggleCase cases[] = {{0.9, false}, {1.1, true}, {1.3, true}, {1.7, true}, {1.9, false}};
    for (const WiggleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.second);
        at(c.second);
        const float first = select()->designItems[0]->getRotation();
        EXPECT_EQ(first != 0.0f, c.turned);
        for (engine::MenuItemImage* item : select()->designItems)
            EXPECT_FLOAT_EQ(item->getRotation(), first);
    }
}

TEST_F(StyleSelectTest, BackButtonGoesStraightToTheLevelScreen) {
    showSelect();
    at(2.0);
    tap(backButton());
    EXPECT_EQ(played("other button.mp3"), 1);
    // A single step is enough because the button changes scenes without a fade; the list of scenes
    // below confirms it by holding no TransitionFade.
    rt().step(1);
    EXPECT_EQ(rt().runningSceneName(), "LevelScreen");
    EXPECT_EQ(hostCalls("showInterstitialAd"), 2)
        << "the style select's and the new level screen's";
    const std::vector<std::string> expected = {"HairStyleSelect", "LevelScreen"};
    EXPECT_EQ(scenesShown(), expected);
}

TEST_F(StyleSelectTest, BackKeyFadesToTheLevelScreenOnceThenTwice) {
    for (const BackKeyCase& c : kBackKeyCases) {
        SCOPED_TRACE(testing::Message() << "back key at " << c.second);
        // Receives the scene function itself, so the shared helper can build the screen and press
        // the key at the row's time. The row's runs value says how often that one press is acted
        // on.
        pressBackOn(&HairStyleSelect::scene, c);
        EXPECT_EQ(audioCalls("stopAllEffects"), c.runs);
        // With two runs that makes three requests: one from the select screen and one from each
        // level screen built, though only one of those is shown.
        EXPECT_EQ(hostCalls("showInterstitialAd"), 1 + c.runs) << "one level screen built per run";
        at(c.second + 0.5);
        EXPECT_EQ(rt().runningSceneName(), "TransitionFade");
        // Input stays off during the fade and is on again 1.2 s after the key, once the level
        // screen has taken over.
        EXPECT_FALSE(input()->isEnabled());
        at(c.second + 1.2);
        EXPECT_EQ(rt().runningSceneName(), "LevelScreen");
        EXPECT_TRUE(input()->isEnabled());
        const std::vector<std::string> expected = {"HairStyleSelect", "TransitionFade",
                                                   "LevelScreen"};
        EXPECT_EQ(scenesShown(), expected);
        EXPECT_EQ(hostCalls("showInterstitialAd"), 1 + c.runs)
            << "the superseded screen is never shown";
    }
}

}  // namespace
