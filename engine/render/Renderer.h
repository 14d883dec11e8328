// The drawing device: coloured, optionally textured triangles in engine units
// (origin lower left, y up). Nodes draw through it; backends map engine units
// onto their target (an SDL window, an offscreen surface, or nothing).
#pragma once

#include <cstdint>

#include "engine/base/Types.h"

namespace engine {

class Texture;

// Standard source/destination blend factors (GL numbering, as particle files use).
struct BlendFunc {
    int src = 770;  // SRC_ALPHA
    int dst = 771;  // ONE_MINUS_SRC_ALPHA

    static constexpr BlendFunc alphaBlend() { return {770, 771}; }
    static constexpr BlendFunc additive() { return {770, 1}; }
    constexpr bool operator==(const BlendFunc&) const = default;
};

struct Vertex {
    Point position;  // engine units, already transformed to the target's space
    Color4B color;   // tint and opacity, multiplied with the texel
    float u = 0.0f;  // texture coordinates 0..1, v = 0 at the picture's top row
    float v = 0.0f;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Clears the target before a frame.
    virtual void clear(Color4B colour) = 0;
    // Draws triangles; texture may be null for flat colour.
    virtual void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                               const int* indices, int indexCount, BlendFunc blend) = 0;
    // Makes queued drawing happen now.
    virtual void flush() {}
    // Shows the finished frame (windowed backends).
    virtual void present() {}

    // Convenience: a textured quad; corners in order bottom-left, bottom-right,
    // top-left, top-right; texRect in picture pixels (origin top left).
    void drawQuad(const Texture* texture, const Point corners[4], const Rect& texRect,
                  Color4B colour, BlendFunc blend, bool flipX = false, bool flipY = false);
};

// Draws nothing; used where no picture is needed.
class NullRenderer final : public Renderer {
public:
    void clear(Color4B) override {}
    void drawTriangles(const Texture*, const Vertex*, int, const int*, int, BlendFunc) override {}
};

}  // namespace engine
