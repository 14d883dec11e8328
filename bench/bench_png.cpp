// Saving a 768 x 1024 frame as PNG (read back and RGB conversion included),
// and the read back alone, from a render texture with a busy picture.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/BenchSupport.h"
#include "engine/base/Ref.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// A frame with gradients and noise, so the encoder cannot cheat.
RefPtr<RenderTexture> busyFrame() {
    RefPtr<RenderTexture> rt = RenderTexture::create(768, 1024);
    std::vector<uint8_t> rgba(768 * 1024 * 4);
    uint32_t seed = 7;
    // The seed is fixed, so every run encodes the same picture. Blue takes the top four bits of
    // each step, giving values from 0 to 15.
    for (size_t i = 0; i < rgba.size(); i += 4) {
        seed = seed * 1664525u + 1013904223u;
        const size_t px = i / 4;
        // Both ramps just fit a byte: red ends at 767 / 3 = 255 on the right edge, green at 1023 /
        // 4 = 255 on the last row.
        rgba[i] = static_cast<uint8_t>(px % 768 / 3);
        rgba[i + 1] = static_cast<uint8_t>(px / 768 / 4);
        rgba[i + 2] = static_cast<uint8_t>(seed >> 28);
        rgba[i + 3] = 255;
    }
    Sprite* picture = Sprite::createWithTexture(Texture::createFromPixels(768, 1024, rgba));
    picture->setPosition(384, 512);
    rt->beginWithClear({0, 0, 0, 255});
    rt->drawNode(picture);
    rt->drawNode(LayerColor::create({255, 0, 0, 128}, 300, 300));
    rt->end();
    return rt;
}

void BM_SaveFramePng(benchmark::State& state) {
    Director::resetInstance();
    {
        // The inner block releases the render texture before the director is reset a second time.
        RefPtr<RenderTexture> rt = busyFrame();
        // The process id keeps benchmarks running at the same time from writing to one file;
        // within a run each iteration writes to the same path.
        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("bench-frame-" + std::to_string(::getpid()) + ".png"))
                                     .string();
        for (auto _ : state) {
            if (!rt->saveToFile(path)) state.SkipWithError("save failed");
        }
        // Counted as three bytes a pixel, the RGB data going into the encoder, or 2359296 a frame;
        // the read back below counts four.
        state.SetBytesProcessed(state.iterations() * 768 * 1024 * 3);
        std::filesystem::remove(path);
    }
    Director::resetInstance();
}

void BM_ReadBackFrame(benchmark::State& state) {
    Director::resetInstance();
    {
        RefPtr<RenderTexture> rt = busyFrame();
        // The image is not used afterwards, so DoNotOptimize keeps the compiler from treating the
        // result as dead.
        for (auto _ : state) benchmark::DoNotOptimize(rt->newImage());
        state.SetBytesProcessed(state.iterations() * 768 * 1024 * 4);
    }
    Director::resetInstance();
}

}  // namespace

BENCHMARK(BM_SaveFramePng)->Unit(benchmark::kMillisecond)->Apply(benchsupport::repeated);
BENCHMARK(BM_ReadBackFrame)->Unit(benchmark::kMillisecond)->Apply(benchsupport::repeated);
