// The engine's log: printf-style lines as the game writes them, Android-style
// lines with a tag and a priority, and a sink that hosts and tests replace to
// capture them. Engine lines carry a subsystem prefix ("AUDIO: ...").
#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogPriority { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6 };

struct LogRecord {
    LogPriority priority = LogPriority::Debug;
    std::string tag;   // empty for plain log() lines
    std::string text;  // the formatted line, no trailing newline
};

using LogSink = std::function<void(const LogRecord&)>;

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void androidLog(LogPriority priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Replaces the sink (default: standard error); an empty sink restores the default.
// The sink is called one line at a time; lines it logs itself go to standard error.
void setLogSink(LogSink sink);

// Non-fatal assertion: logs "Assert failed: <message>" and an error line with
// the source location, then carries on.
void assertFailed(const char* message, const char* file, const char* function, int line);

}  // namespace engine

#define ENGINE_ASSERT_NONFATAL(cond, message)                                     \
    do {                                                                          \
        if (!(cond)) ::engine::assertFailed((message), __FILE__, __func__, __LINE__); \
    } while (0)
