// A picture in memory: 8-bit RGBA pixels, top row first, loaded from an image
// file (PNG through libpng, JPEG through SDL2_image). Its pixel buffer keeps
// its size and place for the texture's life; whoever writes into it says so
// with markChanged (the whole picture or an area), and backends upload on
// demand, refreshing only what changed since their copy. Uploads are keyed
// on uniqueId() and hear of the texture's destruction through a listener.
// Depends on libpng and SDL2_image (loading), FileUtils (cache lookups) and
// the log.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

// A rectangle of pixels, origin top left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    // The smallest rectangle holding both (an empty one holds nothing).
    PixelRect unitedWith(const PixelRect& other) const;
    PixelRect clippedTo(int w, int h) const;
    constexpr bool operator==(const PixelRect&) const = default;
};

// What a picture's alpha is known to be: every pixel fully transparent,
// every pixel opaque, or neither (or not known).
enum class AlphaCoverage { Mixed, Transparent, Opaque };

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
    // width * height * 4 bytes, RGBA, top row first.
    const uint8_t* pixels() const { return pixels_.data(); }
    std::size_t byteCount() const { return pixels_.size(); }
    // The same bytes to write into; they show only after markChanged.
    uint8_t* writablePixels() { return pixels_.data(); }

    // The pixels changed (all of them, or those in area, clipped to the
    // picture): bumps version() so uploads refresh. Coverage becomes Mixed
    // unless given.
    void markChanged(AlphaCoverage coverage = AlphaCoverage::Mixed);
    void markChanged(const PixelRect& area, AlphaCoverage coverage = AlphaCoverage::Mixed);
    uint64_t version() const { return version_; }
    // The area that changed after version `since`, in `area` (empty when
    // nothing did); false when that is no longer known, so all may have.
    bool changedSince(uint64_t since, PixelRect& area) const;
    // Worked out from the pixels when made, then as markChanged says.
    AlphaCoverage alphaCoverage() const { return coverage_; }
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

    // The areas of the latest changes, the one of version v at v % size.
    static constexpr std::size_t kChangesKept = 32;

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;  // set once when made, never resized
    std::string path_;
    uint64_t version_ = 0;
    uint64_t id_ = 0;
    AlphaCoverage coverage_ = AlphaCoverage::Mixed;
    std::array<PixelRect, kChangesKept> changes_{};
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
