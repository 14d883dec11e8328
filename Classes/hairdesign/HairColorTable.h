// The twenty bottles of the colour panel: where each stands on the panel's
// grid (design units in the panel's own space; five columns, four rows, tag 0
// at the top left) and the hair colour it gives. Indexed by the tag that a
// bottle and its cap carry. Plain data.
#pragma once

#include "engine/base/Types.h"

struct ColorBottleEntry {
    engine::Point position;
    engine::Color3B color;
};

inline constexpr int kColorBottleCount = 20;

extern const ColorBottleEntry HairColorTable[kColorBottleCount];

// True for the tags 0 to 19, the only ones that index the table.
constexpr bool isColorTag(int tag) { return tag >= 0 && tag < kColorBottleCount; }
