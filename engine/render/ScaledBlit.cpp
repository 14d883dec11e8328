/*
 * Stretches a source rectangle over a target one by taking the nearest texel for each pixel and
 * blending it in. blitScaledBlend works out the column offsets once for all rows, and
 * withModulation calls back with the flags that choose the blitRows instance, so the choice is
 * made outside the loops. blitRows then steps down the rows the same way, four pixels at a time
 * and the rest singly.
 */
#include "engine/render/ScaledBlit.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/render/BlendTexel.h"

namespace engine {
namespace {

template <bool kColour, bool kAlpha>
void blitRows(const uint8_t* src, int srcWidth, const BlitRect& from, uint8_t* dst, int dstPitch,
              const BlitRect& to, const uint8_t modulate[4], const std::vector<int>& columns) {
    const TexelModulation lanes(modulate);
    // From 2 rows to 4 the step is 32768 and the start 16384, so the source rows read are 0, 0, 1,
    // 1.
    const uint32_t stepY = (static_cast<uint32_t>(from.h) << 16) / static_cast<uint32_t>(to.h);
    uint32_t posY = stepY / 2;
    for (int j = 0; j < to.h; ++j, posY += stepY) {
        const uint8_t* row =
            src + (static_cast<size_t>(from.y) + (posY >> 16)) * static_cast<size_t>(srcWidth) * 4;
        uint8_t* out =
            dst + static_cast<size_t>(to.y + j) * dstPitch + static_cast<size_t>(to.x) * 4;
        int i = 0;
        for (; i + 4 <= to.w; i += 4, out += 16) {
            uint8_t texels[16];
            for (int k = 0; k < 4; ++k)
                std::memcpy(texels + 4 * k, row + columns[static_cast<size_t>(i + k)], 4);
            // Opaque texels drawn unmodulated replace the pixels.
            if (!kColour && !kAlpha && (texels[3] & texels[7] & texels[11] & texels[15]) == 255) {
                std::memcpy(out, texels, 16);
                continue;
            }
            blendTwoTexels<TexelBlend::Alpha>(texels, out, lanes);
            blendTwoTexels<TexelBlend::Alpha>(texels + 8, out + 8, lanes);
        }
        // A width of 10 leaves its last two pixels to this loop.
        for (; i < to.w; ++i, out += 4)
            blendTexel<kColour, kAlpha, TexelBlend::Alpha>(row + columns[static_cast<size_t>(i)],
                                                           out, modulate);
    }
}

}  // namespace

void blitScaledBlend(const uint8_t* src, int srcWidth, const BlitRect& from, uint8_t* dst,
                     int dstPitch, const BlitRect& to, const uint8_t modulate[4]) {
    // The byte offset of each column's texel in a source row.
    static thread_local std::vector<int> columns;
    // The buffer outlives the call, one per thread, so repeated blits seldom allocate.
    columns.resize(static_cast<size_t>(to.w));
    const uint32_t stepX = (static_cast<uint32_t>(from.w) << 16) / static_cast<uint32_t>(to.w);
    uint32_t posX = stepX / 2;
    for (int i = 0; i < to.w; ++i, posX += stepX)
        columns[static_cast<size_t>(i)] = (from.x + static_cast<int>(posX >> 16)) * 4;
    withModulation(modulate, [&]<bool kColour, bool kAlpha>() {
        blitRows<kColour, kAlpha>(src, srcWidth, from, dst, dstPitch, to, modulate, columns);
    });
}

}  // namespace engine
