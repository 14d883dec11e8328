#include "placeholder_draw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "placeholder_font.h"

namespace placeholders {
namespace {

using placeholder_font::glyphBit;
using placeholder_font::kGlyphH;
using placeholder_font::kGlyphW;

constexpr int kOutline = 2;
// Each ring of the bold outline: white inside, near-black outside, so the
// edge stands out on light and dark colours alike.
constexpr int kBoldRing = 3;
constexpr Rgba kBoldDark{0x1A, 0x1A, 0x1A, 255};
constexpr Rgba kBoldLight{255, 255, 255, 255};

// Comb streaks: bands a little darker than the shape, running down it side
// by side with one gentle wave. Streak k always takes the k-th slot of kStreakSlots, so a
// picture with one streak more shows the same streaks plus a new one.
constexpr double kStreakHalfWidth = 6.0;
constexpr double kStreakWave = 6.0;
constexpr double kStreakShade = 0.8;
constexpr double kStreakTop = 1.0 / 3.0;  // of the shape's height
constexpr std::array<int, kMaxStreaks> kStreakSlots = {6, 3, 9, 1, 11, 4, 8, 0, 10, 2, 7, 5};

// Labels are drawn at glyph scale 2 or more where they fit: scale 1 is hard
// to read once a screen squeezes its pictures.
constexpr int kReadableScale = 2;
constexpr int kLargestScale = 4;

// ----------------------------------------------------------------- shapes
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
            case Shape::Ring:
                return std::max(sdEllipse(px, py, cx_, cy_),
                                -sdEllipse(px, py, cx_ - e_.param, cy_ - e_.param));
            case Shape::Frame:
                return std::max(sdBox(px, py, cx_, cy_),
                                -sdBox(px, py, cx_ - e_.param, cy_ - e_.param));
            default: return outer(x, y);
        }
    }

    // The shape with a ring's or a frame's empty middle counted in: a label
    // may lie there, over whatever the picture is drawn on.
    double outer(double x, double y) const {
        const double px = x - cx_, py = y - cy_;
        switch (e_.shape) {
            case Shape::Rect:
            case Shape::Frame: return sdBox(px, py, cx_, cy_);
            case Shape::RoundRect: return sdRoundBox(px, py, cx_, cy_, e_.param);
            case Shape::Circle: return std::hypot(px, py) - std::min(cx_, cy_);
            case Shape::Ellipse:
            case Shape::Ring: return sdEllipse(px, py, cx_, cy_);
            case Shape::Star:
            case Shape::Arrow: return sdPolygon(x, y, poly_);
            case Shape::Hole:
                return std::max(sdBox(px, py, cx_, cy_), -(std::hypot(px, py) - e_.param / 2));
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

// Pixels of outline inside the shape's edge.
int outlineWidth(const Entry& e) {
    if (e.boldOutline) return 2 * kBoldRing;
    return e.outline ? kOutline : 0;
}

void put(uint8_t* p, const Rgba& c) {
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

uint8_t lerp8(double a, double b, double t) {
    return static_cast<uint8_t>(std::lround(std::clamp(a + (b - a) * t, 0.0, 255.0)));
}

Rgba mix(const Rgba& a, const Rgba& b, double t) {
    return {lerp8(a.r, b.r, t), lerp8(a.g, b.g, t), lerp8(a.b, b.b, t), lerp8(a.a, b.a, t)};
}

// 0 well inside `edge` (a signed distance), 1 outside it, anti-aliased.
double beyond(double d, double edge) { return std::clamp(d - edge + 0.5, 0.0, 1.0); }

Rgba scaled(const Rgba& c, double k, int alphaAdd) {
    return {static_cast<uint8_t>(c.r * k), static_cast<uint8_t>(c.g * k),
            static_cast<uint8_t>(c.b * k), static_cast<uint8_t>(std::min(255, c.a + alphaAdd))};
}

void drawShape(const Entry& e, const ShapeField& field, Canvas& c) {
    const Rgba& f = e.colour;
    const Rgba thin = scaled(f, 0.55, 64);
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) {
            const double d = field(x + 0.5, y + 0.5);
            const double cover = std::clamp(0.5 - d, 0.0, 1.0);
            if (cover <= 0) continue;
            Rgba p = f;
            if (e.boldOutline) {
                p = mix(p, kBoldLight, beyond(d, -2 * kBoldRing));
                p = mix(p, kBoldDark, beyond(d, -kBoldRing));
            } else if (e.outline) {
                p = mix(p, thin, beyond(d, -kOutline));
            }
            p.a = lerp8(0, p.a, cover);
            put(c.at(x, y), p);
        }
    }
}

// Streaks run from a third of the way down (the crown stays smooth) to the
// bottom, rounded at their top, kept a few pixels clear of the outline.
void drawStreaks(const Entry& e, const ShapeField& field, Canvas& c) {
    if (e.streaks <= 0) return;
    const Rgba shade = scaled(e.colour, kStreakShade, 0);
    const double left = c.w * 0.08, span = c.w * 0.84;
    const double top = c.h * kStreakTop;
    const double clear = outlineWidth(e) + 4.0;
    for (int k = 0; k < e.streaks; ++k) {
        const int slot = kStreakSlots[static_cast<std::size_t>(k)];
        const double centre = left + span * (slot + 0.5) / kMaxStreaks;
        for (int y = std::max(0, static_cast<int>(top - kStreakHalfWidth - 1)); y < c.h; ++y) {
            const double wave = kStreakWave * std::sin(2 * std::numbers::pi * 1.5 * y / c.h);
            const double mid = centre + wave;
            const double above = std::max(0.0, top - (y + 0.5));
            const int x0 = std::max(0, static_cast<int>(mid - kStreakHalfWidth - 1));
            const int x1 = std::min(c.w - 1, static_cast<int>(mid + kStreakHalfWidth + 1));
            for (int x = x0; x <= x1; ++x) {
                const double off = std::hypot(x + 0.5 - mid, above);
                const double band = std::clamp(kStreakHalfWidth + 0.5 - off, 0.0, 1.0);
                const double inside = std::clamp(-field(x + 0.5, y + 0.5) - clear, 0.0, 1.0);
                const double t = band * inside;
                if (t <= 0) continue;
                uint8_t* p = c.at(x, y);
                const Rgba now{p[0], p[1], p[2], p[3]};
                put(p, mix(now, {shade.r, shade.g, shade.b, now.a}, t));
            }
        }
    }
}

// --------------------------------------------------------------- the label
struct Layout {
    std::vector<std::string> lines;
    int scale = 0;
    int top = 0;  // y of the first line's top row
};

// Breaks after '_', '-', '.' and ' '. With `cut`, a word longer than the
// rest of a line fills it and goes on in the next; without it, such a word
// makes the wrap fail (nothing).
std::optional<std::vector<std::string>> wrap(const std::string& text, std::size_t maxChars,
                                             bool cut) {
    std::vector<std::string> words;
    std::string cur;
    for (char ch : text) {
        cur += ch;
        if (ch == '_' || ch == '-' || ch == '.' || ch == ' ') {
            words.push_back(cur);
            cur.clear();
        }
    }
    if (!cur.empty()) words.push_back(cur);

    std::vector<std::string> lines(1);
    for (std::string word : words) {
        if (lines.back().size() + word.size() <= maxChars) {
            lines.back() += word;
            continue;
        }
        if (word.size() <= maxChars) {
            lines.push_back(word);
            continue;
        }
        if (!cut) return std::nullopt;
        // Fill the line when two letters or more still fit on it.
        if (maxChars - lines.back().size() < 2) lines.emplace_back();
        while (!word.empty()) {
            if (lines.back().size() == maxChars) lines.emplace_back();
            const std::size_t take = std::min(word.size(), maxChars - lines.back().size());
            lines.back() += word.substr(0, take);
            word.erase(0, take);
        }
    }
    if (lines.front().empty()) lines.erase(lines.begin());
    for (std::string& l : lines)
        while (!l.empty() && l.back() == ' ') l.pop_back();
    return lines;
}

int lineWidth(const std::string& line, int s) {
    return static_cast<int>(line.size()) * (kGlyphW + 1) * s - s;
}
int blockHeight(std::size_t lines, int s) {
    return static_cast<int>(lines) * (kGlyphH + 1) * s - s;
}

// Where the label may go: every pixel of each line, with a glyph pixel of
// room around it, lies `margin` pixels inside the shape (or, for a shape too
// small to hold its name, inside the picture's box).
class LabelRoom {
public:
    LabelRoom(const Entry& e, const ShapeField& field, bool boxOnly)
        : e_(e), field_(field), boxOnly_(boxOnly), margin_(outlineWidth(e) + 2.0) {}

    bool fits(const std::vector<std::string>& lines, int s, int top) const {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int w = lineWidth(lines[i], s);
            const int x0 = (e_.width - w) / 2 - s, x1 = x0 + w + 2 * s;
            const int y0 = top + static_cast<int>(i) * (kGlyphH + 1) * s - s;
            const int y1 = y0 + kGlyphH * s + 2 * s;
            // The corners first: most misses show there.
            for (int y : {y0, y1 - 1})
                for (int x : {x0, x1 - 1})
                    if (!inside(x, y)) return false;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    if (!inside(x, y)) return false;
        }
        return true;
    }

private:
    bool inside(int x, int y) const {
        const double px = x + 0.5, py = y + 0.5;
        const double d = boxOnly_ ? sdBox(px - e_.width / 2.0, py - e_.height / 2.0,
                                          e_.width / 2.0, e_.height / 2.0)
                                  : field_.outer(px, py);
        return d <= -margin_;
    }
    const Entry& e_;
    const ShapeField& field_;
    bool boxOnly_;
    double margin_;
};

// The top of the first line: centred, or the highest (lowest) place that
// fits for a label at the top (bottom); nothing when none fits.
std::optional<int> placeLines(const Entry& e, const LabelRoom& room,
                              const std::vector<std::string>& lines, int s) {
    const int block = blockHeight(lines.size(), s);
    LabelPlace place = e.place;
    int from = 0;
    if (e.shape == Shape::Hole) {
        // Just below the hole, where the picture is dark.
        from = static_cast<int>(e.height / 2.0 + e.param / 2 + 24);
        place = LabelPlace::Top;
    }
    const int centre = (e.height - block) / 2;
    if (place == LabelPlace::Centre)
        return room.fits(lines, s, centre) ? std::optional<int>(centre) : std::nullopt;
    if (place == LabelPlace::Top) {
        for (int top = from; top + block <= e.height; top += s)
            if (room.fits(lines, s, top)) return top;
        return std::nullopt;
    }
    for (int top = e.height - block; top >= 0; top -= s)
        if (room.fits(lines, s, top)) return top;
    return std::nullopt;
}

// The fewest lines of the name at glyph scale s that fit, words kept whole
// or (with `cut`) cut where they must be.
std::optional<Layout> fewestLines(const Entry& e, const LabelRoom& room, int s, bool cut) {
    for (int chars = (e.width + s) / ((kGlyphW + 1) * s); chars >= 1; --chars) {
        const auto lines = wrap(e.name, static_cast<std::size_t>(chars), cut);
        if (!lines) continue;
        if (blockHeight(lines->size(), s) > e.height) return std::nullopt;
        if (const std::optional<int> top = placeLines(e, room, *lines, s))
            return Layout{*lines, s, *top};
    }
    return std::nullopt;
}

// Inside the shape, at a readable scale: the largest scale that keeps words
// whole on at most two lines, else three, else any; else the fewest lines
// with words cut (the larger scale of equals). Then the same at scale 1.
// A shape that holds no label that way takes it inside its box, on the
// fewest lines at any scale, so that it crosses the shape's edge the least.
// A frame's label is always drawn at scale 1: what a frame surrounds
// carries a label of its own.
Layout layoutLabel(const Entry& e, const ShapeField& field) {
    struct Tier {
        bool boxOnly;
        int lowest, highest;
    };
    constexpr Tier kTiers[] = {
        {false, kReadableScale, kLargestScale}, {false, 1, 1}, {true, 1, kLargestScale}};
    for (const Tier& tier : kTiers) {
        if (e.shape == Shape::Frame && tier.lowest != 1) continue;
        const LabelRoom room(e, field, tier.boxOnly);
        std::array<std::optional<Layout>, kLargestScale + 1> whole;
        for (int s = tier.highest; s >= tier.lowest; --s) whole[s] = fewestLines(e, room, s, false);
        for (std::size_t limit : {std::size_t{2}, std::size_t{3}, SIZE_MAX})
            for (int s = tier.highest; s >= tier.lowest; --s)
                if (whole[s] && whole[s]->lines.size() <= limit) return *whole[s];
        std::optional<Layout> best;
        for (int s = tier.highest; s >= tier.lowest; --s) {
            std::optional<Layout> cut = fewestLines(e, room, s, true);
            if (cut && (!best || cut->lines.size() < best->lines.size())) best = std::move(cut);
        }
        if (best) return *best;
    }
    return {};
}

void drawLabel(const Entry& e, const ShapeField& field, Canvas& c) {
    if (!e.label || e.height < 24) return;
    const Layout lay = layoutLabel(e, field);
    if (lay.scale == 0) return;
    const int s = lay.scale;
    const Rgba& f = e.colour;
    const double lum = 0.299 * f.r + 0.587 * f.g + 0.114 * f.b;
    const Rgba ink = lum > 150 ? Rgba{0x26, 0x32, 0x38, 255} : Rgba{255, 255, 255, 255};

    for (std::size_t li = 0; li < lay.lines.size(); ++li) {
        const std::string& line = lay.lines[li];
        const int x0 = (e.width - lineWidth(line, s)) / 2;
        const int ly = lay.top + static_cast<int>(li) * (kGlyphH + 1) * s;
        for (std::size_t ci = 0; ci < line.size(); ++ci) {
            const int gx = x0 + static_cast<int>(ci) * (kGlyphW + 1) * s;
            for (int r = 0; r < kGlyphH; ++r) {
                for (int col = 0; col < kGlyphW; ++col) {
                    if (!glyphBit(line[ci], r, col)) continue;
                    for (int dy = 0; dy < s; ++dy) {
                        for (int dx = 0; dx < s; ++dx) {
                            const int x = gx + col * s + dx, y = ly + r * s + dy;
                            if (x < 0 || y < 0 || x >= c.w || y >= c.h) continue;
                            put(c.at(x, y), ink);
                        }
                    }
                }
            }
        }
    }
}

}  // namespace

Canvas drawPicture(const Entry& e) {
    Canvas c(e.width, e.height);
    const ShapeField field(e);
    drawShape(e, field, c);
    drawStreaks(e, field, c);
    drawLabel(e, field, c);
    return c;
}

}  // namespace placeholders
