/*
 * All helpers draw through randomU32, so an injected source or a new seed governs floats and
 * integers alike.
 */
#include "engine/base/Random.h"

#include <random>
#include <utility>

namespace engine {
namespace {

constexpr uint32_t kDefaultSeed = 5489u;

std::mt19937& generator() {
    static std::mt19937 g(kDefaultSeed);
    return g;
}

std::function<uint32_t()>& injected() {
    static std::function<uint32_t()> source;
    return source;
}

}  // namespace

uint32_t randomU32() {
    if (injected()) return injected()();
    return static_cast<uint32_t>(generator()());
}

// Divides in double and then rounds to float, so draws just below the maximum also give exactly 1.
float random01() { return static_cast<float>(randomU32() / 4294967295.0); }

int randomInt(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    // Widened first because hi - lo can overflow int. For 1 to 6 the span is 6, and a draw of 2^31
    // gives offset 3, so 4.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;  // 1 .. 2^32
    // Scales the full 32-bit range onto the span: 0 maps to lo, 2^32-1 to hi.
    const uint64_t offset = (static_cast<uint64_t>(randomU32()) * span) >> 32;
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(offset));
}

void setRandomSource(std::function<uint32_t()> source) { injected() = std::move(source); }

void seedRandom(uint32_t seed) { generator().seed(seed); }

}  // namespace engine
