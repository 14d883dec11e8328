// The design scene's framing steps: the finish of a style (voices, burst and
// the clip-art offer 3 s later), the praise cycle, and the back key in each
// state (colour panel open, blocked after a share, free), run once before the
// second key listener joins and twice after it, with the scenes built and the
// interstitial requests that follow.
#include <string>
#include <vector>

#include "DesignFixture.h"

namespace {

// Drives the design scene through its finish and its back key, and compares the recorded audio
// calls, log lines, host calls and scene names with what each state should give. A test shows a
// style, moves the clock to a set second, acts, and then reads those records. Several tests repeat
// their steps for the times in kBackKeyCases, whose runs field tells how often the key handler
// runs at that second. This list is the clip order that Appreciation_Sound steps through with
// praiseIndex.
constexpr const char* kPraise[] = {
    "correct.mp3", "great job.mp3",    "great work.mp3",
    "lovely.mp3",  "that so nice.mp3", "thats beautiful  i am loving it.mp3",
};

class DesignBackKeyTest : public DesignTest {
protected:
    // The audio calls from index from on, as trace lines.
    std::vector<std::string> audioSince(std::size_t from) {
        // Works on copies of the recorded calls: the assets folder is cut from the front of a file
        // name, so the expected lines don't depend on where the assets lie. A call without a file,
        // such as stopAllEffects, gives its bare name.
        std::vector<std::string> lines;
        const auto& calls = rt().audio().calls();
        const std::string& assets = engine::FileUtils::instance().getAssetsPath();
        for (std::size_t i = from; i < calls.size(); ++i) {
            std::string file = calls[i].file;
            if (!assets.empty() && file.rfind(assets, 0) == 0) file.erase(0, assets.size());
            lines.push_back(file.empty() ? calls[i].call : calls[i].call + " " + file);
        }
        return lines;
    }
};

TEST_F(DesignBackKeyTest, PraiseCyclesThroughSixClipsAndStartsOverInANewScene) {
    showDesign(2);
    // Seven calls over six clips wrap once: the seventh plays the first clip again and leaves the
    // index at 1.
    for (int i = 0; i < 7; ++i) design()->Appreciation_Sound();
    std::vector<std::string> expected(std::begin(kPraise), std::end(kPraise));
    expected.push_back("correct.mp3");
    EXPECT_EQ(effectsPlayed(), expected);
    EXPECT_EQ(design()->praiseIndex, 1);

    // The index belongs to the scene, so a replacement scene of the same style starts again at the
    // first clip.
    engine::Director::getInstance()->replaceScene(HairDesignScene::scene(2));
    rt().step(1);
    EXPECT_EQ(design()->praiseIndex, 0);
    design()->Appreciation_Sound();
    EXPECT_EQ(effectsPlayed().back(), "correct.mp3");
}

TEST_F(DesignBackKeyTest, FinishCutsThePraiseStartsBothVoicesAndTheBurst) {
    for (int style : kStyles) {
        SCOPED_TRACE(testing::Message() << "style " << style);
        showDesign(style);
        HairDesignScene* d = design();
        EXPECT_FALSE(d->finishParticles->isActive()) << "stopped from creation";
        d->Appreciation_Sound();
        // Counted after the praise, so the first line compared is the stop that cuts it.
        const std::size_t before = rt().audio().calls().size();
        d->HairDesign_Completed();
        const std::vector<std::string> expected = {"stopAllEffects",
                                                   "playEffect hey nice hair style.mp3",
                                                   "playEffect Partical_Hair style view.mp3"};
        EXPECT_EQ(audioSince(before), expected);
        EXPECT_TRUE(d->finishParticles->isActive());
        const double finished = rt().now();
        // 2.95 s and then 3.05 s after the finish lie on both sides of the 3 s delay: the offer is
        // still scheduled at the first and gone at the second.
        rt().advance(2.95);
        EXPECT_TRUE(d->isScheduled(&HairDesignScene::Show_ClipArt));
        rt().advance(0.1);
        EXPECT_FALSE(d->isScheduled(&HairDesignScene::Show_ClipArt))
            << "offered " << rt().now() - finished << " s after the finish";
    }
}

TEST_F(DesignBackKeyTest, KeysOtherThanBackDoNothing) {
    for (const BackKeyCase& c : kBackKeyCases) {
        SCOPED_TRACE(testing::Message() << "key at " << c.second << " s");
        showDesign(1);
        at(c.second);
        const std::size_t calls = rt().audio().calls().size();
        for (engine::KeyCode key : {engine::KeyCode::Menu, engine::KeyCode::Other})
            rt().keyRelease(key);
        // Two frames give a scene change or a delayed reaction the chance to show before the
        // checks.
        rt().step(2);
        EXPECT_EQ(rt().runningSceneName(), "HairDesign1");
        EXPECT_EQ(rt().audio().calls().size(), calls);
        EXPECT_EQ(logged("Level screen"), 0);
        EXPECT_TRUE(input()->isEnabled());
    }
}

TEST_F(DesignBackKeyTest, FreeBackKeyFadesToTheStyleSelectOnceOrBuildsItTwice) {
    for (int style : {1, 4}) {
        for (const BackKeyCase& c : kBackKeyCases) {
            SCOPED_TRACE(testing::Message() << "style " << style << ", key at " << c.second);
            showDesign(style);
            at(c.second);
            design()->Appreciation_Sound();
            const std::size_t before = rt().audio().calls().size();
            rt().keyBack();
            EXPECT_EQ(audioSince(before).front(), "stopAllEffects");
            // The style select asks for one interstitial when it is built, so this count tells how
            // many were built, even though only one of them is shown.
            EXPECT_EQ(hostCalls("showInterstitialAd"), c.runs) << "one style select per run";
            EXPECT_EQ(logged("Level screen"), style == 1 ? c.runs : 0);
            // 0.9 s and 1.1 s after the key lie on both sides of the one second fade.
            at(c.second + 0.9);
            EXPECT_EQ(rt().runningSceneName(), "TransitionFade");
            at(c.second + 1.1);
            EXPECT_EQ(rt().runningSceneName(), "HairStyleSelect");
            const std::vector<std::string> expected = {"HairDesign" + std::to_string(style),
                                                       "TransitionFade", "HairStyleSelect"};
            EXPECT_EQ(scenesShown(), expected) << "one fade to one screen";
        }
    }
}

TEST_F(DesignBackKeyTest, BackKeyAfterAShareDoesNothingOnceOrTwice) {
    // Style 1 gives input back 1 s after a share while the key stays blocked
    // for 2 s, so the key reaches a blocked handler.
    const BackKeyCase cases[] = {{1.2, 1}, {2.0, 2}};
    for (const BackKeyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "key at " << c.second << " s");
        showDesign(1);
        // The share comes 1.15 s before the key, so input has been back for 0.15 s and the block
        // has 0.85 s left. For a key at 1.2 s: share at 0.05, input back at 1.05, block over at
        // 2.05, next look at 2.4.
        at(c.second - 1.15);
        design()->ShareAction();
        at(c.second);
        ASSERT_TRUE(input()->isEnabled());
        ASSERT_TRUE(design()->backKeyBlocked);
        rt().keyBack();
        at(c.second + 1.2);
        EXPECT_EQ(rt().runningSceneName(), "HairDesign1");
        EXPECT_EQ(hostCalls("showInterstitialAd"), 0);
        EXPECT_EQ(logged("Level screen"), 0);
        EXPECT_FALSE(design()->backKeyBlocked);
        rt().keyBack();
        // By now the second listener has joined in both cases, so two runs are expected even where
        // the first key had one.
        EXPECT_EQ(hostCalls("showInterstitialAd"), 2) << "free again, both runs leave";
    }
}

TEST_F(DesignBackKeyTest, BackKeyWithThePanelOpenOnlyClosesIt) {
    for (const BackKeyCase& c : kBackKeyCases) {
        SCOPED_TRACE(testing::Message() << "key at " << c.second << " s");
        showDesign(3);
        HairDesignScene* d = design();
        d->Color_Action();
        at(c.second);
        ASSERT_TRUE(d->colorPopupBackdrop->isVisible());
        // Compared as a difference, so a click played before the key doesn't count.
        const int clicks = played("other button.mp3");
        rt().keyBack();
        EXPECT_FALSE(d->colorPopupBackdrop->isVisible());
        EXPECT_EQ(played("other button.mp3"), clicks + 1) << "one close, whatever the runs";
        // The close itself sets the block, which is why a second run for the same key neither
        // clicks again nor leaves the scene.
        EXPECT_TRUE(d->backKeyBlocked);
        EXPECT_FALSE(input()->isEnabled());

        // 1.95 s and 2.05 s after the closing key lie on both sides of the 2 s block. The key sent
        // between them must neither leave the scene nor be kept for later.
        at(c.second + 1.95);
        EXPECT_FALSE(input()->isEnabled());
        rt().keyBack();
        at(c.second + 2.05);
        EXPECT_TRUE(input()->isEnabled());
        EXPECT_FALSE(d->backKeyBlocked);
        EXPECT_EQ(rt().runningSceneName(), "HairDesign3");
        EXPECT_EQ(hostCalls("showInterstitialAd"), 0);

        rt().keyBack();
        EXPECT_EQ(hostCalls("showInterstitialAd"), 2) << "the next key leaves";
        rt().step(1);
        EXPECT_EQ(rt().runningSceneName(), "TransitionFade");
    }
}

}  // namespace
