// One texel modulated by a colour and alpha and blended or added onto one
// RGBA pixel with the arithmetic of SDL's software blitter (every product
// divided by 255, the colour multiplied by its alpha first). Shared by the
// direct drawing paths (ScaledBlit.h, TriangleBlit.h). Depends on nothing.
#pragma once

#include <cstdint>

namespace engine {

enum class TexelBlend { Alpha, Add };

template <bool kColour, bool kAlpha, TexelBlend kBlend>
inline void blendTexel(const uint8_t* in, uint8_t* out, const uint8_t modulate[4]) {
    const auto div255 = [](uint32_t product) { return product / 255; };
    uint32_t r = in[0], g = in[1], b = in[2], a = in[3];
    if (kColour) {
        r = div255(r * modulate[0]);
        g = div255(g * modulate[1]);
        b = div255(b * modulate[2]);
    }
    if (kAlpha) a = div255(a * modulate[3]);
    // No alpha leaves the pixel as it is (both ways); full alpha blended
    // replaces it.
    if (a == 0) return;
    if (a < 255) {
        r = div255(r * a);
        g = div255(g * a);
        b = div255(b * a);
    } else if (kBlend == TexelBlend::Alpha) {
        out[0] = static_cast<uint8_t>(r);
        out[1] = static_cast<uint8_t>(g);
        out[2] = static_cast<uint8_t>(b);
        out[3] = 255;
        return;
    }
    if (kBlend == TexelBlend::Add) {  // the colour added, clamped; alpha kept
        const auto add = [](uint32_t x, uint8_t y) { return static_cast<uint8_t>(x + y > 255 ? 255 : x + y); };
        out[0] = add(r, out[0]);
        out[1] = add(g, out[1]);
        out[2] = add(b, out[2]);
        return;
    }
    const uint32_t keep = 255 - a;
    out[0] = static_cast<uint8_t>(r + div255(keep * out[0]));
    out[1] = static_cast<uint8_t>(g + div255(keep * out[1]));
    out[2] = static_cast<uint8_t>(b + div255(keep * out[2]));
    out[3] = static_cast<uint8_t>(a + div255(keep * out[3]));
}

// Calls draw.template operator()<kColour, kAlpha>() with the modulation's
// shortcuts: no colour product when it is white, no alpha product when opaque.
template <class Draw>
inline void withModulation(const uint8_t modulate[4], Draw&& draw) {
    const bool colour = modulate[0] != 255 || modulate[1] != 255 || modulate[2] != 255;
    const bool alpha = modulate[3] != 255;
    if (colour && alpha)
        draw.template operator()<true, true>();
    else if (colour)
        draw.template operator()<true, false>();
    else if (alpha)
        draw.template operator()<false, true>();
    else
        draw.template operator()<false, false>();
}

}  // namespace engine
