// Paints one placeholder picture into plain RGBA pixels: the entry's shape
// with anti-aliased edges and its outline, its comb streaks, and its file
// name as a label in the built-in 5x7 font, kept inside the shape.
// Depends only on the manifest's Entry; make_placeholders saves the pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "placeholder_manifest.h"

namespace placeholders {

// Bump when the drawing changes, so every picture is written again.
inline constexpr const char* kDrawVersion = "placeholders-draw-5";

struct Canvas {
    int w, h;
    std::vector<uint8_t> px;  // RGBA, straight alpha, top row first
    Canvas(int w_, int h_) : w(w_), h(h_), px(static_cast<std::size_t>(w_) * h_ * 4, 0) {}
    uint8_t* at(int x, int y) { return &px[(static_cast<std::size_t>(y) * w + x) * 4]; }
};

// The whole picture of one manifest entry.
Canvas drawPicture(const Entry& e);

}  // namespace placeholders
