// Controls where they rest, drawn with the placeholder set: the title's
// buttons, the spa's tools and the design scenes' colour bottle lie wholly
// inside the 768 x 1024 view, none cut off at an edge.
#include <functional>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "hairdesign/HairDesignScene.h"
#include "screens/TitleScreen.h"
#include "spa/Hair_Spa.h"

namespace {

// Shows a screen, lets it run to a chosen time and compares the box of each listed control with
// the view's edges. Each test hands a list of names and nodes to expectInView, which asks worldBox
// for the box as drawn. The screen has to be shown and advanced first, since the node pointers are
// read from the running scene and the boxes are measured where the controls then stand.
class ControlsOnScreenTest : public ScreenTest {
protected:
    struct Control {
        const char* name;
        const engine::Node* node;
    };
    // The node's box in view units (origin lower left).
    static engine::Rect worldBox(const engine::Node* node) {
        // The bounding box is in the parent's units, so both corners go through the parent: under
        // a layer squeezed to 0.8, a box 100 high measures 80 in the view. Two corners are enough
        // only while no ancestor is rotated, and the node must have a parent.
        const engine::Rect box = node->getBoundingBox();
        const engine::Point low = node->getParent()->convertToWorldSpace(box.origin);
        const engine::Point high = node->getParent()->convertToWorldSpace(
            box.origin + engine::Point(box.size.width, box.size.height));
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
    static void expectInView(const std::vector<Control>& controls) {
        for (const Control& c : controls) {
            SCOPED_TRACE(c.name);
            const engine::Rect box = worldBox(c.node);
            // The limits are inclusive, so a control that just touches an edge passes.
            EXPECT_GE(box.getMinX(), 0.0f);
            EXPECT_LE(box.getMaxX(), 768.0f);
            EXPECT_GE(box.getMinY(), 0.0f);
            EXPECT_LE(box.getMaxY(), 1024.0f);
        }
    }
};

TEST_F(ControlsOnScreenTest, TitleButtonsAfterTheirEntry) {
    show(TitleScreen::scene());
    at(5.0);
    TitleScreen* t = screen<TitleScreen>();
    expectInView({{"more", t->moreItem},
                  {"music", t->soundItem},
                  {"play", t->playItem},
                  {"share", t->shareSprite},
                  {"voice", t->vocalSprite}});
}

TEST_F(ControlsOnScreenTest, SpaToolsOnTheShelf) {
    show(Hair_Spa::scene());
    at(1.0);
    Hair_Spa* s = screen<Hair_Spa>();
    expectInView({{"shampoo", s->shampooBottle},
                  {"conditioner", s->conditionerBottle},
                  {"shower", s->showerHead},
                  {"steamer", s->steamer},
                  {"dryer", s->dryer},
                  {"perfume", s->perfumeBottle}});
}

TEST_F(ControlsOnScreenTest, DesignColourButtonInEveryStyle) {
    for (int style = 1; style <= kHairStyleCount; ++style) {
        SCOPED_TRACE("style " + std::to_string(style));
        // A new start for each style keeps the scene of the style before out of the measurement.
        start();
        show(HairDesignScene::scene(style));
        at(1.0);
        expectInView({{"colour bottle", screen<HairDesignScene>()->colorButton}});
    }
}

}  // namespace
