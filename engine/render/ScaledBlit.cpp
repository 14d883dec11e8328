#include "engine/render/ScaledBlit.h"

#include <cstddef>
#include <vector>

namespace engine {
namespace {

inline uint32_t div255(uint32_t product) { return product / 255; }

template <bool kColour, bool kAlpha>
void blitRows(const uint8_t* src, int srcWidth, const BlitRect& from, uint8_t* dst, int dstPitch,
              const BlitRect& to, const uint8_t modulate[4], const std::vector<int>& columns) {
    const uint32_t mr = modulate[0], mg = modulate[1], mb = modulate[2], ma = modulate[3];
    const uint32_t stepY = (static_cast<uint32_t>(from.h) << 16) / static_cast<uint32_t>(to.h);
    uint32_t posY = stepY / 2;
    for (int j = 0; j < to.h; ++j, posY += stepY) {
        const uint8_t* row =
            src + (static_cast<size_t>(from.y) + (posY >> 16)) * static_cast<size_t>(srcWidth) * 4;
        uint8_t* out = dst + static_cast<size_t>(to.y + j) * dstPitch + static_cast<size_t>(to.x) * 4;
        for (int i = 0; i < to.w; ++i, out += 4) {
            const uint8_t* in = row + columns[static_cast<size_t>(i)];
            uint32_t r = in[0], g = in[1], b = in[2], a = in[3];
            if (kColour) {
                r = div255(r * mr);
                g = div255(g * mg);
                b = div255(b * mb);
            }
            if (kAlpha) a = div255(a * ma);
            // No alpha leaves the pixel as it is, full alpha replaces it: the
            // blend's own results in both cases.
            if (a == 0) continue;
            if (a == 255) {
                out[0] = static_cast<uint8_t>(r);
                out[1] = static_cast<uint8_t>(g);
                out[2] = static_cast<uint8_t>(b);
                out[3] = 255;
                continue;
            }
            r = div255(r * a);
            g = div255(g * a);
            b = div255(b * a);
            const uint32_t keep = 255 - a;
            out[0] = static_cast<uint8_t>(r + div255(keep * out[0]));
            out[1] = static_cast<uint8_t>(g + div255(keep * out[1]));
            out[2] = static_cast<uint8_t>(b + div255(keep * out[2]));
            out[3] = static_cast<uint8_t>(a + div255(keep * out[3]));
        }
    }
}

}  // namespace

void blitScaledBlend(const uint8_t* src, int srcWidth, const BlitRect& from, uint8_t* dst,
                     int dstPitch, const BlitRect& to, const uint8_t modulate[4]) {
    // The byte offset of each column's texel in a source row.
    static thread_local std::vector<int> columns;
    columns.resize(static_cast<size_t>(to.w));
    const uint32_t stepX = (static_cast<uint32_t>(from.w) << 16) / static_cast<uint32_t>(to.w);
    uint32_t posX = stepX / 2;
    for (int i = 0; i < to.w; ++i, posX += stepX)
        columns[static_cast<size_t>(i)] = (from.x + static_cast<int>(posX >> 16)) * 4;

    const bool colour = modulate[0] != 255 || modulate[1] != 255 || modulate[2] != 255;
    const bool alpha = modulate[3] != 255;
    if (colour && alpha)
        blitRows<true, true>(src, srcWidth, from, dst, dstPitch, to, modulate, columns);
    else if (colour)
        blitRows<true, false>(src, srcWidth, from, dst, dstPitch, to, modulate, columns);
    else if (alpha)
        blitRows<false, true>(src, srcWidth, from, dst, dstPitch, to, modulate, columns);
    else
        blitRows<false, false>(src, srcWidth, from, dst, dstPitch, to, modulate, columns);
}

}  // namespace engine
