// What the render tests share: colours read back from surfaces and pictures,
// solid pictures, a fixture with a fresh director and an asset folder of its
// own, and an SDL software renderer on a surface of its own. Depends on SDL2,
// SDL2_image, GoogleTest and the engine's render module.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "tests/engine/TestSupport.h"

namespace rendersupport {

using namespace engine;

struct Rgb {
    Rgb() = default;
    Rgb(int r, int g, int b) : r(r), g(g), b(b) {}
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline bool near(const Rgb& a, const Rgb& b, int tolerance = 2) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// Pixel (x, y) counted from the top left of any surface.
inline Rgb pixelOf(SDL_Surface* s, int x, int y) {
    SDL_LockSurface(s);
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(s->pitch) * y;
    Uint32 value = 0;
    std::memcpy(&value, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    SDL_UnlockSurface(s);
    Uint8 r, g, b;
    SDL_GetRGB(value, s->format, &r, &g, &b);
    return {r, g, b};
}

inline Rgb pixelOf(const Image& image, int x, int y) {
    const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2]};
}

inline std::vector<uint8_t> solid(int w, int h, Color4B c) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = c.r;
        rgba[i + 1] = c.g;
        rgba[i + 2] = c.b;
        rgba[i + 3] = c.a;
    }
    return rgba;
}

// A texture's bytes, for comparing with a picture.
inline std::vector<uint8_t> bytesOf(const Texture& texture) {
    return {texture.pixels(), texture.pixels() + texture.byteCount()};
}

// A fresh director, an empty asset folder of the test's own and captured log lines.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::resetInstance();
        FileUtils::instance().setAssetsPath(folder_.path().string());
    }
    void TearDown() override {
        Director::resetInstance();
        AutoreleasePool::instance().clear();
        FileUtils::resetInstance();
    }

    std::string path(const std::string& name) const { return (folder_.path() / name).string(); }

    // Writes an RGBA PNG into the asset folder.
    void writePng(const std::string& name, int w, int h, const std::vector<uint8_t>& rgba) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), w,
                                                            h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(IMG_SavePNG(s, path(name).c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }

    testsupport::TempFolder folder_{"render-test"};
    testsupport::LogCapture log_;
};

// An SDL software renderer on a surface of its own.
struct Offscreen {
    Offscreen(int w, int h, Size design) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        sdl = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<SdlRenderer>(sdl, design);
    }
    ~Offscreen() {
        renderer.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    Rgb at(int x, int y) {
        renderer->flush();
        return pixelOf(surface, x, y);
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
};

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

}  // namespace rendersupport
