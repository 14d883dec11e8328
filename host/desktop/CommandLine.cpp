/*
 * Turns the arguments into a CommandLine in three steps: a scan for help, a walk that stores the
 * values flag by flag, and checks on the combination that end by choosing the mode.
 * applyEnvironment is a separate step for afterwards; it fills the folders that are still empty,
 * which is how a flag outranks the environment. When parsing fails the result may be half filled,
 * so read it after success.
 */
#include "desktop/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "common/QuotedText.h"
#include "headless/HeadlessRuntime.h"
#include "headless/Monkey.h"

namespace host {

bool parseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
    // Back to the defaults, so a reused object carries nothing over from an earlier parse.
    out = CommandLine();
    // Done before any checking, so that "--seconds x --help" shows the help instead of an error
    // about x.
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            out.mode = CommandLine::Mode::Help;
            return true;
        }
    }
    bool headless = false, secondsGiven = false, monkey = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i], value;
        bool joined = false;
        // Words starting with "--" are split at their first "=": "--assets=a=b" gives the flag
        // "--assets" and the value "a=b".
        if (const std::size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag.resize(eq);
            joined = true;
        }
        const bool takesValue =
            flag == "--seconds" || flag == "--script" || flag == "--assets" || flag == "--writable" ||
            flag == "--monkey";
        if (!takesValue && joined) {
            error = flag + " takes no value";
            return false;
        }
        if (takesValue && !joined) {
            if (i + 1 >= args.size()) {
                error = flag + " needs a value";
                return false;
            }
            // Takes the next word whatever it looks like, even one with leading dashes, and moves
            // i past it so that it is not read as a flag.
            value = args[++i];
        }
        // Refuses both "--script=" and an empty next word. The checks after the loop rely on this:
        // an empty scriptFile there means that the flag was not given.
        if (takesValue && value.empty()) {
            error = flag + " needs a value";
            return false;
        }

        if (flag == "--headless") {
            headless = true;
        } else if (flag == "--seconds") {
            double seconds = 0;
            const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), seconds);
            // The number must use up the whole value, so "10s" is refused. from_chars also reads
            // "nan" and "inf"; nan would pass both range comparisons, hence isfinite.
            if (ec != std::errc() || ptr != value.data() + value.size() || !std::isfinite(seconds) ||
                seconds < 0 || seconds > host::HeadlessRuntime::kMaxSeconds) {
                // The text spells the limit out, so it has to change together with kMaxSeconds.
                error = "--seconds needs a number of seconds from 0 to 86400, not " + quoted(value);
                return false;
            }
            out.seconds = seconds;
            // Kept apart from the number, because "--seconds 10" equals the default and could not
            // be told from no flag at all.
            secondsGiven = true;
        } else if (flag == "--script") {
            out.scriptFile = value;
        } else if (flag == "--monkey") {
            if (!parseMonkeyArgument(value, out.monkeySeed, out.monkeyEvents)) {
                error = "--monkey needs SEED,EVENTS (two whole numbers, EVENTS at least 1), not " +
                        quoted(value);
                return false;
            }
            monkey = true;
        } else if (flag == "--assets") {
            out.assetsPath = value;
            out.assetsSource = "--assets";
        } else if (flag == "--writable") {
            out.writablePath = value;
        } else {
            error = "unknown argument " + quoted(args[i]);
            return false;
        }
    }
    if (!out.scriptFile.empty() && secondsGiven) {
        error = "--seconds and --script exclude each other (a script runs as long as it says)";
        return false;
    }
    if (monkey && (secondsGiven || !out.scriptFile.empty())) {
        error = "--monkey excludes --seconds and --script";
        return false;
    }
    // The more specific mode wins, so --headless beside --script or --monkey is accepted and
    // changes nothing. --seconds by itself implies a headless run; with none of these flags the
    // default Window stays.
    if (monkey)
        out.mode = CommandLine::Mode::Monkey;
    else if (!out.scriptFile.empty())
        out.mode = CommandLine::Mode::Script;
    else if (headless || secondsGiven)
        out.mode = CommandLine::Mode::Headless;
    return true;
}

void applyEnvironment(CommandLine& line) {
    // Returns true just when the variable supplied the value, so assetsSource keeps naming the
    // flag if the flag set the path. A variable set to nothing counts as unset.
    auto fill = [](std::string& value, const char* name) {
        if (!value.empty()) return false;
        const char* env = std::getenv(name);
        if (env && *env) value = env;
        return env && *env;
    };
    if (fill(line.assetsPath, "HAIRSALON_ASSETS")) line.assetsSource = "HAIRSALON_ASSETS";
    fill(line.writablePath, "HAIRSALON_WRITABLE");
}

// The default of 10 seconds is written out here as well as in CommandLine::seconds; change both
// together.
std::string usageText(const std::string& program) {
    return "usage: " + program +
           " [options]\n"
           "  (no options)      play in a window\n"
           "  --headless        run without a window on the virtual clock, printing the trace\n"
           "  --seconds N       length of a headless run in seconds (default 10)\n"
           "  --script FILE     run the commands of FILE without a window (implies --headless)\n"
           "  --monkey SEED,EVENTS\n"
           "                    throw EVENTS random inputs made from SEED at the game without a\n"
           "                    window, checking it after each; prints the seed and the event of\n"
           "                    a failure (exit 1) and what the run cost\n"
           "  --assets DIR      the pictures and sounds (default: $HAIRSALON_ASSETS, else the\n"
           "                    build's placeholder assets)\n"
           "  --writable DIR    where settings.txt and Image_Save.png go (default:\n"
           "                    $HAIRSALON_WRITABLE, else ~/.local/share/hairsalon/ in a window\n"
           "                    and a fresh temporary folder in headless runs)\n"
           "  --help            show this text\n";
}

}  // namespace host
