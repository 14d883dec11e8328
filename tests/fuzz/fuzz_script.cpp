// A headless script as the runner reads it: every line parsed, the errors
// written as the runner writes them; what it accepts must be playable and
// what it writes must be short and printable.
#include <cmath>
#include <sstream>
#include <string>

#include "FuzzTarget.h"
#include "headless/HeadlessRuntime.h"
#include "headless/ScriptRunner.h"

FUZZ_TARGET(script) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    const host::ParsedScript parsed = host::parseScript(in);
    FUZZ_CHECK(host::checkScript(text).size() == parsed.errors.size());
    for (const host::ScriptCommand& c : parsed.commands) {
        FUZZ_CHECK(std::isfinite(c.x1) && std::isfinite(c.y1) && std::isfinite(c.x2) &&
                   std::isfinite(c.y2));
        FUZZ_CHECK(c.seconds >= 0 && c.seconds <= host::HeadlessRuntime::kMaxSeconds);
        FUZZ_CHECK(c.line >= 1);
    }
    std::ostringstream errors;
    host::ScriptRunner::reportErrors(parsed.errors, "fuzz.txt", errors);
    std::istringstream lines(errors.str());
    std::string line;
    while (std::getline(lines, line)) {
        FUZZ_CHECK(line.size() < 400);
        for (const char c : line)
            FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f);
    }
    return 0;
}
