// The colour panel of the design scenes: its grid and colours, the closed
// panel every style builds, the pulsing colour bottle button, the states
// closed / open / closing under each of its inputs, tinting the hair, the
// timers' edge cases, bad cap tags, and the ornament controls it hides.
#include <functional>
#include <string>

#include "DecorFixture.h"

namespace {

using engine::Color3B;
using engine::Point;

// The helpers read the current scene through design() on each call, so they stay valid after a
// test shows another design. The buttons and caps are tapped where their menus stand, so what a
// tap does depends on how far the panel has opened or closed.
class ColorPanelTest : public DecorTest {
protected:
    void openPanel() { tapNode(design()->colorButtonMenu); }
    void tapCap(int i) { tapNode(design()->colorCapMenus[i]); }
    void tapClose() { tapNode(design()->colorCloseMenu); }
    // A running total that includes the sound of the opening itself. After one opening, a count of
    // 2 therefore means exactly one close has run.
    int clicks() const { return played("other button.mp3"); }
    engine::Sprite* hair() { return design()->hairSprite; }
    // Holds while the director has a next scene it has not yet switched to, so it must be read
    // straight after the input and before any wait.
    bool leaving() { return engine::Director::getInstance()->getNextScene() != nullptr; }
};

// The panel's grid as printed: tag, column, row, position, colour.
struct GridRow {
    int tag, column, row;
    float x, y;
    Color3B color;
};
// Written out as literals so that HairColorTable is compared with independent values. Tags run
// along the rows: tag 7 is column 7 % 5 + 1 = 3, row 7 / 5 + 1 = 2, at (370, 610).
constexpr GridRow kPrintedGrid[] = {
    {0, 1, 1, 120, 770, {226, 181, 43}},   {1, 2, 1, 250, 770, {253, 212, 164}},
    {2, 3, 1, 370, 770, {117, 50, 50}},    {3, 4, 1, 500, 770, {159, 96, 59}},
    {4, 5, 1, 630, 770, {254, 209, 255}},  {5, 1, 2, 120, 610, {80, 72, 72}},
    {6, 2, 2, 250, 610, {178, 99, 125}},   {7, 3, 2, 370, 610, {207, 131, 57}},
    {8, 4, 2, 500, 610, {112, 47, 47}},    {9, 5, 2, 630, 610, {255, 0, 255}},
    {10, 1, 3, 120, 450, {255, 167, 137}}, {11, 2, 3, 250, 450, {255, 174, 94}},
    {12, 3, 3, 370, 450, {149, 64, 65}},   {13, 4, 3, 500, 450, {255, 102, 137}},
    {14, 5, 3, 630, 450, {240, 137, 60}},  {15, 1, 4, 120, 290, {199, 21, 133}},
    {16, 2, 4, 250, 290, {216, 112, 147}}, {17, 3, 4, 370, 290, {129, 87, 64}},
    {18, 4, 4, 500, 290, {216, 191, 216}}, {19, 5, 4, 630, 290, {218, 112, 214}},
};

TEST(ColorTable, GridAndColoursAreThePrintedOnes) {
    // The columns are not evenly spaced (steps of 130, 120, 130 and 130), so they are listed. The
    // rows are even: row 4 lies at 770 - 160 * 3 = 290.
    constexpr float kColumnX[] = {120, 250, 370, 500, 630};
    // Ties the length of this list to the number of bottles, so that adding a bottle without a
    // printed row stops the build.
    static_assert(std::size(kPrintedGrid) == kColorBottleCount);
    for (const GridRow& r : kPrintedGrid) {
        SCOPED_TRACE(testing::Message() << "tag " << r.tag);
        EXPECT_EQ(r.column, r.tag % 5 + 1);
        EXPECT_EQ(r.row, r.tag / 5 + 1);
        EXPECT_EQ(HairColorTable[r.tag].position, Point(r.x, r.y));
        EXPECT_EQ(HairColorTable[r.tag].position, Point(kColumnX[r.column - 1], 770 - 160 * (r.row - 1)));
        EXPECT_EQ(HairColorTable[r.tag].color, r.color);
    }
    // -1 and 20 are the nearest tags outside the valid range of 0 to 19.
    for (int tag : {-1, 20, 999999}) EXPECT_FALSE(isColorTag(tag)) << tag;
    for (int tag : {0, 19}) EXPECT_TRUE(isColorTag(tag)) << tag;
}

TEST_F(ColorPanelTest, EveryStyleBuildsTheSameClosedPanelAndButton) {
    for (int style : kStyles) {
        SCOPED_TRACE(testing::Message() << "style " << style);
        showDesign(style);
        HairDesignScene* d = design();
        ASSERT_NE(d->colorPopupLayer, nullptr);

        engine::Layer* panel = d->colorPopupLayer;
        EXPECT_EQ(panel->getParent(), d);
        EXPECT_EQ(panel->getLocalZOrder(), 800000);
        // A closed panel is not removed or hidden but scaled to zero. Its children exist from the
        // start and can be checked without opening it.
        EXPECT_EQ(panel->getScaleX(), 0.0f);
        EXPECT_EQ(panel->getScaleY(), 0.0f);
        EXPECT_EQ(panel->getPosition(), Point(0, 115));
        // It scales about the middle of the window-sized layer.
        EXPECT_EQ(panel->getContentSize(), engine::Size(768, 1024));
        EXPECT_EQ(panel->getAnchorPoint(), Point(0.5f, 0.5f));

        engine::Sprite* backdrop = d->colorPopupBackdrop;
        EXPECT_EQ(pictureOf(backdrop), "black_bg.png");
        EXPECT_EQ(backdrop->getParent(), d);
        // Backdrop and panel are siblings, so their orders compare directly: the backdrop at 500
        // covers the colour button at 0 and stays beneath the panel at 800000.
        EXPECT_EQ(backdrop->getLocalZOrder(), 500);
        EXPECT_FALSE(backdrop->isVisible());
        EXPECT_EQ(backdrop->getPosition(), Point(384, 644));
        EXPECT_FLOAT_EQ(backdrop->getScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(backdrop->getScaleY(), 1.25f);

        // Frame, close menu, twenty bottle menus, twenty cap menus, in that order.
        const auto& children = panel->getChildren();
        // 1 + 1 + 20 + 20 = 42, which puts bottle i at index 2 + i and cap i at 22 + i. Bottle 7
        // is child 9 and its cap child 29.
        ASSERT_EQ(children.size(), 42u);
        EXPECT_EQ(children[0], d->colorPopupFrame);
        EXPECT_EQ(pictureOf(d->colorPopupFrame), "color_popup.png");
        EXPECT_EQ(d->colorPopupFrame->getPosition(), Point(384, 512));
        EXPECT_EQ(children[1], d->colorCloseMenu);
        EXPECT_EQ(d->colorCloseMenu->getPosition(), Point(682, 950));
        EXPECT_EQ(pictureOf(d->colorCloseItem->getNormalImage()), "menu_CLOSE.png");
        EXPECT_EQ(pictureOf(d->colorCloseItem->getSelectedImage()), "menu_CLOSE.png");
        for (int i = 0; i < kColorBottleCount; ++i) {
            SCOPED_TRACE(testing::Message() << "bottle " << i);
            EXPECT_EQ(children[2 + i], d->colorBottleMenus[i]);
            EXPECT_EQ(children[22 + i], d->colorCapMenus[i]);
            EXPECT_EQ(d->colorBottleMenus[i]->getPosition(), HairColorTable[i].position);
            EXPECT_EQ(d->colorCapMenus[i]->getPosition(), HairColorTable[i].position);
            // The tag is the index into HairColorTable and is what Color_Select goes by, so bottle
            // and cap of one colour must carry the same one.
            EXPECT_EQ(d->colorBottles[i]->getTag(), i);
            EXPECT_EQ(d->colorCaps[i]->getTag(), i);
            EXPECT_EQ(d->colorBottles[i]->getColor(), HairColorTable[i].color);
            EXPECT_EQ(d->colorBottles[i]->getNormalImage()->getDisplayedColor(),
                      HairColorTable[i].color)
                << "the item passes its tint on to its picture";
            // Only the bottle shows the colour; its cap keeps the picture's own shades.
            EXPECT_EQ(d->colorCaps[i]->getColor(), Color3B::white());
            EXPECT_EQ(pictureOf(d->colorBottles[i]->getNormalImage()), "greyscale-bottle.png");
            EXPECT_EQ(pictureOf(d->colorCaps[i]->getNormalImage()), "bottle-cap.png");
        }
        EXPECT_EQ(d->colorPopupFrame->getLocalZOrder(), 0);

        EXPECT_EQ(d->colorButtonMenu->getParent(), d);
        EXPECT_EQ(d->colorButtonMenu->getLocalZOrder(), 0);
        EXPECT_EQ(d->colorButtonMenu->getPosition(), Point(685, 400));
        EXPECT_TRUE(d->colorButtonMenu->isVisible());
        EXPECT_EQ(pictureOf(d->colorButton->getNormalImage()), "colour-bottle.png");
        EXPECT_EQ(d->Color_Flag, 0);
        // Zero is also the tag of the first bottle, so this value alone does not tell an unused
        // panel from a pick of bottle 0.
        EXPECT_EQ(d->selectedColor, 0);

        // The middle of the panel, its fixed point, lies at (384, 627) of the layer.
        expectNear(panel->convertToWorldSpace(Point(384, 512)), d->convertToWorldSpace(Point(384, 627)),
                   1e-3f, "the panel's fixed point");
    }
}

TEST_F(ColorPanelTest, CapLiesOnItsBottleAndTakesTheTapsThatFallOnIt) {
    showDesign(1);
    HairDesignScene* d = design();
    openPanel();
    wait(0.6);
    // Kept to show that the scene's own tint differs from colour 7, so the match below must come
    // from the pick.
    const Color3B before = hair()->getColor();
    // A tap on bottle 7's centre is the cap's: the cap is added after the bottle.
    tapNode(d->colorBottleMenus[7]);
    EXPECT_EQ(d->selectedColor, 7);
    EXPECT_EQ(hair()->getColor(), Color3B(207, 131, 57));
    EXPECT_NE(before, hair()->getColor());
}

TEST_F(ColorPanelTest, ButtonPulsesWithOneWaitUntilThePanelFirstOpens) {
    showDesignDrawing(4, 0.5);  // every cycle waits 2.5 s
    HairDesignScene* d = design();
    // One cycle lasts 4.5 s: 2.5 s of waiting, 1 s up to 1.2 and 1 s back. The second wait runs
    // from 4.5 to 7.0 s, so 6.9 s still shows 1.0 and the next peak comes at 8.0 s.
    const struct {
        double second;
        float scale;
    } expected[] = {{1.0, 1.0f}, {2.5, 1.0f}, {3.0, 1.1f}, {3.5, 1.2f}, {4.0, 1.1f},
                    {4.5, 1.0f}, {6.9, 1.0f}, {7.5, 1.1f}, {8.0, 1.2f}, {9.0, 1.0f}};
    for (const auto& e : expected) {
        at(e.second);
        EXPECT_NEAR(d->colorButton->getScaleX(), e.scale, 0.01) << e.second << " s";
        EXPECT_NEAR(d->colorButton->getScaleY(), e.scale, 0.01) << e.second << " s";
    }
    at(10.5);  // part-way up
    openPanel();
    // The pulse stops; the button bounces 0.9, 1, 0.9, 1 in 0.2 s steps.
    at(10.5 + 0.2);
    EXPECT_NEAR(d->colorButton->getScaleX(), 0.9f, 0.01);
    // Four steps of 0.2 s end at 0.8 s; the extra 0.05 s leaves room for whole frames.
    at(10.5 + 0.85);
    EXPECT_NEAR(d->colorButton->getScaleX(), 1.0f, 0.001);
    // No action left means the repeating pulse itself was stopped, not just covered by the bounce.
    EXPECT_EQ(d->colorButton->getNumberOfRunningActions(), 0u);
    tapClose();
    at(20);
    EXPECT_EQ(d->colorButton->getScaleX(), 1.0f) << "the pulse does not come back";
}

// --- the panel's states under each input ----------------------------------------

enum class State { Closed, Open, Closing };
// The first four arrive as real taps or the back key; CloseTimer calls the scheduled method
// directly. Failure messages print these as numbers, so "state 2, input 3" means Closing with
// BackKey.
enum class Input { ColourButton, Cap, CloseButton, BackKey, CloseTimer };

// One row of the table: a state, an input, and what must hold at two moments. When the scene is
// being left, the later fields are not checked and their values mean nothing.
struct StateCase {
    State state;
    Input input;
    // Right after the input.
    int flag;
    bool backdrop;
    // Counted from just before the input, so the sounds of opening the panel and of the first
    // close are left out.
    int clicks;
    bool leaves;
    // 1.2 s later (unless the scene is left).
    float scaleLater;
    int flagLater;
    int clicksLater;
    // Compared right after the input, not with the later values, because a pick tints the hair at
    // once.
    bool tinted;
};

TEST_F(ColorPanelTest, StatesAnswerEachInputAsTheirTableSays) {
    // Color_Flag is 1 from the opening until the close has finished, which is why the colour
    // button does nothing in Open and Closing. A cap shows 0 clicks at first and 1 later, since
    // its close comes after a delay. The back key closes an open panel but leaves the scene when
    // the panel is closed or already closing.
    const StateCase cases[] = {
        {State::Closed, Input::ColourButton, 1, true, 1, false, 1, 1, 1, false},
        {State::Closed, Input::Cap, 0, false, 0, false, 0, 0, 0, false},
        {State::Closed, Input::CloseButton, 0, false, 0, false, 0, 0, 0, false},
        {State::Closed, Input::BackKey, 0, false, 0, true, 0, 0, 0, false},
        {State::Closed, Input::CloseTimer, 0, false, 0, false, 0, 0, 0, false},
        {State::Open, Input::ColourButton, 1, true, 0, false, 1, 1, 0, false},
        {State::Open, Input::Cap, 1, true, 0, false, 0, 0, 1, true},
        {State::Open, Input::CloseButton, 1, false, 1, false, 0, 0, 1, false},
        {State::Open, Input::BackKey, 1, false, 1, false, 0, 0, 1, false},
        {State::Open, Input::CloseTimer, 1, false, 1, false, 0, 0, 1, false},
        {State::Closing, Input::ColourButton, 1, false, 0, false, 0, 0, 0, false},
        {State::Closing, Input::Cap, 1, false, 0, false, 0, 0, 1, true},
        {State::Closing, Input::CloseButton, 1, false, 1, false, 0, 0, 1, false},
        {State::Closing, Input::BackKey, 1, false, 0, true, 0, 0, 0, false},
        {State::Closing, Input::CloseTimer, 1, false, 1, false, 0, 0, 1, false},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << static_cast<int>(c.state) << ", input "
                                        << static_cast<int>(c.input));
        // A new scene for every row, so that no tint, flag or pending close carries over from the
        // row before.
        showDesign(2);
        HairDesignScene* d = design();
        const Color3B startTint = hair()->getColor();
        if (c.state != State::Closed) {
            openPanel();
            wait(0.6);
        }
        if (c.state == State::Closing) {
            tapClose();
            // Early enough that the shrinking panel still takes taps on its caps and close button,
            // and well before the flag is reset at 0.6 s.
            wait(0.1);  // the panel is drawn at about 0.8 of its size
        }
        const int before = clicks();
        switch (c.input) {
            case Input::ColourButton: openPanel(); break;
            case Input::Cap: tapCap(7); break;
            case Input::CloseButton: tapClose(); break;
            case Input::BackKey: rt().keyBack(); break;
            // The argument stands for the elapsed time a timer passes in, here the 0.4 s delay
            // after a pick.
            case Input::CloseTimer: d->Color_Close(0.4f); break;
        }
        EXPECT_EQ(d->Color_Flag, c.flag);
        EXPECT_EQ(d->colorPopupBackdrop->isVisible(), c.backdrop);
        EXPECT_EQ(clicks() - before, c.clicks);
        EXPECT_EQ(leaving(), c.leaves);
        // The remaining checks wait and then read d, which makes sense only while this scene stays
        // the current one.
        if (c.leaves) continue;
        EXPECT_EQ(hair()->getColor() != startTint, c.tinted);
        // Longer than the slowest path, a pick: 0.4 s until the close and 0.6 s more until the
        // flag is reset, 1.0 s in all.
        wait(1.2);
        EXPECT_NEAR(d->colorPopupLayer->getScaleX(), c.scaleLater, 1e-4);
        EXPECT_EQ(d->Color_Flag, c.flagLater);
        EXPECT_EQ(clicks() - before, c.clicksLater);
        EXPECT_FALSE(leaving());
    }
}

TEST_F(ColorPanelTest, APickTintsPulsesLogsAndClosesTheLockedPanelLater) {
    showDesign(3);
    HairDesignScene* d = design();
    openPanel();
    wait(0.6);
    // Later waits are worked out from this moment, so the time spent in taps and short waits does
    // not add up and blur the narrow checks around 0.4 s and 1.0 s.
    const double pick = now();
    tapCap(7);
    EXPECT_EQ(d->selectedColor, 7);
    EXPECT_EQ(logged("7"), 1);
    EXPECT_EQ(hair()->getColor(), Color3B(207, 131, 57));
    EXPECT_EQ(clicks(), 1) << "a pick plays nothing itself";
    wait(0.1);
    for (engine::Node* n : {static_cast<engine::Node*>(d->colorBottles[7]), static_cast<engine::Node*>(d->colorCaps[7])}) {
        EXPECT_GT(n->getScaleX(), 1.0f);
        // Both axes must grow alike, so the pulse does not distort the picture.
        EXPECT_NEAR(n->getScaleX() / n->getScaleY(), 1.0f, 1e-4);
    }
    EXPECT_EQ(d->colorBottles[6]->getScaleX(), 1.0f);
    wait(pick + 0.38 - now());
    EXPECT_TRUE(d->colorPopupBackdrop->isVisible());
    wait(0.05);
    EXPECT_FALSE(d->colorPopupBackdrop->isVisible()) << "closes 0.4 s after the pick";
    EXPECT_EQ(clicks(), 2);
    // The reset is due 0.4 + 0.6 = 1.0 s after the pick; it is checked just before, at 0.98 s, and
    // again at about 1.03 s.
    wait(pick + 0.4 + 0.58 - now());
    EXPECT_EQ(d->Color_Flag, 1);
    wait(0.05);
    EXPECT_EQ(d->Color_Flag, 0);
    for (engine::Node* n : {static_cast<engine::Node*>(d->colorBottles[7]), static_cast<engine::Node*>(d->colorCaps[7])})
        EXPECT_EQ(n->getScale(), 1.0f) << "ends at its normal scale";
}

TEST_F(ColorPanelTest, TwoCapsWithinTheDelayGiveTheSecondColourAndOneClose) {
    showDesign(6);
    HairDesignScene* d = design();
    openPanel();
    wait(0.6);
    const double first = now();
    tapCap(3);
    wait(0.15);
    tapCap(12);
    EXPECT_EQ(logged("3"), 1);
    EXPECT_EQ(logged("12"), 1);
    EXPECT_EQ(d->selectedColor, 12);
    EXPECT_EQ(hair()->getColor(), HairColorTable[12].color);
    for (int i : {3, 12}) EXPECT_GT(d->colorCaps[i]->getNumberOfRunningActions(), 0u) << i;
    // The close keeps the time set by the first pick. Had the second pick at 0.15 s restarted the
    // delay, the backdrop would still be up until 0.55 s.
    wait(first + 0.43 - now());
    EXPECT_FALSE(d->colorPopupBackdrop->isVisible());
    wait(1.0);
    EXPECT_EQ(clicks(), 2) << "the open and one close";
    EXPECT_EQ(d->Color_Flag, 0);
}

TEST_F(ColorPanelTest, TheSameCapTwiceRestartsItsPulseAndKeepsTheColour) {
    showDesign(1);
    HairDesignScene* d = design();
    openPanel();
    wait(0.6);
    tapCap(15);
    wait(0.1);
    tapCap(15);
    EXPECT_EQ(hair()->getColor(), HairColorTable[15].color);
    wait(1.0);
    // The second pulse begins while the first is part-way, so this checks that the cap returns to
    // 1.0 and does not keep some of the interrupted growth.
    EXPECT_EQ(d->colorCaps[15]->getScaleX(), 1.0f);
    EXPECT_EQ(d->colorBottles[15]->getScaleY(), 1.0f);
}

TEST_F(ColorPanelTest, CloseAfterAPickRunsTwiceWithOneReset) {
    showDesign(5);
    HairDesignScene* d = design();
    openPanel();
    wait(0.6);
    tapCap(1);
    wait(0.1);
    const double firstClose = now();
    tapClose();
    EXPECT_EQ(clicks(), 2);
    // The pick's close is due about 0.3 s after the tap on the close button, so this wait passes
    // it. The three clicks are the opening, the tapped close and the pick's close.
    wait(0.4);
    EXPECT_EQ(clicks(), 3) << "the pick's close runs again in full";
    // The second close, about 0.3 s in, would move the reset to about 0.9 s if it started the
    // timer again; the flag must still clear at 0.6 s.
    wait(firstClose + 0.58 - now());
    EXPECT_EQ(d->Color_Flag, 1);
    wait(0.05);
    EXPECT_EQ(d->Color_Flag, 0) << "0.6 s after the first close";
}

TEST_F(ColorPanelTest, ClosingAgainDuringTheZoomOutKeepsTheResetTime) {
    showDesign(2);
    HairDesignScene* d = design();
    openPanel();
    wait(0.6);
    const double firstClose = now();
    tapClose();
    wait(0.3);
    tapClose();  // drawn at about 0.4 of its size
    EXPECT_EQ(clicks(), 3);
    // The second close at 0.3 s sends the panel out again but must not push the reset from 0.6 s
    // to 0.9 s.
    wait(firstClose + 0.58 - now());
    EXPECT_EQ(d->Color_Flag, 1);
    wait(0.05);
    EXPECT_EQ(d->Color_Flag, 0);
}

TEST_F(ColorPanelTest, AStaleCloseShutsAPanelReopenedMeanwhile) {
    showDesign(2);
    HairDesignScene* d = design();
    openPanel();
    wait(0.6);
    // Counted from this close: the pick comes at 0.3 s, the flag clears at 0.6 s, the panel
    // reopens at about 0.62 s, and the pick's close fires at about 0.7 s into the new opening.
    const double close = now();
    tapClose();
    wait(0.3);
    const double pick = now();
    tapCap(9);  // during the zoom-out: tints, and closes again 0.4 s later
    EXPECT_EQ(hair()->getColor(), HairColorTable[9].color);
    wait(close + 0.62 - now());
    // Both conditions are needed for the case to mean anything: with the flag still set the colour
    // button would be ignored, and after the pick's 0.4 s there would be no pending close left to
    // meet the new opening.
    ASSERT_EQ(d->Color_Flag, 0);
    ASSERT_LT(now(), pick + 0.4);
    openPanel();
    EXPECT_TRUE(d->colorPopupBackdrop->isVisible());
    wait(pick + 0.43 - now());
    EXPECT_FALSE(d->colorPopupBackdrop->isVisible()) << "the pick's close shuts the new opening";
    // The panel was shut only moments ago, so its own reset, 0.6 s after that close, is still to
    // come.
    EXPECT_EQ(d->Color_Flag, 1);
}

TEST_F(ColorPanelTest, TintStaysOnLaterPicturesAndANewSceneStartsOver) {
    showDesign(1);
    openPanel();
    wait(0.6);
    tapCap(2);
    hair()->setTexture("Hair_Design1_2.png");
    hair()->setTexture("Hair_Design1_3.png");
    EXPECT_EQ(hair()->getColor(), HairColorTable[2].color);
    // The pick needs 1.0 s to close the panel and clear the flag; before that the colour button
    // would not open it again.
    wait(1.5);
    openPanel();
    wait(0.6);
    tapCap(18);
    EXPECT_EQ(hair()->getColor(), HairColorTable[18].color) << "replaced, not mixed";

    showDesign(1);
    // Each style's profile sets its own starting tint, so the check reads it from there and does
    // not assume white.
    EXPECT_EQ(design()->hairSprite->getColor(), design()->profile->startTint);
    EXPECT_EQ(design()->selectedColor, 0);
}

TEST_F(ColorPanelTest, CapTagsOutsideTheTableIndexNothing) {
    showDesign(3);
    HairDesignScene* d = design();
    openPanel();
    wait(0.6);
    tapCap(4);
    const Color3B tint = hair()->getColor();
    // Lets the close set off by cap 4 run out, so that a close found scheduled at the end could
    // only come from the bad tags.
    wait(1.2);
    openPanel();
    wait(0.6);
    engine::Node* stranger = engine::Node::create();
    // 20 is the first tag past the table's end, and INVALID_TAG is what a node without a tag of
    // its own carries.
    for (int tag : {engine::Node::INVALID_TAG, 20, 21, 999999}) {
        SCOPED_TRACE(tag);
        stranger->setTag(tag);
        d->Color_Select(stranger);
        EXPECT_EQ(logged("Color_Select: no colour for tag " + std::to_string(tag)), 1);
    }
    // A null sender must leave the colour, the tint and the open panel as they were, just like a
    // bad tag.
    d->Color_Select(nullptr);
    EXPECT_EQ(d->selectedColor, 4);
    EXPECT_EQ(hair()->getColor(), tint);
    // A rejected tag must not start the delayed close either, or the panel would shut without a
    // colour having been picked.
    EXPECT_FALSE(d->isScheduled(&HairDesignScene::Color_Close));
    EXPECT_TRUE(d->colorPopupBackdrop->isVisible());
}

// --- the ornament controls while the panel is up -------------------------------

TEST_F(ColorPanelTest, OpeningInDecoratingParksTheEditButtonsAndClosingBringsThemBack) {
    showDesign(2);
    HairDesignScene* d = design();
    openList();
    engine::Node* placed = place(0);
    ASSERT_NE(placed, nullptr);
    // Touching a placed ornament selects it and slides the edit buttons in to x 677.
    fingerDown(centreOf(placed));
    fingerUp(centreOf(placed));
    wait(0.3);
    for (engine::Sprite* b : editButtons()) EXPECT_EQ(b->getPositionX(), 677.0f);

    openPanel();
    EXPECT_FALSE(d->deleteMenu->isVisible());
    wait(0.3);
    // Parked means moved 1000 units to the right, from 677 to 1677, well outside the 768-wide
    // layer; the buttons are not made invisible.
    for (engine::Sprite* b : editButtons()) EXPECT_EQ(b->getPositionX(), 1677.0f);
    EXPECT_TRUE(d->ornamentListLayer->isVisible()) << "the list stays";

    // Touching the ornament with the panel open brings them in at once.
    fingerDown(centreOf(placed));
    fingerUp(centreOf(placed));
    wait(0.3);
    for (engine::Sprite* b : editButtons()) EXPECT_EQ(b->getPositionX(), 677.0f);
    tapClose();
    EXPECT_TRUE(d->deleteMenu->isVisible());
    wait(0.3);
    for (engine::Sprite* b : editButtons()) EXPECT_EQ(b->getPositionX(), 677.0f);

    // After a clear only the delete button comes back.
    wait(0.5);
    tapNode(d->deleteMenu);
    wait(0.3);
    // The clear sets this flag, and it is what the second half rests on: closing the panel must
    // not slide the edit buttons in while it is set.
    ASSERT_TRUE(d->editButtonsHidden);
    openPanel();
    wait(0.6);
    tapClose();
    EXPECT_TRUE(d->deleteMenu->isVisible());
    wait(0.3);
    for (engine::Sprite* b : editButtons()) EXPECT_EQ(b->getPositionX(), 1677.0f);
}

TEST_F(ColorPanelTest, OutsideDecoratingOpeningAndClosingLeaveTheOrnamentControlsAlone) {
    showDesign(4);
    HairDesignScene* d = design();
    openPanel();
    wait(0.1);
    // Called directly so that the offer arrives while the panel is up, without waiting for the
    // scene to reach that point itself.
    d->Show_ClipArt();  // the tab slides in beneath the open panel
    wait(0.55);
    EXPECT_EQ(d->designPhase, HairDesignScene::PhaseClipArtOffered);
    EXPECT_EQ(d->clipArtTab->getPosition(), Point(80, 512));
    tapNode(d->clipArtButtonMenu);
    EXPECT_EQ(d->designPhase, HairDesignScene::PhaseClipArtOffered) << "the button waits";
    tapClose();
    // Only 0.3 s into the close Color_Flag is still 1, so the tab's button goes on ignoring taps
    // although the backdrop has gone.
    wait(0.3);
    tapNode(d->clipArtButtonMenu);
    EXPECT_EQ(d->designPhase, HairDesignScene::PhaseClipArtOffered) << "until 0.6 s after";
    // 0.3 + 0.35 = 0.65 s after the close, just past the reset at 0.6 s, so the same tap now
    // starts decorating.
    wait(0.35);
    tapNode(d->clipArtButtonMenu);
    EXPECT_EQ(d->designPhase, HairDesignScene::PhaseDecorating);
}

}  // namespace
