/*
 * Runs the game without a window by resetting the engine's singletons and fitting them with
 * recording devices, a fixed random seed and a view that has no renderer. Input goes straight to
 * the Director, and time moves only through step, which advance, tap and drag call. Log lines,
 * audio calls, host calls and scene changes all pass through Impl::trace to one observer, stamped
 * with the Director's time. The callbacks hold this object's address, so the destructor takes them
 * down before the members go. As the singletons are shared by the whole process, one runtime
 * should exist at a time.
 */
#include "headless/HeadlessRuntime.h"

#include <cxxabi.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <typeinfo>

#include "common/GameLaunch.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/base/Random.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HostServices.h"
#include "engine/platform/Settings.h"

#ifndef HAIRSALON_DEFAULT_ASSETS
#define HAIRSALON_DEFAULT_ASSETS "assets"
#endif

namespace fs = std::filesystem;

namespace host {
namespace {

constexpr float kDesignWidth = 768;
constexpr float kDesignHeight = 1024;
// advance and drag turn seconds into frames with a factor of 60, so this must change together with
// them.
constexpr float kFrame = 1.0f / 60.0f;
// The same seed for each runtime, so that random choices repeat from run to run.
constexpr uint32_t kRandomSeed = 20240601;

std::string assetsFolder(const std::string& option) {
    if (!option.empty()) return option;
    // A variable that is set but empty counts as not set, and the built-in default is used.
    if (const char* env = std::getenv("HAIRSALON_ASSETS"); env && *env) return env;
    return HAIRSALON_DEFAULT_ASSETS;
}

// A new folder under the system's temporary folder; empty on failure.
std::string makeTempFolder() {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "hairsalon-XXXXXX").string();
    if (ec) pattern = "/tmp/hairsalon-XXXXXX";
    // mkdtemp writes the chosen name over the X characters in place, so pattern then holds the
    // real path.
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

// One trace line per log line: newlines would break the one-event-a-line rule.
std::string oneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::replace(text.begin(), text.end(), '\r', ' ');
    return text;
}

// Files as the game named them: the assets folder the facade put in front is
// dropped, so traces do not depend on where the assets live.
std::string audioLine(engine::AudioCall call) {
    const std::string& assets = engine::FileUtils::instance().getAssetsPath();
    // Only a match at the very start counts: with assets in "/a/", "/a/tap.wav" becomes "tap.wav".
    // The call was taken by value, so the recorded one keeps its full path.
    if (!assets.empty() && call.file.rfind(assets, 0) == 0) call.file.erase(0, assets.size());
    return "audio " + oneLine(call.text());
}

std::string hostLine(const engine::HostCall& call) {
    std::string line = "host " + call.method;
    if (!call.argument.empty()) line += " " + oneLine(call.argument);
    return line;
}

}  // namespace

struct HeadlessRuntime::Impl {
    std::function<void(double, const std::string&)> observer;
    std::function<bool()> stopCheck;
    bool stopped = false;
    engine::RecordingAudio* audio = nullptr;            // owned by the AudioEngine
    engine::RecordingHostServices* services = nullptr;  // owned by hostServices()
    const void* lastScene = nullptr;  // identity only, never dereferenced
    bool ownsWritable = false;

    void trace(const std::string& line) {
        if (!observer) return;
        // Asks for an existing director, so that a log line during setup or teardown does not
        // create one; the time is then 0.
        engine::Director* director = engine::Director::existingInstance();
        observer(director ? director->getTotalTime() : 0.0, line);
    }
};

std::string classNameOf(const engine::Node* node) {
    if (!node) return {};
    const char* mangled = typeid(*node).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // The demangler allocates its result with malloc, so it is released with free, which accepts
    // the null of a failed call.
    std::free(demangled);
    // Strip namespaces, but not the "::" inside template arguments.
    const std::size_t open = name.find('<');
    // The search runs backwards from the first "<", or from the end if there is none:
    // "engine::Foo<engine::Bar>" gives "Foo<engine::Bar>".
    const std::size_t colon = name.rfind("::", open);
    if (colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

HeadlessRuntime::HeadlessRuntime() : HeadlessRuntime(Options()) {}

HeadlessRuntime::HeadlessRuntime(Options options) : impl_(std::make_unique<Impl>()) {
    engine::Director::resetInstance();

    engine::setLogSink([this](const engine::LogRecord& record) {
        std::string line = record.tag.empty() ? record.text : record.tag + ": " + record.text;
        // The stored line keeps its newlines; only the traced one is flattened. It is stored first
        // because the next statement moves it away.
        if (keepsLog_) log_.push_back(line);
        impl_->trace("log " + oneLine(std::move(line)));
    });

    engine::AudioEngine::resetInstance();
    auto audio = std::make_unique<engine::RecordingAudio>();
    // The plain pointer is taken before ownership passes to the engine. It serves audio() until
    // the destructor resets the AudioEngine.
    impl_->audio = audio.get();
    audio->setObserver([this](const engine::AudioCall& call) { impl_->trace(audioLine(call)); });
    engine::AudioEngine::instance().setBackend(std::move(audio));

    engine::resetHostServices();
    auto services = std::make_unique<engine::RecordingHostServices>();
    impl_->services = services.get();
    services->setObserver([this](const engine::HostCall& call) { impl_->trace(hostLine(call)); });
    engine::setHostServices(std::move(services));

    writablePath_ = options.writablePath;
    if (writablePath_.empty()) {
        writablePath_ = makeTempFolder();
        // Set only for a folder made here, so the destructor does not delete one the caller
        // supplied.
        impl_->ownsWritable = !writablePath_.empty();
        if (writablePath_.empty()) engine::log("HOST: cannot make a temporary writable folder");
    }
    engine::SettingsStore::resetInstance();
    engine::FileUtils::resetInstance();
    engine::FileUtils::instance().setAssetsPath(assetsFolder(options.assetsPath));
    engine::FileUtils::instance().setWritablePath(writablePath_);
    // Read back, so that writablePath() returns the path in the form FileUtils uses.
    writablePath_ = engine::FileUtils::instance().getWritablePath();

    engine::setRandomSource({});
    engine::seedRandom(kRandomSeed);

    engine::Director* director = engine::Director::getInstance();
    engine::View* view = engine::View::create("hairsalon");
    view->setFrameSize(options.viewWidth, options.viewHeight);
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::ExactFit);
    director->setOpenGLView(view);
    director->setRenderer(nullptr);
}

HeadlessRuntime::~HeadlessRuntime() {
    // Teardown may still log or make audio calls; with the observer gone, none of that reaches a
    // trace whose owner may no longer exist.
    impl_->observer = nullptr;
    engine::Director::resetInstance();
    endGame();
    engine::AudioEngine::resetInstance();
    engine::resetHostServices();
    engine::SettingsStore::resetInstance();
    engine::FileUtils::resetInstance();
    engine::setRandomSource({});
    engine::setLogSink({});
    // The folder goes last, after the settings and file singletons that use it. The error code
    // keeps a failed removal from throwing out of the destructor.
    if (impl_->ownsWritable) {
        std::error_code ec;
        fs::remove_all(writablePath_, ec);
    }
}

void HeadlessRuntime::launchGame() { host::launchGame(); }

void HeadlessRuntime::runScene(engine::Scene* scene) {
    engine::Director::getInstance()->runWithScene(scene);
}

void HeadlessRuntime::step(int frames) {
    engine::Director* director = engine::Director::getInstance();
    for (int i = 0; i < frames; ++i) {
        // Asked before each frame, so even a long advance ends within one frame of the stop.
        if (stopped()) return;
        director->mainLoop(kFrame);
        // At most one scene swaps in per frame, and the incoming scene exists
        // before the outgoing one is freed, so the address tells them apart.
        engine::Scene* scene = director->getRunningScene();
        if (scene && scene != impl_->lastScene) {
            impl_->lastScene = scene;
            impl_->trace("scene " + runningSceneName());
        }
    }
}

void HeadlessRuntime::advance(double seconds) {
    // Written this way round so that NaN is refused along with zero and negative values.
    if (!(seconds > 0)) return;
    // 0.5 s gives 30 frames, 0.01 s rounds 0.6 up to 1, and 0.008 s rounds 0.48 down to none. The
    // cap allows at most 86400 * 60 = 5184000 frames, which fits an int.
    step(static_cast<int>(std::llround(std::min(seconds, kMaxSeconds) * 60.0)));
}

double HeadlessRuntime::now() const { return engine::Director::getInstance()->getTotalTime(); }

namespace {

void touch(engine::TouchPhase phase, float x, float y, int id) {
    engine::Director::getInstance()->handleInput(
        engine::InputEvent::touch(phase, id, engine::Point(x, y)));
}

}  // namespace

void HeadlessRuntime::touchDown(float x, float y, int id) { touch(engine::TouchPhase::Began, x, y, id); }
void HeadlessRuntime::touchMove(float x, float y, int id) { touch(engine::TouchPhase::Moved, x, y, id); }
void HeadlessRuntime::touchUp(float x, float y, int id) { touch(engine::TouchPhase::Ended, x, y, id); }
void HeadlessRuntime::touchCancel(float x, float y, int id) {
    touch(engine::TouchPhase::Cancelled, x, y, id);
}

void HeadlessRuntime::tap(float x, float y) {
    touchDown(x, y);
    // Gives the game one frame with the finger down before it lifts.
    step(1);
    touchUp(x, y);
}

void HeadlessRuntime::drag(float x1, float y1, float x2, float y2, double seconds) {
    const double length = seconds > 0 ? std::min(seconds, kMaxSeconds) : 0.0;
    // Even a drag of no length gets one frame and one move.
    const int frames = std::max(1, static_cast<int>(std::llround(length * 60.0)));
    touchDown(x1, y1);
    for (int i = 1; i <= frames; ++i) {
        step(1);
        // Worked out from the index rather than summed, so rounding does not build up: over 30
        // frames, move 15 is at 0.5 and move 30 at exactly 1.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        touchMove(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    }
    touchUp(x2, y2);
}

void HeadlessRuntime::keyRelease(engine::KeyCode key) {
    engine::Director::getInstance()->handleInput(engine::InputEvent::keyReleased(key));
}

void HeadlessRuntime::background() {
    if (engine::Application* app = engine::Application::getInstance())
        app->applicationDidEnterBackground();
}

void HeadlessRuntime::foreground() {
    if (engine::Application* app = engine::Application::getInstance())
        app->applicationWillEnterForeground();
}

engine::Scene* HeadlessRuntime::runningScene() const {
    return engine::Director::getInstance()->getRunningScene();
}

std::string HeadlessRuntime::runningSceneName() const {
    engine::Scene* scene = runningScene();
    if (!scene) return {};
    // During a transition the transition itself is named, not a layer inside it.
    if (dynamic_cast<engine::TransitionScene*>(scene)) return classNameOf(scene);
    for (engine::Node* child : scene->getChildren())
        if (engine::isLayer(child)) return classNameOf(child);
    return classNameOf(scene);
}

void HeadlessRuntime::setKeepsRecords(bool keep) {
    // Only the storing changes; the observers stay in place, so the trace is the same either way.
    // Turning it off also empties what has been collected so far.
    keepsLog_ = keep;
    impl_->audio->setKeepsCalls(keep);
    impl_->services->setKeepsCalls(keep);
    if (!keep) {
        log_.clear();
        impl_->audio->clear();
        impl_->services->clear();
    }
}

engine::RecordingAudio& HeadlessRuntime::audio() { return *impl_->audio; }

engine::RecordingHostServices& HeadlessRuntime::hostServices() { return *impl_->services; }

bool HeadlessRuntime::logContains(const std::string& text) const {
    return std::any_of(log_.begin(), log_.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

void HeadlessRuntime::setStopCheck(std::function<bool()> check) {
    impl_->stopCheck = std::move(check);
}

bool HeadlessRuntime::stopped() {
    // The first true is remembered and the check is not called again, so a later change of its
    // answer, or a new check, cannot restart the run.
    if (!impl_->stopped && impl_->stopCheck) impl_->stopped = impl_->stopCheck();
    return impl_->stopped;
}

void HeadlessRuntime::setTraceObserver(std::function<void(double, const std::string&)> observer) {
    impl_->observer = std::move(observer);
}

}  // namespace host
