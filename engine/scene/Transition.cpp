/*
 * Runs a change of scene as a scene of its own: initWithDuration retains both scenes, onEnter
 * starts the exchange, visit draws the two, and finish asks the director for the incoming scene.
 * The two scenes are held by plain pointers and not as children, so entering, leaving, cleanup and
 * drawing are passed on to them by hand. The fade adds a coloured cover as a child, whose action
 * sequence calls swapScenes halfway and finish at the end.
 */
#include "engine/scene/Transition.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

namespace engine {
namespace {
// Lets setColor and onExit find the cover among the children without keeping a pointer that could
// outlive it.
constexpr int kFadeLayerTag = 0x7ade;

void resetPlacement(Scene* scene) {
    scene->setPosition(Point(0, 0));
    scene->setScale(1.0f);
    scene->setRotation(0.0f);
}
}  // namespace

// --- TransitionScene -------------------------------------------------------

TransitionScene::TransitionScene() = default;

// The pointers are still null when initWithDuration refused, since it retains nothing until its
// checks have passed.
TransitionScene::~TransitionScene() {
    if (inScene_) inScene_->release();
    if (outScene_) outScene_->release();
}

bool TransitionScene::initWithDuration(float duration, Scene* incoming) {
    if (!incoming) return false;
    if (!Scene::init()) return false;
    Scene* outgoing = Director::getInstance()->getRunningScene();
    if (outgoing == incoming) {
        ENGINE_ASSERT_NONFATAL(false, "SCENE: transition to the running scene");
        return false;
    }
    duration_ = duration;
    inScene_ = incoming;
    inScene_->retain();
    outScene_ = outgoing;
    // Null when the director runs no scene yet; the later uses of outScene_ check for that.
    if (outScene_) outScene_->retain();
    return true;
}

void TransitionScene::onEnter() {
    Node::onEnter();
    Director::getInstance()->getEventDispatcher()->setEnabled(false);
    if (outScene_) outScene_->onExitTransitionDidStart();
    inScene_->onEnter();
}

void TransitionScene::onExit() {
    Node::onExit();
    Director* director = Director::getInstance();
    director->getEventDispatcher()->setEnabled(true);
    // The running check keeps a scene that has already left from getting a second onExit and
    // cleanup.
    if (outScene_ && outScene_->isRunning()) {
        outScene_->onExit();
        outScene_->cleanup();
    }
    if (!inScene_->isRunning()) return;
    // The director's running scene tells how this transition ended. If it is the incoming scene,
    // that one was entered back in onEnter and stays, so it gets just the finishing call.
    if (director->getRunningScene() == inScene_) {
        inScene_->onEnterTransitionDidFinish();
    } else {
        // Replaced by some other scene before finishing: the incoming one leaves too.
        inScene_->onExitTransitionDidStart();
        inScene_->onExit();
        inScene_->cleanup();
    }
}

void TransitionScene::cleanup() { Node::cleanup(); }

void TransitionScene::visit(Renderer& renderer, const Transform& parentToWorld,
                            uint8_t parentOpacity, const Color3B& parentColor) {
    if (!visible_) return;
    // Both scenes sit inside the transition: its own placement (a squeeze of
    // the whole picture, say) applies to them as to its children.
    const Transform own = parentToWorld * getNodeToParentTransform();
    // Outgoing first, incoming second, own children last: this puts the fade's cover over both
    // scenes.
    if (outScene_ && outScene_->isVisible())
        outScene_->visit(renderer, own, parentOpacity, parentColor);
    if (inScene_->isVisible()) inScene_->visit(renderer, own, parentOpacity, parentColor);
    Node::visit(renderer, parentToWorld, parentOpacity, parentColor);
}

void TransitionScene::swapScenes() {
    inScene_->setVisible(true);
    if (outScene_) outScene_->setVisible(false);
}

void TransitionScene::finish() {
    resetPlacement(inScene_);
    inScene_->setVisible(true);
    if (outScene_) {
        resetPlacement(outScene_);
        outScene_->setVisible(false);
    }
    // Left already, or a newer request waits: that one wins (this transition
    // exits both its scenes when it leaves). Otherwise from the next frame.
    Director* director = Director::getInstance();
    if (director->getRunningScene() == this && !director->getNextScene())
        director->replaceScene(inScene_);
}

// --- TransitionFade --------------------------------------------------------

TransitionFade::TransitionFade() { Node::setColor(Color3B::black()); }

TransitionFade* TransitionFade::create(float duration, Scene* incoming) {
    return create(duration, incoming, Color3B::black());
}

TransitionFade* TransitionFade::create(float duration, Scene* incoming, const Color3B& color) {
    auto* transition = new TransitionFade();
    transition->setColor(color);
    if (!transition->initWithDuration(duration, incoming)) {
        // Deleted directly because it has not been autoreleased yet; its destructor copes with the
        // null scenes.
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

bool TransitionFade::initWithDuration(float duration, Scene* incoming) {
    return TransitionScene::initWithDuration(duration, incoming);
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    inScene_->setVisible(false);  // shown at the swap, under the full cover

    const Color3B& colour = getColor();
    LayerColor* cover = LayerColor::create(Color4B(colour.r, colour.g, colour.b, 255));
    cover->setOpacity(0);
    addChild(cover, 0, kFadeLayerTag);
    // A duration of 1.2 gives 0.6 s to full cover, the swap, 0.6 s back to clear, then finish.
    const float half = duration_ / 2.0f;
    // The cover's actions end with it on exit, so `this` outlives them.
    cover->runAction(Sequence::create({
        FadeTo::create(half, 255),
        CallFunc::create([this] { swapScenes(); }),
        FadeTo::create(half, 0),
        CallFunc::create([this] { finish(); }),
    }));
}

void TransitionFade::setColor(const Color3B& color) {
    TransitionScene::setColor(color);
    // There is no cover before onEnter or after onExit; the colour is then just stored, and
    // onEnter builds the cover from it.
    if (Node* cover = getChildByTag(kFadeLayerTag)) cover->setColor(color);
}

void TransitionFade::onExit() {
    TransitionScene::onExit();
    // Without this, entering again would add a second cover under the same tag.
    removeChildByTag(kFadeLayerTag, true);
}

}  // namespace engine
