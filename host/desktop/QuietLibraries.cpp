/*
 * Finds a library's log hook by name at run time and passes it one of the handlers defined here. A
 * library or function that cannot be found comes back as null, and the caller then skips the call.
 */
#include "desktop/QuietLibraries.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>

namespace host {
namespace {

// The library's function, or null when the library is not installed. The
// library stays loaded: SDL loads the same one.
void* findFunction(const char* library, const char* function) {
    void* handle = ::dlopen(library, RTLD_NOW | RTLD_LOCAL);
    return handle ? ::dlsym(handle, function) : nullptr;
}

extern "C" void dropAlsaError(const char*, int, const char*, int, const char*, ...) {}
extern "C" void dropWaylandMessage(const char*, va_list) {}
extern "C" void printWaylandMessage(const char* format, va_list args) {
    std::vfprintf(stderr, format, args);
}

}  // namespace

void quietAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    // An empty function is installed rather than null, because ALSA takes a null handler as a
    // request for its default one, which prints.
    if (auto set = reinterpret_cast<SetHandler>(
            findFunction("libasound.so.2", "snd_lib_error_set_handler")))
        set(&dropAlsaError);
}

void quietWayland(bool quiet) {
    using Handler = void (*)(const char*, va_list);
    using SetHandler = void (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(
            findFunction("libwayland-client.so.0", "wl_log_set_handler_client")))
        set(quiet ? &dropWaylandMessage : &printWaylandMessage);
}

}  // namespace host
