// The toolkit: sprites and layers by parent kind, the jelly animation, the
// action lists, sounds and timers.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "engine/audio/RecordingAudio.h"
#include "toolkit/KizToolkit.h"
#include "toolkit/MenuPanel.h"

namespace {

// Gives the tests a window of chosen size and a running scene to act in. Where a test needs both
// after start(), it sets the window first, because the design factors are read from it.
class ToolkitTest : public ShellTest {
protected:
    // A window of design size width x height, not the start-up's 768 x 1024.
    void window(float width, float height) {
        // Changes the design size and leaves the frame size as it is; the factors tested here
        // follow the design size.
        director()->getOpenGLView()->setDesignResolutionSize(width, height,
                                                             engine::ResolutionPolicy::ExactFit);
    }
    // A running root whose actions and timers are stepped.
    engine::Scene* runRoot() {
        engine::Scene* scene = engine::Scene::create();
        rt().runScene(scene);
        // One frame makes the scene the running one before a test adds nodes and starts actions on
        // them.
        rt().step(1);
        return scene;
    }
    // A fresh engine whose running root holds one plain node.
    engine::Node* nodeInFreshRoot() {
        // Starting afresh per row drops the previous row's node and actions. The returned node
        // belongs to the root, so callers don't release it.
        start();
        engine::Scene* root = runRoot();
        engine::Node* node = engine::Node::create();
        root->addChild(node);
        return node;
    }
};

TEST_F(ToolkitTest, DesignFactorsFollowTheWindow) {
    struct WindowCase {
        float width, height;
        float designWidth, designHeight;
    };
    // The design size follows the window's shape: 768 x 1024 for upright, 1024 x 768 for wide and
    // 1024 x 1024 for square. For 1536 x 1024 that gives POSX 1536 / 1024 = 1.5, POSY 1024 / 768 =
    // 1.333 and POSAVG 1.417; for 800 x 800 all three are 0.78125.
    const WindowCase cases[] = {
        {768, 1024, 768, 1024}, {1536, 2048, 768, 1024}, {1024, 768, 1024, 768},
        {1536, 1024, 1024, 768}, {800, 800, 1024, 1024},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        window(c.width, c.height);
        EXPECT_FLOAT_EQ(DesignWidth(), c.designWidth);
        EXPECT_FLOAT_EQ(DesignHeight(), c.designHeight);
        EXPECT_FLOAT_EQ(POSX(), c.width / c.designWidth);
        EXPECT_FLOAT_EQ(POSY(), c.height / c.designHeight);
        EXPECT_FLOAT_EQ(POSAVG(), (POSX() + POSY()) / 2);
    }
}

TEST_F(ToolkitTest, CreateSpriteScalesOnlyUnderLayers) {
    struct ParentCase {
        const char* name;
        std::function<engine::Node*()> make;
        bool scaled;
    };
    // Parents come as factories so that they are built inside the loop, after the window is set.
    // Menus and the toolkit's own types count as layers here; a scene does not, although it also
    // holds other nodes.
    const ParentCase cases[] = {
        {"sprite", [] { return engine::Sprite::create("COMB.png"); }, false},
        {"plain node", [] { return engine::Node::create(); }, false},
        {"scene", [] { return engine::Scene::create(); }, false},
        {"layer", [] { return engine::Layer::create(); }, true},
        {"colour layer", [] { return engine::LayerColor::create(engine::Color4B(0, 0, 0, 255)); }, true},
        {"menu", [] { return engine::Menu::create(); }, true},
        {"toolkit layer", [] { return KizLayer::create(); }, true},
        {"menu panel", [] { return MenuPanel::createWithArray({}); }, true},
    };
    // The two factors differ on purpose: a sprite scaled by the wrong one, or by their average,
    // fails.
    window(1536, 1024);  // POSX 1.5, POSY 4/3
    for (const ParentCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The new parent has no parent of its own to keep it alive, so a counted reference holds
        // it while the row runs.
        engine::RefPtr<engine::Node> parent = c.make();
        ASSERT_TRUE(parent);
        engine::Sprite* sprite = createSprite(parent.get(), "COMB.png", 10, 20);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getParent(), parent.get());
        EXPECT_EQ(sprite->getPosition(), engine::Point(10, 20));
        EXPECT_FLOAT_EQ(sprite->getScaleX(), c.scaled ? 1.5f : 1.0f);
        EXPECT_FLOAT_EQ(sprite->getScaleY(), c.scaled ? 1024.0f / 768.0f : 1.0f);

        // The contrast to createSprite: imageAdd leaves the scale at 1 under the same parent,
        // layers included.
        engine::Sprite* plain = KizImage::imageAdd(parent.get(), "COMB.png", 5, 6);
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(plain->getParent(), parent.get());
        EXPECT_EQ(plain->getPosition(), engine::Point(5, 6));
        EXPECT_FLOAT_EQ(plain->getScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(plain->getScaleY(), 1.0f);
    }
}

TEST_F(ToolkitTest, CreateSpriteFormsPlaceAndOrder) {
    struct FormCase {
        const char* name;
        std::function<engine::Sprite*(engine::Node*)> make;
        engine::Point position;
        int z;
    };
    // The forms without a z must give 0. The lambdas differ in nothing but the overload they call.
    const FormCase cases[] = {
        {"two floats", [](engine::Node* p) { return createSprite(p, "COMB.png", 1, 2); }, {1, 2}, 0},
        {"point", [](engine::Node* p) { return createSprite(p, "COMB.png", engine::Point(3, 4)); }, {3, 4}, 0},
        {"point and z", [](engine::Node* p) { return createSprite(p, "COMB.png", engine::Point(5, 6), -3); },
         {5, 6}, -3},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RefPtr<engine::Layer> parent = engine::Layer::create();
        // A neighbour at z 0 to sort against. With z -3 the new sprite comes before it and is
        // first; with z 0 the tie goes to the earlier arrival, so the new one is last.
        engine::Sprite* before = createSprite(parent.get(), "COMB.png", 0, 0);
        engine::Sprite* sprite = c.make(parent.get());
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getPosition(), c.position);
        EXPECT_EQ(sprite->getLocalZOrder(), c.z);
        EXPECT_EQ(sprite->getTag(), engine::Node::INVALID_TAG);
        // Drawn (and listed) by z, then by arrival.
        const auto& children = parent->getChildren();
        EXPECT_EQ(children.front() == sprite, c.z < 0);
        EXPECT_EQ(children.back() == sprite, c.z >= 0);
        (void)before;
    }
}

TEST_F(ToolkitTest, CreateSpriteFailures) {
    // Empties the log, so the "createSprite" line looked for below can only come from the two
    // calls with a null parent.
    rt().clearLog();
    EXPECT_EQ(createSprite(nullptr, "COMB.png", 1, 2), nullptr);
    EXPECT_EQ(createSprite(nullptr, "COMB.png", engine::Point(1, 2), 3), nullptr);
    EXPECT_TRUE(rt().logContains("createSprite"));
    EXPECT_EQ(KizImage::imageAdd(nullptr, "COMB.png", 1, 2), nullptr);
    EXPECT_EQ(KizLayer::layerAdd(nullptr), nullptr);

    // A picture that cannot be loaded: the engine's empty sprite, added as usual.
    engine::RefPtr<engine::Layer> parent = engine::Layer::create();
    // Unlike a null parent, a missing picture is no reason to return null: the caller gets a
    // sprite of size 0 x 0, placed and attached, and can go on using it.
    engine::Sprite* missing = createSprite(parent.get(), "no-such-picture.png", 7, 8);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getParent(), parent.get());
    EXPECT_EQ(missing->getContentSize(), engine::Size(0, 0));
    EXPECT_EQ(missing->getPosition(), engine::Point(7, 8));
}

TEST_F(ToolkitTest, LayerAddMakesAnEmptyLayer) {
    engine::RefPtr<engine::Node> parent = engine::Node::create();
    KizLayer* layer = KizLayer::layerAdd(parent.get());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getParent(), parent.get());
    EXPECT_EQ(layer->getLocalZOrder(), 0);
    EXPECT_EQ(layer->getTag(), engine::Node::INVALID_TAG);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_EQ(layer->getPosition(), engine::Point(0, 0));
    // Ties in with the sprite test: being a layer is what makes createSprite scale the sprites put
    // under this one.
    EXPECT_TRUE(engine::isLayer(layer));
    layer->applyContentSize(300, 200);
    // Two different fractions that a float holds exactly, so swapped axes show and the exact
    // comparison below is sound.
    layer->applyAnchorPoint(0.25f, 0.75f);
    EXPECT_EQ(layer->getContentSize(), engine::Size(300, 200));
    EXPECT_EQ(layer->getAnchorPoint(), engine::Point(0.25f, 0.75f));
}

// Three steps of the given duration to (0.9 A, A), (A, 0.9 A) and (A, A),
// A = POSAVG(), whatever the item's scale before; its other actions go on.
TEST_F(ToolkitTest, JellyEndValues) {
    struct JellyCase {
        float width, height;
        float startScale;
        float duration;
    };
    // The start scales 2.5 and 0.2 show that the animation heads for fixed scales instead of
    // multiplying the current one. In the last row A is (1.5 + 1.333) / 2 = 1.417, so the first
    // stop is about 1.275 by 1.417.
    const JellyCase cases[] = {
        {768, 1024, 1.0f, 0.3f},
        {768, 1024, 2.5f, 0.4f},
        {1536, 1024, 0.2f, 0.3f},
    };
    for (const JellyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", from " << c.startScale);
        start();
        window(c.width, c.height);
        // Read after window(), since the average depends on the size set there.
        const float a = POSAVG();
        engine::Scene* root = runRoot();
        engine::Node* item = engine::MenuItemImage::create("COMB.png", "COMB.png", {});
        root->addChild(item);
        item->setScale(c.startScale);
        // Ten seconds outlast the three jelly steps of at most 0.4 s each, so this rotation must
        // be the one action left when the row ends.
        item->runAction(engine::RotateBy::create(10, 360));

        KizActionEffects::KizEntryAction(item, c.duration, EffectJelly);
        // Steps through one leg at a time, 18 frames for 0.3 s at 60 a second. The two stops on
        // the way get a small tolerance, while the final scale has to match as a float.
        rt().step(frames(c.duration));
        EXPECT_NEAR(item->getScaleX(), 0.9f * a, 1e-5f);
        EXPECT_NEAR(item->getScaleY(), a, 1e-5f);
        rt().step(frames(c.duration));
        EXPECT_NEAR(item->getScaleX(), a, 1e-5f);
        EXPECT_NEAR(item->getScaleY(), 0.9f * a, 1e-5f);
        rt().step(frames(c.duration));
        EXPECT_FLOAT_EQ(item->getScaleX(), a);
        EXPECT_FLOAT_EQ(item->getScaleY(), a);
        EXPECT_EQ(item->getNumberOfRunningActions(), 1u) << "the rotation was stopped";
    }
}

// The list forms end at the first null; without one they take every argument.
TEST_F(ToolkitTest, ActionListsAreSafeWithOrWithoutTerminator) {
    using engine::Point;
    // make is called in the loop and not while the table is built, so the actions come into being
    // after that row's fresh start.
    struct ListCase {
        const char* name;
        std::function<engine::ActionInterval*()> make;
        float duration;
        Point end;
    };
    // The x value marks the action: where the node ends up tells which move ran last.
    auto move = [](float d, float x) { return KizMoveTo::applyMove(d, x, 0); };
    // Both spellings of null are tried because NULL may be an integer constant, not a pointer. A
    // sequence adds up its durations: 1 s and 2 s give 3 s, ending at x 20. After a null the rest
    // is dropped, so move(1, 50) has no effect and the row ends after 1 s at x 10. A spawn lasts
    // as long as its longest part: a 1 s move beside a 2 s delay gives 2 s.
    const ListCase cases[] = {
        {"sequence, NULL", [&] { return KizSequence::applySequence(move(1, 10), move(2, 20), NULL); }, 3, {20, 0}},
        {"sequence, nullptr", [&] { return KizSequence::applySequence(move(1, 10), move(2, 30), nullptr); }, 3, {30, 0}},
        {"sequence, no terminator", [&] { return KizSequence::applySequence(move(1, 10), move(1, 40)); }, 2, {40, 0}},
        {"sequence, stops at the first null",
         [&] { return KizSequence::applySequence(move(1, 10), NULL, move(1, 50), NULL); }, 1, {10, 0}},
        {"sequence, a null action ends it too",
         [&] {
             // A typed null pointer held in a variable, which reaches the list as an action and
             // not as a literal terminator.
             engine::MoveTo* failed = nullptr;  // what a factory gives when its init fails
             return KizSequence::applySequence(move(1, 10), failed, move(1, 50), NULL);
         },
         1, {10, 0}},
        {"sequence of one", [&] { return KizSequence::applySequence(move(0.5f, 60)); }, 0.5f, {60, 0}},
        {"sequence, two actions", [&] { return KizSequence::applyWithTwoActions(move(1, 10), move(1, 70)); }, 2, {70, 0}},
        {"spawn, NULL",
         [&] { return KizSpawn::applySpawn(move(1, 10), KizDelayTime::applyDelayTime(2), NULL); }, 2, {10, 0}},
        {"spawn, no terminator",
         [&] { return KizSpawn::applySpawn(move(2, 80), KizScaleTo::applyScale(1, 3)); }, 2, {80, 0}},
        {"spawn, two actions",
         [&] { return KizSpawn::applyWithTwoActions(KizDelayTime::applyDelayTime(3), move(1, 90)); }, 3, {90, 0}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* node = nodeInFreshRoot();
        engine::ActionInterval* action = c.make();
        ASSERT_NE(action, nullptr);
        EXPECT_FLOAT_EQ(action->getDuration(), c.duration);
        node->runAction(action);
        // One frame beyond the duration, so that rounding in the summed frame times cannot leave
        // the action unfinished when the count of running actions is checked.
        rt().step(frames(c.duration) + 1);
        EXPECT_EQ(node->getPosition(), c.end);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

// Each factory makes its kind of action from exactly its arguments.
TEST_F(ToolkitTest, ActionFactoriesEndValues) {
    // check looks at the node once the action has run for the given seconds, which may be less
    // than its full length.
    struct FactoryCase {
        const char* name;
        std::function<engine::Action*()> make;
        double seconds;
        std::function<void(const engine::Node*)> check;
    };
    // Most rows look at the end value; some stop earlier to see the path. A single jump of height
    // 100 is at its top after half its second, and the back-out move has already gone past x 100
    // at 0.6 s. The fade pair ends at 255, so it shows that the fade-in undoes the fade-out.
    const FactoryCase cases[] = {
        {"move", [] { return KizMoveTo::applyMove(1, 30, 40); }, 1,
         [](const engine::Node* n) { EXPECT_EQ(n->getPosition(), engine::Point(30, 40)); }},
        {"scale", [] { return KizScaleTo::applyScale(1, 2); }, 1,
         [](const engine::Node* n) { EXPECT_EQ(n->getScaleX(), 2); EXPECT_EQ(n->getScaleY(), 2); }},
        {"scale x y", [] { return KizScaleTo::applyScale(1, 2, 3); }, 1,
         [](const engine::Node* n) { EXPECT_EQ(n->getScaleX(), 2); EXPECT_EQ(n->getScaleY(), 3); }},
        {"rotate", [] { return KizRotateTo::applyRotate(1, 45); }, 1,
         [](const engine::Node* n) { EXPECT_FLOAT_EQ(n->getRotation(), 45); }},
        {"jump", [] { return KizJumpTo::applyJump(1, 50, 60, 100, 2); }, 1,
         [](const engine::Node* n) { EXPECT_EQ(n->getPosition(), engine::Point(50, 60)); }},
        {"jump, half way up", [] { return KizJumpTo::applyJump(1, 0, 0, 100, 1); }, 0.5,
         [](const engine::Node* n) { EXPECT_NEAR(n->getPositionY(), 100, 1e-3); }},
        {"hide", [] { return KizHide::create(); }, 0,
         [](const engine::Node* n) { EXPECT_FALSE(n->isVisible()); }},
        {"fade out", [] { return KizFadeOut::applyFadeOut(1); }, 1,
         [](const engine::Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"fade out then in",
         [] { return KizSequence::applySequence(KizFadeOut::applyFadeOut(1), KizFadeIn::applyFadeIn(1), NULL); }, 2,
         [](const engine::Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"back-out overshoots", [] { return KizEaseBackOut::applyAction(KizMoveTo::applyMove(1, 100, 0)); }, 0.6,
         [](const engine::Node* n) { EXPECT_GT(n->getPositionX(), 100); }},
        {"bounce-out ends on target",
         [] { return KizEaseBounceOut::applyEaseBounceOut(KizMoveTo::applyMove(1, 100, 0)); }, 1,
         [](const engine::Node* n) { EXPECT_EQ(n->getPositionX(), 100); }},
        {"repeat forever", [] { return KizRepeatForever::applyRepeatForever(engine::RotateBy::create(1, 90)); }, 2.5,
         [](const engine::Node* n) {
             // 90 degrees a second for 2.5 s is 225, in the middle of the third round. The action
             // must still be running, unlike in a plain repeat that ends.
             EXPECT_NEAR(n->getRotation(), 225, 1e-3);
             EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
         }},
    };
    for (const FactoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* node = nodeInFreshRoot();
        node->runAction(c.make());
        // The hide row asks for 0 seconds, which is no frame at all, so at least one is stepped.
        rt().step(std::max(1, frames(c.seconds)));
        c.check(node);
    }
}

TEST_F(ToolkitTest, SoundForms) {
    struct EffectCase {
        const char* name;
        std::function<unsigned()> play;
        bool loop;
    };
    const EffectCase cases[] = {
        {"one argument", [] { return KizSound::playEffect("click.mp3"); }, false},
        {"loop off", [] { return KizSound::playEffect("click.mp3", false); }, false},
        {"loop on", [] { return KizSound::playEffect("water.mp3", true); }, true},
    };
    engine::RecordingAudio& audio = rt().audio();
    // Music plays along from the start so that stopping the effects can be shown to leave it
    // running.
    engine::AudioEngine::instance().playBackgroundMusic("BG.mp3", true);
    std::vector<unsigned> ids;
    for (const EffectCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the recorded calls, so the single call checked below is the one this row makes.
        audio.clear();
        const unsigned id = c.play();
        ASSERT_EQ(audio.calls().size(), 1u);
        const engine::AudioCall& call = audio.calls().front();
        EXPECT_EQ(call.call, "playEffect");
        EXPECT_EQ(call.loop, c.loop);
        EXPECT_EQ(call.id, id);
        EXPECT_FLOAT_EQ(call.value, 1.0f);  // the gain
        EXPECT_FLOAT_EQ(call.pitch, 1.0f);
        EXPECT_FLOAT_EQ(call.pan, 0.0f);
        EXPECT_NE(id, 0u);
        // Ids must differ even when the same file is played again, as in the first two rows;
        // otherwise one sound could not be stopped without the other.
        for (unsigned earlier : ids) EXPECT_NE(id, earlier);
        ids.push_back(id);
    }

    // The first two effects share click.mp3, and stopping by id must end the first and leave the
    // second playing.
    KizSound::stopEffect(ids[0]);
    EXPECT_FALSE(audio.isEffectPlaying(ids[0]));
    EXPECT_TRUE(audio.isEffectPlaying(ids[1]));
    KizSound::stopAllEffects();
    EXPECT_TRUE(audio.playingEffects().empty());
    EXPECT_FALSE(audio.musicFile().empty());
    EXPECT_TRUE(engine::AudioEngine::instance().isBackgroundMusicPlaying());

    // Two different values, so that a mix-up of music and effects volume fails.
    KizSound::applyMusicVolume(0.5f);
    KizSound::applyEffectsVolume(0.25f);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.25f);
}

// A node that counts how often its timer fires. create() hands its reference to the autorelease
// pool, so the node must be added to a parent to live on.
class TimerNode : public engine::Node {
public:
    static TimerNode* create() {
        auto* node = new TimerNode();
        node->init();
        node->autorelease();
        return node;
    }
    // Takes the float that the timer passes to its callback and ignores it; the count is all the
    // test needs.
    void tick(float) { ++ticks; }
    int ticks = 0;
};

TEST_F(ToolkitTest, TimersRepeatOrRunOnce) {
    struct TimerCase {
        const char* name;
        bool once;
        float interval;
        double seconds;
        int ticks;
    };
    // 2 s hold four intervals of 0.5 s. The second row stops one frame before its interval is up
    // and expects 0, so a timer that fires as soon as it is scheduled fails. The last row's 3 s
    // would hold six ticks for a repeating timer, but one is expected.
    const TimerCase cases[] = {
        {"every 0.5 s for 2 s", false, 0.5f, 2.0, 4},
        {"every 1 s, just short of the second", false, 1.0f, 1.0 - 1.0 / 60, 0},
        {"once after 0.5 s, watched for 3 s", true, 0.5f, 3.0, 1},
    };
    for (const TimerCase& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        engine::Scene* root = runRoot();
        TimerNode* node = TimerNode::create();
        // Put under the running root before the timer is set, so that the steps below drive it.
        root->addChild(node);
        if (c.once) KizTimer::KizScheduleOnce(node, &TimerNode::tick, c.interval);
        else KizTimer::KizSchedule(node, &TimerNode::tick, c.interval);
        rt().step(frames(c.seconds));
        EXPECT_EQ(node->ticks, c.ticks);
    }
}

}  // namespace
