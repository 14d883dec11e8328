// Turned quads drawn straight into the pixels (TriangleBlit, and the engine's
// renderer on a software target using it) against SDL's software renderer
// drawing the same triangles: the very same bytes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "engine/render/TriangleBlit.h"
#include "tests/engine/RenderSupport.h"

namespace {

using namespace engine;

// Random bytes; about a third of the alphas fully transparent and a third opaque.
std::vector<uint8_t> speckled(int w, int h, uint32_t seed) {
    // The generator starts from the seed alone, so the same arguments give the same bytes within a
    // run and a failing case can be repeated.
    std::mt19937 draw(seed);
    // Widening before the multiplication keeps the whole product in size_t rather than int.
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < rgba.size(); ++i) {
        rgba[i] = static_cast<uint8_t>(draw());
        // Every fourth byte is an alpha. Two in three are forced, half of those to 0 and half to
        // 255; the remaining third keep their random value.
        if (i % 4 == 3 && draw() % 3 != 0) rgba[i] = draw() % 2 ? 0 : 255;
    }
    return rgba;
}

// Frees the pictures made (autoreleased) when each case ends.
using TriangleBlitTest = rendersupport::RenderTest;

// Single turned quads over speckled pixels, blended and added, with a
// picture of any size, some far larger or smaller than it, many partly
// outside: SDL's own triangles against the two prepared here.
TEST_F(TriangleBlitTest, TurnedQuadsLeaveSdlsOwnPixels) {
    constexpr int kSide = 160;
    std::mt19937 draw(777);
    // Places reach past both ends of the 160-pixel target, and the turn covers almost a full
    // circle.
    std::uniform_real_distribution<float> place(-30, 170), extent(0.5f, 140), turn(0, 6.283f);
    const auto byte = [&draw] { return static_cast<uint8_t>(draw()); };
    int drawn = 0;
    for (int k = 0; k < 400; ++k) {
        SCOPED_TRACE(k);
        const int w = 1 + static_cast<int>(draw() % 64), h = 1 + static_cast<int>(draw() % 64);
        const std::vector<uint8_t> picture = speckled(w, h, k);
        const bool additive = k % 2;
        const float x = place(draw), y = place(draw), dw = extent(draw), dh = extent(draw);
        const float a = turn(draw), cs = std::cos(a), sn = std::sin(a);
        const float offsets[4][2] = {{0, dh}, {dw, dh}, {0, 0}, {dw, 0}};
        const float uv[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        // Calls inside braces run left to right, so the tint's channels are drawn in a fixed
        // order.
        const SDL_Color tint = draw() % 3 == 0 ? SDL_Color{255, 255, 255, 255}
                                               : SDL_Color{byte(), byte(), byte(), byte()};
        SDL_Vertex quad[4];  // bottom left, bottom right, top left, top right
        for (int c = 0; c < 4; ++c) {
            const float ox = offsets[c][0], oy = offsets[c][1];
            // Turns each offset about (x, y), the quad's top-left corner. With no turn, corner 0
            // is at (x, y + dh), which is the bottom because SDL's y runs down; a quarter turn
            // carries (dw, 0) to (x, y + dw).
            quad[c] = {{x + ox * cs - oy * sn, y + ox * sn + oy * cs}, tint, {uv[c][0], uv[c][1]}};
        }
        const std::vector<uint8_t> background = speckled(kSide, kSide, 5000 + k);

        rendersupport::Offscreen screen(kSide, kSide, Size(kSide, kSide));
        // Copies the picture as one block, which relies on the surface's rows being 160 * 4 bytes
        // with no padding.
        std::memcpy(screen.surface->pixels, background.data(), background.size());
        SDL_Texture* texture =
            SDL_CreateTexture(screen.sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        SDL_UpdateTexture(texture, nullptr, picture.data(), w * 4);
        SDL_SetTextureBlendMode(texture, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        // Two triangles sharing the edge between corners 1 and 2. The arrays first and second
        // below repeat this corner order, so both sides draw the same triangles in the same order.
        const int indices[6] = {0, 1, 2, 2, 1, 3};
        EXPECT_EQ(SDL_RenderGeometry(screen.sdl, texture, quad, 4, indices, 6), 0);
        // SDL may queue draw commands, so the pixels can be read only after a flush.
        SDL_RenderFlush(screen.sdl);
        SDL_DestroyTexture(texture);
        const auto* bytes = static_cast<const uint8_t*>(screen.surface->pixels);
        const std::vector<uint8_t> expected(bytes, bytes + background.size());

        TexelCorner corners[4];
        bool prepared = true;
        // Stops converting at the first corner that is refused; the flag then keeps both prepare
        // calls from running on unfilled corners.
        for (int c = 0; c < 4; ++c)
            prepared = prepared && TexelCorner::from(quad[c].position.x, quad[c].position.y,
                                                     quad[c].tex_coord.x, quad[c].tex_coord.y, w, h,
                                                     corners[c]);
        TriangleBlit triangles[2];
        const TexelCorner first[3] = {corners[0], corners[1], corners[2]};
        const TexelCorner second[3] = {corners[2], corners[1], corners[3]};
        prepared = prepared && triangles[0].prepare(first, kSide, kSide, w, h) &&
                   triangles[1].prepare(second, kSide, kSide, w, h);
        // A quad the direct path declines has nothing to compare. The count checked at the end
        // keeps the test from passing by skipping nearly everything.
        if (!prepared) continue;
        ++drawn;
        // Starts from the same background SDL drew on, since blending makes the result depend on
        // what lies below.
        std::vector<uint8_t> actual = background;
        const uint8_t modulate[4] = {tint.r, tint.g, tint.b, tint.a};
        for (const TriangleBlit& triangle : triangles)
            triangle.draw({picture.data(), w, h}, actual.data(), kSide * 4, modulate,
                          additive ? TexelBlend::Add : TexelBlend::Alpha);
        ASSERT_EQ(actual, expected);
    }
    // More than 300 of the 400 quads must really have been compared.
    EXPECT_GT(drawn, 300) << "most quads lie within reach of the direct path";
}

// Batches such as particle systems draw, blended and added: turned quads of
// one tint each, now and then one with a tint per corner or one upright,
// many partly outside.
TEST_F(TriangleBlitTest, TheRendererOnASoftwareTargetLeavesSdlsOwnPixels) {
    constexpr int kSide = 120;
    std::mt19937 draw(4242);
    std::uniform_real_distribution<float> place(-20, 130), extent(0.5f, 60), turn(0, 6.283f);
    const auto byte = [&draw] { return static_cast<uint8_t>(draw()); };
    for (int k = 0; k < 120; ++k) {
        SCOPED_TRACE(k);
        const int w = 1 + static_cast<int>(draw() % 40), h = 1 + static_cast<int>(draw() % 40);
        RefPtr<Texture> picture = Texture::createFromPixels(w, h, speckled(w, h, 300 + k));
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        const int quads = 1 + static_cast<int>(draw() % 30);
        for (int q = 0; q < quads; ++q) {
            const float x = place(draw), y = place(draw), half = extent(draw) / 2;
            // One quad in eight stays upright.
            const float a = draw() % 8 == 0 ? 0 : turn(draw);
            // Both values are already scaled by half the side, so each corner is the centre plus
            // or minus them. At angle 0, sn is 0 and the first corner is (x - half, y - half), the
            // bottom left in the engine's upward y, matching u 0, v 1 below.
            const float cs = std::cos(a) * half, sn = std::sin(a) * half;
            const Point corners[4] = {{x - cs - sn, y + sn - cs},
                                      {x + cs - sn, y - sn - cs},
                                      {x - cs + sn, y + sn + cs},
                                      {x + cs + sn, y - sn + cs}};
            const Color4B tint =
                draw() % 3 == 0 ? rendersupport::kWhite : Color4B(byte(), byte(), byte(), byte());
            // About one quad in ten gets four separate corner tints, mixing them into the same
            // batch as single-tint quads.
            const bool perCorner = draw() % 10 == 0;
            const float us[4] = {0, 1, 0, 1}, vs[4] = {1, 1, 0, 0};
            for (int c = 0; c < 4; ++c)
                vertices.push_back({corners[c],
                                    perCorner ? Color4B(byte(), byte(), byte(), byte()) : tint,
                                    us[c], vs[c]});
            // Each quad owns four vertices, so quad 2 uses 8, 9, 10, 10, 9, 11.
            for (int i : {0, 1, 2, 2, 1, 3}) indices.push_back(q * 4 + i);
        }
        const BlendFunc blend = k % 2 ? BlendFunc::additive() : BlendFunc::alphaBlend();
        const std::vector<uint8_t> background = speckled(kSide, kSide, 900 + k);
        std::vector<uint8_t> pictures[2];
        for (int direct = 0; direct < 2; ++direct) {
            rendersupport::Offscreen screen(kSide, kSide, Size(kSide, kSide));
            // The only difference between the passes: pass 0 goes through SDL's renderer, pass 1
            // lets the engine write to the surface. Vertices, blend and background are the same.
            if (direct) screen.renderer->setSoftwareTarget(screen.surface);
            std::memcpy(screen.surface->pixels, background.data(), background.size());
            screen.renderer->drawTriangles(picture.get(), vertices.data(),
                                           static_cast<int>(vertices.size()), indices.data(),
                                           static_cast<int>(indices.size()), blend);
            // Finishes pending drawing before the surface is read.
            screen.renderer->flush();
            const auto* bytes = static_cast<const uint8_t*>(screen.surface->pixels);
            pictures[direct].assign(bytes, bytes + background.size());
        }
        ASSERT_EQ(pictures[0], pictures[1]);
    }
}

}  // namespace
