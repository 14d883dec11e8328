// The spa at its busiest, as a player reaches it from a launched game: four
// tools held together over the lathered hair by one finger that sweeps it
// (shower, steamer, dryer and perfume, so every tool's particle system
// runs), and before every measured frame the state the name promises is put
// back: all 21 bubbles at full lather and rinsable, the dirt at full
// opacity, all 50 drops dripping (the shower rinses bubbles away and the
// dryer stops the drops it passes, so without this the frame measured would
// thin out), the sparkle and the perfume burst going. The counters say what
// the measured frames held at the least (bubbles, drops, particles).
// Measured: one frame's update with a finger move (the washing cycle's
// tests included), one frame's drawing on a 768 x 1024 software renderer
// against SDL drawing the very same triangles directly, and a share from the
// spa's toolbar (HAIRSALON_BENCH_SHARES: see bench_game.cpp).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <vector>

#include "bench/BenchGame.h"
#include "bench/BenchSupport.h"
#include "engine/Engine.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/platform/HostServices.h"
#include "engine/render/SdlRenderer.h"
#include "headless/HeadlessRuntime.h"
#include "spa/Hair_Spa.h"

using namespace engine;

namespace {

using benchsupport::kHeight;

// Window pixel of a spa-layer point (the layer is squeezed to 0.8 about its middle).
Point onScreen(Point p) { return {p.x, kHeight - (512 + 0.8f * (p.y - 512))}; }

class BusySpa {
public:
    BusySpa() : game_(&Hair_Spa::scene) {
        spa = game_.layer<Hair_Spa>();
        Sprite* tools[] = {spa->showerHead, spa->steamer, spa->dryer, spa->perfumeBottle};
        hold();
        for (int id = 0; id < 4; ++id) {
            const Point at = onScreen(tools[id]->getPosition());
            rt().touchDown(at.x, at.y, id);
        }
        for (int i = 0; i < 120; ++i) {
            hold();
            step();
        }
        leastParticles_ = INT_MAX;  // from here on, what the measured frames hold
        hold();
    }

    // One frame with finger 0 sweeping over the hair, every held tool following.
    void step() {
        const Point at = onScreen({frame_ % 2 ? 380.0f : 420.0f, 600.0f + (frame_ % 40) * 2});
        rt().touchMove(at.x, at.y, 0);
        rt().step(1);
        ++frame_;
    }

    // Puts the busiest state back (see the top of the file), drops what the
    // logs gathered, and notes the least the frames held.
    void hold() {
        for (int i = 0; i < kBubbleCount; ++i) {
            spa->latherBubbles[i]->setOpacity(255);
            spa->rinseAllowed[i] = spa::kRinseAllowed;
        }
        spa->lathered = 1;
        spa->dirtMask->setOpacity(255);
        for (int j = 0; j < kDropCount; ++j)
            if (spa->waterDrops[j]->getNumberOfRunningActions() == 0) spa->Drop_Drip(j);
        if (!spa->sparkleParticles->isActive()) spa->sparkleParticles->resetSystem();
        if (!spa->perfumeBurst->isActive()) spa->perfumeBurst->resetSystem();
        rt().clearLog();
        rt().audio().clear();
        rt().hostServices().clear();
        leastParticles_ = std::min(leastParticles_, liveParticles());
    }

    void report(benchmark::State& state) const {
        int dripping = 0;
        for (const Sprite* drop : spa->waterDrops) dripping += drop->getNumberOfRunningActions() > 0;
        int lathered = 0;
        for (const Sprite* bubble : spa->latherBubbles) lathered += bubble->getOpacity() == 255;
        state.counters["bubbles"] = lathered;
        state.counters["drops"] = dripping;
        state.counters["particles"] = leastParticles_;
    }

    host::HeadlessRuntime& rt() { return game_.runtime(); }
    Hair_Spa* spa = nullptr;

private:
    int liveParticles() const {
        int n = 0;
        for (Node* child : spa->getChildren())
            if (auto* system = dynamic_cast<ParticleSystem*>(child)) n += system->getParticleCount();
        return n;
    }

    benchgame::LaunchedGame game_;
    int frame_ = 0;
    int leastParticles_ = INT_MAX;
};

void BM_SpaUpdateBusiest(benchmark::State& state) {
    BusySpa busy;
    for (auto _ : state) {
        busy.step();
        state.PauseTiming();
        busy.hold();
        state.ResumeTiming();
    }
    busy.report(state);
    benchsupport::holdToBudget(state, benchsupport::kFrameBudgetMs);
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

void BM_SpaDrawBusiest(benchmark::State& state) {
    BusySpa busy;
    benchsupport::SoftwareScreen target;
    Director* director = Director::getInstance();
    director->drawScene(*target.renderer);  // uploads the pictures
    for (auto _ : state) {
        director->drawScene(*target.renderer);
        target.renderer->flush();
    }
    CapturingRenderer capture;
    director->drawScene(capture);
    state.counters["batches"] = static_cast<double>(capture.batches.size());
    busy.report(state);
    benchsupport::holdToBudget(state, benchsupport::kFrameBudgetMs);
}

// The toolbar's share (hide, draw, read back, encode, write, show), the
// render texture it made freed as the frame's end frees it.
void BM_SpaShareBusiest(benchmark::State& state) {
    BusySpa busy;
    for (auto _ : state) {
        busy.spa->ShareAction(nullptr);
        AutoreleasePool::instance().clear();
        if (busy.rt().hostServices().calls().size() != 1) state.SkipWithError("not shared");
        busy.rt().hostServices().clear();
        busy.rt().clearLog();
    }
    benchgame::keepSharedPicture(busy.rt(), "spa_busiest");
    busy.report(state);
    benchsupport::holdToBudget(state, benchsupport::kFrameBudgetMs);
}

// The same batches with SDL alone: pictures uploaded and vertices converted
// beforehand, then a clear and one SDL_RenderGeometry per batch each frame.
void BM_SpaDrawRawSdl(benchmark::State& state) {
    BusySpa busy;
    CapturingRenderer capture;
    Director::getInstance()->drawScene(capture);
    benchsupport::SoftwareScreen target;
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
            SDL_UpdateTexture(texture, nullptr, b.texture->pixels(), b.texture->getPixelsWide() * 4);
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

BENCHMARK(BM_SpaUpdateBusiest)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime()
    ->Apply(benchsupport::repeated);
BENCHMARK(BM_SpaDrawBusiest)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Apply(benchsupport::repeated);
BENCHMARK(BM_SpaDrawRawSdl)->Unit(benchmark::kMillisecond)->Apply(benchsupport::repeated);
BENCHMARK(BM_SpaShareBusiest)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Apply(benchsupport::repeated);
