// A picture's rectangle stretched over a rectangle of RGBA pixels with alpha
// blending and a colour and alpha modulation: the very arithmetic of SDL's
// software blitter for a scaled, blended copy (nearest texel, 16.16 steps
// from half a step, every product divided by 255), with its loops kept
// tight. SdlRenderer draws such rectangles on a software target with it.
// Depends on nothing but the standard library.
#pragma once

#include <cstdint>

namespace engine {

struct BlitRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// src: RGBA rows of srcWidth pixels; dst: RGBA rows of dstPitch bytes. The
// rectangles must lie inside their pictures and be non-empty.
void blitScaledBlend(const uint8_t* src, int srcWidth, const BlitRect& from, uint8_t* dst,
                     int dstPitch, const BlitRect& to, const uint8_t modulate[4]);

}  // namespace engine
