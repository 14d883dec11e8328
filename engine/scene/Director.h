// The director: the running scene and scene replacement, the frame loop, the
// view (window size and design resolution), and the per-frame services
// (scheduler, actions, input, texture cache, queued functions).
//
// One frame, mainLoop(dt): run queued functions (arrival order); swap in the
// next scene if one waits; begin the frame's count (what starts or resumes
// from here on waits for the next frame); step actions; step update hooks and
// timers; draw when a renderer is set; release the autoreleased objects.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/input/Touch.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;

enum class ResolutionPolicy { ExactFit };

// The window (frame, in pixels) and the design space it shows.
class View : public Ref {
public:
    static View* create(const std::string& name);
    bool init(const std::string& name);
    const std::string& getName() const { return name_; }
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frame_; }
    // Exact fit: the design space is stretched to the frame, aspect not kept.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size once set, else the frame size.
    Size getDesignResolutionSize() const;
    // View pixels (origin top left) to engine units (origin bottom left).
    Point convertToGL(const Point& viewPoint) const;

private:
    std::string name_;
    Size frame_{768, 1024};
    Size design_;
    bool hasDesign_ = false;
};

class Director {
public:
    // Makes the director on first use; safe from any thread (a host thread
    // may queue work before the frame thread has started), one director only.
    static Director* getInstance();
    // The director if one exists and is not being torn down, else null; never
    // creates one (destructors use it).
    static Director* existingInstance();
    // Tears the director down with its scenes and services (tests, shutdown);
    // the frame thread's call, with no other thread still using the director.
    static void resetInstance();

    View* getOpenGLView() const { return view_.get(); }
    void setOpenGLView(View* view);
    Size getWinSize() const;

    // The first scene: runs from the next frame; not a replacement.
    void runWithScene(Scene* scene);
    // Replaces the running scene from the next frame. A later request in the
    // same frame supersedes the earlier one, whose scene is cleaned up without
    // ever entering (its actions and timers stopped); asking for the scene already
    // waiting changes nothing, asking for the running one drops a waiting one.
    // Every real replacement passes the hook.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_.get(); }
    Scene* getNextScene() const { return next_.get(); }
    // Called after each real replacement with the outgoing (may be null) and
    // the incoming scene.
    using ReplaceHook = std::function<void(Scene* outgoing, Scene* incoming)>;
    void setReplaceHook(ReplaceHook hook) { replaceHook_ = std::move(hook); }

    // One frame of dt seconds; does nothing while the loop is stopped.
    void mainLoop(float dt);
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    // Frames run so far, and their summed dt (the virtual clock of a headless run).
    uint64_t getTotalFrames() const { return frames_; }
    double getTotalTime() const { return totalTime_; }

    // Safe from any thread; runs on the frame thread at the next frame start.
    void performFunctionInFrameThread(std::function<void()> fn);

    // Host input in view pixels; converted through the view.
    void handleInput(const InputEvent& event);

    // Draws the running scene onto renderer (null: no drawing).
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    void drawScene(Renderer& renderer);

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }
    TextureCache* getTextureCache() const { return textureCache_.get(); }

    ~Director();

private:
    Director();
    void setNextScene();
    // Exits and releases the scenes, drops queued functions, drains the pool.
    void shutdown();
    // Forgets the waiting scene; one that never entered is cleaned up (with
    // the incoming scene of a transition), unless it is keep.
    void dropWaitingScene(Scene* keep = nullptr);

    RefPtr<View> view_;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    ReplaceHook replaceHook_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::unique_ptr<TextureCache> textureCache_;
    Renderer* renderer_ = nullptr;
    std::mutex queueMutex_;
    std::deque<std::function<void()>> queue_;
    bool animating_ = true;
    bool displayStats_ = false;
    double animationInterval_ = 1.0 / 60.0;
    uint64_t frames_ = 0;
    double totalTime_ = 0.0;
};

}  // namespace engine
