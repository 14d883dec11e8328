/*
 * Formats a printf-style line into a LogRecord and passes it to emit, which gives it to the sink
 * or, with none set, to standard error. One process-wide lock covers both delivery and replacing
 * the sink, so setLogSink waits while another thread is delivering a line.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

// Recursive: a sink may log or replace the sink without deadlocking.
std::recursive_mutex& sinkMutex() {
    static std::recursive_mutex m;
    return m;
}

thread_local bool inSink = false;  // this thread is inside the sink

LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

std::string vformat(const char* format, va_list args) {
    // The arguments are walked twice, once to measure and once to write, and a va_list cannot be
    // reused after a walk.
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // Negative means a formatting error; it gives an empty text, as a zero length does.
    if (n <= 0) return {};
    // The extra byte holds the terminating zero, which the returned string leaves out.
    std::vector<char> buffer(static_cast<size_t>(n) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<size_t>(n));
}

void emit(LogRecord record) {
    std::lock_guard<std::recursive_mutex> lock(sinkMutex());
    // Lines the sink itself writes go to standard error, so it cannot loop.
    if (currentSink() && !inSink) {
        const LogSink sink = currentSink();  // survives a replacement from inside
        // Cleared in a destructor, so the flag also resets when the sink throws.
        struct Inside {
            Inside() { inSink = true; }
            ~Inside() { inSink = false; }
        } inside;
        sink(record);
        return;
    }
    if (record.tag.empty())
        std::fprintf(stderr, "%s\n", record.text.c_str());
    else
        std::fprintf(stderr, "%s: %s\n", record.tag.c_str(), record.text.c_str());
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    emit({LogPriority::Debug, {}, std::move(text)});
}

void androidLog(LogPriority priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    // A null tag becomes empty and prints like a plain log line.
    emit({priority, tag ? tag : "", std::move(text)});
}

void setLogSink(LogSink sink) {
    std::lock_guard<std::recursive_mutex> lock(sinkMutex());
    currentSink() = std::move(sink);
}

void assertFailed(const char* message, const char* file, const char* function, int line) {
    log("Assert failed: %s", message);
    androidLog(LogPriority::Error, "assert", "%s function:%s line:%d", file, function, line);
}

}  // namespace engine
