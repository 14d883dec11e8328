// The soak's liveness check: whatever the random input left behind, a parent
// can still play. Every touch still down is lifted, the banner height is
// reset to the whole screen, the back key is pressed until the title runs,
// then play and hair styles are tapped where they are drawn and must bring
// up the style select. Depends on HeadlessRuntime, the game's host bridge and
// its menu screens.
#pragma once

#include <string>

namespace host {

class HeadlessRuntime;

// Empty when the style select was reached; otherwise where the way stopped.
// Leaves the style select running (or wherever the way stopped).
std::string checkLiveness(HeadlessRuntime& runtime);

}  // namespace host
