// The random-input soak over every screen: a few seeds of 8,000 events must
// keep every invariant and reach the design scene's and the spa's deep
// states; the same seed plays the same game; a broken invariant is reported
// with the seed and the event that broke it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "hairdesign/HairDesignScene.h"
#include "headless/HeadlessRuntime.h"
#include "headless/Monkey.h"
#include "headless/SoakScenes.h"
#include "screens/TitleScreen.h"

namespace {

using host::HeadlessRuntime;
using host::Monkey;
using host::MonkeyOptions;
using host::MonkeyResult;
using host::SceneEntry;
using host::soakScenes;

MonkeyResult soak(uint64_t seed, uint64_t events, std::vector<SceneEntry> scenes = {},
                  std::vector<std::string>* trace = nullptr) {
    HeadlessRuntime runtime;
    if (trace)
        runtime.setTraceObserver([trace](double time, const std::string& line) {
            trace->push_back(std::to_string(time) + " " + line);
        });
    MonkeyOptions options;
    options.seed = seed;
    options.events = events;
    options.scenes = std::move(scenes);
    return Monkey(runtime, options).run();
}

std::string failureReport(const MonkeyResult& result) {
    std::string text = result.summary() + "\nlast events:\n";
    for (const std::string& event : result.recent) text += "  " + event + "\n";
    return text;
}

class MonkeySoak : public ::testing::TestWithParam<uint64_t> {};

// The states each seed must reach: the design scene in every phase band, its
// colour panel, ornament list and ornaments, and the spa with a tool held.
using host::DeepState;
const DeepState kReachedBySoak[] = {
    DeepState::DesignAwaitingStroke, DeepState::DesignDrawing,    DeepState::DesignFinished,
    DeepState::DesignClipArtOffered, DeepState::DesignDecorating, DeepState::ColourPanelOpen,
    DeepState::OrnamentListOpen,     DeepState::OrnamentsPlaced,  DeepState::SpaToolHeld,
};

void expectReached(const MonkeyResult& result, const std::vector<DeepState>& states) {
    for (const DeepState state : states)
        EXPECT_GT(result.coverage.reached(state), 0u)
            << host::deepStateName(state) << " never reached\n" << result.coverage.text();
}

TEST_P(MonkeySoak, EventsKeepEveryInvariantAndReachTheDeepStates) {
    const MonkeyResult result = soak(GetParam(), 8000);
    EXPECT_TRUE(result.ok) << failureReport(result);
    EXPECT_EQ(result.events, 8000u);
    EXPECT_GT(result.jumps, 30u) << "every screen is visited by jumps";
    EXPECT_GT(result.sceneChanges, result.jumps) << "the game's own navigation runs too";
    EXPECT_GT(result.coverage.finishJumps, 5u) << "styles are played to their finish";
    expectReached(result, {std::begin(kReachedBySoak), std::end(kReachedBySoak)});
    for (const char* scene : {"HairDesign1", "HairDesign6", "Hair_Spa", "TitleScreen"})
        EXPECT_EQ(result.coverage.scenes.count(scene), 1u) << scene;
}

// Jumps that go only to the spa: its washing cycle is worked through under
// the same hostile input.
TEST(Monkey, TheSpaSoakWorksThroughTheWashingCycle) {
    std::vector<SceneEntry> spa;
    for (const SceneEntry& entry : soakScenes())
        if (entry.name == "Hair_Spa") spa.push_back(entry);
    ASSERT_EQ(spa.size(), 1u);
    const MonkeyResult result = soak(7, 6000, spa);
    EXPECT_TRUE(result.ok) << failureReport(result);
    EXPECT_GT(result.coverage.washes, 0u) << "the hair is washed by the book";
    expectReached(result, {DeepState::SpaToolHeld, DeepState::SpaLathered, DeepState::SpaRinsed,
                           DeepState::SpaConditioned, DeepState::SpaWashed, DeepState::SpaSteamed,
                           DeepState::SpaHairWet, DeepState::SpaPerfumed});
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeySoak, ::testing::Values(1, 2, 3, 4));

// The soak's table holds every screen once, under the class name of the
// layer its factory makes, and every factory makes its scene.
TEST(SoakScenes, EveryScreenIsThereUnderItsOwnName) {
    HeadlessRuntime runtime;
    runtime.launchGame();
    runtime.step(1);
    std::vector<std::string> names;
    for (const SceneEntry& entry : soakScenes()) {
        names.push_back(entry.name);
        engine::RefPtr<engine::Scene> scene(entry.make());
        ASSERT_TRUE(scene) << entry.name;
        engine::Director::getInstance()->replaceScene(scene.get());
        runtime.step(2);
        EXPECT_EQ(runtime.runningScene(), scene.get()) << entry.name;
        EXPECT_EQ(runtime.runningSceneName(), entry.name);
    }
    std::vector<std::string> screens = {"TitleScreen", "LevelScreen", "HairStyleSelect", "Hair_Spa"};
    for (int style = 1; style <= kHairStyleCount; ++style)
        screens.push_back("HairDesign" + std::to_string(style));
    std::sort(screens.begin(), screens.end());
    EXPECT_EQ(names, screens);
}

TEST(Monkey, TheSameSeedPlaysTheSameGame) {
    std::vector<std::string> first, again, other;
    ASSERT_TRUE(soak(11, 1500, {}, &first).ok);
    ASSERT_TRUE(soak(11, 1500, {}, &again).ok);
    ASSERT_TRUE(soak(12, 1500, {}, &other).ok);
    EXPECT_GT(first.size(), 1000u);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}

// A screen of the given kind for the fault cases below.
SceneEntry faultyScreen(const char* name, void (*fault)(engine::Scene*)) {
    return {name, [fault] {
                engine::Scene* scene = engine::Scene::create();
                scene->addChild(engine::Layer::create());
                engine::Layer* layer = static_cast<engine::Layer*>(scene->getChildren()[0]);
                layer->setKeyboardEnabled(true);
                fault(scene);
                return scene;
            }};
}

// A design scene of style 2 put in a state it never reaches by itself.
SceneEntry designWith(const char* name, void (*fault)(HairDesignScene*)) {
    return {name, [fault] {
                engine::Scene* scene = HairDesignScene::scene(2);
                fault(static_cast<HairDesignScene*>(scene->getChildren()[0]));
                return scene;
            }};
}

// A title screen whose play button no longer answers, as a menu that kept
// tracking a lost touch did.
SceneEntry deadTitle() {
    return {"DeadTitle", [] {
                engine::Scene* scene = TitleScreen::scene();
                static_cast<TitleScreen*>(scene->getChildren()[0])->playMenu->setEnabled(false);
                return scene;
            }};
}

std::vector<engine::RefPtr<engine::Node>> kept;  // nodes a faulty screen never lets go

TEST(Monkey, ABrokenInvariantNamesTheSeedAndTheEventAndReplays) {
    struct Case {
        SceneEntry screen;
        const char* failure;
    };
    const Case cases[] = {
        {faultyScreen("NotFinite",
                      [](engine::Scene* scene) {
                          engine::Node* node = engine::Node::create();
                          node->setPosition(std::numeric_limits<float>::quiet_NaN(), 0);
                          scene->getChildren()[0]->addChild(node);
                      }),
         "has a transform that is not finite"},
        {faultyScreen("KeepsNodes",
                      [](engine::Scene*) {
                          engine::RefPtr<engine::Node> group(engine::Node::create());
                          for (int i = 0; i < 400; ++i) group->addChild(engine::Node::create());
                          kept.push_back(group);
                      }),
         "scenes are kept after they were replaced"},
        {faultyScreen("MissingPicture",
                      [](engine::Scene* scene) {
                          scene->addChild(engine::Sprite::create("no-such-picture.png"));
                      }),
         "the game asked for a missing asset: RENDER: missing image"},
        {designWith("BadPhase", [](HairDesignScene* d) { d->designPhase = 57; }),
         "HairDesign2 is in design phase 57"},
        {designWith("BadColourFlag", [](HairDesignScene* d) { d->Color_Flag = 2; }),
         "HairDesign2 has Color_Flag 2"},
        {faultyScreen("Deaf",
                      [](engine::Scene* scene) {
                          static_cast<engine::Layer*>(scene->getChildren()[0])->setKeyboardEnabled(false);
                      }),
         "has no touch or key listener attached"},
        {faultyScreen("NoWayBack", [](engine::Scene*) {}),
         "liveness: the back key did not lead to the title"},
        {deadTitle(), "liveness: the title's play button did not open the level screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.name);
        const MonkeyResult result = soak(5, 20000, {c.screen});
        ASSERT_FALSE(result.ok);
        EXPECT_NE(result.failure.find(c.failure), std::string::npos) << result.failure;
        EXPECT_GT(result.failedEvent, 0u);
        EXPECT_EQ(result.summary().rfind("seed 5, event " + std::to_string(result.failedEvent), 0), 0u)
            << result.summary();
        kept.clear();
        const MonkeyResult replay = soak(5, 20000, {c.screen});
        EXPECT_EQ(replay.failedEvent, result.failedEvent);
        EXPECT_EQ(replay.failure, result.failure);
        kept.clear();
    }
}

}  // namespace
