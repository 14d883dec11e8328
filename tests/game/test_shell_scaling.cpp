// The scaling of every scene replacement, and the round-fade transition.
#include <filesystem>
#include <functional>
#include <string>

#include <unistd.h>

#include "ShellFixture.h"
#include "app/HostBridge.h"
#include "engine_extensions/SceneChangeScaling.h"
#include "engine_extensions/TransitionRoundFade.h"
#include "toolkit/KizNavigation.h"

namespace {

// Counts the writes of the vertical scale, so "left alone" can be told from
// "set to the value it already had".
class CountingScene : public engine::Scene {
public:
    static CountingScene* create() {
        auto* scene = new CountingScene();
        scene->init();
        scene->addChild(engine::Layer::create());
        scene->autorelease();
        return scene;
    }
    void setScaleY(float scaleY) override {
        ++scaleYWrites;
        engine::Scene::setScaleY(scaleY);
    }
    int scaleYWrites = 0;
};

enum class Kind { Direct, PresentView, Fade, RoundFade };

struct ReplaceCase {
    const char* name;
    Kind kind;
    float ratio;            // "Scale_Ratio" at the replacement
    bool squeezeOutgoing;   // a squeeze still running on the outgoing scene
};

const ReplaceCase kReplaceCases[] = {
    {"direct, no squeeze stored", Kind::Direct, 1.0f, false},
    {"direct, squeeze stored", Kind::Direct, 0.9f, false},
    {"direct, squeeze still running", Kind::Direct, 0.9f, true},
    {"presentView, no squeeze stored", Kind::PresentView, 1.0f, false},
    {"presentView, squeeze stored", Kind::PresentView, 0.9f, false},
    {"fade, squeeze stored", Kind::Fade, 0.9f, false},
    {"round fade, squeeze stored", Kind::RoundFade, 0.9f, false},
    {"round fade, no squeeze stored", Kind::RoundFade, 1.0f, false},
};

class ScalingTest : public ShellTest {
protected:
    void runFirst(engine::Scene* scene) {
        installSceneChangeScaling();
        rt().runScene(scene);
        rt().step(1);
    }
};

TEST_F(ScalingTest, EveryReplacementResetsTheOutgoingAndScalesTheIncoming) {
    for (const ReplaceCase& c : kReplaceCases) {
        SCOPED_TRACE(c.name);
        start();
        engine::RefPtr<CountingScene> outgoing = CountingScene::create();
        runFirst(outgoing.get());
        engine::Node* child = outgoing->getChildren().front();
        child->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)));
        outgoing->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)));
        if (c.squeezeOutgoing) {
            AndroidJNI_ScaleMyView("79");
            rt().step(10);
            ASSERT_LT(outgoing->getScaleY(), 1.0f);
        }
        store().setFloatForKey("Scale_Ratio", c.ratio);

        engine::RefPtr<CountingScene> incoming = CountingScene::create();
        engine::RefPtr<engine::Scene> replacement;
        switch (c.kind) {
            case Kind::Direct: replacement = incoming.get(); director()->replaceScene(incoming.get()); break;
            case Kind::PresentView: replacement = incoming.get(); KizNavigation::presentView(incoming.get()); break;
            case Kind::Fade: replacement = engine::TransitionFade::create(1.0f, incoming.get()); break;
            case Kind::RoundFade: replacement = TransitionRoundFade::create(1.5f, incoming.get()); break;
        }
        if (c.kind == Kind::Fade || c.kind == Kind::RoundFade) director()->replaceScene(replacement.get());

        // At once, before any frame: the outgoing scene's own actions stop
        // (its children's go on) and the replacement takes "Scale_Ratio".
        EXPECT_EQ(outgoing->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(child->getNumberOfRunningActions(), 1u);
        EXPECT_FLOAT_EQ(outgoing->getScaleY(), 1.0f);
        EXPECT_FLOAT_EQ(replacement->getScaleY(), c.ratio);
        if (replacement.get() == incoming.get()) {
            EXPECT_EQ(incoming->scaleYWrites, c.ratio == 1.0f ? 0 : 2);
        }

        // A transition ends with its own replacement: the carried scene, reset
        // to 1 by the finish, takes "Scale_Ratio" and the transition goes back to 1.
        rt().advance(2.0);
        EXPECT_EQ(rt().runningScene(), incoming.get());
        EXPECT_FLOAT_EQ(incoming->getScaleY(), c.ratio);
        EXPECT_FLOAT_EQ(replacement->getScaleY(), c.kind == Kind::Direct || c.kind == Kind::PresentView
                                                      ? c.ratio
                                                      : 1.0f);
    }
}

TEST_F(ScalingTest, TheFirstSceneIsNotAReplacement) {
    store().setFloatForKey("Scale_Ratio", 0.9f);
    engine::RefPtr<CountingScene> first = CountingScene::create();
    runFirst(first.get());
    EXPECT_FLOAT_EQ(first->getScaleY(), 1.0f);
    EXPECT_EQ(first->scaleYWrites, 0);
}

TEST_F(ScalingTest, AskingForTheWaitingSceneAgainChangesNothing) {
    engine::RefPtr<CountingScene> outgoing = CountingScene::create();
    runFirst(outgoing.get());
    store().setFloatForKey("Scale_Ratio", 0.9f);
    engine::RefPtr<CountingScene> incoming = CountingScene::create();
    KizNavigation::presentView(incoming.get());
    ASSERT_EQ(incoming->scaleYWrites, 2);

    outgoing->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 90)));
    outgoing->setScaleY(0.8f);
    const int outgoingWrites = outgoing->scaleYWrites;
    store().setFloatForKey("Scale_Ratio", 0.7f);
    KizNavigation::presentView(incoming.get());

    EXPECT_EQ(outgoing->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(outgoing->scaleYWrites, outgoingWrites);
    EXPECT_EQ(incoming->scaleYWrites, 2);
    EXPECT_FLOAT_EQ(incoming->getScaleY(), 0.9f);
}

// Counts the key releases that reach a screen.
class KeyLayer : public engine::Layer {
public:
    static KeyLayer* create() {
        auto* layer = new KeyLayer();
        layer->init();
        layer->autorelease();
        return layer;
    }
    bool init() override {
        if (!engine::Layer::init()) return false;
        setKeyboardEnabled(true);
        return true;
    }
    void onKeyReleased(engine::KeyCode, engine::Event*) override { ++keys; }
    int keys = 0;
};

engine::Scene* keyScene(KeyLayer** layer) {
    engine::Scene* scene = engine::Scene::create();
    *layer = KeyLayer::create();
    scene->addChild(*layer);
    return scene;
}

// Over 1.5 s: the picture shrinks from 17 to its own size by 0.75 s, the
// scenes swap there, it grows back to 17 by 1.5 s, the incoming scene then
// runs and input comes back. Without the picture the timeline is the same.
TEST_F(ScalingTest, RoundFadeTimeline) {
    struct FadeCase {
        const char* name;
        bool pictureMissing;
    };
    const FadeCase cases[] = {{"with its picture", false}, {"without its picture", true}};
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path empty =
            std::filesystem::temp_directory_path() / ("hairsalon-noassets-" + std::to_string(::getpid()));
        std::filesystem::create_directories(empty);
        host::HeadlessRuntime::Options options;
        if (c.pictureMissing) options.assetsPath = empty.string();
        start(options);

        KeyLayer* outLayer = nullptr;
        KeyLayer* inLayer = nullptr;
        engine::RefPtr<engine::Scene> outgoing = keyScene(&outLayer);
        runFirst(outgoing.get());
        engine::RefPtr<engine::Scene> incoming = keyScene(&inLayer);
        engine::RefPtr<TransitionRoundFade> fade = TransitionRoundFade::create(1.5f, incoming.get());
        ASSERT_TRUE(fade);
        director()->replaceScene(fade.get());
        const double start = rt().now();
        rt().step(1);
        ASSERT_EQ(rt().runningScene(), fade.get());

        engine::Node* picture = fade->getChildByTag(static_cast<int>(0xFADEFADE));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getLocalZOrder(), 2);
        EXPECT_EQ(picture->getPosition(), engine::Point(384, 512));
        EXPECT_EQ(picture->getContentSize().width > 0, !c.pictureMissing);
        EXPECT_FALSE(incoming->isVisible());
        EXPECT_TRUE(outgoing->isVisible());
        // One frame of the shrink from 17 (16 units over 45 frames).
        EXPECT_NEAR(picture->getScale(), 17.0f - 16.0f / 45.0f, 1e-3f);

        auto stepTo = [&](double t) {
            while (rt().now() < start + t - 1e-6) {
                EXPECT_FALSE(director()->getEventDispatcher()->isEnabled()) << "input on at " << rt().now();
                rt().keyBack();
                rt().step(1);
            }
        };
        stepTo(0.75 - 1.0 / 60);
        EXPECT_GT(picture->getScale(), 1.0f);
        EXPECT_FALSE(incoming->isVisible());
        stepTo(0.75);
        // The growing step may already have taken the frame's last microseconds.
        EXPECT_NEAR(picture->getScaleX(), 1.0f, 1e-4f);
        EXPECT_NEAR(picture->getScaleY(), 1.0f, 1e-4f);
        EXPECT_TRUE(incoming->isVisible());
        EXPECT_FALSE(outgoing->isVisible());
        stepTo(1.5);
        EXPECT_FLOAT_EQ(picture->getScale(), 17.0f);
        EXPECT_EQ(director()->getNextScene(), incoming.get());

        rt().step(1);
        EXPECT_EQ(rt().runningScene(), incoming.get());
        EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
        EXPECT_EQ(fade->getChildByTag(static_cast<int>(0xFADEFADE)), nullptr);
        EXPECT_EQ(outLayer->keys + inLayer->keys, 0) << "a key got through during the transition";
        rt().keyBack();
        EXPECT_EQ(inLayer->keys, 1);

        std::filesystem::remove_all(empty);
    }
}

}  // namespace
