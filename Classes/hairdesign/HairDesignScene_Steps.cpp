// The character, the guides of every stroke and what a finished stroke does,
// all read from the style's tables.
#include "hairdesign/HairDesignScene.h"

#include "app/Globals.h"
#include "toolkit/KizToolkit.h"

namespace {

constexpr float kGuideMoveSeconds = 0.5f;   // arrow glides and turns, comb moves
constexpr float kCombGlideSeconds = 0.9f;   // a completion's comb glide
constexpr float kArrowShrinkSeconds = 0.2f;  // the arrow leaving at the finish
constexpr float kCombAway = 100000.0f;       // window units, where a left comb waits
constexpr float kStartDotScale = 1.3f;       // times POSAVG; the other dots are POSAVG
const char* const kDelayedLayoutKey = "delayedStepLayout";

engine::Point inWindow(engine::Point p) { return {p.x * POSX(), p.y * POSY()}; }

// The add parts are plain window units and are not scaled. With POSX at 2, an x of 100 and an addX
// of 5 give 205, not 210.
engine::Point inWindow(const DesignPoint& p) {
    return {p.x * POSX() + p.addX, p.y * POSY() + p.addY};
}

float scaleOf(const LayoutScale& s) {
    switch (s.base) {
        case LayoutScale::Base::PosX: return s.factor * POSX();
        case LayoutScale::Base::PosY: return s.factor * POSY();
        // Leaves the switch for the shared return below, so PosAvg is also the result for a base
        // value outside the enum.
        case LayoutScale::Base::PosAvg: break;
    }
    return s.factor * POSAVG();
}

// A move and a turn together, both in kGuideMoveSeconds.
engine::FiniteTimeAction* glideTo(const Glide& glide) {
    // The two actions share one duration, so the arrow reaches its place and its angle at the same
    // moment.
    const engine::Point to = inWindow(glide.position);
    return KizSpawn::applyWithTwoActions(KizMoveTo::applyMove(kGuideMoveSeconds, to.x, to.y),
                                         KizRotateTo::applyRotate(kGuideMoveSeconds, glide.angle));
}

engine::Sprite* hiddenDot(engine::Node* parent, float scale) {
    engine::Sprite* dot = createSprite(parent, "dot.png", engine::Point(), 100);
    dot->setScale(scale);
    dot->setVisible(false);
    return dot;
}

}  // namespace

// Creates the sprites that applyStepLayout works on without null checks, so the call for stroke 1
// has to stay last. The profile must be set before this runs.
void HairDesignScene::Character_Create() {
    const float px = POSX();
    const float py = POSY();
    const float avg = POSAVG();

    character = createSprite(characterLayer, "Characters-I-Pad-Size.png", 377 * px, 433 * py);
    character->setScale(px, py);
    hairSprite =
        createSprite(characterLayer, profile->firstHairImage, inWindow(profile->hairPosition));
    hairSprite->setScale(px, py);
    hairSprite->setColor(profile->startTint);

    guideArrow = createSprite(characterLayer, "arrow_1.png", engine::Point(), 4);
    guideArrow->setScale(px, py);
    comb = createSprite(characterLayer, "COMB.png", engine::Point(), 100);
    comb->setScale(avg);
    guideDot1 = hiddenDot(characterLayer, kStartDotScale * avg);
    guideDot2 = hiddenDot(characterLayer, avg);
    guideDot3 = hiddenDot(characterLayer, avg);
    designPhase = 0;
    guideCorridor = createSprite(characterLayer, "arrow_intersect.png", engine::Point(), 5);
    guideCorridor->setScale(px, py);
    guideCorridor->setVisible(false);

    applyStepLayout(1);
}

void HairDesignScene::applyStepLayout(int stroke) {
    // Strokes count from 1, so stroke 1 reads steps[0]. A number outside the table is logged and
    // leaves the phase, hair and guides as they were.
    const std::vector<StepLayout>& steps = profile->strokeSteps;
    if (stroke < 1 || stroke > static_cast<int>(steps.size())) {
        engine::log("DESIGN: style %d has no stroke %d", profile->styleNumber, stroke);
        return;
    }
    const StepLayout& layout = steps[stroke - 1];

    if (layout.logText) engine::log("%s", layout.logText);
    designPhase = layout.phase;
    if (layout.hairPicture) hairSprite->setTexture(layout.hairPicture);
    // Runs before the arrow is moved, so a burst appears where the arrow stood at the end of the
    // previous stroke.
    praiseAndBurst(layout.praiseCount, layout.burst);

    // Comes before the new position and rotation, because a glide still running would overwrite
    // them on the next frame. The optional fields left empty keep what the previous layout set.
    if (layout.arrowStop) guideArrow->stopAllActions();
    if (layout.arrowTexture) guideArrow->setTexture(layout.arrowTexture);
    if (layout.arrowFlipX) guideArrow->setFlippedX(*layout.arrowFlipX);
    if (layout.arrowFlipY) guideArrow->setFlippedY(*layout.arrowFlipY);
    // A snap to zero takes precedence over arrowRotation when a layout carries both. A turn or
    // glide further down then starts from the angle set here.
    if (layout.arrowSnapToZero)
        guideArrow->setRotation(0.0f);
    else if (layout.arrowRotation)
        guideArrow->setRotation(*layout.arrowRotation);
    if (layout.arrowPosition) guideArrow->setPosition(inWindow(*layout.arrowPosition));
    if (layout.arrowTurn)
        guideArrow->runAction(KizRotateTo::applyRotate(kGuideMoveSeconds, *layout.arrowTurn));
    if (layout.arrowGlide) guideArrow->runAction(glideTo(*layout.arrowGlide));

    if (layout.corridorRotation) guideCorridor->setRotation(*layout.corridorRotation);
    if (layout.corridorScaleX) guideCorridor->setScaleX(scaleOf(*layout.corridorScaleX));
    if (layout.corridorScaleY) guideCorridor->setScaleY(scaleOf(*layout.corridorScaleY));
    // The corridor and the three dots have no optional position, so each layout must give all
    // four.
    guideCorridor->setPosition(inWindow(layout.corridorPosition));

    guideDot1->setPosition(inWindow(layout.dot1Position));
    guideDot2->setPosition(inWindow(layout.dot2Position));
    guideDot3->setPosition(inWindow(layout.dot3Position));

    if (layout.combPosition) comb->setPosition(inWindow(*layout.combPosition));
    // Both the move and the leave need the comb free of its earlier actions. A layout with neither
    // lets a running glide go on.
    if (layout.combMove || layout.combLeave) comb->stopAllActions();
    if (layout.combMove) {
        const engine::Point to = inWindow(*layout.combMove);
        comb->runAction(KizMoveTo::applyMove(kGuideMoveSeconds, to.x, to.y));
        // A comb turn is read only together with a comb move; on its own it has no effect.
        if (layout.combTurn)
            comb->runAction(KizRotateTo::applyRotate(kGuideMoveSeconds, *layout.combTurn));
    }
    if (layout.combRotation) comb->setRotation(*layout.combRotation);
    if (layout.combLeave) {
        // The value of combLeave is the shrink time in seconds. The comb then hides and jumps to
        // kCombAway in zero time, so its bounding box no longer lies near the strokes.
        comb->runAction(KizSequence::applySequence(
            KizScaleTo::applyScale(*layout.combLeave, 0.0f * POSAVG()), KizHide::create(),
            KizMoveTo::applyMove(0.0f, kCombAway, kCombAway), nullptr));
    }
}

void HairDesignScene::praiseAndBurst(int praiseCount, bool burst) {
    // Each call starts one clip and moves praiseIndex on. A count of 2 with the index at 5 plays
    // the last and the first clip together.
    for (int i = 0; i < praiseCount; ++i) Appreciation_Sound();
    if (!burst) return;
    stepParticles->setPosition(guideArrow->getPosition());
    stepParticles->resetSystem();
}

void HairDesignScene::runStrokeCompletion(int phase) {
    const StrokeCompletion* entry = nullptr;
    // Without a break the last entry with this phase wins. If none matches, the method returns
    // before it changes anything.
    for (const StrokeCompletion& e : profile->strokeCompletions)
        if (e.completionPhase == phase) entry = &e;
    if (!entry) return;

    if (entry->combGlide) {
        comb->stopAllActions();
        const engine::Point to = inWindow(*entry->combGlide);
        comb->runAction(KizMoveTo::applyMove(kCombGlideSeconds, to.x, to.y));
    }
    dot2Phase = 0;
    dot3Phase = 0;
    Hide_Intersection();
    if (entry->hairPicture) hairSprite->setTexture(entry->hairPicture);
    // Placed before the arrow glide, since the burst takes the arrow's position at this moment.
    praiseAndBurst(entry->praiseCount, entry->burst);
    if (entry->arrowStop) guideArrow->stopAllActions();
    if (entry->arrowFlipY) guideArrow->setFlippedY(*entry->arrowFlipY);
    if (entry->arrowGlide) guideArrow->runAction(glideTo(*entry->arrowGlide));

    switch (entry->followUp) {
        case StrokeCompletion::FollowUp::LayoutAtOnce:
            applyStepLayout(entry->nextLayout);
            break;
        case StrokeCompletion::FollowUp::LayoutAfterDelay: {
            // Copied so that the delayed call holds just the number and does not depend on the
            // entry pointer.
            const int next = entry->nextLayout;
            scheduleOnce([this, next](float) { applyStepLayout(next); }, entry->layoutDelay,
                         kDelayedLayoutKey);
            break;
        }
        // Ends the strokes: the arrow shrinks away, the phase changes at once, and
        // HairDesign_Completed follows after the style's own delay, which in turn leads to the
        // clip-art tab.
        case StrokeCompletion::FollowUp::Finish:
            guideArrow->runAction(KizScaleTo::applyScale(kArrowShrinkSeconds, 0.0f));
            designPhase = profile->finalPhase;
            KizTimer::KizScheduleOnce(this, &HairDesignScene::HairDesign_Completed,
                                      profile->finishDelay);
            break;
    }

    // Logged after the follow-up, so with LayoutAtOnce the next layout's own log text comes out
    // before these lines.
    switch (entry->log) {
        case StrokeCompletion::LogLines::None: break;
        case StrokeCompletion::LogLines::Intersected: engine::log("intersected 3"); break;
        case StrokeCompletion::LogLines::IntersectedCombMove:
            engine::log("intersected 3");
            engine::log("comb move");
            break;
        case StrokeCompletion::LogLines::DoAction: engine::log("Do Action"); break;
    }
}
