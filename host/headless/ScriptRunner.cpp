/*
 * Plays a text script of waits, touches, keys, host callbacks and screenshots on a HeadlessRuntime
 * and prints the runtime's trace as it happens. The checking pass and the playing pass both read
 * lines through parseScriptLine, so they agree on what a line means. run reads the whole stream,
 * checks it all and plays nothing if a line is bad; otherwise execute parses each line again and
 * plays it at once, so no list of commands is built. While it lives, a ScriptRunner holds the
 * runtime's trace observer and turns its record keeping off.
 */
#include "headless/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>
#include <string_view>

#include "common/QuotedText.h"
#include "engine/Engine.h"
#include "headless/HeadlessRuntime.h"

#include "app/HostBridge.h"

namespace host {
namespace {

// The host's native callbacks, as the game's bridge serves them.
struct HostCallback {
    const char* name;
    // Enforced both ways by parseScriptLine: a missing text and a surplus one are each an error.
    bool takesText;
    void (*call)(const std::string& text);
};

const HostCallback kHostCallbacks[] = {
    {"ScaleMyView", true, [](const std::string& text) { AndroidJNI_ScaleMyView(text); }},
    {"isAdColonyAdAvailable", false, [](const std::string&) { AndroidJNI_isAdColonyAdAvailable(); }},
    {"AdColonyVideoShown", false, [](const std::string&) { AndroidJNI_AdColonyVideoShown(); }},
    {"saveShareCallback", false, [](const std::string&) { AndroidJNI_saveShareCallback(); }},
};

// Exact, case-sensitive match. The result points into the static table, so it stays valid; an
// unknown or empty name gives null.
const HostCallback* findHostCallback(const std::string& name) {
    for (const HostCallback& callback : kHostCallbacks)
        if (name == callback.name) return &callback;
    return nullptr;
}

// '\n' is absent because forEachLine has already cut there; '\r' is present so that scripts with
// CRLF line ends parse alike.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Views into the line, never copies of its rest: a line is read in one pass
// however many words it holds.
std::string_view trim(std::string_view s) {
    std::size_t begin = 0, end = s.size();
    while (begin < end && isSpace(s[begin])) ++begin;
    while (end > begin && isSpace(s[end - 1])) --end;
    return s.substr(begin, end - begin);
}

// Splits off the first word; rest is everything after it, trimmed.
std::string_view firstWord(std::string_view s, std::string_view& rest) {
    // Expects s without leading space, or the word comes out empty. "tap 10 20" gives "tap" and
    // leaves "10 20" in rest.
    std::size_t end = 0;
    while (end < s.size() && !isSpace(s[end])) ++end;
    const std::string_view word = s.substr(0, end);
    // s is a by-value view, so a caller may pass the same variable as s and as rest, as words
    // does.
    rest = trim(s.substr(end));
    return word;
}

// The words of s, at most most + 1 of them: enough to tell that there are
// too many.
std::vector<std::string_view> words(std::string_view s, std::size_t most) {
    // With most = 2, "1 2 3 4" stops after three words, which is enough for the caller's count
    // comparison to fail.
    std::vector<std::string_view> out;
    std::string_view rest = trim(s);
    while (!rest.empty() && out.size() <= most) out.push_back(firstWord(rest, rest));
    return out;
}

// A finite decimal number and nothing else; one sign at most.
bool parseNumber(std::string_view word, double& value) {
    const char* begin = word.data();
    const char* end = begin + word.size();
    // std::from_chars accepts a minus but no plus, so the plus is skipped here. Without the second
    // test "+-5" would be read as -5.
    if (begin != end && *begin == '+') {
        ++begin;
        if (begin != end && *begin == '-') return false;
    }
    // from_chars ignores the locale, so the decimal point is the same everywhere. ptr == end
    // refuses "12px", and isfinite refuses the "inf" and "nan" that from_chars itself accepts. An
    // empty word fails through ec.
    const auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

struct Shape {
    const char* name;
    ScriptCommand::Kind kind;
    // At most 5, the size of the array parseScriptLine reads them into.
    int numbers;  // count of numeric arguments
    const char* usage;
};

const Shape kShapes[] = {
    {"wait", ScriptCommand::Kind::Wait, 1, "wait S"},
    {"down", ScriptCommand::Kind::Down, 2, "down X Y"},
    {"move", ScriptCommand::Kind::Move, 2, "move X Y"},
    {"up", ScriptCommand::Kind::Up, 2, "up X Y"},
    {"tap", ScriptCommand::Kind::Tap, 2, "tap X Y"},
    {"drag", ScriptCommand::Kind::Drag, 5, "drag X1 Y1 X2 Y2 S"},
    {"background", ScriptCommand::Kind::Background, 0, "background"},
    {"foreground", ScriptCommand::Kind::Foreground, 0, "foreground"},
};

}  // namespace

// takesText may be null, and is left untouched when the name is unknown.
bool isHostCallback(const std::string& name, bool* takesText) {
    const HostCallback* callback = findHostCallback(name);
    if (callback && takesText) *takesText = callback->takesText;
    return callback != nullptr;
}

// Has three outcomes: false with error set for a bad line, true with isCommand false for a blank
// or '#' line, and true with isCommand true for a command. Use command only in the last case: a
// blank line leaves it as it was, and a bad one can leave it partly filled. Text is copied into
// command, so it may outlive line.
bool parseScriptLine(std::string_view line, int lineNumber, ScriptCommand& command,
                     bool& isCommand, std::string& error) {
    isCommand = false;
    const std::string_view text = trim(line);
    if (text.empty() || text.front() == '#') return true;

    command = ScriptCommand();
    command.line = lineNumber;
    std::string_view rest;
    const std::string_view verb = firstWord(text, rest);

    if (verb == "key") {
        if (rest != "back") {
            error = "expected \"key back\"";
            return false;
        }
        command.kind = ScriptCommand::Kind::KeyBack;
        isCommand = true;
        return true;
    }
    if (verb == "host") {
        std::string_view callbackText;
        // The text is the rest of the line with its inner spaces kept: "host ScaleMyView 99" gives
        // the name "ScaleMyView" and the text "99".
        command.name = std::string(firstWord(rest, callbackText));
        bool takesText = false;
        if (!isHostCallback(command.name, &takesText)) {
            error = command.name.empty() ? "expected \"host NAME [TEXT]\""
                                         : "unknown host callback " + quoted(command.name);
            return false;
        }
        if (takesText && callbackText.empty()) {
            error = "host " + command.name + " needs a TEXT";
            return false;
        }
        if (!takesText && !callbackText.empty()) {
            error = "host " + command.name + " takes no TEXT";
            return false;
        }
        command.kind = ScriptCommand::Kind::Host;
        command.text = std::string(callbackText);
        isCommand = true;
        return true;
    }
    if (verb == "screenshot") {
        if (rest.empty()) {
            error = "expected \"screenshot FILE\"";
            return false;
        }
        command.kind = ScriptCommand::Kind::Screenshot;
        // Takes the whole rest of the line, so a file name may contain spaces.
        command.text = std::string(rest);
        isCommand = true;
        return true;
    }

    for (const Shape& shape : kShapes) {
        if (verb != shape.name) continue;
        const std::vector<std::string_view> args = words(rest, shape.numbers);
        if (args.size() != static_cast<std::size_t>(shape.numbers)) {
            error = std::string("expected \"") + shape.usage + "\"";
            return false;
        }
        // Starts at zero so that arguments a command lacks are harmless below: "tap 10 20" yields
        // {10, 20, 0, 0, 0}, and its zero seconds pass both range checks.
        double n[5] = {};
        for (std::size_t i = 0; i < args.size(); ++i) {
            if (!parseNumber(args[i], n[i])) {
                error = quoted(args[i]) + " is not a number (" + shape.usage + ")";
                return false;
            }
            // Points are floats: a coordinate beyond their range has no place.
            const bool coordinate = shape.kind != ScriptCommand::Kind::Wait && i < 4;
            // Has to come before the casts to float, since converting a double outside float's
            // range is undefined. 1e39, for instance, is a finite double but is refused here. A
            // drag's fifth number is its seconds, hence the limit of i < 4.
            if (coordinate && std::fabs(n[i]) > std::numeric_limits<float>::max()) {
                error = quoted(args[i]) + " is too large (" + shape.usage + ")";
                return false;
            }
        }
        command.kind = shape.kind;
        if (shape.kind == ScriptCommand::Kind::Wait) {
            command.seconds = n[0];
        } else {
            command.x1 = static_cast<float>(n[0]);
            command.y1 = static_cast<float>(n[1]);
            command.x2 = static_cast<float>(n[2]);
            command.y2 = static_cast<float>(n[3]);
            command.seconds = n[4];
        }
        if (command.seconds < 0) {
            error = "seconds must not be negative";
            return false;
        }
        // The message spells the limit out by hand, so a change to kMaxSeconds needs one here too.
        if (command.seconds > HeadlessRuntime::kMaxSeconds) {
            error = "seconds must be at most 86400 (one day)";
            return false;
        }
        isCommand = true;
        return true;
    }
    error = "unknown command " + quoted(verb);
    return false;
}

bool readWhole(std::istream& in, std::string& text) {
    text.clear();
    char buffer[4096];
    // A last, partial read sets failbit but still delivers bytes, and gcount saves them: 5000
    // bytes arrive as 4096 and then 904, and the next read gets 0 and ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    return !in.bad();
}

namespace {

// Calls each(line, number) for every line of text as std::getline splits it
// (a last line without '\n' too; number from 1), the first one without a
// leading UTF-8 byte-order mark, which is no part of its command. Stops when
// each returns false.
template <class Each>
void forEachLine(std::string_view text, Each each) {
    int number = 0;
    for (std::size_t begin = 0; begin < text.size();) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(begin, end - begin);
        // The number goes up for blank lines and comments too, so it matches what an editor shows.
        if (++number == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
        if (!each(line, number)) return;
        // Without a final '\n' this is one past the size, which ends the loop. "a\nb\n" gives two
        // lines, not a third empty one.
        begin = end + 1;
    }
}

// Parses every line of text: each command goes to take, each bad line into
// the errors returned.
template <class Take>
std::vector<ScriptError> parseLines(std::string_view text, Take take) {
    std::vector<ScriptError> errors;
    forEachLine(text, [&](std::string_view line, int number) {
        ScriptCommand command;
        bool isCommand = false;
        std::string error;
        if (!parseScriptLine(line, number, command, isCommand, error))
            errors.push_back({number, error});
        else if (isCommand)
            take(std::move(command));
        // Goes on after a bad line, so one pass reports all errors in line order.
        return true;
    });
    return errors;
}

}  // namespace

// Good commands are kept even when other lines fail, so look at errors before using commands.
ParsedScript parseScript(std::istream& in) {
    ParsedScript parsed;
    std::string text;
    readWhole(in, text);
    parsed.errors = parseLines(
        text, [&parsed](ScriptCommand&& command) { parsed.commands.push_back(std::move(command)); });
    return parsed;
}

// The same parse with the commands dropped; an empty result means that each line is well formed.
std::vector<ScriptError> checkScript(std::string_view text) {
    return parseLines(text, [](ScriptCommand&&) {});
}

// Time 1.5 with the event "x" gives "1.500 x".
std::string formatTraceLine(double time, const std::string& event) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.3f ", time);
    return stamp + event;
}

ScriptRunner::ScriptRunner(HeadlessRuntime& runtime, std::ostream& trace, std::ostream& errors)
    : runtime_(runtime), trace_(trace), errors_(errors) {
    runtime_.setKeepsRecords(false);  // printed as they happen, then gone
    // The observer captures this, so the runner must stay at its address while installed, and the
    // trace stream must outlive it.
    runtime_.setTraceObserver([this](double time, const std::string& event) {
        trace_ << formatTraceLine(time, event) << '\n';
    });
}

ScriptRunner::~ScriptRunner() {
    // Must be cleared here, or the runtime would call into a destroyed runner at its next trace
    // event. Record keeping is set to true whatever it was before the runner.
    runtime_.setTraceObserver(nullptr);
    runtime_.setKeepsRecords(true);
    trace_.flush();
}

int ScriptRunner::reportErrors(const std::vector<ScriptError>& bad, const std::string& scriptName,
                               std::ostream& errors) {
    for (const ScriptError& error : bad)
        errors << scriptName << ":" << error.line << ": " << error.message << '\n';
    // Returned so that run can report and leave in one statement; execute ignores it and uses
    // Failed.
    return BadScript;
}

int ScriptRunner::run(std::istream& script, const std::string& scriptName) {
    std::string text;
    readWhole(script, text);
    const std::vector<ScriptError> bad = checkScript(text);
    if (!bad.empty()) return reportErrors(bad, scriptName, errors_);
    return execute(text, scriptName);
}

// A bad line or a failed command makes the result Failed, but the lines after it are still played.
// Once the runtime has stopped, the next command ends the script without changing the result.
int ScriptRunner::execute(std::string_view script, const std::string& scriptName) {
    int result = Ok;
    forEachLine(script, [&](std::string_view line, int number) {
        ScriptCommand command;
        bool isCommand = false;
        std::string error;
        if (!parseScriptLine(line, number, command, isCommand, error)) {
            reportErrors({{number, error}}, scriptName, errors_);
            result = Failed;
            return true;
        }
        if (!isCommand) return true;
        if (runtime_.stopped()) return false;
        if (!execute(command, scriptName)) result = Failed;
        // Flushed after each command, so that the trace is complete up to here if a later command
        // crashes or hangs.
        trace_.flush();
        return true;
    });
    return result;
}

// False for an unknown callback or a screenshot that was not saved; the commands passed to the
// runtime count as done.
bool ScriptRunner::execute(const ScriptCommand& c, const std::string& scriptName) {
    using Kind = ScriptCommand::Kind;
    switch (c.kind) {
        case Kind::Wait: runtime_.advance(c.seconds); return true;
        case Kind::Down: runtime_.touchDown(c.x1, c.y1); return true;
        case Kind::Move: runtime_.touchMove(c.x1, c.y1); return true;
        case Kind::Up: runtime_.touchUp(c.x1, c.y1); return true;
        case Kind::Tap: runtime_.tap(c.x1, c.y1); return true;
        case Kind::Drag: runtime_.drag(c.x1, c.y1, c.x2, c.y2, c.seconds); return true;
        case Kind::KeyBack: runtime_.keyBack(); return true;
        case Kind::Background: runtime_.background(); return true;
        case Kind::Foreground: runtime_.foreground(); return true;
        case Kind::Host:
            if (const HostCallback* callback = findHostCallback(c.name)) {
                callback->call(c.text);
                return true;
            }
            return false;
        case Kind::Screenshot:
            if (screenshot(c.text)) return true;
            errors_ << scriptName << ":" << c.line << ": cannot save the screenshot "
                    << quoted(c.text) << "\n";
            return false;
    }
    return false;
}

// Draws the running scene off screen over opaque black; with no scene running, a plain black
// picture is saved. The file is written after end, once drawing into the target is closed.
bool ScriptRunner::screenshot(const std::string& file) {
    engine::Scene* scene = runtime_.runningScene();
    engine::RefPtr<engine::RenderTexture> target = engine::RenderTexture::create(768, 1024);
    if (!target) return false;
    target->beginWithClear(engine::Color4B(0, 0, 0, 255));
    if (scene) target->drawNode(scene);
    target->end();
    return target->saveToFile(file);
}

}  // namespace host
