// Stroke moves of style 1, from a launched game: a finger down on the first
// stroke's start point, then moves of a fixed length (the argument, in
// design units) up and down its corridor, the stroke never leaving it. Each
// move stamps its trail segment into the 768 x 1024 canvas, one stamp per
// unit, each turned by the random source. Measured: the move alone, against
// its 0.5 ms, and the drawn frame after it (the move, the frame's update and
// the scene drawn into a 768 x 1024 software renderer with the trail canvas
// brought up to date), against the 16.7 ms of a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "bench/BenchGame.h"
#include "bench/BenchSupport.h"
#include "hairdesign/HairDesignScene.h"
#include "headless/HeadlessRuntime.h"

namespace {

// Style 1 with a finger down on its first stroke and the stroke started.
class Stroking {
public:
    Stroking() : game_([] { return HairDesignScene::scene(1); }) {
        layer_ = game_.layer<HairDesignScene>();
        const engine::Rect corridor = layer_->guideCorridor->getBoundingBox();
        const engine::Point start = layer_->guideDot1->getPosition();
        x_ = start.x;
        y_ = start.y;
        // The finger keeps the brush's whole box on the corridor.
        const float margin = layer_->strokeBrush->getBoundingBox().size.height;
        bottom_ = corridor.getMinY() + margin;
        top_ = corridor.getMaxY() - margin;
        y_ = std::clamp(y_, bottom_, top_);
        touch(&host::HeadlessRuntime::touchDown);
        touch(&host::HeadlessRuntime::touchMove);  // on the start point: the stroke starts
        game_.runtime().step(1);
    }

    // One move of length units along the corridor, turning at its ends.
    void move(float length) {
        float next = y_ + direction_ * length;
        if (next < bottom_ || next > top_) {
            direction_ = -direction_;
            next = y_ + direction_ * length;
        }
        y_ = next;
        touch(&host::HeadlessRuntime::touchMove);
    }

    bool drawing() const { return layer_->designPhase % 2 == 1; }
    host::HeadlessRuntime& rt() { return game_.runtime(); }

private:
    void touch(void (host::HeadlessRuntime::*phase)(float, float, int)) {
        const engine::Point world = layer_->convertToWorldSpace({x_, y_});
        (rt().*phase)(world.x, benchsupport::kHeight - world.y, 0);
    }

    benchgame::LaunchedGame game_;
    HairDesignScene* layer_ = nullptr;
    float x_ = 0, y_ = 0, bottom_ = 0, top_ = 0;
    float direction_ = 1;
};

// The log grows with every move; emptied now and then, untimed.
void dropLogNowAndThen(benchmark::State& state, Stroking& stroke, int64_t& moves) {
    if (++moves % 256 != 0) return;
    state.PauseTiming();
    stroke.rt().clearLog();
    state.ResumeTiming();
}

void BM_StrokeMove(benchmark::State& state) {
    const auto length = static_cast<float>(state.range(0));
    Stroking stroke;
    int64_t moves = 0;
    for (auto _ : state) {
        stroke.move(length);
        dropLogNowAndThen(state, stroke, moves);
    }
    if (!stroke.drawing()) state.SkipWithError("the stroke left its corridor");
    benchsupport::holdToBudget(state, benchsupport::kMoveBudgetMs);
}

void BM_StrokeDrawnFrame(benchmark::State& state) {
    const auto length = static_cast<float>(state.range(0));
    Stroking stroke;
    benchsupport::SoftwareScreen screen;
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(screen.renderer.get());
    stroke.rt().step(1);  // the pictures uploaded
    int64_t moves = 0;
    for (auto _ : state) {
        stroke.move(length);
        stroke.rt().step(1);
        screen.renderer->flush();
        dropLogNowAndThen(state, stroke, moves);
    }
    director->setRenderer(nullptr);
    if (!stroke.drawing()) state.SkipWithError("the stroke left its corridor");
    benchsupport::holdToBudget(state, benchsupport::kFrameBudgetMs);
}

void lengths(benchmark::internal::Benchmark* b) {
    for (int length : {2, 5, 10, 20, 40, 80, 100}) b->Arg(length);
    b->MeasureProcessCPUTime()->Apply(benchsupport::repeated);
}

}  // namespace

BENCHMARK(BM_StrokeMove)->Apply(lengths)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StrokeDrawnFrame)->Apply(lengths)->Unit(benchmark::kMillisecond);
