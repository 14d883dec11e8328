// Drawing cost on a 768 x 1024 software renderer: N tinted, rotated sprites
// updated and drawn through the scene graph (a whole director frame), against
// SDL drawing the same quads directly with SDL_RenderGeometry. The scene graph
// with a renderer that draws nothing shows the engine's own share.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/base/Ref.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 1024;
constexpr int kSide = 32;

struct Screen {
    Screen() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        sdl = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<SdlRenderer>(sdl, Size(kWidth, kHeight));
    }
    ~Screen() {
        // The order matters: the wrapper was built on the SDL renderer, and that one draws into
        // the surface, so each goes before what it stands on. Left to the member's own destructor,
        // the wrapper would outlive both.
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    SDL_Surface* surface;
    SDL_Renderer* sdl;
    std::unique_ptr<SdlRenderer> renderer;
};

// A soft-edged white disc, so blending does real work.
std::vector<uint8_t> discPixels() {
    std::vector<uint8_t> rgba(kSide * kSide * 4, 255);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // Distance from the pixel's middle to the disc's middle; alpha falls from 1 to 0 over
            // the last unit before the radius of 16. Pixel (31, 15) has d = 15.51, so a = 0.49 and
            // a stored alpha of 125; a corner pixel, with d near 21.9, is clamped to 0.
            const float d = std::hypot(x + 0.5f - kSide / 2.0f, y + 0.5f - kSide / 2.0f);
            const float a = std::fmin(1.0f, std::fmax(0.0f, kSide / 2.0f - d));
            rgba[(y * kSide + x) * 4 + 3] = static_cast<uint8_t>(255 * a);
        }
    return rgba;
}

// Where sprite i sits, how it is turned and tinted; the same for both paths.
struct Placement {
    float x, y, rotation;
    SDL_Color tint;
};

// The fixed seed gives the same list on every call, and a shorter list is the beginning of a
// longer one. Each sprite takes six draws, in a fixed order because braced initialisers are
// evaluated left to right.
std::vector<Placement> placements(int n) {
    std::vector<Placement> out;
    uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // Dropping the low eight bits leaves 24, which a float holds exactly, so dividing by 2^24
        // gives a value from 0 up to but not including 1.
        return (seed >> 8) / 16777216.0f;
    };
    for (int i = 0; i < n; ++i) {
        const float x = next() * kWidth, y = next() * kHeight, r = next() * 360;
        out.push_back({x, y, r,
                       {static_cast<Uint8>(128 + next() * 127), static_cast<Uint8>(next() * 255),
                        static_cast<Uint8>(next() * 255), 255}});
    }
    return out;
}

void sceneGraph(benchmark::State& state, bool raster) {
    const int n = static_cast<int>(state.range(0));
    Director::resetInstance();
    {
        Screen screen;
        NullRenderer nothing;
        RefPtr<Texture> texture = Texture::createFromPixels(kSide, kSide, discPixels());
        Scene* scene = Scene::create();
        // Borrowed pointers, usable only while the sprites stay in the scene.
        std::vector<Sprite*> sprites;
        for (const Placement& p : placements(n)) {
            Sprite* sprite = Sprite::createWithTexture(texture.get());
            sprite->setPosition(p.x, p.y);
            sprite->setRotation(p.rotation);
            sprite->setColor({p.tint.r, p.tint.g, p.tint.b});
            scene->addChild(sprite);
            sprites.push_back(sprite);
        }
        Director* director = Director::getInstance();
        director->runWithScene(scene);
        director->setRenderer(raster ? static_cast<Renderer*>(screen.renderer.get()) : &nothing);
        // One frame before timing starts, so that work done only on the first frame stays out of
        // the figures.
        director->mainLoop(1.0f / 60);

        for (auto _ : state) {
            // Turning every sprite changes its corners each frame, as the direct SDL path does
            // too.
            for (Sprite* sprite : sprites) sprite->setRotation(sprite->getRotation() + 1);
            director->mainLoop(1.0f / 60);
            // Makes the queued drawing happen inside the timed loop. Without raster this renderer
            // was given nothing to draw.
            screen.renderer->flush();
        }
        state.SetItemsProcessed(state.iterations() * n);
        // The director outlives this block while both renderers are locals of it, so it must let
        // go of them here.
        director->setRenderer(nullptr);
    }
    Director::resetInstance();
}

void BM_SceneGraphSprites(benchmark::State& state) { sceneGraph(state, true); }
void BM_SceneGraphNoRaster(benchmark::State& state) { sceneGraph(state, false); }

// The same quads with plain SDL: one SDL_RenderGeometry call per sprite, or
// all of them in one call.
void directQuads(benchmark::State& state, bool batched) {
    const int n = static_cast<int>(state.range(0));
    Screen screen;
    SDL_Texture* texture =
        SDL_CreateTexture(screen.sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
    const std::vector<uint8_t> pixels = discPixels();
    SDL_UpdateTexture(texture, nullptr, pixels.data(), kSide * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    std::vector<Placement> quads = placements(n);
    // Sized once and overwritten in place, so the timed loop allocates nothing for vertices.
    std::vector<SDL_Vertex> vertices(static_cast<size_t>(n) * 4);
    std::vector<int> indices;
    for (int i = 0; i < n; ++i)
        for (int k : {0, 1, 2, 2, 1, 3}) indices.push_back((batched ? i * 4 : 0) + k);
    // Same corner order as below: bottom left, bottom right, top left, top right with y upwards.
    // Texture rows run downwards, so the bottom corners take v = 1.
    const float uv[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    const float corner[4][2] = {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

    for (auto _ : state) {
        SDL_SetRenderDrawColor(screen.sdl, 0, 0, 0, 255);
        SDL_RenderClear(screen.sdl);
        for (int i = 0; i < n; ++i) {
            // A reference, so the turn adds up from one frame to the next.
            Placement& q = quads[static_cast<size_t>(i)];
            q.rotation += 1;
            const double r = q.rotation * M_PI / 180.0;
            const float cs = static_cast<float>(std::cos(r)) * kSide / 2;
            const float sn = static_cast<float>(std::sin(r)) * kSide / 2;
            for (int k = 0; k < 4; ++k) {
                const float dx = corner[k][0], dy = corner[k][1];
                SDL_Vertex& v = vertices[static_cast<size_t>(i) * 4 + k];
                // Rotates clockwise with y upwards, then flips y for SDL, whose y grows downwards.
                // For a quad at (100, 200) turned to 90 degrees, cs = 0 and sn = 16, so the bottom
                // right corner (1, -1) lands at x = 84, y = 184, which is 840 in SDL.
                v.position = {q.x + dx * cs + dy * sn, kHeight - (q.y - dx * sn + dy * cs)};
                v.color = q.tint;
                v.tex_coord = {uv[k][0], uv[k][1]};
            }
            if (!batched)
                SDL_RenderGeometry(screen.sdl, texture, &vertices[static_cast<size_t>(i) * 4], 4,
                                   indices.data(), 6);
        }
        if (batched)
            SDL_RenderGeometry(screen.sdl, texture, vertices.data(), n * 4, indices.data(),
                               static_cast<int>(indices.size()));
        // SDL may queue geometry, so the flush puts the rasterising inside the measured time.
        SDL_RenderFlush(screen.sdl);
    }
    state.SetItemsProcessed(state.iterations() * n);
    SDL_DestroyTexture(texture);
}

void BM_DirectSdlQuads(benchmark::State& state) { directQuads(state, false); }
void BM_DirectSdlOneBatch(benchmark::State& state) { directQuads(state, true); }

}  // namespace

BENCHMARK(BM_SceneGraphSprites)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)
    ->Apply(benchsupport::repeated);
BENCHMARK(BM_SceneGraphNoRaster)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond)
    ->Apply(benchsupport::repeated);
BENCHMARK(BM_DirectSdlQuads)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)
    ->Apply(benchsupport::repeated);
BENCHMARK(BM_DirectSdlOneBatch)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)
    ->Apply(benchsupport::repeated);
