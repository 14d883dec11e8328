#include "engine/render/RenderTexture.h"

#include <SDL.h>

#include <cstring>
#include <mutex>
#include <new>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/PngWriter.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Stamp.h"
#include "engine/scene/Sprite.h"

namespace engine {

// The pixels (an RGBA32 surface, top row first, over the texture's own pixel
// buffer, whose size and place never change) and the software renderer
// drawing into them, engine units 1:1 with pixels; what was drawn since the
// texture was last marked changed, and what its alpha is known to be.
struct RenderTexture::Target {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> engineRenderer;
    RefPtr<Texture> texture;
    PixelRect pending;
    AlphaCoverage coverage = AlphaCoverage::Transparent;

    ~Target() {
        engineRenderer.reset();  // frees its uploads before the SDL renderer goes
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }

    static std::unique_ptr<Target> make(int width, int height) {
        auto target = std::make_unique<Target>();
        target->texture = Texture::createFromPixels(
            width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0));
        if (!target->texture) return nullptr;
        target->surface = SDL_CreateRGBSurfaceWithFormatFrom(
            target->texture->writablePixels(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
        if (target->surface) target->renderer = SDL_CreateSoftwareRenderer(target->surface);
        if (!target->renderer) {
            log("RENDER: cannot make a %d x %d render texture: %s", width, height, SDL_GetError());
            return nullptr;
        }
        target->engineRenderer = std::make_unique<SdlRenderer>(
            target->renderer, Size(static_cast<float>(width), static_cast<float>(height)));
        target->engineRenderer->setSoftwareTarget(target->surface);
        return target;
    }

    // The surface rows, top first, copied into out (width * height * 4 bytes).
    void copyPixels(std::vector<uint8_t>& out) const {
        SDL_RenderFlush(renderer);
        const size_t rowBytes = static_cast<size_t>(surface->w) * 4;
        SDL_LockSurface(surface);
        const auto* src = static_cast<const uint8_t*>(surface->pixels);
        out.clear();
        out.reserve(rowBytes * static_cast<size_t>(surface->h));
        for (int y = 0; y < surface->h; ++y) {
            const uint8_t* row = src + static_cast<size_t>(surface->pitch) * y;
            out.insert(out.end(), row, row + rowBytes);
        }
        SDL_UnlockSurface(surface);
    }
};

// The targets of render textures that went, for the next render texture of
// their size: their software renderers keep what they uploaded, so drawing a
// scene again (one share after another) uploads only the pictures that
// changed. A target comes here only when nothing else holds its picture.
struct RenderTexture::KeptTargets {
    static constexpr std::size_t kKept = 2;
    std::mutex mutex;
    std::vector<std::unique_ptr<Target>> targets;  // oldest first
};

RenderTexture::KeptTargets& RenderTexture::keptTargets() {
    static KeptTargets* kept = new KeptTargets();  // never destroyed, like the textures' registry
    return *kept;
}

std::unique_ptr<RenderTexture::Target> RenderTexture::takeKeptTarget(int width, int height) {
    KeptTargets& kept = keptTargets();
    std::lock_guard<std::mutex> lock(kept.mutex);
    for (auto it = kept.targets.begin(); it != kept.targets.end(); ++it) {
        if ((*it)->surface->w != width || (*it)->surface->h != height) continue;
        std::unique_ptr<Target> taken = std::move(*it);
        kept.targets.erase(it);
        return taken;
    }
    return nullptr;
}

void RenderTexture::keepTarget(std::unique_ptr<Target> target) {
    KeptTargets& kept = keptTargets();
    std::unique_ptr<Target> dropped;  // freed outside the lock
    std::lock_guard<std::mutex> lock(kept.mutex);
    kept.targets.push_back(std::move(target));
    if (kept.targets.size() > KeptTargets::kKept) {
        dropped = std::move(kept.targets.front());
        kept.targets.erase(kept.targets.begin());
    }
}

bool Image::saveToFileRGB(const std::string& path) const {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        log("RENDER: cannot save \"%s\": empty picture", path.c_str());
        return false;
    }
    // Encoded in memory first: the file write then checks every byte, the
    // sync and the close, and leaves no half-written picture behind.
    std::string png, reason;
    if (!encodePngRGB(rgba.data(), width, height, png, reason)) {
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

RenderTexture::~RenderTexture() {
    // Kept only when nothing else shows the picture: neither its sprite nor
    // anything holding the texture outlives this node.
    if (!target_ || (sprite_ && sprite_->getReferenceCount() != 1)) return;
    if (sprite_) sprite_->setTexture(static_cast<Texture*>(nullptr));
    if (target_->texture->getReferenceCount() != 1) return;
    keepTarget(std::move(target_));
}

RenderTexture* RenderTexture::create(int width, int height) {
    auto* rt = new (std::nothrow) RenderTexture();
    if (rt && rt->initWithSize(width, height)) {
        rt->autorelease();
        return rt;
    }
    delete rt;
    return nullptr;
}

bool RenderTexture::initWithSize(int width, int height) {
    if (!Node::init()) return false;
    if (width <= 0 || height <= 0) {
        log("RENDER: cannot make a %d x %d render texture", width, height);
        return false;
    }
    // A kept target starts as a new one does: every pixel transparent black.
    target_ = takeKeptTarget(width, height);
    if (target_) {
        clear(Color4B(0, 0, 0, 0));
    } else {
        target_ = Target::make(width, height);
        if (!target_) return false;
    }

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
    refreshTexture();
}

void RenderTexture::clear(const Color4B& colour) {
    if (!target_) return;
    target_->engineRenderer->clear(colour);
    target_->pending = target_->pending.unitedWith(target_->engineRenderer->takeDrawnArea());
    target_->coverage = colour.a == 0     ? AlphaCoverage::Transparent
                        : colour.a == 255 ? AlphaCoverage::Opaque
                                          : AlphaCoverage::Mixed;
    if (!drawing_) refreshTexture();
}

void RenderTexture::drawNode(Node* node) {
    if (!target_ || !node) return;
    node->visit(*target_->engineRenderer, Transform::identity(), 255, Color3B::white());
    const PixelRect drawn = target_->engineRenderer->takeDrawnArea();
    if (!drawn.empty()) {
        target_->pending = target_->pending.unitedWith(drawn);
        target_->coverage = AlphaCoverage::Mixed;
    }
    if (!drawing_) refreshTexture();
}

void RenderTexture::stamp(Sprite* sprite) {
    if (!target_ || !sprite) return;
    SDL_RenderFlush(target_->renderer);  // what was queued lands first
    PixelRect drawn;
    if (!stampSprite(*sprite, target_->texture->writablePixels(), target_->surface->w,
                     target_->surface->h, drawn)) {
        drawNode(sprite);
        return;
    }
    if (!drawn.empty()) {
        target_->pending = target_->pending.unitedWith(drawn);
        target_->coverage = AlphaCoverage::Mixed;
    }
    if (!drawing_) refreshTexture();
}

void RenderTexture::flush() {
    if (!target_) return;
    target_->engineRenderer->flush();
    refreshTexture();
}

std::unique_ptr<Image> RenderTexture::newImage() const {
    auto image = std::make_unique<Image>();
    if (!target_) return image;
    image->width = target_->surface->w;
    image->height = target_->surface->h;
    target_->copyPixels(image->rgba);
    return image;
}

bool RenderTexture::saveToFile(const std::string& fullPath) const {
    if (!target_) return false;
    return newImage()->saveToFileRGB(fullPath);
}

Texture* RenderTexture::getTexture() const { return target_ ? target_->texture.get() : nullptr; }

void RenderTexture::refreshTexture() {
    if (!target_) return;
    SDL_RenderFlush(target_->renderer);
    // The surface is the texture's pixels: only marking the drawn part is left.
    if (target_->pending.empty()) return;
    target_->texture->markChanged(target_->pending, target_->coverage);
    target_->pending = PixelRect{};
}

}  // namespace engine
