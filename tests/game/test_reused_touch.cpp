// A touch id that goes down again while it is still down (the host lost its
// end): every kind of touch owner first loses the old touch as a cancel, then
// takes the new one, so a menu never stays tracking a touch that is gone.
// Each case holds a touch on its owner, downs the same id again, and checks
// that the owner answers the new touch as it answers any touch.
#include <functional>
#include <string>

#include "DecorFixture.h"
#include "screens/HairStyleSelect.h"
#include "screens/LevelScreen.h"
#include "screens/TitleScreen.h"
#include "spa/Hair_Spa.h"

namespace {

using engine::Point;

class ReusedTouchTest : public DecorTest {
protected:
    void downAt(Point view) { rt().touchDown(view.x, view.y); }
    void upAt(Point view) { rt().touchUp(view.x, view.y); }
    // A touch 0 goes down on view again, a frame, and lifts there.
    void downAgainAndLift(Point view) {
        downAt(view);
        rt().step(1);
        upAt(view);
    }
    Hair_Spa* spa() { return screen<Hair_Spa>(); }
    // Where a spa node stands, as drawn (the spa layer has the tall layout).
    static Point spaView(const engine::Node* node) {
        return onScreen(node->getPosition().x, node->getPosition().y);
    }
    // The middle of stroke 1's first leg, where the finger rests mid-stroke.
    Point strokeMiddle() {
        return (layout(1).dot1Position + layout(1).dot2Position) * 0.5f;
    }
};

struct ReusedTouchCase {
    const char* owner;
    // Shows the owner's scene and leaves touch 0 down on it.
    std::function<void()> hold;
    // Touch 0 goes down again, then goes on as a plain touch would.
    std::function<void()> again;
    std::function<bool()> answered;
};

TEST_F(ReusedTouchTest, EveryTouchOwnerAnswersATouchThatBeginsWhileItsIdIsDown) {
    static const Point play = onScreen(140, 393);
    static const Point styles = onScreen(512, 270);
    static const Point style3 = onScreen(620, 643);
    const ReusedTouchCase cases[] = {
        {"the title's play button",
         [this] {
             show(TitleScreen::scene());
             at(1.2);
             downAt(play);
         },
         [this] {
             downAgainAndLift(play);
             rt().step(1);
         },
         [this] { return rt().runningSceneName() == "LevelScreen"; }},
        {"the level screen's hair-styles button",
         [this] {
             show(LevelScreen::scene());
             at(1.2);
             downAt(styles);
         },
         [this] {
             downAgainAndLift(styles);
             rt().advance(2.2);
         },
         [this] { return rt().runningSceneName() == "HairStyleSelect"; }},
        {"the style select's style 3 button",
         [this] {
             show(HairStyleSelect::scene());
             at(2.0);
             downAt(style3);
         },
         [this] {
             downAgainAndLift(style3);
             rt().advance(1.2);
         },
         [this] { return rt().runningSceneName() == "HairDesign3"; }},
        {"the ornament list (MenuPanel in SlidingLayer)",
         [this] {
             showDesign(2);
             openList();
             downAt(viewOf(design()->ornamentButtons.at(0)));  // places one at once
             wait(1.05);                                           // the pick pause
         },
         [this] {
             downAgainAndLift(viewOf(design()->ornamentButtons.at(1)));
             wait(1.05);
         },
         [this] { return design()->placedOrnamentCount == 2; }},
        {"a held spa tool",
         [this] {
             show(Hair_Spa::scene());
             rt().step(1);
             const Point bottle = spaView(spa()->shampooBottle);
             downAt(bottle);
             rt().touchMove(bottle.x, bottle.y - 120);
             rt().step(1);
         },
         [this] {
             const Point bottle = spaView(spa()->shampooBottle);
             downAt(bottle);
             rt().touchMove(bottle.x + 40, bottle.y);
             rt().step(1);
             upAt({bottle.x + 40, bottle.y});
             wait(0.5);
         },
         [this] {
             const Hair_Spa* s = spa();
             return s->shampooActive == 0 && s->shampooBottle->getPosition() ==
                                                 spaTool(SpaTool::Shampoo).rest;
         }},
        {"a stroke in progress",
         [this] {
             showDesign(1);
             down(layout(1).dot1Position);
             rt().step(1);
             slide(layout(1).dot1Position, strokeMiddle());
         },
         [this] {
             down(strokeMiddle());
             rt().step(1);
             slide(strokeMiddle(), layout(1).dot2Position);
             slide(layout(1).dot2Position, layout(1).dot3Position);
             up(layout(1).dot3Position);
             wait(1.0);
         },
         [this] { return design()->designPhase == 2; }},
        {"a held edit button",
         [this] {
             showDesign(2);
             openList();
             engine::Node* o = place(0);
             fingerDown(o->getPosition());
             fingerUp(o->getPosition());
             wait(0.25);
             fingerDown(centreOf(design()->rotateRightButton));
             wait(0.5);
         },
         [this] {
             const Point button = centreOf(design()->rotateRightButton);
             fingerDown(button);
             wait(0.5);
             fingerUp(button);
             rt().step(1);
         },
         [this] {
             const float turned = ornament(0)->getRotation();
             wait(1.0);
             return turned > 0.0f && ornament(0)->getRotation() == turned;
         }},
    };
    for (const ReusedTouchCase& c : cases) {
        SCOPED_TRACE(c.owner);
        start();
        c.hold();
        ASSERT_EQ(input()->activeTouches().count(0), 1u) << "touch 0 is down";
        c.again();
        EXPECT_TRUE(c.answered());
        EXPECT_TRUE(input()->activeTouches().empty());
    }
}

}  // namespace
