// make_placeholders: writes the game's placeholder pictures from a manifest
// and copies the particle plists and the static files next to them.
//
//   make_placeholders MANIFEST OUTDIR [--particles DIR] [--static DIR]
//                     [--force] [--quiet]
//
// MANIFEST holds one picture a line, "name|width|height|shape[:param]|colour
// [|flags]" (assets/README.md and the manifest's own header describe it).
// Each picture is drawn by hand into a 32-bit RGBA surface: the shape in its
// colour with anti-aliased edges, a 2-pixel darker outline and the file name
// as a label in a small built-in 5x7 bitmap font; SDL2_image writes the PNG.
//
// A stamp file in OUTDIR (".placeholders.stamp") keeps a hash of every
// picture's manifest entry, so pictures whose entry did not change and whose
// file is still there are not written again. Pictures that left the manifest
// are removed from OUTDIR.
//
// The particle plists (default: MANIFEST's folder/particles/*.plist) are
// checked (well-formed, the usual emitter keys present, texture known) and
// copied as they are; everything under the static folder (default:
// MANIFEST's folder/static/, dot-files skipped) is copied with its relative
// path. Files whose content is already the same are left untouched.
//
// Exit status: 0 on success, 1 on a malformed manifest line (its line number
// is named), a bad plist or a write failure, 2 on wrong arguments.

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>
#include <tinyxml2.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <numbers>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "placeholder_font.h"
#include "placeholder_manifest.h"

namespace fs = std::filesystem;

namespace {

// Bump when the drawing changes, so every picture is written again.
constexpr const char* kDrawVersion = "placeholders-draw-4";
constexpr int kOutline = 2;

using placeholder_font::glyphBit;
using placeholder_font::kGlyphH;
using placeholder_font::kGlyphW;

using namespace placeholders;

// ----------------------------------------------------------------- drawing
struct Vec {
    double x, y;
};

double sdBox(double px, double py, double hx, double hy) {
    const double qx = std::fabs(px) - hx, qy = std::fabs(py) - hy;
    const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0);
}

double sdRoundBox(double px, double py, double hx, double hy, double r) {
    return sdBox(px, py, hx - r, hy - r) - r;
}

// Close to the true distance near the edge, which is all the shading needs.
double sdEllipse(double px, double py, double rx, double ry) {
    const double k0 = std::hypot(px / rx, py / ry);
    const double k1 = std::hypot(px / (rx * rx), py / (ry * ry));
    if (k1 < 1e-9) return -std::min(rx, ry);
    return k0 * (k0 - 1.0) / k1;
}

double sdPolygon(double px, double py, const std::vector<Vec>& v) {
    double d = 1e30;
    bool inside = false;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const double ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        const double wx = px - v[i].x, wy = py - v[i].y;
        const double t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0, 1.0);
        const double dx = wx - ex * t, dy = wy - ey * t;
        d = std::min(d, dx * dx + dy * dy);
        if (((v[i].y > py) != (v[j].y > py)) &&
            (px < (v[j].x - v[i].x) * (py - v[i].y) / (v[j].y - v[i].y) + v[i].x))
            inside = !inside;
    }
    return (inside ? -1.0 : 1.0) * std::sqrt(d);
}

// Signed distance in pixels (negative inside) of the entry's shape, in
// picture coordinates: (0, 0) is the top left corner, y grows downwards.
class ShapeField {
public:
    explicit ShapeField(const Entry& e)
        : e_(e), w_(e.width), h_(e.height), cx_(e.width / 2.0), cy_(e.height / 2.0) {
        if (e.shape == Shape::Star) buildStar();
        if (e.shape == Shape::Arrow) buildArrow();
    }

    double operator()(double x, double y) const {
        const double px = x - cx_, py = y - cy_;
        switch (e_.shape) {
            case Shape::Rect: return sdBox(px, py, cx_, cy_);
            case Shape::RoundRect: return sdRoundBox(px, py, cx_, cy_, e_.param);
            case Shape::Circle: return std::hypot(px, py) - std::min(cx_, cy_);
            case Shape::Ellipse: return sdEllipse(px, py, cx_, cy_);
            case Shape::Star:
            case Shape::Arrow: return sdPolygon(x, y, poly_);
            case Shape::Ring:
                return std::max(sdEllipse(px, py, cx_, cy_),
                                -sdEllipse(px, py, cx_ - e_.param, cy_ - e_.param));
            case Shape::Hole:
                return std::max(sdBox(px, py, cx_, cy_), -(std::hypot(px, py) - e_.param / 2));
            case Shape::Frame:
                return std::max(sdBox(px, py, cx_, cy_),
                                -sdBox(px, py, cx_ - e_.param, cy_ - e_.param));
        }
        return 1.0;
    }

private:
    void buildStar() {
        const int n = static_cast<int>(e_.param);
        const double inner = n <= 6 ? 0.48 : 0.74;  // many points: a cog
        const double rx = cx_, ry = cy_;
        for (int i = 0; i < 2 * n; ++i) {
            const double a = -std::numbers::pi / 2 + std::numbers::pi * i / n;
            const double k = (i % 2 == 0) ? 1.0 : inner;
            poly_.push_back({cx_ + std::cos(a) * rx * k, cy_ + std::sin(a) * ry * k});
        }
    }

    // Head over the first 42 % of the length, shaft half as thick as the head.
    void buildArrow() {
        const double u[7] = {0.0, 0.42, 0.42, 1.0, 1.0, 0.42, 0.42};
        const double v[7] = {0.5, 0.0, 0.25, 0.25, 0.75, 0.75, 1.0};
        for (int i = 0; i < 7; ++i) {
            switch (e_.dir) {
                case Dir::Left: poly_.push_back({u[i] * w_, v[i] * h_}); break;
                case Dir::Right: poly_.push_back({(1 - u[i]) * w_, v[i] * h_}); break;
                case Dir::Up: poly_.push_back({v[i] * w_, u[i] * h_}); break;
                case Dir::Down: poly_.push_back({v[i] * w_, (1 - u[i]) * h_}); break;
            }
        }
    }

    const Entry& e_;
    double w_, h_, cx_, cy_;
    std::vector<Vec> poly_;
};

struct Canvas {
    int w, h;
    std::vector<uint8_t> px;  // RGBA, straight alpha, top row first
    Canvas(int w_, int h_) : w(w_), h(h_), px(static_cast<std::size_t>(w_) * h_ * 4, 0) {}
    uint8_t* at(int x, int y) { return &px[(static_cast<std::size_t>(y) * w + x) * 4]; }
};

uint8_t lerp8(double a, double b, double t) {
    return static_cast<uint8_t>(std::lround(std::clamp(a + (b - a) * t, 0.0, 255.0)));
}

void drawShape(const Entry& e, Canvas& c) {
    const ShapeField field(e);
    const Rgba& f = e.colour;
    const Rgba o = {static_cast<uint8_t>(f.r * 0.55), static_cast<uint8_t>(f.g * 0.55),
                    static_cast<uint8_t>(f.b * 0.55),
                    static_cast<uint8_t>(std::min(255, f.a + 64))};
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            const double d = field(x + 0.5, y + 0.5);
            const double cover = std::clamp(0.5 - d, 0.0, 1.0);
            if (cover <= 0) continue;
            const double t = e.outline ? std::clamp(d + kOutline + 0.5, 0.0, 1.0) : 0.0;
            uint8_t* p = c.at(x, y);
            p[0] = lerp8(f.r, o.r, t);
            p[1] = lerp8(f.g, o.g, t);
            p[2] = lerp8(f.b, o.b, t);
            p[3] = lerp8(0, f.a + (o.a - f.a) * t, cover);
        }
    }
}

// --------------------------------------------------------------- the label
struct Layout {
    std::vector<std::string> lines;
    int scale = 0;
};

// Breaks after '_', '-' and ' '; a word longer than a line is cut hard.
std::vector<std::string> wrap(const std::string& text, std::size_t maxChars, bool& hardCut) {
    std::vector<std::string> words;
    std::string cur;
    for (char ch : text) {
        cur += ch;
        if (ch == '_' || ch == '-' || ch == ' ') {
            words.push_back(cur);
            cur.clear();
        }
    }
    if (!cur.empty()) words.push_back(cur);

    std::vector<std::string> lines;
    std::string line;
    for (std::string word : words) {
        while (word.size() > maxChars) {
            hardCut = true;
            if (!line.empty()) {
                lines.push_back(line);
                line.clear();
            }
            lines.push_back(word.substr(0, maxChars));
            word.erase(0, maxChars);
        }
        if (line.size() + word.size() > maxChars) {
            lines.push_back(line);
            line.clear();
        }
        line += word;
    }
    if (!line.empty()) lines.push_back(line);
    for (std::string& l : lines)
        while (!l.empty() && l.back() == ' ') l.pop_back();
    return lines;
}

// The largest scale (1 to 4) that fits the name broken at separators into
// at most two lines, else three, else any number; failing that, the layout
// with the fewest lines where long words are cut.
Layout layoutLabel(const std::string& text, int availW, int availH) {
    struct Candidate {
        std::vector<std::string> lines;
        bool hard = false;
    };
    std::array<Candidate, 5> byScale;  // index = scale; empty lines = does not fit
    for (int s = 1; s <= 4; ++s) {
        const int maxChars = (availW + s) / ((kGlyphW + 1) * s);
        if (maxChars < 1) continue;
        bool hard = false;
        std::vector<std::string> lines = wrap(text, static_cast<std::size_t>(maxChars), hard);
        const int height = static_cast<int>(lines.size()) * (kGlyphH + 1) * s - s;
        if (height <= availH) byScale[s] = {std::move(lines), hard};
    }
    const std::size_t limits[3] = {2, 3, SIZE_MAX};
    for (std::size_t limit : limits)
        for (int s = 4; s >= 1; --s)
            if (!byScale[s].lines.empty() && !byScale[s].hard && byScale[s].lines.size() <= limit)
                return {byScale[s].lines, s};
    Layout best;
    for (int s = 4; s >= 1; --s)
        if (!byScale[s].lines.empty() &&
            (best.scale == 0 || byScale[s].lines.size() < best.lines.size()))
            best = {byScale[s].lines, s};
    return best;
}

void drawLabel(const Entry& e, Canvas& c) {
    if (!e.label || e.height < 24) return;
    const int margin = 3 + (e.outline ? kOutline : 0);
    int top = margin, bottom = e.height - margin, availW = e.width - 2 * margin;
    LabelPlace place = e.place;
    if (place != LabelPlace::Centre &&
        (e.shape == Shape::Circle || e.shape == Shape::Ellipse || e.shape == Shape::Star ||
         e.shape == Shape::Ring)) {
        // Round shapes are narrow near their top and bottom: keep the label on them.
        top = std::max(top, e.height / 8);
        bottom = std::min(bottom, e.height - e.height / 8);
        availW = availW * 3 / 5;
    }
    if (e.shape == Shape::Hole) {
        // Just below the hole, where the picture is dark.
        top = static_cast<int>(e.height / 2.0 + e.param / 2 + 24);
        place = LabelPlace::Top;
    }
    const Layout lay = layoutLabel(e.name, availW, bottom - top);
    if (lay.scale == 0) return;
    const int s = lay.scale;
    const int blockH = static_cast<int>(lay.lines.size()) * (kGlyphH + 1) * s - s;
    const int y0 = place == LabelPlace::Top      ? top
                   : place == LabelPlace::Bottom ? bottom - blockH
                                                 : top + (bottom - top - blockH) / 2;

    const Rgba& f = e.colour;
    const double lum = 0.299 * f.r + 0.587 * f.g + 0.114 * f.b;
    const Rgba ink = lum > 150 ? Rgba{0x26, 0x32, 0x38, 255} : Rgba{255, 255, 255, 255};

    for (std::size_t li = 0; li < lay.lines.size(); ++li) {
        const std::string& line = lay.lines[li];
        const int lineW = static_cast<int>(line.size()) * (kGlyphW + 1) * s - s;
        const int x0 = (e.width - lineW) / 2;
        const int ly = y0 + static_cast<int>(li) * (kGlyphH + 1) * s;
        for (std::size_t ci = 0; ci < line.size(); ++ci) {
            const int gx = x0 + static_cast<int>(ci) * (kGlyphW + 1) * s;
            for (int r = 0; r < kGlyphH; ++r) {
                for (int col = 0; col < kGlyphW; ++col) {
                    if (!glyphBit(line[ci], r, col)) continue;
                    for (int dy = 0; dy < s; ++dy) {
                        for (int dx = 0; dx < s; ++dx) {
                            const int x = gx + col * s + dx, y = ly + r * s + dy;
                            if (x < 0 || y < 0 || x >= c.w || y >= c.h) continue;
                            uint8_t* p = c.at(x, y);
                            p[0] = ink.r;
                            p[1] = ink.g;
                            p[2] = ink.b;
                            p[3] = ink.a;
                        }
                    }
                }
            }
        }
    }
}

// -------------------------------------------------------------- file help
std::string sdlError() { return std::string(SDL_GetError()); }

bool readFile(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return static_cast<bool>(in) || in.eof();
}

void writeFileAtomically(const fs::path& p, const std::string& data) {
    fs::create_directories(p.parent_path());
    const fs::path tmp = p.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) throw Failure("cannot write " + tmp.string());
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        if (!out) throw Failure("cannot write " + tmp.string());
    }
    fs::rename(tmp, p);
}

// Returns true when the file was written, false when it already matched.
bool copyIfDifferent(const fs::path& src, const fs::path& dst) {
    std::string a, b;
    if (!readFile(src, a)) throw Failure("cannot read " + src.string());
    if (fs::is_regular_file(dst) && readFile(dst, b) && a == b) return false;
    writeFileAtomically(dst, a);
    return true;
}

uint64_t fnv1a(std::string_view s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string hashOf(const Entry& e) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx",
                  static_cast<unsigned long long>(fnv1a(std::string(kDrawVersion) + "\n" + e.canonical)));
    return buf;
}

std::map<std::string, std::string> readStamp(const fs::path& p) {
    std::map<std::string, std::string> out;
    std::ifstream in(p, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() > 17 && line[16] == ' ') out[line.substr(17)] = line.substr(0, 16);
    }
    return out;
}

void savePicture(const Canvas& c, const fs::path& dst) {
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surf) throw Failure("cannot create a " + std::to_string(c.w) + "x" + std::to_string(c.h) +
                             " surface: " + sdlError());
    auto* dstPixels = static_cast<uint8_t*>(surf->pixels);
    for (int y = 0; y < c.h; ++y)
        std::copy_n(&c.px[static_cast<std::size_t>(y) * c.w * 4], static_cast<std::size_t>(c.w) * 4,
                    dstPixels + static_cast<std::size_t>(y) * surf->pitch);
    const fs::path tmp = dst.string() + ".tmp";
    const int rc = IMG_SavePNG(surf, tmp.string().c_str());
    SDL_FreeSurface(surf);
    if (rc != 0) {
        std::error_code ec;
        fs::remove(tmp, ec);
        throw Failure("cannot write " + dst.string() + ": " + IMG_GetError());
    }
    fs::rename(tmp, dst);
}

// ----------------------------------------------------------------- plists
// Keys every emitter file must carry, with numbers as their values.
const char* const kRequiredNumbers[] = {
    "maxParticles", "duration", "emitterType", "angle", "angleVariance", "speed",
    "speedVariance", "gravityx", "gravityy", "particleLifespan", "particleLifespanVariance",
    "startParticleSize", "startParticleSizeVariance", "finishParticleSize",
    "finishParticleSizeVariance", "startColorRed", "startColorGreen", "startColorBlue",
    "startColorAlpha", "finishColorRed", "finishColorGreen", "finishColorBlue",
    "finishColorAlpha", "sourcePositionx", "sourcePositiony", "sourcePositionVariancex",
    "sourcePositionVariancey", "blendFuncSource", "blendFuncDestination",
};

// Checks one plist; returns the texture file it names.
std::string checkPlist(const fs::path& p) {
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(p.string().c_str()) != tinyxml2::XML_SUCCESS)
        throw Failure(p.string() + ": not well-formed XML: " + doc.ErrorStr());
    const tinyxml2::XMLElement* plist = doc.FirstChildElement("plist");
    const tinyxml2::XMLElement* dict = plist ? plist->FirstChildElement("dict") : nullptr;
    if (!dict) throw Failure(p.string() + ": expected <plist><dict>…</dict></plist>");
    std::map<std::string, std::pair<std::string, std::string>> values;  // key -> (type, text)
    for (const tinyxml2::XMLElement* k = dict->FirstChildElement(); k; k = k->NextSiblingElement()) {
        if (std::string_view(k->Name()) != "key")
            throw Failure(p.string() + ": <" + k->Name() + "> where a <key> was expected");
        const tinyxml2::XMLElement* v = k->NextSiblingElement();
        const std::string key = k->GetText() ? k->GetText() : "";
        if (!v) throw Failure(p.string() + ": key '" + key + "' has no value");
        if (!values.emplace(key, std::make_pair(std::string(v->Name()),
                                                std::string(v->GetText() ? v->GetText() : "")))
                 .second)
            throw Failure(p.string() + ": key '" + key + "' appears twice");
        k = v;
    }
    for (const char* key : kRequiredNumbers) {
        const auto it = values.find(key);
        if (it == values.end()) throw Failure(p.string() + ": missing key '" + key + "'");
        double v = 0;
        if ((it->second.first != "real" && it->second.first != "integer") ||
            !parseNumber(trim(it->second.second), v))
            throw Failure(p.string() + ": key '" + key + "' is not a number");
    }
    const auto tex = values.find("textureFileName");
    if (tex == values.end() || tex->second.first != "string" || trim(tex->second.second).empty())
        throw Failure(p.string() + ": missing string key 'textureFileName'");
    return trim(tex->second.second);
}

// --------------------------------------------------------------------- main
struct Options {
    fs::path manifest, outDir, particles, staticDir;
    bool force = false, quiet = false;
};

int usage(const char* why) {
    std::fprintf(stderr,
                 "make_placeholders: %s\n"
                 "usage: make_placeholders MANIFEST OUTDIR [--particles DIR] [--static DIR] "
                 "[--force] [--quiet]\n",
                 why);
    return 2;
}

std::vector<fs::path> listStatic(const fs::path& root) {
    std::vector<fs::path> files;
    if (!fs::is_directory(root)) return files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const std::string leaf = it->path().filename().string();
        if (!leaf.empty() && leaf[0] == '.') {
            if (it->is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file()) files.push_back(fs::relative(it->path(), root));
    }
    std::sort(files.begin(), files.end());
    return files;
}

int run(const Options& opt) {
    const auto started = std::chrono::steady_clock::now();
    std::vector<Entry> entries;
    try {
        entries = readManifest(opt.manifest);
    } catch (const Failure& f) {
        std::fprintf(stderr, "make_placeholders: %s: %s\n", opt.manifest.string().c_str(), f.what());
        return 1;
    }

    std::set<std::string> produced;
    for (const Entry& e : entries) produced.insert(e.name);

    // Static files and plists: collect first, so clashes are found before writing.
    const std::vector<fs::path> statics = listStatic(opt.staticDir);
    for (const fs::path& rel : statics) {
        if (produced.count(rel.generic_string()))
            throw Failure("'" + rel.generic_string() + "' is both in the manifest and in " +
                          opt.staticDir.string());
        produced.insert(rel.generic_string());
    }
    std::vector<fs::path> plists;
    if (fs::is_directory(opt.particles))
        for (const auto& de : fs::directory_iterator(opt.particles))
            if (de.is_regular_file() && de.path().extension() == ".plist") plists.push_back(de.path());
    std::sort(plists.begin(), plists.end());
    for (const fs::path& p : plists) {
        const std::string texture = checkPlist(p);
        if (!produced.count(texture))
            throw Failure(p.string() + ": texture '" + texture +
                          "' is neither in the manifest nor among the static files");
    }
    for (const fs::path& p : plists) {
        const std::string leaf = p.filename().string();
        if (produced.count(leaf))
            throw Failure("'" + leaf + "' is both a particle plist and a picture or static file");
    }

    fs::create_directories(opt.outDir);
    const fs::path stampPath = opt.outDir / kStampName;
    const std::map<std::string, std::string> oldStamp = opt.force ? std::map<std::string, std::string>{}
                                                                  : readStamp(stampPath);

    // Decide first, then draw and save the changed pictures on a few threads:
    // most of the time goes into PNG compression.
    int unchanged = 0, removed = 0;
    std::string stamp;
    std::set<std::string> names;
    std::vector<const Entry*> todo;
    for (const Entry& e : entries) {
        const std::string h = hashOf(e);
        const fs::path dst = opt.outDir / e.name;
        names.insert(e.name);
        const auto it = oldStamp.find(e.name);
        std::error_code ec;
        if (it != oldStamp.end() && it->second == h && fs::is_regular_file(dst, ec) &&
            fs::file_size(dst, ec) > 0) {
            ++unchanged;
        } else {
            todo.push_back(&e);
        }
        stamp += h + " " + e.name + "\n";
    }
    std::atomic<std::size_t> next{0};
    std::mutex failMutex;
    std::vector<std::pair<int, std::string>> failures;  // (manifest line, message)
    auto worker = [&] {
        for (std::size_t i = next++; i < todo.size(); i = next++) {
            const Entry& e = *todo[i];
            try {
                Canvas c(e.width, e.height);
                drawShape(e, c);
                drawLabel(e, c);
                savePicture(c, opt.outDir / e.name);
            } catch (const std::exception& ex) {
                std::lock_guard<std::mutex> lock(failMutex);
                failures.emplace_back(e.line, ex.what());
            }
        }
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < std::min<std::size_t>(threads, todo.size()); ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool) t.join();
    if (!failures.empty()) {
        std::sort(failures.begin(), failures.end());
        // Forget the stamp, so the next run tries every picture again.
        std::error_code ec;
        fs::remove(stampPath, ec);
        throw Failure(failures.front().second);
    }
    const int written = static_cast<int>(todo.size());
    for (const auto& [name, h] : oldStamp) {
        (void)h;
        if (names.count(name)) continue;
        std::error_code ec;
        if (fs::is_regular_file(opt.outDir / name, ec) && fs::remove(opt.outDir / name, ec)) ++removed;
    }
    writeFileAtomically(stampPath, stamp);

    int plistsCopied = 0, staticCopied = 0;
    for (const fs::path& p : plists)
        if (copyIfDifferent(p, opt.outDir / p.filename())) ++plistsCopied;
    for (const fs::path& rel : statics)
        if (copyIfDifferent(opt.staticDir / rel, opt.outDir / rel)) ++staticCopied;

    if (!opt.quiet) {
        const double secs =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf(
            "make_placeholders: %zu pictures (%d written, %d unchanged, %d removed), "
            "%zu plists (%d copied), %zu static files (%d copied) in %s [%.2f s]\n",
            entries.size(), written, unchanged, removed, plists.size(), plistsCopied, statics.size(),
            staticCopied, opt.outDir.string().c_str(), secs);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    std::vector<std::string> positional;
    bool particlesSet = false, staticSet = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--particles" || a == "--static") {
            if (i + 1 >= argc) return usage(("missing folder after " + a).c_str());
            (a == "--particles" ? opt.particles : opt.staticDir) = argv[++i];
            (a == "--particles" ? particlesSet : staticSet) = true;
        } else if (a == "--force") {
            opt.force = true;
        } else if (a == "--quiet") {
            opt.quiet = true;
        } else if (a == "-h" || a == "--help") {
            usage("writes the placeholder pictures of MANIFEST into OUTDIR");
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            return usage(("unknown option " + a).c_str());
        } else {
            positional.push_back(a);
        }
    }
    if (positional.size() != 2) return usage("expected MANIFEST and OUTDIR");
    opt.manifest = positional[0];
    opt.outDir = positional[1];
    const fs::path base = opt.manifest.has_parent_path() ? opt.manifest.parent_path() : fs::path(".");
    if (!particlesSet) opt.particles = base / "particles";
    if (!staticSet) opt.staticDir = base / "static";

    // Load the PNG writer once, before the worker threads use it.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "make_placeholders: cannot start the PNG writer: %s\n", IMG_GetError());
        return 1;
    }
    try {
        return run(opt);
    } catch (const Failure& f) {
        std::fprintf(stderr, "make_placeholders: %s\n", f.what());
    } catch (const fs::filesystem_error& f) {
        std::fprintf(stderr, "make_placeholders: %s\n", f.what());
    } catch (const std::exception& f) {
        std::fprintf(stderr, "make_placeholders: %s\n", f.what());
    }
    return 1;
}
