// Scripted plays on the headless runtime: the script format (README.md,
// "Scripts") parsed and run, and the trace printed one event a line
// ("0.017 scene TitleScreen"). Depends on HeadlessRuntime and the game's
// host bridge.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class HeadlessRuntime;

// One command a line:
//   wait S | down X Y | move X Y | up X Y | tap X Y | drag X1 Y1 X2 Y2 S
//   key back | host NAME [TEXT] | background | foreground | screenshot FILE
// with blank lines and whole-line "#" comments; X and Y are view pixels
// (origin top left), S seconds (not negative).
struct ScriptCommand {
    enum class Kind {
        Wait, Down, Move, Up, Tap, Drag, KeyBack, Host, Background, Foreground, Screenshot
    };
    Kind kind = Kind::Wait;
    int line = 0;           // 1-based line number in the script
    float x1 = 0, y1 = 0;   // down/move/up/tap point, drag start
    float x2 = 0, y2 = 0;   // drag end
    double seconds = 0;     // wait, drag
    std::string name;       // host callback name
    std::string text;       // host callback text, screenshot file
};

// The host's native callbacks a script may call: "ScaleMyView" (takes TEXT),
// "isAdColonyAdAvailable", "AdColonyVideoShown", "saveShareCallback".
bool isHostCallback(const std::string& name, bool* takesText = nullptr);

struct ScriptError {
    int line = 0;
    std::string message;
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::vector<ScriptError> errors;  // empty when every line is good
    bool ok() const { return errors.empty(); }
};

// Reads in to its end into text; false when a read failed on the way (a
// folder, an I/O error), so a script is run whole or not at all.
bool readWhole(std::istream& in, std::string& text);

// Parses a whole script; every bad line is reported with its number.
ParsedScript parseScript(std::istream& in);
// The bad lines of a whole script, each with its number (empty when every
// line is good); no command is kept.
std::vector<ScriptError> checkScript(std::string_view text);
// Parses one line: true with *isCommand false for a blank line or a comment.
bool parseScriptLine(std::string_view line, int lineNumber, ScriptCommand& command,
                     bool& isCommand, std::string& error);

// A trace line: "%.3f " of the time, then the event ("scene NAME", "log
// TEXT", "host METHOD [ARGUMENT]" or "audio CALL ...").
std::string formatTraceLine(double time, const std::string& event);

class ScriptRunner {
public:
    enum ExitCode { Ok = 0, Failed = 1, BadScript = 2 };

    // Sends the runtime's trace to trace from now on; problems go to errors.
    // While the runner lives the runtime keeps no records of what it printed.
    ScriptRunner(HeadlessRuntime& runtime, std::ostream& trace, std::ostream& errors);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Checks the whole script first: a bad line writes "NAME:LINE: message"
    // to errors and returns BadScript without running anything. Otherwise runs
    // it and returns Ok, or Failed when a command could not do its work.
    int run(std::istream& script, const std::string& scriptName = "script");
    // Runs a script that checkScript found good, each line as it is read (no
    // parsed command is kept); Failed when a command could not do its work
    // (reported on errors as "NAME:LINE: message"); the rest still run,
    // unless the runtime has stopped.
    int execute(std::string_view script, const std::string& scriptName = "script");
    // Writes the errors of a bad script; returns BadScript.
    static int reportErrors(const std::vector<ScriptError>& bad, const std::string& scriptName,
                            std::ostream& errors);

private:
    bool execute(const ScriptCommand& command, const std::string& scriptName);
    bool screenshot(const std::string& file);

    HeadlessRuntime& runtime_;
    std::ostream& trace_;
    std::ostream& errors_;
};

}  // namespace host
