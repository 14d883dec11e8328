// What many tests set up the same way: a fresh director stepped in frames of
// 1/60 s (bare, or with an empty scene running), nodes that log their
// lifecycle hooks, a folder of the test's own, captured log lines, scoped
// environment variables, file-size limits and binding file permissions,
// whole-file reads and writes,
// a child process that must not hang, and an application object that counts
// the host's calls.
// Depends on GoogleTest, the engine and POSIX.
#pragma once

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace testsupport {

namespace fs = std::filesystem;

inline constexpr float kFrameSeconds = 1.0f / 60.0f;

// A fresh director for each test, dropped again after it.
class FreshDirector : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::resetInstance();
        director = engine::Director::getInstance();
    }
    void TearDown() override { engine::Director::resetInstance(); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) director->mainLoop(kFrameSeconds);
    }
    // Writes "<outgoing or null>><incoming>" into `into` at every replacement.
    void logReplacements(std::vector<std::string>& into) {
        director->setReplaceHook([&into](engine::Scene* out, engine::Scene* in) {
            into.push_back((out ? out->getName() : "null") + ">" + in->getName());
        });
    }

    engine::Director* director = nullptr;
};

// A fresh director with an empty scene that has run one frame.
class RunningScene : public FreshDirector {
protected:
    void SetUp() override {
        FreshDirector::SetUp();
        scene = engine::Scene::create();
        director->runWithScene(scene);
        step();
    }

    engine::Scene* scene = nullptr;
};

// A node of kind Base that writes "<name>:<hook>" into a log for each
// lifecycle hook; a null log keeps nothing.
template <class Base>
class HookLogger : public Base {
public:
    void onEnter() override {
        note("enter");
        Base::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        note("didFinish");
        Base::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        note("willExit");
        Base::onExitTransitionDidStart();
    }
    void onExit() override {
        note("exit");
        Base::onExit();
    }
    void cleanup() override {
        note("cleanup");
        Base::cleanup();
    }

protected:
    void note(const char* what) {
        if (log_) log_->push_back(this->getName() + ":" + what);
    }
    std::vector<std::string>* log_ = nullptr;
};

// A scene that logs its hooks and, last, "<name>:destroyed".
class LoggedScene : public HookLogger<engine::Scene> {
public:
    static LoggedScene* create(const std::string& name, std::vector<std::string>* log) {
        auto* s = new LoggedScene();
        s->init();
        s->setName(name);
        s->log_ = log;
        s->autorelease();
        return s;
    }
    ~LoggedScene() override { note("destroyed"); }
};

// A folder "<prefix>-<pid>-<test name>" under the system's temporary folder,
// made empty with this object and removed with it, or by
// removeTempFoldersOfThisProcess() in a child that ends without unwinding.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix)
        : path_(fs::temp_directory_path() /
                (prefix + "-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          owner_(::getpid()) {
        fs::remove_all(path_);
        fs::create_directories(path_);
        live().push_back(this);
    }
    ~TempFolder() {
        std::erase(live(), this);
        fs::remove_all(path_);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& path() const { return path_; }

    // Removes the folders this process made (a forked child's inherited
    // ones stay: they belong to the parent).
    static void removeTempFoldersOfThisProcess() {
        std::error_code ec;
        for (const TempFolder* folder : live())
            if (folder->owner_ == ::getpid()) fs::remove_all(folder->path_, ec);
    }

private:
    static std::vector<TempFolder*>& live() {
        static std::vector<TempFolder*> folders;
        return folders;
    }
    fs::path path_;
    pid_t owner_;
};

// Keeps the text of every log line written while it lives.
class LogCapture {
public:
    LogCapture() {
        engine::setLogSink([this](const engine::LogRecord& r) { lines.push_back(r.text); });
    }
    ~LogCapture() { engine::setLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int startingWith(const std::string& prefix) const {
        int n = 0;
        for (const std::string& line : lines) n += line.rfind(prefix, 0) == 0;
        return n;
    }
    int mentioning(const std::string& text) const {
        int n = 0;
        for (const std::string& line : lines) n += line.find(text) != std::string::npos;
        return n;
    }

    std::vector<std::string> lines;
};

// Sets (or, with null, unsets) an environment variable for one scope.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvVar() {
        if (old_)
            ::setenv(name_.c_str(), old_->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

// Makes writes past `bytes` fail with EFBIG instead of killing the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    sighandler_t oldHandler_ = SIG_DFL;
};

// Makes file permissions bind this thread even when it runs as root (CI
// does): drops the capabilities that override them for one scope, so a
// folder without write permission refuses writes as it would for a user.
class PermissionsBind {
public:
    PermissionsBind() {
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            reduced[cap / 32].effective &= ~(1u << (cap % 32));
        dropped_ = ::syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~PermissionsBind() {
        if (dropped_) ::syscall(SYS_capset, &header_, saved_);
    }
    PermissionsBind(const PermissionsBind&) = delete;
    PermissionsBind& operator=(const PermissionsBind&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
};

// Runs body in a child process, killed by an alarm if it hangs (say on a lock
// taken twice), and expects it to return true.
inline void expectReturnsTrueInAChild(const std::function<bool()>& body) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::alarm(10);
            const bool ok = body();
            TempFolder::removeTempFoldersOfThisProcess();  // _Exit runs no destructor
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

inline std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void spit(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// An application object that counts the host's lifecycle calls.
class CountingApp : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override { ++foregrounds; }
    int backgrounds = 0;
    int foregrounds = 0;
};

// A mono 16-bit PCM WAV of `samples` silent samples at 22050 Hz.
inline std::string silentWav(int samples) {
    auto u32 = [](uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const uint32_t dataBytes = static_cast<uint32_t>(samples) * 2;
    return "RIFF" + u32(36 + dataBytes) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(22050) +
           u32(44100) + u16(2) + u16(16) + "data" + u32(dataBytes) + std::string(dataBytes, '\0');
}

}  // namespace testsupport
