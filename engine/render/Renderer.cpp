/*
 * Splits a rectangle of a picture into two triangles and hands them to the backend's
 * drawTriangles, so quads need no backend code of their own.
 */
#include "engine/render/Renderer.h"

#include <utility>

#include "engine/render/Texture.h"

namespace engine {

void Renderer::drawQuad(const Texture* texture, const Point corners[4], const Rect& texRect,
                        Color4B colour, BlendFunc blend, bool flipX, bool flipY) {
    // Without a texture, or with an empty one, all four stay 0 and nothing is divided by zero.
    float u0 = 0, u1 = 0, vTop = 0, vBottom = 0;
    if (texture && texture->getPixelsWide() > 0 && texture->getPixelsHigh() > 0) {
        const float w = static_cast<float>(texture->getPixelsWide());
        const float h = static_cast<float>(texture->getPixelsHigh());
        u0 = texRect.getMinX() / w;
        u1 = texRect.getMaxX() / w;
        vTop = texRect.getMinY() / h;  // picture rows count down from the top
        vBottom = texRect.getMaxY() / h;
    }
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(vTop, vBottom);

    const Vertex vertices[4] = {
        {corners[0], colour, u0, vBottom},
        {corners[1], colour, u1, vBottom},
        {corners[2], colour, u0, vTop},
        {corners[3], colour, u1, vTop},
    };
    // Both triangles share the diagonal between corners 1 and 2. SdlRenderer::inQuads accepts just
    // this index order.
    static constexpr int indices[6] = {0, 1, 2, 2, 1, 3};
    drawTriangles(texture, vertices, 4, indices, 6, blend);
}

}  // namespace engine
