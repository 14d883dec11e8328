// The game on the virtual clock with no window and no audio device: a fresh
// engine (director, recording audio, recording host services, settings in a
// writable folder), frames of 1/60 s, input injected at view pixels (origin
// top left of the 768 x 1024 view). Tests and the script runner use it.
// Depends on the engine and the game's launch (common/GameLaunch.h).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace engine {
class RecordingAudio;
class RecordingHostServices;
}  // namespace engine

namespace host {

class HeadlessRuntime {
public:
    struct Options {
        std::string assetsPath;    // empty: HAIRSALON_ASSETS or the default
        std::string writablePath;  // empty: a fresh temporary folder
        float viewWidth = 768;     // the view's size in pixels; the design
        float viewHeight = 1024;   // space stays 768 x 1024, stretched
    };

    // Resets every engine singleton and installs the headless devices.
    HeadlessRuntime();
    explicit HeadlessRuntime(Options options);
    // Tears the engine down again (scenes released, singletons reset).
    ~HeadlessRuntime();
    HeadlessRuntime(const HeadlessRuntime&) = delete;
    HeadlessRuntime& operator=(const HeadlessRuntime&) = delete;

    // Creates the game through its native entry point and runs its launch.
    void launchGame();
    // Runs a scene as the first scene (tests of single screens).
    void runScene(engine::Scene* scene);

    // Frames of 1/60 s; after each, a newly running scene is traced. No
    // frame runs once the stop check has said stop.
    void step(int frames = 1);
    // The longest stretch advance() and drag() take: one virtual day.
    static constexpr double kMaxSeconds = 86400.0;

    // Advances the clock by seconds, in whole frames (rounded to nearest);
    // longer stretches are cut to kMaxSeconds.
    void advance(double seconds);
    double now() const;

    // Input at view pixels, origin top left.
    void touchDown(float x, float y, int id = 0);
    void touchMove(float x, float y, int id = 0);
    void touchUp(float x, float y, int id = 0);
    void touchCancel(float x, float y, int id = 0);
    // Down, one frame, up at the same point.
    void tap(float x, float y);
    // Down, a move every frame along the line for seconds, up.
    void drag(float x1, float y1, float x2, float y2, double seconds);
    void keyRelease(engine::KeyCode key);
    void keyBack() { keyRelease(engine::KeyCode::Back); }
    // The app going to the background and coming back.
    void background();
    void foreground();

    engine::Scene* runningScene() const;
    // The class name of the running scene's first layer child (e.g. "TitleScreen").
    std::string runningSceneName() const;

    engine::RecordingAudio& audio();
    engine::RecordingHostServices& hostServices();
    // Every log line since construction (or clearLog), as written.
    const std::vector<std::string>& logLines() const { return log_; }
    void clearLog() { log_.clear(); }
    // Off: log lines, audio calls and host calls reach the trace observer
    // only; logLines() and the recorded calls stay empty, so a long run
    // keeps none of them. On (the default) from construction.
    void setKeepsRecords(bool keep);
    bool logContains(const std::string& text) const;
    const std::string& writablePath() const { return writablePath_; }

    // Asked before every frame; once it returns true the runtime has stopped
    // for good (a signal, a trace that cannot be written).
    void setStopCheck(std::function<bool()> check);
    // True once the stop check has said stop (asking it again here).
    bool stopped();

    // Called for every log line, scene start, host call and audio call, in
    // order, as trace lines without the time prefix ("scene LevelScreen").
    void setTraceObserver(std::function<void(double time, const std::string& line)> observer);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<std::string> log_;
    bool keepsLog_ = true;
    std::string writablePath_;
};

// Demangled class name of a node's dynamic type without namespaces.
std::string classNameOf(const engine::Node* node);

}  // namespace host
