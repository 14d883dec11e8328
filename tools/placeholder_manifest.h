// The placeholder manifest: one picture a line, "name|width|height|shape|colour"
// with optional shape parameters and flags (see assets/README.md).
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace placeholders {

constexpr int kMaxSide = 4096;
// Comb streaks a picture can carry ("streaks:N").
constexpr int kMaxStreaks = 12;
// The tool's record of what it wrote, kept in the output folder.
constexpr const char* kStampName = ".placeholders.stamp";

enum class Shape { Rect, RoundRect, Circle, Ellipse, Star, Ring, Arrow, Hole, Frame };
enum class Dir { Left, Right, Up, Down };
enum class LabelPlace { Centre, Top, Bottom };

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

struct Entry {
    std::string name;
    int width = 0, height = 0;
    Shape shape = Shape::Rect;
    double param = 0;   // corner radius, points, thickness, hole diameter
    Dir dir = Dir::Left;
    Rgba colour;
    bool label = true, outline = true;
    bool boldOutline = false;  // a white ring inside a near-black one
    int streaks = 0;           // comb streaks drawn down the shape
    LabelPlace place = LabelPlace::Centre;
    int line = 0;
    std::string canonical;  // normalised entry, hashed into the stamp
};

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string trim(std::string_view s);
bool parseNumber(const std::string& s, double& out);
// Every entry of the manifest; throws Failure naming the line of a bad entry.
std::vector<Entry> readManifest(const std::filesystem::path& path);

}  // namespace placeholders
