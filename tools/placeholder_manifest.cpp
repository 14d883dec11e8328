/*
 * Turns the manifest's text into a list of entries, giving up with a Failure at the first line
 * that breaks a rule. The reader skips blank and '#' lines and passes the others on to be split at
 * '|', trimmed and checked field by field, then refuses a name it has already met. The small
 * parsing helpers only report success or failure; the line parser words the message and adds the
 * line number. Each entry also gets a canonical text built mostly from its parsed values, so
 * spacing around the fields does not change it.
 */
#include "placeholder_manifest.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace placeholders {

std::string trim(std::string_view s) {
    // The half-open range [b, e) shrinks from both ends; text of spaces only ends with b == e and
    // gives an empty string. The casts matter because std::isspace is undefined for negative char
    // values.
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

// N separators give N + 1 parts, empty ones included: "a||b" gives three, an empty string gives
// one. The field count in parseLine relies on this.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

bool parseInt(const std::string& s, int& out) {
    // At most nine digits, so the value (999999999 at most) fits a 32-bit int and std::stoi cannot
    // throw. Signs and inner spaces fail the digit test, and `out` keeps its old value on failure.
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    out = std::stoi(s);
    return true;
}

bool parseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // The whole text must be consumed, so "3px" fails; isfinite turns away "inf", "nan" and
    // overflow such as "1e999". `out` may already have been overwritten when this returns false.
    return end && *end == '\0' && std::isfinite(out);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool parseColour(const std::string& s, Rgba& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    uint8_t v[4] = {0, 0, 0, 255};
    // Takes the digits in pairs after the '#': in "#1A2B3C", i = 2 reads '2' and 'B' and stores 2
    // * 16 + 11 = 43 in v[1]. With six digits v[3] is never touched, so alpha stays 255.
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        const int hi = hexDigit(s[i + 1]);
        const int lo = i + 2 < s.size() ? hexDigit(s[i + 2]) : -1;
        if (hi < 0 || lo < 0) return false;
        v[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

const std::map<std::string, Shape>& shapeNames() {
    // Keys are case-sensitive. The list of shapes in parseLine's error message is written out by
    // hand, so a new name has to be added there too.
    static const std::map<std::string, Shape> names = {
        {"rect", Shape::Rect},   {"roundrect", Shape::RoundRect}, {"circle", Shape::Circle},
        {"ellipse", Shape::Ellipse}, {"star", Shape::Star},       {"ring", Shape::Ring},
        {"arrow", Shape::Arrow}, {"hole", Shape::Hole},           {"frame", Shape::Frame},
    };
    return names;
}

// Picture names become file names in OUTDIR: no folders, nothing hidden.
std::string nameProblem(const std::string& name) {
    if (name.empty()) return "empty picture name";
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos)
        return "picture name '" + name + "' must not contain a folder separator";
    if (name[0] == '.') return "picture name '" + name + "' must not start with '.'";
    if (name == kStampName) return "picture name '" + name + "' is reserved";
    for (char c : name)
        if (static_cast<unsigned char>(c) < 32) return "picture name contains a control character";
    if (name.size() < 5 || name.compare(name.size() - 4, 4, ".png") != 0)
        return "picture name '" + name + "' must end in .png";
    return {};
}

Entry parseLine(const std::string& raw, int lineNo) {
    // Only builds the exception; each caller throws it.
    auto fail = [&](const std::string& what) -> Failure {
        return Failure("line " + std::to_string(lineNo) + ": " + what);
    };
    const std::vector<std::string> fields = split(raw, '|');
    if (fields.size() < 5 || fields.size() > 6)
        throw fail("expected name|width|height|shape|colour[|flags], found " +
                   std::to_string(fields.size()) + " field(s)");
    Entry e;
    e.line = lineNo;
    e.name = trim(fields[0]);
    if (std::string p = nameProblem(e.name); !p.empty()) throw fail(p);
    const std::string ws = trim(fields[1]), hs = trim(fields[2]);
    if (!parseInt(ws, e.width) || e.width < 1 || e.width > kMaxSide)
        throw fail("width '" + ws + "' is not a whole number from 1 to " + std::to_string(kMaxSide));
    if (!parseInt(hs, e.height) || e.height < 1 || e.height > kMaxSide)
        throw fail("height '" + hs + "' is not a whole number from 1 to " + std::to_string(kMaxSide));

    const std::string shapeField = trim(fields[3]);
    const std::size_t colon = shapeField.find(':');
    // Without a colon, substr(0, npos) is the whole field. Only the first colon splits, so
    // "ring:1:2" has the parameter "1:2", which parseNumber then refuses.
    const std::string shapeName = trim(shapeField.substr(0, colon));
    const bool hasParam = colon != std::string::npos;
    const std::string param = hasParam ? trim(shapeField.substr(colon + 1)) : std::string();
    const auto it = shapeNames().find(shapeName);
    if (it == shapeNames().end())
        throw fail("unknown shape '" + shapeName +
                   "' (rect, roundrect, circle, ellipse, star, ring, arrow, hole, frame)");
    e.shape = it->second;
    // Held as a double so that the defaults below keep their fraction: a smaller side of 32 gives
    // a corner radius of 6.4.
    const double minSide = std::min(e.width, e.height);
    if (hasParam && param.empty()) throw fail("shape '" + shapeName + "' has an empty parameter");
    switch (e.shape) {
        case Shape::Rect:
        case Shape::Circle:
        case Shape::Ellipse:
            if (hasParam) throw fail("shape '" + shapeName + "' takes no parameter");
            break;
        case Shape::Arrow:
            if (!hasParam || param == "left") e.dir = Dir::Left;
            else if (param == "right") e.dir = Dir::Right;
            else if (param == "up") e.dir = Dir::Up;
            else if (param == "down") e.dir = Dir::Down;
            else throw fail("arrow direction '" + param + "' is not left, right, up or down");
            break;
        case Shape::Star: {
            int points = 5;
            if (hasParam && (!parseInt(param, points) || points < 3 || points > 24))
                throw fail("star points '" + param + "' is not a whole number from 3 to 24");
            e.param = points;
            break;
        }
        case Shape::RoundRect:
        case Shape::Ring:
        case Shape::Hole:
        case Shape::Frame: {
            double v = 0;
            if (hasParam) {
                if (!parseNumber(param, v) || v <= 0)
                    throw fail("parameter '" + param + "' of shape '" + shapeName +
                               "' is not a positive number");
            } else if (e.shape == Shape::RoundRect) {
                v = minSide / 5;
            } else if (e.shape == Shape::Ring) {
                v = minSide / 6;
            } else if (e.shape == Shape::Hole) {
                v = minSide / 4;
            } else {
                v = std::max(4.0, minSide / 10);
            }
            if (e.shape == Shape::RoundRect && v > minSide / 2)
                throw fail("corner radius " + param + " is more than half the smaller side");
            // The drawing subtracts the thickness from both half sides, and a ring's inner ellipse
            // divides by the result, so it must stay above zero. Defaults are tested as well: a
            // frame with a smaller side of 8 gets max(4, 0.8) = 4 and is refused, while 9 passes.
            if ((e.shape == Shape::Ring || e.shape == Shape::Frame) && v >= minSide / 2)
                throw fail("thickness " + param + " leaves no inside");
            if (e.shape == Shape::Hole && v >= minSide)
                throw fail("hole diameter " + param + " does not fit inside the picture");
            e.param = v;
            break;
        }
    }

    const std::string colour = trim(fields[4]);
    if (!parseColour(colour, e.colour))
        throw fail("colour '" + colour + "' is not #RRGGBB or #RRGGBBAA");

    std::string flagsCanon;
    if (fields.size() == 6) {
        for (const std::string& f0 : split(fields[5], ',')) {
            const std::string f = trim(f0);
            // Tolerates an empty flags field and stray commas.
            if (f.empty()) continue;
            if (f == "nolabel") e.label = false;
            else if (f == "nooutline") e.outline = false;
            else if (f == "boldoutline") e.boldOutline = true;
            else if (f == "labeltop") e.place = LabelPlace::Top;
            else if (f == "labelbottom") e.place = LabelPlace::Bottom;
            else if (f.rfind("streaks:", 0) == 0) {
                const std::string n = trim(f.substr(8));
                // Zero is allowed. The upper limit also keeps drawStreaks inside kStreakSlots,
                // which has kMaxStreaks elements.
                if (!parseInt(n, e.streaks) || e.streaks > kMaxStreaks)
                    throw fail("streaks '" + n + "' is not a whole number from 0 to " +
                               std::to_string(kMaxStreaks));
            } else {
                throw fail("unknown flag '" + f +
                           "' (nolabel, nooutline, boldoutline, labeltop, labelbottom, streaks:N)");
            }
            flagsCanon += f + ",";
        }
        // Checked after the loop, so the order of the two flags does not matter.
        if (!e.outline && e.boldOutline)
            throw fail("flags nooutline and boldoutline exclude each other");
    }

    char canon[160];
    // Numbers are printed after parsing, so a default written out explicitly gives the same text
    // as leaving it out. Shape and direction go in as enum values: reordering those enums changes
    // the text. The name is joined on outside the buffer because its length has no limit here.
    std::snprintf(canon, sizeof canon, "|%d|%d|%d|%.4f|%d|%02x%02x%02x%02x|", e.width, e.height,
                  static_cast<int>(e.shape), e.param, static_cast<int>(e.dir), e.colour.r,
                  e.colour.g, e.colour.b, e.colour.a);
    e.canonical = e.name + canon + flagsCanon;
    return e;
}

std::vector<Entry> readManifest(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure("cannot read the manifest");
    std::vector<Entry> entries;
    std::map<std::string, int> seen;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        // Counts skipped lines too, so messages match the line numbers in an editor.
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        Entry e = parseLine(line, lineNo);
        // emplace leaves an existing element alone, so it->second is the line where the name first
        // appeared.
        if (auto [it, fresh] = seen.emplace(e.name, lineNo); !fresh)
            throw Failure("line " + std::to_string(lineNo) + ": picture '" + e.name +
                          "' is already listed on line " + std::to_string(it->second));
        entries.push_back(std::move(e));
    }
    return entries;
}

}  // namespace placeholders
