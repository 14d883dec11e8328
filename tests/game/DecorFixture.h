// Shared set-up of the colour panel and ornament tests: a design scene of one
// style played to its finish stroke by stroke, the clip-art offer, the
// ornament list opened by its button, list taps, and fingers on the scene
// layer: real touches through the scene's handlers, and the handlers'
// ornament blocks run directly at exact layer points (down: pick, hold;
// move: drag; up: release, then the edit-button half).
#pragma once

#include <cmath>
#include <string>

#include "CombFixture.h"
#include "engine/base/Random.h"
#include "hairdesign/HairColorTable.h"

class DecorTest : public CombTest {
protected:
    void TearDown() override {
        engine::setRandomSource({});
        CombTest::TearDown();
    }

    // showDesign with every random draw giving u (0 to 1); the runtime
    // replaces the source when it starts, so it is set after that.
    void showDesignDrawing(int style, double u) {
        start();
        const auto value = static_cast<uint32_t>(std::llround(u * 4294967295.0));
        engine::setRandomSource([value] { return value; });
        show(HairDesignScene::scene(style));
        rt().step(1);
    }

    double now() { return rt().now(); }
    void wait(double seconds) { rt().step(static_cast<int>(std::lround(seconds * 60.0))); }

    // Every stroke traced to its end, until the completion has run; the
    // clip-art tab is offered 3 s later.
    void finishStyle() {
        HairDesignScene* d = design();
        for (int stroke = 1; stroke <= d->profile->strokeCount; ++stroke) {
            traceStroke(layout(stroke));
            rt().advance(1.0);  // longer than every layout delay
        }
        for (int f = 0; f < 600 && !d->isScheduled(&HairDesignScene::Show_ClipArt); ++f) rt().step(1);
        ASSERT_TRUE(d->isScheduled(&HairDesignScene::Show_ClipArt)) << "the style is finished";
    }
    // Finish, the offer, and the tab at rest.
    void offerClipArt() {
        finishStyle();
        HairDesignScene* d = design();
        for (int f = 0; f < 240 && d->designPhase != HairDesignScene::PhaseClipArtOffered; ++f)
            rt().step(1);
        wait(0.55);
    }
    // The list opened from its button, and at rest.
    void openList() {
        offerClipArt();
        tapNode(design()->clipArtButtonMenu);
        wait(0.5);
    }
    // Taps list button k (0 to 9) where it is drawn.
    void tapListButton(int k) { tapNode(design()->ornamentButtons.at(k)); }
    // Places the ornament of list button k and lets its flight end and the
    // pick lock pass.
    engine::Node* place(int k) {
        const int tag = HairDesignScene::OrnamentTagBase + design()->placedOrnamentCount;
        tapListButton(k);
        wait(1.05);
        return design()->getChildByTag(tag);
    }
    engine::Node* ornament(int n) {
        return design()->getChildByTag(HairDesignScene::OrnamentTagBase + n);
    }

    // A finger on the scene layer through real touch dispatch.
    void fingerDown(engine::Point p) { down(p); }
    void fingerMove(engine::Point p) { move(p); }
    void fingerUp(engine::Point p) { up(p); }
    // The ornament blocks of the scene's touch handlers at an exact layer point.
    void blockDown(engine::Point p) {
        design()->touchPoint = p;
        design()->Clipart_Pick();
        design()->Clipart_Hold();
    }
    void blockMove(engine::Point p) {
        design()->touchPoint = p;
        design()->Clipart_Drag();
    }
    void blockUp(engine::Point p) {
        design()->touchPoint = p;
        design()->Clipart_Release();
        design()->Clipart_Release_EditButtons();
    }

    // The edit buttons in their order: shrink, enlarge, rotate left, rotate right.
    std::vector<engine::Sprite*> editButtons() {
        HairDesignScene* d = design();
        return {d->shrinkButton, d->enlargeButton, d->rotateLeftButton, d->rotateRightButton};
    }
    // Layer point of the drawn centre of the node.
    static engine::Point centreOf(const engine::Node* node) { return node->getPosition(); }

    static void expectNear(engine::Point actual, engine::Point expected, float tolerance,
                           const std::string& what) {
        EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
        EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    }
};
