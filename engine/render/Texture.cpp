/*
 * Turns PNG and JPEG files or raw RGBA bytes into textures, records what changed in them, and
 * tells listeners when one dies. A file is recognised by its first bytes, refused by its claimed
 * size before pixels are decoded, and expanded to tightly packed RGBA that ends up owned by the
 * texture. Each write announced afterwards raises a version and stores its area in a small ring,
 * from which a holder of an older copy learns what to refresh. The destruction listeners are
 * shared by the whole process behind one lock, while the name cache holds references of its own.
 */
#include "engine/render/Texture.h"

#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// Starts at 1, so an id of 0 is not handed out; atomic so that textures made on different threads
// get different ids.
std::atomic<uint64_t> nextTextureId{1};

struct DestroyRegistry {
    std::recursive_mutex mutex;  // a listener may log, free textures or change listeners
    int nextHandle = 1;
    std::vector<std::pair<int, Texture::DestroyListener>> listeners;
};

// Never destroyed, so textures freed during static teardown still find it.
DestroyRegistry& destroyRegistry() {
    static DestroyRegistry* registry = new DestroyRegistry();
    return *registry;
}

// Looks at the alpha bytes alone (3, 7, 11...) and stops as soon as both answers are ruled out:
// alphas 0 then 255 already settle on Mixed. An empty buffer would count as Transparent, but
// createFromPixels refuses one first.
AlphaCoverage coverageOf(const std::vector<uint8_t>& rgba) {
    bool allClear = true, allOpaque = true;
    for (size_t i = 3; i < rgba.size() && (allClear || allOpaque); i += 4) {
        allClear = allClear && rgba[i] == 0;
        allOpaque = allOpaque && rgba[i] == 255;
    }
    return allClear ? AlphaCoverage::Transparent
                    : allOpaque ? AlphaCoverage::Opaque : AlphaCoverage::Mixed;
}

bool tooLarge(int width, int height, std::string& reason) {
    if (width <= Texture::kMaxSide && height <= Texture::kMaxSide) return false;
    reason = "too large: " + std::to_string(width) + " x " + std::to_string(height) +
             " (at most " + std::to_string(Texture::kMaxSide) + " a side)";
    return true;
}

// The first bytes of a file (fewer when it is shorter).
std::string head(const std::string& path, size_t bytes) {
    std::string out(bytes, '\0');
    std::FILE* file = std::fopen(path.c_str(), "rb");
    // An unopenable file gives the same empty string as an empty one, which decodeFile reports
    // with one shared message.
    if (!file) return {};
    out.resize(std::fread(out.data(), 1, bytes, file));
    std::fclose(file);
    return out;
}

bool isPng(const std::string& start) {
    return start.size() >= 8 && std::memcmp(start.data(), "\x89PNG\r\n\x1a\n", 8) == 0;
}

// A JPEG's size from its frame header (the first SOF marker); false when the
// bytes hold none.
bool jpegSize(const std::string& bytes, int& width, int& height) {
    // Plain char may be signed, so 0xFF could read as -1 and never equal a marker byte.
    const auto byte = [&bytes](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8) return false;
    size_t i = 2;
    // A step needs four bytes: the marker's two and the segment length's two.
    while (i + 4 <= bytes.size()) {
        if (byte(i) != 0xFF) return false;
        const unsigned char marker = byte(i + 1);
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            i += 2;
            continue;
        }
        // Big endian, counting its own two bytes but not the marker's two, hence the advance of 2
        // + length below.
        const size_t length = (size_t(byte(i + 2)) << 8) | byte(i + 3);
        // C4, C8 and CC lie within the range but are not frame headers.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                           marker != 0xCC;
        if (frame) {
            // Length, precision, height and width take 2 + 1 + 2 + 2 = 7 bytes; with the marker
            // that is the 9 that must be present.
            if (length < 7 || i + 9 > bytes.size()) return false;
            // Height comes before width. Bytes 04 38 give 4 * 256 + 56 = 1080.
            height = (int(byte(i + 5)) << 8) | byte(i + 6);
            width = (int(byte(i + 7)) << 8) | byte(i + 8);
            return true;
        }
        if (length < 2) return false;
        i += 2 + length;
    }
    return false;
}

// A PNG straight into rgba: the size is checked from the header before any
// pixel memory is taken, and the pixels are decoded into rgba alone.
bool decodePng(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba,
               std::string& reason) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        reason = image.message;
        return false;
    }
    // Clamped before the cast, since a width above INT_MAX could turn negative and pass the size
    // test.
    if (tooLarge(static_cast<int>(std::min<png_uint_32>(image.width, INT_MAX)),
                 static_cast<int>(std::min<png_uint_32>(image.height, INT_MAX)), reason)) {
        // This return alone must free libpng's state: a failed begin, and finish_read either way,
        // release it themselves.
        png_image_free(&image);
        return false;
    }
    // Must be set before PNG_IMAGE_SIZE, which works out the byte count from the format. At the
    // largest size that is 8192 * 8192 * 4 = 268435456 bytes.
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        reason = image.message;
        rgba.clear();
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

// A JPEG through SDL2_image, its size checked from the frame header first.
bool decodeJpeg(const std::string& path, const std::string& start, int& width, int& height,
                std::vector<uint8_t>& rgba, std::string& reason) {
    int claimedWidth = 0, claimedHeight = 0;
    if (!jpegSize(start, claimedWidth, claimedHeight)) {
        reason = "no picture size in the JPEG header";
        return false;
    }
    if (tooLarge(claimedWidth, claimedHeight, reason)) return false;
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        reason = SDL_GetError();
        return false;
    }
    // The loader leaves the stream open, so it is closed here whether or not decoding worked.
    SDL_Surface* loaded = IMG_LoadJPG_RW(file);
    SDL_RWclose(file);
    if (!loaded) {
        reason = IMG_GetError();
        return false;
    }
    // Checked again on the decoded surface, because the buffer below is sized from it and not from
    // the header scan.
    const bool refused = tooLarge(loaded->w, loaded->h, reason);
    bool ok = !refused;
    if (ok) {
        width = loaded->w;
        height = loaded->h;
        rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        // Source rows may be padded to the surface's pitch, while the output rows are packed at
        // width * 4. RGBA32 means bytes in R, G, B, A order on any endianness.
        ok = SDL_ConvertPixels(width, height, loaded->format->format, loaded->pixels,
                               loaded->pitch, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
        if (!ok) reason = SDL_GetError();
    }
    SDL_FreeSurface(loaded);
    return ok;
}

// Decodes a PNG or JPEG file into RGBA bytes, top row first; false with a
// reason on failure. Other formats are not read: their decoders would take
// memory for whatever size a header claims before it could be checked.
bool decodeFile(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba,
                std::string& reason) {
    // Long enough for a JPEG's frame header to be found behind leading metadata; one that starts
    // later is refused. The PNG test needs only 8 bytes.
    const std::string start = head(path, 64 * 1024);
    bool ok = false;
    if (isPng(start))
        ok = decodePng(path, width, height, rgba, reason);
    else if (start.size() >= 2 && start[0] == '\xFF' && start[1] == '\xD8')
        ok = decodeJpeg(path, start, width, height, rgba, reason);
    else
        reason = start.empty() ? "empty or unreadable file" : "not a PNG or JPEG picture";
    if (ok && (width <= 0 || height <= 0)) {
        reason = "empty picture";
        return false;
    }
    return ok;
}

}  // namespace

Texture::Texture() : id_(nextTextureId.fetch_add(1)) {}

// Listeners run with the lock held, so once removeDestroyListener returns on another thread, that
// listener is not running and will not be called again.
Texture::~Texture() {
    DestroyRegistry& registry = destroyRegistry();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    // A copy, since listeners may add or remove listeners; removed ones are skipped.
    const auto listeners = registry.listeners;
    for (const auto& [handle, listener] : listeners) {
        // Looked up in the live list each time round, as an earlier listener may have removed this
        // one. The copy keeps a listener alive even while it removes itself.
        const bool present = std::any_of(registry.listeners.begin(), registry.listeners.end(),
                                         [h = handle](const auto& e) { return e.first == h; });
        if (present) listener(id_);
    }
}

Texture* Texture::createFromFile(const std::string& fullPath) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    std::string reason;
    if (!decodeFile(fullPath, w, h, rgba, reason)) {
        log("RENDER: cannot load image \"%s\": %s", fullPath.c_str(), reason.c_str());
        return nullptr;
    }
    Texture* texture = createFromPixels(w, h, std::move(rgba));
    if (texture) texture->path_ = fullPath;
    return texture;
}

Texture* Texture::createFromPixels(int width, int height, std::vector<uint8_t> rgba) {
    // The sign checks come first, so the casts to size_t never see a negative. A 2 x 3 picture
    // needs exactly 24 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        log("RENDER: bad pixel buffer %d x %d (%zu bytes)", width, height, rgba.size());
        return nullptr;
    }
    auto* texture = new (std::nothrow) Texture();
    if (!texture) return nullptr;
    texture->width_ = width;
    texture->height_ = height;
    // Must precede the move below, which leaves rgba without its pixels.
    texture->coverage_ = coverageOf(rgba);
    texture->pixels_ = std::move(rgba);
    texture->autorelease();
    return texture;
}

void Texture::markChanged(AlphaCoverage coverage) {
    markChanged(PixelRect{0, 0, width_, height_}, coverage);
}

// The version rises even if the clipped area is empty. The coverage given replaces the old one and
// describes the whole picture, not just the area.
void Texture::markChanged(const PixelRect& area, AlphaCoverage coverage) {
    ++version_;
    // Version 33 overwrites the slot of version 1 (33 % 32), so only the latest 32 areas are
    // known.
    changes_[version_ % kChangesKept] = area.clippedTo(width_, height_);
    coverage_ = coverage;
}

// With version 8 and since 5, unites the areas of 6, 7 and 8. On false the area is left empty, so
// callers must look at the result before the area.
bool Texture::changedSince(uint64_t since, PixelRect& area) const {
    area = PixelRect{};
    // Comes first so the unsigned subtraction below cannot wrap.
    if (since >= version_) return true;
    if (version_ - since > kChangesKept) return false;
    for (uint64_t v = since + 1; v <= version_; ++v) area = area.unitedWith(changes_[v % kChangesKept]);
    return true;
}

// Empty rectangles are skipped, or a default one would drag the result to the origin. {2, 2, 3, 3}
// with {10, 0, 1, 1} gives {2, 0, 9, 5}.
PixelRect PixelRect::unitedWith(const PixelRect& other) const {
    if (other.empty()) return *this;
    if (empty()) return other;
    const int left = std::min(x, other.x), top = std::min(y, other.y);
    const int right = std::max(x + width, other.x + other.width);
    const int bottom = std::max(y + height, other.y + other.height);
    return {left, top, right - left, bottom - top};
}

// {-2, 1, 5, 4} clipped to 10 x 3 gives {0, 1, 3, 2}. With no overlap the result is all zeros,
// never a negative size.
PixelRect PixelRect::clippedTo(int w, int h) const {
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = std::min(x + width, w), bottom = std::min(y + height, h);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

int Texture::addDestroyListener(DestroyListener listener) {
    DestroyRegistry& registry = destroyRegistry();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    const int handle = registry.nextHandle++;
    registry.listeners.emplace_back(handle, std::move(listener));
    return handle;
}

void Texture::removeDestroyListener(int handle) {
    DestroyRegistry& registry = destroyRegistry();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    std::erase_if(registry.listeners, [handle](const auto& entry) { return entry.first == handle; });
}

// Entries are keyed by the name as given, not the resolved path, so two spellings of one file load
// two textures.
Texture* TextureCache::addImage(const std::string& fileName) {
    if (auto it = entries_.find(fileName); it != entries_.end()) return it->second.get();

    FileUtils& files = FileUtils::instance();
    const std::string fullPath = files.fullPathForFilename(fileName);
    // Silences repeated log lines only: the file is tried again on every call, so one that turns
    // up later still loads.
    const bool firstFailure = !reportedMissing_.contains(fileName);
    if (!files.isFileExist(fullPath)) {
        if (firstFailure) {
            log("RENDER: missing image \"%s\"", fileName.c_str());
            reportedMissing_.insert(fileName);
        }
        return nullptr;
    }
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    std::string reason;
    // Decodes here instead of through createFromFile, which would log each failed attempt.
    if (!decodeFile(fullPath, w, h, rgba, reason)) {
        if (firstFailure) {
            log("RENDER: cannot load image \"%s\": %s", fullPath.c_str(), reason.c_str());
            reportedMissing_.insert(fileName);
        }
        return nullptr;
    }
    Texture* texture = Texture::createFromPixels(w, h, std::move(rgba));
    if (!texture) return nullptr;
    texture->path_ = fullPath;
    entries_.emplace(fileName, RefPtr<Texture>(texture));
    return texture;
}

// Never loads anything; null means the name is not cached.
Texture* TextureCache::getTextureForKey(const std::string& fileName) const {
    auto it = entries_.find(fileName);
    return it == entries_.end() ? nullptr : it->second.get();
}

// Names already reported as missing are remembered, so they stay silent after the cache is
// emptied.
void TextureCache::removeAllTextures() { entries_.clear(); }

}  // namespace engine
