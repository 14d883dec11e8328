// What every benchmark here shares: each case runs five times and reports
// the mean, median, spread and coefficient of variation, so one run of the
// binary is stable enough to quote; the 768 x 1024 software screen the
// drawing cases draw on; and the budgets a scene's figure is held to (a
// counter "budget_ms" that the table printed at the end checks). Depends on
// Google Benchmark, SDL2 and the engine's SDL renderer.
#pragma once

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/render/SdlRenderer.h"

namespace benchsupport {

inline constexpr int kRepetitions = 5;

inline void repeated(benchmark::internal::Benchmark* b) {
    b->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
}

// A frame at 60 per second, and one finger move of a stroke.
inline constexpr double kFrameBudgetMs = 1000.0 / 60.0;
inline constexpr double kMoveBudgetMs = 0.5;

// Holds the case's CPU time per iteration (every thread of the process
// counted) to budgetMs: the budget is shown beside the figure and the table
// at the end says whether the median keeps it.
inline void holdToBudget(benchmark::State& state, double budgetMs) {
    state.counters["budget_ms"] = budgetMs;
}

// The game's view, in pixels.
inline constexpr int kWidth = 768;
inline constexpr int kHeight = 1024;

// A software SDL renderer of its own (sdl, drawing into surface) and the
// engine's renderer over it, drawing as render textures do.
struct SoftwareScreen {
    SoftwareScreen() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        sdl = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<engine::SdlRenderer>(sdl, engine::Size(kWidth, kHeight));
        renderer->setSoftwareTarget(surface);
    }
    ~SoftwareScreen() {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    SoftwareScreen(const SoftwareScreen&) = delete;
    SoftwareScreen& operator=(const SoftwareScreen&) = delete;

    SDL_Surface* surface;
    SDL_Renderer* sdl;
    std::unique_ptr<engine::SdlRenderer> renderer;
};

}  // namespace benchsupport
