// A particle file as the game loads it: parsed, its picture looked up, then
// a second of frames emitted, moved and drawn.
#include <cmath>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "engine/Engine.h"
#include "engine/platform/FileUtils.h"

namespace {

// Checks every vertex it is asked to draw.
class CheckingRenderer : public engine::Renderer {
public:
    void clear(engine::Color4B) override {}
    void drawTriangles(const engine::Texture*, const engine::Vertex* vertices, int count,
                       const int* indices, int indexCount, engine::BlendFunc blend) override {
        FUZZ_CHECK(blend.src >= 0 && blend.dst >= 0);
        // An index must fall inside the vertex array handed over: with a count of 4, index 3
        // passes and 4 aborts.
        for (int i = 0; i < indexCount; ++i) FUZZ_CHECK(indices[i] >= 0 && indices[i] < count);
    }
};

void writePicture(const std::string& path) {
    std::vector<uint8_t> rgba(4 * 4 * 4, 255);
    // The surface borrows the vector's 64 bytes instead of copying them, so the vector must
    // outlive the save; the pitch of 16 is 4 pixels of 4 bytes.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), 4, 4, 32, 16, SDL_PIXELFORMAT_RGBA32);
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

}  // namespace

FUZZ_TARGET(particles) {
    const std::string& folder = fuzzsupport::scratchFolder("particles");
    // Runs on the first input only; later inputs reuse the picture and the assets path.
    static const bool ready = [&] {
        writePicture(folder + "spark.png");
        engine::FileUtils::instance().setAssetsPath(folder);
        engine::Director::getInstance()->setRenderer(nullptr);
        return true;
    }();
    (void)ready;
    fuzzsupport::writeFile(folder + "fx.plist", data, size);
    {
        engine::RefPtr<engine::ParticleSystem> system(engine::ParticleSystem::create("fx.plist"));
        // Even an input that does not parse must yield a system, since null aborts here.
        FUZZ_CHECK(system);
        CheckingRenderer renderer;
        // Updates run on all 60 frames, drawing on frames 0, 10 and so on to 50, six times.
        for (int frame = 0; frame < 60; ++frame) {
            system->update(1.0f / 60.0f);
            FUZZ_CHECK(system->getParticleCount() <= system->getTotalParticles());
            if (frame % 10 == 0)
                system->visit(renderer, engine::Transform::identity(), 255, engine::Color3B::white());
        }
    }
    // Comes after the block so the system's reference is dropped first; textures and autoreleased
    // objects then do not pile up from input to input.
    engine::Director::getInstance()->getTextureCache()->removeAllTextures();
    engine::AutoreleasePool::instance().clear();
    return 0;
}
