// Start-up, background and foreground of GameApplication.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ShellFixture.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/platform/Application.h"
#include "engine/platform/HostServices.h"
#include "tests/engine/TestSupport.h"
#include "toolkit/KizNavigation.h"

namespace {

using KeyValues = std::vector<std::pair<std::string, std::string>>;

// One row of the start-up table. seed is written as plain strings, numbers included, and the last
// two fields are what the launch must do to the slot names found in it.
struct StoreCase {
    const char* name;
    KeyValues seed;                       // written and flushed before the launch
    std::vector<std::string> slotLines;   // the listed names, logged in order
    std::vector<std::string> untouched;   // names whose flag must not be written
};

// SpineResetData holds the first slot past the list, so "1003" covers keys 1000, 1001 and 1002,
// and "wave" under 1003 must stay untouched. An end of "1000" equals the first slot: the list is
// empty and "braid" is left alone although its key is still there.
const StoreCase kStoreCases[] = {
    {"empty store", {}, {}, {}},
    {"listed slots 1000 to 1002",
     {{"SpineResetData", "1003"}, {"1000", "braid"}, {"1001", "bun"}, {"1002", "curl"},
      {"1003", "wave"}, {"SpineDataFlag_braid", "true"}, {"SpineDataFlag_bun", "true"}},
     {"braid", "bun", "curl"},
     {"wave"}},
    {"a later run finds the list empty",
     {{"SpineResetData", "1000"}, {"1000", "braid"}},
     {},
     {"braid"}},
    {"stale values of an earlier run",
     {{"Scale_Ratio", "0.9"}, {"AdScaleRatio", "0.5"}, {"Ad_Gravity_Bottom", "false"},
      {"SpineIndex", "7"}, {"IsAppOpenFirsTime_Spine", "true"}},
     {},
     {}},
};

TEST_F(ShellTest, StartUpResetsTheStore) {
    for (const StoreCase& c : kStoreCases) {
        SCOPED_TRACE(c.name);
        // Rows must not share a store: the second row ends with SpineDataFlag_braid written, and
        // the third expects that key to be absent.
        start();
        for (const auto& [key, value] : c.seed) store().setStringForKey(key, value);
        store().flush();

        rt().launchGame();

        std::vector<std::string> names;
        // Slot keys are the four-character ones starting with '1', which leaves out settings such
        // as SpineIndex. The names past the list's end are gathered too, so logging "wave" would
        // show up as a mismatch.
        for (const auto& [key, value] : c.seed)
            if (key.size() == 4 && key[0] == '1') names.push_back(value);
        // Filters the log down to slot names and keeps order and repeats, so a name logged twice
        // or out of turn fails the comparison.
        std::vector<std::string> logged;
        for (const std::string& line : rt().logLines())
            if (std::find(names.begin(), names.end(), line) != names.end()) logged.push_back(line);
        EXPECT_EQ(logged, c.slotLines);

        const auto file = flushed();
        for (const std::string& name : c.slotLines)
            EXPECT_EQ(flushedValue("SpineDataFlag_" + name), "false") << name;
        // Looks for the key itself, not its value: a flag written with any value at all would
        // count as touched.
        for (const std::string& name : c.untouched)
            EXPECT_EQ(file.count("SpineDataFlag_" + name), 0u) << name;

        // These six values hold for every row, so the launch must write them over an empty store
        // as well as over stale entries, such as "7" for SpineIndex or "0.5" for AdScaleRatio.
        EXPECT_EQ(flushedValue("SpineIndex"), "1");
        EXPECT_EQ(flushedValue("IsAppOpenFirsTime_Spine"), "false");
        EXPECT_EQ(flushedValue("SpineResetData"), "1000");
        EXPECT_EQ(flushedValue("AdScaleRatio"), "1");
        EXPECT_EQ(flushedValue("Scale_Ratio"), "1");
        EXPECT_EQ(flushedValue("Ad_Gravity_Bottom"), "true");
    }
}

// A squeeze stored by an earlier run is gone before any scene is shown: the
// first scene and the first replacement both stay at full height.
TEST_F(ShellTest, StaleScaleRatioReadsOneBeforeTheFirstScene) {
    store().setFloatForKey("Scale_Ratio", 0.9f);
    store().flush();
    rt().launchGame();
    EXPECT_FLOAT_EQ(store().getFloatForKey("Scale_Ratio"), 1.0f);
    // The launch leaves its first scene waiting in the director; one frame brings it in, and
    // before that there may be no running scene to ask.
    rt().step(1);
    ASSERT_NE(rt().runningScene(), nullptr);
    EXPECT_FLOAT_EQ(rt().runningScene()->getScaleY(), 1.0f);

    engine::Scene* next = plainScene();
    // No frame is stepped after this call, so the scale checked next is the one the scene has as
    // soon as it is presented.
    KizNavigation::presentView(next);
    EXPECT_FLOAT_EQ(next->getScaleY(), 1.0f);
}

// Every write of the launch is flushed before the next one, in the launch's
// order; the cleared list is flushed once, as a whole.
TEST_F(ShellTest, EveryStartUpWriteIsFlushedAtOnce) {
    store().setStringForKey("SpineResetData", "1002");
    store().setStringForKey("1000", "braid");
    store().setStringForKey("1001", "bun");
    store().flush();

    std::vector<std::string> operations;
    // Attached after the seed is flushed, so the list holds the launch's operations alone.
    // Anything that is not a "set" is recorded as "flush", which makes an unexpected kind of
    // operation break the comparison too.
    store().setObserver([&](const std::string& operation, const std::string& key) {
        operations.push_back(operation == "set" ? key : "flush");
    });
    rt().launchGame();
    // The lambda refers to the local operations vector, so it is detached before that vector goes
    // away.
    store().setObserver({});

    // Two flags share one flush, then six settings follow with a flush apiece: 3 + 12 = 15
    // entries. Dropping, merging or swapping any of them changes the list.
    const std::vector<std::string> expected = {
        "SpineDataFlag_braid", "SpineDataFlag_bun", "flush", "SpineIndex", "flush",
        "IsAppOpenFirsTime_Spine", "flush", "SpineResetData", "flush", "AdScaleRatio", "flush",
        "Scale_Ratio", "flush", "Ad_Gravity_Bottom", "flush"};
    EXPECT_EQ(operations, expected);
}

// The list's end comes from the settings file, which may hold anything: the
// launch still takes a handful of store operations, clears what is listed and
// empties the list. Run in a child that an alarm ends if the launch hangs.
TEST_F(ShellTest, AHugeListEndStartsInBoundedTime) {
    // "3000" would mean 2000 slots, of which two are filled. "2147483647" is the largest 32-bit
    // int, where a counter going one further overflows, and "1e300" fits neither an int nor a
    // float.
    for (const char* end : {"3000", "2147483647", "1e300"}) {
        SCOPED_TRACE(end);
        testsupport::expectReturnsTrueInAChild([&] {
            start();
            store().setStringForKey("SpineResetData", end);
            store().setStringForKey("1000", "braid");
            store().setStringForKey("1001", "bun");
            store().flush();
            int operations = 0;
            store().setObserver([&](const std::string&, const std::string&) { ++operations; });
            rt().launchGame();
            store().setObserver({});
            // A launch with two listed names takes 15 operations, so 20 leaves a little room while
            // a write or flush per empty slot goes far past it. The bare key "SpineDataFlag_"
            // would appear if an empty slot were treated as a name.
            return operations < 20 && flushedValue("SpineDataFlag_braid") == "false" &&
                   flushedValue("SpineDataFlag_bun") == "false" &&
                   flushed().count("SpineDataFlag_") == 0 &&
                   flushedValue("SpineResetData") == "1000";
        });
    }
}

// Each step of the launch is seen by the next one only after its flush: the
// flushed file is read at every log line, host call and audio call.
TEST_F(ShellTest, StartUpOrderOfWritesLanguageAndMusic) {
    store().setStringForKey("SpineResetData", "1002");
    store().setStringForKey("1000", "braid");
    store().setStringForKey("1001", "bun");
    // A value other than 1, so that the checkpoints can tell the old ratio from the one the launch
    // writes.
    store().setFloatForKey("Scale_Ratio", 0.9f);
    store().flush();

    // What could be observed at one trace line. The file is kept as a copy because later flushes
    // change it.
    struct Seen {
        std::string line;
        std::map<std::string, std::string> file;
        bool sceneWaiting;
    };
    std::vector<Seen> seen;
    // Reads the flushed file rather than the live store, so a value that is set but not yet
    // flushed still counts as missing.
    rt().setTraceObserver([&](double, const std::string& line) {
        seen.push_back({line, flushed(), director()->getNextScene() != nullptr});
    });
    rt().launchGame();
    rt().setTraceObserver({});

    // Finds the first entry with this exact text, or null. The pointer refers into seen, which no
    // longer grows once the observer is detached.
    auto at = [&](const std::string& line) -> const Seen* {
        for (const Seen& s : seen)
            if (s.line == line) return &s;
        return nullptr;
    };
    auto value = [](const Seen* s, const std::string& key) {
        const auto it = s->file.find(key);
        return it == s->file.end() ? std::string("<none>") : it->second;
    };

    struct Checkpoint {
        const char* line;
        KeyValues expected;  // "<none>": not flushed yet
        bool sceneWaiting;
    };
    // While the names are logged no flag is on file yet, because the list is flushed as a whole
    // afterwards. At the language call the list and the three Spine settings are done, but
    // Scale_Ratio still reads 0.899999976, which is 0.9f written with nine digits. By the time the
    // music starts the remaining settings are flushed and a scene is waiting.
    const Checkpoint checkpoints[] = {
        {"log braid", {{"SpineDataFlag_braid", "<none>"}}, false},
        {"log bun", {{"SpineDataFlag_braid", "<none>"}, {"SpineDataFlag_bun", "<none>"}}, false},
        {"host call_multilang 13",
         {{"SpineDataFlag_bun", "false"}, {"SpineIndex", "1"}, {"IsAppOpenFirsTime_Spine", "false"},
          {"SpineResetData", "1000"}, {"AdScaleRatio", "<none>"}, {"Scale_Ratio", "0.899999976"}},
         false},
        {"audio playBackgroundMusic BG.mp3 loop=1",
         {{"AdScaleRatio", "1"}, {"Scale_Ratio", "1"}, {"Ad_Gravity_Bottom", "true"}},
         true},
    };
    for (const Checkpoint& c : checkpoints) {
        SCOPED_TRACE(c.line);
        const Seen* s = at(c.line);
        // Stops the test here if the line was not traced, since s is dereferenced below.
        ASSERT_NE(s, nullptr);
        for (const auto& [key, expected] : c.expected) EXPECT_EQ(value(s, key), expected) << key;
        EXPECT_EQ(s->sceneWaiting, c.sceneWaiting);
    }

    // The music starts after the first scene was built and ends the launch at 1.0.
    std::vector<std::string> audio;
    for (const Seen& s : seen)
        if (s.line.rfind("audio ", 0) == 0) audio.push_back(s.line);
    // Guards the index below: size() is unsigned, so size() - 2 would wrap round on a shorter
    // list.
    ASSERT_GE(audio.size(), 2u);
    EXPECT_EQ(audio[audio.size() - 2], "audio playBackgroundMusic BG.mp3 loop=1");
    EXPECT_EQ(audio.back(), "audio setMusicVolume 1");
    EXPECT_TRUE(rt().audio().isMusicLooping());
    EXPECT_FLOAT_EQ(rt().audio().musicVolume(), 1.0f);

    EXPECT_FALSE(director()->isDisplayStats());
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60.0);
}

TEST_F(ShellTest, NativeEntryLogsItsNameAndRegistersTheApplication) {
    rt().launchGame();
    ASSERT_FALSE(rt().logLines().empty());
    // The entry's own line must come first, ahead of anything the launch logs.
    EXPECT_EQ(rt().logLines().front(), "main: native_app_init");
    EXPECT_NE(engine::Application::getInstance(), nullptr);
}

// The launch keeps the host's view; the design space and the tall-screen
// globals do not depend on the screen.
TEST_F(ShellTest, StartUpViewAndGlobalsOnAnyScreen) {
    struct ViewCase {
        const char* name;
        float width, height;
    };
    const ViewCase cases[] = {
        {"portrait phone", 1080, 1920},
        {"landscape tablet", 1024, 768},
        {"square", 600, 600},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        // Both globals are set to values other than the expected ones, so the checks pass only if
        // this launch writes them, not because an earlier row did.
        isIphone5 = false;
        I5_Height = 0;
        // The replacement view has to be in place before launchGame(), which is then expected to
        // keep it instead of making its own. The director is reset first so that it holds no view
        // from start().
        engine::Director::resetInstance();
        engine::View* view = engine::View::create("host");
        view->setFrameSize(c.width, c.height);
        director()->setOpenGLView(view);
        rt().launchGame();
        EXPECT_EQ(director()->getOpenGLView(), view);
        // The design space stays 768 x 1024 even on the landscape and square screens, which is why
        // the three factors below come out as exactly 1.
        EXPECT_EQ(director()->getWinSize(), engine::Size(768, 1024));
        EXPECT_TRUE(isIphone5);
        EXPECT_EQ(I5_Height, 44);
        EXPECT_FLOAT_EQ(POSX(), 1.0f);
        EXPECT_FLOAT_EQ(POSY(), 1.0f);
        EXPECT_FLOAT_EQ(POSAVG(), 1.0f);
    }
}

TEST_F(ShellTest, BackgroundStopsTheLoopAndSilences) {
    rt().launchGame();
    rt().step(1);
    // Drops the calls made by the launch, so the list compared below holds what going to the
    // background adds.
    rt().audio().clear();
    rt().background();

    std::vector<std::string> calls;
    for (const engine::AudioCall& call : rt().audio().calls()) calls.push_back(call.text());
    const std::vector<std::string> expected = {"pauseBackgroundMusic", "pauseAllEffects",
                                               "setEffectsVolume 0", "setMusicVolume 0"};
    EXPECT_EQ(calls, expected);
    EXPECT_FALSE(director()->isAnimating());
    const uint64_t frames = director()->getTotalFrames();
    // Steps asked for in the background must not draw: the frame count stays where it was.
    rt().step(5);
    EXPECT_EQ(director()->getTotalFrames(), frames);
}

// The music follows sound_flag and the effects follow the title's voice
// switch, effects, not sound_flag.
TEST_F(ShellTest, ForegroundVolumesFollowTheSwitches) {
    struct VolumeCase {
        int soundFlag, effectsFlag;
        float music, effectsVolume;
    };
    // The two mixed rows tell the switches apart; reading one switch for both volumes would pass
    // the first and last rows but fail these. Music returns at 0.5, not at the launch's 1.0.
    const VolumeCase cases[] = {
        {1, 1, 0.5f, 1.0f},
        {1, 0, 0.5f, 0.0f},
        {0, 1, 0.0f, 1.0f},
        {0, 0, 0.0f, 0.0f},
    };
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "sound_flag " << c.soundFlag << ", effects " << c.effectsFlag);
        start();
        rt().launchGame();
        rt().step(1);
        sound_flag = c.soundFlag;
        effects = c.effectsFlag;
        // Going to the background sets both volumes to 0, so the non-zero values checked below
        // must have been set again by foreground().
        rt().background();
        rt().foreground();
        EXPECT_TRUE(director()->isAnimating());
        EXPECT_FALSE(rt().audio().isMusicPaused());
        EXPECT_FLOAT_EQ(rt().audio().musicVolume(), c.music);
        EXPECT_FLOAT_EQ(rt().audio().effectsVolume(), c.effectsVolume);
        const uint64_t frames = director()->getTotalFrames();
        rt().step(1);
        // Exactly one more frame: the loop runs again, and one step does not count twice.
        EXPECT_EQ(director()->getTotalFrames(), frames + 1);
    }
}

}  // namespace
