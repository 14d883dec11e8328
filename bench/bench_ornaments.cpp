// A tap on a placed ornament of a finished style, with more and more
// ornaments placed: style 2 from a launched game, its ornament list opened
// and n ornaments placed from it (the argument), all but one parked outside
// the window so that the tap lands on exactly one. Measured: the finger down
// and up through the touch dispatch (the pick, the edit buttons sliding in,
// the release), against the 16.7 ms of a frame; the fitted complexity shows
// how the cost grows with the ornaments placed.
#include <benchmark/benchmark.h>

#include "bench/BenchGame.h"
#include "bench/BenchSupport.h"
#include "engine/audio/RecordingAudio.h"
#include "hairdesign/HairDesignScene.h"
#include "headless/HeadlessRuntime.h"

namespace {

constexpr engine::Point kTapped(400, 553);  // where a placed ornament flies to

void BM_OrnamentTap(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    benchgame::LaunchedGame game([] { return HairDesignScene::scene(2); });
    host::HeadlessRuntime& rt = game.runtime();
    HairDesignScene* design = game.layer<HairDesignScene>();
    design->brooch_panel(nullptr);
    for (int n = 0; n < count; ++n) {
        design->clearOrnamentPickBusy();
        design->brooch_selection(design->ornamentButtons[static_cast<size_t>(n % 8)]);
    }
    rt.advance(1.0);  // every flight over
    for (int n = 1; n < count; ++n)
        design->getChildByTag(HairDesignScene::OrnamentTagBase + n)
            ->setPosition(2000.0f + 100.0f * n, 2000.0f);
    const engine::Point world = design->convertToWorldSpace(kTapped);
    const float x = world.x, y = benchsupport::kHeight - world.y;

    int64_t taps = 0;
    for (auto _ : state) {
        rt.touchDown(x, y);
        rt.touchUp(x, y);
        if (++taps % 256 == 0) {
            state.PauseTiming();
            rt.step(1);
            rt.clearLog();
            rt.audio().clear();
            state.ResumeTiming();
        }
    }
    if (design->selectedOrnamentTag != HairDesignScene::OrnamentTagBase)
        state.SkipWithError("the tap missed the ornament");
    state.SetComplexityN(count);
    state.counters["ornaments"] = count;
    benchsupport::holdToBudget(state, benchsupport::kFrameBudgetMs);
}

}  // namespace

BENCHMARK(BM_OrnamentTap)
    ->RangeMultiplier(4)
    ->Range(2, 512)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime()
    ->Complexity()
    ->Apply(benchsupport::repeated);
