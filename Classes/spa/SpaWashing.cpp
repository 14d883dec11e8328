// The washing cycle: the three touch handlers. A touch that begins on a
// tool picks it up; every move drags each held tool after the last finger
// that moved and advances its step (lather, rinse, condition, steam, dry,
// perfume); the end of any touch lets go of every held tool.
#include <algorithm>

#include "app/Globals.h"
#include "screens/ScreenParts.h"
#include "spa/Hair_Spa.h"
#include "toolkit/KizToolkit.h"

namespace {

// Bounding boxes in the parents' units (the spa layer and the character
// layer share one system).
bool over(const engine::Node* a, const engine::Node* b) {
    // Compares upright boxes only, so transparent corners count as contact. Neither visibility nor
    // opacity is looked at, which is why hidden hit sprites and bubbles of opacity 0 can still be
    // touched.
    return a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

// A hit sprite parked here touches nothing until follow() brings it back; the point is used
// unscaled.
void moveToFarPoint(engine::Node* node) { node->setPosition(spa::kFarPoint); }

// Adds delta to the sprite's opacity, as an int: the caller keeps it in 0..255.
int opacityPlus(const engine::Sprite* sprite, int delta) { return sprite->getOpacity() + delta; }

void setOpacityOf(engine::Sprite* sprite, int opacity) {
    // Without the clamp the cast would wrap: 3 - 5 gives -2, which would become 254, almost
    // opaque, instead of 0.
    sprite->setOpacity(static_cast<uint8_t>(std::clamp(opacity, 0, 255)));
}

}  // namespace

// --- sounds ------------------------------------------------------------------

unsigned Hair_Spa::playLoop(const char* file) {
    // liveLoops holds the ids of loops started here and not yet stopped, so looping sounds should
    // go through this pair and not straight to KizSound.
    const unsigned id = KizSound::playEffect(file, true);
    liveLoops.push_back(id);
    return id;
}

// May be called again for an id already stopped: the erase then finds nothing and the list stays
// right.
void Hair_Spa::stopLoop(unsigned id) {
    KizSound::stopEffect(id);
    std::erase(liveLoops, id);
}

// Cuts every effect, voices and one-shot sounds included, so the list of loops is emptied with it.
void Hair_Spa::stopAllSounds() {
    KizSound::stopAllEffects();
    liveLoops.clear();
}

// Half volume while the conditioner spreads, only with the sound on: with it
// off the effects stay silent.
void Hair_Spa::duckEffects() {
    if (sound_flag != 1) return;
    KizSound::applyEffectsVolume(0.5f);
    // Set only if the volume was really lowered; with the sound off the function has already
    // returned.
    effectsDucked = true;
}

void Hair_Spa::restoreEffects() {
    // The flag is cleared even with the sound off, while the volume is touched only with it on, so
    // silent effects are not made audible.
    effectsDucked = false;
    if (sound_flag == 1) KizSound::applyEffectsVolume(1.0f);
}

void Hair_Spa::CompletionSparkle() {
    KizSound::playEffect(spa::kSparkleSound);
    // Restarts one shared particle system, so a second success while it is running begins the
    // sparkle afresh.
    sparkleParticles->resetSystem();
    KizTimer::KizScheduleOnce(this, &Hair_Spa::Particle_Stop, spa::kSparkleLength);
}

// --- touch began ---------------------------------------------------------------

bool Hair_Spa::onTouchesBegan(engine::Touch* touch, engine::Event*) {
    // touchPoint is handed over first because the hit tests below, and later follow(), read it.
    trackTouch(this, touch, touchPoint);
    // One row per tool, made of pointers to members: they are resolved against this at each touch,
    // so the static table holds no sprite and stays valid for any instance.
    struct PickUp {
        engine::Sprite* Hair_Spa::*sprite;
        int Hair_Spa::*enabled;  // null: always
        bool clickFirst;
        void (Hair_Spa::*action)();
    };
    static const PickUp kPickUps[] = {
        {&Hair_Spa::shampooBottle, &Hair_Spa::shampooEnabled, false, &Hair_Spa::Shampoo_Action},
        {&Hair_Spa::conditionerBottle, &Hair_Spa::conditionerEnabled, false,
         &Hair_Spa::Conditioner_Action},
        {&Hair_Spa::showerHead, nullptr, false, &Hair_Spa::Shower_Action},
        {&Hair_Spa::steamer, nullptr, true, &Hair_Spa::Steam_Action},
        {&Hair_Spa::dryer, nullptr, true, &Hair_Spa::Dryer_Action},
        {&Hair_Spa::perfumeBottle, nullptr, true, &Hair_Spa::perfume_Action},
    };
    // The loop goes on after a match, so a touch on two overlapping tools picks up both.
    for (const PickUp& p : kPickUps) {
        if (!(this->*p.sprite)->getBoundingBox().containsPoint(touchPoint)) continue;
        // The null test must come first: tools without an enabled flag can be picked up at any
        // time. The other two must have theirs at 1, which showerMove switches as the wash
        // advances.
        if (p.enabled && this->*p.enabled != 1) continue;
        if (p.clickFirst) KizSound::playEffect(spa::kClick);
        SettingHide();
        (this->*p.action)();
    }
    return true;
}

// --- touch moved ---------------------------------------------------------------

engine::Node* Hair_Spa::followNode(SpaNode node) const {
    // Turns the name in a table row into the live node. follow() uses the result unchecked, so
    // every SpaNode used in kSpaFollow needs a case here.
    switch (node) {
        case SpaNode::ShampooBottle: return shampooBottle;
        case SpaNode::ShampooHit: return shampooHit;
        case SpaNode::ConditionerBottle: return conditionerBottle;
        case SpaNode::ConditionerHit: return conditionerHit;
        case SpaNode::ShowerHead: return showerHead;
        case SpaNode::ShowerParticles: return showerParticles;
        case SpaNode::ShowerHit: return showerHit;
        case SpaNode::Steamer: return steamer;
        case SpaNode::SteamParticles: return steamParticles;
        case SpaNode::Dryer: return dryer;
        case SpaNode::DryerParticles: return dryerParticles;
        case SpaNode::DryerHit: return dryerHit;
        case SpaNode::PerfumeBottle: return perfumeBottle;
    }
    return nullptr;
}

// Each row moves one node along one axis, so a tool with a hit sprite or particles takes several
// rows. With POSX() 2, an offset of 30 puts the node 60 to the right of the finger.
void Hair_Spa::follow(SpaTool tool) {
    const float x = touchPoint.x;
    const float y = touchPoint.y;
    for (const SpaFollowRow& row : kSpaFollow) {
        if (row.tool != tool) continue;
        // A closed gate leaves the node where it is on that axis. With limit 100 and POSX() 2 the
        // touch must be beyond 200; exactly 200 does not pass.
        if (row.gate == SpaGate::XAbove && !(x > row.limit * POSX())) continue;
        if (row.gate == SpaGate::YBelow && !(y < row.limit * POSY())) continue;
        engine::Node* node = followNode(row.node);
        if (row.axis == SpaAxis::X)
            node->setPositionX(x + row.offset * POSX());
        else
            node->setPositionY(y + row.offset * POSY() + 2 * I5_Height);
    }
}

void Hair_Spa::onTouchesMoved(engine::Touch* touch, engine::Event*) {
    trackTouch(this, touch, touchPoint);
    // Separate tests, not a chain, because several tools can be held at once. Progress is counted
    // per move event, not per second: a finger at rest advances nothing.
    if (shampooActive == 1) shampooMove();
    if (conditionerActive == 1) conditionerMove();
    if (showerActive == 1) showerMove();
    if (steamerActive == 1) steamerMove();
    if (dryerActive == 1) dryerMove();
    if (perfumeActive == 1) perfumeMove();
}

void Hair_Spa::shampooMove() {
    // The nodes move first, so the contact tests below see this move's positions.
    follow(SpaTool::Shampoo);
    const bool onHair = over(shampooHit, hairSprite);
    // State 1 is silent and 2 is playing, so one contact starts one loop however many moves it
    // lasts.
    if (onHair && latherSoundState == 1) {
        latherSoundId = playLoop(spa::kLatherLoop);
        latherSoundState = 2;
    }
    if (!onHair) {
        stopLoop(latherSoundId);
        latherSoundState = 1;
    }
    for (int i = 0; i < kBubbleCount; ++i) {
        engine::Sprite* bubble = latherBubbles[i];
        if (!over(shampooHit, bubble)) continue;
        // Set on contact alone, even with a bubble that is already full. showerMove needs it to
        // tell a finished wash from hair that was never lathered.
        lathered = 1;
        if (bubble->getOpacity() == 255 || bubbleDone[i] != 0) continue;
        // Counts bubbles, not moves: a hit sprite over three unfinished bubbles adds 3 in one
        // move.
        ++shampooProgress;
        engine::log("%d", shampooProgress);
        // Jumps to exactly kProgressFull, because shampooRelease compares for equality before it
        // plays the shower prompt.
        if (shampooProgress > spa::kProgressCapAbove) shampooProgress = spa::kProgressFull;
        int opacity = opacityPlus(bubble, spa::kLatherStep);
        // The last stretch is skipped. With a step of 5 and a threshold of 250, a bubble at 248
        // reaches 253 and is set straight to 255 and done.
        if (opacity > spa::kLatherFullAbove) {
            opacity = 255;
            bubbleDone[i] = 1;
            engine::log("finish %d", i);
            if (i == kBubbleCount - 1) engine::log("finish finish finish%d", i);
        }
        setOpacityOf(bubble, opacity);
    }
}

void Hair_Spa::conditionerMove() {
    follow(SpaTool::Conditioner);
    const bool onOverlay = over(conditionerHit, conditionerOverlay);
    if (onOverlay && spreadSoundState == 1) {
        // This sound is not looped, so it stays out of liveLoops and is stopped through KizSound
        // directly.
        spreadSoundId = KizSound::playEffect(spa::kSpreadSound);
        // Effects stay quiet after the bottle leaves the overlay; conditionerRelease restores the
        // volume.
        duckEffects();
        spreadSoundState = 2;
    }
    if (!onOverlay) {
        KizSound::stopEffect(spreadSoundId);
        spreadSoundState = 1;
    }
    // Conditioner takes only after the lather was rinsed out, which showerMove records in
    // rinseStage, and only until the overlay is full. The sound above plays regardless.
    if (!onOverlay || rinseStage != spa::kShampooRinsedStage || conditionerOverlay->getOpacity() == 255 ||
        conditionerApplied != 0)
        return;
    ++conditionerProgress;
    engine::log("condi %d", conditionerProgress);
    if (conditionerProgress > spa::kProgressCapAbove) conditionerProgress = spa::kProgressFull;
    // Tells showerMove that there is conditioner to rinse.
    conditionerOnHair = 1;
    int opacity = opacityPlus(conditionerOverlay, 1);
    // Above the threshold the overlay is set to its final opacity and the latch closes, so further
    // moves change nothing.
    if (opacity > spa::kConditionerFullAbove) {
        engine::log("finish");
        opacity = spa::kConditionerFull;
        conditionerApplied = 1;
    }
    setOpacityOf(conditionerOverlay, opacity);
}

void Hair_Spa::showerMove() {
    follow(SpaTool::Shower);

    // Rinsing out the conditioner, only once some was spread.
    if (conditionerOnHair == 1 && over(showerHit, conditionerOverlay) &&
        conditionerOverlay->getOpacity() > spa::kClearAtOrBelow && conditionerRinsed == 0) {
        // One step of opacity per move; at the threshold below, the faint rest is set to 0 in one
        // go.
        const int opacity = opacityPlus(conditionerOverlay, -1);
        setOpacityOf(conditionerOverlay, opacity);
        if (opacity <= spa::kConditionerRinsedAtOrBelow) {
            setOpacityOf(conditionerOverlay, 0);
            conditionerRinsed = 1;
            // Closes the round: the conditioner is dimmed and locked and the shampoo is free
            // again, so the wash can start over.
            rinseStage = spa::kConditionerRinsedStage;
            conditionerOnHair = 0;
            setOpacityOf(conditionerBottle, spa::kDimmedOpacity);
            conditionerEnabled = 0;
            shampooEnabled = 1;
            setOpacityOf(shampooBottle, spa::kShampooRestOpacity);
            // The hair is wet again, so the dryer has to count from 0.
            Dryer_Flag = 0;
            KizSound::playEffect(spa::kMarvelous);
            CompletionSparkle();
        }
    }

    // Rinsing the lather; the dirt goes with it.
    for (int i = 0; i < kBubbleCount; ++i) {
        engine::Sprite* bubble = latherBubbles[i];
        if (!over(showerHit, bubble) || bubble->getOpacity() <= spa::kClearAtOrBelow ||
            rinseAllowed[i] != spa::kRinseAllowed)
            continue;
        // The dirt loses one step for each bubble being rinsed: four bubbles under the water take
        // 4 off in one move. setOpacityOf stops it at 0.
        setOpacityOf(dirtMask, opacityPlus(dirtMask, -1));
        int opacity = opacityPlus(bubble, -spa::kRinseStep);
        if (opacity <= spa::kRinsedAtOrBelow) {
            bubbleDone[i] = 0;
            // Shuts this bubble out of further rinsing until the whole wash is clean or
            // Shower_Action allows it again.
            rinseAllowed[i] = spa::kRinsedAway;
            opacity = 0;
        }
        setOpacityOf(bubble, opacity);
        // Once the mask is nearly gone it is cleared and taken off the hair.
        if (dirtMask->getOpacity() <= spa::kMaskGoneAtOrBelow) {
            Dryer_Flag = 0;
            setOpacityOf(dirtMask, 0);
            moveToFarPoint(dirtMask);
        }
    }

    for (int j = 0; j < kDropCount; ++j) {
        // A drop in view is already falling and is left alone, so its run is not restarted.
        if (!over(showerHit, waterDrops[j]) || waterDrops[j]->isVisible()) continue;
        engine::log("SHOWER");
        Dryer_Flag = 0;
        Drop_Drip(j);
    }

    // Looks at all the bubbles, not just those under the water. It also holds before any
    // lathering, hence the test of lathered below.
    const bool allClean = std::all_of(latherBubbles.begin(), latherBubbles.end(), [](engine::Sprite* b) {
        return b->getOpacity() <= spa::kClearAtOrBelow;
    });
    if (allClean && lathered == 1) {
        // Clearing this makes the success fire once per wash, although the bubbles stay clear on
        // the following moves.
        lathered = 0;
        rinseAllowed.fill(spa::kRinseAllowed);
        // This stage is what lets conditionerMove start spreading; the enabled flags then swap
        // shampoo for conditioner.
        rinseStage = spa::kShampooRinsedStage;
        setOpacityOf(conditionerBottle, 255);
        conditionerEnabled = 1;
        shampooEnabled = 0;
        setOpacityOf(shampooBottle, spa::kDimmedOpacity);
        KizSound::playEffect(spa::kWow);
        CompletionSparkle();
    }
}

void Hair_Spa::steamerMove() {
    if (steamSoundState == 1) {
        // The id is not kept, so this loop ends through the stopAllSounds() in steamerRelease.
        playLoop(spa::kSteamLoop);
        steamSoundState = 2;
    }
    follow(SpaTool::Steamer);
    if (!over(steamer, hairSprite)) return;
    // Counts moves over the hair and holds at kTreatmentDone. If that were 3, the third move would
    // reach it and sparkle in the same call.
    if (steamProgress < spa::kTreatmentDone) {
        ++steamProgress;
        engine::log("steam tool :- %d", steamProgress);
    }
    if (steamProgress == spa::kTreatmentDone && steamSparkleArmed == 1) {
        steamSparkleArmed = 0;
        CompletionSparkle();
    }
}

void Hair_Spa::dryerMove() {
    follow(SpaTool::Dryer);
    for (engine::Sprite* drop : waterDrops) {
        if (!over(dryerHit, drop)) continue;
        // The drip must be stopped before hiding, or its next Show would bring the drop back.
        drop->stopAllActions();
        drop->setVisible(false);
    }
    if (Dryer_Flag < spa::kDryerDone) {
        engine::log("Dryer flag :- %d", Dryer_Flag);
        // Every move of the held dryer counts, over the hair or not.
        ++Dryer_Flag;
    }
    if (Dryer_Flag == spa::kDryerDone) {
        KizSound::playEffect(spa::kWow);
        CompletionSparkle();
        for (engine::Sprite* drop : waterDrops) drop->stopAllActions();
        // Leaving kDryerDone keeps the success from repeating on the next move; the shower's
        // resets to 0 start a new count.
        Dryer_Flag = spa::kDry;
    }
}

void Hair_Spa::perfumeMove() {
    // The spray has no entry in followNode, so it is placed by hand, from where the bottle stood
    // before this move.
    const engine::Point bottle = perfumeBottle->getPosition();
    sprayParticles->setPosition(bottle.x + spa::kPerfumeSprayRawX,
                                bottle.y + spa::kPerfumeSprayY * POSY());
    follow(SpaTool::Perfume);
    if (!over(perfumeBottle, hairSprite)) return;
    if (perfumeProgress < spa::kTreatmentDone) {
        engine::log("perfume tool :- %d", perfumeProgress);
        ++perfumeProgress;
    }
    // Needs both the full count and the flag armed at pick-up, so the burst and its sounds come
    // once per hold.
    if (perfumeProgress == spa::kTreatmentDone && perfumeFinishArmed == 1) {
        perfumeBurst->stopSystem();
        KizSound::playEffect(spa::kAwesome);
        KizSound::playEffect(spa::kSparkleSound);
        perfumeBurst->resetSystem();
        perfumeFinishArmed = 0;
    }
}

// --- touch ended ---------------------------------------------------------------

void Hair_Spa::glideHome(engine::Sprite* sprite, SpaTool tool) {
    // Ends a bounce still running, so that only the glide acts on the sprite.
    sprite->stopAllActions();
    const engine::Point rest = spaTool(tool).rest;
    sprite->runAction(KizMoveTo::applyMove(spa::kGlideHome, rest.x * POSX(), rest.y * POSY()));
}

void Hair_Spa::onTouchesEnded(engine::Touch* touch, engine::Event*) {
    trackTouchRelease(this, touch, touchPoint);
    // The dryer's loop stops at the end of any touch, before the releases are sorted out.
    stopLoop(dryerLoopId);
    // Each release clears its own active flag, so when a second finger lifts later it finds
    // nothing held and does nothing.
    if (shampooActive == 1) shampooRelease();
    if (conditionerActive == 1) conditionerRelease();
    if (showerActive == 1) showerRelease();
    if (steamerActive == 1) steamerRelease();
    if (dryerActive == 1) dryerRelease();
    if (perfumeActive == 1) perfumeRelease();
}

void Hair_Spa::shampooRelease() {
    // The prompt plays once, at the first release with the count full; later releases skip it.
    if (shampooProgress == spa::kProgressFull && shampooPromptPlayed == 0) {
        stopLoop(latherSoundId);
        KizSound::playEffect(spa::kShowerPrompt);
        shampooPromptPlayed = 1;
    }
    stopLoop(latherSoundId);
    SettingShow();
    latherSoundState = 1;
    shampooActive = 0;
    glideHome(shampooBottle, SpaTool::Shampoo);
    // Taken off the hair, so it cannot count as contact while the bottle glides home.
    moveToFarPoint(shampooHit);
    KizTimer::KizScheduleOnce(this, &Hair_Spa::Tools_Order, spa::kToolsOrderDelay);
}

void Hair_Spa::conditionerRelease() {
    if (conditionerProgress == spa::kProgressFull && conditionerPromptPlayed == 0) {
        KizSound::playEffect(spa::kShowerPrompt);
        conditionerPromptPlayed = 1;
    }
    SettingShow();
    conditionerActive = 0;
    spreadSoundState = 1;
    // Brings back the volume that conditionerMove lowered, whether or not the overlay was touched
    // in this hold.
    restoreEffects();
    KizSound::stopEffect(spreadSoundId);
    glideHome(conditionerBottle, SpaTool::Conditioner);
    moveToFarPoint(conditionerHit);
    KizTimer::KizScheduleOnce(this, &Hair_Spa::Tools_Order, spa::kToolsOrderDelay);
}

void Hair_Spa::showerRelease() {
    SettingShow();
    showerActive = 0;
    stopLoop(showerLoopId);
    stopAllSounds();
    showerHead->setTexture(spaTool(SpaTool::Shower).picture);
    glideHome(showerHead, SpaTool::Shower);
    // The spray goes on emitting, out of sight, ready for the next pick-up.
    moveToFarPoint(showerParticles);
    moveToFarPoint(showerHit);
    KizTimer::KizScheduleOnce(this, &Hair_Spa::Tools_Order, spa::kToolsOrderDelay);
}

void Hair_Spa::steamerRelease() {
    SettingShow();
    steamerActive = 0;
    steamSoundState = 1;
    stopAllSounds();
    glideHome(steamer, SpaTool::Steamer);
    moveToFarPoint(steamParticles);
    // Only a finished treatment starts again from 0; a partial count is kept and goes on at the
    // next pick-up.
    if (steamProgress == spa::kTreatmentDone) steamProgress = 0;
    KizTimer::KizScheduleOnce(this, &Hair_Spa::Tools_Order, spa::kToolsOrderDelay);
}

void Hair_Spa::dryerRelease() {
    SettingShow();
    dryerActive = 0;
    dryer->stopAllActions();
    // glideHome stops the bounce wherever it is, so the size is set outright to keep the dryer
    // from staying swollen or shrunken.
    dryer->setScale(POSAVG());
    glideHome(dryer, SpaTool::Dryer);
    stopLoop(dryerLoopId);
    stopAllSounds();
    dryerParticles->stopSystem();
    moveToFarPoint(dryerHit);
    KizTimer::KizScheduleOnce(this, &Hair_Spa::Tools_Order, spa::kToolsOrderDelay);
}

void Hair_Spa::perfumeRelease() {
    sprayParticles->stopSystem();
    SettingShow();
    perfumeActive = 0;
    stopLoop(sprayLoopId);
    glideHome(perfumeBottle, SpaTool::Perfume);
    if (perfumeProgress == spa::kTreatmentDone) {
        stopLoop(sprayLoopId);
        // As with the steamer, a finished count starts over and an unfinished one carries on.
        perfumeProgress = 0;
    }
    KizTimer::KizScheduleOnce(this, &Hair_Spa::Tools_Order, spa::kToolsOrderDelay);
}
