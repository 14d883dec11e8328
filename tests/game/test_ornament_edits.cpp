// Editing the selected ornament with the four hold-to-repeat buttons: the
// scale limits, unbounded turning, what starts and stops a repeat (a finger
// lifted elsewhere leaves it running), one click per touch, the release that
// stops a flight, the slides of style 4 against the others, and the release
// log of style 1.
#include <algorithm>
#include <string>

#include "DecorFixture.h"

namespace {

using engine::Point;

constexpr int kBase = HairDesignScene::OrnamentTagBase;
const Point kElsewhere(300, 300);

class OrnamentEditTest : public DecorTest {
protected:
    // A list, one ornament at rest and selected, the edit buttons in.
    engine::Node* selectOne(int style) {
        showDesign(style);
        openList();
        engine::Node* o = place(0);
        fingerDown(o->getPosition());
        fingerUp(o->getPosition());
        wait(0.25);
        return o;
    }
    engine::Sprite* button(int i) { return editButtons().at(i); }
    void press(int i) { fingerDown(centreOf(button(i))); }
    int clicks() const { return played("other button.mp3"); }

    // Steps frames for seconds, keeping the smallest and largest scale seen.
    void watchScale(const engine::Node* o, double seconds, float& low, float& high) {
        const int frames = static_cast<int>(seconds * 60);
        for (int f = 0; f < frames; ++f) {
            rt().step(1);
            low = std::min(low, o->getScale());
            high = std::max(high, o->getScale());
        }
    }
};

struct LimitCase {
    const char* name;
    int button;  // 0 shrink, 1 enlarge
    float start;
    float finalLow, finalHigh;  // where the hold leaves it
    float neverBelow, neverAbove;
};

TEST_F(OrnamentEditTest, HeldScaleButtonsStopAtTheirLimits) {
    const LimitCase cases[] = {
        {"shrink from 1", 0, 1.0f, 0.75f, 0.8f, 0.75f, 1.0f},
        {"enlarge from 1", 1, 1.0f, 2.0f, 2.05f, 1.0f, 2.05f},
        {"shrink at exactly 0.8", 0, 0.8f, 0.8f, 0.8f, 0.8f, 0.8f},
        {"enlarge at exactly 2", 1, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* o = selectOne(2);
        o->setScale(c.start);
        press(c.button);
        float low = o->getScale(), high = o->getScale();
        watchScale(o, 8.0, low, high);
        fingerUp(centreOf(button(c.button)));
        wait(0.5);
        EXPECT_GE(o->getScale(), c.finalLow - 1e-4f);
        EXPECT_LE(o->getScale(), c.finalHigh + 1e-4f);
        EXPECT_GE(low, c.neverBelow - 1e-4f);
        EXPECT_LE(high, c.neverAbove + 1e-4f);
        EXPECT_EQ(o->getScaleX(), o->getScaleY()) << "uniform";
    }
}

TEST_F(OrnamentEditTest, TurningIsNeverWrappedOrLimited) {
    for (int i : {2, 3}) {
        SCOPED_TRACE(i == 2 ? "left" : "right");
        engine::Node* o = selectOne(3);
        press(i);
        wait(20.0);
        fingerUp(centreOf(button(i)));
        const float turned = o->getRotation();
        EXPECT_GT(std::abs(turned), 360.0f);
        EXPECT_EQ(turned > 0, i == 3) << "left is anticlockwise, negative";
        wait(1.0);
        EXPECT_EQ(o->getRotation(), turned) << "the release stopped it where it was";
    }
}

TEST_F(OrnamentEditTest, RepeatFirstRunsOneIntervalLaterAndClicksOncePerTouch) {
    engine::Node* o = selectOne(1);
    const int before = clicks();
    press(3);
    EXPECT_EQ(clicks(), before + 1);
    rt().step(5);
    EXPECT_EQ(o->getRotation(), 0.0f) << "nothing before 0.1 s";
    wait(2.0);
    EXPECT_EQ(clicks(), before + 1) << "not at every repeat";
    EXPECT_GT(o->getRotation(), 0.0f);
}

TEST_F(OrnamentEditTest, LiftedElsewhereTheEditGoesOnUntilATouchBeginsElsewhere) {
    engine::Node* o = selectOne(4);
    HairDesignScene* d = design();
    press(3);
    fingerUp(kElsewhere);  // slid off the button and lifted
    wait(1.0);
    const float after1 = o->getRotation();
    EXPECT_GT(after1, 0.0f);

    // A second edit joins the first; both repeat.
    press(0);
    fingerUp(kElsewhere);
    const float scale = o->getScale();
    wait(1.0);
    EXPECT_GT(o->getRotation(), after1);
    EXPECT_LT(o->getScale(), scale);

    // Opening the colour panel slides the buttons out; the edits go on.
    tapNode(d->colorButtonMenu);
    wait(0.5);
    EXPECT_EQ(d->shrinkButton->getPositionX(), 1677.0f);
    const float turning = o->getRotation();
    wait(0.5);
    EXPECT_GT(o->getRotation(), turning);

    // A touch that begins away from the buttons stops all four.
    fingerDown(kElsewhere);
    for (auto edit : {&HairDesignScene::Clipart_Scale_In, &HairDesignScene::Clipart_Scale_Out,
                      &HairDesignScene::Clipart_Rotate_Left, &HairDesignScene::Clipart_Rotate_Right})
        EXPECT_FALSE(d->isScheduled(edit));
    fingerUp(kElsewhere);
    wait(0.3);
    const float stopped = o->getRotation();
    wait(1.0);
    EXPECT_EQ(o->getRotation(), stopped);
}

TEST_F(OrnamentEditTest, TouchingTheRepeatingButtonAgainKeepsOneRepeat) {
    engine::Node* o = selectOne(5);
    press(1);
    fingerUp(kElsewhere);
    wait(0.55);
    const float once = o->getScale();
    wait(1.0);
    const float perSecondAlone = o->getScale() - once;
    press(1);
    fingerUp(kElsewhere);
    const float again = o->getScale();
    wait(1.0);
    EXPECT_NEAR(o->getScale() - again, perSecondAlone, 0.03f) << "not twice as often";
}

TEST_F(OrnamentEditTest, ReleaseOnAnEditButtonStopsEveryActionOfTheSelectedOrnament) {
    showDesign(2);
    HairDesignScene* d = design();
    openList();
    place(0);
    tapListButton(1);  // a second ornament in its flight
    engine::Node* flying = ornament(1);
    wait(0.05);
    fingerDown(flying->getPosition());
    ASSERT_EQ(d->selectedOrnamentTag, kBase + 1);
    wait(0.25);  // the edit buttons are in, the flight goes on
    fingerUp(centreOf(d->shrinkButton));
    const Point stoppedAt = flying->getPosition();
    EXPECT_NE(stoppedAt, Point(400, 553));
    wait(1.0);
    EXPECT_EQ(flying->getPosition(), stoppedAt) << "the flight stops where it is";
}

TEST_F(OrnamentEditTest, NoSelectionNoEditAndNoButtonsBeforeTheList) {
    showDesign(1);
    HairDesignScene* d = design();
    fingerDown({677, 950});  // where the shrink button will stand
    fingerUp({677, 950});
    EXPECT_FALSE(d->isScheduled(&HairDesignScene::Clipart_Scale_In));
    offerClipArt();
    fingerDown({677, 950});
    EXPECT_FALSE(d->isScheduled(&HairDesignScene::Clipart_Scale_In));
    fingerUp({677, 950});

    tapNode(d->clipArtButtonMenu);
    engine::Node* o = place(0);
    ASSERT_EQ(d->selectedOrnamentTag, 0);
    for (auto edit : {&HairDesignScene::Clipart_Scale_In, &HairDesignScene::Clipart_Scale_Out,
                      &HairDesignScene::Clipart_Rotate_Left, &HairDesignScene::Clipart_Rotate_Right})
        (d->*edit)(0.1f);
    EXPECT_EQ(o->getNumberOfRunningActions(), 0u);
    // The buttons are parked outside the screen: no touch there reaches them.
    fingerDown({677, 950});
    EXPECT_FALSE(d->isScheduled(&HairDesignScene::Clipart_Scale_In));
    fingerUp({677, 950});
}

struct SlideCase {
    int style;
    std::size_t actionsWhileBothRun;
};

TEST_F(OrnamentEditTest, StyleFourStartsASlideWithoutStoppingTheOneBefore) {
    const SlideCase cases[] = {{1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 1}, {6, 1}};
    for (const SlideCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style);
        showDesign(c.style);
        HairDesignScene* d = design();
        openList();
        engine::Node* o = place(0);
        fingerDown(o->getPosition());  // slides in
        fingerUp(o->getPosition());
        wait(0.1);
        tapNode(d->deleteMenu);  // slides out about 0.1 s into the slide in
        const float turnedAt = d->shrinkButton->getPositionX();
        ASSERT_LT(turnedAt, 1677.0f);
        ASSERT_GT(turnedAt, 677.0f);
        for (engine::Sprite* b : editButtons())
            EXPECT_EQ(b->getNumberOfRunningActions(), c.actionsWhileBothRun);
        wait(0.1);
        // Either way the newer slide decides: half-way back from where it turned.
        for (engine::Sprite* b : editButtons())
            EXPECT_NEAR(b->getPositionX(), turnedAt + (1677.0f - turnedAt) / 2, 0.01f);
        wait(0.15);
        for (engine::Sprite* b : editButtons()) EXPECT_EQ(b->getPositionX(), 1677.0f);
        for (engine::Sprite* b : editButtons()) EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(OrnamentEditTest, StyleOneEndsItsReleaseWithItsOwnLogLine) {
    for (int style : kStyles) {
        SCOPED_TRACE(testing::Message() << "style " << style);
        selectOne(style);
        HairDesignScene* d = design();
        const int lines = logged("Objects_Move_Tag 2 :- 0");
        press(0);
        d->touchPoint = centreOf(d->shrinkButton);
        d->Clipart_Release();
        EXPECT_EQ(d->draggedOrnamentTag, 0);
        EXPECT_EQ(d->ornamentDragEnabled, 1);
        // Style 1 stops the edit in the first half; the others in the second.
        EXPECT_EQ(d->isScheduled(&HairDesignScene::Clipart_Scale_In), style != 1);
        EXPECT_EQ(logged("Objects_Move_Tag 2 :- 0"), lines + (style == 1 ? 1 : 0));
        d->Clipart_Release_EditButtons();
        EXPECT_FALSE(d->isScheduled(&HairDesignScene::Clipart_Scale_In));
        EXPECT_EQ(logged("Objects_Move_Tag 2 :- 0"), lines + (style == 1 ? 1 : 0));
    }
}

}  // namespace
