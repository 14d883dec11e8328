// hairsalon: the game in a window, or headless on the virtual clock.
#include <fstream>
#include <iostream>

#include "common/GameLaunch.h"
#include "common/QuotedText.h"
#include "desktop/CommandLine.h"
#include "desktop/DesktopHost.h"
#include "headless/HeadlessRuntime.h"
#include "headless/ScriptRunner.h"

namespace {

int runWindow(const host::CommandLine& line) {
    host::DesktopHost desktop;
    host::DesktopHost::Options options;
    options.assetsPath = line.assetsPath;
    options.writablePath = line.writablePath;
    if (!desktop.open(options)) return 1;
    if (!host::launchGame()) return 1;
    return desktop.run();
}

int runHeadless(const host::CommandLine& line) {
    std::vector<host::ScriptCommand> commands;
    if (line.mode == host::CommandLine::Mode::Script) {
        std::ifstream file(line.scriptFile);
        if (!file) {
            std::cerr << "hairsalon: cannot read the script " << host::quoted(line.scriptFile) << "\n";
            return host::ScriptRunner::BadScript;
        }
        host::ParsedScript parsed = host::parseScript(file);
        if (!parsed.ok()) return host::ScriptRunner::reportErrors(parsed, line.scriptFile, std::cerr);
        commands = std::move(parsed.commands);
    }

    host::HeadlessRuntime::Options options;
    options.assetsPath = line.assetsPath;
    options.writablePath = line.writablePath;
    host::HeadlessRuntime runtime(options);
    host::ScriptRunner runner(runtime, std::cout, std::cerr);
    runtime.launchGame();
    if (line.mode == host::CommandLine::Mode::Script)
        return runner.execute(commands, line.scriptFile);
    runtime.advance(line.seconds);
    return host::ScriptRunner::Ok;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string program = argc > 0 ? argv[0] : "hairsalon";
    host::CommandLine line;
    std::string error;
    if (!host::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), line, error)) {
        std::cerr << "hairsalon: " << error << "\n" << host::usageText(program);
        return 2;
    }
    if (line.mode == host::CommandLine::Mode::Help) {
        std::cout << host::usageText(program);
        return 0;
    }
    host::applyEnvironment(line);
    if (line.mode == host::CommandLine::Mode::Window) return runWindow(line);
    return runHeadless(line);
}
