#include "engine/scene/Director.h"

#include <atomic>
#include <mutex>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Transition.h"

namespace engine {
namespace {
constexpr float kDesignWidth = 768;
constexpr float kDesignHeight = 1024;
// Set once made, read from any thread (host callbacks queue work on it).
std::atomic<Director*> gInstance{nullptr};
std::mutex gCreation;
}  // namespace

// --- View ------------------------------------------------------------------

View* View::create(const std::string& name) {
    View* view = new View();
    view->init(name);
    view->autorelease();
    return view;
}

bool View::init(const std::string& name) {
    name_ = name;
    return true;
}

void View::setFrameSize(float width, float height) { frame_ = Size(width, height); }

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    design_ = Size(width, height);
    hasDesign_ = true;
}

Size View::getDesignResolutionSize() const { return hasDesign_ ? design_ : frame_; }

Point View::convertToGL(const Point& viewPoint) const {
    const Size design = getDesignResolutionSize();
    const float sx = frame_.width > 0 ? design.width / frame_.width : 1.0f;
    const float sy = frame_.height > 0 ? design.height / frame_.height : 1.0f;
    return {viewPoint.x * sx, design.height - viewPoint.y * sy};
}

// --- Director --------------------------------------------------------------

Director* Director::getInstance() {
    if (Director* director = gInstance.load(std::memory_order_acquire)) return director;
    std::lock_guard<std::mutex> lock(gCreation);
    Director* director = gInstance.load(std::memory_order_acquire);
    if (!director) {
        director = new Director();
        gInstance.store(director, std::memory_order_release);
    }
    return director;
}

Director* Director::existingInstance() { return gInstance.load(std::memory_order_acquire); }

void Director::resetInstance() {
    Director* director = gInstance.load(std::memory_order_acquire);
    if (!director) {
        AutoreleasePool::instance().clear();
        return;
    }
    director->shutdown();
    // Nodes released while the services go away must not call back into them.
    gInstance.store(nullptr, std::memory_order_release);
    delete director;
    AutoreleasePool::instance().clear();
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()),
      textureCache_(std::make_unique<TextureCache>()) {
    View* view = new View();
    view->init("default");
    view->setFrameSize(kDesignWidth, kDesignHeight);
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, ResolutionPolicy::ExactFit);
    view_ = view;
    view->release();
}

Director::~Director() {
    if (gInstance.load(std::memory_order_acquire) == this) {
        shutdown();
        gInstance.store(nullptr, std::memory_order_release);
    }
}

void Director::shutdown() {
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        queue_.clear();
    }
    dropWaitingScene();
    if (RefPtr<Scene> scene = std::move(running_)) {
        if (scene->isRunning()) {
            scene->onExitTransitionDidStart();
            scene->onExit();
        }
        scene->cleanup();
    }
    // Draining may free objects that autorelease others; a few rounds settle it.
    for (int round = 0; round < 8 && AutoreleasePool::instance().size() > 0; ++round)
        AutoreleasePool::instance().clear();
}

void Director::setOpenGLView(View* view) {
    if (view) view_ = view;
}

Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : Size(kDesignWidth, kDesignHeight);
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (running_ || next_) {
        ENGINE_ASSERT_NONFATAL(false, "SCENE: runWithScene with a scene already set");
        replaceScene(scene);
        return;
    }
    next_ = scene;
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!running_) {
        // Nothing runs yet: this is the first scene, not a replacement.
        if (scene != next_.get()) dropWaitingScene(scene);
        next_ = scene;
        return;
    }
    if (scene == next_.get()) return;
    if (scene == running_.get()) {
        // Asking for what already runs cancels a pending change.
        dropWaitingScene(scene);
        return;
    }
    dropWaitingScene(scene);  // a scene that was waiting goes without ever entering
    next_ = scene;
    if (replaceHook_) replaceHook_(running_.get(), scene);
}

void Director::dropWaitingScene(Scene* keep) {
    RefPtr<Scene> dropped = std::move(next_);
    if (!dropped || dropped->isRunning()) return;
    // What its creation started (actions, timers, listeners) would otherwise
    // keep its nodes alive for good.
    if (auto* transition = dynamic_cast<TransitionScene*>(dropped.get())) {
        Scene* incoming = transition->getInScene();
        if (incoming && incoming != keep && incoming != running_.get() && !incoming->isRunning())
            incoming->cleanup();
    }
    if (dropped.get() != keep) dropped->cleanup();
}

void Director::setNextScene() {
    RefPtr<Scene> incoming = std::move(next_);
    RefPtr<Scene> outgoing = std::move(running_);
    running_ = incoming;

    // A transition coming in keeps its outgoing scene running and exits it itself.
    auto* incomingTransition = dynamic_cast<TransitionScene*>(incoming.get());
    const bool transitionExitsOutgoing =
        incomingTransition && incomingTransition->getOutScene() == outgoing.get();
    auto* outgoingTransition = dynamic_cast<TransitionScene*>(outgoing.get());
    const bool incomingAlreadyRuns =
        outgoingTransition && outgoingTransition->getInScene() == incoming.get();

    if (outgoing && !transitionExitsOutgoing) {
        outgoing->onExitTransitionDidStart();
        outgoing->onExit();
        outgoing->cleanup();
    }
    outgoing.reset();
    if (!incomingAlreadyRuns) {
        incoming->onEnter();
        incoming->onEnterTransitionDidFinish();
    }
}

void Director::mainLoop(float dt) {
    if (!animating_) return;

    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        batch.swap(queue_);
    }
    for (auto& fn : batch) fn();

    if (next_) setNextScene();

    // Entries added or resumed from here on wait for the next frame.
    actionManager_->beginFrame();
    scheduler_->beginFrame();
    ++frames_;
    totalTime_ += dt;
    actionManager_->update(dt);
    scheduler_->update(dt);
    if (renderer_) drawScene(*renderer_);
    AutoreleasePool::instance().clear();
}

void Director::performFunctionInFrameThread(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.push_back(std::move(fn));
}

void Director::handleInput(const InputEvent& event) {
    const Point location = view_->convertToGL(event.viewLocation);
    switch (event.type) {
        case InputEvent::Type::Touch:
            eventDispatcher_->dispatchTouch(event.phase, event.touchId, location, event.viewLocation);
            break;
        case InputEvent::Type::KeyReleased:
            eventDispatcher_->dispatchKey(event.key, false);
            break;
        case InputEvent::Type::KeyPressed:
            eventDispatcher_->dispatchKey(event.key, true);
            break;
    }
}

void Director::drawScene(Renderer& renderer) {
    renderer.clear(Color4B(0, 0, 0, 255));
    if (running_) running_->visit(renderer, Transform::identity(), 255, Color3B::white());
}

}  // namespace engine
