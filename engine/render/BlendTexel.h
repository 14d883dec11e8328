// One texel modulated by a colour and alpha and blended or added onto one
// RGBA pixel with the arithmetic of SDL's software blitter (every product
// divided by 255, the colour multiplied by its alpha first), and two at a
// time in 16-bit lanes with the very same results. Shared by the direct
// drawing paths (ScaledBlit.h, TriangleBlit.h). Depends on nothing.
#pragma once

#include <cstdint>
#include <cstring>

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
        const auto add = [](uint32_t x, uint8_t y) {
            return static_cast<uint8_t>(x + y > 255 ? 255 : x + y);
        };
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

// Two pixels' channels in 16-bit lanes.
typedef uint16_t TexelLanes __attribute__((vector_size(16)));
typedef uint8_t TexelBytes __attribute__((vector_size(8)));

// A modulation in lanes, and the least texel alpha it leaves above zero.
struct TexelModulation {
    TexelLanes lanes;
    uint16_t visibleAlpha;
    explicit TexelModulation(const uint8_t modulate[4])
        : lanes{modulate[0], modulate[1], modulate[2], modulate[3],
                modulate[0], modulate[1], modulate[2], modulate[3]},
          visibleAlpha(
              static_cast<uint16_t>(modulate[3] ? (254 + modulate[3]) / modulate[3] : 256)) {}
};

// The two texels at in (8 bytes) onto the two pixels at out, as blendTexel
// does each: x / 255 is (x + 1 + (x >> 8)) >> 8 for every product of two
// bytes, and a full or no alpha needs no case of its own.
template <TexelBlend kBlend>
inline void blendTwoTexels(const uint8_t* in, uint8_t* out, const TexelModulation& modulation) {
    const auto div255 = [](TexelLanes x) { return (x + 1 + (x >> 8)) >> 8; };
    const TexelLanes alphaLane = {0, 0, 0, 0xFFFF, 0, 0, 0, 0xFFFF};
    TexelBytes inBytes, outBytes;
    std::memcpy(&inBytes, in, 8);
    // Nothing of either lands when both alphas come out zero.
    if (inBytes[3] < modulation.visibleAlpha && inBytes[7] < modulation.visibleAlpha) return;
    std::memcpy(&outBytes, out, 8);
    const TexelLanes src = div255(__builtin_convertvector(inBytes, TexelLanes) * modulation.lanes);
    const TexelLanes dst = __builtin_convertvector(outBytes, TexelLanes);
    const TexelLanes alpha = __builtin_shufflevector(src, src, 3, 3, 3, 3, 7, 7, 7, 7);
    const TexelLanes premultiplied = (div255(src * alpha) & ~alphaLane) | (src & alphaLane);
    TexelLanes result;
    if (kBlend == TexelBlend::Add) {
        const TexelLanes sum = premultiplied + dst;
        const TexelLanes over = reinterpret_cast<TexelLanes>(sum > 255);
        result = (((sum & ~over) | (255 & over)) & ~alphaLane) | (dst & alphaLane);
    } else {
        result = premultiplied + div255((255 - alpha) * dst);
    }
    outBytes = __builtin_convertvector(result, TexelBytes);
    std::memcpy(out, &outBytes, 8);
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
