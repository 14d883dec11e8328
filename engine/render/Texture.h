// A picture in memory: 8-bit RGBA pixels, top row first, loaded from an image
// file (PNG and whatever SDL2_image reads). Backends upload it on demand and
// key their uploads on uniqueId().
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Texture : public Ref {
public:
    // Loads a file by full path; null (and a log line) when it cannot be read.
    static Texture* createFromFile(const std::string& fullPath);
    // Wraps pixels (width * height * 4 bytes, RGBA, top row first).
    static Texture* createFromPixels(int width, int height, std::vector<uint8_t> rgba);
    ~Texture() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Pixels may change (render targets); bumps version() so uploads refresh.
    std::vector<uint8_t>& mutablePixels();
    uint64_t version() const { return version_; }
    uint64_t uniqueId() const { return id_; }
    const std::string& path() const { return path_; }

private:
    Texture() = default;

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    std::string path_;
    uint64_t version_ = 0;
    uint64_t id_ = 0;
};

// File name -> texture. Emptying the cache keeps the textures that nodes hold.
class TextureCache {
public:
    // Looks the name up in the asset folder; null (logged once per name) when missing.
    Texture* addImage(const std::string& fileName);
    Texture* getTextureForKey(const std::string& fileName) const;
    void removeAllTextures();
    std::size_t size() const;

private:
    std::vector<std::pair<std::string, RefPtr<Texture>>> entries_;
    std::vector<std::string> reportedMissing_;
};

}  // namespace engine
