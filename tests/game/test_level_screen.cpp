// The level screen through real touch and key dispatch: its two choices with
// input locked for 2 s, the burst where the button is at the moment of the
// tap, the back button, the back key's round fade (doubled after 1.5 s) and
// the alternating attention squeeze.
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "screens/LevelScreen.h"

namespace {

class LevelTest : public ScreenTest {
protected:
    LevelScreen* level() { return screen<LevelScreen>(); }
    void showLevel() { show(LevelScreen::scene()); }

    // This and the next point are where the two buttons come to rest. They slide in first, so
    // tests that tap here wait until 1.2 s.
    static engine::Point spaButton() { return onScreen(219, 670); }
    static engine::Point stylesButton() { return onScreen(512, 270); }
    static engine::Point backButton() { return onScreen(622, 1052); }
};

TEST_F(LevelTest, CreationAsksForOneInterstitial) {
    showLevel();
    EXPECT_EQ(hostCalls("showInterstitialAd"), 1);
    // Six seconds on the screen add no second request: the ad belongs to creation and is not
    // repeated by a timer.
    at(6.0);
    EXPECT_EQ(hostCalls("showInterstitialAd"), 1);
}

TEST_F(LevelTest, ChoiceLocksEverythingForTwoSecondsThenOpensItsScreen) {
    // Both choices run through the same steps. They differ in which button is left over, which
    // screen follows, and in the second sound that the spa adds.
    struct ChoiceCase {
        const char* name;
        engine::Point (*button)();
        engine::Point (*otherButton)();
        const char* next;
        std::vector<std::string> sounds;
    };
    const ChoiceCase cases[] = {
        {"hair styles", &stylesButton, &spaButton, "HairStyleSelect", {"PARTICLE 1.mp3"}},
        {"hair spa", &spaButton, &stylesButton, "Hair_Spa", {"PARTICLE 1.mp3", "other button.mp3"}},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Begins the case with a new run, so the sounds and log lines counted below come from this
        // case alone.
        start();
        showLevel();
        at(1.2);
        tap(c.button());
        LevelScreen* l = level();
        // Wrapped in std::string so that the characters are compared and not the two pointers.
        const bool stylesChosen = c.next == std::string("HairStyleSelect");
        engine::MenuItemImage* chosen = stylesChosen ? l->stylesItem : l->spaItem;
        engine::MenuItemImage* other = stylesChosen ? l->spaItem : l->stylesItem;
        EXPECT_FALSE(input()->isEnabled());
        EXPECT_EQ(effectsPlayed(), c.sounds);
        // The button that was not chosen is dimmed to 150 of 255 while the chosen one stays
        // opaque, yet both are disabled.
        EXPECT_EQ(other->getOpacity(), 150);
        EXPECT_EQ(chosen->getOpacity(), 255);
        EXPECT_FALSE(chosen->isEnabled());
        EXPECT_FALSE(other->isEnabled());
        EXPECT_TRUE(l->selectParticles->isActive());

        // Nothing answers while the choice plays.
        at(1.6);
        tap(c.otherButton());
        tap(backButton());
        rt().keyBack();
        EXPECT_EQ(effectsPlayed(), c.sounds);
        EXPECT_EQ(logged("REdirect main scrteen"), 0);

        at(1.9);  // before the attention squeeze at 2 s joins in
        EXPECT_LT(chosen->getScaleX(), 0.0f) << "turning into its mirror image";
        // The tap at 1.2 s puts the change of screen at 3.2 s. The checks at 3.1 and 3.3 s close
        // in on it from both sides.
        at(1.2 + 1.9);
        EXPECT_EQ(rt().runningSceneName(), "LevelScreen");
        at(1.2 + 2.1);
        EXPECT_EQ(rt().runningSceneName(), c.next);
        EXPECT_TRUE(input()->isEnabled()) << "the next screen's creation switches input on";
    }
}

TEST_F(LevelTest, BurstStartsWhereTheButtonIsAtTheTap) {
    struct SlideCase {
        const char* name;
        bool styles;
        engine::Point restingPlace;
    };
    const SlideCase cases[] = {{"hair spa", false, {219, 670}}, {"hair styles", true, {512, 270}}};
    for (const SlideCase& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        showLevel();
        // Half a second in, the menus are still on their way, so their position differs from the
        // resting place.
        at(0.5);
        engine::Menu* menu = c.styles ? level()->stylesMenu : level()->spaMenu;
        // Aimed at the menu's current position; a tap at the resting place would miss the moving
        // button.
        tap(viewOf(menu));
        const engine::Point burst = level()->selectParticles->getPosition();
        EXPECT_EQ(burst, menu->getPosition());
        // Rules out a burst placed at a fixed point, which would look right once the slide has
        // ended.
        EXPECT_NE(burst, c.restingPlace);
        EXPECT_TRUE(level()->selectParticles->isActive());
    }
}

TEST_F(LevelTest, BackButtonGoesStraightToTheTitle) {
    showLevel();
    at(1.2);
    tap(backButton());
    EXPECT_EQ(played("other button.mp3"), 1);
    // One frame is enough for the title to be running, so no transition lies between the two
    // screens.
    rt().step(1);
    EXPECT_EQ(rt().runningSceneName(), "TitleScreen");
    EXPECT_TRUE(input()->isEnabled());
    // Still the one request from the level screen; going back to the title adds none.
    EXPECT_EQ(hostCalls("showInterstitialAd"), 1);
    const std::vector<std::string> expected = {"LevelScreen", "TitleScreen"};
    EXPECT_EQ(scenesShown(), expected);
}

TEST_F(LevelTest, BackKeyRoundFadesToTheTitleOnceThenTwice) {
    for (const BackKeyCase& c : kBackKeyCases) {
        SCOPED_TRACE(testing::Message() << "back key at " << c.second);
        // Takes the scene function itself, so that the helper can build the screen for each case.
        pressBackOn(&LevelScreen::scene, c);
        EXPECT_EQ(logged("REdirect main scrteen"), c.runs);
        EXPECT_EQ(played("Velmora.mp3"), c.runs) << "one title scene built per run";
        EXPECT_FALSE(input()->isEnabled());

        // Half a second into the fade the transition is the running scene, and the two inputs that
        // follow must have no effect.
        at(c.second + 0.5);
        EXPECT_EQ(rt().runningSceneName(), "TransitionRoundFade");
        rt().keyBack();
        tap(backButton());
        EXPECT_EQ(logged("REdirect main scrteen"), c.runs) << "input is off during the fade";

        at(c.second + 1.6);
        EXPECT_EQ(rt().runningSceneName(), "TitleScreen");
        EXPECT_TRUE(input()->isEnabled());
        const std::vector<std::string> expected = {"LevelScreen", "TransitionRoundFade",
                                                   "TitleScreen"};
        // One transition and one title are shown, even when the key's action ran more than once
        // and built a title scene each time.
        EXPECT_EQ(scenesShown(), expected);
    }
}

TEST_F(LevelTest, OtherKeysDoNothing) {
    showLevel();
    at(2.0);
    rt().keyRelease(engine::KeyCode::Menu);
    // Half a second later a fade would be visible as the running scene, had the key started one.
    at(2.5);
    EXPECT_EQ(logged("REdirect main scrteen"), 0);
    EXPECT_EQ(rt().runningSceneName(), "LevelScreen");
    EXPECT_TRUE(input()->isEnabled());
}

TEST_F(LevelTest, AttentionSqueezeAlternatesAndGoesOnDuringAChoice) {
    // The squeeze comes about every two seconds and changes sides: the spa after 2 s, the styles
    // after 4 s, the spa again after 6 s. The row at 1.9 s shows that nothing moves before the
    // first.
    struct SqueezeCase {
        double second;
        bool spa;
        bool styles;
    };
    const SqueezeCase cases[] = {
        {1.9, false, false},
        {2.1, true, false},
        {4.1, false, true},
        {6.1, true, false},
    };
    // Squeezed means narrower than normal but not mirrored. The lower bound keeps out the chosen
    // button's flip, whose scale goes below zero.
    auto squeezed = [](const engine::Node* item) {
        return item->getScaleX() < 0.99f && item->getScaleX() > 0;
    };
    for (bool chooseFirst : {false, true}) {
        SCOPED_TRACE(chooseFirst ? "after choosing the spa" : "idle");
        start();
        showLevel();
        if (chooseFirst) {
            at(1.2);
            tap(spaButton());
        }
        for (const SqueezeCase& c : cases) {
            // The choice at 1.2 s opens the next screen at 3.2 s, so only the rows for 1.9 and 2.1
            // s apply.
            if (chooseFirst && c.second > 3.2) break;  // the spa has replaced the screen
            SCOPED_TRACE(testing::Message() << "at " << c.second);
            at(c.second);
            // While the spa flips, its scale says nothing about the squeeze, so the number of
            // running actions is checked instead: more than one means both are under way.
            if (!(chooseFirst && c.spa))
                EXPECT_EQ(squeezed(level()->spaItem), c.spa);
            else
                EXPECT_GT(level()->spaItem->getNumberOfRunningActions(), 1u)
                    << "flip and squeeze together";
            EXPECT_EQ(squeezed(level()->stylesItem), c.styles);
        }
    }
}

TEST_F(LevelTest, TouchReleaseLogsTheLayerPointUnlessAButtonTookIt) {
    // The logged point is in the layer's units. Both rows fit x unchanged and y = 1.25 * (1024 -
    // view y) - 128: 100 gives 1155 - 128 = 1027, and 1000 gives 30 - 128 = -98.
    struct ReleaseCase {
        engine::Point view;
        const char* line;  // null: a button's menu took the touch
    };
    const ReleaseCase cases[] = {
        {{384, 100}, "->setPosition(POSX*384, POSY*1027);"},
        {{100, 1000}, "->setPosition(POSX*100, POSY*-98);"},
        {backButton(), nullptr},
    };
    for (const ReleaseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.view.x << ", " << c.view.y);
        start();
        showLevel();
        at(1.2);
        tap(c.view);
        // With a line given, exactly that line must appear once. With null there is no text to
        // look for, so the test asks that no placement line was written at all.
        if (c.line)
            EXPECT_EQ(logged(c.line), 1);
        else
            EXPECT_EQ(placementLines(), 0);
    }
}

}  // namespace
