#include "engine/render/TriangleBlit.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace engine {
namespace {

// Positions in half pixels, so a pixel's centre is a whole point.
struct Half {
    int64_t x, y;
};

int64_t cross(const Half& a, const Half& b, const Half& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Whether edge a-b is a top or left edge of a triangle of this winding.
bool topOrLeft(const Half& a, const Half& b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// Quotient and remainder of a non-negative numerator, stepped exactly.
struct Stepper {
    int64_t quotient, remainder;
    const TriangleBlit::Step& by;
    int64_t divisor;
    Stepper(int64_t numerator, const TriangleBlit::Step& step, int64_t d)
        : quotient(numerator / d), remainder(numerator % d), by(step), divisor(d) {}
    void step() {
        quotient += by.quotient;
        remainder += by.remainder;
        if (remainder >= divisor) {
            remainder -= divisor;
            ++quotient;
        }
    }
};

// A step as whole quotient and a remainder from 0 to below d.
TriangleBlit::Step divided(int64_t step, int64_t d) {
    TriangleBlit::Step out{step / d, step % d};
    if (out.remainder < 0) {
        out.remainder += d;
        --out.quotient;
    }
    return out;
}

// The texel positions a triangle samples between: those at the largest of
// its corners' (when they differ) one texel back, so the range's far end
// stays inside it.
void pullInFarthest(TexelCorner corners[3], int TexelCorner::*axis) {
    const auto [least, most] = std::minmax({corners[0].*axis, corners[1].*axis, corners[2].*axis});
    if (most == least) return;
    for (int i = 0; i < 3; ++i)
        if (corners[i].*axis == most) --(corners[i].*axis);
}

}  // namespace

bool TexelCorner::from(float x, float y, float u, float v, int pictureWidth, int pictureHeight,
                       TexelCorner& corner) {
    // Kept where the edge weights stay far from overflowing.
    constexpr float kLimit = 4096;
    if (!(x > -kLimit && x < kLimit && y > -kLimit && y < kLimit)) return false;
    if (!(u >= 0 && u <= 1 && v >= 0 && v <= 1)) return false;
    corner = {static_cast<int>(x), static_cast<int>(y), static_cast<int>(u * pictureWidth),
              static_cast<int>(v * pictureHeight)};
    return true;
}

bool TriangleBlit::prepare(const TexelCorner given[3], int width, int height, int pictureWidth,
                           int pictureHeight) {
    spans_.clear();
    TexelCorner corners[3] = {given[0], given[1], given[2]};
    pullInFarthest(corners, &TexelCorner::s);
    pullInFarthest(corners, &TexelCorner::t);
    Half p[3];
    for (int i = 0; i < 3; ++i) p[i] = {2 * int64_t{corners[i].x}, 2 * int64_t{corners[i].y}};
    int64_t area = cross(p[0], p[1], p[2]);
    const bool clockwise = area > 0;
    area_ = area < 0 ? -area : area;
    if (area_ == 0) return true;
    const int64_t sign = clockwise ? 1 : -1;

    // Edge i faces corner i: its weight at a point, its steps, its bias.
    const int from[3] = {1, 2, 0}, to[3] = {2, 0, 1};
    int64_t stepX[3], stepY[3], bias[3];
    for (int i = 0; i < 3; ++i) {
        const Half& a = p[from[i]];
        const Half& b = p[to[i]];
        stepX[i] = -(b.y - a.y) * 2 * sign;
        stepY[i] = (b.x - a.x) * 2 * sign;
        bias[i] = topOrLeft(a, b, clockwise) ? 0 : -1;
    }
    int64_t stepS = 0, stepT = 0;
    for (int i = 0; i < 3; ++i) {
        stepS += stepX[i] * corners[i].s;
        stepT += stepX[i] * corners[i].t;
    }
    stepS_ = divided(stepS, area_);
    stepT_ = divided(stepT, area_);

    const auto [minX, maxX] = std::minmax({corners[0].x, corners[1].x, corners[2].x});
    const auto [minY, maxY] = std::minmax({corners[0].y, corners[1].y, corners[2].y});
    const int left = std::max(minX, 0), right = std::min(maxX, width);   // columns left..right-1
    const int top = std::max(minY, 0), bottom = std::min(maxY, height);  // rows top..bottom-1
    if (left >= right || top >= bottom) return true;

    const Half start{2 * int64_t{left} + 1, 2 * int64_t{top} + 1};
    int64_t row[3];
    for (int i = 0; i < 3; ++i) row[i] = cross(p[from[i]], p[to[i]], start) * sign;
    const auto texel = [&](const int64_t w[3], int which) {
        int64_t n = 0;
        for (int i = 0; i < 3; ++i) n += w[i] * (which ? corners[i].t : corners[i].s);
        return n;
    };
    const auto within = [&](const int64_t w[3]) {
        const int64_t s = texel(w, 0) / area_, t = texel(w, 1) / area_;
        return s >= 0 && s < pictureWidth && t >= 0 && t < pictureHeight;
    };
    for (int y = top; y < bottom; ++y, row[0] += stepY[0], row[1] += stepY[1], row[2] += stepY[2]) {
        // Each edge keeps the pixels on its inner side: a run of the row.
        int64_t x0 = left, x1 = right - 1;
        for (int i = 0; i < 3; ++i) {
            const int64_t w = row[i] + bias[i];  // at column left
            if (stepX[i] > 0) {
                if (w < 0) x0 = std::max(x0, left + (-w + stepX[i] - 1) / stepX[i]);
            } else if (w < 0) {
                x1 = -1;
            } else if (stepX[i] < 0) {
                x1 = std::min(x1, left + w / -stepX[i]);
            }
        }
        if (x0 > x1) continue;
        int64_t first[3], last[3];
        for (int i = 0; i < 3; ++i) {
            first[i] = row[i] + stepX[i] * (x0 - left);
            last[i] = row[i] + stepX[i] * (x1 - left);
        }
        // Texels change monotonically along a row: both ends inside the
        // picture keep the whole run inside.
        if (!within(first) || !within(last)) {
            spans_.clear();
            return false;
        }
        spans_.push_back(
            {y, static_cast<int>(x0), static_cast<int>(x1), texel(first, 0), texel(first, 1)});
    }
    return true;
}

template <bool kColour, bool kAlpha, TexelBlend kBlend>
void TriangleBlit::drawSpans(const PixelPicture& picture, uint8_t* dst, int dstPitch,
                             const uint8_t modulate[4]) const {
    const size_t rowBytes = static_cast<size_t>(picture.width) * 4;
    const TexelModulation lanes(modulate);
    for (const Span& span : spans_) {
        Stepper s(span.s, stepS_, area_), t(span.t, stepT_, area_);
        const auto texel = [&] {
            const uint8_t* in = picture.rgba + static_cast<size_t>(t.quotient) * rowBytes +
                                static_cast<size_t>(s.quotient) * 4;
            s.step();
            t.step();
            return in;
        };
        uint8_t* out =
            dst + static_cast<size_t>(span.y) * dstPitch + static_cast<size_t>(span.x0) * 4;
        int x = span.x0;
        for (; x + 3 <= span.x1; x += 4, out += 16) {
            uint8_t texels[16];
            for (int k = 0; k < 4; ++k) std::memcpy(texels + 4 * k, texel(), 4);
            blendTwoTexels<kBlend>(texels, out, lanes);
            blendTwoTexels<kBlend>(texels + 8, out + 8, lanes);
        }
        for (; x <= span.x1; ++x, out += 4)
            blendTexel<kColour, kAlpha, kBlend>(texel(), out, modulate);
    }
}

void TriangleBlit::draw(const PixelPicture& picture, uint8_t* dst, int dstPitch,
                        const uint8_t modulate[4], TexelBlend blend) const {
    if (spans_.empty()) return;
    withModulation(modulate, [&]<bool kColour, bool kAlpha>() {
        if (blend == TexelBlend::Add)
            drawSpans<kColour, kAlpha, TexelBlend::Add>(picture, dst, dstPitch, modulate);
        else
            drawSpans<kColour, kAlpha, TexelBlend::Alpha>(picture, dst, dstPitch, modulate);
    });
}

}  // namespace engine
