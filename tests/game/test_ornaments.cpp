// The ornaments of a finished style: the clip-art tab and its offer, the
// ornament list and its controls as built, placing with the flight and the
// pick lock, picking (the newest wins), the drag box of each style, clearing,
// lookups of tags that no child has, a list that cannot be made, and the
// colour panel holding the list and the delete button off.
#include <string>

#include "DecorFixture.h"

namespace {

using engine::Point;

// The n-th placement of a showing, counted from 0, carries the tag kBase + n. The tests find
// ornaments by that sum, so a change in how placements are numbered breaks them all over.
constexpr int kBase = HairDesignScene::OrnamentTagBase;

// The sound counts start anew with each shown style: the tab test below expects no scroll sound in
// each round of its loop, after the round before has played one.
class OrnamentTest : public DecorTest {
protected:
    // A running total that includes the click of opening the list, so tests note it before a step
    // and compare the difference.
    int clicks() const { return played("other button.mp3"); }
    int pops() const { return played("Accesories Pop up.mp3"); }
    // The list's menu: the sliding layer's child tagged 0.
    MenuPanel* listMenu() {
        // The cast gives null when the child is absent or of another type, so callers assert the
        // result. The layer itself must exist before this is called.
        return dynamic_cast<MenuPanel*>(design()->ornamentListLayer->getChildByTag(0));
    }
    // A finger that presses and lifts at one layer point through the blocks.
    void touchAt(Point p) {
        fingerDown(p);
        fingerUp(p);
    }
};

// --- the clip-art tab ----------------------------------------------------------

TEST_F(OrnamentTest, TabSlidesInThreeSecondsAfterTheFinishAndTheBurstStops) {
    for (int style : kStyles) {
        SCOPED_TRACE(testing::Message() << "style " << style);
        showDesignDrawing(style, 0.25);  // the button waits 2.25 s per cycle
        HairDesignScene* d = design();
        // Kept to show that finishing does not change the phase at once: it must still be the same
        // 2.95 s later.
        const int phase = d->designPhase;
        d->HairDesign_Completed();
        // Later waits are worked out from this mark as target minus now(), so the rounding of
        // single waits to whole frames does not add up over the test.
        const double finish = now();
        EXPECT_TRUE(d->finishParticles->isActive());
        // Just short of the three seconds: the tab must still be parked off the left edge and the
        // scroll sound unheard.
        wait(2.95);
        EXPECT_EQ(d->designPhase, phase);
        EXPECT_EQ(d->clipArtTab->getPosition(), Point(-2000, 512));
        EXPECT_EQ(played("Scroll Up and Down.mp3"), 0);
        // 0.02 s past the mark leaves room for one frame of 1/60 s, about 0.017 s, in which the
        // timer can fire.
        wait(finish + 3.02 - now());
        EXPECT_EQ(d->designPhase, HairDesignScene::PhaseClipArtOffered);
        EXPECT_EQ(played("Scroll Up and Down.mp3"), 1);
        EXPECT_FALSE(d->finishParticles->isActive()) << "the burst stops emitting";
        // About half a second after the offer the slide must be over, with the tab and its button
        // exactly at their resting points.
        wait(finish + 3.55 - now());
        EXPECT_EQ(d->clipArtTab->getPosition(), Point(80, 512));
        EXPECT_EQ(d->clipArtButtonMenu->getPosition(), Point(60, 512));

        // The pulse: grow 1 s, shrink 1 s, after the same wait every cycle.
        const double offer = finish + 3.0 + 1.0 / 60;
        // One cycle is 2.25 s of waiting, 1 s of growing to 1.2 and 1 s of shrinking, 4.25 s in
        // all. So 2.2 is still in the wait, 2.75 is halfway up (1.1), 3.25 is the top and 4.25 is
        // back at 1.0. The second wait ends at 4.25 + 2.25 = 6.5, which puts 6.45, 7.0 and 7.5 at
        // the same three places of the next cycle.
        const struct {
            double after;
            float scale;
        } pulse[] = {{2.2, 1.0f}, {2.75, 1.1f}, {3.25, 1.2f}, {4.25, 1.0f},
                     {6.45, 1.0f}, {7.0, 1.1f}, {7.5, 1.2f}};
        // The times must rise from row to row, because each wait is the distance from now to the
        // next row.
        for (const auto& p : pulse) {
            wait(offer + p.after - now());
            EXPECT_NEAR(d->clipArtButton->getScaleX(), p.scale, 0.01) << p.after;
            EXPECT_NEAR(d->clipArtButton->getScaleY(), p.scale, 0.01) << p.after;
        }
    }
}

TEST_F(OrnamentTest, PulseWaitsBetweenTwoAndThreeSeconds) {
    // The two ends of the random draw: the wait is 2 s plus the draw, so 0.0 gives 2 s and 1.0
    // gives 3 s.
    for (double u : {0.0, 1.0}) {
        SCOPED_TRACE(testing::Message() << "draw " << u);
        showDesignDrawing(1, u);
        HairDesignScene* d = design();
        // Called directly, which makes the offer at once and skips the three seconds after a
        // finish.
        d->Show_ClipArt();
        const double offer = now();
        wait(2.0 + u - 0.05);
        EXPECT_EQ(d->clipArtButton->getScaleX(), 1.0f);
        // Half a second into the growth of 0.2 per second, hence 1.1. Together with the check 0.05
        // s before the wait ends, this pins the start of the pulse from both sides.
        wait(offer + 2.0 + u + 0.5 - now());
        EXPECT_NEAR(d->clipArtButton->getScaleX(), 1.1f, 0.01);
    }
}

TEST_F(OrnamentTest, ButtonTappedWhileSlidingJumpsAwayAndOpensTheList) {
    showDesign(3);
    HairDesignScene* d = design();
    d->Show_ClipArt();
    // Short enough that the tab is still on its way in when the finger comes down.
    wait(0.25);
    // The finger stays on the moving button for the frame of the tap.
    const Point down = viewOf(d->clipArtButtonMenu);
    rt().touchDown(down.x, down.y);
    rt().step(1);
    // The position is read again because the button has moved during the frame. Lifting at the old
    // point could miss it, and the tap might not count.
    const Point up = viewOf(d->clipArtButtonMenu);
    rt().touchUp(up.x, up.y);
    EXPECT_EQ(d->designPhase, HairDesignScene::PhaseDecorating);
    EXPECT_EQ(d->clipArtTab->getPosition(), Point(-2000, 452));
    EXPECT_EQ(d->clipArtButtonMenu->getPosition(), Point(-2000, 224));
    // Long enough for the slide to have reached x = 80 if it were still running, so an unchanged
    // position proves that it was stopped and not merely overridden for a moment.
    wait(1.0);
    EXPECT_EQ(d->clipArtTab->getPosition(), Point(-2000, 452)) << "the slide is stopped";
    EXPECT_GT(d->clipArtButton->getNumberOfRunningActions(), 0u) << "the pulse goes on out there";
}

// --- the list and its controls --------------------------------------------------

TEST_F(OrnamentTest, ListAndControlsAreBuiltAsTheirTableSays) {
    showDesign(2);
    HairDesignScene* d = design();
    offerClipArt();
    const int clicksBefore = clicks();
    tapNode(d->clipArtButtonMenu);
    EXPECT_EQ(clicks(), clicksBefore + 1);
    EXPECT_EQ(d->designPhase, HairDesignScene::PhaseDecorating);

    EXPECT_EQ(pictureOf(d->clipArtPanel), "ClipArt_Panel.png");
    EXPECT_EQ(d->clipArtPanel->getParent(), d);
    EXPECT_EQ(d->clipArtPanel->getPosition(), Point(50, 540));
    EXPECT_EQ(d->clipArtPanel->getLocalZOrder(), 0);

    SlidingLayer* list = d->ornamentListLayer;
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getParent(), d);
    EXPECT_EQ(list->getLocalZOrder(), 20);
    EXPECT_EQ(list->getPositionX(), 60.0f);
    EXPECT_EQ(list->getColorAlpha(), 0);
    // The rectangle's top edge is 220 + 855 = 1075, the height at which the list comes to rest in
    // the next test.
    EXPECT_EQ(list->getVisibleRect(), engine::Rect(0, 220, 150, 855));
    MenuPanel* menu = listMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getContentSize(), engine::Size(80, 900));

    // Asserted, not just expected, because the loop below indexes both vectors up to 9.
    ASSERT_EQ(d->ornamentButtons.size(), 10u);
    ASSERT_EQ(d->ornamentItems.size(), 10u);
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(testing::Message() << "slot " << k);
        engine::MenuItemImage* b = d->ornamentButtons[k];
        EXPECT_EQ(d->ornamentItems[k], b);
        EXPECT_EQ(b->getParent(), menu);
        // Tags count from 1 while slots and z orders count from 0: slot 0 has tag 1 and the
        // picture ClipArt_Use1.png. Tag 0 is the one listMenu() looks up for the menu itself, a
        // level higher.
        EXPECT_EQ(b->getTag(), k + 1);
        EXPECT_EQ(b->getLocalZOrder(), k);
        EXPECT_EQ(b->getPositionX(), 0.0f);
        const std::string picture = "ClipArt_Use" + std::to_string(k + 1) + ".png";
        EXPECT_EQ(pictureOf(b->getNormalImage()), picture);
        EXPECT_EQ(pictureOf(b->getSelectedImage()), picture);
        // Slots 8 and 9 are built like the others but at scale 0, so they take up no area on the
        // screen.
        EXPECT_FLOAT_EQ(b->getScaleX(), k < 8 ? 0.8f : 0.0f);
        EXPECT_FLOAT_EQ(b->getScaleY(), k < 8 ? 0.8f : 0.0f);
        // Slot 0 has no button before it, and the two at scale 0 are left out of the spacing
        // check. Between the rest, positions fall by 64 + 5 = 69 per slot.
        if (k > 0 && k < 8) {
            EXPECT_FLOAT_EQ(d->ornamentButtons[k - 1]->getPositionY() - b->getPositionY(), 64 + 5)
                << "one column downwards, 5 apart";
        }
    }
    EXPECT_EQ(d->nextItemTag, 11);

    EXPECT_EQ(pictureOf(d->listUpArrow), "panel_up.png");
    EXPECT_EQ(d->listUpArrow->getPosition(), Point(53, 945));
    EXPECT_EQ(d->listDownArrowMenu->getPosition(), Point(53, 107));
    EXPECT_EQ(pictureOf(d->listDownArrow->getNormalImage()), "panel_down.png");
    // The casts give both arrows one common pointer type, without which the braced list would not
    // compile.
    for (engine::Node* arrow : {static_cast<engine::Node*>(d->listUpArrow),
                                static_cast<engine::Node*>(d->listDownArrowMenu)}) {
        EXPECT_FALSE(arrow->isVisible());
        EXPECT_EQ(arrow->getLocalZOrder(), 98);
    }
    EXPECT_EQ(pictureOf(d->listOverlay), "Phase2_SlidingDummy_Iphone.png");
    EXPECT_EQ(d->listOverlay->getPosition(), Point(332, 643));
    EXPECT_EQ(d->listOverlay->getLocalZOrder(), 98);
    EXPECT_FLOAT_EQ(d->listOverlay->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(d->listOverlay->getScaleY(), 1.13f);

    EXPECT_EQ(d->deleteMenu->getPosition(), Point(60, 150));
    EXPECT_EQ(d->deleteMenu->getLocalZOrder(), 500);
    EXPECT_FALSE(d->deleteMenu->isEnabled());
    EXPECT_FALSE(d->deleteButton->isEnabled());
    EXPECT_EQ(d->deleteButton->getOpacity(), 150);
    EXPECT_EQ(pictureOf(d->deleteButton->getNormalImage()), "menu_DELETE.png");

    // The four edit buttons start in one column at x = 1677, 130 apart from 950 down to 560. That
    // is their hidden place: picking an ornament brings them 1000 to the left, to x = 677, and
    // clearing sends them back.
    const struct {
        engine::Sprite* button;
        const char* picture;
        float y;
    } edits[] = {{d->shrinkButton, "Menu_menus.png", 950}, {d->enlargeButton, "Menu_plus.png", 820},
                 {d->rotateLeftButton, "Menu_left.png", 690}, {d->rotateRightButton, "Menu_right.png", 560}};
    for (const auto& e : edits) {
        EXPECT_EQ(pictureOf(e.button), e.picture);
        EXPECT_EQ(e.button->getPosition(), Point(1677, e.y)) << e.picture;
        EXPECT_EQ(e.button->getLocalZOrder(), 700);
        EXPECT_EQ(e.button->getScale(), 1.0f);
    }
    EXPECT_TRUE(d->editButtonsHidden);

    // In drawing order the panel lies under the list, the overlay over it.
    EXPECT_LT(d->clipArtPanel->getLocalZOrder(), list->getLocalZOrder());
    EXPECT_GT(d->listOverlay->getLocalZOrder(), list->getLocalZOrder());
}

TEST_F(OrnamentTest, ListRisesToTheTopOfItsRectangleAndAFingerDoesNotMoveIt) {
    showDesign(6);
    HairDesignScene* d = design();
    offerClipArt();
    tapNode(d->clipArtButtonMenu);
    SlidingLayer* list = d->ornamentListLayer;
    const float height = list->getContentSize().height;
    // The layer's position is its lower edge, so position plus height is the top edge, which is
    // what the list is aligned by. It starts at 855 and has 220 to go to 1075.
    EXPECT_FLOAT_EQ(list->getPositionY() + height, 855.0f);
    rt().step(1);
    // The first frame covers 55, a quarter of the 220 left. At that rate 220 * 0.75^20, about 0.7,
    // remains after 20 frames, which is why the next check allows 1.0.
    EXPECT_NEAR(list->getPositionY() + height, 855.0f + 55.0f, 1e-3);
    rt().step(19);
    EXPECT_NEAR(list->getPositionY() + height, 1075.0f, 1.0);
    wait(0.5);
    const float rest = list->getPositionY();
    EXPECT_NEAR(rest + height, 1075.0f, 1e-2);
    const Point on = viewOf(d->ornamentButtons[3]);
    // A drag of 200 upwards on the list, followed by half a second in which any glide or
    // spring-back would end. The list must be where it rested before.
    rt().drag(on.x + 30, on.y, on.x + 30, on.y + 200, 0.5);
    wait(0.5);
    EXPECT_NEAR(list->getPositionY(), rest, 1e-2);
}

TEST_F(OrnamentTest, PicturesNineAndTenAreNeverSeenNorPlaced) {
    showDesign(1);
    HairDesignScene* d = design();
    openList();
    for (int k : {8, 9}) {
        tapListButton(k);
        // Longer than the one-second pick lock, so a tap that places nothing cannot be put down to
        // the lock.
        wait(1.05);
    }
    EXPECT_EQ(d->placedOrnamentCount, 0);
    // Sharing shows the arrows, so the two buttons are checked and tapped again afterwards: they
    // stay at scale 0 although they count as visible.
    d->ShareAction();
    for (int k : {8, 9}) {
        EXPECT_EQ(d->ornamentButtons[k]->getScaleX(), 0.0f);
        EXPECT_TRUE(d->ornamentButtons[k]->isVisible());
    }
    wait(2.1);
    for (int k : {8, 9}) {
        tapListButton(k);
        wait(1.05);
    }
    EXPECT_EQ(d->placedOrnamentCount, 0);
    // A node at scale 0 has no inverse transform. A plain division would give infinity or NaN
    // here, which hit tests would then work with, so the conversion must still return a finite
    // number.
    EXPECT_TRUE(std::isfinite(d->ornamentButtons[8]->convertToNodeSpace({10, 10}).x));
}

TEST_F(OrnamentTest, ArrowsStayHiddenUntilTheFirstShareAndTheDownArrowDoesNothing) {
    showDesign(5);
    HairDesignScene* d = design();
    openList();
    EXPECT_FALSE(d->listUpArrow->isVisible());
    d->ShareAction();
    EXPECT_TRUE(d->listUpArrow->isVisible());
    EXPECT_TRUE(d->listDownArrowMenu->isVisible());
    wait(2.1);
    const std::size_t effects = effectsPlayed().size();
    // Log lines are counted as well as sounds because a pick writes its tag to the log, even one
    // that places nothing.
    const std::size_t lines = rt().logLines().size();
    tapNode(d->listDownArrowMenu);
    EXPECT_EQ(effectsPlayed().size(), effects);
    EXPECT_EQ(rt().logLines().size(), lines);
    EXPECT_EQ(d->placedOrnamentCount, 0);
    EXPECT_LT(viewOf(d->clipArtButtonMenu).x, 0.0f) << "the clip-art button is out of reach";
}

// --- placing ---------------------------------------------------------------------

TEST_F(OrnamentTest, APlacementFliesInFromAboveItsButton) {
    showDesign(2);
    HairDesignScene* d = design();
    openList();
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(testing::Message() << "slot " << k);
        engine::MenuItemImage* button = d->ornamentButtons[k];
        // Worked out before the call, since the placement raises the count: with 3 placed, the
        // next ornament gets kBase + 3.
        const int tag = kBase + d->placedOrnamentCount;
        const int popsBefore = pops();
        d->brooch_selection(button);
        engine::Sprite* placed = dynamic_cast<engine::Sprite*>(d->getChildByTag(tag));
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(d->lastPlacedOrnament, placed);
        EXPECT_EQ(pictureOf(placed), "ClipArt_Use" + std::to_string(k + 1) + ".png");
        EXPECT_EQ(placed->getScale(), 1.0f);
        EXPECT_EQ(placed->getLocalZOrder(), 500);
        EXPECT_EQ(placed->getAnchorPoint(), Point(0.5f, 0.5f));
        // The button's own position, read as a window point.
        const Point p = d->convertToNodeSpace(button->getPosition());
        // The buttons tagged 7 and 8 start their ornaments 50 higher than the others.
        const float rise = (k + 1 == 7 || k + 1 == 8) ? 750.0f : 700.0f;
        expectNear(placed->getPosition(), Point(p.x, p.y + rise), 1e-3f, "start");
        EXPECT_EQ(pops(), popsBefore + 1);
        EXPECT_EQ(logged("brooch tag :- " + std::to_string(k + 1)), 1);
        EXPECT_EQ(d->pickedOrnamentTag, k + 1);
        EXPECT_TRUE(d->deleteMenu->isEnabled());
        EXPECT_TRUE(d->deleteButton->isEnabled());
        EXPECT_EQ(d->deleteButton->getOpacity(), 255);
        wait(0.5);
        EXPECT_EQ(placed->getPosition(), Point(400, 553));
        // With the 0.5 s of the flight this makes 1.05 s, just past the pick lock. Without it the
        // next slot's selection would be ignored.
        wait(0.55);
        EXPECT_FALSE(d->ornamentPickBusy);
    }
    EXPECT_EQ(d->placedOrnamentCount, 8);
}

TEST_F(OrnamentTest, PickLockTakesOneTapASecondAndALongPressPlacesTwo) {
    showDesign(4);
    HairDesignScene* d = design();
    openList();
    tapListButton(0);
    EXPECT_EQ(d->placedOrnamentCount, 1) << "a quick tap places one";
    EXPECT_EQ(pops(), 1);
    wait(0.5);
    tapListButton(1);
    EXPECT_EQ(d->placedOrnamentCount, 1) << "ignored within 1 s, without a sound";
    EXPECT_EQ(pops(), 1);
    // The refused tap at 0.5 s must not restart the lock: if it did, the lock would last until 1.5
    // s and the next tap, at about 1.05 s, would be refused too.
    wait(0.55);
    tapListButton(1);
    EXPECT_EQ(d->placedOrnamentCount, 2);

    wait(1.05);
    const Point at = viewOf(d->ornamentButtons[4]);
    rt().touchDown(at.x, at.y);
    // Held past the end of the lock, so one finger gets a second ornament. The count goes from 2
    // to 4, and placements 2 and 3 both carry the picture of slot 4.
    wait(1.1);
    rt().touchUp(at.x, at.y);
    EXPECT_EQ(d->placedOrnamentCount, 4) << "a press held 1 s places two";
    for (int n : {2, 3}) EXPECT_EQ(pictureOf(dynamic_cast<engine::Sprite*>(ornament(n))), "ClipArt_Use5.png");
}

TEST_F(OrnamentTest, ListTagsOutsideOneToTenPlaceNothing) {
    showDesign(3);
    HairDesignScene* d = design();
    openList();
    engine::MenuItemImage* stranger = engine::MenuItemImage::create("dot.png", "dot.png", nullptr);
    // The first tag past the ten list buttons.
    stranger->setTag(11);
    d->brooch_selection(stranger);
    EXPECT_EQ(logged("brooch tag :- 11"), 1);
    EXPECT_TRUE(d->deleteMenu->isEnabled()) << "the steps before the placement run";
    EXPECT_TRUE(d->ornamentPickBusy);
    EXPECT_EQ(d->placedOrnamentCount, 0);
    EXPECT_EQ(d->lastPlacedOrnament, nullptr);
    // The refused tag has still taken the lock. Without this wait the null sender below would be
    // stopped by the lock, and the call would show nothing about null.
    wait(1.05);
    d->brooch_selection(nullptr);
    EXPECT_EQ(d->placedOrnamentCount, 0);
}

// --- picking and dragging -------------------------------------------------------------

TEST_F(OrnamentTest, EveryOrnamentUnderTheFingerIsPickedAndTheNewestWins) {
    showDesign(1);
    HairDesignScene* d = design();
    openList();
    engine::Node* first = place(0);
    engine::Node* second = place(1);
    const Point spot(300, 400);
    // Second to the spot, then the first over it (dragged later: drawn above).
    fingerDown({400, 553});
    // Both flights end at the same point, so this touch hits both ornaments and takes the second.
    // Once that is dragged away, the next touch finds just the first.
    EXPECT_EQ(d->selectedOrnamentTag, kBase + 1);
    fingerMove(spot);
    fingerUp(spot);
    fingerDown({400, 553});
    EXPECT_EQ(d->selectedOrnamentTag, kBase);
    fingerMove(spot);
    fingerUp(spot);
    expectNear(first->getPosition(), second->getPosition(), 1e-3f, "on top of each other");

    const int before = clicks();
    fingerDown(spot);
    EXPECT_EQ(clicks(), before + 2) << "one click per ornament hit";
    // The higher tag decides, not the drawing order: the first ornament lies on top here, yet the
    // second is picked.
    EXPECT_EQ(d->selectedOrnamentTag, kBase + 1);
    EXPECT_EQ(d->draggedOrnamentTag, kBase + 1);
    // At least two, because the second ornament was already picked by the first touch of this
    // test.
    EXPECT_GE(logged("Objects_Move_Tag 2 :- " + std::to_string(kBase + 1)), 2);
    fingerMove({350, 450});
    expectNear(second->getPosition(), Point(350, 450), 1e-3f, "dragged");
    expectNear(first->getPosition(), spot, 1e-3f, "left alone");
    fingerUp({350, 450});

    // A touch on nothing keeps the selection.
    fingerDown({600, 900});
    EXPECT_EQ(d->selectedOrnamentTag, kBase + 1);
    fingerUp({600, 900});
}

// A point to drag to and whether the ornament should go there, once for style 5 and once for the
// other styles, whose box reaches lower.
struct DragCase {
    Point to;
    bool followsElseStyle5, followsStyle5;
};

TEST_F(OrnamentTest, DragFollowsTheFingerOnlyInsideTheBoxOfItsStyle) {
    // The box runs from x 185 to 580 and from y 162 to 795; in style 5 its bottom is at 362. Each
    // edge is tried on the line and 0.1 beyond it. For example, y = 361.9 is still inside for
    // style 1 but outside for style 5, while y = 362 is inside for both.
    const DragCase cases[] = {
        {{185, 162}, true, false},  {{580, 795}, true, true},   {{184.9f, 500}, false, false},
        {{580.1f, 500}, false, false}, {{300, 795.1f}, false, false}, {{300, 161.9f}, false, false},
        {{300, 362}, true, true},   {{300, 361.9f}, true, false}, {{300, 200}, true, false},
    };
    for (int style : kStyles) {
        SCOPED_TRACE(testing::Message() << "style " << style);
        showDesign(style);
        HairDesignScene* d = design();
        openList();
        engine::Node* o = place(2);
        const Point home(400, 553);
        // The blocks at exact layer points: the box edges are inside.
        for (const DragCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "to " << c.to.x << ", " << c.to.y);
            // Set by hand, because the case before leaves the ornament at (400, 500).
            o->setPosition(home);
            blockDown(home);
            blockMove(c.to);
            const bool follows = style == 5 ? c.followsStyle5 : c.followsElseStyle5;
            // A move out of the box is dropped whole, not cut off at the edge: a finger at (300,
            // 795.1) leaves the ornament at (400, 553), with neither coordinate changed.
            EXPECT_EQ(o->getPosition(), follows ? c.to : home);
            blockMove({400, 500});  // back in the box: under the finger again
            EXPECT_EQ(o->getPosition(), Point(400, 500));
            // One above the 500 an ornament is placed at, so a dragged one is drawn over those not
            // yet dragged.
            EXPECT_EQ(o->getLocalZOrder(), 501);
            blockUp({400, 500});
            blockMove({300, 400});  // no finger on it any more
            EXPECT_EQ(o->getPosition(), Point(400, 500));
        }
        // Only while the drag is enabled.
        blockDown({400, 500});
        // Switched off in the middle of a drag: the next move must have no effect, although its
        // target is inside the box of each style. Lifting the finger switches dragging on again.
        d->ornamentDragEnabled = 0;
        blockMove({300, 400});
        EXPECT_EQ(o->getPosition(), Point(400, 500));
        blockUp({300, 400});
        EXPECT_EQ(d->ornamentDragEnabled, 1);
    }
}

// --- clearing --------------------------------------------------------------------

TEST_F(OrnamentTest, ClearingParksEveryOrnamentAndLaterTagsCountOn) {
    showDesign(2);
    HairDesignScene* d = design();
    openList();
    for (int k : {0, 1, 2}) place(k);
    // An unusual angle, to show that clearing changes the position and leaves the rotation alone.
    ornament(1)->setRotation(40);
    fingerDown({400, 553});
    fingerUp({400, 553});
    // The time the edit buttons need to slide in; the clearing below must then send them out
    // again.
    wait(0.3);
    ASSERT_EQ(d->shrinkButton->getPositionX(), 677.0f);

    const int before = clicks();
    tapNode(d->deleteMenu);
    EXPECT_EQ(clicks(), before + 1);
    for (int n = 0; n < 3; ++n) EXPECT_EQ(ornament(n)->getPosition(), Point(1000000, 1000000)) << n;
    EXPECT_EQ(ornament(1)->getRotation(), 40.0f) << "parked as it was";
    EXPECT_TRUE(d->editButtonsHidden);
    EXPECT_FALSE(d->deleteMenu->isEnabled());
    EXPECT_FALSE(d->deleteButton->isEnabled());
    EXPECT_EQ(d->deleteButton->getOpacity(), 150);
    // The count does not fall with clearing because the next tag is made from it. Parked ornaments
    // stay children of the scene, so a count back at 0 would give a new ornament the tag of a
    // parked one, and lookups by tag could return the wrong node.
    EXPECT_EQ(d->placedOrnamentCount, 3);
    EXPECT_EQ(d->selectedOrnamentTag, kBase + 2);
    // Caught near the low point of the bounce; 0.85 s after the tap the button must be back at
    // exactly 1.0.
    wait(0.2);
    EXPECT_NEAR(d->deleteButton->getScale(), 0.9f, 0.02) << "it bounces";
    for (engine::Sprite* b : editButtons()) EXPECT_EQ(b->getPositionX(), 1677.0f);
    wait(0.65);
    EXPECT_EQ(d->deleteButton->getScale(), 1.0f);

    // Disabled until the next placement; the next one carries the next tag.
    tapNode(d->deleteMenu);
    EXPECT_EQ(clicks(), before + 1);
    engine::Node* next = place(3);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getTag(), kBase + 3);
    EXPECT_TRUE(d->deleteMenu->isEnabled());
    fingerDown({1000000, 1000000});
    EXPECT_EQ(d->selectedOrnamentTag, kBase + 2) << "parked ones are out of reach too";
}

TEST_F(OrnamentTest, TagsThatNoChildHasAreSkippedEverywhere) {
    showDesign(6);
    HairDesignScene* d = design();
    openList();
    place(0);
    place(1);
    fingerDown({400, 553});
    ASSERT_EQ(d->selectedOrnamentTag, kBase + 1);
    // The scene still holds the tag as selected and dragged, but looking it up now gives null. The
    // move, the lift and the four edits that follow must each cope with that.
    ornament(1)->removeFromParent();  // the selected and dragged one
    fingerMove({300, 400});
    fingerUp({300, 400});
    // The edits are called as the scheduler would call them, with a time step, so that each one
    // runs without a node to work on.
    for (auto edit : {&HairDesignScene::Clipart_Scale_In, &HairDesignScene::Clipart_Scale_Out,
                      &HairDesignScene::Clipart_Rotate_Left, &HairDesignScene::Clipart_Rotate_Right})
        (d->*edit)(0.1f);
    wait(0.3);  // the edit buttons are in
    fingerDown(centreOf(d->shrinkButton));
    // The repeat starts even with no ornament to change, so lifting the finger has to end it in
    // this case too.
    EXPECT_TRUE(d->isScheduled(&HairDesignScene::Clipart_Scale_In));
    wait(0.5);
    fingerUp(centreOf(d->shrinkButton));
    EXPECT_FALSE(d->isScheduled(&HairDesignScene::Clipart_Scale_In)) << "the repeats still end";

    // Picking and clearing pass over the missing tag.
    fingerDown({400, 553});
    // The remaining ornament is found although the tag above it has no child: the search must not
    // stop at the gap.
    EXPECT_EQ(d->selectedOrnamentTag, kBase);
    fingerUp({400, 553});
    d->ClipArt_Delete(nullptr);
    EXPECT_EQ(ornament(0)->getPosition(), Point(1000000, 1000000));
    EXPECT_EQ(ornament(1), nullptr);

    // An ornament taken away while it is being dragged.
    engine::Node* third = place(2);
    fingerDown(third->getPosition());
    third->removeFromParent();
    fingerMove({300, 300});
    fingerUp({300, 300});
    // Lets frames run after the removal, so that anything still set to act on the lost ornament
    // would do so within the test.
    wait(0.5);
}

TEST_F(OrnamentTest, AListThatCannotBeMadeIsLoggedAndTheRestWorks) {
    // Each case replaces one of the two makers with one that returns null and keeps the real other
    // one, so both failure points are reached separately.
    const struct {
        const char* name;
        HairDesignScene::OrnamentListMakers makers;
        const char* line;
    } cases[] = {
        {"no MenuPanel",
         {[](const std::vector<engine::MenuItem*>&) -> MenuPanel* { return nullptr; },
          &SlidingLayer::create},
         "brooch_panel: no MenuPanel, the ornament list is not built"},
        {"no SlidingLayer",
         {HairDesignScene::kDefaultOrnamentListMakers.menu,
          [](SlidingLayer::SlideDirection, const engine::Size&, const engine::Rect&,
             const engine::Color4B&) -> SlidingLayer* { return nullptr; }},
         "brooch_panel: no SlidingLayer, the ornament list is not built"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        showDesign(2);
        HairDesignScene* d = design();
        // Must be set after the style is shown and before the list is opened, because opening is
        // when the makers are called.
        d->ornamentListMakers = c.makers;
        openList();
        EXPECT_EQ(logged(c.line), 1);
        EXPECT_EQ(d->designPhase, HairDesignScene::PhaseDecorating);
        EXPECT_EQ(d->ornamentListLayer, nullptr);
        // Both vectors stay empty along with the null layer, so loops over the buttons have
        // nothing to visit.
        EXPECT_TRUE(d->ornamentButtons.empty());
        EXPECT_TRUE(d->ornamentItems.empty());
        // The delete and edit controls do not depend on the list and must be built all the same.
        ASSERT_NE(d->deleteMenu, nullptr);
        ASSERT_NE(d->shrinkButton, nullptr);
        wait(0.5);  // the unowned buttons are gone by now
        d->ShareAction();
        EXPECT_TRUE(d->listUpArrow->isVisible());
        wait(2.1);
        // Opening and closing the colour panel, like sharing before it, has to work with no list
        // layer. There is nothing to compare here: getting through the steps is the check.
        d->Color_Action();
        wait(0.6);
        d->Color_Close();
        wait(1.0);
    }
}

// --- the colour panel holds the list and the delete button off -----------------------------

TEST_F(OrnamentTest, OpenColourPanelHoldsOffListAndDeleteButNotTheOrnaments) {
    showDesign(3);
    HairDesignScene* d = design();
    openList();
    engine::Node* o = place(0);
    tapNode(d->colorButtonMenu);
    ASSERT_EQ(d->Color_Flag, 1);
    // Taken after the panel is open, so the sounds of opening it are not counted against the three
    // calls below.
    const std::size_t effects = effectsPlayed().size();
    // The handlers are called directly, which shows that they refuse by themselves and do not rely
    // on the panel covering their buttons.
    d->brooch_selection(d->ornamentButtons[1]);
    d->ClipArt_Delete(d->deleteButton);
    d->brooch_panel(d->clipArtButton);
    EXPECT_EQ(effectsPlayed().size(), effects) << "all silent";
    EXPECT_EQ(d->placedOrnamentCount, 1);
    // Still enabled and the ornament not parked: the clearing was refused before it changed
    // anything.
    EXPECT_TRUE(d->deleteButton->isEnabled());
    EXPECT_EQ(o->getPosition(), Point(400, 553));

    fingerDown({400, 553});
    EXPECT_EQ(d->selectedOrnamentTag, kBase);
    fingerMove({300, 450});
    expectNear(o->getPosition(), Point(300, 450), 1e-3f, "dragged with the panel open");
    fingerUp({300, 450});
}

}  // namespace
