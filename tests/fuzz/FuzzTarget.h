// A fuzz target: FUZZ_TARGET(name) { ...body over data, size... } feeds one
// input of outside data to a reader of it. Built alone with libFuzzer in a
// fuzz build (tools/fuzz.sh), and linked with every other target into the
// replay tool that ctest runs over tests/corpus/NAME/ in every build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using FuzzBody = int (*)(const uint8_t* data, size_t size);

// The replay tool's table of targets.
bool registerFuzzTarget(const char* name, FuzzBody body);

// Stops the program with a message: what a target found is not right.
#define FUZZ_CHECK(condition)                                                              \
    do {                                                                                   \
        if (!(condition)) {                                                                \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                  \
        }                                                                                  \
    } while (0)

#ifdef HAIRSALON_LIBFUZZER
#define FUZZ_ENTRY(name)                                                                   \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {              \
        return fuzzBody_##name(data, size);                                                \
    }
#else
#define FUZZ_ENTRY(name) \
    [[maybe_unused]] const bool fuzzRegistered_##name = registerFuzzTarget(#name, fuzzBody_##name);
#endif

#define FUZZ_TARGET(name)                                         \
    static int fuzzBody_##name(const uint8_t* data, size_t size); \
    FUZZ_ENTRY(name)                                              \
    static int fuzzBody_##name(const uint8_t* data, size_t size)
