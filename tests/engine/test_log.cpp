// The log: its sink, including sinks that log or replace the sink themselves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "tests/engine/TestSupport.h"

using namespace engine;

namespace {

TEST(LogSink, SinkMayLogAndReplaceTheSinkFromInside) {
    struct Case {
        const char* name;
        // Installs a sink into `lines`; returns the lines expected after log("one"), log("two").
        std::vector<std::string> (*install)(std::vector<std::string>& lines);
    };
    const Case cases[] = {
        {"a sink that logs",
         [](std::vector<std::string>& lines) {
             setLogSink([&lines](const LogRecord& r) {
                 lines.push_back(r.text);
                 log("SINK: saw a line");  // to standard error, not back here
             });
             return std::vector<std::string>{"one", "two"};
         }},
        {"a sink that replaces itself",
         [](std::vector<std::string>& lines) {
             setLogSink([&lines](const LogRecord& r) {
                 lines.push_back("first " + r.text);
                 setLogSink([&lines](const LogRecord& r2) { lines.push_back("second " + r2.text); });
                 lines.push_back("first still runs");
             });
             return std::vector<std::string>{"first one", "first still runs", "second two"};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::expectReturnsTrueInAChild([&c] {
            std::vector<std::string> lines;
            const std::vector<std::string> expected = c.install(lines);
            log("one");
            log("two");
            setLogSink(nullptr);
            return lines == expected;
        });
    }
}

}  // namespace
