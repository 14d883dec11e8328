// The game's own scenes at their busiest, on the headless runtime with the
// placeholder art: the title, level and style-select screens, hair style 3
// and the spa, each two and a half seconds after it came in (intro moves
// done, twinkles running), every particle system bursting and every menu
// button pulsing. Measured per frame: the update (actions, timers,
// particles), the draw into a 768 x 1024 software renderer, and the share as
// the screen's own button runs it (hide, draw, read back, PNG encode and
// write, show; the render texture it made freed as the frame's end frees
// it), each against the 16.7 ms of a frame at 60 Hz; and the PNG encode of
// the share's picture alone at the saving settings and at zlib's default,
// with the file size of each (png_bytes). With HAIRSALON_BENCH_SHARES set to
// a folder, each share case leaves its last picture there as <screen>.png.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "bench/BenchGame.h"
#include "bench/BenchSupport.h"
#include "engine/Engine.h"
#include "engine/platform/HostServices.h"
#include "engine/render/PngWriter.h"
#include "engine/render/SdlRenderer.h"
#include "hairdesign/HairDesignScene.h"
#include "headless/HeadlessRuntime.h"
#include "screens/HairStyleSelect.h"
#include "screens/LevelScreen.h"
#include "screens/ShareScreenshot.h"
#include "screens/TitleScreen.h"
#include "spa/Hair_Spa.h"

namespace {

using benchsupport::kHeight;
using benchsupport::kWidth;

// The screens measured, by the index each benchmark takes.
struct GameScreen {
    const char* name;
    engine::Scene* (*scene)();  // null: the title the launch runs
    // One share as the screen runs it; false when it failed.
    bool (*share)(engine::Scene* scene, engine::Node* screen);
};

// The title's share clears the texture cache first; the menu screens have
// no share button, their layer is shared as the title's is.
bool shareScreen(engine::Scene*, engine::Node* screen) { return Share_Screenshot(screen, false); }
bool shareTitle(engine::Scene*, engine::Node* screen) { return Share_Screenshot(screen, true); }
// The toolbar's share of a design scene and of the spa: every hide and show included.
bool shareDesign(engine::Scene*, engine::Node* screen) {
    static_cast<HairDesignScene*>(screen)->ShareAction();
    return true;
}
bool shareSpa(engine::Scene*, engine::Node* screen) {
    static_cast<Hair_Spa*>(screen)->ShareAction(nullptr);
    return true;
}

const GameScreen kScreens[] = {
    {"title", nullptr, &shareTitle},
    {"level", &LevelScreen::scene, &shareScreen},
    {"style_select", &HairStyleSelect::scene, &shareScreen},
    {"hair_style_3", [] { return HairDesignScene::scene(3); }, &shareDesign},
    {"spa", &Hair_Spa::scene, &shareSpa},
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
    explicit BusyScreen(const GameScreen& screen) : game_(screen.scene) {
        host::HeadlessRuntime& rt = game_.runtime();
        rt.advance(2.5);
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
        rt.step(30);  // bursts under way
    }
    BusyScreen(const BusyScreen&) = delete;
    BusyScreen& operator=(const BusyScreen&) = delete;

    // One frame of the game's own work, bursts kept going.
    void update() {
        for (engine::ParticleSystem* particles : particles_)
            if (!particles->isActive()) particles->resetSystem();
        runtime().step(1);
        runtime().clearLog();
    }

    // Live particles over all systems: how busy the frame is.
    int particleCount() const {
        int count = 0;
        for (const engine::ParticleSystem* particles : particles_) count += particles->getParticleCount();
        return count;
    }

    engine::Scene* scene() const { return game_.scene(); }
    // The first layer of the scene: the screen itself.
    engine::Node* screen() const {
        for (engine::Node* child : scene()->getChildren())
            if (engine::isLayer(child)) return child;
        return scene();
    }
    host::HeadlessRuntime& runtime() { return game_.runtime(); }

private:
    benchgame::LaunchedGame game_;
    std::vector<engine::ParticleSystem*> particles_;  // owned by the scene
};

void nameAfterScreen(benchmark::State& state, const BusyScreen& busy) {
    state.SetLabel(kScreens[state.range(0)].name);
    state.counters["particles"] = busy.particleCount();
}

void BM_GameUpdate(benchmark::State& state) {
    BusyScreen busy(kScreens[state.range(0)]);
    for (auto _ : state) busy.update();
    nameAfterScreen(state, busy);
    benchsupport::holdToBudget(state, benchsupport::kFrameBudgetMs);
}

void BM_GameDraw(benchmark::State& state) {
    BusyScreen busy(kScreens[state.range(0)]);
    benchsupport::SoftwareScreen screen;
    engine::Director* director = engine::Director::getInstance();
    for (auto _ : state) {
        director->drawScene(*screen.renderer);
        screen.renderer->flush();
    }
    nameAfterScreen(state, busy);
    benchsupport::holdToBudget(state, benchsupport::kFrameBudgetMs);
}

void BM_GameShare(benchmark::State& state) {
    const GameScreen& which = kScreens[state.range(0)];
    BusyScreen busy(which);
    busy.runtime().hostServices().clear();
    for (auto _ : state) {
        if (!which.share(busy.scene(), busy.screen())) state.SkipWithError("share failed");
        if (busy.runtime().hostServices().calls().size() != 1) state.SkipWithError("not shared");
        // What the frame's end frees: the render texture and the picture.
        engine::AutoreleasePool::instance().clear();
        busy.runtime().hostServices().clear();
        busy.runtime().clearLog();
    }
    benchgame::keepSharedPicture(busy.runtime(), which.name);
    nameAfterScreen(state, busy);
    benchsupport::holdToBudget(state, benchsupport::kFrameBudgetMs);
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
        ->MeasureProcessCPUTime()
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
