// A picture in memory: 8-bit RGBA pixels, top row first, loaded from an image
// file (PNG through libpng, JPEG through SDL2_image). Backends upload it
// on demand, key their uploads on uniqueId() and hear of its destruction
// through a listener. Depends on libpng and SDL2_image (loading), FileUtils
// (cache lookups) and the log.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Texture : public Ref {
public:
    // The largest picture side loaded from a file; the size is read from the
    // file's header before its pixels are decoded. Only PNG and JPEG are read.
    static constexpr int kMaxSide = 8192;

    // Loads a file by full path; null (and a log line) when it cannot be read
    // or is larger than kMaxSide on a side.
    static Texture* createFromFile(const std::string& fullPath);
    // Wraps pixels (width * height * 4 bytes, RGBA, top row first); null (and
    // a log line) when the size is not positive or the buffer does not match.
    static Texture* createFromPixels(int width, int height, std::vector<uint8_t> rgba);
    ~Texture() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Pixels may change (render targets); bumps version() so uploads refresh.
    std::vector<uint8_t>& mutablePixels();
    uint64_t version() const { return version_; }
    // Never reused within a process.
    uint64_t uniqueId() const { return id_; }
    const std::string& path() const { return path_; }

    // Calls listener with the uniqueId of every texture destroyed from now on
    // (from the destroying thread); returns a handle for removal.
    using DestroyListener = std::function<void(uint64_t id)>;
    static int addDestroyListener(DestroyListener listener);
    static void removeDestroyListener(int handle);

private:
    friend class TextureCache;
    Texture();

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
    // Looks the name up in the asset folder; null (logged once per name) when
    // missing or unreadable. Absolute paths are used as they are.
    Texture* addImage(const std::string& fileName);
    Texture* getTextureForKey(const std::string& fileName) const;
    // Drops the cache's references; the next addImage reads the file again.
    void removeAllTextures();
    std::size_t size() const { return entries_.size(); }

private:
    std::unordered_map<std::string, RefPtr<Texture>> entries_;
    std::unordered_set<std::string> reportedMissing_;
};

}  // namespace engine
