// Set-up of the washing-cycle tests: the spa running, and the steps of a
// play done through real touches (lather bubbles, rinse them, spread and
// rinse the conditioner), each bounded so that a broken cycle fails instead
// of looping.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "SpaFixture.h"

class SpaCycleTest : public SpaTest {
protected:
    // The shower moves only while the finger is right of x 170 and below
    // y 790; its hit sprite is steered towards target within those gates.
    void showerOver(engine::Point target, int id = 0) {
        const engine::Point offset = spa()->showerHit->getPosition() - spa()->touchPoint;
        engine::Point finger = target - offset;
        finger.x = std::max(finger.x, 171.0f);
        finger.y = std::min(finger.y, 789.0f);
        move(finger, id);
        rt().step(1);
    }

    // Lathers bubble i full with the held shampoo; the moves it took.
    int latherBubble(int i) {
        Hair_Spa* s = spa();
        return steerUntil(s->shampooHit, s->latherBubbles[i]->getPosition(),
                          [s, i] { return s->bubbleDone[i] == 1; }, 40);
    }
    // Rinses bubble i clean with the held shower; the moves it took.
    int rinseBubble(int i) {
        Hair_Spa* s = spa();
        int moves = 0;
        while (s->latherBubbles[i]->getOpacity() > 5 && moves < 80) {
            showerOver(s->latherBubbles[i]->getPosition());
            ++moves;
        }
        return moves;
    }
    // The quick way through a shampoo turn: a lather step or two (the
    // pick-up's move on the spot already touches the lowest bubbles), then
    // the shower rinses whatever lather there is (10 to 5, then 0).
    void quickShampooTurn() {
        Hair_Spa* s = spa();
        pickUp(s->shampooBottle);
        steer(s->shampooHit, s->latherBubbles[11]->getPosition());
        lift();
        rt().advance(0.3);
        pickUp(s->showerHead);
        for (int i = 0; i < kBubbleCount; ++i) rinseBubble(i);
        lift();
        rt().advance(0.3);
    }
    // Spreads conditioner with count moves over the overlay (fewer if it fills).
    void spreadConditioner(int count) {
        Hair_Spa* s = spa();
        pickUp(s->conditionerBottle);
        for (int i = 0; i < count && !s->conditionerApplied; ++i)
            steer(s->conditionerHit, overlayMiddle());
        lift();
        rt().advance(0.3);
    }
    // Rinses the overlay until the conditioner rinse has run (or limit moves);
    // the moves it took.
    int rinseConditioner(int limit = 400) {
        Hair_Spa* s = spa();
        pickUp(s->showerHead);
        int moves = 0;
        while (moves < limit && s->conditionerRinsed == 0) {
            showerOver(overlayMiddle());
            ++moves;
        }
        lift();
        rt().advance(0.3);
        return moves;
    }
    engine::Point overlayMiddle() { return middleOf(spa()->conditionerOverlay); }
    engine::Point hairMiddle() { return middleOf(spa()->hairSprite); }

    // Whether run appears in seq as consecutive entries.
    static bool hasRun(const std::vector<std::string>& seq, const std::vector<std::string>& run) {
        return std::search(seq.begin(), seq.end(), run.begin(), run.end()) != seq.end();
    }
    static int count(const std::vector<std::string>& seq, const std::string& item) {
        return static_cast<int>(std::count(seq.begin(), seq.end(), item));
    }
};
