#include "engine/render/Stamp.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/scene/Sprite.h"

namespace engine {
namespace {

inline uint32_t times(uint32_t a, uint32_t b) { return a * b / 255; }

// Narrows [lo, hi] to the x for which 0 <= start + step * x < limit; false
// when none are left. Float edges are rounded inwards only by the caller's
// clamp of the texel index, so a pixel on the edge may be drawn or not.
bool narrowTo(float start, float step, float limit, int& lo, int& hi) {
    if (std::fabs(step) < 1e-6f) return start >= 0 && start < limit;
    float from = -start / step, to = (limit - start) / step;
    if (step < 0) std::swap(from, to);
    // Kept within the row before turning into integers.
    from = std::clamp(from, lo - 1.0f, hi + 1.0f);
    to = std::clamp(to, lo - 1.0f, hi + 2.0f);
    lo = std::max(lo, static_cast<int>(std::ceil(from)));
    hi = std::min(hi, static_cast<int>(std::ceil(to)) - 1);
    return lo <= hi;
}

}  // namespace

bool stampSprite(const Sprite& sprite, uint8_t* rgba, int width, int height, PixelRect& drawn) {
    drawn = PixelRect{};
    if (!(sprite.getBlendFunc() == BlendFunc::alphaBlend()) || !sprite.getChildren().empty())
        return false;
    const Texture* texture = sprite.getTexture();
    const Size size = sprite.getContentSize();
    const Rect& rect = sprite.getTextureRect();
    if (!sprite.isVisible() || !texture || sprite.getOpacity() == 0 || size.width <= 0 ||
        size.height <= 0 || rect.size.width < 1 || rect.size.height < 1)
        return true;

    // Content point -> target pixel (y down), and back.
    const Transform toPixels =
        Transform{1, 0, 0, -1, 0, static_cast<float>(height)} * sprite.getNodeToParentTransform();
    if (toPixels.isSingular()) return true;
    const Transform toContent = toPixels.inverse();
    const Rect box = toPixels.applyToRect(Rect(0, 0, size.width, size.height));
    // The box within a pixel of the target before turning into integers.
    const auto within = [](float value, int size) {
        return std::clamp(value, -1.0f, static_cast<float>(size) + 1.0f);
    };
    const int left = static_cast<int>(std::floor(within(box.getMinX(), width)));
    const int top = static_cast<int>(std::floor(within(box.getMinY(), height)));
    drawn = PixelRect{left, top, static_cast<int>(std::ceil(within(box.getMaxX(), width))) - left,
                      static_cast<int>(std::ceil(within(box.getMaxY(), height))) - top}
                .clippedTo(width, height);
    if (drawn.empty()) return true;

    const int texW = texture->getPixelsWide();
    const int texH = texture->getPixelsHigh();
    const int rectX = static_cast<int>(rect.origin.x), rectY = static_cast<int>(rect.origin.y);
    const int cols = std::min(static_cast<int>(rect.size.width), texW - rectX);
    const int rows = std::min(static_cast<int>(rect.size.height), texH - rectY);
    if (rectX < 0 || rectY < 0 || cols <= 0 || rows <= 0) return true;
    // Content units per texel (the content is the rectangle's size, flips aside).
    const float perColumn = static_cast<float>(cols) / size.width;
    const float perRow = static_cast<float>(rows) / size.height;
    // The texels tinted, faded and premultiplied, as the pixels' 32-bit words;
    // kept while the same brush stamps again.
    const Color3B tint = sprite.getColor();
    const uint8_t opacity = sprite.getOpacity();
    struct Premultiplied {
        uint64_t texture = 0, version = 0;
        int x = 0, y = 0, cols = 0, rows = 0;
        Color3B tint;
        uint8_t opacity = 0;
        std::vector<uint32_t> words;
    };
    static thread_local Premultiplied cache;
    if (cache.texture != texture->uniqueId() || cache.version != texture->version() ||
        cache.x != rectX || cache.y != rectY || cache.cols != cols || cache.rows != rows ||
        !(cache.tint == tint) || cache.opacity != opacity) {
        cache = {texture->uniqueId(), texture->version(), rectX, rectY, cols, rows, tint, opacity, {}};
        cache.words.resize(static_cast<size_t>(cols) * rows);
        for (int row = 0; row < rows; ++row) {
            const uint8_t* in =
                texture->pixels() + (static_cast<size_t>(rectY + row) * texW + rectX) * 4;
            for (int col = 0; col < cols; ++col, in += 4) {
                const uint32_t alpha = times(in[3], opacity);
                const uint8_t bytes[4] = {static_cast<uint8_t>(times(times(in[0], tint.r), alpha)),
                                          static_cast<uint8_t>(times(times(in[1], tint.g), alpha)),
                                          static_cast<uint8_t>(times(times(in[2], tint.b), alpha)),
                                          static_cast<uint8_t>(alpha)};
                std::memcpy(&cache.words[static_cast<size_t>(row) * cols + col], bytes, 4);
            }
        }
    }
    const std::vector<uint32_t>& premultiplied = cache.words;
    constexpr int kAlphaShift = 24;  // where alpha lies in a pixel word, bytes R G B A

    const bool flipX = sprite.isFlippedX(), flipY = sprite.isFlippedY();
    for (int y = drawn.y; y < drawn.y + drawn.height; ++y) {
        // Content point of the row's first pixel centre, and its step per pixel.
        const Point start = toContent.apply({drawn.x + 0.5f, y + 0.5f});
        int lo = 0, hi = drawn.width - 1;
        if (!narrowTo(start.x, toContent.a, size.width, lo, hi) ||
            !narrowTo(start.y, toContent.b, size.height, lo, hi))
            continue;
        // Texel coordinates (from the picture's top) in 16.16 fixed point.
        constexpr float kOne = 65536.0f;
        const float col0 = (start.x + toContent.a * lo) * perColumn;
        const float row0 = rows - (start.y + toContent.b * lo) * perRow;
        auto colFx = static_cast<int32_t>(col0 * kOne);
        auto rowFx = static_cast<int32_t>(row0 * kOne);
        const auto colStep = static_cast<int32_t>(toContent.a * perColumn * kOne);
        const auto rowStep = static_cast<int32_t>(-toContent.b * perRow * kOne);
        uint8_t* out = rgba + (static_cast<size_t>(y) * width + drawn.x + lo) * 4;
        for (int x = lo; x <= hi; ++x, colFx += colStep, rowFx += rowStep, out += 4) {
            int col = std::clamp(colFx >> 16, 0, cols - 1);
            int row = std::clamp(rowFx >> 16, 0, rows - 1);
            if (flipX) col = cols - 1 - col;
            if (flipY) row = rows - 1 - row;
            const uint32_t src = premultiplied[static_cast<size_t>(row) * cols + col];
            // out = src + out * (1 - alpha), two channels at a time; a clear
            // texel leaves the pixel as it is.
            const uint32_t keep = 256 - (src >> kAlphaShift);
            uint32_t dst;
            std::memcpy(&dst, out, 4);
            const uint32_t evens = ((dst & 0x00ff00ffu) * keep >> 8) & 0x00ff00ffu;
            const uint32_t odds = ((dst >> 8) & 0x00ff00ffu) * keep & 0xff00ff00u;
            dst = src + evens + odds;
            std::memcpy(out, &dst, 4);
        }
    }
    return true;
}

}  // namespace engine
