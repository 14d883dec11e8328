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

// A scene that is one full-screen colour.
engine::Scene* colourScene(const engine::Color4B& colour) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(colour));
    return scene;
}

// The running scene drawn as the share and the script's screenshot draw it,
// on black.
std::unique_ptr<engine::Image> screenshot(engine::Scene* scene) {
    engine::RefPtr<engine::RenderTexture> target = engine::RenderTexture::create(768, 1024);
    target->beginWithClear(engine::Color4B(0, 0, 0, 255));
    target->drawNode(scene);
    target->end();
    return target->newImage();
}

engine::Color4B pixel(const engine::Image& image, int x, int y) {
    const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool isBlack(const engine::Color4B& c) { return c.r < 8 && c.g < 8 && c.b < 8; }

// The first and last picture rows (top first) where anything is drawn, and
// whether every other row is black all across.
struct Rows {
    int first = -1, last = -1;
    bool restBlack = true;
};

Rows rowsDrawn(const engine::Image& image) {
    Rows rows;
    for (int y = 0; y < image.height; ++y) {
        if (isBlack(pixel(image, image.width / 2, y))) continue;
        if (rows.first < 0) rows.first = y;
        rows.last = y;
    }
    for (int y = 0; y < image.height; ++y) {
        if (y >= rows.first && y <= rows.last) continue;
        for (int x = 0; x < image.width; ++x) rows.restBlack = rows.restBlack && isBlack(pixel(image, x, y));
    }
    return rows;
}

// With every scene squeezed to 0.9 (about its centre) the picture keeps its
// rows through a fade and a round fade: both scenes inside the transition are
// drawn squeezed as the transition is, so nothing jumps to full height and the
// fade's cover darkens the whole picture, with no bright band above or below.
TEST_F(ScalingTest, ATransitionIsDrawnSqueezedLikeTheScenesAroundIt) {
    struct Case {
        const char* name;
        Kind kind;
        float duration;
        double at;  // seconds into the transition
    } cases[] = {
        {"fade, half-way to black", Kind::Fade, 1.0f, 0.25},
        {"round fade, half-way to its smallest", Kind::RoundFade, 1.5f, 0.375},
    };
    const engine::Color4B gold(250, 200, 40, 255), sky(40, 200, 250, 255);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        runFirst(colourScene(sky));
        store().setFloatForKey("Scale_Ratio", 0.9f);
        director()->replaceScene(colourScene(gold));
        rt().step(1);
        const Rows before = rowsDrawn(*screenshot(rt().runningScene()));
        // 1024 * 0.9 = 921.6 rows about the centre: 51 to 972.
        EXPECT_NEAR(before.first, 51, 1);
        EXPECT_NEAR(before.last, 972, 1);
        ASSERT_TRUE(before.restBlack);

        engine::Scene* next = colourScene(sky);
        if (c.kind == Kind::Fade)
            director()->replaceScene(engine::TransitionFade::create(c.duration, next));
        else
            director()->replaceScene(TransitionRoundFade::create(c.duration, next));
        rt().step(frames(c.at));
        ASSERT_NE(dynamic_cast<engine::TransitionScene*>(rt().runningScene()), nullptr);
        const std::unique_ptr<engine::Image> during = screenshot(rt().runningScene());
        const Rows rows = rowsDrawn(*during);
        EXPECT_EQ(rows.first, before.first);
        EXPECT_EQ(rows.last, before.last);
        EXPECT_TRUE(rows.restBlack) << "a band outside the squeeze is drawn";
        const engine::Color4B middle = pixel(*during, 384, 512);
        if (c.kind == Kind::Fade) {
            EXPECT_NEAR(middle.r, gold.r / 2, 8);  // half covered
            EXPECT_EQ(pixel(*during, 384, rows.first + 2), middle);
        } else {
            EXPECT_EQ(middle, gold);  // inside the picture's hole
        }

        rt().advance(c.duration);
        ASSERT_EQ(rt().runningScene(), next);
        const Rows after = rowsDrawn(*screenshot(next));
        EXPECT_EQ(after.first, before.first);
        EXPECT_EQ(after.last, before.last);
    }
}

}  // namespace
