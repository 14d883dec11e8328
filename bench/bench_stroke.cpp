// One whole stroke of style 1 on the headless runtime: a finger down on the
// first stroke's start point, 100 moves up and down its corridor (each move
// stamps its trail segment into the 768 x 1024 canvas, one stamp per unit,
// and the frame after it runs), and the lift. The argument is the length of
// a move in design units; "per_move" is the time of one move with its frame,
// to set beside the 16.7 ms of a frame at 60 per second.
#include <benchmark/benchmark.h>

#include <cmath>

#include "BenchSupport.h"
#include "app/Globals.h"
#include "engine/platform/Settings.h"
#include "hairdesign/HairDesignScene.h"
#include "headless/HeadlessRuntime.h"

namespace {

constexpr int kMoves = 100;

// The view pixel of a point of the design scene's layer.
engine::Point viewAt(const HairDesignScene* layer, engine::Point p) {
    const engine::Point world = layer->convertToWorldSpace(p);
    return {world.x, 1024.0f - world.y};
}

void BM_FullStroke(benchmark::State& state) {
    const float step = static_cast<float>(state.range(0));
    isIphone5 = true;
    I5_Height = 44;
    host::HeadlessRuntime rt;
    engine::SettingsStore::instance().setFloatForKey("Scale_Ratio", 1.0f);
    rt.runScene(HairDesignScene::scene(1));
    rt.step(1);

    for (auto _ : state) {
        state.PauseTiming();
        engine::Director::getInstance()->replaceScene(HairDesignScene::scene(1));
        rt.step(1);
        auto* layer = static_cast<HairDesignScene*>(
            engine::Director::getInstance()->getRunningScene()->getChildren().front());
        const StepLayout& first = layer->profile->strokeSteps.front();
        const float x = first.dot1Position.x;
        const float top = first.dot1Position.y;
        const float bottom = first.dot3Position.y;
        state.ResumeTiming();

        engine::Point at = viewAt(layer, {x, top});
        rt.touchDown(at.x, at.y);
        float y = top;
        float direction = -1.0f;
        for (int i = 0; i < kMoves; ++i) {
            y += direction * step;
            if (y < bottom || y > top) {
                direction = -direction;
                y += 2 * direction * step;
            }
            at = viewAt(layer, {x, y});
            rt.touchMove(at.x, at.y);
            rt.step(1);
        }
        rt.touchUp(at.x, at.y);
        benchmark::DoNotOptimize(layer->designPhase);
    }
    state.counters["per_move"] = benchmark::Counter(
        kMoves, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_FullStroke)
    ->Arg(2)
    ->Arg(8)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->Apply(benchsupport::repeated);
