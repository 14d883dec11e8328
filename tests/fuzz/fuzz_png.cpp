// A picture file as the engine loads it, from a path and through the cache.
#include <string>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "engine/Engine.h"

FUZZ_TARGET(png) {
    const std::string& folder = fuzzsupport::scratchFolder("png");
    const std::string path = folder + "picture.png";
    fuzzsupport::writeFile(path, data, size);
    if (engine::Texture* texture = engine::Texture::createFromFile(path)) {
        const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
        FUZZ_CHECK(w > 0 && h > 0 && w <= engine::Texture::kMaxSide && h <= engine::Texture::kMaxSide);
        FUZZ_CHECK(texture->byteCount() == static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    }
    engine::TextureCache cache;
    cache.addImage(path);
    engine::AutoreleasePool::instance().clear();
    return 0;
}
