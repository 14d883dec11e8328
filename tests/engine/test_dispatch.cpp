// Input delivery: serving order, claiming and swallowing, several fingers,
// the global switch, changes during dispatch, and keys.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "tests/engine/TestSupport.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Shared fixture: the inherited running scene plus a log that the listeners built by listen()
// append to, so a test sends touches and then compares the whole log with an expected sequence.
// Comparing whole sequences checks order, missing calls and surplus calls at once.
class DispatchTest : public testsupport::RunningScene {
protected:
    // The base set-up has to run first, because the lines after it use the scene and director it
    // provides.
    void SetUp() override {
        RunningScene::SetUp();
        scene->setName("scene");
        input = director->getEventDispatcher();
    }

    // With a null parent the node is returned outside the scene, which the off-stage cases rely
    // on. Siblings given the same z are drawn in the order they were added, so the one added last
    // is on top and is served first.
    Node* node(const std::string& name, Node* parent, int z = 0) {
        Node* n = Node::create();
        n->setName(name);
        if (parent) parent->addChild(n, z);
        return n;
    }
    // A listener that logs "<name>:<phase>#<id>" and claims when told to.
    TouchListener* listen(const std::string& name, Node* on, bool claims = false,
                          bool swallows = false) {
        auto* l = TouchListener::create();
        l->setSwallowTouches(swallows);
        // The value returned here is the claim: only listeners that returned true get the later
        // phases of that touch. The name and flag are captured by value because the callback runs
        // long after this call has returned.
        l->onTouchBegan = [this, name, claims](Touch* t, Event*) {
            log.push_back(name + ":began#" + std::to_string(t->getId()));
            return claims;
        };
        l->onTouchMoved = [this, name](Touch* t, Event*) {
            log.push_back(name + ":moved#" + std::to_string(t->getId()));
        };
        l->onTouchEnded = [this, name](Touch* t, Event*) {
            log.push_back(name + ":ended#" + std::to_string(t->getId()));
        };
        l->onTouchCancelled = [this, name](Touch* t, Event*) {
            log.push_back(name + ":cancelled#" + std::to_string(t->getId()));
        };
        // Registration happens here, so the order of listen() calls in a test is the order that
        // decides ties between listeners on one node.
        input->addEventListenerWithSceneGraphPriority(l, on);
        return l;
    }
    // The defaults suit tests with one finger whose position does not matter. The id is what ties
    // the phases of one touch together, so a test with several fingers has to pass it every time.
    void touch(TouchPhase phase, int id = 0, Point at = {10, 10}) {
        input->dispatchTouch(phase, id, at, at);
    }

    EventDispatcher* input = nullptr;
    Log log;
};

// Serving order is draw order reversed, except that listeners sharing a node keep registration
// order: n2#1 comes before n2#2 although both belong to one node.
TEST_F(DispatchTest, BeganServesTopmostDrawnNodeFirstTiesByRegistration) {
    // Draw order: n3 (z -1), scene, n1a (z -1 in n1), n1, n1b, n2, n4 (z 1).
    Node* n1 = node("n1", scene);
    Node* n2 = node("n2", scene);
    Node* n3 = node("n3", scene, -1);
    Node* n4 = node("n4", scene, 1);
    Node* n1a = node("n1a", n1, -1);
    Node* n1b = node("n1b", n1);
    listen("n2#1", n2);
    listen("n1", n1);
    listen("n3", n3);
    listen("scene", scene);
    listen("n4", n4);
    listen("n1a", n1a);
    listen("n2#2", n2);
    listen("n1b", n1b);

    struct Case {
        const char* name;
        std::function<void()> change;
        Log order;
    };
    // The changes add up, as the tree is not rebuilt between cases. In the third case n1 is given
    // the z it already has, 0, and that alone moves it above its sibling n2, taking n1a and n1b
    // with it. In the fourth n1b drops to -2, below n1a at -1, so it is served after both n1 and
    // n1a.
    const Case cases[] = {
        {"as built", [] {},
         {"n4", "n2#1", "n2#2", "n1b", "n1", "n1a", "scene", "n3"}},
        {"n3 raised to the top", [&] { n3->setLocalZOrder(2); },
         {"n3", "n4", "n2#1", "n2#2", "n1b", "n1", "n1a", "scene"}},
        {"n1 re-stamped above n2", [&] { n1->setLocalZOrder(0); },
         {"n3", "n4", "n1b", "n1", "n1a", "n2#1", "n2#2", "scene"}},
        {"n1b moved below its parent", [&] { n1b->setLocalZOrder(-2); },
         {"n3", "n4", "n1", "n1a", "n1b", "n2#1", "n2#2", "scene"}},
    };
    for (const Case& c : cases) {
        c.change();
        log.clear();
        touch(TouchPhase::Began);
        Log names;
        // Cuts each entry at its first colon, so "n2#1:began#0" becomes "n2#1". Listener names may
        // contain a hash sign here but not a colon.
        for (const std::string& entry : log) names.push_back(entry.substr(0, entry.find(':')));
        EXPECT_EQ(names, c.order) << c.name;
        // Ends the touch so that id 0 is free again. Otherwise the next Began would meet a touch
        // that is still down.
        touch(TouchPhase::Ended);
    }
}

// Claiming decides who gets the later phases; swallowing, which counts only together with a claim,
// decides whether listeners further down see the Began at all. In the third case middle claims and
// swallows, so bottom never hears of the touch although it would have claimed it.
TEST_F(DispatchTest, ClaimersGetTheRestOfTheTouchAndSwallowingHidesIt) {
    struct Behaviour {
        bool claims, swallows;
    };
    struct Case {
        const char* name;
        Behaviour top, middle, bottom;
        Log expected;
    };
    const Case cases[] = {
        {"nobody claims", {false, false}, {false, false}, {false, false},
         {"top:began#0", "middle:began#0", "bottom:began#0"}},
        {"top swallows", {true, true}, {false, false}, {true, false},
         {"top:began#0", "top:moved#0", "top:ended#0"}},
        {"two claim, the second swallows", {true, false}, {true, true}, {true, false},
         {"top:began#0", "middle:began#0", "top:moved#0", "middle:moved#0", "top:ended#0",
          "middle:ended#0"}},
        {"a swallowing listener that does not claim hides nothing", {false, true}, {true, false},
         {true, false},
         {"top:began#0", "middle:began#0", "bottom:began#0", "middle:moved#0", "bottom:moved#0",
          "middle:ended#0", "bottom:ended#0"}},
    };
    for (const Case& c : cases) {
        // The nodes are added from the bottom up and the listeners registered in that same order,
        // so top being served first can only come from draw order, not from registration.
        Node* bottom = node("bottom", scene);
        Node* middle = node("middle", scene);
        Node* top = node("top", scene);
        listen("bottom", bottom, c.bottom.claims, c.bottom.swallows);
        listen("middle", middle, c.middle.claims, c.middle.swallows);
        listen("top", top, c.top.claims, c.top.swallows);
        log.clear();
        touch(TouchPhase::Began);
        touch(TouchPhase::Moved);
        touch(TouchPhase::Ended);
        touch(TouchPhase::Moved);  // after the end: nobody
        EXPECT_EQ(log, c.expected) << c.name;
        // Removing the nodes also removes their listeners. The next case needs this, since
        // leftovers would add entries to its log.
        scene->removeAllChildren();
        EXPECT_EQ(input->listenerCount(), 0u) << "cleanup removed them";
    }
}

// The listener on b is served first because its node was added later. It declined the touch, so
// the cancel reaches a alone.
TEST_F(DispatchTest, CancelGoesToTheClaimers) {
    listen("a", node("a", scene), true);
    listen("b", node("b", scene), false);
    touch(TouchPhase::Began);
    touch(TouchPhase::Cancelled);
    EXPECT_EQ(log, (Log{"b:began#0", "a:began#0", "a:cancelled#0"}));
    EXPECT_TRUE(input->activeTouches().empty());
}

// The end of a touch never came and the host reuses its id: the old touch is
// cancelled for its claimers (only them), then the new one begins; with input
// off the cancel still goes out and the new touch is dropped.
TEST_F(DispatchTest, BeganForAnIdStillDownCancelsTheOldTouchFirst) {
    struct Case {
        const char* name;
        bool inputOn;
        Log expected;
    };
    const Case cases[] = {
        {"input on", true,
         {"first:began#3", "other:began#3", "first:cancelled#3", "first:declined",
          "other:began#3"}},
        {"input off", false, {"first:began#3", "other:began#3", "first:cancelled#3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The z of 1 puts this node above the other one, even though the other is added after it.
        TouchListener* first = listen("first", node("first", scene, 1), true);
        listen("other", node("other", scene), false);
        log.clear();
        touch(TouchPhase::Began, 3);
        // Swapped in after the first Began, so the old touch stays claimed and the new one is
        // declined. The different log text shows which Began was delivered, and with no claimer
        // left the Moved and Ended below add nothing.
        first->onTouchBegan = [this](Touch*, Event*) {
            log.push_back("first:declined");
            return false;
        };
        input->setEnabled(c.inputOn);
        touch(TouchPhase::Began, 3);
        touch(TouchPhase::Moved, 3);
        touch(TouchPhase::Ended, 3);
        EXPECT_EQ(log, c.expected);
        EXPECT_TRUE(input->activeTouches().empty());
        input->setEnabled(true);
        scene->removeAllChildren();
    }
}

// A sort that is not stable may still keep ties in order when the list is short, so 20 listeners
// are put on each of two nodes.
TEST_F(DispatchTest, TiesOnOneNodeKeepRegistrationOrderHoweverMany) {
    Node* lower = node("lower", scene);
    Node* upper = node("upper", scene);
    Log expected;
    for (int i = 0; i < 40; ++i) {
        const std::string name = std::to_string(i);
        // Odd numbers go to the upper node and even ones to the lower, so registrations alternate
        // between nodes. The expected order is 1, 3, up to 39, then 0, 2, up to 38.
        listen(name, i % 2 ? upper : lower);
        if (i % 2) expected.push_back(name + ":began#0");
    }
    for (int i = 0; i < 40; i += 2) expected.push_back(std::to_string(i) + ":began#0");
    touch(TouchPhase::Began);
    EXPECT_EQ(log, expected);
}

TEST_F(DispatchTest, OnlyRunningNodesAndEnabledListenersAreServed) {
    struct Case {
        bool onStage, enabled, served;
    };
    const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false},
                          {false, false, false}};
    for (const Case& c : cases) {
        Node* n = node("n", c.onStage ? scene : nullptr);
        // Holds the node through the removal below, because it is still used after it has left its
        // parent.
        RefPtr<Node> keep(n);
        listen("n", n, true)->setEnabled(c.enabled);
        log.clear();
        touch(TouchPhase::Began);
        touch(TouchPhase::Ended);
        EXPECT_EQ(!log.empty(), c.served) << c.onStage << c.enabled;
        n->removeFromParent();
        // Clears the listener explicitly, so that none carries over into the next case, including
        // the cases where the node was never on stage.
        input->removeEventListenersForNode(n);
    }
}

// A listener may be registered on a node outside the scene. It stays silent until the node is
// added and then works without being registered again.
TEST_F(DispatchTest, ListenerWaitsForItsNodeToRun) {
    Node* n = node("late", nullptr);
    RefPtr<Node> keep(n);
    listen("late", n, true);
    touch(TouchPhase::Began);
    touch(TouchPhase::Ended);
    EXPECT_TRUE(log.empty());
    scene->addChild(n);
    touch(TouchPhase::Began);
    EXPECT_EQ(log, (Log{"late:began#0"}));
}

TEST_F(DispatchTest, FingersAreDeliveredOneByOneWithTheirIds) {
    // Each listener claims the fingers on its half of the screen.
    auto half = [&](const std::string& name, bool left) {
        TouchListener* l = listen(name, node(name, scene));
        // Replaces only the Began callback; the logging ones for the later phases stay as listen()
        // set them. At x = 100 the test 100 < 384 is true, which equals left for the left listener
        // only; at x = 600 it is false, so the right one claims. A refusal is not logged.
        l->onTouchBegan = [this, name, left](Touch* t, Event*) {
            const bool mine = (t->getLocation().x < 384) == left;
            if (mine) log.push_back(name + ":began#" + std::to_string(t->getId()));
            return mine;
        };
    };
    half("left", true);
    half("right", false);
    touch(TouchPhase::Began, 1, {100, 100});
    touch(TouchPhase::Began, 2, {600, 100});
    EXPECT_EQ(input->activeTouches().size(), 2u);
    touch(TouchPhase::Moved, 2, {610, 100});
    touch(TouchPhase::Moved, 1, {110, 100});
    touch(TouchPhase::Ended, 1, {110, 100});
    EXPECT_EQ(input->activeTouches().size(), 1u);
    // Finger 2 moved from 600 to 610, so its previous position is 600. The move and end of finger
    // 1 in between must not disturb it.
    EXPECT_EQ(input->activeTouches().at(2).getPreviousLocation(), Point(600, 100));
    touch(TouchPhase::Ended, 2, {610, 100});
    EXPECT_EQ(log, (Log{"left:began#1", "right:began#2", "right:moved#2", "left:moved#1",
                        "left:ended#1", "right:ended#2"}));
    EXPECT_TRUE(input->activeTouches().empty());
}

TEST_F(DispatchTest, GlobalSwitchIsReadOncePerEvent) {
    // Registered while its node is off stage, then added after bottom, so that it lies on top and
    // is served first.
    TouchListener* top = listen("top", node("top", nullptr), true);
    listen("bottom", node("bottom", scene), true);
    scene->addChild(top->getNode());
    top->onTouchBegan = [this](Touch*, Event*) {
        log.push_back("top:began#0");
        // Turns input off in the middle of the Began. The bottom listener must still be served,
        // and its claim must still count, which the two cancels below confirm.
        input->setEnabled(false);
        return true;
    };
    touch(TouchPhase::Began);
    EXPECT_EQ(log, (Log{"top:began#0", "bottom:began#0"})) << "the same event goes on";

    log.clear();
    touch(TouchPhase::Ended);  // while off: cancelled for its claimers, then forgotten
    touch(TouchPhase::Began, 5);
    EXPECT_EQ(log, (Log{"top:cancelled#0", "bottom:cancelled#0"}));
    log.clear();
    input->setEnabled(true);
    // Input is on again, so silence here shows that the touch itself was forgotten, not that the
    // switch blocked the event.
    touch(TouchPhase::Moved, 0);
    EXPECT_TRUE(log.empty()) << "touch 0 ended while input was off";
    touch(TouchPhase::Moved, 5);
    EXPECT_TRUE(log.empty()) << "touch 5 began while input was off";
}

TEST_F(DispatchTest, WithInputOffAClaimedTouchThatEndsIsCancelledForItsClaimers) {
    struct Case {
        const char* name;
        std::vector<TouchPhase> whileOff;
        Log expected;
    };
    const Case cases[] = {
        {"ended", {TouchPhase::Ended}, {"a:cancelled#0"}},
        {"cancelled", {TouchPhase::Cancelled}, {"a:cancelled#0"}},
        {"moved, then ended", {TouchPhase::Moved, TouchPhase::Ended}, {"a:cancelled#0"}},
        {"moved only", {TouchPhase::Moved}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listen("a", node("a", scene), true);
        listen("b", node("b", scene), false);
        touch(TouchPhase::Began);
        log.clear();
        input->setEnabled(false);
        for (TouchPhase p : c.whileOff) touch(p);
        EXPECT_EQ(log, c.expected);
        // An empty expectation marks the case where the touch is still down: a move while input is
        // off is dropped but does not end the touch.
        const bool ended = !c.expected.empty();
        EXPECT_EQ(input->activeTouches().empty(), ended);
        input->setEnabled(true);
        log.clear();
        // For the touch that survived, this delivers a normal end to its claimer and frees the id
        // for the next case. For the others it must reach nobody.
        touch(TouchPhase::Ended);
        EXPECT_EQ(log, ended ? Log{} : Log{"a:ended#0"}) << "a forgotten touch has no claimers";
        log.clear();
        scene->removeAllChildren();
    }
}

// Follows the cancel through to a real claimer: a menu that missed the end of its touch would stay
// in its tracking state with the item selected.
TEST_F(DispatchTest, MenuTrackingATouchThatEndsWithInputOffIsReleased) {
    // Four bytes per pixel, 40,000 in all, which gives the item a real area that a touch can hit.
    Texture* t = Texture::createFromPixels(100, 100, std::vector<uint8_t>(100 * 100 * 4, 255));
    auto* item = MenuItemSprite::create(Sprite::createWithTexture(t), nullptr, [](Ref*) {});
    Menu* menu = Menu::createWithItem(item);
    scene->addChild(menu);
    // The middle of the 100 by 100 item, converted to the world coordinates that touches are sent
    // in.
    const Point centre = item->convertToWorldSpace(Point(50, 50));
    touch(TouchPhase::Began, 0, centre);
    ASSERT_EQ(menu->getState(), Menu::State::TrackingTouch);
    input->setEnabled(false);
    touch(TouchPhase::Ended, 0, centre);
    EXPECT_EQ(menu->getState(), Menu::State::Waiting);
    EXPECT_FALSE(item->isSelected());
    input->setEnabled(true);
    touch(TouchPhase::Began, 1, centre);
    EXPECT_EQ(menu->getState(), Menu::State::TrackingTouch) << "the menu takes new touches";
}

TEST_F(DispatchTest, ChangesDuringDispatchAreSafe) {
    struct Case {
        const char* name;
        std::function<void(TouchListener* self, TouchListener* next, Node* selfNode)> action;
        Log expected;
    };
    // A null action selects stopPropagation in the callback below. In the first case the next
    // listener is removed before its turn and must not be called. In the second and third the
    // listener whose callback is running goes away, and those after it are still served.
    const Case cases[] = {
        {"removes the next listener", [&](TouchListener*, TouchListener* next,
                                          Node*) { input->removeEventListener(next); },
         {"first", "last"}},
        {"removes itself", [&](TouchListener* self, TouchListener*,
                               Node*) { input->removeEventListener(self); },
         {"first", "next", "last"}},
        {"removes its own node", [&](TouchListener*, TouchListener*,
                                     Node* selfNode) { selfNode->removeFromParent(); },
         {"first", "next", "last"}},
        {"stops propagation", nullptr, {"first"}},
    };
    for (const Case& c : cases) {
        Node* lastNode = node("last", scene);
        Node* nextNode = node("next", scene);
        Node* firstNode = node("first", scene);
        // The callbacks hold a reference to this local, so the listeners have to be gone before
        // the iteration ends; removing all children at the bottom of the loop sees to that.
        Log order;
        auto make = [&](const char* name, Node* n) {
            TouchListener* l = listen(name, n);
            l->onTouchBegan = [&order, name](Touch*, Event*) {
                order.push_back(name);
                return false;
            };
            return l;
        };
        make("last", lastNode);
        TouchListener* next = make("next", nextNode);
        TouchListener* first = make("first", firstNode);
        // The pointers are captured by value, while the case and the order log are captured by
        // reference. All listeners decline, so a name missing from the log means removal or
        // stopped propagation, never swallowing.
        first->onTouchBegan = [&, first, next, firstNode](Touch*, Event* e) {
            order.push_back("first");
            if (c.action)
                c.action(first, next, firstNode);
            else
                e->stopPropagation();
            return false;
        };
        touch(TouchPhase::Began);
        EXPECT_EQ(order, c.expected) << c.name;
        touch(TouchPhase::Ended);
        scene->removeAllChildren();
    }
}

TEST_F(DispatchTest, EveryListenerOfOneEventGetsTheSameEvent) {
    // Holds addresses for comparison only; the events are not read after the dispatch has
    // returned.
    std::vector<Event*> events;
    for (const char* name : {"a", "b", "c"}) {
        TouchListener* l = listen(name, node(name, scene));
        l->onTouchBegan = [&](Touch*, Event* e) {
            events.push_back(e);
            return false;
        };
    }
    touch(TouchPhase::Began);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], events[1]);
    EXPECT_EQ(events[1], events[2]);
}

// --- keys --------------------------------------------------------------------

TEST_F(DispatchTest, KeysGoToEveryListenerTopmostNodeFirstRegistrationOrderWithin) {
    Node* below = node("below", scene);
    Node* above = node("above", scene);
    Log keys;
    auto listenKeys = [&](const std::string& name, Node* on) {
        auto* l = KeyboardListener::create();
        l->onKeyReleased = [&keys, name](KeyCode k, Event*) {
            keys.push_back(name + ":up" + std::to_string(static_cast<int>(k)));
        };
        l->onKeyPressed = [&keys, name](KeyCode k, Event*) {
            keys.push_back(name + ":down" + std::to_string(static_cast<int>(k)));
        };
        input->addEventListenerWithSceneGraphPriority(l, on);
    };
    listenKeys("below#1", below);
    listenKeys("above#1", above);
    listenKeys("below#2", below);
    listenKeys("above#2", above);
    input->dispatchKey(KeyCode::Back, true);
    input->dispatchKey(KeyCode::Back, false);
    EXPECT_EQ(keys, (Log{"above#1:down6", "above#2:down6", "below#1:down6", "below#2:down6",
                         "above#1:up6", "above#2:up6", "below#1:up6", "below#2:up6"}));
    keys.clear();
    input->setEnabled(false);
    // With input off a release is dropped outright; no listener hears of it, unlike a claimed
    // touch, whose end turns into a cancel.
    input->dispatchKey(KeyCode::Back, false);
    EXPECT_TRUE(keys.empty());
}

// Records the releases that reach the layer's virtual hook, as numeric key codes.
class BackLayer : public Layer {
public:
    // Two-step creation that hands the object to the autorelease pool. Whoever wants to keep it
    // must add it to a parent or hold a reference.
    static BackLayer* create() {
        auto* l = new BackLayer();
        l->init();
        l->autorelease();
        return l;
    }
    void onKeyReleased(KeyCode key, Event*) override { released.push_back(static_cast<int>(key)); }
    std::vector<int> released;
};

TEST_F(DispatchTest, LayerKeyboardCallsItsKeyReleasedHook) {
    BackLayer* layer = BackLayer::create();
    scene->addChild(layer);
    layer->setKeyboardEnabled(true);
    layer->setKeyboardEnabled(true);  // one listener only
    EXPECT_EQ(input->listenerCount(), 1u);
    input->dispatchKey(KeyCode::Back, false);
    // The layer overrides only the release hook, so the list must still hold the single 6 from the
    // line before.
    input->dispatchKey(KeyCode::Back, true);  // presses are not releases
    EXPECT_EQ(layer->released, std::vector<int>{6});
    layer->setKeyboardEnabled(false);
    input->dispatchKey(KeyCode::Back, false);
    EXPECT_EQ(layer->released, std::vector<int>{6});
    EXPECT_EQ(input->listenerCount(), 0u);

    layer->setKeyboardEnabled(true);
    // Keeps the layer alive after the scene lets go of it, since it is inspected and added again
    // below.
    RefPtr<BackLayer> keep(layer);
    scene->removeChild(layer);  // cleanup takes the listener
    EXPECT_EQ(input->listenerCount(), 0u);
    // The flag has to fall along with the listener. Enabling twice adds no second listener, so a
    // flag left at true could turn the next enable into a no-op and leave the layer deaf.
    EXPECT_FALSE(layer->isKeyboardEnabled());
    scene->addChild(layer);
    layer->setKeyboardEnabled(true);
    input->dispatchKey(KeyCode::Menu, false);
    // The list is never cleared, so the earlier 6 for Back is followed by 15 for Menu, received
    // once through the newly registered listener.
    EXPECT_EQ(layer->released, (std::vector<int>{6, 15}));
}

}  // namespace
