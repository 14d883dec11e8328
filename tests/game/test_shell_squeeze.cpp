// Banner heights that crowd each other: several ScaleMyView callbacks taken
// by one frame, and one arriving while the half-second squeeze still runs.
// The last height asked for is what the screen shows, where taps land, what
// "Scale_Ratio" holds for the next scene and what the last log line says.
#include <cstdio>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "app/HostBridge.h"

namespace {

struct HostCall {
    const char* text;
    int frame;  // frames after the first call; equal frames: the same frame
};

struct CrowdCase {
    const char* name;
    std::vector<HostCall> calls;
    int last;  // the height the calls end on
};

const CrowdCase kCrowdCases[] = {
    {"two in one frame, full height last", {{"50", 0}, {"99", 0}}, 99},
    {"two in one frame, squeeze last", {{"99", 0}, {"50", 0}}, 50},
    {"three in one frame", {{"50", 0}, {"99", 0}, {"30", 0}}, 30},
    {"three in one frame, full height last", {{"50", 0}, {"30", 0}, {"99", 0}}, 99},
    {"three in one frame, the same height twice", {{"50", 0}, {"99", 0}, {"99", 0}}, 99},
    {"mid-squeeze, back to full height", {{"50", 0}, {"99", 15}}, 99},
    {"mid-squeeze, to another height", {{"50", 0}, {"30", 15}}, 30},
    {"mid-squeeze, to the height it heads for", {{"50", 0}, {"50", 15}}, 50},
    {"mid-squeeze, two in one frame", {{"50", 0}, {"30", 15}, {"99", 15}}, 99},
};

class SqueezeTest : public ShellTest {
protected:
    // The title running, its buttons in, nothing squeezed yet.
    void launchTitle() {
        rt().launchGame();
        rt().advance(1.2);
        ASSERT_EQ(rt().runningSceneName(), "TitleScreen");
        rt().clearLog();
    }
    // Queues each call before the frame it names.
    void deliver(const std::vector<HostCall>& calls) {
        int frame = 0;
        for (const HostCall& call : calls) {
            if (call.frame > frame) rt().step(call.frame - frame);
            frame = call.frame;
            AndroidJNI_ScaleMyView(call.text);
        }
    }
    std::string lastScaleLine() {
        std::string last;
        for (const std::string& line : rt().logLines())
            if (line.rfind("Scale : ", 0) == 0) last = line;
        return last;
    }
    static std::string scaleLine(float s) {
        char text[32];
        std::snprintf(text, sizeof text, "Scale : %f", s);
        return text;
    }
    // The view pixel of the title's play button under a squeeze to s: the
    // scene shrinks towards its top edge.
    static engine::Point playButton(float s) {
        const float fromTop = 1024.0f - (512.0f + 0.8f * (393.0f - 512.0f));
        return {140.0f, fromTop * s};
    }
};

TEST_F(SqueezeTest, TheLastHeightAskedForIsInForce) {
    for (const CrowdCase& c : kCrowdCases) {
        SCOPED_TRACE(c.name);
        start();
        launchTitle();
        deliver(c.calls);
        rt().advance(1.0);

        const float s = static_cast<float>(c.last + 1) / 100.0f;
        engine::Scene* title = rt().runningScene();
        EXPECT_FLOAT_EQ(ScalePixels, static_cast<float>(c.last + 1));
        EXPECT_FLOAT_EQ(title->getScaleY(), s);
        EXPECT_EQ(title->getNumberOfRunningActions(), 0u) << "a squeeze left running";
        EXPECT_FLOAT_EQ(std::stof(flushedValue("Scale_Ratio")), s);
        EXPECT_EQ(lastScaleLine(), scaleLine(s));
        EXPECT_TRUE(rt().logContains(std::to_string(c.last) + " View Scale"));

        const engine::Point play = playButton(s);
        rt().tap(play.x, play.y);
        rt().step(1);
        ASSERT_EQ(rt().runningSceneName(), "LevelScreen") << "the tap missed the drawn play button";
        EXPECT_FLOAT_EQ(rt().runningScene()->getScaleY(), s);
    }
}

// The host's height reaches the frame in which a scene asked for the frame
// before comes in: that scene comes in at the new height.
TEST_F(SqueezeTest, TheSceneWaitingToComeInTakesTheNewHeight) {
    for (const char* text : {"50", "99"}) {
        SCOPED_TRACE(text);
        start();
        launchTitle();
        AndroidJNI_ScaleMyView("69");
        rt().advance(1.0);
        const engine::Point play = playButton(0.7f);
        rt().tap(play.x, play.y);
        ASSERT_NE(engine::Director::getInstance()->getNextScene(), nullptr);
        AndroidJNI_ScaleMyView(text);
        rt().advance(1.0);

        const float s = static_cast<float>(std::stoi(text) + 1) / 100.0f;
        ASSERT_EQ(rt().runningSceneName(), "LevelScreen");
        EXPECT_FLOAT_EQ(rt().runningScene()->getScaleY(), s);
        EXPECT_FLOAT_EQ(std::stof(flushedValue("Scale_Ratio")), s);
        EXPECT_EQ(lastScaleLine(), scaleLine(s));
    }
}

}  // namespace
