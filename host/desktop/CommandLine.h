// The command line of the game executable:
//   hairsalon [--headless [--seconds N] | --script FILE | --monkey SEED,EVENTS]
//             [--assets DIR] [--writable DIR] [--help]
// Values may also be joined with "=" (--assets=DIR). The folders fall back to
// HAIRSALON_ASSETS and HAIRSALON_WRITABLE; a flag wins. Depends on nothing
// but the standard library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct CommandLine {
    enum class Mode { Window, Headless, Script, Monkey, Help };
    Mode mode = Mode::Window;
    double seconds = 10;      // headless run length
    std::string scriptFile;   // Script only
    uint64_t monkeySeed = 0;  // Monkey only: --monkey SEED,EVENTS
    uint64_t monkeyEvents = 0;
    std::string assetsPath;   // flag, else HAIRSALON_ASSETS, else empty
    std::string assetsSource; // "--assets" or "HAIRSALON_ASSETS" when assetsPath is set
    std::string writablePath; // flag, else HAIRSALON_WRITABLE, else empty
};

// Parses the arguments after the program name (--help anywhere wins); false
// with a message in error for an unknown flag, a missing or bad value, or
// flags that exclude each other.
bool parseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error);
// The environment's folders for what the flags left empty.
void applyEnvironment(CommandLine& line);
std::string usageText(const std::string& program);

}  // namespace host
