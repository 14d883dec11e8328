// The headless runtime: the virtual clock in whole frames, input at view
// pixels, the scene lines (layer names, transitions), the trace of log, host
// and audio lines, its folders, and a teardown that leaves no engine behind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/base/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HostServices.h"
#include "engine/platform/Settings.h"
#include "headless/HeadlessRuntime.h"
#include "headless/ScriptRunner.h"
#include "tests/engine/TestSupport.h"

namespace fs = std::filesystem;
using engine::Director;
using engine::Point;
using engine::TouchPhase;
using host::HeadlessRuntime;
using testsupport::CountingApp;

namespace {

// One touch event as a listener saw it. The location is in engine units, and the frame is the
// director's total at dispatch, which lets a test check when an event arrived as well as where.
struct TouchRecord {
    TouchPhase phase;
    int id;
    Point location;
    uint64_t frame;
};

// A layer that records every touch it sees (it claims them all).
class ProbeLayer : public engine::Layer {
public:
    // The creation helper ends in init(), where the touch listener is set up, so a probe can
    // record as soon as its scene runs.
    static ProbeLayer* create() { return engine::createAutoreleased<ProbeLayer>(); }
    bool init() override {
        if (!Layer::init()) return false;
        auto* listener = engine::TouchListener::create();
        // Takes a phase and returns the handler for it, so the four callbacks share one body and
        // differ only in the phase they store.
        auto record = [this](TouchPhase phase) {
            return [this, phase](engine::Touch* touch, engine::Event*) {
                touches.push_back({phase, touch->getId(), touch->getLocation(),
                                   Director::getInstance()->getTotalFrames()});
            };
        };
        // The down handler needs a wrapper because it must return a bool. True claims the touch;
        // without that claim the later moves and the lift would not be delivered to this listener.
        listener->onTouchBegan = [record](engine::Touch* touch, engine::Event* event) {
            record(TouchPhase::Began)(touch, event);
            return true;
        };
        listener->onTouchMoved = record(TouchPhase::Moved);
        listener->onTouchEnded = record(TouchPhase::Ended);
        listener->onTouchCancelled = record(TouchPhase::Cancelled);
        // Scene graph priority ties the listener to this layer, so its place among other listeners
        // follows where the layer is drawn.
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                              this);
        return true;
    }
    // Events in order of arrival. Tests index into this list, so they check its size first.
    std::vector<TouchRecord> touches;
};

// A second layer type with nothing of its own: the naming tests need two layers whose class names
// differ.
class OtherLayer : public engine::Layer {
public:
    static OtherLayer* create() { return engine::createAutoreleased<OtherLayer>(); }
};

// T is not used in the body. It is there so that the class name carries a template argument, as in
// Tagged<engine::Sprite>.
template <class T>
class Tagged : public engine::Layer {
public:
    static Tagged* create() { return engine::createAutoreleased<Tagged>(); }
};

// Builds a scene with one layer of type L. With an output pointer L is deduced from it; without
// one the caller must name L. The pointer handed back is borrowed, since the scene holds the layer
// as its child.
template <class L>
engine::Scene* sceneWith(L** layerOut = nullptr) {
    engine::Scene* scene = engine::Scene::create();
    L* layer = L::create();
    scene->addChild(layer);
    if (layerOut) *layerOut = layer;
    return scene;
}

// Trace lines as the runner prints them.
struct TraceLog {
    // Collects from construction on. What was traced earlier is not replayed, so the place where a
    // test declares its TraceLog decides which lines it sees.
    explicit TraceLog(HeadlessRuntime& runtime) {
        runtime.setTraceObserver([this](double time, const std::string& line) {
            lines.push_back(host::formatTraceLine(time, line));
        });
    }
    bool has(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    std::vector<std::string> lines;
};

}  // namespace

TEST(HeadlessClock, AdvancesInWholeFramesOfASixtieth) {
    // The frame count is seconds times 60, rounded to the nearest whole frame: 0.01 gives 0.6 and
    // so 1 frame, 0.008 gives 0.48 and so none, and 2 + 1/120 gives 120.5 and so 121. A negative
    // time runs no frame.
    struct Case {
        double seconds;
        uint64_t frames;
    } cases[] = {{1.0, 60}, {0.5, 30}, {0.0, 0}, {0.01, 1}, {0.008, 0}, {-1.0, 0}, {2.0 + 1 / 120.0, 121}};
    for (const Case& c : cases) {
        // A new runtime for each case, because the expected totals count from frame 0.
        HeadlessRuntime runtime;
        runtime.advance(c.seconds);
        EXPECT_EQ(Director::getInstance()->getTotalFrames(), c.frames) << c.seconds;
        // The clock follows the frames that ran, not the seconds asked for: after advance(0.01) it
        // stands at 1/60, about 0.0167.
        EXPECT_NEAR(runtime.now(), c.frames / 60.0, 1e-6) << c.seconds;
    }
}

TEST(HeadlessInput, ViewPixelsReachListenersInEngineUnits) {
    // View y runs down and engine y runs up, and each axis is stretched on its own to 768 by 1024.
    // In a 600 by 500 view, (150, 125) becomes x = 150 * 768 / 600 = 192 and y = (500 - 125) *
    // 1024 / 500 = 768.
    struct Case {
        float viewWidth, viewHeight;
        Point view;
        Point engine;
    } cases[] = {
        {768, 1024, {0, 0}, {0, 1024}},       {768, 1024, {100, 24}, {100, 1000}},
        {768, 1024, {768, 1024}, {768, 0}},   {384, 512, {192, 256}, {384, 512}},
        {600, 500, {300, 500}, {384, 0}},     {600, 500, {150, 125}, {192, 768}},
    };
    for (const Case& c : cases) {
        HeadlessRuntime::Options options;
        options.viewWidth = c.viewWidth;
        options.viewHeight = c.viewHeight;
        HeadlessRuntime runtime(options);
        ProbeLayer* probe = nullptr;
        runtime.runScene(sceneWith(&probe));
        // The scene starts running within the first frame, so one has to pass before the probe can
        // receive a touch.
        runtime.step();
        // An id other than 0 shows that the finger's number is carried through to the listener.
        runtime.touchDown(c.view.x, c.view.y, 3);
        // Exactly one event is expected, and the checks below read element 0, so a wrong count has
        // to stop the test here.
        ASSERT_EQ(probe->touches.size(), 1u);
        EXPECT_EQ(probe->touches[0].id, 3);
        EXPECT_NEAR(probe->touches[0].location.x, c.engine.x, 1e-3) << c.viewWidth << " " << c.view.x;
        EXPECT_NEAR(probe->touches[0].location.y, c.engine.y, 1e-3) << c.viewHeight << " " << c.view.y;
    }
}

TEST(HeadlessInput, TapLiftsOneFrameAfterTheDown) {
    HeadlessRuntime runtime;
    ProbeLayer* probe = nullptr;
    runtime.runScene(sceneWith(&probe));
    // Five frames first, so that the frame numbers below come from the running total and not from
    // a count that starts with the tap.
    runtime.step(5);
    runtime.tap(100, 200);
    ASSERT_EQ(probe->touches.size(), 2u);
    EXPECT_EQ(probe->touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(probe->touches[1].phase, TouchPhase::Ended);
    EXPECT_EQ(probe->touches[0].frame, 5u);
    // tap() runs one frame itself between the down and the lift: down at frame 5, up at frame 6.
    EXPECT_EQ(probe->touches[1].frame, 6u);
    // The lift is at the same place as the down; view y 200 is 1024 - 200 = 824 in engine units.
    EXPECT_EQ(probe->touches[1].location, Point(100, 824));
}

TEST(HeadlessInput, DragMovesOnceAFrameAlongTheLine) {
    HeadlessRuntime runtime;
    ProbeLayer* probe = nullptr;
    runtime.runScene(sceneWith(&probe));
    runtime.step();
    // Half a second is 30 frames, and drag() runs them itself. The down falls in frame 1, the
    // moves in frames 2 to 31, and the lift follows the last move without another frame.
    runtime.drag(100, 100, 400, 700, 0.5);

    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 31u);
    ASSERT_EQ(probe->touches.size(), 32u);  // down, 30 moves, up
    EXPECT_EQ(probe->touches.front().phase, TouchPhase::Began);
    EXPECT_EQ(probe->touches.front().location, Point(100, 924));
    // Index 0 is the down, so move i sits at index i and has covered i/30 of the way. At i = 15
    // that is x = 250 and y = 624, half way between both ends.
    for (int i = 1; i <= 30; ++i) {
        const TouchRecord& move = probe->touches[i];
        EXPECT_EQ(move.phase, TouchPhase::Moved);
        EXPECT_EQ(move.frame, 1u + i) << i;
        EXPECT_NEAR(move.location.x, 100 + 300 * i / 30.0, 1e-3) << i;
        EXPECT_NEAR(move.location.y, 924 - 600 * i / 30.0, 1e-3) << i;
    }
    EXPECT_EQ(probe->touches.back().phase, TouchPhase::Ended);
    // The lift is at the exact end point, view (400, 700), which is y = 1024 - 700 = 324.
    EXPECT_EQ(probe->touches.back().location, Point(400, 324));
}

TEST(HeadlessScenes, NamesTheFirstLayerOrTheTransition) {
    // The name comes from the first child that is a layer, and sprites are passed over even when
    // they are drawn earlier. Without a layer the scene's own class is used. A transition gives
    // its own name, not that of the scene it brings in.
    struct Case {
        const char* what;
        // A factory rather than a finished scene, so that the nodes are built inside the loop,
        // once the case has its own runtime.
        std::function<engine::Scene*()> make;
        const char* name;
    } cases[] = {
        {"a layer", [] { return sceneWith<ProbeLayer>(); }, "ProbeLayer"},
        {"a template layer", [] { return sceneWith<Tagged<engine::Sprite>>(); },
         "Tagged<engine::Sprite>"},
        {"no layer", [] { return engine::Scene::create(); }, "Scene"},
        {"a sprite before the layer",
         [] {
             engine::Scene* scene = engine::Scene::create();
             scene->addChild(engine::Sprite::create(), -1);
             scene->addChild(OtherLayer::create());
             scene->addChild(ProbeLayer::create());
             return scene;
         },
         "OtherLayer"},
        {"a fade", [] { return engine::TransitionFade::create(1.0f, sceneWith<OtherLayer>()); },
         "TransitionFade"},
    };
    for (const Case& c : cases) {
        HeadlessRuntime runtime;
        // Attached before the scene is run, so that its line is caught.
        TraceLog trace(runtime);
        runtime.runScene(c.make());
        runtime.step();
        EXPECT_EQ(runtime.runningSceneName(), c.name) << c.what;
        // The whole list is compared, which also proves that nothing else was traced. One frame is
        // 1/60 s, printed to three places as 0.017.
        EXPECT_EQ(trace.lines, std::vector<std::string>{std::string("0.017 scene ") + c.name})
            << c.what;
    }
}

TEST(HeadlessScenes, ReportsEachSceneAtTheFrameItStartsRunning) {
    HeadlessRuntime runtime;
    TraceLog trace(runtime);
    runtime.runScene(sceneWith<ProbeLayer>());
    // Three frames bring the clock to 0.050, the time at which the replacement below is requested.
    runtime.step(3);
    Director::getInstance()->replaceScene(engine::TransitionFade::create(1.0f, sceneWith<OtherLayer>()));
    // Two seconds outlast the one-second fade, so the incoming scene has time to take over, and a
    // repeated report would show up as an extra line.
    runtime.advance(2.0);
    // Requested at 0.050; the fade runs from the frame that ends at 0.067 for
    // one second, and the incoming scene takes over the frame after.
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"0.017 scene ProbeLayer",
                                                     "0.067 scene TransitionFade",
                                                     "1.067 scene OtherLayer"}));
}

TEST(HeadlessTrace, CarriesLogHostAndAudioLinesAtTheCurrentTime) {
    // The trace line need not echo the call: a share appears as SaveImageAndroidJNI, a language as
    // call_multilang, and a message box shows its text without the title. A line break in a log
    // message becomes a space, so one message stays one trace line.
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* line;
    } cases[] = {
        {"plain log", [] { engine::log("PLAIN: %d", 7); }, "log PLAIN: 7"},
        {"tagged log", [] { engine::androidLog(engine::LogPriority::Info, "tag", "hello"); },
         "log tag: hello"},
        {"multi-line log", [] { engine::log("one\ntwo"); }, "log one two"},
        {"ad", [] { engine::hostServices().showInterstitialAd(); }, "host showInterstitialAd"},
        {"share", [] { engine::hostServices().shareImage("Image_Save.png"); },
         "host SaveImageAndroidJNI Image_Save.png"},
        {"language", [] { engine::hostServices().sendLanguage("13"); }, "host call_multilang 13"},
        {"activity", [] { engine::hostServices().getActivityInstance(); }, "host getInstance"},
        {"message box", [] { engine::hostServices().messageBox("Saved", "Title"); },
         "host messageBox Saved"},
        {"link", [] { engine::hostServices().openURL("https://example.org/a?b=1"); },
         "host openURL https://example.org/a?b=1"},
        {"effect", [] { engine::AudioEngine::instance().playEffect("Other button.mp3"); },
         "audio playEffect Other button.mp3 loop=0 id=1"},
        {"music", [] { engine::AudioEngine::instance().playBackgroundMusic("BG.mp3", false); },
         "audio playBackgroundMusic BG.mp3 loop=0"},
        {"volume", [] { engine::AudioEngine::instance().setEffectsVolume(0.5f); },
         "audio setEffectsVolume 0.5"},
    };
    for (const Case& c : cases) {
        HeadlessRuntime runtime;
        runtime.runScene(engine::Scene::create());
        // Thirty frames put the clock at 30 / 60 = 0.5 s, the time stamp expected in front of each
        // line.
        runtime.step(30);
        // Attached only after those frames, so the scene's own line from the first frame is not in
        // the list and the action's line stands alone.
        TraceLog trace(runtime);
        c.act();
        EXPECT_EQ(trace.lines, std::vector<std::string>{std::string("0.500 ") + c.line}) << c.what;
    }
}

// The stored log differs from the trace: it keeps the line break inside a message, and a tagged
// message is stored as tag, colon and text.
TEST(HeadlessTrace, KeepsLogLinesAsWritten) {
    HeadlessRuntime runtime;
    engine::log("first\nsecond");
    engine::androidLog(engine::LogPriority::Error, "tag", "%s", "text");
    // At least two, not exactly two, since the runtime may have logged before the test did. The
    // checks below therefore count from the end of the list.
    ASSERT_GE(runtime.logLines().size(), 2u);
    EXPECT_EQ(runtime.logLines()[runtime.logLines().size() - 2], "first\nsecond");
    EXPECT_EQ(runtime.logLines().back(), "tag: text");
    EXPECT_TRUE(runtime.logContains("second"));
    runtime.clearLog();
    EXPECT_FALSE(runtime.logContains("second"));
}

TEST(HeadlessFolders, AssetsFromTheOptionThenTheEnvironmentThenTheBuild) {
    // A non-empty option wins over the variable, and the variable wins over the path built into
    // the program. In all three cases the result ends in a slash, though the input has none.
    struct Case {
        const char* option;
        std::optional<std::string> env;
        std::string expected;
    } cases[] = {
        {"/opt/art", std::string("/env/art"), "/opt/art/"},
        {"", std::string("/env/art"), "/env/art/"},
        {"", std::nullopt, std::string(HAIRSALON_DEFAULT_ASSETS) + "/"},
    };
    for (const Case& c : cases) {
        // Declared ahead of the runtime, so the variable is in place when the assets folder is
        // chosen. The last case passes null to stand for no variable.
        testsupport::EnvVar env("HAIRSALON_ASSETS", c.env ? c.env->c_str() : nullptr);
        HeadlessRuntime::Options options;
        options.assetsPath = c.option;
        HeadlessRuntime runtime(options);
        EXPECT_EQ(engine::FileUtils::instance().getAssetsPath(), c.expected) << c.option;
    }
}

TEST(HeadlessFolders, AFreshTemporaryWritableFolderIsRemovedAfterwards) {
    // Both paths live outside the blocks because they are compared after the runtime that owned
    // them has gone.
    std::string first, second;
    {
        HeadlessRuntime a;
        first = a.writablePath();
        EXPECT_TRUE(fs::is_directory(first));
        EXPECT_EQ(engine::FileUtils::instance().getWritablePath(), first);
        engine::SettingsStore::instance().setIntegerForKey("level", 3);
        // The flush is what puts the file on disk; the folder then holds real content when the
        // teardown has to remove it.
        ASSERT_TRUE(engine::SettingsStore::instance().flush());
        EXPECT_TRUE(fs::exists(fs::path(first) / "settings.txt"));
    }
    // The block has ended and with it the runtime, so the folder and the settings file inside it
    // must both have disappeared.
    EXPECT_FALSE(fs::exists(first));
    {
        HeadlessRuntime b;
        second = b.writablePath();
        EXPECT_NE(second, first);
        // The level of 3 stored under the first runtime must not be seen here. A key that is not
        // set reads as 0.
        EXPECT_EQ(engine::SettingsStore::instance().getIntegerForKey("level"), 0);
    }
}

TEST(HeadlessFolders, AGivenWritableFolderIsKept) {
    // The process id in the name keeps test runs that go on at the same time out of each other's
    // folder.
    const fs::path folder = fs::temp_directory_path() / ("hairsalon-kept-" + std::to_string(::getpid()));
    // Starts from nothing, so a settings file left from an earlier run cannot make the second half
    // pass.
    fs::remove_all(folder);
    {
        HeadlessRuntime::Options options;
        options.writablePath = folder.string();
        HeadlessRuntime runtime(options);
        EXPECT_EQ(runtime.writablePath(), folder.string() + "/");
        engine::SettingsStore::instance().setStringForKey("name", "kept");
        // Written out before the block ends, because the second runtime can learn the value only
        // from the file.
        ASSERT_TRUE(engine::SettingsStore::instance().flush());
    }
    {
        HeadlessRuntime::Options options;
        options.writablePath = folder.string();
        HeadlessRuntime runtime(options);
        // A new runtime on the same folder reads back what the first one saved, so teardown
        // neither removed nor emptied it.
        EXPECT_EQ(engine::SettingsStore::instance().getStringForKey("name"), "kept");
    }
    EXPECT_TRUE(fs::exists(folder / "settings.txt"));
    // The runtime leaves a given folder alone, so the test clears it away itself.
    fs::remove_all(folder);
}

TEST(HeadlessLifecycle, BackgroundAndForegroundReachTheApplication) {
    HeadlessRuntime runtime;
    // Created after the runtime, so it is the application that the calls below reach.
    CountingApp app;
    runtime.background();
    runtime.foreground();
    // The second call makes the counts unequal, 2 against 1, so mixing up the two notifications
    // would fail the test.
    runtime.background();
    EXPECT_EQ(app.backgrounds, 2);
    EXPECT_EQ(app.foregrounds, 1);
}

TEST(HeadlessLifecycle, EveryRuntimeStartsFromTheSameState) {
    uint32_t firstDraws[2] = {};
    // Both rounds do the same: check for a fresh state, take one random number, then leave the
    // engine well used. The second round is the one that would notice leftovers.
    for (uint32_t& draw : firstDraws) {
        HeadlessRuntime runtime;
        EXPECT_EQ(Director::getInstance()->getTotalFrames(), 0u);
        EXPECT_EQ(runtime.runningScene(), nullptr);
        EXPECT_TRUE(runtime.audio().calls().empty());
        EXPECT_TRUE(runtime.hostServices().calls().empty());
        // Drawn before the source is replaced, so it shows the generator as the runtime set it up.
        draw = engine::randomU32();
        // A constant source left on purpose. If it survived the teardown, the second round would
        // draw 5.
        engine::setRandomSource([] { return 5u; });
        runtime.runScene(sceneWith<ProbeLayer>());
        runtime.step(10);
        engine::AudioEngine::instance().playEffect("x.mp3");
        engine::hostServices().showInterstitialAd();
    }
    // Equal first draws mean that the generator starts from the same point each time and that the
    // replaced source did not carry over.
    EXPECT_EQ(firstDraws[0], firstDraws[1]);
}

TEST(HeadlessLifecycle, TeardownLeavesNoEngineAndRestoresTheLog) {
    {
        HeadlessRuntime runtime;
        // The launch provides the application object that must be gone again after the block.
        runtime.launchGame();
        runtime.step();
        EXPECT_NE(engine::Application::getInstance(), nullptr);
    }
    // existingInstance() can answer null, so it shows whether a director is still there.
    EXPECT_EQ(Director::existingInstance(), nullptr);
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    // Once the runtime is gone, log output has to reach standard error again instead of the
    // runtime's list. The capture starts just before the call and is ended by reading it.
    testing::internal::CaptureStderr();
    engine::log("TEST: after the runtime");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("TEST: after the runtime"),
              std::string::npos);
}

TEST(ClassNameOf, DropsNamespacesButKeepsTemplateArguments) {
    // Comes before the table because the table creates nodes, which need an engine.
    HeadlessRuntime runtime;
    struct Case {
        // The nodes have no parent to hold them; no frame runs between their creation and the loop
        // that reads them.
        engine::Node* node;
        const char* name;
    } cases[] = {
        {nullptr, ""},
        {engine::Layer::create(), "Layer"},
        {engine::Menu::create(), "Menu"},
        {ProbeLayer::create(), "ProbeLayer"},
        {Tagged<engine::Layer>::create(), "Tagged<engine::Layer>"},
    };
    // Only the namespace in front of the class is dropped: the argument in Tagged<engine::Layer>
    // keeps its own. A null node gives an empty name.
    for (const Case& c : cases) EXPECT_EQ(host::classNameOf(c.node), c.name);
}
