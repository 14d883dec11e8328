/*
 * Aims gestures at the design scene and the spa, where blind input would seldom get far. play()
 * builds a DesignHand or a SpaHand for the running scene, and that hand plays one gesture through
 * the runtime. A frame or an interruption in the middle may replace the scene, so the hands look
 * the scene up again instead of keeping a pointer across steps. playStyleToFinish() and
 * washInTheSpa() bring in a scene themselves and play it through without interruptions. States
 * passed through during a gesture are gathered in seen_, which tally() adds to the coverage and
 * empties.
 */
#include "headless/MonkeyDeep.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

#include "app/Globals.h"
#include "engine/Engine.h"
#include "hairdesign/HairDesignScene.h"
#include "headless/HeadlessRuntime.h"
#include "headless/MonkeyView.h"
#include "spa/Hair_Spa.h"

namespace host {
namespace {

constexpr float kSlideStep = 20.0f;  // view pixels between the moves of a guided slide
// The random fingers of Monkey use ids from 1 up, so a deep gesture does not take over a finger
// they hold down.
constexpr int kGuideFinger = 0;
constexpr double kInterruptionShare = 0.02;  // of the moves of a deep gesture

using P = engine::Point;
using namespace monkeyview;

// Half of the scaled park coordinate is the limit, so a guide need not stand exactly on the park
// position to count as parked.
bool parked(const engine::Node* guide) {
    return guide->getPositionX() >= HairDesignScene::GuideParkCoordinate * POSX() * 0.5f;
}

std::string at(P p) {
    char text[48];
    std::snprintf(text, sizeof text, "%.1f %.1f", p.x, p.y);
    return text;
}

// The final phase alone is not enough: the guide must be parked too, so a style with a guide still
// on show counts as unfinished.
bool finished(const HairDesignScene* d) {
    return d->designPhase == d->profile->finalPhase && parked(d->guideDot1);
}

// The toolbar buttons both deep scenes share.
void addToolbar(const SceneToolbar& bar, std::vector<const engine::Node*>& out) {
    // Adds the items without looking at their state; both callers drop the ones that cannot be
    // tapped right after.
    for (const engine::Node* item : {bar.settingsItem, bar.soundItem, bar.levelItem, bar.shareItem})
        out.push_back(item);
}

}  // namespace

std::string MonkeyCoverage::text() const {
    std::string out = "coverage: events per scene\n";
    char line[160];
    for (const auto& [name, count] : scenes) {
        std::snprintf(line, sizeof line, "  %-28s %llu\n", name.c_str(),
                      static_cast<unsigned long long>(count));
        out += line;
    }
    // The fixed text is about 90 characters, and three numbers of at most 20 digits each still fit
    // into the 160 of the buffer.
    std::snprintf(line, sizeof line, "coverage: events per deep state (%llu deep events, %llu "
                  "styles played to the finish, %llu spa washes)\n",
                  static_cast<unsigned long long>(deepEvents),
                  static_cast<unsigned long long>(finishJumps),
                  static_cast<unsigned long long>(washes));
    out += line;
    // The index is the value of the DeepState, so kDeepStateNames must keep the order of that enum
    // or the counts get the wrong names.
    for (std::size_t i = 0; i < kDeepStateCount; ++i) {
        std::snprintf(line, sizeof line, "  %-28s %llu\n", kDeepStateNames[i],
                      static_cast<unsigned long long>(states[i]));
        out += line;
    }
    return out;
}

// --- the design scene ---------------------------------------------------------

namespace {

// The gestures for a design scene. It owns nothing: it holds references to the runtime, the dice,
// the interruption and the set of seen states, and is built anew for each event. The braces that
// build it rely on the order of these fields.
struct DesignHand {
    HeadlessRuntime& runtime;
    MonkeyDice& dice;
    // An empty function means that the gesture is played without interruptions.
    const std::function<std::string()>& interrupt;
    std::set<DeepState>& seen;

    // Now and then a hostile event in the middle of the gesture.
    void maybeInterrupt() {
        // The function is tested before the dice are rolled, so a scripted run without
        // interruptions spends no rolls here. An interruption can be a jump or a back key, so the
        // scene must be looked up again after it.
        if (interrupt && dice.chance(kInterruptionShare)) interrupt();
    }

    // Null when another scene is running. The pointer holds until the next frame or interruption,
    // so callers ask again after each of them.
    HairDesignScene* design() { return running<HairDesignScene>(runtime); }

    // Moves the finger from a to b in small steps, a frame after each; false
    // once the design scene is no longer running (the finger is then lifted).
    bool slide(P a, P b) {
        // A distance of 50 gives three moves of about 16.7 each. When a and b are the same point
        // the result would be 0, and the lower limit turns that into one move.
        const int steps = std::max(1, static_cast<int>(std::ceil(a.distance(b) / kSlideStep)));
        for (int i = 1; i <= steps; ++i) {
            const P p = a + (b - a) * (static_cast<float>(i) / steps);
            runtime.touchMove(p.x, p.y, kGuideFinger);
            runtime.step(1);
            // An odd phase is a stroke being drawn. It is noted here because the stroke may be
            // over by the time tally() looks at the scene.
            if (const HairDesignScene* d = design(); d && d->designPhase % 2 != 0)
                seen.insert(DeepState::DesignDrawing);
            maybeInterrupt();
            // Without the up, touch 0 would stay down in whatever scene came next.
            if (!design()) {
                runtime.touchUp(p.x, p.y, kGuideFinger);
                return false;
            }
        }
        return true;
    }

    // A stroke along the live guides: down on the start point, through the
    // middle to the end point, up (now and then lifted or cancelled halfway).
    std::string stroke() {
        // Returns an empty text when there is nothing to draw, which playStyleToFinish() takes as
        // the sign to wait and play() as the sign to tap a button instead.
        HairDesignScene* d = design();
        if (!d || parked(d->guideDot1)) return "";
        // All three places are read before the first touch, because the scene may move or park its
        // guides while the stroke is drawn, and it may be gone by the end.
        const P one = viewOf(d->guideDot1), two = viewOf(d->guideDot2), three = viewOf(d->guideDot3);
        // Of ten values, 0 lifts the finger at the middle guide, 1 cancels it there, and the other
        // eight finish the stroke.
        const int ending = dice.between(0, 9);
        runtime.touchDown(one.x, one.y, kGuideFinger);
        runtime.step(1);
        if (!design()) {
            runtime.touchUp(one.x, one.y, kGuideFinger);
            return "stroke from " + at(one) + ", left the scene";
        }
        // The first move lands on the start point again: that starts the stroke.
        runtime.touchMove(one.x, one.y, kGuideFinger);
        if (!slide(one, two)) return "stroke from " + at(one) + ", left the scene";
        if (ending == 0) {
            runtime.touchUp(two.x, two.y, kGuideFinger);
            return "stroke from " + at(one) + " lifted at " + at(two);
        }
        if (ending == 1) {
            runtime.touchCancel(two.x, two.y, kGuideFinger);
            return "stroke from " + at(one) + " cancelled at " + at(two);
        }
        if (!slide(two, three)) return "stroke from " + at(one) + ", left the scene";
        runtime.touchUp(three.x, three.y, kGuideFinger);
        return "stroke " + at(one) + " " + at(two) + " " + at(three);
    }

    std::vector<const engine::Node*> buttons() {
        std::vector<const engine::Node*> all;
        HairDesignScene* d = design();
        if (!d) return all;
        addToolbar(*d, all);
        all.push_back(d->colorButton);
        all.push_back(d->colorCloseItem);
        // The caps are candidates only while the colour panel is open, which Color_Flag 1 stands
        // for.
        if (d->Color_Flag == 1)
            for (const engine::Node* cap : d->colorCaps) all.push_back(cap);
        all.push_back(d->clipArtButton);
        for (const engine::Node* item : d->ornamentButtons) all.push_back(item);
        all.push_back(d->listDownArrow);
        all.push_back(d->deleteButton);
        for (const engine::Node* edit :
             {d->enlargeButton, d->shrinkButton, d->rotateLeftButton, d->rotateRightButton})
            all.push_back(edit);
        // What is hidden or switched off at the moment is taken out, so each choice is a button
        // that can answer the tap.
        all.erase(std::remove_if(all.begin(), all.end(), [](const engine::Node* n) { return !tappable(n); }),
                  all.end());
        return all;
    }

    std::string tapButton() {
        const std::vector<const engine::Node*> all = buttons();
        if (all.empty()) return "";
        const engine::Node* button = all[dice.between(0, static_cast<int>(all.size()) - 1)];
        // The place and the name are taken before the tap, since the tap may lead to another scene
        // and destroy the button.
        const P p = viewOf(button);
        const std::string name = classNameOf(button);
        runtime.tap(p.x, p.y);
        return "design tap on a " + name + " at " + at(p);
    }

    std::string tapColour() {
        HairDesignScene* d = design();
        if (!d) return "";
        // With the panel closed the gesture only taps the button for it; picking a cap is left to
        // a later event that finds the panel open.
        if (d->Color_Flag != 1) {
            if (!tappable(d->colorButton)) return "";
            const P p = viewOf(d->colorButton);
            runtime.tap(p.x, p.y);
            return "design colour button " + at(p);
        }
        const int i = dice.between(0, static_cast<int>(d->colorCaps.size()) - 1);
        if (!tappable(d->colorCaps[i])) return "";
        const P p = viewOf(d->colorCaps[i]);
        runtime.tap(p.x, p.y);
        return "design colour cap " + std::to_string(i) + " " + at(p);
    }

    // Holds one of the four edit buttons for 3 to 90 frames. One hold in ten ends with a cancel
    // instead of an up, so both ways of ending a hold are played.
    std::string holdEdit() {
        HairDesignScene* d = design();
        if (!d) return "";
        std::vector<const engine::Node*> edits;
        for (const engine::Node* edit :
             {d->enlargeButton, d->shrinkButton, d->rotateLeftButton, d->rotateRightButton})
            if (tappable(edit)) edits.push_back(edit);
        if (edits.empty()) return "";
        // The place is read once, so the finger stays there for the whole hold even if the button
        // moves or goes away.
        const P p = viewOf(edits[dice.between(0, static_cast<int>(edits.size()) - 1)]);
        const int frames = dice.between(3, 90);
        runtime.touchDown(p.x, p.y, kGuideFinger);
        runtime.step(frames);
        if (dice.chance(0.1)) {
            runtime.touchCancel(p.x, p.y, kGuideFinger);
            return "edit hold " + at(p) + " " + std::to_string(frames) + " frames, cancelled";
        }
        // Sent whether or not the design scene is still running, so the touch does not stay down.
        runtime.touchUp(p.x, p.y, kGuideFinger);
        return "edit hold " + at(p) + " " + std::to_string(frames) + " frames";
    }

    std::string dragOrnament() {
        HairDesignScene* d = design();
        if (!d) return "";
        std::vector<const engine::Node*> placed;
        // Placed ornaments are found by consecutive tags. A number with no child behind it is
        // skipped, and so is an ornament outside the view, where a finger could not grab it.
        for (int n = 0; n < d->placedOrnamentCount; ++n)
            if (const engine::Node* o = d->getChildByTag(HairDesignScene::OrnamentTagBase + n))
                if (inView(viewOf(o))) placed.push_back(o);
        if (placed.empty()) return "";
        const P from = viewOf(placed[dice.between(0, static_cast<int>(placed.size()) - 1)]);
        // Mostly inside the box a dragged ornament may go, now and then out of it.
        const P inLayer(dice.real(150, 620) * POSX(), dice.real(100, 850) * POSY());
        // Worked out before the touch goes down, while d is known to be the running scene; the
        // drag itself may end in another one.
        const P to = viewOfPoint(d, inLayer);
        runtime.touchDown(from.x, from.y, kGuideFinger);
        runtime.step(1);
        if (!design() || !slide(from, to)) return "ornament drag " + at(from) + ", left the scene";
        runtime.touchUp(to.x, to.y, kGuideFinger);
        return "ornament drag " + at(from) + " " + at(to);
    }

    std::string play() {
        // Out of 100 rolls: 35 strokes, 25 button taps, 10 edit holds, 15 ornament drags and 15
        // colour taps.
        const int roll = dice.between(0, 99);
        std::string what;
        if (roll < 35)
            what = stroke();
        else if (roll < 60)
            what = tapButton();
        else if (roll < 70)
            what = holdEdit();
        else if (roll < 85)
            what = dragOrnament();
        else
            what = tapColour();
        // Many gestures have nothing to act on in some phases, for example an ornament drag before
        // one is placed. A button tap then takes their place, and if that finds nothing either,
        // the empty text sends playOne() on to another kind of event.
        return what.empty() ? tapButton() : what;
    }
};

}  // namespace

// Jumps to a random style and draws it to its end, then by chance stops there, at the clip-art
// offer, or goes on to pick ornaments. The random events that follow thus start from late states
// that they would seldom reach by themselves. Not finishing is a failure; leaving the scene is
// not.
std::string MonkeyDeep::playStyleToFinish(void (*arrive)(engine::Scene*), const Failure& fail) {
    const int style = dice_.between(1, kHairStyleCount);
    const std::string name = "play HairDesign" + std::to_string(style) + " to its finish";
    engine::Scene* scene = HairDesignScene::scene(style);
    if (!scene) {
        fail("the design scene of style " + std::to_string(style) + " was not made");
        return name;
    }
    arrive(scene);
    // The new scene must be the running one before hand.design() can find it.
    runtime_.step(2);
    const std::function<std::string()> none;  // played clean, to be sure to finish
    // The hand keeps a reference to the empty function, so that function has to live as long as
    // the hand.
    DesignHand hand{runtime_, dice_, none, seen_};
    // Every stroke, waiting out the delayed layouts; a bound keeps a stuck
    // style from playing forever.
    for (int tries = 0; tries < 200; ++tries) {
        HairDesignScene* d = hand.design();
        if (!d || finished(d)) break;
        // A try is either one stroke or a wait of 10 frames while the guides are parked. Strokes
        // that were lifted or cancelled at the middle are simply tried again by the loop.
        if (parked(d->guideDot1) || hand.stroke().empty()) runtime_.step(10);
    }
    HairDesignScene* d = hand.design();
    if (!d) return name + ", left the scene";
    // Reached when all 200 tries were used up with the scene still running; the phase in the
    // message tells where the style got stuck.
    if (!finished(d)) {
        fail("HairDesign" + std::to_string(style) + " played stroke by stroke did not finish (phase " +
             std::to_string(d->designPhase) + ")");
        return name;
    }
    if (dice_.chance(0.3)) return name;
    // The finish, the clip-art offer 3 s later, its slide in.
    runtime_.advance(d->profile->finishDelay + 3.0 + 0.6);
    // The wait may have changed the scene, so the earlier pointer is not used again.
    d = hand.design();
    // Stopping here by chance leaves the offer open, so that random input gets to meet it.
    if (!d || dice_.chance(0.3) || !tappable(d->clipArtButton)) return name + ", offered clip-art";
    const P p = viewOf(d->clipArtButton);
    runtime_.tap(p.x, p.y);
    runtime_.step(30);
    d = hand.design();
    if (!d) return name + ", left the scene";
    // With 0 picks the clip-art button was tapped and nothing is chosen from the list.
    const int picks = dice_.between(0, 3);
    for (int i = 0; i < picks && d && !d->ornamentButtons.empty(); ++i) {
        const engine::Node* button = d->ornamentButtons[dice_.between(0, 7)];
        if (tappable(button)) {
            const P b = viewOf(button);
            runtime_.tap(b.x, b.y);
        }
        runtime_.step(70);  // past the pick pause
        // Looked up again after the frames, and the loop ends when the design scene is gone.
        d = hand.design();
    }
    return name + ", decorating with " + std::to_string(picks) + " picks";
}

// --- the spa ------------------------------------------------------------------

namespace {

// The gestures for the spa, built for one event like DesignHand. Besides the random tool drags it
// has a complete wash, made of pickUp(), steer() and lift(), which share the place of the finger.
struct SpaHand {
    HeadlessRuntime& runtime;
    MonkeyDice& dice;
    const std::function<std::string()>& interrupt;
    std::set<DeepState>& seen;

    Hair_Spa* spa() { return running<Hair_Spa>(runtime); }

    // True while any of the six tools is in use.
    static bool holding(const Hair_Spa* s) {
        return s->shampooActive || s->conditionerActive || s->showerActive || s->steamerActive ||
               s->dryerActive || s->perfumeActive;
    }

    // The index has to follow the order of SpaTool, because wash() turns its values into indexes;
    // the list in tested() must keep the same order.
    static engine::Sprite* tool(const Hair_Spa* s, int i) {
        engine::Sprite* const sprites[] = {s->shampooBottle, s->conditionerBottle, s->showerHead,
                                           s->steamer,       s->dryer,             s->perfumeBottle};
        return sprites[i];
    }
    // The part of the tool the cycle tests: its hit sprite, or the tool itself.
    static const engine::Node* tested(const Hair_Spa* s, int i) {
        // The steamer and the perfume have no hit sprite in this list, so for them the tool itself
        // is what counts.
        engine::Sprite* const hits[] = {s->shampooHit, s->conditionerHit, s->showerHit,
                                        nullptr,       s->dryerHit,       nullptr};
        return hits[i] ? hits[i] : tool(s, i);
    }

    // A tool picked up where it stands and dragged so that the part of it
    // that is tested lands on random points of the hair.
    std::string dragTool() {
        // Between 10 and 160 moves with one tool, each followed by a frame. About half of the
        // moves aim at a lather bubble if the one drawn is in view, the others at a random point
        // in the box of the hair.
        Hair_Spa* s = spa();
        const int i = dice.between(0, kSpaToolCount - 1);
        if (!s || !tool(s, i) || !s->hairSprite) return "";
        const P from = viewOf(tool(s, i));
        runtime.touchDown(from.x, from.y, kGuideFinger);
        runtime.touchMove(from.x, from.y, kGuideFinger);
        runtime.step(1);
        P finger = from;
        const int moves = dice.between(10, 160);
        // The scene is looked up again before each move, because the frame or the interruption of
        // the last one may have ended the spa.
        for (int m = 0; m < moves && (s = spa()); ++m) {
            // A lather bubble now and then, so that lather and rinse get done.
            const engine::Node* bubble = s->latherBubbles[dice.between(0, kBubbleCount - 1)];
            const engine::Rect hair = s->hairSprite->getBoundingBox();
            const P target = bubble && dice.chance(0.5) && inView(viewOf(bubble))
                                 ? viewOf(bubble)
                                 : viewOfPoint(s->hairSprite->getParent(),
                                               P(dice.real(hair.getMinX(), hair.getMaxX()),
                                                 dice.real(hair.getMinY(), hair.getMaxY())));
            // Keeps the distance between the finger and the tested part. With the part at 300 400
            // and the last touch at 280 430 the difference is 20 -30, so for a target at 500 200
            // the finger goes to 480 230 and the part lands on the target if the tool follows the
            // finger.
            const P next = target - (viewOf(tested(s, i)) - viewOfPoint(s, s->touchPoint));
            // When that place is outside the view, the finger goes to the target itself, so the
            // touch stays where a real one could be.
            finger = inView(next) ? next : target;
            runtime.touchMove(finger.x, finger.y, kGuideFinger);
            runtime.step(1);
            // Noted during the drag, because the tool is let go before tally() looks.
            if (const Hair_Spa* now = spa(); now && holding(now)) seen.insert(DeepState::SpaToolHeld);
            if (interrupt && dice.chance(kInterruptionShare)) interrupt();
        }
        const std::string what = "spa tool " + std::to_string(i) + " dragged " +
                                 std::to_string(moves) + " moves from " + at(from);
        // The touch is ended at its last place even if the spa was left on the way.
        if (dice.chance(0.1)) {
            runtime.touchCancel(finger.x, finger.y, kGuideFinger);
            return what + ", cancelled";
        }
        runtime.touchUp(finger.x, finger.y, kGuideFinger);
        return what;
    }

    // --- the washing played by the book (shampoo, rinse, conditioner, rinse) ---
    P finger{};
    // Puts the finger on tool i and remembers the place for lift(). When the spa is not running,
    // no touch goes down.
    void pickUp(int i) {
        const Hair_Spa* s = spa();
        if (!s) return;
        finger = viewOf(tool(s, i));
        runtime.touchDown(finger.x, finger.y, kGuideFinger);
        runtime.touchMove(finger.x, finger.y, kGuideFinger);
        runtime.step(1);
    }
    void lift() {
        runtime.touchUp(finger.x, finger.y, kGuideFinger);
        runtime.step(20);  // the tool glides home
    }
    // One move that brings the tested part of held tool i onto the middle of
    // target; the shower follows only right of x 170 and below y 790.
    void steer(int i, const engine::Node* target) {
        // The shift is worked out afresh on every call from where the tool is now, so repeated
        // calls correct what one move missed.
        const Hair_Spa* s = spa();
        if (!s) return;
        const engine::Rect box = target->getBoundingBox();
        // The bounding box is in the coordinates of the parent of the target, so the parent and
        // not the target does the conversion.
        const P to = viewOfPoint(target->getParent(), P(box.getMidX(), box.getMidY()));
        P next = to - (viewOf(tested(s, i)) - viewOfPoint(s, s->touchPoint));
        if (i == static_cast<int>(SpaTool::Shower)) {
            // View points count y downwards and the layer counts it upwards, so y is flipped
            // before the conversion. The limits are then applied in the layer, one unit inside,
            // because a shower that stops following the finger would never reach its target.
            P inLayer = s->convertToNodeSpace(P(next.x, kViewHeight - next.y));
            inLayer.x = std::max(inLayer.x, spa::kShowerFollowsRightOf * POSX() + 1);
            inLayer.y = std::min(inLayer.y, spa::kShowerFollowsBelow * POSY() - 1);
            next = viewOfPoint(s, inLayer);
        }
        finger = next;
        runtime.touchMove(finger.x, finger.y, kGuideFinger);
        runtime.step(1);
    }
    // A bubble counts as rinsed when it is faint enough, not only when its opacity is 0.
    static bool clean(const engine::Node* bubble) {
        return bubble->getOpacity() <= spa::kClearAtOrBelow;
    }
    // Follows the order the spa expects, since each step builds on the one before. Every loop has
    // a limit and asks for spa() before using it, so neither a step that makes no progress nor a
    // change of scene can hang it.
    std::string wash() {
        constexpr int kShampoo = static_cast<int>(SpaTool::Shampoo);
        constexpr int kConditioner = static_cast<int>(SpaTool::Conditioner);
        constexpr int kShower = static_cast<int>(SpaTool::Shower);
        pickUp(kShampoo);
        // Each bubble gets up to 40 moves and is left as soon as bubbleDone is set for it.
        for (int b = 0; b < kBubbleCount; ++b)
            for (int k = 0; k < 40 && spa() && !spa()->bubbleDone[b]; ++k)
                steer(kShampoo, spa()->latherBubbles[b]);
        lift();
        pickUp(kShower);
        // Rinsing has up to 80 moves for each bubble and goes by the opacity of the bubble, not by
        // a flag.
        for (int b = 0; b < kBubbleCount; ++b)
            for (int k = 0; k < 80 && spa() && !clean(spa()->latherBubbles[b]); ++k)
                steer(kShower, spa()->latherBubbles[b]);
        lift();
        // Conditioner is pointless before the shampoo is rinsed out, so the wash ends early. The
        // rinse stage stays short of its final value, and washInTheSpa() reports that as the
        // failure.
        if (!spa() || spa()->rinseStage < spa::kShampooRinsedStage)
            return "spa washed: the shampoo rinse did not end";
        pickUp(kConditioner);
        // Here there is one large target, the overlay, so the finger is steered to its middle
        // until the scene says the conditioner is applied, for at most 300 moves.
        for (int k = 0; k < 300 && spa() && !spa()->conditionerApplied; ++k)
            steer(kConditioner, spa()->conditionerOverlay);
        lift();
        pickUp(kShower);
        // The last rinse has the same target and up to 400 moves; it ends when conditionerRinsed
        // is set.
        for (int k = 0; k < 400 && spa() && !spa()->conditionerRinsed; ++k)
            steer(kShower, spa()->conditionerOverlay);
        lift();
        return spa() ? "spa washed to rinse stage " + std::to_string(spa()->rinseStage) : "spa left";
    }

    std::string tapToolbar() {
        Hair_Spa* s = spa();
        if (!s) return "";
        std::vector<const engine::Node*> all;
        addToolbar(*s, all);
        all.erase(std::remove_if(all.begin(), all.end(), [](const engine::Node* n) { return !tappable(n); }),
                  all.end());
        if (all.empty()) return "";
        const P p = viewOf(all[dice.between(0, static_cast<int>(all.size()) - 1)]);
        runtime.tap(p.x, p.y);
        return "spa toolbar tap " + at(p);
    }

    std::string play() {
        // 80 in 100 events drag a tool. The rest tap the toolbar, or drag a tool after all when no
        // toolbar item can be tapped.
        if (dice.between(0, 99) < 80) return dragTool();
        std::string what = tapToolbar();
        return what.empty() ? dragTool() : what;
    }
};

}  // namespace

std::string MonkeyDeep::play() {
    // The hand is a temporary that lives for this one gesture; what it saw on the way stays behind
    // in seen_. In any other scene the empty text tells playOne() to choose another event.
    if (running<HairDesignScene>(runtime_)) return DesignHand{runtime_, dice_, interrupt_, seen_}.play();
    if (running<Hair_Spa>(runtime_)) return SpaHand{runtime_, dice_, interrupt_, seen_}.play();
    return "";
}

// Brings in a fresh spa and washes it by the fixed sequence, so a break in the progress of the
// wash is found even if random drags never get that far.
std::string MonkeyDeep::washInTheSpa(void (*arrive)(engine::Scene*), const Failure& fail) {
    engine::Scene* scene = Hair_Spa::scene();
    if (!scene) {
        fail("the spa scene was not made");
        return "wash in the spa";
    }
    arrive(scene);
    runtime_.step(2);
    const std::function<std::string()> none;  // played clean, to get through
    SpaHand hand{runtime_, dice_, none, seen_};
    const std::string what = hand.wash();
    // The stage must be exactly the last one, and it is tested only if the spa still runs: having
    // left the scene is not counted as a failure.
    if (const Hair_Spa* s = hand.spa(); s && s->rinseStage != spa::kConditionerRinsedStage)
        fail("the spa washed by the book ended at rinse stage " + std::to_string(s->rinseStage));
    return what;
}

// --- invariants and coverage ----------------------------------------------------

void MonkeyDeep::check(const Failure& fail) const {
    if (const HairDesignScene* d = running<HairDesignScene>(runtime_)) {
        const int phase = d->designPhase;
        const HairStyleProfile& style = *d->profile;
        // With three strokes the phases 0 to 6 are known, two for each stroke and the one after
        // the last. Besides these only the final phase of the style and the two clip-art phases
        // are allowed.
        const bool known = (phase >= 0 && phase <= 2 * style.strokeCount) ||
                           phase == style.finalPhase || phase == HairDesignScene::PhaseClipArtOffered ||
                           phase == HairDesignScene::PhaseDecorating;
        const std::string where = "HairDesign" + std::to_string(style.styleNumber);
        if (!known) fail(where + " is in design phase " + std::to_string(phase));
        if (d->Color_Flag != 0 && d->Color_Flag != 1)
            fail(where + " has Color_Flag " + std::to_string(d->Color_Flag));
        for (int n = 0; n < d->placedOrnamentCount; ++n) {
            const engine::Node* o = d->getChildByTag(HairDesignScene::OrnamentTagBase + n);
            // A number can lack its ornament, so a missing child is passed over and not reported.
            if (!o) continue;
            if (!std::isfinite(o->getPositionX()) || !std::isfinite(o->getPositionY()) ||
                !std::isfinite(o->getScaleX()) || !std::isfinite(o->getScaleY()))
                fail(where + ": ornament " + std::to_string(n) + " has a position or scale that is not finite");
        }
    }
    if (const Hair_Spa* s = running<Hair_Spa>(runtime_)) {
        struct Range {
            const char* name;
            int value, low, high;
        };
        // Both limits are allowed values: progress may stand at 0 and at its full value, but not
        // one step beyond.
        const Range ranges[] = {
            {"shampooProgress", s->shampooProgress, 0, spa::kProgressFull},
            {"conditionerProgress", s->conditionerProgress, 0, spa::kProgressFull},
            {"rinseStage", s->rinseStage, 0, spa::kConditionerRinsedStage},
            {"steamProgress", s->steamProgress, 0, spa::kTreatmentDone},
            {"perfumeProgress", s->perfumeProgress, 0, spa::kTreatmentDone},
        };
        for (const Range& r : ranges)
            if (r.value < r.low || r.value > r.high)
                fail(std::string("the spa's ") + r.name + " is " + std::to_string(r.value));
        // Allowed are 0 up to just below kDryerDone while drying goes on, and kDry; values between
        // or beyond them are reported.
        if (!(s->Dryer_Flag >= 0 && s->Dryer_Flag < spa::kDryerDone) && s->Dryer_Flag != spa::kDry)
            fail("the spa's Dryer_Flag is " + std::to_string(s->Dryer_Flag));
    }
}

// Adds one to the running scene and to each state that applies now or was passed through since the
// last call.
void MonkeyDeep::tally(MonkeyCoverage& coverage) {
    if (runtime_.runningScene()) ++coverage.scenes[runtime_.runningSceneName()];
    auto count = [&coverage](DeepState state) { ++coverage.states[static_cast<std::size_t>(state)]; };
    if (const HairDesignScene* d = running<HairDesignScene>(runtime_)) {
        const int phase = d->designPhase;
        // The two clip-art phases and the finish are tested before odd and even, because the
        // parity means drawing or waiting only while strokes are still to be made.
        if (phase == HairDesignScene::PhaseClipArtOffered)
            count(DeepState::DesignClipArtOffered);
        else if (phase == HairDesignScene::PhaseDecorating)
            count(DeepState::DesignDecorating);
        else if (finished(d))
            count(DeepState::DesignFinished);
        else if (phase % 2 != 0)
            seen_.insert(DeepState::DesignDrawing);
        else
            count(DeepState::DesignAwaitingStroke);
        if (d->Color_Flag == 1) count(DeepState::ColourPanelOpen);
        if (d->ornamentListLayer) count(DeepState::OrnamentListOpen);
        if (d->placedOrnamentCount > 0) count(DeepState::OrnamentsPlaced);
        for (int n = 0; n < d->placedOrnamentCount; ++n) {
            const engine::Node* o = d->getChildByTag(HairDesignScene::OrnamentTagBase + n);
            // An ornament nobody edited has no rotation and the scale POSAVG(). A difference of up
            // to 0.001 in scale is taken as rounding. The loop stops at the first edited one, so
            // the state counts once however many there are.
            if (o && (o->getRotation() != 0.0f || std::fabs(o->getScale() - POSAVG()) > 1e-3f)) {
                count(DeepState::OrnamentEdited);
                break;
            }
        }
    }
    if (const Hair_Spa* s = running<Hair_Spa>(runtime_)) {
        // Put into the set instead of being counted directly: a tool held both during the gesture
        // and now then counts once. The drawing state above is handled the same way.
        if (SpaHand::holding(s)) seen_.insert(DeepState::SpaToolHeld);
        if (s->shampooProgress > 0) count(DeepState::SpaLathered);
        if (s->rinseStage >= spa::kShampooRinsedStage) count(DeepState::SpaRinsed);
        if (s->conditionerApplied) count(DeepState::SpaConditioned);
        if (s->rinseStage >= spa::kConditionerRinsedStage) count(DeepState::SpaWashed);
        if (s->steamProgress > 0) count(DeepState::SpaSteamed);
        if (s->Dryer_Flag < spa::kDryerDone) count(DeepState::SpaHairWet);
        if (s->perfumeProgress > 0) count(DeepState::SpaPerfumed);
    }
    // Emptied after counting, so that the states of one event are not counted again for the next.
    for (const DeepState state : seen_) ++coverage.states[static_cast<std::size_t>(state)];
    seen_.clear();
}

}  // namespace host
