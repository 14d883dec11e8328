// The design scene's toolbar through real touch dispatch: the gear's fold-out
// and fold-in with its debounce (none in style 3), the colour panel's lock on
// every button, the sound switch and its picture, the level button, and the
// share with what it hides in each phase, its input lock and back-key block.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "DesignFixture.h"
#include "screens/ShareScreenshot.h"

namespace {

constexpr const char* kClick = "other button.mp3";

class DesignToolbarTest : public DesignTest {
protected:
    // One button that folds out from under the gear. The menu slides to outX while the item inside
    // it turns, so position and rotation are read from different nodes.
    struct Folding {
        const char* name;
        engine::Menu* menu;
        engine::MenuItemImage* item;
        float outX;
    };
    // Built anew on each call from the scene on show. The pointers belong to that scene, so a list
    // must not be kept across showDesign.
    std::vector<Folding> folding() {
        HairDesignScene* d = design();
        return {{"level", d->levelMenu, d->levelItem, 222},
                {"sound", d->soundMenu, d->soundItem, 372},
                {"share", d->shareMenu, d->shareItem, 522}};
    }
    // Opens the toolbar at 0.5 s and lets it settle.
    void openToolbar() {
        at(0.5);
        tapGear();
        // Times given to at() count from the start of the scene, not from the last call. 2.1 is
        // past the 1.5 s the gear turns for, and the tests below use it as their base time.
        at(2.1);
        // A failed ASSERT in a helper leaves just the helper, and the calling test goes on.
        ASSERT_TRUE(design()->settingsOpen);
    }
};

TEST_F(DesignToolbarTest, BuiltFoldedAtTheHomePoint) {
    for (int style : kStyles) {
        SCOPED_TRACE(testing::Message() << "style " << style);
        showDesign(style);
        HairDesignScene* d = design();
        EXPECT_TRUE(d->settingsMenu->isVisible());
        // One above the 99 of the other three, which share its home point, so the gear covers them
        // while they are folded.
        EXPECT_EQ(d->settingsMenu->getLocalZOrder(), 100);
        EXPECT_FALSE(d->settingsOpen);
        for (engine::Menu* menu : {d->settingsMenu, d->levelMenu, d->soundMenu, d->shareMenu}) {
            EXPECT_EQ(menu->getParent(), d);
            EXPECT_FLOAT_EQ(menu->getPositionX(), kHomeX);
            EXPECT_FLOAT_EQ(menu->getPositionY(), kHomeY);
        }
        for (const Folding& f : folding()) {
            EXPECT_FALSE(f.menu->isVisible()) << f.name;
            EXPECT_EQ(f.menu->getLocalZOrder(), 99) << f.name;
            EXPECT_FLOAT_EQ(f.item->getScale(), 1.0f) << f.name;
        }
        EXPECT_EQ(pictureOf(d->settingsItem->getNormalImage()), "Menu_setting.png");
        EXPECT_EQ(pictureOf(d->levelItem->getNormalImage()), "Menu_Level.png");
        EXPECT_EQ(pictureOf(d->shareItem->getNormalImage()), "Menu_share.png");
        EXPECT_EQ(pictureOf(d->shareItem->getSelectedImage()), "Menu_share.png");
    }
}

TEST_F(DesignToolbarTest, GearFoldsOutAndBackWithTurnsAndSlides) {
    showDesign(1);
    HairDesignScene* d = design();
    at(0.5);
    tapGear();
    // The flag changes with the tap and not at the end of the slide, so it tells where the toolbar
    // is heading rather than where it is.
    EXPECT_TRUE(d->settingsOpen) << "set at the tap";
    EXPECT_EQ(played(kClick), 1);
    const double tapped = 0.5 + 2.0 / 60.0;  // the tap's release

    // The buttons wait 0.1 s before they appear. The two checks at 0.05 and 0.15 s bracket that
    // moment.
    at(tapped + 0.05);
    for (const Folding& f : folding()) EXPECT_FALSE(f.menu->isVisible()) << f.name;
    at(tapped + 0.15);
    for (const Folding& f : folding()) EXPECT_TRUE(f.menu->isVisible()) << f.name;
    at(tapped + 1.6);
    EXPECT_FLOAT_EQ(d->settingsItem->getRotation(), 360.0f);
    for (const Folding& f : folding()) {
        SCOPED_TRACE(f.name);
        EXPECT_FLOAT_EQ(f.menu->getPositionX(), f.outX);
        EXPECT_FLOAT_EQ(f.menu->getPositionY(), kHomeY);
        EXPECT_FLOAT_EQ(f.item->getRotation(), 360.0f);
        EXPECT_FLOAT_EQ(f.item->getScale(), 1.0f);
    }
    // The gear must be at rest before it is tapped again, as a tap during its turn would be
    // ignored in this style.
    EXPECT_EQ(d->settingsItem->getNumberOfRunningActions(), 0u) << "the gear rests after 1.5 s";

    tapGear();
    EXPECT_FALSE(d->settingsOpen);
    const double folded = tapped + 1.6 + 2.0 / 60.0;
    // Folding back, the buttons stay visible while they slide and vanish between 1.05 and 1.15 s
    // after the tap, by which time they are home.
    at(folded + 1.05);
    for (const Folding& f : folding()) EXPECT_TRUE(f.menu->isVisible()) << f.name;
    at(folded + 1.15);
    for (const Folding& f : folding()) {
        SCOPED_TRACE(f.name);
        EXPECT_FALSE(f.menu->isVisible());
        EXPECT_FLOAT_EQ(f.menu->getPositionX(), kHomeX);
    }
    at(folded + 1.6);
    // A full fold-out and fold-in ends at 0 again, so the angles do not pile up from one use to
    // the next.
    EXPECT_FLOAT_EQ(d->settingsItem->getRotation(), 0.0f);
    for (const Folding& f : folding()) EXPECT_FLOAT_EQ(f.item->getRotation(), 0.0f) << f.name;
}

TEST_F(DesignToolbarTest, GearIgnoresTapsWhileItTurnsExceptInStyleThree) {
    for (int style : kStyles) {
        SCOPED_TRACE(testing::Message() << "style " << style);
        const bool debounced = style != 3;
        showDesign(style);
        at(0.5);
        tapGear();
        at(1.5);
        tapGear();  // 1 s after the first
        // The second tap is dropped in the debounced styles, so the toolbar stays open. In style 3
        // it counts and folds the toolbar in.
        EXPECT_EQ(design()->settingsOpen, debounced);
        EXPECT_EQ(played(kClick), debounced ? 1 : 2);
        at(2.1);
        tapGear();  // 1.6 s after the first
        EXPECT_EQ(played(kClick), debounced ? 2 : 3);
        // Debounced styles have now taken two taps and are closed; style 3 has taken three and is
        // open.
        EXPECT_EQ(design()->settingsOpen, !debounced);
    }
}

TEST_F(DesignToolbarTest, StyleThreeTurnsBackFromWhereATapStoppedIt) {
    showDesign(3);
    HairDesignScene* d = design();
    at(0.5);
    tapGear();
    at(1.1);
    // Style 3 takes this tap in mid-turn, which stops the level button partway, at an angle and a
    // place the fold-in then has to start from.
    tapGear();  // the level button is about half-way through its turn
    ASSERT_FALSE(d->settingsOpen);
    const float stoppedAngle = d->levelItem->getRotation();
    const float stoppedX = d->levelMenu->getPositionX();
    EXPECT_NEAR(stoppedAngle, 180.0f, 15.0f);
    EXPECT_GT(stoppedX, kHomeX);

    // Three frames are 0.05 s, still within the wait of 0.1 s.
    rt().step(3);
    EXPECT_FLOAT_EQ(d->levelMenu->getPositionX(), stoppedX) << "waits 0.1 s where it stopped";
    EXPECT_FLOAT_EQ(d->levelItem->getRotation(), stoppedAngle);
    at(2.4);
    // The turn back is relative, the slide is not: stopped at 180, the button ends at 180 - 360 =
    // -180, yet its position is exactly the home point. After a finished fold-out the same turn
    // goes from 360 to 0.
    EXPECT_FLOAT_EQ(d->levelItem->getRotation(), stoppedAngle - 360.0f) << "ends upside down";
    EXPECT_FLOAT_EQ(d->levelMenu->getPositionX(), kHomeX);
    EXPECT_FALSE(d->levelMenu->isVisible());
}

TEST_F(DesignToolbarTest, OpenColourPanelSilencesEveryButton) {
    showDesign(2);
    openToolbar();
    HairDesignScene* d = design();
    const int clicks = played(kClick);
    // Set by hand without opening the panel, so the flag alone must silence buttons that are still
    // in place.
    d->Color_Flag = 1;
    for (engine::Node* button : {static_cast<engine::Node*>(d->settingsMenu),
                                 static_cast<engine::Node*>(d->soundMenu),
                                 static_cast<engine::Node*>(d->levelMenu),
                                 static_cast<engine::Node*>(d->shareMenu)}) {
        tapNode(button);
        rt().step(2);
    }
    // Each check covers one button's effect: settingsOpen the gear, sound_flag the sound switch,
    // the blocked key, input and host call the share, and the scene's name the level button.
    EXPECT_EQ(played(kClick), clicks);
    EXPECT_TRUE(d->settingsOpen);
    EXPECT_EQ(sound_flag, 1);
    EXPECT_FALSE(d->backKeyBlocked);
    EXPECT_TRUE(input()->isEnabled());
    EXPECT_EQ(hostCalls("SaveImageAndroidJNI"), 0);
    EXPECT_EQ(rt().runningSceneName(), "HairDesign2");

    d->Color_Flag = 0;
    // The counter-check: with the flag down the same tap works, so the silence above was not due
    // to taps that missed.
    tapNode(d->soundMenu);
    EXPECT_EQ(played(kClick), clicks + 1);
    EXPECT_EQ(sound_flag, 0);

    // The real panel: open, then closed; the buttons wake 0.6 s after the close.
    d->Color_Action();
    at(4.0);
    d->Color_Close();
    const int afterClose = played(kClick);
    at(4.5);
    // 0.5 s after the close, so still locked: sound_flag keeps the 0 from the tap above. At 0.7 s
    // the next tap turns it back to 1.
    tapNode(d->soundMenu);
    EXPECT_EQ(played(kClick), afterClose);
    EXPECT_EQ(sound_flag, 0);
    at(4.7);
    tapNode(d->soundMenu);
    EXPECT_EQ(played(kClick), afterClose + 1);
    EXPECT_EQ(sound_flag, 1);
}

TEST_F(DesignToolbarTest, SoundButtonSwitchesBothVolumesAndItsPicture) {
    struct SoundCase {
        int flagAtCreation;
        const char* pictureAtCreation;
        float music, effects;
    };
    const SoundCase cases[] = {{1, "Menu_SoundOn.png", 0.5f, 1.0f},
                               {0, "Menu_SoundOff.png", 0.0f, 0.0f}};
    for (const SoundCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "sound_flag " << c.flagAtCreation);
        start();
        // Must be set before the scene is created, since creation picks the button's picture and
        // both volumes from it.
        sound_flag = c.flagAtCreation;
        show(HairDesignScene::scene(4));
        rt().step(1);
        HairDesignScene* d = design();
        EXPECT_EQ(pictureOf(d->soundItem->getNormalImage()), c.pictureAtCreation);
        // The pressed picture is the same in both states; just the normal one follows the flag.
        EXPECT_EQ(pictureOf(d->soundItem->getSelectedImage()), "Menu_SoundOn.png");
        EXPECT_FLOAT_EQ(rt().audio().musicVolume(), c.music);
        EXPECT_FLOAT_EQ(rt().audio().effectsVolume(), c.effects);

        openToolbar();
        for (int flip = 1; flip <= 2; ++flip) {
            tapNode(d->soundMenu);
            // One flip inverts the flag and two restore it. From 1 the results are off, then on;
            // from 0 they are on, then off.
            const bool on = (c.flagAtCreation == 1) == (flip == 2);
            EXPECT_EQ(sound_flag, on ? 1 : 0);
            EXPECT_EQ(pictureOf(d->soundItem->getNormalImage()),
                      on ? "Menu_SoundOn.png" : "Menu_SoundOff.png");
            EXPECT_EQ(pictureOf(d->soundItem->getSelectedImage()), "Menu_SoundOn.png");
            EXPECT_FLOAT_EQ(rt().audio().musicVolume(), on ? 0.5f : 0.0f);
            EXPECT_FLOAT_EQ(rt().audio().effectsVolume(), on ? 1.0f : 0.0f);
            // The 1 is the gear's own click from openToolbar. The count is of play calls, so
            // clicks made at volume 0 are counted too.
            EXPECT_EQ(played(kClick), 1 + flip);
        }
    }
}

TEST_F(DesignToolbarTest, SoundChoiceCarriesIntoTheNextScene) {
    showDesign(1);
    openToolbar();
    tapNode(design()->soundMenu);
    ASSERT_EQ(sound_flag, 0);
    // Leaves by the real button, so the choice has to outlive the design scene and pass through
    // another one before it is read again.
    tapNode(design()->levelMenu);
    rt().step(1);
    ASSERT_EQ(rt().runningSceneName(), "HairStyleSelect");
    engine::Director::getInstance()->replaceScene(HairDesignScene::scene(1));
    rt().step(1);
    ASSERT_EQ(rt().runningSceneName(), "HairDesign1");
    EXPECT_EQ(pictureOf(design()->soundItem->getNormalImage()), "Menu_SoundOff.png");
    EXPECT_FLOAT_EQ(rt().audio().musicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(rt().audio().effectsVolume(), 0.0f);
}

TEST_F(DesignToolbarTest, LevelButtonStopsTheVoicesThenLeavesWithoutATransition) {
    showDesign(5);
    openToolbar();
    // Starts a voice first, so that the tap has something to stop.
    design()->Appreciation_Sound();
    const std::size_t before = rt().audio().calls().size();
    tapNode(design()->levelMenu);
    const auto& calls = rt().audio().calls();
    ASSERT_GE(calls.size(), before + 2);
    // The order matters: stopping the effects after the click was started would cut the click off
    // as well.
    EXPECT_EQ(calls[before].call, "stopAllEffects");
    EXPECT_EQ(calls[before + 1].call, "playEffect");
    EXPECT_NE(calls[before + 1].file.find(kClick), std::string::npos);
    rt().step(1);
    EXPECT_EQ(rt().runningSceneName(), "HairStyleSelect");
    const std::vector<std::string> expected = {"HairDesign5", "HairStyleSelect"};
    // No fade scene stands between the two, unlike leaving by the back key, which shows
    // TransitionFade.
    EXPECT_EQ(scenesShown(), expected);
    EXPECT_EQ(hostCalls("showInterstitialAd"), 1) << "the style select's creation asks";
}

TEST_F(DesignToolbarTest, ShareHidesWhatItsPhaseShowsAndShowsItAgain) {
    struct PhaseCase {
        const char* name;
        int phase;
        bool clipArtHidden;
        bool ornamentsHidden;
    };
    const PhaseCase cases[] = {{"first stroke shown", 0, false, false},
                               {"a stroke drawn", 7, false, false},
                               {"clip art offered", HairDesignScene::PhaseClipArtOffered, true, false},
                               {"list open", HairDesignScene::PhaseDecorating, false, true}};
    for (const PhaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        showDesign(6);
        // The buttons must be folded out first: nodes already hidden before the tap are not
        // watched, so a closed toolbar would fail the comparison.
        openToolbar();
        HairDesignScene* d = design();
        // The two ornament phases are reached by the scene's own calls, as their controls must
        // exist. The stroke phases need no extra nodes, so the number is simply set.
        if (c.phase >= HairDesignScene::PhaseClipArtOffered) d->Show_ClipArt();
        if (c.phase == HairDesignScene::PhaseDecorating) d->brooch_panel(d->clipArtButton);
        if (c.phase < HairDesignScene::PhaseClipArtOffered) d->designPhase = c.phase;
        ASSERT_EQ(d->designPhase, c.phase);
        rt().step(1);

        // These five are hidden in each phase. The groups below come on top of them, depending on
        // the phase.
        std::vector<engine::Node*> expectedHidden = {d->settingsMenu, d->soundMenu, d->levelMenu,
                                                     d->shareMenu, d->colorButtonMenu};
        std::vector<engine::Node*> clipArt = {d->clipArtTab, d->clipArtButtonMenu};
        if (c.clipArtHidden) expectedHidden.insert(expectedHidden.end(), clipArt.begin(), clipArt.end());
        std::vector<engine::Node*> ornaments;
        if (c.ornamentsHidden) {
            ornaments = decoratingControls();
            ASSERT_EQ(ornaments.size(), 19u);
            for (engine::Node* n : ornaments) ASSERT_NE(n, nullptr);
            // The two list arrows are built hidden; the rest is hidden by the share.
            for (engine::Node* n : ornaments)
                if (n->isVisible()) expectedHidden.push_back(n);
            // Five toolbar and colour controls, plus 19 decorating controls less the two arrows
            // that are hidden to begin with.
            EXPECT_EQ(expectedHidden.size(), 5u + 17u);
        }
        std::vector<engine::Node*> shownBefore;
        // Gathers every candidate that is visible now, each one once. It includes nodes this phase
        // must leave alone, so hiding too much fails just as hiding too little does.
        for (std::vector<engine::Node*>* group : {&expectedHidden, &clipArt, &ornaments})
            for (engine::Node* n : *group)
                if (n->isVisible() &&
                    std::find(shownBefore.begin(), shownBefore.end(), n) == shownBefore.end())
                    shownBefore.push_back(n);
        // Watched but never expected to be hidden, so a share that hides the overlay fails the
        // comparison.
        if (d->listOverlay) shownBefore.push_back(d->listOverlay);

        std::vector<engine::Node*> hiddenAtCapture;
        int requests = 0;
        // Runs at the moment the host is asked, while the controls are still hidden. After the tap
        // returns they are back and there would be nothing to see.
        onShareRequest([&] {
            ++requests;
            for (engine::Node* n : shownBefore)
                if (!n->isVisible()) hiddenAtCapture.push_back(n);
        });
        tapNode(d->shareMenu);

        ASSERT_EQ(requests, 1);
        // Both lists are sorted by address because they were gathered in different orders and just
        // their contents matter.
        std::sort(expectedHidden.begin(), expectedHidden.end());
        std::sort(hiddenAtCapture.begin(), hiddenAtCapture.end());
        EXPECT_EQ(hiddenAtCapture, expectedHidden) << "the overlay stays in the picture";

        for (engine::Node* n : shownBefore) EXPECT_TRUE(n->isVisible()) << "all shown again";
        if (c.ornamentsHidden) {
            // Showing again does not look at what was visible before: the arrows were hidden ahead
            // of the share and are visible after it.
            EXPECT_TRUE(d->listUpArrow->isVisible()) << "a share in the list's phase shows its arrows";
            EXPECT_TRUE(d->listDownArrowMenu->isVisible());
        }
        EXPECT_GT(d->shareItem->getNumberOfRunningActions(), 0u) << "the jelly plays after it";
        EXPECT_EQ(logged("Image Captured Successfully"), 1);
    }
}

TEST_F(DesignToolbarTest, ShareLocksInputForTheStylesTimeAndTheBackKeyForTwoSeconds) {
    for (int style : kStyles) {
        SCOPED_TRACE(testing::Message() << "style " << style);
        // How long input stays off. The back key is blocked for 2 s in each style, so only in
        // style 1 do the two end at different times.
        const double lock = style == 1 ? 1.0 : 2.0;
        showDesign(style);
        openToolbar();
        tapNode(design()->shareMenu);
        const double shared = 2.1 + 1.0 / 60.0;
        EXPECT_EQ(hostCalls("SaveImageAndroidJNI"), 1);
        EXPECT_TRUE(design()->backKeyBlocked);
        EXPECT_FALSE(input()->isEnabled());

        at(shared + lock - 0.05);
        EXPECT_FALSE(input()->isEnabled());
        EXPECT_TRUE(design()->backKeyBlocked);
        // Pressed while blocked. The key must be dropped and not saved up: the scene's name is
        // checked below, once a frame has passed.
        rt().keyBack();
        at(shared + lock + 0.05);
        EXPECT_TRUE(input()->isEnabled());
        if (lock < 2.0) {
            // In style 1 this stretch runs from 1 to 2 s after the share: buttons can be tapped
            // again, but the back key must still do nothing.
            EXPECT_TRUE(design()->backKeyBlocked) << "input is back, the key is not";
            rt().keyBack();
        }
        rt().step(1);
        EXPECT_EQ(rt().runningSceneName(), "HairDesign" + std::to_string(style));
        at(shared + 2.05);
        EXPECT_FALSE(design()->backKeyBlocked);
        // The same key press now leaves the scene, which shows that the earlier ones were stopped
        // by the block.
        rt().keyBack();
        rt().step(1);
        EXPECT_EQ(rt().runningSceneName(), "TransitionFade");
    }
}

TEST_F(DesignToolbarTest, StyleOneSecondShareLetsTheBackKeyGoWithTheInput) {
    showDesign(1);
    openToolbar();
    tapNode(design()->shareMenu);
    // The second share comes at 3.6 s, after the first one's input lock ended at 3.1 s but before
    // its key block ends at 4.1 s.
    at(2.1 + 1.5);
    tapNode(design()->shareMenu);  // input came back at 1.0 s
    ASSERT_EQ(hostCalls("SaveImageAndroidJNI"), 2);
    at(2.1 + 2.05);
    // At 4.15 s the first share's 2 s are over and clear the one flag both shares use, while the
    // second's input lock still runs to 4.6 s.
    EXPECT_FALSE(design()->backKeyBlocked) << "the first share's sequence cleared it";
    EXPECT_FALSE(input()->isEnabled());
    at(2.1 + 2.6);
    ASSERT_TRUE(input()->isEnabled());
    rt().keyBack();
    rt().step(1);
    EXPECT_EQ(rt().runningSceneName(), "TransitionFade");
}

TEST_F(DesignToolbarTest, ShareDuringTheFoldInHidesTheButtonsAtOnce) {
    showDesign(2);
    openToolbar();
    HairDesignScene* d = design();
    tapGear();
    ASSERT_FALSE(d->settingsOpen);
    // Past the 0.1 s wait and well before the buttons vanish at about 1.1 s, so the share button
    // can still be tapped although the toolbar already counts as closed.
    at(2.1 + 0.25);  // sliding home, clear of the gear
    ASSERT_TRUE(d->shareMenu->isVisible());
    tapNode(d->shareMenu);
    ASSERT_EQ(hostCalls("SaveImageAndroidJNI"), 1);
    // What comes back follows settingsOpen: with the toolbar closed just the gear returns, and the
    // three buttons stay hidden instead of finishing their slide in view.
    EXPECT_TRUE(d->settingsMenu->isVisible());
    for (engine::Menu* menu : {d->levelMenu, d->soundMenu, d->shareMenu})
        EXPECT_FALSE(menu->isVisible());
}

TEST_F(DesignToolbarTest, FailedSaveAsksNothingOfTheHostAndRestoresTheControls) {
    showDesign(3);
    openToolbar();
    const std::string blocker = rt().writablePath() + "not-a-folder";
    // The stream is a temporary, closed at the end of this statement, so the file is on disk
    // before its path is used as a folder. Nothing can be written beneath a plain file, which
    // makes the save fail.
    std::ofstream(blocker) << "x";
    engine::FileUtils::instance().setWritablePath(blocker);
    tapNode(design()->shareMenu);
    // The host is asked only after the picture was written, so a failed write must leave no call
    // behind and no success line in the log.
    EXPECT_EQ(hostCalls("SaveImageAndroidJNI"), 0);
    EXPECT_EQ(logged("Image Captured Successfully"), 0);
    EXPECT_TRUE(rt().logContains("SHARE: cannot write the picture"));
    // The controls were hidden for the picture before the write failed, so the failing path has to
    // show them again too.
    for (engine::Menu* menu : {design()->settingsMenu, design()->shareMenu})
        EXPECT_TRUE(menu->isVisible());
}

}  // namespace
