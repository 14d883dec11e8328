// The PNG encoder: every compression gives back the exact RGB of the picture
// (alpha dropped, not blended), the bytes are appended to what the caller
// has, and what cannot be encoded leaves the caller's bytes as they were.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/PngWriter.h"

using engine::PngCompression;

namespace {

// Gradients, noise and see-through pixels, so filters and levels all matter.
std::vector<uint8_t> picture(int width, int height) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    uint32_t seed = 99;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        seed = seed * 1664525u + 1013904223u;
        const size_t px = i / 4;
        rgba[i] = static_cast<uint8_t>(px % width * 3);
        rgba[i + 1] = static_cast<uint8_t>(px / width * 5);
        rgba[i + 2] = static_cast<uint8_t>(seed >> 24);
        rgba[i + 3] = static_cast<uint8_t>(seed >> 16);
    }
    return rgba;
}

// The RGB pixels of a PNG held in bytes; empty when it does not decode.
std::vector<uint8_t> decodeRgb(const std::string& png, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return rgb;
}

}  // namespace

TEST(PngWriter, EveryCompressionGivesBackTheExactRgb) {
    const int w = 37, h = 23;
    const std::vector<uint8_t> rgba = picture(w, h);
    std::vector<uint8_t> rgb;
    for (size_t i = 0; i < rgba.size(); i += 4) rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});

    const PngCompression compressions[] = {{}, {0, false}, {1, true}, {6, true}, {9, false}};
    for (const PngCompression& c : compressions) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.rowFilters ? " with filters" : ""));
        std::string png = "kept", reason;
        ASSERT_TRUE(engine::encodePngRGB(rgba.data(), w, h, png, reason, c)) << reason;
        ASSERT_EQ(png.substr(0, 4), "kept");
        int width = 0, height = 0;
        EXPECT_EQ(decodeRgb(png.substr(4), width, height), rgb);
        EXPECT_EQ(width, w);
        EXPECT_EQ(height, h);
    }
}

TEST(PngWriter, WhatCannotBeEncodedLeavesTheBytesAlone) {
    const std::vector<uint8_t> rgba = picture(4, 4);
    // Wider than libpng writes (a million pixels): refused with its reason.
    const std::vector<uint8_t> wide(static_cast<size_t>(2000000) * 4, 255);
    struct Case {
        const char* name;
        const uint8_t* pixels;
        int width, height;
        PngCompression compression;
        const char* reason;
    } cases[] = {
        {"no pixels", nullptr, 4, 4, {}, "empty picture"},
        {"no width", rgba.data(), 0, 4, {}, "empty picture"},
        {"negative height", rgba.data(), 4, -1, {}, "empty picture"},
        {"level 10", rgba.data(), 4, 4, {10, false}, "compression level 10 is not 0 to 9"},
        {"wider than libpng writes", wide.data(), 2000000, 1, {}, "Invalid IHDR data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string png = "before", reason;
        EXPECT_FALSE(engine::encodePngRGB(c.pixels, c.width, c.height, png, reason, c.compression));
        EXPECT_EQ(png, "before");
        EXPECT_NE(reason.find(c.reason), std::string::npos) << "[" << reason << "]";
        EXPECT_FALSE(reason.empty());
    }
}
