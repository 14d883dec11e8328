// make_placeholders: writes the game's placeholder pictures from a manifest
// and copies the particle plists and the static files next to them.
//
//   make_placeholders MANIFEST OUTDIR [--particles DIR] [--static DIR]
//                     [--force] [--quiet]
//
// MANIFEST holds one picture a line, "name|width|height|shape[:param]|colour
// [|flags]" (assets/README.md and the manifest's own header describe it).
// Each picture is drawn by hand into 32-bit RGBA pixels (placeholder_draw.h):
// the shape in its colour with anti-aliased edges and an outline, its comb
// streaks and the file name as a label in a small built-in 5x7 bitmap font;
// SDL2_image writes the PNG.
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
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "placeholder_draw.h"
#include "placeholder_manifest.h"

namespace fs = std::filesystem;

namespace {

using namespace placeholders;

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
                savePicture(drawPicture(e), opt.outDir / e.name);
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
