// Timers and update hooks on the virtual clock of 1/60 s frames.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "tests/engine/TestSupport.h"

using namespace engine;

namespace {

// Checks when timers and per-frame hooks fire by driving a scene through simulated frames instead
// of waiting on a real clock. A recording node logs a label, the director's total time and the dt
// it was handed. A test schedules on that node, advances frames, then compares the log with times
// worked out from a clock reading taken beforehand. The clock and the timer entries belong to the
// shared director, so a start time must be read before stepping. At 60 frames a second an interval
// of 0.5 s is 30 frames, the arithmetic behind the step counts.
constexpr float kDt = 1.0f / 60.0f;

// Records every run of its timers with the clock at that frame.
class Ticker : public Node {
public:
    // The node comes back autoreleased, so a caller that needs it for longer must give it a parent
    // or hold a RefPtr.
    static Ticker* create() {
        auto* t = new Ticker();
        t->autorelease();
        return t;
    }
    void tick(float dt) { runs.push_back({"tick", now(), dt}); }
    void tock(float dt) { runs.push_back({"tock", now(), dt}); }
    void update(float dt) override { runs.push_back({"update", now(), dt}); }

    struct Run {
        std::string what;
        double time;
        float dt;
    };
    std::vector<Run> runs;
    // Keeps the order in which the runs happened, so the result can be compared index by index
    // with expected times.
    std::vector<double> timesOf(const std::string& what) const {
        std::vector<double> out;
        for (const Run& r : runs)
            if (r.what == what) out.push_back(r.time);
        return out;
    }

private:
    static double now() { return Director::getInstance()->getTotalTime(); }
};

class SchedulerTest : public testsupport::RunningScene {
protected:
    // The base set-up comes first because scene is used right after it. With ticker already in the
    // running scene, its timers count from the moment they are scheduled.
    void SetUp() override {
        RunningScene::SetUp();
        ticker = Ticker::create();
        scene->addChild(ticker);
    }
    double now() const { return director->getTotalTime(); }

    // A plain pointer: the scene keeps the node alive, and the test that detaches it takes a
    // RefPtr first.
    Ticker* ticker = nullptr;
};

// The size check comes first so the loop cannot index past expected. ASSERT_EQ inside a helper
// returns from the helper only, so the calling test runs on. The tolerance of 1e-4 s absorbs
// rounding but is far below one frame of about 0.0167 s.
void expectTimes(const std::vector<double>& actual, const std::vector<double>& expected,
                 const std::string& what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-4) << what << " run " << i;
}

TEST_F(SchedulerTest, RepeatingTimerFirstRunsOneIntervalAfterScheduling) {
    struct Case {
        float interval;
        int framesBefore;  // frames run before scheduling
        int framesAfter;
        int expectedRuns;
    };
    // Worked out in frames: 0.5 s is 30 frames, so 120 frames give 4 runs, with or without 7
    // frames beforehand. 1.0 s gives nothing after 59 frames and one run on the 60th. 0.25 s is 15
    // frames, so 61 frames give runs at 15, 30, 45 and 60.
    const Case cases[] = {
        {0.5f, 0, 120, 4}, {0.5f, 7, 120, 4}, {1.0f, 0, 59, 0}, {1.0f, 0, 60, 1}, {0.25f, 3, 61, 4},
    };
    for (const Case& c : cases) {
        ticker->runs.clear();
        step(c.framesBefore);
        const double start = now();
        ticker->schedule(&Ticker::tick, c.interval);
        step(c.framesAfter);
        std::vector<double> expected;
        for (int k = 1; k <= c.expectedRuns; ++k) expected.push_back(start + k * c.interval);
        expectTimes(ticker->timesOf("tick"), expected, "interval " + std::to_string(c.interval));
        // Without this the next case would reschedule an existing entry, which keeps its elapsed
        // time, and its first run would come early.
        ticker->unschedule(&Ticker::tick);
    }
}

TEST_F(SchedulerTest, RepeatingTimerDoesNotDrift) {
    // 0.07 s is not a whole number of frames: carrying the remainder gives 142
    // runs in 10 s, restarting from zero after each run would give 120.
    ticker->schedule(&Ticker::tick, 0.07f);
    // 600 frames are 10 s, and 10 / 0.07 is 142.86, hence 142 full intervals.
    step(600);
    EXPECT_EQ(ticker->timesOf("tick").size(), 142u);
}

// 0.07 s is 4.2 frames, so runs fall 5 or 4 frames apart. The dt values are then about 0.083 or
// 0.067, both within one frame of the interval.
TEST_F(SchedulerTest, CallbackGetsTheTimeSinceItsPreviousRun) {
    ticker->schedule(&Ticker::tick, 0.07f);
    step(120);
    double sum = 0;
    for (const Ticker::Run& r : ticker->runs) {
        // Whole frames; the carried remainder makes some gaps shorter than 0.07.
        EXPECT_GT(r.dt, 0.07f - kDt);
        EXPECT_LT(r.dt, 0.07f + kDt);
        sum += r.dt;
    }
    // The clock has moved 120 frames since scheduling, so subtracting them from now() gives the
    // start time. The dt values must add up to the span from there to the last run, with no time
    // lost or counted twice.
    EXPECT_NEAR(sum, ticker->runs.back().time - (now() - 120 * double(kDt)), 1e-4);
}

TEST_F(SchedulerTest, FrameSpanningSeveralIntervalsRunsOnce) {
    ticker->schedule(&Ticker::tick, 0.1f);
    // Calls the main loop directly because a step of 1/60 s could not span several intervals. 0.35
    // s holds three intervals of 0.1 s, yet one run results and 0.05 s stays as elapsed time.
    director->mainLoop(0.35f);
    EXPECT_EQ(ticker->runs.size(), 1u);
    director->mainLoop(0.01f);  // the extra whole intervals are dropped
    EXPECT_EQ(ticker->runs.size(), 1u);
    director->mainLoop(0.05f);  // phase kept: 0.05 + 0.01 + 0.05 passes 0.1
    EXPECT_EQ(ticker->runs.size(), 2u);
}

TEST_F(SchedulerTest, TimerOfANodeNotYetRunningStartsCountingWhenItEnters) {
    Ticker* late = Ticker::create();
    // No parent holds the node during the 45 frames before it enters the scene, so this reference
    // has to.
    RefPtr<Ticker> keep(late);
    late->schedule(&Ticker::tick, 0.5f);
    late->scheduleOnce(&Ticker::tock, 0.25f);
    late->scheduleUpdate();
    // 45 frames are 0.75 s, longer than both delays, so a timer that counted outside the scene
    // would show up here.
    step(45);
    EXPECT_TRUE(late->runs.empty());
    const double entered = now();
    scene->addChild(late);
    step(60);
    expectTimes(late->timesOf("tick"), {entered + 0.5, entered + 1.0}, "tick");
    expectTimes(late->timesOf("tock"), {entered + 0.25}, "tock");
    EXPECT_EQ(late->timesOf("update").size(), 60u);
}

TEST_F(SchedulerTest, SchedulingAgainKeepsTheEntryAndItsElapsedTime) {
    const double start = now();
    ticker->schedule(&Ticker::tick, 1.0f);
    step(30);
    ticker->schedule(&Ticker::tick, 0.75f);  // elapsed 0.5 is kept
    EXPECT_EQ(director->getScheduler()->timerCount(), 1u);
    // With 0.5 s kept, the first run comes 15 frames later, at 0.75 s. The second comes at 1.5 s,
    // on the last of these 60 frames. A reset entry would first run at 1.25 s.
    step(60);
    expectTimes(ticker->timesOf("tick"), {start + 0.75, start + 1.5}, "rescheduled");
}

TEST_F(SchedulerTest, PendingOneShotKeepsItsFirstDueTime) {
    const double start = now();
    ticker->scheduleOnce(&Ticker::tock, 1.0f);
    step(30);
    ticker->scheduleOnce(&Ticker::tock, 1.0f);
    // Runs on to 2.5 s, past the 1.5 s at which a postponed or second one-shot would fire.
    step(120);
    expectTimes(ticker->timesOf("tock"), {start + 1.0}, "one shot");
    EXPECT_FALSE(ticker->isScheduled(&Ticker::tock));
}

TEST_F(SchedulerTest, KeyedTimersAreDistinctFromEachOtherAndFromMethods) {
    std::vector<std::string> fired;
    // An interval of 0 means a run on every frame, so one step is enough to see which entries
    // exist.
    ticker->schedule([&](float) { fired.push_back("a"); }, 0.0f, "a");
    ticker->schedule([&](float) { fired.push_back("b"); }, 0.0f, "b");
    ticker->schedule(&Ticker::tick, 0.0f);
    EXPECT_EQ(director->getScheduler()->timerCount(), 3u);
    step();
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b"}));
    ticker->unschedule("a");
    ticker->unschedule("never scheduled");  // nothing happens
    ticker->unschedule(&Ticker::tock);
    step();
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b", "b"}));
    EXPECT_EQ(ticker->timesOf("tick").size(), 2u);
}

TEST_F(SchedulerTest, CallbackMayUnscheduleItselfAndScheduleOthers) {
    int selfRuns = 0;
    double addedAt = -1;
    ticker->schedule(
        [&](float) {
            ++selfRuns;
            // The lines below still run inside the callback whose entry is removed here, so the
            // callable must stay usable until it returns.
            ticker->unschedule("self");
            addedAt = now();
            ticker->schedule(&Ticker::tick, kDt);  // starts counting next frame
            // The inner lambda reaches ticker through the test's this pointer, so it does not
            // depend on the outer lambda, which is gone by the time it runs.
            ticker->scheduleOnce([&](float) { ticker->tock(0); }, 0.0f, "soon");
        },
        0.1f, "self");
    // 30 frames span five intervals of 0.1 s, so an entry that survived its own removal would run
    // more than once.
    step(30);
    EXPECT_EQ(selfRuns, 1);
    ASSERT_GT(addedAt, 0);
    const std::vector<double> ticks = ticker->timesOf("tick");
    ASSERT_FALSE(ticks.empty());
    EXPECT_NEAR(ticks.front(), addedAt + kDt, 1e-4);
    expectTimes(ticker->timesOf("tock"), {addedAt + kDt}, "a zero delay waits a frame");
}

// A held button as touch handlers drive it: a touch that begins on the button
// (x < 100) schedules tick every 0.1 s, one that begins elsewhere or ends on
// the button unschedules it, one that ends elsewhere leaves it alone.
TEST_F(SchedulerTest, TouchHandlersScheduleAndUnscheduleARepeatingEntry) {
    auto* listener = TouchListener::create();
    // Both handlers go by the position of the current event alone; where the touch began is not
    // remembered for its end.
    listener->onTouchBegan = [this](Touch* t, Event*) {
        if (t->getLocation().x < 100)
            ticker->schedule(&Ticker::tick, 0.1f);
        else
            ticker->unschedule(&Ticker::tick);
        return true;
    };
    listener->onTouchEnded = [this](Touch* t, Event*) {
        if (t->getLocation().x < 100) ticker->unschedule(&Ticker::tick);
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, ticker);
    const auto touch = [this](TouchPhase phase, float x) {
        director->getEventDispatcher()->dispatchTouch(phase, 0, Point(x, 10), Point(x, 10));
    };
    const Point onButton(50, 0), elsewhere(500, 0);

    // Down on the button, lifted elsewhere: the entry repeats on.
    const double down = now();
    touch(TouchPhase::Began, onButton.x);
    step(3);
    touch(TouchPhase::Ended, elsewhere.x);
    // 3 + 9 frames are 0.2 s, and 0.1 s is 6 frames, so runs fall on frames 6 and 12 although the
    // touch ended at frame 3.
    step(9);
    expectTimes(ticker->timesOf("tick"), {down + 0.1, down + 0.2}, "first run after one interval");

    // On the button again: still one entry, not twice as often.
    touch(TouchPhase::Began, onButton.x);
    touch(TouchPhase::Ended, elsewhere.x);
    // 12 more frames add two runs, for 4 in all. A duplicate entry would have added four.
    step(12);
    EXPECT_EQ(ticker->timesOf("tick").size(), 4u);
    EXPECT_EQ(director->getScheduler()->timerCount(), 1u);

    // A touch that begins elsewhere ends it; doing so again changes nothing.
    touch(TouchPhase::Began, elsewhere.x);
    touch(TouchPhase::Ended, elsewhere.x);
    touch(TouchPhase::Began, elsewhere.x);
    step(30);
    EXPECT_EQ(ticker->timesOf("tick").size(), 4u);
    EXPECT_FALSE(ticker->isScheduled(&Ticker::tick));
    touch(TouchPhase::Ended, elsewhere.x);

    // Down and up on the button within one interval: it never runs.
    touch(TouchPhase::Began, onButton.x);
    // 5 frames are about 0.083 s, just short of the 0.1 s interval.
    step(5);
    touch(TouchPhase::Ended, onButton.x);
    step(30);
    EXPECT_EQ(ticker->timesOf("tick").size(), 4u);
    EXPECT_EQ(director->getScheduler()->timerCount(), 0u);
}

TEST_F(SchedulerTest, UpdateHooksRunEveryFrameBeforeTimers) {
    ticker->scheduleUpdate();
    ticker->scheduleUpdate();  // once is enough
    ticker->schedule(&Ticker::tick, 0.0f);
    step(3);
    // Three frames with one hook and one timer make 6 records; a doubled hook would make 9. Being
    // an ASSERT, it also guards the indexing below.
    ASSERT_EQ(ticker->runs.size(), 6u);
    for (int f = 0; f < 3; ++f) {
        EXPECT_EQ(ticker->runs[2 * f].what, "update");
        EXPECT_EQ(ticker->runs[2 * f + 1].what, "tick");
        EXPECT_FLOAT_EQ(ticker->runs[2 * f].dt, kDt);
    }
    ticker->unscheduleUpdate();
    step();
    EXPECT_EQ(ticker->timesOf("update").size(), 3u);
}

TEST_F(SchedulerTest, HookAddedDuringTheUpdateStepStartsNextFrame) {
    class Starter : public Ticker {
    public:
        Ticker* other = nullptr;
        void update(float dt) override {
            // The base call does the recording that the checks on starter count.
            Ticker::update(dt);
            other->scheduleUpdate();
        }
    };
    auto* starter = new Starter();
    starter->autorelease();
    starter->other = ticker;
    scene->addChild(starter);
    starter->scheduleUpdate();
    step();
    EXPECT_EQ(starter->timesOf("update").size(), 1u);
    EXPECT_TRUE(ticker->runs.empty());
    // starter schedules the hook again in this frame too, yet ticker records a single update.
    step();
    EXPECT_EQ(ticker->timesOf("update").size(), 1u);
}

TEST_F(SchedulerTest, DetachedNodeIsPausedAndCleanupEndsEverything) {
    ticker->schedule(&Ticker::tick, 0.5f);
    ticker->scheduleUpdate();
    // The scene's reference goes with removeChild, and the test goes on using ticker afterwards.
    RefPtr<Ticker> keep(ticker);
    step(15);  // 0.25 s counted
    scene->removeChild(ticker, false);
    step(60);
    EXPECT_TRUE(ticker->timesOf("tick").empty());
    EXPECT_EQ(ticker->timesOf("update").size(), 15u);

    const double back = now();
    scene->addChild(ticker);
    // 0.25 s was already counted, so the run comes after 15 of these 20 frames; the next would be
    // due at frame 45.
    step(20);
    expectTimes(ticker->timesOf("tick"), {back + 0.25}, "resumed with its elapsed time");

    scene->removeChild(ticker, true);
    EXPECT_EQ(director->getScheduler()->timerCount(), 0u);
    scene->addChild(ticker);
    step(60);
    EXPECT_EQ(ticker->timesOf("tick").size(), 1u);
    // 15 updates before the first removal plus 20 after the return; the 60 frames after the
    // cleanup add none.
    EXPECT_EQ(ticker->timesOf("update").size(), 35u);
}

TEST_F(SchedulerTest, NodeRemovedByItsOwnTimerIsSafe) {
    Ticker* victim = Ticker::create();
    scene->addChild(victim);
    victim->scheduleUpdate();
    // Counted in the test's own variable because the victim and its records are gone after the
    // first run.
    int runs = 0;
    victim->schedule(
        [&](float) {
            ++runs;
            victim->removeFromParent();  // destroys it mid-callback
        },
        0.1f, "leave");
    ticker->schedule(&Ticker::tick, 0.1f);  // later in the list, still runs
    // 30 frames are five intervals for ticker, while the victim's entry has to vanish after its
    // first.
    step(30);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ticker->timesOf("tick").size(), 5u);
    EXPECT_EQ(director->getScheduler()->timerCount(), 1u);
}

}  // namespace
