// The stroke mechanic: a finger enters the start point, slides through the
// middle point to the end point inside the corridor while the trail is
// stamped into the canvas, and lifts; one stroke state serves every finger.
#include "hairdesign/HairDesignScene.h"

#include "app/Globals.h"
#include "engine/base/Random.h"
#include "screens/ScreenParts.h"
#include "toolkit/KizSound.h"

namespace {

constexpr const char* kStartSound = "other button.mp3";
constexpr const char* kWrongSound = "incorrect.mp3";
// The trail segment runs 155 units left of the finger; each stamp is shifted
// back by (150, 15), so the trail lies 5 left of and 15 above the finger.
constexpr float kTrailShiftX = 155.0f;
constexpr float kStampShiftX = 150.0f;
constexpr float kStampShiftY = 15.0f;
// An odd phase up to this is made even when the finger lifts.
constexpr int kTouchUpPhaseBound = 43;
constexpr engine::Color4B kTransparent(0, 0, 0, 0);

// The node's box in layer's own units.
engine::Rect boxIn(const engine::Node* layer, const engine::Node* node) {
    engine::Rect box = node->getBoundingBox();
    for (const engine::Node* p = node->getParent(); p && p != layer; p = p->getParent())
        box = p->getNodeToParentTransform().applyToRect(box);
    return box;
}

bool isOdd(int phase) { return phase % 2 != 0; }

}  // namespace

bool HairDesignScene::onTouchesBegan(engine::Touch* touch, engine::Event*) {
    trackTouch(this, touch, touchPoint);
    strokeStart = engine::Point(touchPoint.x - kTrailShiftX * POSX(), touchPoint.y);
    Clipart_Pick();
    Clipart_Hold();
    return true;
}

void HairDesignScene::onTouchesMoved(engine::Touch* touch, engine::Event*) {
    trackTouch(this, touch, touchPoint);
    const int bound = profile->phaseLoopBound;

    if (!isOdd(designPhase) && designPhase <= bound &&
        boxIn(this, guideDot1).containsPoint(touchPoint)) {
        KizSound::playEffect(kStartSound);
        designPhase += 1;
        engine::log("HAir flag value:- %d", designPhase);
    }

    if (isOdd(designPhase) && designPhase <= bound) {
        const int drawing = designPhase;
        strokeBrush->setPosition(touchPoint);
        strokeEnd = engine::Point(touchPoint.x - kTrailShiftX * POSX(), touchPoint.y);
        if (boxIn(this, strokeBrush).intersectsRect(boxIn(this, guideCorridor))) {
            Draw_Line();
            if (boxIn(this, strokeBrush).intersectsRect(boxIn(this, guideDot2))) {
                engine::log("intersected 2");
                engine::log("dot2 flag :- %d", dot2Phase);
                dot2Phase = drawing;
            } else {
                engine::log("hair Design Flag :- %d", designPhase);
            }
        } else {
            if (wrongSoundMuted == 0) {
                wrongSoundMuted = 1;
                KizSound::playEffect(kWrongSound);
            }
            if (strokeCanvas) strokeCanvas->clear(kTransparent);
            designPhase = drawing - 1;
            dot2Phase = 0;
            engine::log("Reset dot2 flag :- %d", dot2Phase);
            engine::log("Reset hair Design Flag :- %d", designPhase);
        }
    }

    if (dot2Phase != 0 && boxIn(this, strokeBrush).intersectsRect(boxIn(this, guideDot3))) {
        if (profile->stopEffectsAtStrokeEnd) KizSound::stopAllEffects();
        wrongSoundMuted = 1;
        engine::log("intersected 3");
        engine::log("dot3 flag :- %d", dot3Phase);
        dot3Phase = dot2Phase;
    }

    Clipart_Drag();
}

void HairDesignScene::onTouchesEnded(engine::Touch* touch, engine::Event*) {
    trackTouch(this, touch, touchPoint);
    if (strokeCanvas) strokeCanvas->clear(kTransparent);
    wrongSoundMuted = 0;
    Clipart_Release();
    engine::log("->setPosition(POSX*%3.0f, POSY*%3.0f);", touchPoint.x, touchPoint.y);
    Clipart_Release_EditButtons();
    if (isOdd(designPhase) && designPhase <= kTouchUpPhaseBound) {
        designPhase -= 1;
        engine::log("Touch End Reset hair Design Flag :- %d", designPhase);
    }
    runStrokeCompletion(dot3Phase);
}

void HairDesignScene::Draw_Line() {
    const float distance = strokeStart.distance(strokeEnd);
    if (!(distance > 1.0f)) return;
    const int stamps = static_cast<int>(distance);
    const engine::Point shift(kStampShiftX * POSX(), kStampShiftY * POSY());
    const engine::Point step = strokeEnd - strokeStart;

    if (strokeCanvas) strokeCanvas->begin();
    for (int i = 0; i < stamps; ++i) {
        strokeBrush->setPosition(strokeStart + step * (static_cast<float>(i) / distance) + shift);
        strokeBrush->setRotation(static_cast<float>(engine::randomU32() % 360));
        if (strokeCanvas) strokeCanvas->stamp(strokeBrush);
    }
    // end() carries out the queued drawing at once, so it shows this frame.
    if (strokeCanvas) strokeCanvas->end();
    strokeStart = strokeEnd;
}

void HairDesignScene::Hide_Intersection() {
    const engine::Point park(GuideParkCoordinate * POSX(), GuideParkCoordinate * POSY());
    for (engine::Node* guide : {static_cast<engine::Node*>(guideCorridor),
                                static_cast<engine::Node*>(guideDot1),
                                static_cast<engine::Node*>(guideDot2),
                                static_cast<engine::Node*>(guideDot3)})
        guide->setPosition(park);
}
