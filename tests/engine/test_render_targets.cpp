// Pictures that change: a texture's pixel buffer that keeps its place, the
// areas marked changed and the uploads that refresh only them, the known
// alpha coverage and the drawing shortcuts it allows (which must leave the
// very pixels blending would), render textures whose drawing target is
// kept for the next one, and sprites stamped straight into the pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cmath>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/RenderSupport.h"

using namespace engine;
using namespace rendersupport;

namespace {

using TextureChangeTest = RenderTest;

// Writes go straight through writablePixels and count as changes once markChanged is called; the
// version number taken before a mark is the handle by which changedSince later names what changed.
TEST_F(TextureChangeTest, TheBufferKeepsItsPlaceAndEachMarkNamesItsArea) {
    RefPtr<Texture> texture = Texture::createFromPixels(8, 4, solid(8, 4, kRed));
    // Taken before the first write and compared after each mark, so a buffer that was reallocated
    // or copied on writing would show as a different pointer.
    const uint8_t* buffer = texture->pixels();
    struct Mark {
        const char* name;
        bool whole;
        PixelRect area;
        PixelRect expected;  // what changedSince reports for this mark alone
    };
    // Marks are clipped to the 8 x 4 picture. {6, -3, 5, 5} spans columns 6 to 10 and rows -3 to
    // 1; columns 6 and 7 and rows 0 and 1 remain, giving {6, 0, 2, 2}. With nothing left, the area
    // is empty.
    const Mark marks[] = {
        {"whole", true, {}, {0, 0, 8, 4}},
        {"inside", false, {1, 1, 2, 2}, {1, 1, 2, 2}},
        {"partly outside", false, {6, -3, 5, 5}, {6, 0, 2, 2}},
        {"wholly outside", false, {20, 20, 3, 3}, {}},
    };
    for (const Mark& m : marks) {
        SCOPED_TRACE(m.name);
        // Read afresh for each case, so the areas marked by earlier cases stay out of this one's
        // answer.
        const uint64_t before = texture->version();
        texture->writablePixels()[0] = 7;
        if (m.whole)
            texture->markChanged();
        else
            texture->markChanged(m.area);
        // One mark raises the version by exactly one, even when its area lies wholly outside the
        // picture.
        EXPECT_EQ(texture->version(), before + 1);
        EXPECT_EQ(texture->pixels(), buffer);
        EXPECT_EQ(texture->byteCount(), 8u * 4 * 4);
        PixelRect area;
        ASSERT_TRUE(texture->changedSince(before, area));
        EXPECT_EQ(area, m.expected);
        // The return value says whether the history reaches back that far, not whether anything
        // changed. area still holds the last answer here, so the call has to empty it.
        ASSERT_TRUE(texture->changedSince(texture->version(), area));
        EXPECT_TRUE(area.empty()) << "nothing changed since the latest version";
    }

    // Several marks add up to the box around them all.
    const uint64_t start = texture->version();
    // Columns 0 and 5 to 6 with rows 0 and 2 give a box of columns 0 to 6 and rows 0 to 2, so 7 x
    // 3. Pixels between the two marks count as changed too.
    texture->markChanged(PixelRect{0, 0, 1, 1});
    texture->markChanged(PixelRect{5, 2, 2, 1});
    PixelRect area;
    ASSERT_TRUE(texture->changedSince(start, area));
    EXPECT_EQ(area, (PixelRect{0, 0, 7, 3}));

    // Too many marks ago, the areas are no longer known.
    const uint64_t old = texture->version();
    // The exact length of the history is left open: 40 marks must be too many and 3 must still be
    // known. A caller that gets false has no area to rely on and must treat the whole picture as
    // changed.
    for (int i = 0; i < 40; ++i) texture->markChanged(PixelRect{0, 0, 1, 1});
    EXPECT_FALSE(texture->changedSince(old, area));
    EXPECT_TRUE(texture->changedSince(texture->version() - 3, area));
    EXPECT_EQ(area, (PixelRect{0, 0, 1, 1}));
}

// Coverage is worked out from the pixels at creation. After that it follows what the marks say,
// and the pixels here stay as they were throughout.
TEST_F(TextureChangeTest, CoverageComesFromThePixelsThenFromTheMarks) {
    struct Case {
        const char* name;
        std::vector<uint8_t> rgba;
        AlphaCoverage expected;
    };
    std::vector<uint8_t> mixed = solid(2, 2, kRed);
    // Byte 7 is the alpha of the second pixel (4 + 3), so a single clear pixel among opaque ones
    // is enough for Mixed.
    mixed[7] = 0;
    const Case cases[] = {
        {"opaque", solid(2, 2, kRed), AlphaCoverage::Opaque},
        {"transparent", solid(2, 2, {9, 9, 9, 0}), AlphaCoverage::Transparent},
        {"half", solid(2, 2, {9, 9, 9, 128}), AlphaCoverage::Mixed},
        {"one clear pixel", mixed, AlphaCoverage::Mixed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Texture> texture = Texture::createFromPixels(2, 2, c.rgba);
        EXPECT_EQ(texture->alphaCoverage(), c.expected);
        // Mixed is the cautious answer, since it promises nothing about any pixel. Even an opaque
        // picture drops to it after a mark without a coverage.
        texture->markChanged();
        EXPECT_EQ(texture->alphaCoverage(), AlphaCoverage::Mixed) << "a plain mark says nothing";
        // The coverage given speaks for the whole texture although the area is one pixel of four.
        // The transparent case then reports Opaque with every alpha still 0, so a caller must pass
        // only what holds for all the pixels.
        texture->markChanged(PixelRect{0, 0, 1, 1}, AlphaCoverage::Opaque);
        EXPECT_EQ(texture->alphaCoverage(), AlphaCoverage::Opaque);
    }
}

using SdlRendererPartialUploads = RenderTest;

TEST_F(SdlRendererPartialUploads, OnlyTheMarkedAreaGoesUpAgain) {
    Offscreen screen(4, 1, Size(4, 1));
    // Corner order is the two at the lower y first, then the two at the higher y, left before
    // right in each pair.
    const Point corners[4] = {{0, 0}, {4, 0}, {0, 1}, {4, 1}};
    RefPtr<Texture> texture = Texture::createFromPixels(4, 1, solid(4, 1, kRed));
    // Clearing first keeps the previous frame's pixels from passing for freshly drawn ones.
    const auto draw = [&] {
        screen.renderer->clear(kBlack);
        screen.renderer->drawQuad(texture.get(), corners, Rect(0, 0, 4, 1), kWhite, {});
    };
    // This draw gives the renderer its red copy. Without it the next draw would have no older copy
    // to refresh in part.
    draw();
    ASSERT_EQ(screen.at(2, 0), Rgb(255, 0, 0));

    // Every pixel rewritten, only the third marked: the copy refreshes that one.
    const std::vector<uint8_t> green = solid(4, 1, kGreen);
    // Buffer and marks disagree on purpose: pixels 0, 1 and 3 are green in memory but unmarked. If
    // they still draw red, only the marked area was uploaded. Ordinary code has to mark everything
    // it writes, or the screen keeps the old pixels.
    std::memcpy(texture->writablePixels(), green.data(), green.size());
    texture->markChanged(PixelRect{2, 0, 1, 1});
    draw();
    EXPECT_EQ(screen.at(2, 0), Rgb(0, 255, 0));
    EXPECT_EQ(screen.at(1, 0), Rgb(255, 0, 0));
    EXPECT_EQ(screen.at(3, 0), Rgb(255, 0, 0));

    // Marking the whole picture brings up the pixels left behind by the partial upload.
    texture->markChanged();
    draw();
    for (int x = 0; x < 4; ++x) EXPECT_EQ(screen.at(x, 0), Rgb(0, 255, 0)) << x;
}

// A background every channel of which varies, so blending shows in every pixel.
std::vector<uint8_t> gradient(int w, int h) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 5);
            // At 40 rows this passes 255 and wraps: row 39 gives 273, stored as 17. The value
            // still differs from row to row, which is all that is needed.
            p[1] = static_cast<uint8_t>(y * 7);
            p[2] = static_cast<uint8_t>((x + y) * 3);
            // Stays within 100 to 255, so alpha varies but no pixel is fully clear. At x 47, y 39
            // the product 1833 leaves 117, giving 217.
            p[3] = static_cast<uint8_t>(100 + (x * y) % 156);
        }
    return rgba;
}

// The surface's bytes after drawing picture as sprite over the gradient.
std::vector<uint8_t> drawnOverGradient(Texture* picture, float x, float y, float scaleX,
                                       float scaleY, float rotation, Color3B tint,
                                       uint8_t opacity) {
    // Each call builds its own target, background and sprite, so two calls differ only through the
    // picture passed in.
    Offscreen screen(48, 40, Size(48, 40));
    RefPtr<Texture> background = Texture::createFromPixels(48, 40, gradient(48, 40));
    RefPtr<Sprite> backdrop = Sprite::createWithTexture(background.get());
    backdrop->setPosition(24, 20);
    RefPtr<Sprite> sprite = Sprite::createWithTexture(picture);
    sprite->setPosition(x, y);
    sprite->setScale(scaleX, scaleY);
    sprite->setRotation(rotation);
    sprite->setColor(tint);
    sprite->setOpacity(opacity);
    screen.renderer->clear({0, 0, 0, 0});
    backdrop->visit(*screen.renderer, Transform::identity(), 255, Color3B::white());
    sprite->visit(*screen.renderer, Transform::identity(), 255, Color3B::white());
    // Quads may still be waiting in a batch; the surface can be read only once they are flushed.
    screen.renderer->flush();
    const auto* bytes = static_cast<const uint8_t*>(screen.surface->pixels);
    // The bytes are copied out before screen goes away with its surface. The size uses pitch, so
    // whole rows are taken as they lie in memory.
    return {bytes, bytes + static_cast<size_t>(screen.surface->pitch) * screen.surface->h};
}

using SdlRendererCoverage = RenderTest;

TEST_F(SdlRendererCoverage, ShortcutsLeaveThePixelsBlendingWould) {
    struct Placement {
        const char* name;
        float x, y, scaleX, scaleY, rotation;
        Color3B tint;
        uint8_t opacity;
    };
    // Tint and opacity matter to the shortcuts: an opaque picture at opacity 128 is no longer
    // opaque on screen, so copying it outright would differ from blending.
    const Placement placements[] = {
        {"at its size", 20, 18, 1, 1, 0, Color3B::white(), 255},
        {"stretched", 22, 21, 1.7f, 0.6f, 0, Color3B::white(), 255},
        {"turned", 24, 20, 1.2f, 1.2f, 33, Color3B::white(), 255},
        {"partly outside", 44, 3, 1.5f, 1.5f, 0, Color3B::white(), 255},
        {"tinted", 20, 18, 1, 1, 0, Color3B(200, 100, 50), 255},
        {"faded", 20, 18, 1.3f, 1, 0, Color3B::white(), 128},
    };
    struct Picture {
        const char* name;
        Color4B colour;
    };
    // The transparent picture has the same colour as the opaque one rather than black, so copying
    // it instead of skipping it would show.
    const Picture pictures[] = {{"opaque", {30, 160, 220, 255}}, {"transparent", {30, 160, 220, 0}}};
    for (const Picture& picture : pictures) {
        for (const Placement& p : placements) {
            SCOPED_TRACE(testing::Message() << picture.name << ", " << p.name);
            RefPtr<Texture> known = Texture::createFromPixels(16, 12, solid(16, 12, picture.colour));
            RefPtr<Texture> unknown = Texture::createFromPixels(16, 12, solid(16, 12, picture.colour));
            unknown->markChanged();  // the same pixels, their coverage no longer known
            // Guards the comparison: if the first texture were Mixed as well, both would be drawn
            // the same way and equality would prove nothing.
            ASSERT_NE(known->alphaCoverage(), AlphaCoverage::Mixed);
            EXPECT_EQ(drawnOverGradient(known.get(), p.x, p.y, p.scaleX, p.scaleY, p.rotation,
                                        p.tint, p.opacity),
                      drawnOverGradient(unknown.get(), p.x, p.y, p.scaleX, p.scaleY, p.rotation,
                                        p.tint, p.opacity));
        }
    }
}

// Random bytes, every channel alpha included.
std::vector<uint8_t> noise(int w, int h, uint32_t seed) {
    // The same seed gives the same bytes, so the case number in a failure is enough to rebuild its
    // picture and background.
    std::mt19937 draw(seed);
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (uint8_t& byte : rgba) byte = static_cast<uint8_t>(draw());
    return rgba;
}

// Batches of quads such as sprites and particle systems draw: some turned,
// some at whole pixels, some at the picture's own size, some partly outside,
// each of one random tint.
TEST_F(SdlRendererCoverage, StretchedBlendsOnASoftwareTargetLeaveSdlsOwnPixels) {
    constexpr int kSide = 160;
    std::mt19937 draw(20240601);
    // Starting points from -20 and sides up to 150 let quads stick out past any edge of the 160
    // pixel target. The standard does not fix the numbers a distribution draws, so the quads can
    // differ between libraries; both runs of a case still share them.
    std::uniform_real_distribution<float> place(-20, 120), extent(1, 150), turn(0, 6.283f);
    const auto byte = [&draw] { return static_cast<uint8_t>(draw()); };
    int inside = 0;
    for (int k = 0; k < 200; ++k) {
        SCOPED_TRACE(k);
        const int w = 1 + static_cast<int>(draw() % 120), h = 1 + static_cast<int>(draw() % 120);
        RefPtr<Texture> picture = Texture::createFromPixels(w, h, noise(w, h, k));
        // Some cases draw only an inner part of the picture. More than 4 texels a side keeps that
        // part from being empty: at w 5, u runs from 0.2 to 0.6.
        const bool part = k % 4 == 1 && w > 4 && h > 4;
        const float u0 = part ? 1.0f / w : 0, u1 = part ? (w - 2.0f) / w : 1;
        const float v0 = part ? 2.0f / h : 0, v1 = part ? (h - 1.0f) / h : 1;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        // Odd cases hold a single quad and even ones 1 to 8, so both lone quads and batches are
        // met. Cases drawing a part of the picture are odd, hence single.
        const int quads = 1 + static_cast<int>(draw() % (k % 2 ? 1 : 8));
        for (int q = 0; q < quads; ++q) {
            float x = place(draw), y = place(draw), dw = extent(draw), dh = extent(draw);
            if (draw() % 5 == 0) {  // whole pixels, and now and then the picture's own size
                x = std::round(x);
                y = std::round(y);
                dw = draw() % 2 ? static_cast<float>(w) : std::round(dw);
                // Sides start at 1, so rounding cannot leave a quad without height.
                dh = std::round(dh);
            }
            Point corners[4] = {{x, y}, {x + dw, y}, {x, y + dh}, {x + dw, y + dh}};
            if (draw() % 4 == 0) {  // turned about its first corner
                const float a = turn(draw), cs = std::cos(a), sn = std::sin(a);
                // Turns about x and y themselves, not corners[0], so changing the corners in place
                // does not disturb the later ones.
                for (Point& p : corners)
                    p = {x + (p.x - x) * cs - (p.y - y) * sn, y + (p.x - x) * sn + (p.y - y) * cs};
            }
            const Color4B tint = draw() % 3 == 0 ? kWhite : Color4B(byte(), byte(), byte(), byte());
            // The corners at the lower y take v1 and those at the higher y take v0, as v runs
            // against y.
            const float us[4] = {u0, u1, u0, u1}, vs[4] = {v1, v1, v0, v0};
            for (int c = 0; c < 4; ++c) vertices.push_back({corners[c], tint, us[c], vs[c]});
            // Two triangles share the edge between corners 1 and 2. Each quad adds four vertices,
            // so the second one uses 4, 5, 6, 6, 5, 7.
            for (int i : {0, 1, 2, 2, 1, 3}) indices.push_back(q * 4 + i);
            inside += x >= 0 && y >= 0 && x + dw <= kSide && y + dh <= kSide;
        }
        // Picture seeds run from 0 to 199 and these from 1000, so a background never repeats its
        // picture's noise.
        const std::vector<uint8_t> background = noise(kSide, kSide, 1000 + k);
        std::vector<uint8_t> pictures[2];
        // The first run is the reference; the second differs only in naming the surface as
        // software target, which is done before anything is drawn.
        for (int fast = 0; fast < 2; ++fast) {
            Offscreen screen(kSide, kSide, Size(kSide, kSide));
            if (fast) screen.renderer->setSoftwareTarget(screen.surface);
            // Copies the background as one block, which relies on rows of 160 x 4 bytes with no
            // padding between them.
            std::memcpy(screen.surface->pixels, background.data(), background.size());
            screen.renderer->drawTriangles(picture.get(), vertices.data(),
                                           static_cast<int>(vertices.size()), indices.data(),
                                           static_cast<int>(indices.size()), {});
            screen.renderer->flush();
            const auto* bytes = static_cast<const uint8_t*>(screen.surface->pixels);
            pictures[fast].assign(bytes, bytes + background.size());
        }
        ASSERT_EQ(pictures[0], pictures[1]);
    }
    EXPECT_GT(inside, 100) << "many quads lie inside the target, where the blit works";
}

// --- render textures ------------------------------------------------------------

using KeptTargetTest = RenderTest;

TEST_F(KeptTargetTest, ANewRenderTextureNeverShowsTheLastOnesPicture) {
    RefPtr<RenderTexture> first = RenderTexture::create(40, 30);
    // Only the number is kept. Holding a reference to the texture would stop its target from being
    // reused, as the next test shows.
    const uint64_t firstPicture = first->getTexture()->uniqueId();
    first->beginWithClear(kRed);
    first->drawNode(LayerColor::create(kGreen, 10, 10));
    first->end();
    first.reset();
    // References left in the pool have to go too, or the first picture could still be in use when
    // the second is created.
    AutoreleasePool::instance().clear();

    RefPtr<RenderTexture> second = RenderTexture::create(40, 30);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->getTexture()->uniqueId(), firstPicture) << "the target was kept and reused";
    // Checked before any begin, so the clearing must come from creation itself and not from a
    // later draw.
    EXPECT_EQ(second->newImage()->rgba, std::vector<uint8_t>(40u * 30 * 4, 0));
    EXPECT_EQ(second->getTexture()->alphaCoverage(), AlphaCoverage::Transparent);
    EXPECT_EQ(bytesOf(*second->getTexture()), second->newImage()->rgba);

    // Drawn into, it shows only what it was given.
    LayerColor* square = LayerColor::create(kBlue, 4, 4);
    square->setPosition(30, 20);
    // Begins without a clear, so anything left in the kept target would remain around the square.
    second->begin();
    second->drawNode(square);
    second->end();
    const std::unique_ptr<Image> image = second->newImage();
    // Positions count from the bottom and image rows from the top: the square's lowest row, y 20,
    // is row 30 - 21 = 9.
    EXPECT_EQ(pixelOf(*image, 31, 30 - 21), Rgb(0, 0, 255));
    // Column 5, row 25 lies where the first picture had its green square on red, so leftovers of
    // either would give a nonzero alpha.
    EXPECT_EQ(image->rgba[(static_cast<size_t>(25) * 40 + 5) * 4 + 3], 0) << "no red left";
}

TEST_F(KeptTargetTest, APictureHeldElsewhereIsNotTakenOver) {
    RefPtr<RenderTexture> first = RenderTexture::create(8, 8);
    first->beginWithClear(kRed);
    first->end();
    // This reference outlives the render texture and keeps the picture in use, so its target may
    // not be handed to the next one. It also keeps the address from being recycled, which makes
    // the pointer comparison below meaningful.
    RefPtr<Texture> held = first->getTexture();
    first.reset();
    AutoreleasePool::instance().clear();

    RefPtr<RenderTexture> second = RenderTexture::create(8, 8);
    EXPECT_NE(second->getTexture(), held.get());
    second->beginWithClear(kBlue);
    second->end();
    EXPECT_EQ(bytesOf(*held), solid(8, 8, kRed));
}

TEST_F(KeptTargetTest, DrawingMarksOnlyTheDrawnPartChanged) {
    RefPtr<RenderTexture> rt = RenderTexture::create(200, 100);
    rt->beginWithClear({0, 0, 0, 0});
    rt->end();
    Texture* picture = rt->getTexture();
    // Read after the clear has ended, so the clear's own change does not count towards the area.
    const uint64_t before = picture->version();
    LayerColor* square = LayerColor::create(kGreen, 10, 10);
    square->setPosition(50, 20);  // pixel rows 70 to 80 from the top
    rt->begin();
    rt->drawNode(square);
    rt->end();
    PixelRect area;
    ASSERT_TRUE(picture->changedSince(before, area));
    // The area has to contain the 10 x 10 square but may be somewhat larger: up to 256 pixels,
    // against 20000 for the whole picture.
    EXPECT_LE(area.x, 50);
    EXPECT_GE(area.x + area.width, 60);
    EXPECT_LE(area.y, 70);
    EXPECT_GE(area.y + area.height, 80);
    EXPECT_LE(area.width * area.height, 16 * 16) << "not the whole picture";
    EXPECT_EQ(picture->alphaCoverage(), AlphaCoverage::Mixed);

    // Drawing nothing marks nothing.
    const uint64_t drawn = picture->version();
    rt->begin();
    // A sprite without a texture has nothing to draw, so a begin and end pair alone must leave the
    // version as it was and cause no upload.
    rt->drawNode(Sprite::create());
    rt->end();
    EXPECT_EQ(picture->version(), drawn);
}

// A soft white disc of side pixels with a red quarter, so turns and flips show.
std::vector<uint8_t> brush(int side) {
    std::vector<uint8_t> rgba(static_cast<size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * side + x) * 4];
            const float dx = x + 0.5f - side / 2.0f, dy = y + 0.5f - side / 2.0f;
            // Distance inwards from the rim, measured at the pixel's centre; it is negative
            // outside the disc.
            const float edge = side / 2.0f - std::sqrt(dx * dx + dy * dy);
            p[0] = 255;
            p[1] = p[2] = (x < side / 2 && y < side / 2) ? 0 : 255;
            // Alpha rises over the outer three pixels while the colour stays full. For side 20,
            // pixel (10, 1) is about 1.49 inside the rim and gets 126. Without the clamp, the
            // corners' negative values would not fit a byte.
            p[3] = static_cast<uint8_t>(255 * std::clamp(edge / 3.0f, 0.0f, 1.0f));
        }
    return rgba;
}

// The 64 x 64 pictures of sprite drawn with drawNode and stamped, each over
// the clear colour.
std::pair<std::vector<uint8_t>, std::vector<uint8_t>> drawnAndStamped(Sprite* sprite,
                                                                      Color4B clearColour) {
    // Both render textures are alive at once, so they cannot share one kept target.
    RefPtr<RenderTexture> drawn = RenderTexture::create(64, 64);
    RefPtr<RenderTexture> stamped = RenderTexture::create(64, 64);
    for (RenderTexture* rt : {drawn.get(), stamped.get()}) rt->beginWithClear(clearColour);
    drawn->drawNode(sprite);
    // Both targets are open at this point, so each call must reach its own render texture rather
    // than the one begun last.
    stamped->stamp(sprite);
    for (RenderTexture* rt : {drawn.get(), stamped.get()}) rt->end();
    return {drawn->newImage()->rgba, stamped->newImage()->rgba};
}

TEST_F(KeptTargetTest, AStampLandsWhereDrawingTheSpriteWould) {
    struct Case {
        const char* name;
        float rotation, scale;
        bool flipX;
        uint8_t opacity;
        Color3B tint;
    };
    const Case cases[] = {
        {"upright", 0, 1, false, 255, Color3B::white()},
        {"turned", 37, 1, false, 255, Color3B::white()},
        {"turned further, flipped", 200, 1, true, 255, Color3B::white()},
        {"grown and faded", 90, 1.6f, false, 128, Color3B::white()},
        {"tinted", 300, 1, false, 255, Color3B(40, 200, 90)},
    };
    RefPtr<Texture> picture = Texture::createFromPixels(20, 20, brush(20));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Sprite> sprite = Sprite::createWithTexture(picture.get());
        // A position between whole pixels makes both ways of drawing round, which is where they
        // are most likely to part.
        sprite->setPosition(31.3f, 28.6f);
        sprite->setRotation(c.rotation);
        sprite->setScale(c.scale);
        sprite->setFlippedX(c.flipX);
        sprite->setOpacity(c.opacity);
        sprite->setColor(c.tint);
        // The same pixels but for rounding and for where each samples its
        // texel (the renderer's triangles and the stamp differ by up to a
        // texel): every drawn pixel has a close one at most two pixels away
        // in the stamped picture.
        const auto pictures = drawnAndStamped(sprite.get(), {0, 0, 0, 0});
        const std::vector<uint8_t>& a = pictures.first;
        const std::vector<uint8_t>& b = pictures.second;
        const auto close = [&](size_t i, int x, int y) {
            // Must come before the index is formed: a negative x or y would turn into a huge
            // size_t.
            if (x < 0 || y < 0 || x >= 64 || y >= 64) return false;
            const size_t j = (static_cast<size_t>(y) * 64 + x) * 4;
            for (size_t k = 0; k < 4; ++k)
                if (std::abs(a[i + k] - b[j + k]) > 24) return false;
            return true;
        };
        int covered = 0, far = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const size_t i = (static_cast<size_t>(y) * 64 + x) * 4;
                // Pixels clear in both pictures are left out; counting them would dilute the share
                // of differing ones.
                if (a[i + 3] == 0 && b[i + 3] == 0) continue;
                ++covered;
                bool found = false;
                // Searches 5 x 5 pixels and stops at the first close one. A pixel that only the
                // stamp covered is tested too: it needs a clear pixel nearby in the stamped
                // picture.
                for (int dy = -2; dy <= 2 && !found; ++dy)
                    for (int dx = -2; dx <= 2 && !found; ++dx) found = close(i, x + dx, y + dy);
                far += !found;
            }
        // Without this, two empty pictures would pass with nothing compared.
        EXPECT_GT(covered, 200);
        // At most one covered pixel in 50 may lack a match: of 250, five pass and six fail.
        EXPECT_LE(far * 50, covered) << far << " of " << covered << " pixels differ";
    }

    // A sprite that adds its light is drawn by the renderer, as drawNode would.
    RefPtr<Sprite> glow = Sprite::createWithTexture(picture.get());
    glow->setPosition(30, 30);
    glow->setBlendFunc(BlendFunc::additive());
    // The clear colour is opaque and not black, so added light has something to build on. Here the
    // bytes must match exactly, with no allowance for rounding or shifted texels.
    const auto [drawn, stamped] = drawnAndStamped(glow.get(), {10, 20, 30, 255});
    EXPECT_EQ(drawn, stamped);
}

}  // namespace
