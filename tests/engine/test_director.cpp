// The director: the view, scene replacement, the frame's time model, queued
// functions, input conversion and teardown.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "tests/engine/TestSupport.h"

using namespace engine;
using testsupport::LoggedScene;

namespace {

// Keeps the clear colours and a copy of each vertex in drawing order, for reading after the frame.
// Textures, indices and blend modes are dropped.
class RecordingRenderer : public Renderer {
public:
    void clear(Color4B colour) override { clears.push_back(colour); }
    void drawTriangles(const Texture*, const Vertex* v, int n, const int*, int, BlendFunc) override {
        for (int i = 0; i < n; ++i) vertices.push_back(v[i]);
    }
    std::vector<Color4B> clears;
    std::vector<Vertex> vertices;
};

// Fixture with two records. Scenes made by scene() write their lifecycle steps to log as
// "name:step"; hooks receives a "from>to" entry for each replacement the director announces. The
// base SetUp runs first, because logReplacements needs the new director.
class DirectorTest : public testsupport::FreshDirector {
protected:
    void SetUp() override {
        FreshDirector::SetUp();
        logReplacements(hooks);
    }
    LoggedScene* scene(const std::string& name) { return LoggedScene::create(name, &log); }

    std::vector<std::string> log;
    std::vector<std::string> hooks;
};

using Log = std::vector<std::string>;

// --- view ------------------------------------------------------------------------

TEST_F(DirectorTest, ViewDefaultsToTheDesignSizeAndConvertsPixels) {
    View* view = director->getOpenGLView();
    EXPECT_EQ(view->getFrameSize(), Size(768, 1024));
    EXPECT_EQ(director->getWinSize(), Size(768, 1024));

    // Pixels have their origin at the top left, engine points at the bottom left, and each axis
    // scales by itself. For a 384 x 512 frame, pixel (100, 12) doubles to (200, 24), and y flips
    // to 1024 - 24 = 1000. The 1536 x 1024 frame halves x only.
    struct Case {
        Size frame;
        Point pixel, expected;
    };
    const Case cases[] = {
        {{768, 1024}, {0, 0}, {0, 1024}},
        {{768, 1024}, {768, 1024}, {768, 0}},
        {{768, 1024}, {100, 24}, {100, 1000}},
        {{384, 512}, {100, 12}, {200, 1000}},
        {{1536, 1024}, {768, 512}, {384, 512}},
    };
    for (const Case& c : cases) {
        view->setFrameSize(c.frame.width, c.frame.height);
        view->setDesignResolutionSize(768, 1024, ResolutionPolicy::ExactFit);
        const Point p = view->convertToGL(c.pixel);
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.frame.width << " x " << c.frame.height;
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.frame.width << " x " << c.frame.height;
        EXPECT_EQ(director->getWinSize(), Size(768, 1024)) << "design units, whatever the frame";
    }
}

TEST_F(DirectorTest, HandleInputConvertsThroughTheView) {
    director->getOpenGLView()->setFrameSize(384, 512);
    LoggedScene* s = scene("a");
    director->runWithScene(s);
    step();
    std::vector<Point> seen;
    std::vector<KeyCode> keys;
    auto* touches = TouchListener::create();
    touches->onTouchBegan = [&](Touch* t, Event*) {
        seen.push_back(t->getLocation());
        EXPECT_EQ(t->getLocationInView(), Point(10, 20));
        return true;
    };
    touches->onTouchEnded = [&](Touch* t, Event*) { seen.push_back(t->getLocation()); };
    auto* keyboard = KeyboardListener::create();
    keyboard->onKeyReleased = [&](KeyCode k, Event*) { keys.push_back(k); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, s);
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyboard, s);

    // With only its location set, an InputEvent is a touch going down. Key events need type and
    // key as well.
    InputEvent down;
    down.viewLocation = Point(10, 20);
    director->handleInput(down);
    InputEvent up = down;
    up.phase = TouchPhase::Ended;
    up.viewLocation = Point(384, 0);
    director->handleInput(up);
    InputEvent back;
    back.type = InputEvent::Type::KeyReleased;
    back.key = KeyCode::Back;
    director->handleInput(back);

    ASSERT_EQ(seen.size(), 2u);
    // The frame is half the design size: (10, 20) becomes x = 20 and y = 1024 - 40 = 984. The top
    // right pixel corner (384, 0) becomes (768, 1024).
    EXPECT_EQ(seen[0], Point(20, 984));
    EXPECT_EQ(seen[1], Point(768, 1024));
    EXPECT_EQ(keys, std::vector<KeyCode>{KeyCode::Back});
}

// --- scenes ----------------------------------------------------------------------

TEST_F(DirectorTest, FirstSceneRunsFromTheNextFrameWithoutTheHook) {
    director->runWithScene(scene("a"));
    // runWithScene only stores the scene; the swap belongs to the start of a frame, so nothing has
    // entered yet.
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_TRUE(log.empty());
    step();
    EXPECT_EQ(director->getRunningScene()->getName(), "a");
    EXPECT_EQ(log, (Log{"a:enter", "a:didFinish"}));
    EXPECT_TRUE(hooks.empty());
}

TEST_F(DirectorTest, ReplaceSceneRequests) {
    struct Case {
        const char* name;
        bool firstRuns;       // "a" runs before the requests
        std::vector<std::string> requests;  // "=" asks for the scene waiting
        std::string running;  // after one frame
        Log hooks;
        Log log;              // hooks of the scenes during the requests and the frame
    };
    const Case cases[] = {
        {"nothing running: behaves as the first scene", false, {"b"}, "b", {}, {"b:enter", "b:didFinish"}},
        {"nothing running yet, two requests: the later is the first scene, unscaled", false,
         {"b", "c"}, "c", {}, {"b:cleanup", "c:enter", "c:didFinish", "b:destroyed"}},
        {"a real replacement", true, {"b"}, "b", {"a>b"},
         {"a:willExit", "a:exit", "a:cleanup", "a:destroyed", "b:enter", "b:didFinish"}},
        {"the waiting scene again changes nothing", true, {"b", "="}, "b", {"a>b"},
         {"a:willExit", "a:exit", "a:cleanup", "a:destroyed", "b:enter", "b:didFinish"}},
        {"a later request supersedes", true, {"b", "c"}, "c", {"a>b", "a>c"},
         // b never entered: it is cleaned up at once, and the pool drops it
         // at the end of the frame
         {"b:cleanup", "a:willExit", "a:exit", "a:cleanup", "a:destroyed", "c:enter",
          "c:didFinish", "b:destroyed"}},
    };
    for (const Case& c : cases) {
        // Every case gets its own director, so the hook is registered again on the new one, after
        // hooks is emptied.
        Director::resetInstance();
        director = Director::getInstance();
        hooks.clear();
        logReplacements(hooks);
        if (c.firstRuns) {
            director->runWithScene(scene("a"));
            step();
        }
        log.clear();
        Scene* last = nullptr;
        for (const std::string& r : c.requests) {
            if (r == "=") {
                director->replaceScene(last);
            } else {
                last = scene(r);
                director->replaceScene(last);
            }
        }
        step();
        EXPECT_EQ(director->getRunningScene()->getName(), c.running) << c.name;
        // The hook fires at each request and names the running scene as the old one, not the
        // waiting one: asking for b and then c gives "a>b", "a>c".
        EXPECT_EQ(hooks, c.hooks) << c.name;
        // The old scene has exited and been destroyed before the new one enters. A superseded
        // scene gets a cleanup but no exit, as it never entered.
        EXPECT_EQ(log, c.log) << c.name;
    }
}

// A waiting scene superseded before it enters (alone or inside a transition)
// is freed with the actions and timers its creation started, which would
// otherwise keep it alive for good.
TEST_F(DirectorTest, ASupersededSceneGoesWithWhatItsCreationStarted) {
    for (const bool inTransition : {false, true}) {
        SCOPED_TRACE(inTransition ? "in a transition" : "alone");
        Director::resetInstance();
        director = Director::getInstance();
        director->runWithScene(scene("a"));
        step();
        LoggedScene* b = scene("b");
        // RepeatForever never finishes by itself, so it takes the cleanup of the scene to let go
        // of its target. The child has one too, so the cleanup must reach down the tree.
        b->runAction(RepeatForever::create(RotateBy::create(1.0f, 90.0f)));
        Node* child = Node::create();
        child->runAction(RepeatForever::create(RotateBy::create(1.0f, 90.0f)));
        b->addChild(child);
        // In the second pass b waits inside a TransitionFade, and cleaning up the transition has
        // to reach b as well. The cast gives both branches of ?: one type.
        director->replaceScene(inTransition ? static_cast<Scene*>(TransitionFade::create(0.5f, b)) : b);
        log.clear();
        // Counted while a, b and the child are all alive. Superseding adds c and frees those, so
        // the count must fall; in the "alone" pass, if b and its child leaked, c would just make
        // up for a and the count would stay level.
        const std::size_t before = Node::liveCount();
        director->replaceScene(scene("c"));
        step(2);
        EXPECT_NE(std::find(log.begin(), log.end(), "b:destroyed"), log.end());
        EXPECT_LT(Node::liveCount(), before) << "the waiting scene's nodes are freed";
        EXPECT_EQ(director->getRunningScene()->getName(), "c");
    }
}

TEST_F(DirectorTest, ResetReleasesScenesAndThePool) {
    director->runWithScene(scene("a"));
    step();
    director->replaceScene(scene("b"));
    Node::create();  // only the pool holds it
    log.clear();
    Director::resetInstance();
    // The waiting scene is cleaned up first, then the running one leaves. a is destroyed as soon
    // as the director lets go, since the pool dropped it at the end of its first frame; b was made
    // after that frame, so it lasts until the pool is emptied.
    EXPECT_EQ(log, (Log{"b:cleanup", "a:willExit", "a:exit", "a:cleanup", "a:destroyed",
                        "b:destroyed"}));
    EXPECT_EQ(AutoreleasePool::instance().size(), 0u);
    EXPECT_EQ(Director::existingInstance(), nullptr);
}

TEST_F(DirectorTest, NodeOutlivingTheDirectorIsSafe) {
    // The RefPtr keeps the node past the reset. Its timer and action are registered with the
    // director, so destroying it later has something to take back.
    RefPtr<Node> survivor(Node::create());
    survivor->schedule([](float) {}, 1.0f, "k");
    survivor->runAction(DelayTime::create(1.0f));
    Director::resetInstance();
    survivor.reset();  // must not call into a director that has gone
    EXPECT_EQ(Director::existingInstance(), nullptr);
}

// --- the frame ---------------------------------------------------------------------

TEST_F(DirectorTest, ActionAndTimerStartedBetweenFramesCountFromTheNextFrame) {
    LoggedScene* s = scene("a");
    director->runWithScene(s);
    step(7);
    const double t = director->getTotalTime();
    Node* n = Node::create();
    s->addChild(n);
    double actionDoneAt = -1, timerAt = -1;
    n->runAction(Sequence::create({MoveTo::create(1.0f, Point(10, 0)), CallFunc::create([&] {
                                       actionDoneAt = director->getTotalTime();
                                   })}));
    n->scheduleOnce([&](float) { timerAt = director->getTotalTime(); }, 0.5f, "half");
    // At 1/60 s a frame the timer is due in frame 30 and the move in frame 60. The spare frame
    // lets a callback that comes one frame late report its wrong time instead of not running.
    step(61);
    EXPECT_NEAR(actionDoneAt, t + 1.0, 1e-4);
    EXPECT_NEAR(timerAt, t + 0.5, 1e-4);
}

TEST_F(DirectorTest, ActionStartedInOnEnterGetsItsFirstStepInTheSwapFrame) {
    class Moving : public Scene {
    public:
        void onEnter() override {
            Scene::onEnter();
            runAction(MoveTo::create(1.0f, Point(60, 0)));
        }
    };
    auto* s = new Moving();
    s->init();
    s->autorelease();
    director->runWithScene(s);
    const double t = director->getTotalTime();
    step();
    // The swap comes before the action step in the same frame, so one frame has already been
    // counted: 60 units in 60 frames makes 1 unit.
    EXPECT_NEAR(s->getPositionX(), 1.0f, 1e-3);
    step(59);
    EXPECT_NEAR(director->getTotalTime(), t + 1.0, 1e-6);
    EXPECT_FLOAT_EQ(s->getPositionX(), 60.0f);
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
}

// Something started or resumed in the middle of a frame (from a callback
// action in the action step, or a timer in the timer step) waits for the next
// frame, wherever its entry sits in the lists.
struct MidFrameCase {
    const char* name;
    double gap;  // from the starting frame to the first run
    // Arranges the start; calls start() in the starting frame, fire() at each run.
    std::function<void(Scene* s, std::function<void()> start, std::function<void()> fire)> arrange;
};

// A node whose per-frame update calls a replaceable function, so a case can see when the update
// hook runs. An empty std::function would throw if called, hence the test.
class Hooked : public Node {
public:
    std::function<void()> onUpdate;
    void update(float) override {
        if (onUpdate) onUpdate();
    }
};

const MidFrameCase kMidFrameCases[] = {
    {"one-shot timer scheduled from a callback action", 0.5,
     [](Scene* s, auto start, auto fire) {
         // Here and in the cases below, callbacks capture by value: arrange has returned before
         // they run, so references to its parameters would dangle.
         s->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([=] {
                                            start();
                                            s->scheduleOnce([=](float) { fire(); }, 0.5f, "k");
                                        })}));
     }},
    {"repeating timer scheduled from a callback action", 0.25,
     [](Scene* s, auto start, auto fire) {
         s->runAction(CallFunc::create([=] {
             start();
             s->schedule([=](float) { fire(); }, 0.25f, "k");
         }));
     }},
    {"update hook scheduled from a callback action", 1.0 / 60.0,
     [](Scene* s, auto start, auto fire) {
         auto* n = createAutoreleased<Hooked>();
         n->onUpdate = fire;
         s->addChild(n);
         n->runAction(CallFunc::create([=] {
             start();
             n->scheduleUpdate();
         }));
     }},
    {"timer of a node entering from a timer", 0.5,
     [](Scene* s, auto start, auto fire) {
         // The node isn't in the scene yet and the pool drops it at the end of the next frame, so
         // the copy of this RefPtr in the callback is what keeps it alive until it is added.
         RefPtr<Node> late(Node::create());
         s->scheduleOnce([=](float) {
             start();
             s->addChild(late.get());
         }, 0.1f, "adder");
         // Scheduled while the node is outside the scene. Its time counts from entering, not from
         // here: the node enters after 0.1 s and the timer fires 0.5 s after that.
         late->scheduleOnce([=](float) { fire(); }, 0.5f, "late");
     }},
    {"timer of a node entering from a callback action", 0.5,
     [](Scene* s, auto start, auto fire) {
         RefPtr<Node> late(Node::create());
         s->runAction(CallFunc::create([=] {
             start();
             s->addChild(late.get());
         }));
         late->scheduleOnce([=](float) { fire(); }, 0.5f, "late");
     }},
    {"action of a node entering from a callback action", 0.5,
     [](Scene* s, auto start, auto fire) {
         RefPtr<Node> late(Node::create());
         s->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([=] {
                                            start();
                                            s->addChild(late.get());
                                        })}));
         late->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create(fire)}));
     }},
    {"action run from a timer", 0.5,
     [](Scene* s, auto start, auto fire) {
         s->scheduleOnce([=](float) {
             start();
             s->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create(fire)}));
         }, 0.1f, "k");
     }},
};

TEST_F(DirectorTest, WhatStartsMidFrameWaitsForTheNextFrame) {
    for (const MidFrameCase& c : kMidFrameCases) {
        SCOPED_TRACE(c.name);
        Director::resetInstance();
        director = Director::getInstance();
        Scene* s = Scene::create();
        director->runWithScene(s);
        step(5);
        double startedAt = -1;
        std::vector<double> runs;
        c.arrange(s, [&] { startedAt = director->getTotalTime(); },
                  [&] { runs.push_back(director->getTotalTime()); });
        step(60);
        ASSERT_GE(startedAt, 0.0);
        ASSERT_FALSE(runs.empty());
        // Counting the starting frame would make the first run one frame early, a gap of about
        // 0.483 instead of 0.5, far outside the tolerance. Repeating cases run more often, but
        // only the first run matters.
        EXPECT_NEAR(runs.front() - startedAt, c.gap, 1e-4);
    }
}

TEST_F(DirectorTest, QueuedFunctionsRunInArrivalOrderAtTheNextFrameStart) {
    director->runWithScene(scene("a"));
    std::vector<std::string> order;
    director->performFunctionInFrameThread([&] {
        order.push_back("first");
        EXPECT_EQ(director->getRunningScene(), nullptr) << "before the scene swap";
        // Queued during the run, this waits for the next frame. So a function that queues itself
        // again runs once a frame and can't keep one frame from ending.
        director->performFunctionInFrameThread([&] { order.push_back("queued while running"); });
    });
    director->performFunctionInFrameThread([&] { order.push_back("second"); });
    EXPECT_TRUE(order.empty());
    step();
    EXPECT_EQ(order, (Log{"first", "second"}));
    step();
    EXPECT_EQ(order, (Log{"first", "second", "queued while running"}));
}

// The first use may come from several threads at once (host callbacks at
// start-up): they all get the one director, and what they queue runs.
TEST(DirectorCreationTest, FirstUseFromManyThreadsMakesOneDirector) {
    constexpr int kThreads = 8;
    for (int round = 0; round < 20; ++round) {
        Director::resetInstance();
        // Holds the threads back until all exist, so that they reach getInstance as nearly
        // together as possible; the main thread joins in too. There are twenty rounds, since such
        // a race seldom shows in one.
        std::atomic<bool> go{false};
        std::atomic<int> runs{0};
        std::vector<Director*> seen(kThreads, nullptr);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                while (!go.load()) std::this_thread::yield();
                // seen has its full size beforehand and each thread writes only its own slot, so
                // it needs no lock; t is captured by value because the loop goes on changing it.
                seen[t] = Director::getInstance();
                seen[t]->performFunctionInFrameThread([&] { ++runs; });
            });
        }
        go.store(true);
        Director* mine = Director::getInstance();
        for (std::thread& t : threads) t.join();
        for (Director* d : seen) ASSERT_EQ(d, mine) << "round " << round;
        EXPECT_EQ(Director::existingInstance(), mine);
        mine->mainLoop(1.0f / 60.0f);
        EXPECT_EQ(runs.load(), kThreads) << "round " << round;
    }
    Director::resetInstance();
}

TEST_F(DirectorTest, QueuedFunctionsFromOtherThreadsAllRun) {
    std::atomic<int> runs{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 250; ++i) director->performFunctionInFrameThread([&] { ++runs; });
        });
    for (std::thread& t : threads) t.join();
    step();
    EXPECT_EQ(runs.load(), 1000);
}

TEST_F(DirectorTest, StoppedLoopDoesNothing) {
    director->runWithScene(scene("a"));
    int queued = 0;
    director->performFunctionInFrameThread([&] { ++queued; });
    // A stopped loop keeps its pending work instead of dropping it. The five steps count no frame,
    // add no time and leave the scene and the function waiting; after startAnimation the two steps
    // are frames 1 and 2, and the function runs once.
    director->stopAnimation();
    step(5);
    EXPECT_EQ(director->getTotalFrames(), 0u);
    EXPECT_EQ(director->getTotalTime(), 0.0);
    EXPECT_EQ(queued, 0);
    EXPECT_EQ(director->getRunningScene(), nullptr);
    director->startAnimation();
    step(2);
    EXPECT_EQ(director->getTotalFrames(), 2u);
    EXPECT_EQ(queued, 1);
    EXPECT_NE(director->getRunningScene(), nullptr);
}

TEST_F(DirectorTest, DrawClearsToBlackAndDrawsInEngineUnits) {
    LoggedScene* s = scene("a");
    LayerColor* fill = LayerColor::create(Color4B(255, 0, 0, 255), 100, 50);
    fill->setPosition(Point(10, 20));
    s->addChild(fill);
    director->runWithScene(s);
    RecordingRenderer renderer;
    director->setRenderer(&renderer);
    step();
    // The director is left with no renderer before the local one goes out of scope. The next step
    // then draws nothing, so there is still one clear.
    director->setRenderer(nullptr);
    step();
    ASSERT_EQ(renderer.clears.size(), 1u);
    EXPECT_EQ(renderer.clears[0], Color4B(0, 0, 0, 255));
    ASSERT_EQ(renderer.vertices.size(), 4u);
    EXPECT_EQ(renderer.vertices[0].position, Point(10, 20));
    // Vertices 0 and 3 are opposite corners of the fill: (10 + 100, 20 + 50) = (110, 70).
    EXPECT_EQ(renderer.vertices[3].position, Point(110, 70));
}

TEST_F(DirectorTest, FrameCounterAndClock) {
    // The clock adds up the time given to each frame, 60 * 1/60 = 1, and runs without a scene.
    step(60);
    EXPECT_EQ(director->getTotalFrames(), 60u);
    EXPECT_NEAR(director->getTotalTime(), 1.0, 1e-6);
    director->setAnimationInterval(1.0 / 30.0);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 30.0);
    director->setDisplayStats(true);
    EXPECT_TRUE(director->isDisplayStats());
}

}  // namespace
