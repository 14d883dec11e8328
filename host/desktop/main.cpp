// hairsalon: the game in a window, or headless on the virtual clock.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

#include "common/AssetFolder.h"
#include "common/GameLaunch.h"
#include "desktop/CommandLine.h"
#include "desktop/DesktopHost.h"
#include "headless/HeadlessRuntime.h"
#include "headless/Monkey.h"
#include "headless/ScriptRunner.h"

namespace {

// The signal that stopped a headless run (its folder is removed first).
volatile std::sig_atomic_t stopSignal = 0;

// Only stores the number, since little else is allowed inside a signal handler. The frame loop
// reads it through the stop check; a later signal replaces an earlier one.
extern "C" void onStopSignal(int signal) { stopSignal = signal; }

// Ctrl-C, SIGTERM and a closed pipe end a headless run between two frames.
void catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGPIPE}) sigaction(signal, &action, nullptr);
}

// Puts /dev/null on a closed standard descriptor, so no file the game opens
// takes its number; true when it was open.
bool keepOpen(int fd) {
    if (::fcntl(fd, F_GETFD) != -1) return true;
    // open returns the lowest free number. main checks 0, 1 and 2 in that order, so this is
    // normally fd itself and the copy below is not needed.
    const int null = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (null >= 0 && null != fd) {
        ::dup2(null, fd);
        ::close(null);
    }
    return false;
}

int runWindow(const host::CommandLine& line) {
    host::DesktopHost desktop;
    host::DesktopHost::Options options;
    options.assetsPath = line.assetsPath;
    options.writablePath = line.writablePath;
    if (!desktop.open(options)) {
        if (desktop.noDisplay())
            std::cerr << "hairsalon: no display to open a window on; use --headless or --script\n";
        return 1;
    }
    // The game is launched only once the window is open; both failures give exit code 1.
    if (!host::launchGame()) return 1;
    return desktop.run();
}

// The script, read whole and checked; false (reported) when it cannot be
// read or has bad lines, with the exit code in code.
bool loadScript(const std::string& file, std::string& text, int& code) {
    // Cleared first, so that an error left by an earlier call is not printed as the reason.
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in || !host::readWhole(in, text)) {
        // Saved before anything is printed, because output may change errno. If it is still 0, the
        // message carries no reason.
        const int error = errno;
        std::cerr << "hairsalon: cannot read the script \"" << file << "\""
                  << (error ? std::string(": ") + std::strerror(error) : std::string()) << "\n";
        code = host::ScriptRunner::BadScript;
        return false;
    }
    const std::vector<host::ScriptError> bad = host::checkScript(text);
    if (!bad.empty()) {
        code = host::ScriptRunner::reportErrors(bad, file, std::cerr);
        return false;
    }
    return true;
}

// A write error, such as a full disk, may show only when the buffers are emptied. cout is flushed
// first, since by default it writes through to stdout's own buffer, and ferror also reports errors
// from earlier writes.
bool traceWritten() {
    std::cout.flush();
    return std::cout.good() && std::fflush(stdout) == 0 && !std::ferror(stdout);
}

int runHeadless(const host::CommandLine& line, bool traceOpen) {
    std::string script;
    int code = host::ScriptRunner::Ok;
    // The script is checked before the trace, so a bad script gives its own exit code even when
    // standard output was closed.
    if (line.mode == host::CommandLine::Mode::Script && !loadScript(line.scriptFile, script, code))
        return code;
    // A closed standard output now leads to /dev/null, where writes succeed, so the loss has to be
    // reported from the flag taken at startup.
    if (!traceOpen) {
        std::cerr << "hairsalon: cannot write the trace\n";
        return host::ScriptRunner::Failed;
    }

    catchStopSignals();
    {
        // The runtime lives in its own block because raise below may end the process without
        // running destructors, which would leave the temporary folder behind.
        host::HeadlessRuntime::Options options;
        options.assetsPath = line.assetsPath;
        options.writablePath = line.writablePath;
        host::HeadlessRuntime runtime(options);
        // A full disk or closed pipe ends the run as a signal does; traceWritten then reports it.
        runtime.setStopCheck([] { return stopSignal != 0 || !std::cout.good(); });
        host::ScriptRunner runner(runtime, std::cout, std::cerr);
        runtime.launchGame();
        if (line.mode == host::CommandLine::Mode::Script)
            code = runner.execute(script, line.scriptFile);
        else
            runtime.advance(line.seconds);
    }  // the temporary writable folder goes here, signal or not
    // With the default action restored, raising the signal again ends the process by that signal,
    // so a calling shell sees the real cause. The return is reached only if raise comes back; it
    // gives the usual shell code, 143 for SIGTERM (15).
    if (const int signal = stopSignal) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return 128 + signal;
    }
    if (!traceWritten()) {
        std::cerr << "hairsalon: cannot write the trace\n";
        return host::ScriptRunner::Failed;
    }
    return code;
}

// Resident and peak memory of the process in KiB (peak: what getrusage saw).
long residentKiB() {
    // The first two fields are total and resident size, counted in pages: 5000 resident pages of
    // 4096 bytes are 5000 * 4 = 20000 KiB. If the file cannot be read, the result is 0.
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

long peakKiB() {
    struct rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    // Linux gives this in KiB already, the unit residentKiB returns.
    return usage.ru_maxrss;
}

// The soak: the seed and the event of a failure with the events before it,
// then what the run cost (events per second, memory after warm-up and at the end).
int runMonkey(const host::CommandLine& line) {
    host::HeadlessRuntime::Options options;
    options.assetsPath = line.assetsPath;
    options.writablePath = line.writablePath;
    host::HeadlessRuntime runtime(options);
    host::MonkeyOptions monkeyOptions;
    monkeyOptions.seed = line.monkeySeed;
    monkeyOptions.events = line.monkeyEvents;
    // A tenth of the run, but at least the first event: 1000 events give 100, and 5 give 1 rather
    // than 0.
    const uint64_t warmUp = std::max<uint64_t>(1, line.monkeyEvents / 10);
    long warmKiB = 0;
    // Captures locals by reference, so they must outlive monkey.run. If the run fails before the
    // warm-up event, warmKiB is printed as 0.
    monkeyOptions.afterEvent = [&](uint64_t event) {
        if (event == warmUp) warmKiB = residentKiB();
    };
    const auto start = std::chrono::steady_clock::now();
    host::Monkey monkey(runtime, monkeyOptions);
    const host::MonkeyResult result = monkey.run();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!result.ok) {
        std::cerr << "monkey: " << result.summary() << "\n";
        for (const std::string& event : result.recent) std::cerr << "  " << event << "\n";
        std::cerr << "monkey: replay with --monkey " << result.seed << "," << result.failedEvent
                  << "\n";
    }
    std::printf("monkey: seed %llu, %llu events, %llu frames, %llu scene changes (%llu jumps), "
                "%.1f s, %.0f events/s, most live nodes %zu, RSS after warm-up %ld KiB, at the "
                "end %ld KiB, peak %ld KiB\n",
                static_cast<unsigned long long>(result.seed),
                static_cast<unsigned long long>(result.events),
                static_cast<unsigned long long>(result.frames),
                static_cast<unsigned long long>(result.sceneChanges),
                static_cast<unsigned long long>(result.jumps), seconds,
                seconds > 0 ? static_cast<double>(result.events) / seconds : 0.0,
                result.mostLiveNodes, warmKiB, residentKiB(), peakKiB());
    std::printf("%s", result.coverage.text().c_str());
    return result.ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Done before anything else opens a file, and in the order 0, 1, 2, which keepOpen relies on.
    keepOpen(STDIN_FILENO);
    const bool traceOpen = keepOpen(STDOUT_FILENO);
    keepOpen(STDERR_FILENO);

    const std::string program = argc > 0 ? argv[0] : "hairsalon";
    host::CommandLine line;
    std::string error;
    if (!host::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), line, error)) {
        std::cerr << "hairsalon: " << error << "\ntry --help\n";
        return 2;
    }
    if (line.mode == host::CommandLine::Mode::Help) {
        std::cout << host::usageText(program);
        return 0;
    }
    host::applyEnvironment(line);
    // Only a folder that was named is checked here; an empty path is left for the runtime to
    // resolve. The check comes after applyEnvironment, which can still change the command line's
    // settings.
    if (!line.assetsPath.empty() && !host::isGameAssetFolder(line.assetsPath, error)) {
        std::cerr << "hairsalon: " << line.assetsSource << " \"" << line.assetsPath << "\": " << error
                  << "\n";
        return 2;
    }
    if (line.mode == host::CommandLine::Mode::Window) return runWindow(line);
    if (line.mode == host::CommandLine::Mode::Monkey) return runMonkey(line);
    return runHeadless(line, traceOpen);
}
