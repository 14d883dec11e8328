// Transition scenes: the hand-over between the outgoing and the incoming
// scene, input while they run, what they draw, and the fade's timeline.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "tests/engine/TestSupport.h"

using namespace engine;
using testsupport::LoggedScene;

namespace {

using Log = std::vector<std::string>;

// A logged scene filled with one colour.
LoggedScene* filledScene(const std::string& name, Log* log, Color3B fill) {
    LoggedScene* s = LoggedScene::create(name, log);
    // This layer is the scene's only child, which the check on b's child count after a fade relies
    // on.
    s->addChild(LayerColor::create(Color4B(fill.r, fill.g, fill.b, 255)));
    return s;
}

// The bare transition protocol, finished by hand.
class PlainTransition : public TransitionScene {
public:
    static PlainTransition* create(float duration, Scene* in) {
        auto* t = new PlainTransition();
        // A refused init leaves an object nobody else holds, so it is deleted here and the caller
        // gets null. On success the autoreleased transition lives on only if someone retains it,
        // as the director does with a scene it is given.
        if (!t->initWithDuration(duration, in)) {
            delete t;
            return nullptr;
        }
        t->autorelease();
        return t;
    }
};

// Keeps the colours of what was drawn, one entry per draw call.
class RecordingRenderer : public Renderer {
public:
    // Starts the list afresh, so after several steps it holds just the draws since the last clear,
    // not those of every frame.
    void clear(Color4B) override { draws.clear(); }
    void drawTriangles(const Texture*, const Vertex* v, int n, const int*, int, BlendFunc) override {
        // The first vertex stands for the whole call, which is enough because the scenes and
        // covers here are filled with a single colour.
        if (n > 0) draws.push_back(v[0].color);
    }
    // Compares colour only and accepts any alpha above zero, so a scene counts as drawn however it
    // is blended.
    bool drew(Color3B c) const {
        for (const Color4B& d : draws)
            if (d.r == c.r && d.g == c.g && d.b == c.b && d.a > 0) return true;
        return false;
    }
    std::vector<Color4B> draws;
};

const Color3B kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255);

class TransitionTest : public testsupport::FreshDirector {
protected:
    void SetUp() override {
        FreshDirector::SetUp();
        // Records each scene change as "from>to", using the scenes' names, which is why the
        // transitions here are given names.
        logReplacements(hooks);
        a = filledScene("a", &log, kRed);
        director->runWithScene(a);
        step();
        // Drops what a logged while entering, so a test's expected log starts with the transition.
        log.clear();
        b = filledScene("b", &log, kGreen);
    }
    void TearDown() override {
        // The renderers are locals of the test bodies and are gone by now, so the director must
        // let go of the pointer before it is taken down.
        director->setRenderer(nullptr);
        FreshDirector::TearDown();
    }
    // Wraps the fixture's b. The outgoing scene is not passed in; it is the one running when
    // create is called, so a must already be running.
    TransitionFade* fade(float duration) {
        TransitionFade* t = TransitionFade::create(duration, b);
        t->setName("fade");
        return t;
    }
    EventDispatcher* input() const { return director->getEventDispatcher(); }

    LoggedScene* a = nullptr;
    LoggedScene* b = nullptr;
    Log log;
    Log hooks;
};

TEST_F(TransitionTest, FadeHandsOverFromTheOutgoingToTheIncomingScene) {
    TransitionFade* t = fade(1.0f);
    EXPECT_EQ(t->getOutScene(), a);
    EXPECT_EQ(t->getInScene(), b);
    // Only files the request: the change happens at the start of the next step, which is frame 1
    // of the fade.
    director->replaceScene(t);
    step();
    EXPECT_EQ(director->getRunningScene(), t);
    // In the first frame a has only been told that it will exit, and b has entered but not
    // finished entering. Both run side by side until the fade ends.
    EXPECT_EQ(log, (Log{"a:willExit", "b:enter"})) << "the outgoing scene keeps running";
    EXPECT_TRUE(a->isRunning());
    EXPECT_FALSE(input()->isEnabled());

    log.clear();
    // Frame 1 has already passed, so this reaches frame 60, one second in. The request for b is
    // then filed but not yet carried out, and input stays off for that frame too.
    step(59);  // the fade's last step asks for the incoming scene
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(director->getNextScene(), b);
    EXPECT_FALSE(input()->isEnabled());

    step();
    EXPECT_EQ(director->getRunningScene(), b);
    // b gets only its didFinish here, having entered in frame 1. a is destroyed last, once the
    // transition that held it is gone.
    EXPECT_EQ(log, (Log{"a:exit", "a:cleanup", "b:didFinish", "a:destroyed"}))
        << "the incoming scene is not entered twice";
    EXPECT_TRUE(b->isRunning());
    EXPECT_TRUE(input()->isEnabled());
    EXPECT_EQ(hooks, (Log{"a>fade", "fade>b"}));
    // b still has just its fill layer: the cover belonged to the transition and was not left
    // behind in the scene.
    EXPECT_EQ(b->getChildrenCount(), 1u);
}

TEST_F(TransitionTest, OutgoingSceneKeepsItsActionsAndTimersUntilItExits) {
    int ticks = 0;
    a->schedule([&](float) { ++ticks; }, 0.0f, "tick");
    Node* mover = Node::create();
    a->addChild(mover);
    // 600 points in 10 seconds is one point per frame at 60 frames a second, so after 20 frames x
    // is 20.
    mover->runAction(MoveTo::create(10.0f, Point(600, 0)));
    director->replaceScene(fade(0.5f));
    step(20);
    EXPECT_EQ(ticks, 20);
    EXPECT_NEAR(mover->getPositionX(), 20.0f, 1e-3);
    // Keeps the node alive after a is destroyed, so its action count can still be read.
    RefPtr<Node> keep(mover);
    step(20);  // the swap at frame 31 comes before that frame's timers
    // The half-second fade covers 30 frames. Of the 40 frames stepped, a ticks in frames 1 to 30
    // and is cleaned up at the swap in frame 31.
    EXPECT_EQ(ticks, 30);
    EXPECT_EQ(mover->getNumberOfRunningActions(), 0u);
}

TEST_F(TransitionTest, FadeDrawsOutThenCoverThenInThenCover) {
    RecordingRenderer renderer;
    director->setRenderer(&renderer);
    director->replaceScene(fade(1.0f));
    struct Case {
        int frame;  // counted from the frame the transition enters (1)
        bool red, green;
        int coverAlpha;
    };
    // The cover rises for 30 frames over a and falls for 30 over b. Frame 1 gives 255 / 30, about
    // 8; frame 15 gives 128; frames 29 and 31 both give 246, on either side of the switch. Frame
    // 30, the switch itself, is left out.
    const Case cases[] = {
        {1, true, false, 8},     {15, true, false, 128},  {29, true, false, 246},
        {31, false, true, 246},  {45, false, true, 128},  {59, false, true, 8},
    };
    int frame = 0;
    for (const Case& c : cases) {
        step(c.frame - frame);
        frame = c.frame;
        EXPECT_EQ(renderer.drew(kRed), c.red) << "frame " << c.frame;
        EXPECT_EQ(renderer.drew(kGreen), c.green) << "frame " << c.frame;
        ASSERT_FALSE(renderer.draws.empty());
        const Color4B cover = renderer.draws.back();
        EXPECT_EQ(cover.r + cover.g + cover.b, 0) << "the cover is drawn last";
        EXPECT_NEAR(cover.a, c.coverAlpha, 3) << "frame " << c.frame;
    }
    // Frame 60 asks for b and frame 61 shows it, drawn without a cover.
    step(2);
    EXPECT_EQ(director->getRunningScene(), b);
    EXPECT_TRUE(renderer.drew(kGreen));
    EXPECT_EQ(renderer.draws.size(), 1u) << "the cover went with the transition";
}

// The fade's colour is the node's: given at creation, set before it enters
// or set while it runs, the cover is drawn in it and getColor says so.
TEST_F(TransitionTest, FadeCoverTakesTheNodesColour) {
    const Color3B kGrey(90, 90, 90);
    struct ColourCase {
        const char* name;
        bool atCreation;
        int setAtFrame;  // -1: not set after creation; 0: before entering
        Color3B before, after;  // the cover at frames 10 and 45
    };
    // Frame 10 lies before the change at frame 20 and frame 45 after it, so each case samples the
    // cover on both sides.
    const ColourCase cases[] = {
        {"default", false, -1, Color3B::black(), Color3B::black()},
        {"at creation", true, -1, kGrey, kGrey},
        {"set before entering", false, 0, kBlue, kBlue},
        {"set mid-fade", false, 20, Color3B::black(), kBlue},
        {"given, then set mid-fade", true, 20, kGrey, kBlue},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingRenderer renderer;
        director->setRenderer(&renderer);
        LoggedScene* incoming = filledScene("in", &log, kGreen);
        TransitionFade* t = c.atCreation ? TransitionFade::create(1.0f, incoming, kGrey)
                                         : TransitionFade::create(1.0f, incoming);
        ASSERT_NE(t, nullptr);
        if (c.setAtFrame == 0) t->setColor(kBlue);
        // From the second case on, the outgoing scene is the previous case's incoming one.
        director->replaceScene(t);
        int frame = 0;
        auto coverAt = [&](int at) {
            // Stops on the way when the change lies after the current frame and no later than the
            // target. With setAtFrame 20, coverAt(10) goes straight there, while coverAt(45) steps
            // 10, sets blue, then steps 25. The values -1 and 0 never pass the first test.
            if (c.setAtFrame > frame && c.setAtFrame <= at) {
                step(c.setAtFrame - frame);
                frame = c.setAtFrame;
                t->setColor(kBlue);
            }
            step(at - frame);
            frame = at;
            const Color4B cover = renderer.draws.back();
            return Color3B(cover.r, cover.g, cover.b);
        };
        const Color3B before = coverAt(10);
        EXPECT_EQ(before, c.before);
        EXPECT_EQ(coverAt(45), c.after);
        EXPECT_EQ(t->getColor(), c.after);
        // Reaches frame 65, past the swap in frame 61.
        step(20);
        ASSERT_EQ(director->getRunningScene(), incoming);
        // Must come before the end of the loop body, where this case's renderer is destroyed.
        director->setRenderer(nullptr);
    }
}

TEST_F(TransitionTest, VisitDrawsOutThenInEachOnlyIfVisibleThenOwnChildren) {
    // The transition is never given to the director; it is visited directly, so only its own
    // drawing order is tested.
    PlainTransition* t = PlainTransition::create(1.0f, b);
    t->addChild(LayerColor::create(Color4B(kBlue.r, kBlue.g, kBlue.b, 255)));
    struct Case {
        bool outVisible, inVisible;
        std::vector<Color3B> order;
    };
    const Case cases[] = {
        {true, true, {kRed, kGreen, kBlue}},
        {false, true, {kGreen, kBlue}},
        {true, false, {kRed, kBlue}},
    };
    for (const Case& c : cases) {
        a->setVisible(c.outVisible);
        b->setVisible(c.inVisible);
        RecordingRenderer renderer;
        t->visit(renderer, Transform::identity(), 255, Color3B::white());
        ASSERT_EQ(renderer.draws.size(), c.order.size());
        for (std::size_t i = 0; i < c.order.size(); ++i) {
            // Red and green channels are enough to tell the three fills apart: (255, 0), (0, 255)
            // and (0, 0).
            EXPECT_EQ(renderer.draws[i].r, c.order[i].r);
            EXPECT_EQ(renderer.draws[i].g, c.order[i].g);
        }
    }
}

TEST_F(TransitionTest, FinishResetsBothScenesAndAsksForTheIncomingOne) {
    PlainTransition* t = PlainTransition::create(1.0f, b);
    t->setName("plain");
    director->replaceScene(t);
    step();
    // Leaves both scenes moved, shrunk and turned, as an effect might, so that finish() has
    // something to reset.
    for (Scene* s : {static_cast<Scene*>(a), static_cast<Scene*>(b)}) {
        s->setPosition(Point(50, 60));
        s->setScale(0.5f);
        s->setRotation(30);
    }
    b->setVisible(false);
    t->finish();
    for (Scene* s : {static_cast<Scene*>(a), static_cast<Scene*>(b)}) {
        EXPECT_EQ(s->getPosition(), Point(0, 0));
        EXPECT_EQ(s->getScaleX(), 1.0f);
        EXPECT_EQ(s->getScaleY(), 1.0f);
        EXPECT_EQ(s->getRotation(), 0.0f);
    }
    EXPECT_TRUE(b->isVisible());
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(director->getNextScene(), b) << "takes effect next frame";
    EXPECT_EQ(director->getRunningScene(), t);
    // b is already the visible scene, so a further swap must leave it shown rather than toggle it.
    t->swapScenes();
    EXPECT_TRUE(b->isVisible());
    step();
    EXPECT_EQ(director->getRunningScene(), b);
    EXPECT_EQ(hooks, (Log{"a>plain", "plain>b"}));
}

TEST_F(TransitionTest, ReplacedMidwayBothHeldScenesLeave) {
    director->replaceScene(fade(1.0f));
    step(10);
    log.clear();
    LoggedScene* c = filledScene("c", &log, kBlue);
    director->replaceScene(c);
    step();
    EXPECT_EQ(director->getRunningScene(), c);
    // There is no "a:willExit", because a logged that in frame 1, before the log was cleared. b
    // had entered, so it goes through a full exit, and c enters only after both are gone.
    EXPECT_EQ(log, (Log{"a:exit", "a:cleanup", "b:willExit", "b:exit", "b:cleanup", "b:destroyed",
                        "a:destroyed", "c:enter", "c:didFinish"}));
    EXPECT_TRUE(input()->isEnabled());
    // The fade had 50 frames left. Had its timeline lived on, it would have asked for b within
    // these 60.
    step(60);
    EXPECT_EQ(director->getRunningScene(), c) << "the fade's timeline ended with it";
}

TEST_F(TransitionTest, LeftBeforeItsFinishTheNewerRequestWins) {
    struct Case {
        const char* name;
        // Makes b ask for c while the fade runs; `c` is kept alive by the test.
        void (*arrange)(Director* d, Scene* b, Scene* c);
        Log hooks;
    };
    // The first request comes about 0.3 seconds in, mid-fade. The second falls in the very frame
    // in which the fade asks for b, and the fade must not overwrite it.
    const Case cases[] = {
        {"a nested transition from the in-scene's timer",
         [](Director* d, Scene* b, Scene* c) {
             b->scheduleOnce([d, c](float) {
                 TransitionFade* t = TransitionFade::create(1.0f, c);
                 t->setName("fade2");
                 d->replaceScene(t);
             }, 0.3f, "go");
         },
         {"a>fade", "fade>fade2", "fade2>c"}},
        {"a request in the frame the fade finishes",
         [](Director* d, Scene* b, Scene* c) {
             // Runs before the fade's own timeline in that frame.
             b->runAction(Sequence::create(
                 {DelayTime::create(1.0f), CallFunc::create([d, c] { d->replaceScene(c); })}));
         },
         {"a>fade", "fade>c"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        hooks.clear();
        SetUp();  // a fresh director running a, and a fresh b
        RefPtr<LoggedScene> c(filledScene("c", &log, kBlue));
        // Without these references a and b would be destroyed along the way and could not be asked
        // whether they still run.
        RefPtr<LoggedScene> keepA(a), keepB(b);
        k.arrange(director, b, c.get());
        director->replaceScene(fade(1.0f));
        // Three seconds, well over the longest case of 0.3 seconds plus a one-second fade.
        step(180);
        EXPECT_EQ(director->getRunningScene(), c.get());
        EXPECT_EQ(hooks, k.hooks);
        // Both scenes can be reached through the transition and through the scene that replaces
        // it, so each step is checked to happen exactly once.
        for (const char* once : {"a:exit", "b:exit", "a:cleanup", "b:cleanup", "c:enter"})
            EXPECT_EQ(std::count(log.begin(), log.end(), std::string(once)), 1) << once;
        EXPECT_FALSE(a->isRunning());
        EXPECT_FALSE(b->isRunning());
        EXPECT_TRUE(input()->isEnabled());
    }
}

TEST_F(TransitionTest, FirstSceneMayArriveThroughATransition) {
    // The new director has no running scene, so the fade has nothing to fade from. The fixture's
    // pointer must be fetched again, as the old instance is gone.
    Director::resetInstance();
    director = Director::getInstance();
    b = filledScene("b", &log, kGreen);
    TransitionFade* t = TransitionFade::create(0.5f, b);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getOutScene(), nullptr);
    director->runWithScene(t);
    // Frame 30 ends the half-second fade, frame 31 swaps in b, and frame 32 is one to spare.
    step(32);
    EXPECT_EQ(director->getRunningScene(), b);
    EXPECT_TRUE(b->isRunning());
}

TEST_F(TransitionTest, NoTransitionWithoutAnIncomingSceneOrToTheRunningOne) {
    EXPECT_EQ(TransitionFade::create(1.0f, nullptr), nullptr);
    // a is the running scene, so it would be both the outgoing and the incoming one.
    EXPECT_EQ(TransitionFade::create(1.0f, a), nullptr);
}

}  // namespace
