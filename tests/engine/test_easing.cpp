// Easing curves as functions of progress.
#include <gtest/gtest.h>

#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Ref.h"

using namespace engine;

namespace {

struct CurvePoint {
    const char* curve;
    float t;
    float expected;
};

// Curves are built from autoreleased actions; no frame ends here to drop them.
class Easing : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::instance().clear(); }
};

RefPtr<ActionEase> makeCurve(const std::string& name) {
    ActionInterval* inner = DelayTime::create(1.0f);
    if (name == "back-out") return RefPtr<ActionEase>(EaseBackOut::create(inner));
    return RefPtr<ActionEase>(EaseBounceOut::create(inner));
}

TEST_F(Easing, CurvesPassThroughKnownValues) {
    const CurvePoint points[] = {
        {"back-out", 0.0f, 0.0f},
        {"back-out", 0.1f, 0.40882798f},
        {"back-out", 0.3f, 0.90713226f},
        {"back-out", 0.5f, 1.0876975f},   // already past the target
        {"back-out", 0.58f, 1.1000041f},  // near the peak of the overshoot
        {"back-out", 0.7f, 1.0801995f},
        {"back-out", 0.9f, 1.0143142f},
        // Bounce-out touches 1 at the end of each arc and dips in between.
        {"bounce-out", 0.0f, 0.0f},
        {"bounce-out", 0.5f / 2.75f, 0.25f},
        {"bounce-out", 1.0f / 2.75f, 1.0f},
        {"bounce-out", 1.5f / 2.75f, 0.75f},
        {"bounce-out", 2.0f / 2.75f, 1.0f},
        {"bounce-out", 2.25f / 2.75f, 0.9375f},
        {"bounce-out", 2.5f / 2.75f, 1.0f},
        {"bounce-out", 2.625f / 2.75f, 0.984375f},
    };
    for (const CurvePoint& p : points) {
        SCOPED_TRACE(std::string(p.curve) + " at t=" + std::to_string(p.t));
        RefPtr<ActionEase> curve = makeCurve(p.curve);
        ASSERT_TRUE(curve);
        EXPECT_NEAR(curve->ease(p.t), p.expected, 1e-5);
    }
}

TEST_F(Easing, CurvesEndExactlyAtOne) {
    for (const char* name : {"back-out", "bounce-out"}) {
        SCOPED_TRACE(name);
        RefPtr<ActionEase> curve = makeCurve(name);
        EXPECT_EQ(curve->ease(1.0f), 1.0f);
        // Just short of the end the curve is still within a hair of 1.
        EXPECT_NEAR(curve->ease(0.999f), 1.0f, 1e-3);
    }
}

TEST_F(Easing, BackOutStaysAboveOneThroughItsSecondHalf) {
    RefPtr<ActionEase> curve = makeCurve("back-out");
    for (float t = 0.5f; t < 0.99f; t += 0.05f) {
        SCOPED_TRACE(t);
        EXPECT_GT(curve->ease(t), 1.0f);
    }
}

TEST_F(Easing, BounceOutNeverExceedsOne) {
    RefPtr<ActionEase> curve = makeCurve("bounce-out");
    for (int i = 0; i <= 1000; ++i) {
        const float t = static_cast<float>(i) / 1000.0f;
        EXPECT_LE(curve->ease(t), 1.0f + 1e-6f) << "t=" << t;
        EXPECT_GE(curve->ease(t), 0.0f) << "t=" << t;
    }
}

TEST_F(Easing, EasingTakesTheDurationOfItsAction) {
    RefPtr<ActionEase> back(EaseBackOut::create(MoveTo::create(0.75f, {1, 1})));
    RefPtr<ActionEase> bounce(EaseBounceOut::create(DelayTime::create(2.5f)));
    EXPECT_FLOAT_EQ(back->getDuration(), 0.75f);
    EXPECT_FLOAT_EQ(bounce->getDuration(), 2.5f);
}

}  // namespace
