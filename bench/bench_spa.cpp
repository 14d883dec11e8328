// The spa at its busiest: four tools held over the lathered hair (shower,
// steamer, dryer, perfume, so every particle system runs), all 50 drops
// dripping, 21 pulsing bubbles, the sparkle and the perfume burst going.
// One frame's update with a finger move (the washing cycle's tests
// included), and one frame's drawing on a 768 x 1024 software renderer
// against SDL drawing the very same triangles directly.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/Engine.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/render/SdlRenderer.h"
#include "headless/HeadlessRuntime.h"
#include "spa/Hair_Spa.h"

using namespace engine;

namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 1024;

// Window pixel of a spa-layer point (the layer is squeezed to 0.8 about its middle).
Point onScreen(Point p) { return {p.x, kHeight - (512 + 0.8f * (p.y - 512))}; }

struct BusySpa {
    host::HeadlessRuntime rt;
    Hair_Spa* spa = nullptr;
    int frame = 0;

    BusySpa() {
        rt.runScene(Hair_Spa::scene());
        rt.step(1);
        for (Node* child : rt.runningScene()->getChildren())
            if (auto* layer = dynamic_cast<Hair_Spa*>(child)) spa = layer;
        for (Sprite* bubble : spa->latherBubbles) bubble->setOpacity(255);
        Sprite* tools[] = {spa->showerHead, spa->steamer, spa->dryer, spa->perfumeBottle};
        for (int id = 0; id < 4; ++id) {
            const Point at = onScreen(tools[id]->getPosition());
            rt.touchDown(at.x, at.y, id);
        }
        for (int j = 0; j < kDropCount; ++j) spa->Drop_Drip(j);
        for (int i = 0; i < 120; ++i) step();
        keepBursting();
    }

    // One frame with finger 0 moving over the hair, every held tool following.
    void step() {
        const Point at = onScreen({frame % 2 ? 380.0f : 420.0f, 600.0f + (frame % 40) * 2});
        rt.touchMove(at.x, at.y, 0);
        rt.step(1);
        ++frame;
    }

    // The sparkle and the burst end after 2 s; start them again, and drop
    // what the logs gathered.
    void keepBursting() {
        if (!spa->sparkleParticles->isActive()) spa->sparkleParticles->resetSystem();
        if (!spa->perfumeBurst->isActive()) spa->perfumeBurst->resetSystem();
        rt.clearLog();
        rt.audio().clear();
    }

    int liveParticles() const {
        int n = 0;
        for (Node* child : spa->getChildren())
            if (auto* system = dynamic_cast<ParticleSystem*>(child)) n += system->getParticleCount();
        return n;
    }
};

void BM_SpaUpdateBusiest(benchmark::State& state) {
    BusySpa busy;
    int particles = 0;
    for (auto _ : state) {
        busy.step();
        if (busy.frame % 100 == 0) {
            state.PauseTiming();
            particles = busy.liveParticles();
            busy.keepBursting();
            state.ResumeTiming();
        }
    }
    state.counters["particles"] = particles;
}

// Every triangle batch one frame of the spa draws.
class CapturingRenderer : public Renderer {
public:
    struct Batch {
        const Texture* texture;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        BlendFunc blend;
    };
    void clear(Color4B) override {}
    void drawTriangles(const Texture* texture, const Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount, BlendFunc blend) override {
        batches.push_back({texture, std::vector<Vertex>(vertices, vertices + vertexCount),
                           std::vector<int>(indices, indices + indexCount), blend});
    }
    std::vector<Batch> batches;
};

struct Surface {
    Surface() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        sdl = SDL_CreateSoftwareRenderer(surface);
    }
    ~Surface() {
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    SDL_Surface* surface;
    SDL_Renderer* sdl;
};

void BM_SpaDrawBusiest(benchmark::State& state) {
    BusySpa busy;
    Surface target;
    SdlRenderer renderer(target.sdl, Size(kWidth, kHeight));
    Director* director = Director::getInstance();
    director->drawScene(renderer);  // uploads the pictures
    for (auto _ : state) {
        director->drawScene(renderer);
        renderer.flush();
    }
    CapturingRenderer capture;
    director->drawScene(capture);
    state.counters["batches"] = static_cast<double>(capture.batches.size());
}

// The same batches with SDL alone: pictures uploaded and vertices converted
// beforehand, then a clear and one SDL_RenderGeometry per batch each frame.
void BM_SpaDrawRawSdl(benchmark::State& state) {
    BusySpa busy;
    CapturingRenderer capture;
    Director::getInstance()->drawScene(capture);
    Surface target;
    std::map<const Texture*, SDL_Texture*> uploads;
    struct RawBatch {
        SDL_Texture* texture;
        SDL_BlendMode mode;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<RawBatch> raw;
    for (const CapturingRenderer::Batch& b : capture.batches) {
        SDL_Texture*& texture = uploads[b.texture];
        if (!texture && b.texture) {
            texture = SDL_CreateTexture(target.sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                        b.texture->getPixelsWide(), b.texture->getPixelsHigh());
            SDL_UpdateTexture(texture, nullptr, b.texture->pixels().data(), b.texture->getPixelsWide() * 4);
        }
        RawBatch r{texture, SdlRenderer::blendModeFor(b.blend), {}, b.indices};
        for (const Vertex& v : b.vertices)
            r.vertices.push_back({{v.position.x, kHeight - v.position.y},
                                  {v.color.r, v.color.g, v.color.b, v.color.a},
                                  {v.u, v.v}});
        raw.push_back(std::move(r));
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(target.sdl, 0, 0, 0, 255);
        SDL_RenderClear(target.sdl);
        for (const RawBatch& r : raw) {
            SDL_SetTextureBlendMode(r.texture, r.mode);
            SDL_RenderGeometry(target.sdl, r.texture, r.vertices.data(),
                               static_cast<int>(r.vertices.size()), r.indices.data(),
                               static_cast<int>(r.indices.size()));
        }
        SDL_RenderFlush(target.sdl);
    }
    state.counters["batches"] = static_cast<double>(raw.size());
    for (auto& [texture, upload] : uploads)
        if (upload) SDL_DestroyTexture(upload);
}

}  // namespace

BENCHMARK(BM_SpaUpdateBusiest)->Unit(benchmark::kMicrosecond)->Apply(benchsupport::repeated);
BENCHMARK(BM_SpaDrawBusiest)->Unit(benchmark::kMillisecond)->Apply(benchsupport::repeated);
BENCHMARK(BM_SpaDrawRawSdl)->Unit(benchmark::kMillisecond)->Apply(benchsupport::repeated);
