/*
 * Thin static wrappers through which the screens reach the engine's director, audio, sprites,
 * layers and actions. They keep no state of their own: the sound calls all act on the one audio
 * engine, so a volume or a general stop affects every caller. The action factories only build an
 * action and hand it back; it does nothing until a node runs it, alone or nested in a sequence or
 * spawn. KizEntryAction is the exception, as it runs its animation on the node itself.
 */
#include "toolkit/KizToolkit.h"

#include <new>

#include "app/Globals.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"

// --- navigation and sound ---------------------------------------------------

void KizNavigation::presentView(engine::Scene* scene) {
    engine::Director::getInstance()->replaceScene(scene);
}

unsigned KizSound::playEffect(const std::string& file) { return playEffect(file, false); }

// The id is the only handle for stopping this one sound, so a caller that loops an effect should
// keep it.
unsigned KizSound::playEffect(const std::string& file, bool loop) {
    return engine::AudioEngine::instance().playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

void KizSound::stopEffect(unsigned id) { engine::AudioEngine::instance().stopEffect(id); }

// Ids kept by callers no longer name a playing sound after this, which is why Hair_Spa clears its
// loop list at the same time.
void KizSound::stopAllEffects() { engine::AudioEngine::instance().stopAllEffects(); }

void KizSound::applyMusicVolume(float volume) {
    engine::AudioEngine::instance().setBackgroundMusicVolume(volume);
}

// Applies to all effects at once, so whoever lowers it must raise it again, as duckEffects and
// restoreEffects do.
void KizSound::applyEffectsVolume(float volume) {
    engine::AudioEngine::instance().setEffectsVolume(volume);
}

// --- sprites and layers -----------------------------------------------------

engine::Sprite* KizImage::imageAdd(engine::Node* parent, const std::string& file, float x, float y) {
    if (!parent) {
        engine::log("KizImage::imageAdd: no parent for \"%s\"", file.c_str());
        return nullptr;
    }
    engine::Sprite* sprite = engine::Sprite::create(file);
    // If the picture cannot be made, nothing is added and the caller gets null, here without a log
    // line of this function's own.
    if (!sprite) return nullptr;
    sprite->setPosition(x, y);
    parent->addChild(sprite);
    return sprite;
}

KizLayer* KizLayer::create() {
    // With nothrow, a failed allocation gives null instead of an exception, and the test below
    // handles it together with a failed init.
    auto* layer = new (std::nothrow) KizLayer();
    if (layer && layer->init()) {
        // Hands the new layer to the autorelease pool: a caller must add it to a parent or retain
        // it soon, or it is freed.
        layer->autorelease();
        return layer;
    }
    // Reached with a layer whose init failed or with null; deleting null does nothing.
    delete layer;
    return nullptr;
}

KizLayer* KizLayer::layerAdd(engine::Node* parent) {
    if (!parent) {
        engine::log("KizLayer::layerAdd: no parent");
        return nullptr;
    }
    KizLayer* layer = create();
    if (layer) parent->addChild(layer);
    return layer;
}

void KizLayer::applyContentSize(float width, float height) {
    setContentSize(engine::Size(width, height));
}

void KizLayer::applyAnchorPoint(float x, float y) { setAnchorPoint(engine::Point(x, y)); }

// --- canned animation -------------------------------------------------------

void KizActionEffects::KizEntryAction(engine::Node* item, float duration, ActionEffects effect) {
    // Any other effect value is ignored without a message.
    if (!item || effect != EffectJelly) return;
    const float a = POSAVG();
    // With POSAVG() 2 and a duration of 0.1 the item goes to (1.8, 2), (2, 1.8) and (2, 2) in 0.3
    // s. It ends at that size whatever its scale was before.
    item->runAction(engine::Sequence::create({
        engine::ScaleTo::create(duration, 0.9f * a, a),
        engine::ScaleTo::create(duration, a, 0.9f * a),
        engine::ScaleTo::create(duration, a, a),
    }));
}

// --- action factories -------------------------------------------------------

engine::MoveTo* KizMoveTo::applyMove(float duration, float x, float y) {
    // The target is absolute, in the parent's units, not a distance from where the node stands.
    return engine::MoveTo::create(duration, engine::Point(x, y));
}

engine::ScaleTo* KizScaleTo::applyScale(float duration, float scale) {
    return engine::ScaleTo::create(duration, scale);
}

engine::ScaleTo* KizScaleTo::applyScale(float duration, float scaleX, float scaleY) {
    return engine::ScaleTo::create(duration, scaleX, scaleY);
}

engine::RotateTo* KizRotateTo::applyRotate(float duration, float angle) {
    return engine::RotateTo::create(duration, angle);
}

engine::JumpTo* KizJumpTo::applyJump(float duration, float x, float y, float height, int jumps) {
    return engine::JumpTo::create(duration, engine::Point(x, y), height, jumps);
}

engine::Sequence* KizSequence::applyWithTwoActions(engine::FiniteTimeAction* a,
                                                   engine::FiniteTimeAction* b) {
    // Exactly two actions and no terminator; nulls are not filtered out here as they are in the
    // list form.
    return engine::Sequence::create({a, b});
}

engine::Spawn* KizSpawn::applyWithTwoActions(engine::FiniteTimeAction* a,
                                             engine::FiniteTimeAction* b) {
    return engine::Spawn::create({a, b});
}

engine::RepeatForever* KizRepeatForever::applyRepeatForever(engine::ActionInterval* action) {
    // Has no end of its own: it runs until the node's actions are stopped, as dryerMove does with
    // the drops.
    return engine::RepeatForever::create(action);
}

engine::EaseBackOut* KizEaseBackOut::applyAction(engine::ActionInterval* action) {
    return engine::EaseBackOut::create(action);
}

engine::EaseBounceOut* KizEaseBounceOut::applyEaseBounceOut(engine::ActionInterval* action) {
    return engine::EaseBounceOut::create(action);
}

engine::DelayTime* KizDelayTime::applyDelayTime(float duration) {
    return engine::DelayTime::create(duration);
}

engine::Hide* KizHide::create() { return engine::Hide::create(); }

engine::FadeIn* KizFadeIn::applyFadeIn(float duration) { return engine::FadeIn::create(duration); }

engine::FadeOut* KizFadeOut::applyFadeOut(float duration) {
    return engine::FadeOut::create(duration);
}
