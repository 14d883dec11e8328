// Actions on nodes of a running scene, stepped by the director's frames on a
// virtual clock of 1/60 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/engine/TestSupport.h"

using namespace engine;

namespace {

// Default frame length for frames(). At 60 frames a second, durations such as 0.25, 0.5 and 1 s
// end on whole frames 15, 30 and 60, which is what the frame numbers in the tables below rest on.
constexpr float kFrame = 1.0f / 60.0f;

// Rounds to the nearest frame rather than truncating, so a product such as 14.999999 still gives
// 15. An action of no length still needs one frame to run, hence the floor: 0 s gives 1, 0.25 s
// gives 15, 1.75 s gives 105.
int framesFor(float seconds) { return std::max(1, static_cast<int>(std::lround(seconds * 60.0f))); }

// The parts of a node that actions write.
struct NodeState {
    // The defaults are start values that tables leave out when they name only what changes.
    // Several differ from the usual 0 or 255 so that a wrong start shows: a RotateBy of 450 must
    // end at 480, and a fade to 200 must pass 150 half-way. Changing a default shifts many
    // expected numbers below.
    Point position{10, 20};
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 30.0f;
    uint8_t opacity = 100;
    bool visible = true;
};

// Sets the two scales separately because cases use different or negative values per axis. Every
// field is written, so expectState() can compare a node with the same struct afterwards.
void apply(Node* node, const NodeState& s) {
    node->setPosition(s.position);
    node->setScaleX(s.scaleX);
    node->setScaleY(s.scaleY);
    node->setRotation(s.rotation);
    node->setOpacity(s.opacity);
    node->setVisible(s.visible);
}

// Tolerance 0: positions and scales exactly, rotations within float rounding.
void expectState(const Node* node, const NodeState& s, float tolerance = 0.0f) {
    // Exact equality is meant for start and end values, where an action has to land on its target
    // itself and not on a rounded neighbour. Values computed on the way need a tolerance, which
    // must be passed explicitly.
    if (tolerance == 0.0f) {
        EXPECT_EQ(node->getPositionX(), s.position.x);
        EXPECT_EQ(node->getPositionY(), s.position.y);
        EXPECT_EQ(node->getScaleX(), s.scaleX);
        EXPECT_EQ(node->getScaleY(), s.scaleY);
        EXPECT_FLOAT_EQ(node->getRotation(), s.rotation);
    } else {
        EXPECT_NEAR(node->getPositionX(), s.position.x, tolerance);
        EXPECT_NEAR(node->getPositionY(), s.position.y, tolerance);
        EXPECT_NEAR(node->getScaleX(), s.scaleX, tolerance);
        EXPECT_NEAR(node->getScaleY(), s.scaleY, tolerance);
        EXPECT_NEAR(node->getRotation(), s.rotation, tolerance);
    }
    // Opacity and visibility are compared exactly in both modes, so a tolerance never hides a
    // wrong rounding of a fade: 101.67 has to read 102, not 101.
    EXPECT_EQ(node->getOpacity(), s.opacity);
    EXPECT_EQ(node->isVisible(), s.visible);
}

// A node that reports its destruction and can remove itself mid-call.
class Probe : public Node {
public:
    // The journal is attached after construction and is not owned; it must outlive the probe,
    // because the destructor writes to it.
    static Probe* create(std::vector<std::string>* journal) {
        Probe* p = createAutoreleased<Probe>();
        if (p) p->journal_ = journal;
        return p;
    }
    ~Probe() override {
        // The pointer is null until create() has set it, and stays null if create() was given
        // none.
        if (journal_) journal_->push_back("destroyed");
    }
    // Touches its own members after leaving the parent, so the caller must hold a reference for
    // the length of the call; if the parent's was the last one, getTag() would read a destroyed
    // object. Unlike the destructor it needs a journal that is not null.
    void vanish() {
        removeFromParent();
        journal_->push_back("vanish returned, tag " + std::to_string(getTag()));
    }

private:
    std::vector<std::string>* journal_ = nullptr;
};

// Cases in one test share the director, the scene and the journals. The loops therefore mostly
// take a new node per case and clear a journal before reusing it, so that earlier cases leave no
// trace.
class ActionsTest : public testsupport::RunningScene {
protected:
    void SetUp() override {
        // The base must run first: it creates the director and the scene and steps one frame,
        // without which the scene would not be running and addNode() would have no scene to add
        // to.
        RunningScene::SetUp();
        ASSERT_TRUE(scene->isRunning());
        node_ = addNode();
    }

    // The scene keeps the node alive, so the returned pointer is valid only while the node stays a
    // child. No action has been started on it yet, so the state applied here is the one an action
    // begins from.
    Node* addNode(const NodeState& state = {}) {
        Node* n = Node::create();
        scene->addChild(n);
        apply(n, state);
        return n;
    }
    // Takes the frame length as a parameter, unlike the inherited step(). A count of zero or less
    // runs nothing, which the callers use when a checkpoint is already reached or an action lasts
    // a single frame.
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) director->mainLoop(dt);
    }
    // Frames run since `since`, as the director counts them.
    int frameSince(uint64_t since) const {
        // The subtraction is unsigned, so `since` must be a count taken earlier from the same
        // director.
        return static_cast<int>(director->getTotalFrames() - since);
    }
    // An action that writes "<name>@<frame>" into journal_ when it runs.
    CallFunc* mark(const std::string& name) {
        // start_ is read when the call runs, not when the action is built, so a test may build its
        // sequence first and set start_ just before the first frame. A call made in the first
        // frame after that reads "@1".
        return CallFunc::create([this, name] {
            journal_.push_back(name + "@" + std::to_string(frameSince(start_)));
        });
    }

    Node* node_ = nullptr;
    std::vector<std::string> journal_;
    std::vector<std::string> probeJournal_;  // outlives the probes (TearDown frees them)
    // The director's frame count that mark() measures from; a test sets it anew for each case,
    // since the count runs on from case to case.
    uint64_t start_ = 0;
};

// --- single actions ---------------------------------------------------------

struct EndCase {
    const char* name;
    // A maker rather than a finished action: factories hand out autoreleased objects, and the
    // frames of earlier cases would let the pool release an action built with the table before its
    // own case could run it.
    std::function<FiniteTimeAction*()> make;
    float seconds;  // expected duration; it completes after framesFor(seconds)
    NodeState start;
    NodeState end;
};

// Pins down the completion frame from both sides: still running one frame before the end, gone at
// the end. A 1 s action counts as running after 59 frames and is finished after the 60th.
TEST_F(ActionsTest, ActionsReachTheirEndValuesAtTheFrameTheirDurationEnds) {
    // Fields left out of a start or end state keep the NodeState defaults, so each row also checks
    // that the action leaves the other properties alone. RotateBy does not wrap its result: 30 +
    // 450 stays 480, and two turns of 90 in a sequence give 30 + 90 + 90 = 210.
    const EndCase cases[] = {
        {"MoveTo", [] { return MoveTo::create(1.0f, {100, -50}); }, 1.0f, {}, {.position = {100, -50}}},
        // start + (end - start) * 1 misses these targets by an ulp or two.
        {"MoveTo between awkward values", [] { return MoveTo::create(0.5f, {0.1f, 0.001f}); }, 0.5f,
         {.position = {0.7f, -7.3f}}, {.position = {0.1f, 0.001f}}},
        {"ScaleTo between awkward values", [] { return ScaleTo::create(0.5f, -1.1f, 0.1f); }, 0.5f,
         {.scaleX = 3.3f, .scaleY = 0.7f}, {.scaleX = -1.1f, .scaleY = 0.1f}},
        {"MoveTo of no length", [] { return MoveTo::create(0.0f, {5, 5}); }, 0.0f, {}, {.position = {5, 5}}},
        {"Sequence of a shrink, a hide and a move of no length",
         [] {
             // The hide and the move add nothing to the 1 s duration, so both have to take effect
             // in frame 60, the one in which the shrink ends.
             return Sequence::createWith(ScaleTo::create(1.0f, 0.0f), Hide::create(),
                                         MoveTo::create(0.0f, {100000, 100000}));
         },
         1.0f, {}, {.position = {100000, 100000}, .scaleX = 0, .scaleY = 0, .visible = false}},
        {"ScaleTo uniform", [] { return ScaleTo::create(0.5f, 2.0f); }, 0.5f, {}, {.scaleX = 2, .scaleY = 2}},
        {"ScaleTo flip", [] { return ScaleTo::create(0.25f, -1.0f, 1.0f); }, 0.25f, {}, {.scaleX = -1}},
        {"ScaleTo unflip", [] { return ScaleTo::create(0.25f, 1.0f, 1.0f); }, 0.25f, {.scaleX = -1}, {}},
        {"RotateTo", [] { return RotateTo::create(1.0f, 90.0f); }, 1.0f, {}, {.rotation = 90}},
        {"RotateBy", [] { return RotateBy::create(0.25f, 450.0f); }, 0.25f, {}, {.rotation = 480}},
        {"JumpTo", [] { return JumpTo::create(1.0f, {50, 80}, 40.0f, 3); }, 1.0f, {}, {.position = {50, 80}}},
        {"FadeTo", [] { return FadeTo::create(0.5f, 200); }, 0.5f, {}, {.opacity = 200}},
        {"FadeIn", [] { return FadeIn::create(1.0f); }, 1.0f, {}, {.opacity = 255}},
        {"FadeOut", [] { return FadeOut::create(1.0f); }, 1.0f, {}, {.opacity = 0}},
        {"DelayTime", [] { return DelayTime::create(0.5f); }, 0.5f, {}, {}},
        {"Show", [] { return Show::create(); }, 0.0f, {.visible = false}, {.visible = true}},
        {"Hide", [] { return Hide::create(); }, 0.0f, {}, {.visible = false}},
        {"Sequence of RotateBy (each starts where the last ended)",
         [] { return Sequence::createWith(RotateBy::create(0.5f, 90), RotateBy::create(0.5f, 90)); },
         1.0f, {}, {.rotation = 210}},
        {"Sequence of move, hide, scale",
         [] {
             // The hide at the boundary takes no time of its own: the move ends in frame 30 and
             // the scale still ends in frame 60.
             return Sequence::createWith(MoveTo::create(0.5f, {1, 2}), Hide::create(),
                                         ScaleTo::create(0.5f, 3.0f));
         },
         1.0f, {}, {.position = {1, 2}, .scaleX = 3, .scaleY = 3, .visible = false}},
        {"Spawn of move and short fade",
         [] { return Spawn::createWith(MoveTo::create(1.0f, {7, 8}), FadeOut::create(0.25f)); },
         1.0f, {}, {.position = {7, 8}, .opacity = 0}},
        {"EaseBackOut on MoveTo", [] { return EaseBackOut::create(MoveTo::create(1.0f, {100, 20})); },
         1.0f, {}, {.position = {100, 20}}},
        {"EaseBounceOut on ScaleTo", [] { return EaseBounceOut::create(ScaleTo::create(0.5f, 3.0f)); },
         0.5f, {}, {.scaleX = 3, .scaleY = 3}},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode(c.start);
        FiniteTimeAction* action = c.make();
        ASSERT_NE(action, nullptr);
        EXPECT_FLOAT_EQ(action->getDuration(), c.seconds);
        n->runAction(action);
        expectState(n, c.start);  // nothing is written before the first frame
        const int total = framesFor(c.seconds);
        frames(total - 1);
        // With a total of 1 no frame has run yet, so there is no last frame but one to check.
        if (total > 1) {
            EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
        }
        frames(1);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
        expectState(n, c.end);
        frames(10);
        expectState(n, c.end);  // a completed action writes no more
    }
}

struct RoundingCase {
    const char* name;
    std::function<FiniteTimeAction*()> make;
    float dt;
    int frames;  // frames of dt whose float sum falls a hair short of the duration
};

// Each case must still be running after two of its three frames and be gone after the third. A
// total that lands a rounding step below the duration must not cost a fourth frame.
TEST_F(ActionsTest, CompletionToleratesFrameLengthsThatSumJustShort) {
    // In the sequence row the frames do not line up with the children: the delay ends at 0.3 s,
    // inside the second frame (0.2 to 0.4 s), so the move gets 0.1 s of that frame and the
    // remaining 0.2 s in the third.
    const RoundingCase cases[] = {
        {"MoveTo 0.3 s in frames of 0.1 s", [] { return MoveTo::create(0.3f, {100, 0}); }, 0.1f, 3},
        {"ScaleTo 1.2 s in frames of 0.4 s", [] { return ScaleTo::create(1.2f, 2.0f); }, 0.4f, 3},
        {"Sequence 0.6 s in frames of 0.2 s",
         [] { return Sequence::createWith(DelayTime::create(0.3f), MoveTo::create(0.3f, {100, 0})); }, 0.2f, 3},
        {"Spawn 0.6 s in frames of 0.2 s",
         [] { return Spawn::createWith(DelayTime::create(0.6f), MoveTo::create(0.3f, {100, 0})); }, 0.2f, 3},
    };
    for (const RoundingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        n->runAction(c.make());
        frames(c.frames - 1, c.dt);
        EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
        frames(1, c.dt);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    }
}

struct Checkpoint {
    // Counted from the start of the action, not from the checkpoint before.
    int frame;
    NodeState state;
};

struct MidwayCase {
    const char* name;
    std::function<FiniteTimeAction*()> make;
    std::vector<Checkpoint> checkpoints;  // in frame order
};

TEST_F(ActionsTest, ActionsPassThroughTheirMidwayValues) {
    // All rows start from the defaults, position (10, 20), opacity 100. MoveTo at frame 15 is a
    // quarter done: 10 + 100 / 4 = 35 and 20 - 100 / 4 = -5. FadeTo at frame 1 is at 100 + 100 /
    // 60 = 101.67, stored as 102. A single hop follows a parabola: a quarter of the way it stands
    // at 3/4 of its height, 20 + 30 = 50. EaseBackOut at half time gives a factor of about 1.0877,
    // so x is 10 + 108.77, beyond the target of 110.
    const MidwayCase cases[] = {
        {"MoveTo",
         [] { return MoveTo::create(1.0f, {110, -80}); },
         {{15, {.position = {35, -5}}}, {30, {.position = {60, -30}}}}},
        {"ScaleTo through zero to a flip",
         [] { return ScaleTo::create(1.0f, -1.0f, 1.0f); },
         {{30, {.scaleX = 0}}, {45, {.scaleX = -0.5f}}}},
        {"FadeTo rounds to the nearest step",
         [] { return FadeTo::create(1.0f, 200); },
         {{1, {.opacity = 102}}, {15, {.opacity = 125}}, {30, {.opacity = 150}}}},
        {"RotateBy", [] { return RotateBy::create(1.0f, -120.0f); }, {{30, {.rotation = -30}}}},
        {"JumpTo, one hop: the top at half time",
         [] { return JumpTo::create(1.0f, {110, 20}, 40.0f, 1); },
         {{15, {.position = {35, 50}}}, {30, {.position = {60, 60}}}, {45, {.position = {85, 50}}}}},
        {"JumpTo, two hops: on the ground between them",
         [] { return JumpTo::create(1.0f, {110, 20}, 40.0f, 2); },
         {{15, {.position = {35, 60}}}, {30, {.position = {60, 20}}}, {45, {.position = {85, 60}}}}},
        {"EaseBackOut overshoots the target, then settles",
         [] { return EaseBackOut::create(MoveTo::create(1.0f, {110, 20})); },
         {{30, {.position = {118.76975f, 20}}},
          {42, {.position = {118.01995f, 20}}},
          {60, {.position = {110, 20}}}}},
        {"Sequence: the second child starts where the first ended",
         [] { return Sequence::createWith(MoveTo::create(0.5f, {60, 20}), MoveTo::create(0.5f, {60, 120})); },
         {{15, {.position = {35, 20}}}, {30, {.position = {60, 20}}}, {45, {.position = {60, 70}}}}},
    };
    for (const MidwayCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode();
        n->runAction(c.make());
        int done = 0;
        for (const Checkpoint& cp : c.checkpoints) {
            // Runs only the difference to the last checkpoint, which is why the list must ascend:
            // a smaller frame would run nothing and compare the state at the wrong time.
            frames(cp.frame - done);
            done = cp.frame;
            SCOPED_TRACE("frame " + std::to_string(cp.frame));
            expectState(n, cp.state, 1e-3f);
        }
    }
}

struct TurnCase {
    float from, to;
    float midway, end;  // start + diff * t, diff normalised to [-180, 180]
};

TEST_F(ActionsTest, RotateToTurnsTheShortestWayFromTheCurrentRotation) {
    // The end is the start plus the shortened turn, so it may differ from the target by whole
    // turns. From 350 to 10 the difference -340 becomes +20 and the node ends at 370; from -90 to
    // 200 the difference 290 becomes -70 and it ends at -160. A difference of exactly +180 is kept
    // positive: 0 goes to 180 through 90.
    const TurnCase cases[] = {
        {350, 10, 360, 370},   {10, 350, 0, -10},      {0, 180, 90, 180},   {-170, 170, -180, -190},
        {720, 10, 725, 730},   {0, -90, -45, -90},     {90, 90, 90, 90},    {-90, 200, -125, -160},
        {0, 270, -45, -90},    {-90, 35, -27.5f, 35},  {-90, 90, 0, 90},    {213, 315, 264, 315},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        Node* n = addNode({.rotation = c.from});
        n->runAction(RotateTo::create(1.0f, c.to));
        frames(30);
        EXPECT_NEAR(n->getRotation(), c.midway, 1e-3);
        frames(30);
        EXPECT_FLOAT_EQ(n->getRotation(), c.end);
    }
}

// --- sequences, spawns, repeats ----------------------------------------------

struct ScheduleCase {
    const char* name;
    // One entry per frame, so the index in the list, counted from 1, is the number that mark()
    // writes.
    std::vector<float> dts;  // the frames to run
    std::vector<std::string> journal;
};

TEST_F(ActionsTest, SequenceRunsEachInstantOnceInOrderWhateverTheFrameLength) {
    // The same sequence lasts 1 s under every schedule; only the frame that an instant falls into
    // changes. With frames of 0.25, 0.5 and 0.25 s the clock stands at 0.75 s after the second
    // frame, past the move's end at 0.5 s, so B runs there, and C and D follow in the third. A
    // first frame of no time still runs A, as A is due at time 0.
    const ScheduleCase cases[] = {
        {"frames of 1/60 s", std::vector<float>(60, kFrame), {"A@1", "B@30 x=100", "C@60", "D@60"}},
        {"one frame spanning everything", {5.0f}, {"A@1", "B@1 x=100", "C@1", "D@1"}},
        {"frames spanning children", {0.25f, 0.5f, 0.25f}, {"A@1", "B@2 x=100", "C@3", "D@3"}},
        {"a frame of no time first", {0.0f, 1.0f}, {"A@1", "B@2 x=100", "C@2", "D@2"}},
    };
    for (const ScheduleCase& c : cases) {
        SCOPED_TRACE(c.name);
        journal_.clear();
        Node* n = addNode({.position = {0, 0}});
        // B reads the position: the move must have been finished (update(1))
        // before B runs, even when one frame jumps past both.
        auto* b = CallFunc::create([this, n] {
            // Compared exactly, so a move left just short of 100 puts its true x into the journal
            // and fails the comparison with a readable value.
            const float x = n->getPositionX();
            journal_.push_back("B@" + std::to_string(frameSince(start_)) +
                               (x == 100.0f ? " x=100" : " x=" + std::to_string(x)));
        });
        n->runAction(Sequence::createWith(mark("A"), MoveTo::create(0.5f, {100, 0}), b,
                                          DelayTime::create(0.5f), mark("C"), mark("D")));
        // Taken after the sequence is started but before any frame, so that the first frame counts
        // as 1.
        start_ = director->getTotalFrames();
        for (float dt : c.dts) director->mainLoop(dt);
        EXPECT_EQ(journal_, c.journal);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
        // Further frames must not run any of the calls a second time.
        frames(5);
        EXPECT_EQ(journal_, c.journal);
    }
}

TEST_F(ActionsTest, SequencesOnOneNodeKeepTheirOwnClocks) {
    // Two 2 s waits ending in a call, the second started 1.5 s after the
    // first: each call comes 2 s after its own start, and stopping one
    // sequence leaves the other running.
    for (bool stopFirst : {false, true}) {
        SCOPED_TRACE(stopFirst ? "first stopped" : "both run");
        journal_.clear();
        Node* n = addNode();
        start_ = director->getTotalFrames();
        Action* first = n->runAction(Sequence::createWith(DelayTime::create(2.0f), mark("first")));
        // 90 frames are 1.5 s, so the first sequence still has 30 frames to wait when the second
        // starts and, in the second round, when it is stopped.
        frames(90);
        n->runAction(Sequence::createWith(DelayTime::create(2.0f), mark("second")));
        EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
        if (stopFirst) n->stopAction(first);
        frames(200);
        // Both marks count from the start of the first sequence: its call is due at frame 120, the
        // second's at 90 + 120 = 210. A clock shared between the two would move one of these
        // numbers. The 200 frames run above reach frame 290, past both.
        const std::vector<std::string> expected =
            stopFirst ? std::vector<std::string>{"second@210"}
                      : std::vector<std::string>{"first@120", "second@210"};
        EXPECT_EQ(journal_, expected);
    }
}

TEST_F(ActionsTest, NestedCompositesKeepTheOrderOfTheirInstants) {
    const ScheduleCase cases[] = {
        {"frames of 1/60 s", std::vector<float>(30, kFrame), {"A@1", "B@15", "C@15", "D@30"}},
        {"one frame spanning everything", {1.0f}, {"A@1", "B@1", "C@1", "D@1"}},
    };
    for (const ScheduleCase& c : cases) {
        SCOPED_TRACE(c.name);
        journal_.clear();
        // The nested sequence ends at 0.25 s with B, and the spawn begins in that same frame, so C
        // is also due in frame 15. The spawn's delay then holds D back until 0.5 s, frame 30. In a
        // single long frame the order A, B, C, D must still hold.
        node_->runAction(Sequence::createWith(
            mark("A"), Sequence::createWith(DelayTime::create(0.25f), mark("B")),
            Spawn::createWith(mark("C"), DelayTime::create(0.25f)), mark("D")));
        start_ = director->getTotalFrames();
        for (float dt : c.dts) director->mainLoop(dt);
        EXPECT_EQ(journal_, c.journal);
        EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    }
}

// The spawn stays one running action until its longest child ends, while the fade finishes
// half-way and the call is made once.
TEST_F(ActionsTest, SpawnLastsAsLongAsItsLongestChildAndPacesEachOnItsOwn) {
    int calls = 0;
    Node* n = addNode({.position = {0, 0}});
    Spawn* spawn = Spawn::createWith(MoveTo::create(1.0f, {100, 0}), FadeTo::create(0.5f, 200),
                                     CallFunc::create([&calls] { ++calls; }));
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.0f);
    n->runAction(spawn);
    // The fade is paced over its own 0.5 s: frame 1 gives 100 + 100 / 30 = 103.3, read as 103, and
    // from frame 30 it holds 200. Paced over the spawn's 1 s it would show 125 instead of 150 at
    // frame 15.
    const struct {
        int frame;
        float x;
        uint8_t opacity;
        std::size_t running;
    } checkpoints[] = {
        {1, 100.0f / 60, 103, 1}, {15, 25, 150, 1}, {30, 50, 200, 1},
        {45, 75, 200, 1},         {59, 100.0f * 59 / 60, 200, 1}, {60, 100, 200, 0},
    };
    int done = 0;
    for (const auto& cp : checkpoints) {
        frames(cp.frame - done);
        done = cp.frame;
        SCOPED_TRACE("frame " + std::to_string(cp.frame));
        EXPECT_NEAR(n->getPositionX(), cp.x, 1e-3);
        EXPECT_EQ(n->getOpacity(), cp.opacity);
        EXPECT_EQ(n->getNumberOfRunningActions(), cp.running);
        EXPECT_EQ(calls, 1);
    }
}

struct RepeatCase {
    const char* name;
    float dt;
    int frames;
    float rotation;                    // 180 degrees per second, without a gap between cycles
    std::vector<std::string> journal;  // a cycle starts each 0.5 s of action time
};

// The rotation shows whether time is lost between cycles: it must equal 180 degrees times the
// seconds run, whatever the frame length.
TEST_F(ActionsTest, RepeatForeverCarriesLeftoverTimeIntoTheNextCycle) {
    // Frames of 0.2 s pass 0.5 s in the third frame (0.6 s) and reach 1.0 s in the fifth, so
    // cycles start at 1, 3 and 5, and 1.2 s of turning gives 216. One frame of 1.3 s has to hold
    // two full cycles and 0.3 s of a third: 90 + 90 + 54 = 234. At 1/60 s a new cycle starts in
    // the very frame that ends the one before, frame 30 and not 31.
    const RepeatCase cases[] = {
        {"frames of 1/60 s", kFrame, 90, 270, {"cycle@1", "cycle@30", "cycle@60", "cycle@90"}},
        {"frames of 0.2 s", 0.2f, 6, 216, {"cycle@1", "cycle@3", "cycle@5"}},
        {"frames of 0.35 s", 0.35f, 4, 252, {"cycle@1", "cycle@2", "cycle@3"}},
        {"one frame spanning two cycles", 1.3f, 1, 234, {"cycle@1", "cycle@1", "cycle@1"}},
    };
    for (const RepeatCase& c : cases) {
        SCOPED_TRACE(c.name);
        journal_.clear();
        Node* n = addNode({.rotation = 0});
        n->runAction(RepeatForever::create(Spawn::createWith(mark("cycle"), RotateBy::create(0.5f, 90))));
        start_ = director->getTotalFrames();
        frames(c.frames, c.dt);
        EXPECT_NEAR(n->getRotation(), c.rotation, 1e-3);
        EXPECT_EQ(journal_, c.journal);
        EXPECT_EQ(n->getNumberOfRunningActions(), 1u);  // never completes
        // The action never ends by itself; left running, its mark would go on writing into
        // journal_ during the next case.
        n->stopAllActions();
    }
}

// --- several actions on one node ---------------------------------------------

struct OverlapCase {
    const char* name;
    // The second action begins from whatever scale the first has reached by then, not from 1.
    float firstSeconds, firstScale;  // started at frame 0 from scale 1
    int secondStartFrame;
    float secondSeconds, secondScale;
    std::vector<std::pair<int, float>> scaleAtFrame;
};

TEST_F(ActionsTest, OverlappingScalesRunSideBySideAndTheNewestWriterWins) {
    // First row: the older scale has reached 2.0 at frame 30, so the newer one falls from 2.0 to
    // 0.5 by 0.05 a frame and reads 1.95 at frame 31. Second row: the newer one ends at frame 30
    // on 0.5; from frame 31 the older one alone writes its own value, 1 + 2 * 31 / 60, so the
    // scale jumps back up. The older action has kept its own course throughout.
    const OverlapCase cases[] = {
        {"newer outlasts older", 1.0f, 3.0f, 30, 0.5f, 0.5f,
         {{30, 2.0f}, {31, 1.95f}, {45, 1.25f}, {60, 0.5f}, {70, 0.5f}}},
        {"older outlasts newer", 1.0f, 3.0f, 15, 0.25f, 0.5f,
         {{15, 1.5f}, {16, 1.4333333f}, {30, 0.5f}, {31, 1.0f + 2.0f * 31 / 60}, {45, 2.5f}, {60, 3.0f}}},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode({.scaleX = 1, .scaleY = 1});
        n->runAction(ScaleTo::create(c.firstSeconds, c.firstScale));
        int done = 0;
        bool secondStarted = false;
        for (const auto& [frame, scale] : c.scaleAtFrame) {
            // The second action starts only on the way to the first checkpoint after its start
            // frame, so a checkpoint on the start frame itself still shows the first action alone.
            // If that checkpoint was just checked, the difference below is 0 and no extra frame
            // runs.
            if (!secondStarted && frame > c.secondStartFrame) {
                secondStarted = true;
                frames(c.secondStartFrame - done);
                done = c.secondStartFrame;
                n->runAction(ScaleTo::create(c.secondSeconds, c.secondScale));
                EXPECT_EQ(n->getNumberOfRunningActions(), 2u);  // the first keeps running
            }
            frames(frame - done);
            done = frame;
            SCOPED_TRACE("frame " + std::to_string(frame));
            EXPECT_NEAR(n->getScaleX(), scale, 1e-4);
            EXPECT_NEAR(n->getScaleY(), scale, 1e-4);
        }
    }
}

// An action started on one node every `everyFrames` frames, each built from
// the node's value at its start, as a held button repeats an edit.
struct RestartCase {
    const char* name;
    // Gets the node so that a target can be built from its value at that moment, and k so that
    // starts can differ.
    std::function<FiniteTimeAction*(Node*, int k)> make;  // the k-th start
    std::function<float(const Node*)> read;
    int starts, everyFrames;
    std::vector<std::pair<int, float>> valueAtFrame;  // frames since the first start
};

TEST_F(ActionsTest, RestartedActionsOnOneNodeFollowTheNewestFromWhereItStarted) {
    const auto rotation = [](const Node* n) { return n->getRotation(); };
    const auto scale = [](const Node* n) { return n->getScaleX(); };
    const auto x = [](const Node* n) { return n->getPositionX(); };
    // Each action lasts 12 frames and starts come 6 apart, so two overlap for most of the time. In
    // the first row the last start is at frame 18 from 7.5, which gives 7.5 + 5 * 3 / 12 = 8.75 at
    // frame 21 and 12.5 at frame 30. The reversed move turns at 1177 and is half-way back at frame
    // 12: 1177 + 250 = 1427.
    const RestartCase cases[] = {
        // 0.2 s by 5 degrees every 0.1 s: each start reads the value half-way
        // through the one before, so a start adds 2.5 and the last one 5.
        {"rotate-by restarted at half its length",
         [](Node*, int) { return RotateBy::create(0.2f, 5.0f); }, rotation, 4, 6,
         {{6, 2.5f}, {12, 5.0f}, {18, 7.5f}, {21, 8.75f}, {30, 12.5f}, {60, 12.5f}}},
        {"rotate-by started once runs its whole angle",
         [](Node*, int) { return RotateBy::create(0.2f, -5.0f); }, rotation, 1, 6,
         {{6, -2.5f}, {12, -5.0f}, {60, -5.0f}}},
        // Scale-to from the value at each start: the same half steps, never
        // past the target of the last one.
        {"scale-to from the current value",
         [](Node* n, int) { return ScaleTo::create(0.2f, n->getScaleX() + 0.05f); }, scale, 3, 6,
         {{6, 1.025f}, {12, 1.05f}, {24, 1.1f}, {60, 1.1f}}},
        // A slide in, then a slide out half-way: the newer move writes last
        // in every frame both run, so the node turns back at once.
        {"move-to reversed half-way",
         [](Node*, int k) { return MoveTo::create(0.2f, {k == 0 ? 677.0f : 1677.0f, 20}); }, x, 2,
         6, {{6, 1177.0f}, {12, 1427.0f}, {18, 1677.0f}, {60, 1677.0f}}},
    };
    for (const RestartCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = addNode({.position = {1677, 20}, .scaleX = 1, .scaleY = 1, .rotation = 0});
        std::size_t next = 0;
        // Frames in valueAtFrame must strictly ascend: only the next entry is compared, so one
        // that the counter has already passed would never match and the loop would not end.
        for (int frame = 0; next < c.valueAtFrame.size(); ++frame) {
            // The start comes before the check and the check before the step, so a value listed
            // for a start frame is the one that the new action begins from.
            if (frame % c.everyFrames == 0 && frame / c.everyFrames < c.starts)
                n->runAction(c.make(n, frame / c.everyFrames));
            if (frame == c.valueAtFrame[next].first) {
                EXPECT_NEAR(c.read(n), c.valueAtFrame[next].second, 1e-4) << "frame " << frame;
                ++next;
            }
            frames(1);
        }
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    }
}

// Four kinds of action run at once and are halted at half time. The hide at the end of the
// sequence must be dropped too, and not run as part of the stop.
TEST_F(ActionsTest, StopAllActionsHaltsEveryActionWhereItIs) {
    Node* n = addNode({.position = {10, 20}, .rotation = 0, .opacity = 100});
    n->runAction(MoveTo::create(1.0f, {110, 20}));
    n->runAction(ScaleTo::create(1.0f, 3.0f));
    n->runAction(FadeTo::create(1.0f, 200));
    n->runAction(Sequence::createWith(RotateBy::create(1.0f, 60), Hide::create()));
    frames(30);
    // Visible is left at its default of true, so the later comparisons also fail if the halted
    // sequence still reaches its hide.
    const NodeState halfway{.position = {60, 20}, .scaleX = 2, .scaleY = 2, .rotation = 30, .opacity = 150};
    expectState(n, halfway, 1e-3f);
    n->stopAllActions();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    expectState(n, halfway, 1e-3f);  // no jump to the end
    // Long enough for all four to have ended had they gone on.
    frames(60);
    expectState(n, halfway, 1e-3f);
}

struct SelfStopCase {
    const char* name;
    // What the callback does to its own node; the sequence is passed too.
    std::function<void(Node*, Action*)> act;
    std::size_t runningRightAfter;  // as the callback sees it once it has acted
    bool nodeSurvives;
    float rotationAtEnd;  // of a RotateBy(1 s, 360) started before the sequence
    bool laterCallRuns;   // a call due in the same frame, in an action started after
};

// Three actions run on the probe, started in this order: a rotation, the sequence whose call acts
// on the node, and a later sequence with a call due in the same frame. The table says what must be
// left of each.
TEST_F(ActionsTest, ACallbackMayStopOrRemoveItsOwnNode) {
    // stopAllActions comes at frame 15, after the older rotation has made its step, so it stays at
    // 360 / 4 = 90, and the later sequence never gets to its call. Stopping only the own sequence
    // leaves the other 2 actions, and the rotation completes. After removal the node is gone, so
    // its rotation is not read.
    const SelfStopCase cases[] = {
        {"stopAllActions", [](Node* n, Action*) { n->stopAllActions(); }, 0, true, 90, false},
        {"stopAction on its own sequence", [](Node* n, Action* seq) { n->stopAction(seq); }, 2, true, 360, true},
        {"removeFromParent with cleanup", [](Node* n, Action*) { n->removeFromParent(); }, 0, false, 0, false},
    };
    for (const SelfStopCase& c : cases) {
        SCOPED_TRACE(c.name);
        probeJournal_.clear();
        Probe* p = Probe::create(&probeJournal_);
        scene->addChild(p);
        p->setRotation(0);
        bool after = false;
        // A value that no case expects, so a callback that never ran fails the comparison.
        std::size_t runningRightAfter = 99;
        p->runAction(RotateBy::create(1.0f, 360));
        // Declared before it is assigned because the callback captures it by reference: it reads
        // the pointer when it runs, after createWith() has returned.
        Sequence* seq = nullptr;
        seq = Sequence::createWith(DelayTime::create(0.25f), CallFunc::create([&] {
                                       c.act(p, seq);
                                       // Reads the node after it may have left its parent, so the
                                       // node has to survive until the callback returns.
                                       runningRightAfter = p->getNumberOfRunningActions();
                                   }),
                                   CallFunc::create([&after] { after = true; }));
        p->runAction(seq);
        bool laterCallRan = false;
        p->runAction(Sequence::createWith(DelayTime::create(0.25f),
                                          CallFunc::create([&laterCallRan] { laterCallRan = true; })));
        // 15 frames reach 0.25 s, when both sequences make their calls. The call that follows in
        // the first sequence is due in this frame too, and must be skipped.
        frames(15);
        EXPECT_FALSE(after);
        EXPECT_EQ(runningRightAfter, c.runningRightAfter);
        EXPECT_EQ(laterCallRan, c.laterCallRuns);
        // The removed node is destroyed by the end of this frame, so p dangles from here and the
        // checks below would read freed memory.
        if (!c.nodeSurvives) {
            EXPECT_EQ(probeJournal_, std::vector<std::string>{"destroyed"});
            continue;
        }
        frames(60);
        EXPECT_FALSE(after);
        EXPECT_TRUE(probeJournal_.empty());
        EXPECT_FLOAT_EQ(p->getRotation(), c.rotationAtEnd);
        EXPECT_EQ(p->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionsTest, AMemberCallbackKeepsItsObjectAliveAcrossTheCall) {
    Probe* p = Probe::create(&probeJournal_);
    p->setTag(7);
    scene->addChild(p);
    frames(1);  // the pool lets go: the scene holds the only reference
    // Runs on node_ and not on the probe, so removing the probe does not also stop the action that
    // is making the call.
    node_->runAction(CallFunc::create(p, &Probe::vanish));
    frames(1);
    // The order is the point: vanish() finishes its write after the removal, and only then is the
    // probe destroyed, within the same frame.
    EXPECT_EQ(probeJournal_, (std::vector<std::string>{"vanish returned, tag 7", "destroyed"}));
}

TEST_F(ActionsTest, RunningActionCountDropsAsEachActionCompletes) {
    // runAction() returns the action it was given, so it can be tagged or kept for comparison
    // after it has started.
    Action* shortMove = node_->runAction(MoveTo::create(0.5f, {1, 1}));
    shortMove->setTag(1);
    node_->runAction(ScaleTo::create(1.0f, 2.0f))->setTag(2);
    node_->runAction(RepeatForever::create(RotateBy::create(0.1f, 5)))->setTag(3);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 3u);
    EXPECT_EQ(node_->getActionByTag(1), shortMove);
    frames(29);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 3u);
    // Frame 30 ends the 0.5 s move. From here shortMove is not used again, because nothing in the
    // test keeps that action alive.
    frames(1);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(node_->getActionByTag(1), nullptr);
    EXPECT_NE(node_->getActionByTag(2), nullptr);
    frames(30);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    // The repeat has no end of its own, so only a stop by tag brings the count to zero.
    node_->stopActionByTag(3);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, AnActionStartedByAnotherWaitsForTheNextFrame) {
    Node* n = addNode({.rotation = 0});
    // The call itself completes in frame 1, so the single action counted after that frame is the
    // new rotation. It takes its first step in frame 2 and its 60th in frame 61, one frame later
    // than if it had been started from outside.
    n->runAction(CallFunc::create([n] { n->runAction(RotateBy::create(1.0f, 60)); }));
    frames(1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    EXPECT_FLOAT_EQ(n->getRotation(), 0);  // started during the step, not stepped yet
    frames(30);
    EXPECT_NEAR(n->getRotation(), 30, 1e-3);
    frames(29);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(n->getRotation(), 60);
}

struct OffStageCase {
    const char* name;
    int framesOnStageFirst;  // 0: the node has never entered
};

TEST_F(ActionsTest, ActionsOfANodeOffStageWaitUntilItEnters) {
    const OffStageCase cases[] = {{"never entered", 0}, {"left without cleanup", 30}};
    for (const OffStageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The node has no parent for part of the test, so this reference keeps it alive when the
        // scene and the pool let go.
        RefPtr<Node> n(Node::create());
        n->setPosition(0, 0);
        if (c.framesOnStageFirst > 0) scene->addChild(n.get());
        n->runAction(MoveTo::create(1.0f, {120, 0}));
        frames(c.framesOnStageFirst);
        // 120 units in 60 frames are 2 a frame: 60 after 30 frames on stage, 0 for the node that
        // has never entered.
        const float x = 2.0f * c.framesOnStageFirst;
        // Passing false keeps the action with the node; a removal with cleanup would drop it and
        // leave nothing to resume.
        if (c.framesOnStageFirst > 0) n->removeFromParentAndCleanup(false);
        frames(30);
        EXPECT_NEAR(n->getPositionX(), x, 1e-3);
        EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
        scene->addChild(n.get());
        // Only frames spent on stage count: a node that had 30 before it left needs 30 more, and
        // one that never entered needs all 60. The last is held back to show that the move is not
        // yet finished one frame earlier.
        frames(60 - c.framesOnStageFirst - 1);
        EXPECT_LT(n->getPositionX(), 120);
        frames(1);
        EXPECT_FLOAT_EQ(n->getPositionX(), 120);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    }
}

// --- factories ---------------------------------------------------------------

TEST_F(ActionsTest, FactoriesRejectBadArguments) {
    testsupport::LogCapture quiet;  // the refusals' lines are not checked here
    // Every ordered comparison with this value is false, so a check for a duration below zero
    // would not catch it by itself.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        std::function<Action*()> make;
    } cases[] = {
        {"RepeatForever of null", [] { return RepeatForever::create(nullptr); }},
        {"EaseBackOut of null", [] { return EaseBackOut::create(nullptr); }},
        {"EaseBounceOut of null", [] { return EaseBounceOut::create(nullptr); }},
        {"negative duration", [] { return MoveTo::create(-1.0f, {0, 0}); }},
        {"duration not a number", [nan] { return DelayTime::create(nan); }},
        {"negative jump count", [] { return JumpTo::create(1.0f, {0, 0}, 10.0f, -1); }},
        {"CallFunc without a function", [] { return CallFunc::create(std::function<void()>()); }},
        {"CallFunc on a null object", [] { return CallFunc::create(static_cast<Probe*>(nullptr), &Probe::vanish); }},
    };
    // A refusal has to be a null result, so that the caller can test for it, rather than an action
    // that fails once it runs.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.make(), nullptr);
    }
}

TEST_F(ActionsTest, FactoriesHandOverAutoreleasedObjects) {
    const std::function<Action*()> makers[] = {
        [] { return MoveTo::create(1.0f, {0, 0}); },
        [] { return CallFunc::create([] {}); },
        [] { return Sequence::createWith(DelayTime::create(1.0f)); },
        [] { return RepeatForever::create(DelayTime::create(1.0f)); },
        [] { return EaseBounceOut::create(DelayTime::create(1.0f)); },
    };
    for (const auto& make : makers) {
        // No frame runs between creating and checking, so the pool still holds the action: the
        // count of 1 is the pool's reference. A caller that wants to keep the action must take its
        // own.
        Action* a = make();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->getReferenceCount(), 1u);
        EXPECT_TRUE(AutoreleasePool::instance().contains(a));
    }
}

TEST_F(ActionsTest, CompositeFactoriesSkipNullsAndAddUpDurations) {
    auto d = [](float s) { return DelayTime::create(s); };
    // A typed null, so that the factories receive it as an action pointer like their other
    // arguments.
    FiniteTimeAction* none = nullptr;
    // A sequence adds its children up, 0.5 + 0.25 + 1 = 1.75, with instants counting as 0, while a
    // spawn takes the longest, 2. Nulls are passed over wherever they stand, first, between or
    // last. A sequence left with no child is still a valid action of duration 0, not a refusal.
    const struct {
        const char* name;
        std::function<FiniteTimeAction*()> make;
        float duration;
    } cases[] = {
        {"Sequence::create list", [&] { return Sequence::create({d(0.5f), d(0.25f), d(1.0f)}); }, 1.75f},
        {"Sequence::create vector",
         [&] { return Sequence::create(std::vector<FiniteTimeAction*>{d(0.5f), d(0.25f)}); }, 0.75f},
        {"Sequence::createWith", [&] { return Sequence::createWith(d(0.5f), Show::create(), d(1.0f)); }, 1.5f},
        {"Sequence with nulls", [&] { return Sequence::createWith(none, d(0.5f), none, d(0.5f), none); }, 1.0f},
        {"Sequence of nothing", [&] { return Sequence::create({none}); }, 0.0f},
        {"Spawn::create list", [&] { return Spawn::create({d(0.5f), d(2.0f), d(1.0f)}); }, 2.0f},
        {"Spawn::createWith with nulls", [&] { return Spawn::createWith(none, d(0.25f), Hide::create()); }, 0.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FiniteTimeAction* a = c.make();
        ASSERT_NE(a, nullptr);
        EXPECT_FLOAT_EQ(a->getDuration(), c.duration);
        // It runs to completion in its own time.
        Node* n = addNode();
        n->runAction(a);
        // For a duration of 0 this runs no frame, and the empty sequence must then complete in the
        // single frame below.
        frames(framesFor(c.duration) - 1);
        if (c.duration > 0) {
            EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
        }
        frames(1);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionsTest, CompositesKeepTheirChildrenAlive) {
    MoveTo* move = MoveTo::create(0.5f, {40, 40});
    CallFunc* call = CallFunc::create([] {});
    // These references carry the composites over the next frame, when the pool lets go; without
    // them they would be gone before runAction().
    RefPtr<Sequence> seq(Sequence::createWith(move, call));
    RefPtr<RepeatForever> repeat(RepeatForever::create(ScaleTo::create(0.5f, 2.0f)));
    frames(1);  // the pool drops the creators' references
    // The one reference left is the sequence's own. If it held none, the child would already have
    // been destroyed here.
    EXPECT_EQ(move->getReferenceCount(), 1u);
    EXPECT_EQ(call->getReferenceCount(), 1u);
    node_->runAction(seq.get());
    node_->runAction(repeat.get());
    frames(30);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 40);
    // The repeat begins its next cycle as soon as 0.5 s are up, but from scale 2 towards 2, so the
    // value stays the same.
    EXPECT_FLOAT_EQ(node_->getScaleX(), 2);
}

}  // namespace
