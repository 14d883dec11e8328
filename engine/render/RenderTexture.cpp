#include "engine/render/RenderTexture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <new>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/Sprite.h"

namespace engine {

// The pixels (an RGBA32 surface, top row first) and the software renderer
// drawing into them, engine units 1:1 with pixels.
struct RenderTexture::Target {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> engineRenderer;
    RefPtr<Texture> texture;

    ~Target() {
        engineRenderer.reset();  // frees its uploads before the SDL renderer goes
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    // Copies the surface rows, top first, into out (width * height * 4 bytes).
    void copyPixels(uint8_t* out) const {
        SDL_RenderFlush(renderer);
        const size_t rowBytes = static_cast<size_t>(surface->w) * 4;
        SDL_LockSurface(surface);
        const auto* src = static_cast<const uint8_t*>(surface->pixels);
        for (int y = 0; y < surface->h; ++y)
            std::memcpy(out + rowBytes * y, src + static_cast<size_t>(surface->pitch) * y, rowBytes);
        SDL_UnlockSurface(surface);
    }
};

namespace {

// An SDL stream that appends whatever is written to a string.
SDL_RWops* openMemoryWriter(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        const auto* bytes = static_cast<std::string*>(self->hidden.unknown.data1);
        if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END))
            return static_cast<Sint64>(bytes->size());
        return SDL_SetError("the PNG stream only appends");
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* bytes = static_cast<std::string*>(self->hidden.unknown.data1);
        bytes->append(static_cast<const char*>(data), size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

// Encodes an RGB24 surface as PNG bytes; false with a reason on failure.
bool encodePng(SDL_Surface* rgb, std::string& png, std::string& reason) {
    SDL_RWops* out = openMemoryWriter(png);
    if (!out) {
        reason = SDL_GetError();
        return false;
    }
    if (IMG_SavePNG_RW(rgb, out, 1) != 0) {
        reason = IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace

bool Image::saveToFileRGB(const std::string& path) const {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        log("RENDER: cannot save \"%s\": empty picture", path.c_str());
        return false;
    }
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!source) {
        log("RENDER: cannot save \"%s\": %s", path.c_str(), SDL_GetError());
        return false;
    }
    // A format conversion copies without blending, so alpha is simply dropped.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(source);
    if (!rgb) {
        log("RENDER: cannot save \"%s\": %s", path.c_str(), SDL_GetError());
        return false;
    }
    // Encoded in memory first: the file write then checks every byte, the
    // sync and the close, and leaves no half-written picture behind.
    std::string png, reason;
    const bool encoded = encodePng(rgb, png, reason);
    SDL_FreeSurface(rgb);
    if (!encoded) {
        log("RENDER: cannot save \"%s\": %s", path.c_str(), reason.c_str());
        return false;
    }
    if (!FileUtils::instance().writeFileAtomically(path, png)) {
        log("RENDER: cannot save \"%s\": the file could not be written", path.c_str());
        return false;
    }
    return true;
}

RenderTexture::RenderTexture() = default;

RenderTexture::~RenderTexture() = default;

RenderTexture* RenderTexture::create(int width, int height, PixelFormat format) {
    auto* rt = new (std::nothrow) RenderTexture();
    if (rt && rt->initWithSize(width, height, format)) {
        rt->autorelease();
        return rt;
    }
    delete rt;
    return nullptr;
}

bool RenderTexture::initWithSize(int width, int height, PixelFormat format) {
    if (!Node::init()) return false;
    if (width <= 0 || height <= 0) {
        log("RENDER: cannot make a %d x %d render texture", width, height);
        return false;
    }
    auto target = std::make_unique<Target>();
    target->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (target->surface) target->renderer = SDL_CreateSoftwareRenderer(target->surface);
    if (!target->renderer) {
        log("RENDER: cannot make a %d x %d render texture: %s", width, height, SDL_GetError());
        return false;
    }
    target->engineRenderer = std::make_unique<SdlRenderer>(
        target->renderer, Size(static_cast<float>(width), static_cast<float>(height)));
    target->texture = Texture::createFromPixels(
        width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0));
    if (!target->texture) return false;
    target_ = std::move(target);

    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    setAnchorPoint(Point(0.5f, 0.5f));
    sprite_ = Sprite::createWithTexture(target_->texture.get());
    if (!sprite_) return false;
    sprite_->setAnchorPoint(Point(0.5f, 0.5f));
    sprite_->setPosition(Point(width * 0.5f, height * 0.5f));
    addChild(sprite_);
    return true;
}

void RenderTexture::begin() { drawing_ = true; }

void RenderTexture::end() {
    drawing_ = false;
    copyToTexture();
}

void RenderTexture::clear(const Color4B& colour) {
    if (!target_) return;
    target_->engineRenderer->clear(colour);
    if (!drawing_) copyToTexture();
}

void RenderTexture::drawNode(Node* node) {
    if (!target_ || !node) return;
    node->visit(*target_->engineRenderer, Transform::identity(), 255, Color3B::white());
    if (!drawing_) copyToTexture();
}

void RenderTexture::flush() {
    if (!target_) return;
    target_->engineRenderer->flush();
    copyToTexture();
}

std::unique_ptr<Image> RenderTexture::newImage() const {
    auto image = std::make_unique<Image>();
    if (!target_) return image;
    image->width = target_->surface->w;
    image->height = target_->surface->h;
    image->rgba.resize(static_cast<size_t>(image->width) * image->height * 4);
    target_->copyPixels(image->rgba.data());
    return image;
}

bool RenderTexture::saveToFile(const std::string& fullPath) const {
    if (!target_) return false;
    return newImage()->saveToFileRGB(fullPath);
}

Texture* RenderTexture::getTexture() const { return target_ ? target_->texture.get() : nullptr; }

void RenderTexture::copyToTexture() {
    if (target_) target_->copyPixels(target_->texture->mutablePixels().data());
}

}  // namespace engine
