// The six spa tools: what each is made of when the scene is created, what
// happens when it is picked up, the 21 pulsing lather bubbles, the 50 water
// drops and their drip, the sparkle's stop and the resting drawing order.
#include "app/Globals.h"
#include "engine/base/Random.h"
#include "spa/Hair_Spa.h"
#include "toolkit/KizToolkit.h"

namespace {

// Converts design units to window units, each axis by its own factor: with POSX() 2 and POSY()
// 1.5, (100, 40) becomes (200, 60).
engine::Point design(engine::Point p) { return {p.x * POSX(), p.y * POSY()}; }

// Parked far outside the window, stopped or emitting.
engine::ParticleSystem* parkedSystem(const char* file, engine::Point at, bool emitting) {
    // The system has no parent yet; the creators below scale it first and then add it with their
    // own z.
    engine::ParticleSystem* system = engine::ParticleSystem::create(file);
    system->setPosition(at);
    if (!emitting) system->stopSystem();
    return system;
}

}  // namespace

// --- creators ----------------------------------------------------------------

engine::Sprite* Hair_Spa::makeTool(SpaTool tool) {
    const SpaToolRow& row = spaTool(tool);
    engine::Sprite* sprite = createSprite(this, row.picture, design(row.home));
    sprite->setScale(row.scale * POSX(), row.scale * POSY());
    // The anchor decides which point of the picture lies on the home position, and it is also the
    // fixed point of the later scale bounces.
    sprite->setAnchorPoint(row.anchor);
    sprite->setOpacity(static_cast<uint8_t>(row.opacity));
    return sprite;
}

// The hit sprite is never drawn. Only its bounding box matters: the move handlers test it against
// the hair, the bubbles, the overlay or the drops, and follow() drags it along with the tool.
engine::Sprite* Hair_Spa::makeHit(SpaTool tool) {
    const SpaToolRow& row = spaTool(tool);
    engine::Sprite* hit = createSprite(this, row.hitPicture, design(row.hitAt));
    hit->setScale(POSX(), POSY());
    hit->setRotation(row.hitRotation);
    hit->setVisible(false);
    return hit;
}

// Both durations are drawn once and then repeat for ever, so each bubble keeps its own rhythm and
// the bubbles do not swell in step. Scales are absolute, so the pulse returns to the size set at
// creation.
void Hair_Spa::startBubblePulse(engine::Sprite* bubble) {
    const float d1 = spa::kPulseBase + spa::kPulseSpread * engine::random01();
    const float d2 = spa::kPulseBase + spa::kPulseSpread * engine::random01();
    bubble->runAction(KizRepeatForever::applyRepeatForever(KizSequence::applyWithTwoActions(
        KizScaleTo::applyScale(d1, spa::kBubblePulseScale * POSAVG()),
        KizScaleTo::applyScale(d2, spa::kBubbleScale * POSAVG()))));
}

// Needs characterLayer to exist already, since the bubbles become its children; the bottle and its
// hit sprite belong to the spa layer itself.
void Hair_Spa::Shampoo_Create() {
    shampooProgress = 0;
    conditionerProgress = 0;
    rinseStage = 0;
    shampooBottle = makeTool(SpaTool::Shampoo);
    shampooHit = makeHit(SpaTool::Shampoo);
    for (int i = 0; i < kBubbleCount; ++i) {
        engine::Sprite* bubble = createSprite(characterLayer, spa::kBubblePicture, 10000, 10000);
        bubble->setScale(spa::kBubbleScale * POSAVG());
        // Opacity doubles as the amount of lather on a bubble: 0 is none and 255 is full.
        // shampooMove raises it and showerMove lowers it, so an unlathered bubble is in place but
        // unseen.
        bubble->setOpacity(0);
        // bubbleDone stops further lathering of a full bubble, and rinseAllowed lets the shower
        // work on it.
        bubbleDone[i] = 0;
        rinseAllowed[i] = spa::kRinseAllowed;
        bubble->stopAllActions();
        startBubblePulse(bubble);
        latherBubbles[i] = bubble;
    }
    // The bubbles were created far away and only here get their real places, which the hit tests
    // rely on.
    for (int i = 0; i < kBubbleCount; ++i) latherBubbles[i]->setPosition(design(kBubblePositions[i]));
}

// Both flags are latches: conditionerApplied stops further spreading once the overlay is full, and
// conditionerRinsed stops rinsing until the shower is picked up again.
void Hair_Spa::Conditioner_Create() {
    conditionerBottle = makeTool(SpaTool::Conditioner);
    conditionerHit = makeHit(SpaTool::Conditioner);
    conditionerApplied = 0;
    conditionerRinsed = 0;
}

void Hair_Spa::Shower_Create() {
    // This system emits from the start, so Shower_Action only has to move it to the head, and
    // showerRelease moves it away again instead of stopping it.
    showerParticles = parkedSystem(spa::kShowerSprayFile, spa::kParkedRaw, true);
    showerParticles->setScale(POSX(), POSY());
    addChild(showerParticles, spa::kSprayZ);
    showerHead = makeTool(SpaTool::Shower);
    showerHit = makeHit(SpaTool::Shower);
    for (int i = 0; i < kDropCount; ++i) {
        engine::Sprite* drop = createSprite(this, spa::kDropPicture, 10000, 10000);
        drop->setScale(POSAVG());
        // A hidden drop means one that is not falling: showerMove starts the drip on hidden drops
        // only, and dryerMove hides them again.
        drop->setVisible(false);
        waterDrops[i] = drop;
    }
    for (int i = 0; i < kDropCount; ++i) waterDrops[i]->setPosition(design(kDropPositions[i]));
}

void Hair_Spa::Steam_Create() {
    steamer = makeTool(SpaTool::Steamer);
    steamParticles = parkedSystem(spa::kSteamFile, spa::kParkedRaw, true);
    // Sized through scaleSizes with POSX() alone, where the other tool systems get a node scale
    // for each axis.
    scaleSizes(steamParticles, POSX());
    addChild(steamParticles, spa::kSprayZ);
}

void Hair_Spa::Dryer_Create() {
    dryer = makeTool(SpaTool::Dryer);
    // Created stopped, unlike the shower and steam systems: Dryer_Action restarts it and
    // dryerRelease stops it.
    dryerParticles = parkedSystem(spa::kDryerAirFile, spa::kParkedRaw, false);
    dryerParticles->setScale(POSX(), POSY());
    dryerParticles->setRotation(spa::kDryerAirRotation);
    addChild(dryerParticles, spa::kDryerAirZ);
    dryerHit = makeHit(SpaTool::Dryer);
}

void Hair_Spa::perfume_Create() {
    perfumeBottle = makeTool(SpaTool::Perfume);
    // The burst is not parked off screen: it waits, stopped, at the screen centre until
    // perfumeMove finishes the treatment.
    perfumeBurst = parkedSystem(spa::kPerfumeBurstFile, spa::kScreenCentreRaw, false);
    perfumeBurst->setScale(POSX(), POSY());
    addChild(perfumeBurst, spa::kSprayZ);
    sprayParticles = parkedSystem(spa::kPerfumeSprayFile,
                                  engine::Point(sceneSize.width, sceneSize.height), false);
    // The negative x scale mirrors the spray left to right.
    sprayParticles->setScale(-POSX(), POSY());
    addChild(sprayParticles, spa::kPerfumeSprayZ);
}

// --- pick-ups ----------------------------------------------------------------

void Hair_Spa::bounce(engine::Sprite* sprite, SpaTool tool) {
    // Four steps of kBounceStep each, to absolute scales. With POSAVG() 2 and steps 1.1, 0.9,
    // 1.05, 1 the sprite goes to 2.2, 1.8, 2.1 and 2. The last step is the size the tool keeps,
    // the same on both axes, while makeTool scaled each axis on its own.
    const std::array<float, 4>& steps = spaTool(tool).bounce;
    const float a = POSAVG();
    sprite->runAction(KizSequence::applySequence(
        KizScaleTo::applyScale(spa::kBounceStep, steps[0] * a),
        KizScaleTo::applyScale(spa::kBounceStep, steps[1] * a),
        KizScaleTo::applyScale(spa::kBounceStep, steps[2] * a),
        KizScaleTo::applyScale(spa::kBounceStep, steps[3] * a), nullptr));
}

// The bounce from where the tool stands, and the tool to the front.
void Hair_Spa::pickUpCommon(engine::Sprite* sprite, SpaTool tool) {
    // A glide home may still be running from the last release; left alone it would pull the sprite
    // away from the finger during the drag.
    sprite->stopAllActions();
    bounce(sprite, tool);
    sprite->setLocalZOrder(spa::kHeldZ);
}

namespace {

// Plays voice once per visit: only while its played-once flag is 0.
void voiceOnce(int& played, const char* voice) {
    // played refers to a member of the scene, so setting it here silences the voice for later
    // pick-ups too.
    if (played) return;
    KizSound::playEffect(voice);
    played = 1;
}

}  // namespace

void Hair_Spa::Shampoo_Action() {
    // A release just before may have left Tools_Order pending. If it fired now, it would drop the
    // tool in hand back to kRestingZ.
    unschedule(&Hair_Spa::Tools_Order);
    voiceOnce(shampooVoicePlayed, spa::kShampooVoice);
    shampooActive = 1;
    KizSound::playEffect(spa::kClick);
    // Ends the perfume's spray loop if it is still playing.
    stopLoop(sprayLoopId);
    pickUpCommon(shampooBottle, SpaTool::Shampoo);
    // Lets a bubble that was full and then only partly rinsed take lather again. Bubbles still at
    // 255 stay skipped by the opacity test in shampooMove.
    bubbleDone.fill(0);
}

void Hair_Spa::Conditioner_Action() {
    unschedule(&Hair_Spa::Tools_Order);
    KizSound::playEffect(spa::kClick);
    conditionerActive = 1;
    // State 1 means silent and ready: conditionerMove starts the sound at the next contact with
    // the overlay and sets 2.
    spreadSoundState = 1;
    voiceOnce(conditionerVoicePlayed, spa::kConditionerVoice);
    stopLoop(sprayLoopId);
    pickUpCommon(conditionerBottle, SpaTool::Conditioner);
}

void Hair_Spa::Shower_Action() {
    unschedule(&Hair_Spa::Tools_Order);
    showerActive = 1;
    KizSound::playEffect(spa::kClick);
    stopLoop(sprayLoopId);
    // The running picture stays while the shower is held; showerRelease puts back the one from the
    // tool table.
    showerHead->setTexture(spa::kRunningShowerPicture);
    showerLoopId = playLoop(spa::kShowerLoop);
    // Reopens the conditioner rinse for this hold, since showerMove skips the overlay once this is
    // 1.
    conditionerRinsed = 0;
    showerHead->setLocalZOrder(spa::kHeldZ);
    const engine::Point head = showerHead->getPosition();
    // Puts the spray at the head at once, so that water shows before the first move of the finger.
    showerParticles->setPosition(head.x + spa::kShowerSprayFromHead.x * POSX(),
                                 head.y + spa::kShowerSprayFromHead.y * POSY());
    // A bubble rinsed away and lathered again since then still carries kRinsedAway. Without this
    // loop showerMove would pass over it and its lather would stay.
    for (int i = 0; i < kBubbleCount; ++i)
        if (latherBubbles[i]->getOpacity() > spa::kClearAtOrBelow) rinseAllowed[i] = spa::kRinseAllowed;
}

void Hair_Spa::Steam_Action() {
    unschedule(&Hair_Spa::Tools_Order);
    voiceOnce(steamVoicePlayed, spa::kSteamVoice);
    steamerActive = 1;
    // Armed at each pick-up, so a finished treatment sparkles once per hold and not on every
    // further move.
    steamSparkleArmed = 1;
    stopLoop(sprayLoopId);
    // The steam loop is not started here but by the first steamerMove, which looks for state 1.
    steamSoundState = 1;
    pickUpCommon(steamer, SpaTool::Steamer);
}

void Hair_Spa::Dryer_Action() {
    unschedule(&Hair_Spa::Tools_Order);
    voiceOnce(dryerVoicePlayed, spa::kDryerVoice);
    dryerActive = 1;
    KizSound::playEffect(spa::kClick);
    dryerLoopId = playLoop(spa::kDryerLoop);
    // The same steps as pickUpCommon, with the air stream restarted and placed before the dryer
    // comes to the front.
    dryer->stopAllActions();
    bounce(dryer, SpaTool::Dryer);
    dryerParticles->resetSystem();
    const engine::Point at = dryer->getPosition();
    dryerParticles->setPosition(at.x + spa::kDryerAirFromDryer.x * POSX(),
                                at.y + spa::kDryerAirFromDryer.y * POSY());
    dryer->setLocalZOrder(spa::kHeldZ);
}

void Hair_Spa::perfume_Action() {
    unschedule(&Hair_Spa::Tools_Order);
    voiceOnce(perfumeVoicePlayed, spa::kPerfumeVoice);
    perfumeActive = 1;
    perfumeFinishArmed = 1;
    stopLoop(sprayLoopId);
    pickUpCommon(perfumeBottle, SpaTool::Perfume);
    // The former loop was stopped above, before its id is overwritten here; afterwards nothing
    // could stop it by id.
    sprayLoopId = playLoop(spa::kSprayLoop);
    sprayParticles->resetSystem();
    const engine::Point at = perfumeBottle->getPosition();
    // The x offset is used as it stands and only the y offset is scaled. perfumeMove repeats this
    // sum, so the two must change together.
    sprayParticles->setPosition(at.x + spa::kPerfumeSprayRawX, at.y + spa::kPerfumeSprayY * POSY());
}

// --- drops, sparkle, drawing order ---------------------------------------------

void Hair_Spa::Drop_Drip(int i) {
    if (i < 0 || i >= kDropCount) return;
    engine::Sprite* drop = waterDrops[i];
    // The resting place is captured once: every cycle of the drip falls from this point and comes
    // back to it.
    const engine::Point at = drop->getPosition();
    drop->stopAllActions();
    const float wait = spa::kDripWaitBase + spa::kDripWaitSpread * engine::random01();
    // One cycle: wait, show, fall while fading out, hide, then jump back and fade in while hidden,
    // so the next Show finds the drop opaque at its start. The last spawn lasts as long as its
    // fade, so a wait of 1 s and a kDripFall of 0.5 s make a cycle of 2 s.
    drop->runAction(KizRepeatForever::applyRepeatForever(KizSequence::applySequence(
        KizDelayTime::applyDelayTime(wait), engine::Show::create(),
        KizSpawn::applySpawn(
            KizMoveTo::applyMove(spa::kDripFall, at.x, at.y - spa::kDripFallDistance * POSY()),
            KizFadeOut::applyFadeOut(spa::kDripFall), nullptr),
        KizHide::create(),
        KizSpawn::applySpawn(KizMoveTo::applyMove(0, at.x, at.y),
                             KizFadeIn::applyFadeIn(spa::kDripFall), nullptr),
        nullptr)));
}

void Hair_Spa::Particle_Stop(float) {
    // CompletionSparkle schedules this kSparkleLength after it restarts the sparkle.
    sparkleParticles->stopSystem();
    unschedule(&Hair_Spa::Particle_Stop);
}

// Brings all six tools back to one z. The release handlers schedule it with a delay, so a tool
// stays in front as it starts to glide home, and each pick-up cancels it.
void Hair_Spa::Tools_Order(float) {
    for (engine::Sprite* tool : {shampooBottle, conditionerBottle, showerHead, dryer, perfumeBottle, steamer})
        tool->setLocalZOrder(spa::kRestingZ);
    unschedule(&Hair_Spa::Tools_Order);
}
