// The game's own scenes at their busiest, on the headless runtime with the
// placeholder art: the title, level and style-select screens two and a half
// seconds after they came in (intro moves done, twinkles running), every
// particle system bursting and every menu button pulsing. Measured per frame:
// the update (actions, timers, particles), the draw into a 768 x 1024
// software renderer, and the share (draw, read back, PNG encode and write),
// each against the 16.7 ms of a frame at 60 Hz; and the PNG encode of the
// share's picture alone at the saving settings and at zlib's default, with
// the file size of each (png_bytes).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/Engine.h"
#include "engine/platform/HostServices.h"
#include "engine/render/PngWriter.h"
#include "engine/render/SdlRenderer.h"
#include "headless/HeadlessRuntime.h"
#include "screens/HairStyleSelect.h"
#include "screens/LevelScreen.h"
#include "screens/ShareScreenshot.h"
#include "screens/TitleScreen.h"

namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 1024;

// The screens measured, by the index each benchmark takes.
struct GameScreen {
    const char* name;
    engine::Scene* (*scene)();
    bool titleShare;  // the title's share clears the texture cache first
};

const GameScreen kScreens[] = {
    {"title", &TitleScreen::scene, true},
    {"level", &LevelScreen::scene, false},
    {"style_select", &HairStyleSelect::scene, false},
};

// Calls visit on node and every node under it.
void forEachNode(engine::Node* node, const std::function<void(engine::Node*)>& visit) {
    visit(node);
    for (engine::Node* child : node->getChildren()) forEachNode(child, visit);
}

// The game launched as on the phone, then the screen brought in and run to
// its busiest state.
class BusyScreen {
public:
    explicit BusyScreen(const GameScreen& screen) {
        runtime_.launchGame();
        runtime_.step(1);
        if (screen.scene != &TitleScreen::scene) {
            engine::Director::getInstance()->replaceScene(screen.scene());
            runtime_.step(1);
        }
        runtime_.advance(2.5);
        forEachNode(scene(), [this](engine::Node* node) {
            if (auto* particles = dynamic_cast<engine::ParticleSystem*>(node)) {
                particles->resetSystem();
                particles_.push_back(particles);
            } else if (dynamic_cast<engine::MenuItem*>(node)) {
                const float scale = node->getScale();
                node->runAction(engine::RepeatForever::create(
                    engine::Sequence::create({engine::ScaleTo::create(0.25f, scale * 1.1f),
                                              engine::ScaleTo::create(0.25f, scale)})));
            }
        });
        runtime_.step(30);  // bursts under way
    }

    // One frame of the game's own work, bursts kept going.
    void update() {
        for (engine::ParticleSystem* particles : particles_)
            if (!particles->isActive()) particles->resetSystem();
        runtime_.step(1);
        runtime_.clearLog();
    }

    // Live particles over all systems: how busy the frame is.
    int particleCount() const {
        int count = 0;
        for (const engine::ParticleSystem* particles : particles_) count += particles->getParticleCount();
        return count;
    }

    engine::Scene* scene() const { return runtime_.runningScene(); }
    // The first layer of the scene: the screen itself.
    engine::Node* screen() const {
        for (engine::Node* child : scene()->getChildren())
            if (engine::isLayer(child)) return child;
        return scene();
    }
    host::HeadlessRuntime& runtime() { return runtime_; }

private:
    host::HeadlessRuntime runtime_;
    std::vector<engine::ParticleSystem*> particles_;  // owned by the scene
};

// A 768 x 1024 software renderer of its own.
struct Screen {
    Screen() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        sdl = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<engine::SdlRenderer>(sdl, engine::Size(kWidth, kHeight));
    }
    ~Screen() {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    SDL_Surface* surface;
    SDL_Renderer* sdl;
    std::unique_ptr<engine::SdlRenderer> renderer;
};

void nameAfterScreen(benchmark::State& state, const BusyScreen& busy) {
    state.SetLabel(kScreens[state.range(0)].name);
    state.counters["particles"] = busy.particleCount();
}

void BM_GameUpdate(benchmark::State& state) {
    BusyScreen busy(kScreens[state.range(0)]);
    for (auto _ : state) busy.update();
    nameAfterScreen(state, busy);
}

void BM_GameDraw(benchmark::State& state) {
    BusyScreen busy(kScreens[state.range(0)]);
    Screen screen;
    engine::Director* director = engine::Director::getInstance();
    for (auto _ : state) {
        director->drawScene(*screen.renderer);
        screen.renderer->flush();
    }
    nameAfterScreen(state, busy);
}

void BM_GameShare(benchmark::State& state) {
    const GameScreen& which = kScreens[state.range(0)];
    BusyScreen busy(which);
    for (auto _ : state) {
        if (!Share_Screenshot(busy.screen(), which.titleShare)) state.SkipWithError("share failed");
        busy.runtime().hostServices().clear();
        busy.runtime().clearLog();
    }
    nameAfterScreen(state, busy);
}

// The compressions compared: what saving uses, and zlib's default level
// with every row filter tried (what the encoder did before).
const engine::PngCompression kCompressions[] = {{}, {6, true}};

void BM_GameEncodePng(benchmark::State& state) {
    BusyScreen busy(kScreens[state.range(0)]);
    engine::RefPtr<engine::RenderTexture> target = engine::RenderTexture::create(kWidth, kHeight);
    target->beginWithClear(engine::Color4B(0, 0, 0, 255));
    target->drawNode(busy.screen());
    target->end();
    const std::unique_ptr<engine::Image> image = target->newImage();
    const engine::PngCompression& compression = kCompressions[state.range(1)];
    std::string png, reason;
    for (auto _ : state) {
        png.clear();
        if (!engine::encodePngRGB(image->rgba.data(), kWidth, kHeight, png, reason, compression))
            state.SkipWithError(reason.c_str());
    }
    state.counters["png_bytes"] = static_cast<double>(png.size());
    state.SetLabel(std::string(kScreens[state.range(0)].name) + (state.range(1) ? " zlib default" : ""));
}

void screens(benchmark::internal::Benchmark* b) {
    b->DenseRange(0, static_cast<int>(std::size(kScreens)) - 1)
        ->Unit(benchmark::kMillisecond)
        ->Apply(benchsupport::repeated);
}

void screensInMicroseconds(benchmark::internal::Benchmark* b) {
    screens(b);
    b->Unit(benchmark::kMicrosecond);
}

void screensAndCompressions(benchmark::internal::Benchmark* b) {
    b->ArgsProduct({benchmark::CreateDenseRange(0, static_cast<int>(std::size(kScreens)) - 1, 1),
                    {0, 1}})
        ->Unit(benchmark::kMillisecond)
        ->Apply(benchsupport::repeated);
}

}  // namespace

BENCHMARK(BM_GameUpdate)->Apply(screensInMicroseconds);
BENCHMARK(BM_GameDraw)->Apply(screens);
BENCHMARK(BM_GameShare)->Apply(screens);
BENCHMARK(BM_GameEncodePng)->Apply(screensAndCompressions);
