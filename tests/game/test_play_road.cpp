// The road of one play from the launch to a design scene, with the host
// calls and sounds in order, and the back-key edges between the screens
// (the design scenes among them), once and doubled.
#include <functional>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "hairdesign/HairDesignScene.h"
#include "screens/HairStyleSelect.h"
#include "screens/LevelScreen.h"
#include "spa/Hair_Spa.h"

namespace {

// Both helpers read trace_, the fixture's list of time and line pairs, so they tell what has
// happened up to the moment of the call. road() is compared whole, which makes an extra, lost or
// swapped event fail as surely as a wrong one.
class PlayRoadTest : public ScreenTest {
protected:
    // Scene changes, host calls and started sounds of the trace, without
    // times or effect ids.
    std::vector<std::string> road() const {
        std::vector<std::string> events;
        for (const auto& [time, line] : trace_) {
            // rfind at position 0 can match only at the start of the line, so it serves as a
            // prefix test.
            if (line.rfind("scene ", 0) == 0 || line.rfind("host ", 0) == 0) {
                events.push_back(line);
            } else if (line.rfind("audio playEffect ", 0) == 0 ||
                       line.rfind("audio playBackgroundMusic ", 0) == 0) {
                // The cut drops " loop=" and what follows it; a line without that part stays
                // whole, as find then gives npos.
                events.push_back(line.substr(0, line.find(" loop=")));
            }
        }
        return events;
    }
    // When the scene first became the running scene; -1 when never.
    double shownAt(const std::string& name) const {
        // The whole line has to match, so a scene whose name merely starts the same does not
        // count.
        for (const auto& [time, line] : trace_)
            if (line == "scene " + name) return time;
        return -1;
    }
};

TEST_F(PlayRoadTest, LaunchToTheThirdStyle) {
    start({}, false);
    rt().launchGame();
    rt().step(1);
    ASSERT_EQ(rt().runningSceneName(), "TitleScreen");

    rt().advance(1.2);
    tap(onScreen(140, 393));  // play
    rt().step(1);
    ASSERT_EQ(rt().runningSceneName(), "LevelScreen");

    rt().advance(1.2);
    // Taken before tap(), because the tap itself uses up a frame that the check at the end counts.
    const double stylesTap = rt().now();
    tap(onScreen(512, 270));  // hair styles
    // The 2 s wait and two frames make about 2.033 s, so 2.1 s just reaches the new scene.
    rt().advance(2.1);
    ASSERT_EQ(rt().runningSceneName(), "HairStyleSelect");

    rt().advance(2.0);
    const double styleTap = rt().now();
    tap(onScreen(620, 643));  // style 3
    rt().advance(1.1);
    ASSERT_EQ(rt().runningSceneName(), "HairDesign3");

    // No transition scene stands between the screens, so these forward steps change the scene
    // directly, unlike the back-key edges below.
    const std::vector<std::string> expected = {
        "host call_multilang 13",
        "audio playEffect Velmora.mp3",
        "audio playBackgroundMusic BG.mp3",
        "scene TitleScreen",
        "audio playEffect Play Button.m4a",
        "host showInterstitialAd",  // the level screen's creation
        "scene LevelScreen",
        "audio playEffect PARTICLE 1.mp3",
        "host showInterstitialAd",  // the style select's creation
        "scene HairStyleSelect",
        "host showInterstitialAd",  // the choice
        "audio playEffect PARTICLE 1.mp3",
        "audio playEffect other button.mp3",
        "scene HairDesign3",
    };
    EXPECT_EQ(road(), expected);

    // The choices wait their 2 s and 1 s from the release of the tap.
    const double frame = 1.0 / 60.0;
    // One frame passes from press to release and one more until the new scene runs: 1/60 + 2 +
    // 1/60 = 2.0333 s. A scene that was not shown gives -1 and misses by far.
    EXPECT_NEAR(shownAt("HairStyleSelect") - stylesTap, frame + 2.0 + frame, 1e-6);
    EXPECT_NEAR(shownAt("HairDesign3") - styleTap, frame + 1.0 + frame, 1e-6);
    EXPECT_FLOAT_EQ(rt().audio().musicVolume(), 0.5f) << "the design scene applies the sound switch";
    EXPECT_FLOAT_EQ(rt().audio().effectsVolume(), 1.0f);
}

TEST_F(PlayRoadTest, BackKeyEdges) {
    // make is a function and not a ready scene, since each edge is walked at two moments and needs
    // a new scene after every start().
    struct Edge {
        const char* from;
        std::function<engine::Scene*()> make;
        const char* transition;
        double duration;
        const char* to;
        int interstitialsPerRun;  // asked by the target's creation
    };
    const Edge edges[] = {
        {"LevelScreen", [] { return LevelScreen::scene(); }, "TransitionRoundFade", 1.5,
         "TitleScreen", 0},
        {"HairStyleSelect", [] { return HairStyleSelect::scene(); }, "TransitionFade", 1.0,
         "LevelScreen", 1},
        {"Hair_Spa", [] { return Hair_Spa::scene(); }, "TransitionRoundFade", 1.5, "LevelScreen",
         1},
        {"HairDesign3", [] { return HairDesignScene::scene(3); }, "TransitionFade", 1.0,
         "HairStyleSelect", 1},
    };
    struct Moment {
        double second;
        int runs;
    };
    // runs is how often the key's action is expected to run. At 2 s the target is created twice,
    // which shows in the ad count: 2 * 1 = 2 for Hair_Spa.
    const Moment moments[] = {{1.0, 1}, {2.0, 2}};
    for (const Edge& e : edges) {
        for (const Moment& m : moments) {
            SCOPED_TRACE(testing::Message() << e.from << ", back key at " << m.second << " s");
            start();
            show(e.make());
            at(m.second);
            ASSERT_EQ(rt().runningSceneName(), e.from);
            // Creating the starting scene can ask for an ad too, as the style select does, so the
            // calls made before the key are dropped.
            rt().hostServices().clear();
            rt().keyBack();
            EXPECT_EQ(hostCalls("showInterstitialAd"), m.runs * e.interstitialsPerRun);
            // For LevelScreen at 1 s this is 2.4 s, still inside the 1.5 s transition; the next
            // stop, 2.6 s, lies past it.
            at(m.second + e.duration - 0.1);
            EXPECT_EQ(rt().runningSceneName(), e.transition);
            EXPECT_FALSE(input()->isEnabled());
            at(m.second + e.duration + 0.1);
            EXPECT_EQ(rt().runningSceneName(), e.to);
            EXPECT_TRUE(input()->isEnabled());
            // The list is the same for one run and for two: a doubled action must not show a
            // second transition or target.
            const std::vector<std::string> expected = {e.from, e.transition, e.to};
            EXPECT_EQ(scenesShown(), expected);
        }
    }
}

TEST_F(PlayRoadTest, SpaSwitchesInputOnAtCreation) {
    input()->setEnabled(false);  // as the level screen's choice leaves it
    show(Hair_Spa::scene());
    EXPECT_TRUE(input()->isEnabled());
}

TEST_F(PlayRoadTest, DesignScenesNameTheirStyle) {
    // The loop steps past both ends of the valid range 1 to 6, with -1 and 0 below it and 7 above.
    for (int style = -1; style <= 7; ++style) {
        SCOPED_TRACE(testing::Message() << "style " << style);
        engine::Scene* scene = HairDesignScene::scene(style);
        if (style < 1 || style > 6) {
            EXPECT_EQ(scene, nullptr);
            continue;
        }
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->getChildrenCount(), 1u);
        const auto* layer = dynamic_cast<const HairDesignScene*>(scene->getChildren().front());
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->profile->styleNumber, style);
        // The name carries the style number although all six layers share one C++ class; the road
        // above waits for "HairDesign3" by this name.
        EXPECT_EQ(host::classNameOf(layer), "HairDesign" + std::to_string(style));
    }
}

}  // namespace
