// A sprite's picture drawn straight into RGBA pixels (top row first, one
// pixel a unit, origin lower left as everywhere in the engine): its own
// transform, texture rectangle, flips, colour and opacity, alpha blended and
// sampled at each pixel's centre. For many small stamps a frame, where the
// software renderer's per-call and per-pixel costs would dominate. Depends
// on Sprite and Texture.
#pragma once

#include <cstdint>

#include "engine/render/Texture.h"

namespace engine {

class Sprite;

// False (nothing drawn) when the sprite does not blend by alpha or has
// children: those go through a renderer. Otherwise true, with the pixels it
// may have touched in drawn (empty when none).
bool stampSprite(const Sprite& sprite, uint8_t* rgba, int width, int height, PixelRect& drawn);

}  // namespace engine
