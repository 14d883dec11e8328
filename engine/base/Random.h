// The engine's random numbers: one process-wide source that tests and the
// headless runner can seed or replace. The default source is a Mersenne
// twister with a fixed seed, so runs repeat. Depends on the standard library.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

uint32_t randomU32();
// randomU32() / 4294967295.0: in [0, 1], both ends included.
float random01();
// Inclusive on both ends; lo and hi may come in either order.
int randomInt(int lo, int hi);

// Replaces the source; an empty function restores the default generator.
void setRandomSource(std::function<uint32_t()> source);
// Reseeds the default generator (an injected source is left in place).
void seedRandom(uint32_t seed);

}  // namespace engine
