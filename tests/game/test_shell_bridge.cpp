// The host bridge without a JVM: the four callbacks queue their work on the
// frame thread; the outgoing operations reach the host services.
#include <algorithm>
#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ShellFixture.h"
#include "app/AppDelegateBase.h"
#include "app/HostBridge.h"
#include "app/demoClass.h"
#include "engine/platform/HostServices.h"

namespace {

// The ratios the squeeze cases store are 0.9, 0.5 and 0.01, so finding 0.75 afterwards can only
// mean that nothing wrote the key.
constexpr float kUnwritten = 0.75f;  // "Scale_Ratio" planted to see whether it is written

class BridgeTest : public ShellTest {
protected:
    // The game launched and its first scene running; "Scale_Ratio" planted.
    void launch(bool gravityBottom = true) {
        // The launch alone leaves no running scene; it arrives with the first frame, so one step
        // is needed before scene() can be used.
        rt().launchGame();
        rt().step(1);
        store().setBoolForKey("Ad_Gravity_Bottom", gravityBottom);
        // Planted after the launch, because the launch resets this key and would wipe the value.
        store().setFloatForKey("Scale_Ratio", kUnwritten);
        store().flush();
        // Drops the lines of the launch, so the log checks see only what the callbacks cause.
        rt().clearLog();
    }
    engine::Scene* scene() { return rt().runningScene(); }
};

// Leading blanks and a plus sign are accepted and anything after the digits is ignored, so "89 px"
// gives 89. Text without a leading number, a value outside the range and a number too long for an
// int all give no value, while "-0" still counts as 0.
TEST(ScaleTextTest, ReadsALeadingIntegerFrom0To99) {
    struct TextCase {
        const char* text;
        std::optional<int> expected;
    };
    const TextCase cases[] = {
        {"89", 89},       {"0", 0},         {"99", 99},      {"  42", 42}, {"+7", 7},
        {"89 px", 89},    {"12abc", 12},    {"", {}},        {"abc", {}},  {"-5", {}},
        {"100", {}},      {"99999999999", {}}, {"-0", 0},    {"+", {}},    {"+-5", {}},
        {" ", {}},        {"\t5", 5},       {"x89", {}},
    };
    for (const TextCase& c : cases) EXPECT_EQ(parseScaleText(c.text), c.expected) << '"' << c.text << '"';
}

struct ScaleCall {
    const char* text;
    double after;  // seconds after the previous call
};

// The height in percent is the number in the text plus one: "89" gives ScalePixels 90 and a
// vertical scale of 0.9, "0" gives 1 and 0.01, and "99" gives 100, the full height.
struct ScaleCase {
    const char* name;
    bool gravityBottom;
    std::vector<ScaleCall> calls;
    double settle;  // seconds of frames after the last call
    float scalePixels;
    float scaleY;
    engine::Point anchor;
    float scaleRatio;  // kUnwritten: not written
    std::vector<std::string> logs;  // in order, among all lines
};

// Bottom gravity puts the anchor at the scene's top edge (y 1.0), which stays in place while the
// bottom moves up; top gravity does the reverse. "99" asks for the height the scene already has,
// so the anchor moves and the lines are logged, but the ratio is not stored.
const ScaleCase kScaleCases[] = {
    {"89 squeezes to 0.9", true, {{"89", 0}}, 0.5, 90, 0.9f, {0.5f, 1.0f}, 0.9f,
     {"Scale : 0.900000", "89 View Scale"}},
    {"99 keeps full height", true, {{"99", 0}}, 0.5, 100, 1.0f, {0.5f, 1.0f}, kUnwritten,
     {"Scale : 1.000000", "99 View Scale"}},
    {"0 leaves one percent", true, {{"0", 0}}, 0.5, 1, 0.01f, {0.5f, 1.0f}, 0.01f,
     {"Scale : 0.010000", "0 View Scale"}},
    {"top gravity anchors at the bottom", false, {{"89", 0}}, 0.5, 90, 0.9f, {0.5f, 0.0f}, 0.9f,
     {"Scale : 0.900000", "89 View Scale"}},
    {"a later squeeze to another height", true, {{"89", 0}, {"49", 1.0}}, 0.5, 50, 0.5f,
     {0.5f, 1.0f}, 0.5f, {"89 View Scale", "Scale : 0.500000", "49 View Scale"}},
    {"a squeeze that arrives mid-action", true, {{"89", 0}, {"49", 0.25}}, 0.5, 50, 0.5f,
     {0.5f, 1.0f}, 0.5f, {"89 View Scale", "Scale : 0.500000", "49 View Scale"}},
};

TEST_F(BridgeTest, ScaleMyViewSqueezesTheRunningScene) {
    for (const ScaleCase& c : kScaleCases) {
        SCOPED_TRACE(c.name);
        start();
        launch(c.gravityBottom);
        for (const ScaleCall& call : c.calls) {
            // The wait comes before the call, so the 0.25 in the last case lands the second text
            // halfway through the first squeeze of 0.5 s.
            rt().advance(call.after);
            // Remembered before each call, because in the cases with two calls the values before
            // the second one are no longer the defaults.
            const float pixels = ScalePixels;
            const engine::Point anchor = scene()->getAnchorPoint();
            AndroidJNI_ScaleMyView(call.text);
            EXPECT_EQ(ScalePixels, pixels) << "changed before the next frame";
            EXPECT_EQ(scene()->getAnchorPoint(), anchor) << "changed before the next frame";
        }
        rt().advance(c.settle);
        EXPECT_FLOAT_EQ(ScalePixels, c.scalePixels);
        EXPECT_FLOAT_EQ(scene()->getScaleY(), c.scaleY);
        EXPECT_FLOAT_EQ(scene()->getScaleX(), 1.0f);
        EXPECT_EQ(scene()->getAnchorPoint(), c.anchor);
        EXPECT_FLOAT_EQ(std::stof(flushedValue("Scale_Ratio")), c.scaleRatio);

        // Walks the log once and moves on only when a line equals the next expected one. Other
        // lines may stand in between, but a missing or swapped line leaves the index short of the
        // end.
        std::size_t next = 0;
        for (const std::string& line : rt().logLines())
            if (next < c.logs.size() && line == c.logs[next]) ++next;
        EXPECT_EQ(next, c.logs.size()) << "log lines missing or out of order";
    }
}

// The squeeze runs 0.5 s from the frame that takes it; a second one arriving
// mid-way puts the scene back to full height and squeezes again from there.
TEST_F(BridgeTest, ScaleMyViewTimeline) {
    launch();
    AndroidJNI_ScaleMyView("89");
    // The call has only queued the work, so the scene is still at full height until a frame runs.
    EXPECT_FLOAT_EQ(scene()->getScaleY(), 1.0f);
    rt().step(frames(0.25));
    const float halfway = scene()->getScaleY();
    // 15 of the squeeze's 30 frames have run, the one that took the call included: 1 - 0.1 * 15 /
    // 30 = 0.95.
    EXPECT_NEAR(halfway, 0.95f, 1e-4f);

    AndroidJNI_ScaleMyView("49");
    rt().step(1);
    // One frame of the new squeeze covers 1/30 of the way from 1 to 0.5, about 0.983. Going on
    // from the halfway height would give a value below 0.95.
    EXPECT_NEAR(scene()->getScaleY(), 1.0f - 0.5f / 30.0f, 1e-4f) << "did not restart from 1";
    // The frame just stepped is already one of the 30, so 29 more complete the squeeze.
    rt().step(frames(0.5) - 1);
    EXPECT_FLOAT_EQ(scene()->getScaleY(), 0.5f);
    rt().step(30);
    EXPECT_FLOAT_EQ(scene()->getScaleY(), 0.5f);
}

TEST_F(BridgeTest, ScaleMyViewAgainAtTheSameHeightOnlyLogs) {
    launch();
    AndroidJNI_ScaleMyView("89");
    rt().advance(1.0);
    // The first squeeze stored 0.9, so the marker is planted again; otherwise a second write of
    // 0.9 would go unnoticed.
    store().setFloatForKey("Scale_Ratio", kUnwritten);
    store().flush();
    rt().clearLog();

    AndroidJNI_ScaleMyView("89");
    rt().step(1);
    // A repeated squeeze would still be running one frame after the call, so a count of zero shows
    // that none was started.
    EXPECT_EQ(scene()->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(scene()->getScaleY(), 0.9f);
    EXPECT_FLOAT_EQ(std::stof(flushedValue("Scale_Ratio")), kUnwritten);
    // Collects every line that mentions the scale, so an additional one fails the comparison as
    // well as a missing one.
    std::vector<std::string> scaleLines;
    for (const std::string& line : rt().logLines())
        if (line.find("Scale") != std::string::npos) scaleLines.push_back(line);
    const std::vector<std::string> expected = {"Scale : 0.900000", "89 View Scale"};
    EXPECT_EQ(scaleLines, expected);
}

TEST_F(BridgeTest, ScaleMyViewIgnoresTextsThatAreNoHeight) {
    for (const char* text : {"", "abc", "-5", "100", "99999999999"}) {
        SCOPED_TRACE(text);
        start();
        launch();
        AndroidJNI_ScaleMyView(text);
        rt().advance(1.0);
        EXPECT_FLOAT_EQ(ScalePixels, 100.0f);
        EXPECT_FLOAT_EQ(scene()->getScaleY(), 1.0f);
        // The anchor tells an ignored text from "99": both end at full height, but "99" would have
        // moved the anchor to an edge.
        EXPECT_EQ(scene()->getAnchorPoint(), engine::Point(0.5f, 0.5f));
        EXPECT_FLOAT_EQ(std::stof(flushedValue("Scale_Ratio")), kUnwritten);
        EXPECT_FALSE(rt().logContains("View Scale"));
        EXPECT_FALSE(rt().logContains("Scale :"));
        // A rejected text is not dropped silently: it appears in the log between quotes, so even
        // the empty one can be seen.
        EXPECT_TRUE(rt().logContains("ScaleMyView: \"" + std::string(text) + "\""));
    }
}

// Work that arrives before the game runs waits for its first frame, which
// comes after the launch: the first scene comes in squeezed, and the height
// is stored (the launch's reset of "Scale_Ratio" came before it).
TEST_F(BridgeTest, ScaleMyViewBeforeTheGameRunsSqueezesTheFirstScene) {
    for (const bool beforeLaunch : {true, false}) {
        SCOPED_TRACE(beforeLaunch ? "before the launch" : "before the first frame");
        start();
        if (beforeLaunch) AndroidJNI_ScaleMyView("89");
        rt().launchGame();
        if (!beforeLaunch) AndroidJNI_ScaleMyView("89");
        // Neither order has a scene yet, so the queued squeeze has nothing to act on until the
        // frame below brings the first one in.
        ASSERT_EQ(scene(), nullptr);
        rt().step(1);
        ASSERT_NE(scene(), nullptr);
        EXPECT_FLOAT_EQ(ScalePixels, 90.0f);
        EXPECT_TRUE(rt().logContains("Scale : 0.900000"));
        EXPECT_TRUE(rt().logContains("89 View Scale"));
        EXPECT_FLOAT_EQ(std::stof(flushedValue("Scale_Ratio")), 0.9f);
        rt().advance(1.0);
        EXPECT_FLOAT_EQ(scene()->getScaleY(), 0.9f);
        EXPECT_EQ(scene()->getAnchorPoint(), engine::Point(0.5f, 1.0f));
    }
}

// Several host threads calling at once while the game launches, before any
// director exists (as on a phone, where the host may call before the frame
// thread starts): whichever comes first makes the one director, and every
// callback's work runs once, on the first frame, each thread's in its order.
TEST_F(BridgeTest, CallbacksFromSeveralThreadsAtStartUpAllRunOnTheFirstFrame) {
    engine::Director::resetInstance();
    constexpr int kThreads = 6;
    constexpr int kRounds = 20;
    // Holds the threads at the start of their loops until all exist, so that their calls overlap
    // each other and the launch on this thread.
    std::atomic<bool> go{false};
    std::vector<std::thread> hosts;
    for (int t = 0; t < kThreads; ++t) {
        hosts.emplace_back([&go, t] {
            while (!go.load()) std::this_thread::yield();
            for (int i = 0; i < kRounds; ++i) {
                // Thread 0 sends "49" 19 times and then "89" once. The final height is therefore
                // 0.9 only if its calls run in the order they were made.
                if (t == 0) AndroidJNI_ScaleMyView(i + 1 < kRounds ? "49" : "89");
                AndroidJNI_saveShareCallback();
                // Odd threads report a shown video and even ones an available ad. Either way each
                // round gives one message box, 6 * 20 = 120 in all.
                if (t % 2) AndroidJNI_AdColonyVideoShown();
                else AndroidJNI_isAdColonyAdAvailable();
            }
        });
    }
    go.store(true);
    rt().launchGame();
    // Joined before the log is read, so all the calls have been made and no thread is still
    // running when the check looks for work done too early.
    for (std::thread& host : hosts) host.join();
    EXPECT_FALSE(rt().logContains("Sharing Done")) << "work ran off the frame";

    rt().step(1);
    const auto& lines = rt().logLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Sharing Done"), kThreads * kRounds);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "49 View Scale"), kRounds - 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "89 View Scale"), 1);
    int boxes = 0;
    for (const engine::HostCall& call : rt().hostServices().calls())
        if (call.method == "messageBox") ++boxes;
    EXPECT_EQ(boxes, kThreads * kRounds);
    rt().advance(1.0);
    EXPECT_FLOAT_EQ(scene()->getScaleY(), 0.9f) << "thread 0's last height";
    EXPECT_FLOAT_EQ(std::stof(flushedValue("Scale_Ratio")), 0.9f);
}

TEST_F(BridgeTest, ScaleMyViewFromAnotherThreadWaitsForTheFrame) {
    launch();
    std::thread host([] { AndroidJNI_ScaleMyView("89"); });
    // After the join the call has returned, so the unchanged values below show that the work was
    // queued and not merely late.
    host.join();
    EXPECT_FLOAT_EQ(ScalePixels, 100.0f);
    EXPECT_EQ(scene()->getNumberOfRunningActions(), 0u);
    rt().step(1);
    EXPECT_FLOAT_EQ(ScalePixels, 90.0f);
    EXPECT_EQ(scene()->getNumberOfRunningActions(), 1u);
}

TEST_F(BridgeTest, AdCallbacksShowAMessageAndStoreTheFlag) {
    using Callback = void (*)();
    struct AdCase {
        const char* name;
        std::vector<Callback> calls;
        std::vector<std::string> texts;
        // The flag left by the last callback in the list, since both write the same key: available
        // stores true, shown stores false.
        bool stored;
    };
    const AdCase cases[] = {
        {"available", {AndroidJNI_isAdColonyAdAvailable}, {"AdColony ad Available"}, true},
        {"shown", {AndroidJNI_AdColonyVideoShown}, {"AdColony Video Compelte"}, false},
        {"available then shown",
         {AndroidJNI_isAdColonyAdAvailable, AndroidJNI_AdColonyVideoShown},
         {"AdColony ad Available", "AdColony Video Compelte"},
         false},
        {"shown then available",
         {AndroidJNI_AdColonyVideoShown, AndroidJNI_isAdColonyAdAvailable},
         {"AdColony Video Compelte", "AdColony ad Available"},
         true},
    };
    for (const AdCase& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        launch();
        // Forgets the calls made during the launch, so the boxes counted below come from the
        // callbacks alone.
        rt().hostServices().clear();
        auto boxes = [&] {
            std::vector<engine::HostCall> shown;
            for (const engine::HostCall& call : rt().hostServices().calls())
                if (call.method == "messageBox") shown.push_back(call);
            return shown;
        };
        for (Callback call : c.calls) call();
        EXPECT_TRUE(boxes().empty()) << "shown before the next frame";
        EXPECT_EQ(flushedValue("isAdColonyAdAvailable"), "<none>");
        rt().step(1);
        std::vector<engine::HostCall> expected;
        // The box carries the same text in both of its arguments.
        for (const std::string& text : c.texts) expected.push_back({"messageBox", text, text});
        EXPECT_EQ(boxes(), expected);
        EXPECT_EQ(flushedValue("isAdColonyAdAvailable"), c.stored ? "true" : "false");
    }
}

TEST_F(BridgeTest, ShareCallbackLogsOnTheNextFrame) {
    launch();
    AndroidJNI_saveShareCallback();
    EXPECT_FALSE(rt().logContains("Sharing Done"));
    rt().step(1);
    EXPECT_EQ(std::count(rt().logLines().begin(), rt().logLines().end(), "Sharing Done"), 1);
}

TEST_F(BridgeTest, OutgoingOperationsReachTheHostServices) {
    using Operation = void (*)();
    struct OutCase {
        const char* name;
        Operation op;
        engine::HostCall expected;
    };
    // The language operation does not pass its argument on: 7 reaches the host as "13", just as 13
    // does.
    const OutCase cases[] = {
        {"interstitial", [] { demoClass::ShowFullScreenAd(); }, {"showInterstitialAd", "", ""}},
        {"share", [] { demoClass::Open_Share_Sheet(); }, {"SaveImageAndroidJNI", "Image_Save.png", ""}},
        {"language 13", [] { demoClass::My_LanguageCodeIs(13); }, {"call_multilang", "13", ""}},
        {"language of any number", [] { demoClass::My_LanguageCodeIs(7); }, {"call_multilang", "13", ""}},
        {"activity", [] { demoClass::getInstance(); }, {"getInstance", "", ""}},
    };
    launch();
    for (const OutCase& c : cases) {
        SCOPED_TRACE(c.name);
        rt().hostServices().clear();
        c.op();
        // Compares the whole list, so an operation that made a second host call would fail too.
        EXPECT_EQ(rt().hostServices().calls(), std::vector<engine::HostCall>{c.expected});
    }
}

// The interstitial is an operation of the application object, reached
// through it; a subclass that answers it differently is the one asked.
TEST_F(BridgeTest, InterstitialGoesThroughTheApplicationObject) {
    struct CountingApp : AppDelegateBase {
        int asked = 0;
        bool applicationDidFinishLaunching() override { return true; }
        void applicationDidEnterBackground() override {}
        void applicationWillEnterForeground() override {}
        void ShowFullScreenAd() override { ++asked; }
    };
    // Constructing the object is enough for the static call below to find it; no launch is needed.
    CountingApp app;
    demoClass::ShowFullScreenAd();
    EXPECT_EQ(app.asked, 1);
    // The override does not call the base class, so the request ends there and no interstitial
    // reaches the host.
    EXPECT_TRUE(rt().hostServices().calls().empty());
}

}  // namespace
