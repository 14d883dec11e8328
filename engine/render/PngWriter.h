// PNG encoding in memory: 8-bit RGB from RGBA pixels (alpha dropped, not
// blended), compressed as the caller asks. Saving a picture is encoding it
// here and writing the bytes in one go. Depends on libpng.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

// How a picture is compressed. The defaults suit the game's pictures, large
// areas of flat colour: zlib level 3 without row filters takes about a sixth
// of the time of zlib's default level 6 with every filter tried, for a file
// a quarter to a half larger.
struct PngCompression {
    int level = 3;            // zlib level, 0 (stored) to 9 (smallest)
    bool rowFilters = false;  // try every row filter: smaller for photos, slower
};

// Appends the PNG of a width x height RGBA picture (top row first) to png;
// false with the reason when the picture is empty or the encoder fails.
bool encodePngRGB(const uint8_t* rgba, int width, int height, std::string& png,
                  std::string& reason, const PngCompression& compression = {});

}  // namespace engine
