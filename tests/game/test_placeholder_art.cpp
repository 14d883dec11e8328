// The placeholder art of the design scenes as a child meets it, every style
// played stroke by stroke: wherever a stroke's layout puts the guide arrow,
// its edge stands out (contrast 3:1 or more, by relative luminance) on the
// hair under it as the hair is tinted at the start; every guide point lies
// on the hair with 30 units to spare; and each new hair picture differs from
// the one before over a good part of the hair, not just at its label.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "CombFixture.h"

namespace {

using engine::Color3B;
using engine::Point;

struct Texel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

Texel texelAt(const engine::Texture& t, int x, int y) {
    if (x < 0 || y < 0 || x >= t.getPixelsWide() || y >= t.getPixelsHigh()) return {};
    const uint8_t* p = &t.pixels()[(static_cast<std::size_t>(y) * t.getPixelsWide() + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// The colour as drawn with the sprite's tint.
Texel tinted(Texel t, Color3B tint) {
    return {static_cast<uint8_t>(t.r * tint.r / 255), static_cast<uint8_t>(t.g * tint.g / 255),
            static_cast<uint8_t>(t.b * tint.b / 255), t.a};
}

double relativeLuminance(Texel t) {
    auto linear = [](uint8_t c) {
        const double s = c / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(t.r) + 0.7152 * linear(t.g) + 0.0722 * linear(t.b);
}

double contrast(double la, double lb) {
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
double contrast(Texel a, Texel b) { return contrast(relativeLuminance(a), relativeLuminance(b)); }

constexpr double kArrowContrast = 3.0;
// How far from a point of the arrow's edge its colours are looked at (in
// texels): the outline lies there.
constexpr int kEdgeReach = 8;
constexpr float kSpare = 30.0f;
// Two colours a child tells apart at a glance, and how much of the hair a
// finished stroke must change: a share of the compared texels, and rows over
// a share of the height (more than a label could fill).
constexpr double kVisibleContrast = 1.25;
constexpr double kChangedShare = 0.01;
constexpr double kChangedRowsShare = 0.3;
// Texels this close to either picture's edge are not compared: a picture a
// little larger moves its outline.
constexpr int kInset = 10;

class PlaceholderArtTest : public CombTest {
protected:
    // The sprite's texel drawn at a world point; alpha 0 off the picture.
    static Texel texelUnder(const engine::Sprite& sprite, Point world) {
        const engine::Texture& t = *sprite.getTexture();
        const Point local = sprite.convertToNodeSpace(world);
        return texelAt(t, static_cast<int>(std::floor(local.x)),
                       t.getPixelsHigh() - 1 - static_cast<int>(std::floor(local.y)));
    }

    // World point of the centre of texel (x, y) of a sprite, flips applied.
    static Point worldOfTexel(const engine::Sprite& sprite, int x, int y) {
        const engine::Texture& t = *sprite.getTexture();
        float lx = x + 0.5f, ly = t.getPixelsHigh() - (y + 0.5f);
        if (sprite.isFlippedX()) lx = t.getPixelsWide() - lx;
        if (sprite.isFlippedY()) ly = t.getPixelsHigh() - ly;
        return sprite.convertToWorldSpace(Point(lx, ly));
    }

    // Every opaque arrow texel next to a less opaque one (its edge) that is
    // drawn over opaque hair: the best contrast between the tinted hair
    // there and the arrow's colours near that edge texel. Returns the worst
    // of these and counts the edge texels on the hair.
    static double worstEdgeContrast(const engine::Sprite& arrow, const engine::Sprite& hair,
                                    int& onHair) {
        const engine::Texture& t = *arrow.getTexture();
        const int w = t.getPixelsWide(), h = t.getPixelsHigh();
        std::vector<double> lum(static_cast<std::size_t>(w) * h, -1.0);  // -1: not opaque
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (const Texel in = texelAt(t, x, y); in.a == 255)
                    lum[static_cast<std::size_t>(y) * w + x] =
                        relativeLuminance(tinted(in, arrow.getDisplayedColor()));
        auto at = [&](int x, int y) { return lum[static_cast<std::size_t>(y) * w + x]; };
        auto opaque = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < w && y < h && at(x, y) >= 0;
        };
        double worst = std::numeric_limits<double>::infinity();
        onHair = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (!opaque(x, y) ||
                    (opaque(x - 1, y) && opaque(x + 1, y) && opaque(x, y - 1) && opaque(x, y + 1)))
                    continue;
                const Texel under = texelUnder(hair, worldOfTexel(arrow, x, y));
                if (under.a != 255) continue;
                ++onHair;
                const double lh = relativeLuminance(tinted(under, hair.getDisplayedColor()));
                double best = 0.0;
                for (int dy = -kEdgeReach; dy <= kEdgeReach; ++dy)
                    for (int dx = -kEdgeReach; dx <= kEdgeReach; ++dx)
                        if (dx * dx + dy * dy <= kEdgeReach * kEdgeReach && opaque(x + dx, y + dy))
                            best = std::max(best, contrast(at(x + dx, y + dy), lh));
                worst = std::min(worst, best);
            }
        }
        return worst;
    }

    // The guide point and the ring 30 units around it lie on opaque hair.
    void expectOnTheHair(Point dot) {
        HairDesignScene* d = design();
        for (int i = -1; i < 16; ++i) {
            const double a = i * 2 * M_PI / 16;
            const Point p = i < 0 ? dot
                                  : dot + Point(kSpare * static_cast<float>(std::cos(a)),
                                                kSpare * static_cast<float>(std::sin(a)));
            const Point world = d->hairSprite->getParent()->convertToWorldSpace(p);
            EXPECT_EQ(texelUnder(*d->hairSprite, world).a, 255)
                << "(" << p.x << ", " << p.y << ") near the guide point (" << dot.x << ", "
                << dot.y << ") is off the hair";
        }
    }

    // Compares the hair picture shown now with `before`, both centred where
    // the hair sprite stands and tinted as it is.
    void expectVisiblyChanged(const engine::Texture& before) {
        const engine::Sprite& hair = *design()->hairSprite;
        const engine::Texture& now = *hair.getTexture();
        const Color3B tint = hair.getDisplayedColor();
        const int ox = (before.getPixelsWide() - now.getPixelsWide()) / 2;
        const int oy = (before.getPixelsHigh() - now.getPixelsHigh()) / 2;
        auto inside = [](const engine::Texture& t, int x, int y) {
            for (const auto& [dx, dy] : {std::array<int, 2>{0, 0}, {kInset, 0}, {-kInset, 0},
                                         {0, kInset}, {0, -kInset}})
                if (texelAt(t, x + dx, y + dy).a != 255) return false;
            return true;
        };
        long compared = 0, changed = 0;
        int changedRows = 0;
        for (int y = 0; y < now.getPixelsHigh(); ++y) {
            int inRow = 0;
            for (int x = 0; x < now.getPixelsWide(); ++x) {
                if (!inside(now, x, y) || !inside(before, x + ox, y + oy)) continue;
                ++compared;
                if (contrast(tinted(texelAt(now, x, y), tint),
                             tinted(texelAt(before, x + ox, y + oy), tint)) >= kVisibleContrast)
                    ++inRow;
            }
            changed += inRow;
            if (inRow >= 3) ++changedRows;
        }
        ASSERT_GT(compared, 0);
        EXPECT_GE(static_cast<double>(changed) / compared, kChangedShare)
            << changed << " of " << compared << " texels changed";
        EXPECT_GE(static_cast<double>(changedRows) / now.getPixelsHigh(), kChangedRowsShare)
            << changedRows << " of " << now.getPixelsHigh() << " rows changed";
    }
};

TEST_F(PlaceholderArtTest, EveryStrokeShowsItsArrowOnTheHairAndEachPictureShowsTheStroke) {
    for (int style : kStyles) {
        SCOPED_TRACE(testing::Message() << "style " << style);
        showDesign(style);
        HairDesignScene* d = design();
        ASSERT_EQ(d->hairSprite->getDisplayedColor(), d->profile->startTint);
        engine::RefPtr<engine::Texture> shown(d->hairSprite->getTexture());
        for (int stroke = 1; stroke <= d->profile->strokeCount; ++stroke) {
            SCOPED_TRACE(testing::Message() << "stroke " << stroke << " on " << hairPicture());
            int onHair = 0;
            const double worst = worstEdgeContrast(*d->guideArrow, *d->hairSprite, onHair);
            EXPECT_GT(onHair, 100) << "the arrow lies on the hair";
            EXPECT_GE(worst, kArrowContrast) << pictureOf(d->guideArrow) << "'s edge";
            for (Point dot : {layout(stroke).dot1Position, layout(stroke).dot2Position,
                              layout(stroke).dot3Position})
                expectOnTheHair(dot);

            traceStroke(layout(stroke));
            rt().advance(1.0);  // longer than every layout delay
            if (d->hairSprite->getTexture() != shown.get()) {
                expectVisiblyChanged(*shown);
                shown = d->hairSprite->getTexture();
            }
        }
    }
}

}  // namespace
