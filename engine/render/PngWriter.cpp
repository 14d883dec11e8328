/*
 * Runs libpng over a picture held in memory and appends the resulting bytes to a string.
 * encodePngRGB checks the arguments, and encode then drives libpng, which gets the same Output as
 * its write and its error pointer. appendBytes grows the string through it, and keepError leaves
 * the message there before jumping back into encode. After a failure the string is cut back to its
 * former length.
 */
#include "engine/render/PngWriter.h"

#include <png.h>

#include <csetjmp>
#include <new>

namespace engine {
namespace {

struct Output {
    std::string* png;
    const char* error;  // libpng's message, kept for the reason
};

extern "C" void appendBytes(png_structp writer, png_bytep data, png_size_t size) {
    auto* out = static_cast<Output*>(png_get_io_ptr(writer));
    bool appended = true;
    try {
        out->png->append(reinterpret_cast<const char*>(data), size);
    } catch (const std::bad_alloc&) {
        appended = false;
    }
    // Raised outside the handler: png_error leaves by longjmp, which must not jump out of a catch
    // block, and no C++ exception may pass through libpng's C frames.
    if (!appended) png_error(writer, "out of memory");
}

// Given no flush function, libpng may fall back on one that treats the write pointer as a FILE.
extern "C" void flushNothing(png_structp) {}

extern "C" void keepError(png_structp writer, png_const_charp message) {
    static_cast<Output*>(png_get_error_ptr(writer))->error = message;
    // libpng does not expect its error function to return, so control goes to the setjmp in
    // encode.
    png_longjmp(writer, 1);
}

extern "C" void ignoreWarning(png_structp, png_const_charp) {}

// Only plain data lives in this frame: libpng leaves it by longjmp on error.
bool encode(const uint8_t* rgba, int width, int height, Output& out,
            const PngCompression& compression) {
    png_structp writer =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &out, &keepError, &ignoreWarning);
    if (!writer) return false;
    png_infop info = png_create_info_struct(writer);
    // The jump target is set before the calls below, which may fail. writer and info do not change
    // after it, so both are still valid for the cleanup.
    if (!info || setjmp(png_jmpbuf(writer))) {
        png_destroy_write_struct(&writer, &info);
        return false;
    }
    png_set_write_fn(writer, &out, &appendBytes, &flushNothing);
    png_set_compression_level(writer, compression.level);
    png_set_filter(writer, PNG_FILTER_TYPE_BASE,
                   compression.rowFilters ? PNG_ALL_FILTERS : PNG_FILTER_NONE);
    png_set_IHDR(writer, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(writer, info);
    // Has to follow png_write_info, because libpng takes the colour type and channel count from
    // the header it has written.
    png_set_filler(writer, 0, PNG_FILLER_AFTER);  // the rows are RGBA: alpha is skipped
    // Offsets are computed in size_t: 30000 x 30000 pixels take 3600000000 bytes, more than an int
    // holds.
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        png_write_row(writer, const_cast<png_bytep>(rgba + rowBytes * static_cast<size_t>(y)));
    png_write_end(writer, info);
    png_destroy_write_struct(&writer, &info);
    return true;
}

}  // namespace

bool encodePngRGB(const uint8_t* rgba, int width, int height, std::string& png,
                  std::string& reason, const PngCompression& compression) {
    if (!rgba || width <= 0 || height <= 0) {
        reason = "empty picture";
        return false;
    }
    if (compression.level < 0 || compression.level > 9) {
        reason = "compression level " + std::to_string(compression.level) + " is not 0 to 9";
        return false;
    }
    Output out{&png, nullptr};
    const std::size_t before = png.size();
    if (encode(rgba, width, height, out, compression)) return true;
    // Drops a partly written PNG but keeps what the caller already had in the string.
    png.resize(before);
    reason = out.error ? out.error : "the PNG encoder could not start";
    return false;
}

}  // namespace engine
