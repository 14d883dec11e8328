// Drawing: textures and the texture cache, quads and blend modes through the
// SDL renderer on an offscreen surface, and render textures (drawing nodes
// into them, reading back, saving PNG).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/RenderSupport.h"
#include "tests/engine/TestSupport.h"

namespace fs = std::filesystem;
using namespace engine;
using namespace rendersupport;

namespace {

// --- textures and the cache --------------------------------------------------

using TextureTest = RenderTest;

// The four pixels differ in every position, so a flipped row order or swapped channels would show.
// The blue pixel has alpha 0 and the green one 128, and both must keep their full colour, which
// rules out premultiplied alpha.
TEST_F(TextureTest, LoadedPixelsAreRgbaTopRowFirst) {
    const std::vector<uint8_t> rgba = {255, 0,   0,   255, 0,  255, 0,  128,   // top row
                                       0,   0,   255, 0,   10, 20,  30, 255};  // bottom row
    writePng("four.png", 2, 2, rgba);
    RefPtr<Texture> texture = Texture::createFromFile(path("four.png"));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getPixelsWide(), 2);
    EXPECT_EQ(texture->getPixelsHigh(), 2);
    EXPECT_EQ(bytesOf(*texture), rgba);
    EXPECT_EQ(texture->path(), path("four.png"));
}

TEST_F(TextureTest, UnreadableFilesGiveNullAndOneLine) {
    std::ofstream(path("text.png")) << "not a picture";
    std::ofstream(path("empty.png")).flush();
    std::ofstream(path("drawing.png")) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" "
                                          "height=\"4\"><rect width=\"4\" height=\"4\"/></svg>";
    // The last file holds a well-formed SVG under a .png name. It has to be refused like the
    // others, even where SDL_image itself can read SVG.
    for (const char* name : {"absent.png", "text.png", "empty.png", "drawing.png"}) {
        SCOPED_TRACE(name);
        log_.lines.clear();
        EXPECT_EQ(Texture::createFromFile(path(name)), nullptr);
        // The total is checked as well as the prefix, so a second line with other wording also
        // fails the test.
        ASSERT_EQ(log_.lines.size(), 1u);
        EXPECT_EQ(log_.startingWith("RENDER: cannot load image \"" + path(name) + "\": "), 1);
    }
}

// A PNG that claims width x height RGBA pixels: signature, IHDR, a few IDAT
// bytes and IEND, with good checksums (65 bytes whatever the size).
std::string pngClaiming(uint32_t width, uint32_t height) {
    // Bit-by-bit form of the checksum PNG uses. The expression 0u - (crc & 1u) is all ones when
    // the low bit is set and zero otherwise, so the polynomial is mixed in without a branch.
    const auto crc32 = [](const std::string& bytes) {
        uint32_t crc = 0xffffffffu;
        for (unsigned char byte : bytes) {
            crc ^= byte;
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    };
    // PNG stores its numbers with the high byte first: 1000000 is 0x000F4240 and becomes the bytes
    // 00 0F 42 40.
    const auto be32 = [](uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    // The length counts the data alone, while the checksum covers type and data. Each chunk
    // therefore adds 12 bytes to its data: 8 + (12 + 13) + (12 + 8) + 12 gives the 65 bytes.
    const auto chunk = [&](const std::string& type, const std::string& data) {
        return be32(static_cast<uint32_t>(data.size())) + type + data + be32(crc32(type + data));
    };
    // The strings with zero bytes need their explicit lengths, as std::string would otherwise stop
    // at the first zero.
    return std::string("\x89PNG\r\n\x1a\n", 8) +
           chunk("IHDR", be32(width) + be32(height) + std::string("\x08\x06\x00\x00\x00", 5)) +
           chunk("IDAT", std::string("\x78\x9c\x63\x00\x00\x00\x01\x00", 8)) + chunk("IEND", "");
}

// The size is read from the header: a picture over the limit is refused
// before its pixels take any memory, from a file and through the cache.
TEST_F(TextureTest, PicturesOverTheSizeLimitAreRefused) {
    // The limit itself is still allowed, and one pixel more on either side is not. The claimed
    // million by million picture would need 4 * 10^12 bytes once decoded.
    const int max = Texture::kMaxSide;
    writePng("widest.png", max, 1, solid(max, 1, kRed));
    writePng("too-wide.png", max + 1, 1, solid(max + 1, 1, kRed));
    writePng("too-high.png", 1, max + 1, solid(1, max + 1, kRed));
    testsupport::spit(path("bomb.png"), pngClaiming(1000000, 1000000));
    // A JPEG frame header claiming 20000 x 20000, three components.
    testsupport::spit(path("bomb.jpg"), std::string("\xFF\xD8\xFF\xE0\x00\x04\x00\x00"
                                                    "\xFF\xC0\x00\x11\x08\x4E\x20\x4E\x20\x03"
                                                    "\x01\x22\x00\x02\x11\x01\x03\x11\x01\xFF\xD9",
                                                    29));
    {
        // The surface borrows this buffer instead of copying it, so the vector must outlive the
        // surface. A row is 8 pixels of 3 bytes, hence the pitch of 24.
        std::vector<uint8_t> rgb(3 * 8 * 8, 200);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgb.data(), 8, 8, 24, 24, SDL_PIXELFORMAT_RGB24);
        ASSERT_EQ(IMG_SaveJPG(s, path("small.jpg").c_str(), 90), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }
    // An ordinary JPEG has to load, otherwise the refusal of bomb.jpg could merely mean that JPEG
    // is not supported.
    RefPtr<Texture> jpeg = Texture::createFromFile(path("small.jpg"));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->getPixelsWide(), 8);
    // The file itself is tiny, so only the size claimed in its header can be the reason for
    // refusing it.
    ASSERT_LT(fs::file_size(path("bomb.png")), 100u);

    RefPtr<Texture> widest = Texture::createFromFile(path("widest.png"));
    ASSERT_TRUE(widest);
    EXPECT_EQ(widest->getPixelsWide(), max);
    for (const char* name : {"too-wide.png", "too-high.png", "bomb.png", "bomb.jpg"}) {
        SCOPED_TRACE(name);
        log_.lines.clear();
        EXPECT_EQ(Texture::createFromFile(path(name)), nullptr);
        EXPECT_EQ(log_.startingWith("RENDER: cannot load image \"" + path(name) + "\": too large"), 1);
        // A new cache and an emptied log show that addImage reports the refusal by itself,
        // whatever the direct load above has logged.
        TextureCache cache;
        log_.lines.clear();
        EXPECT_EQ(cache.addImage(path(name)), nullptr);
        EXPECT_EQ(log_.startingWith("RENDER: cannot load image \"" + path(name) + "\": too large"), 1);
    }
}

// The buffer must hold exactly w * h * 4 bytes: 2 x 3 needs 24, and for 2 x 2 both 15 and 17 miss
// the required 16. A zero side is refused even though its 0 bytes fit the formula.
TEST_F(TextureTest, PixelBuffersMustMatchTheirSize) {
    struct Case {
        int w, h;
        size_t bytes;
        bool ok;
    } cases[] = {{2, 3, 24, true}, {0, 3, 0, false}, {3, -1, 12, false}, {2, 2, 15, false},
                 {2, 2, 17, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h << ", " << c.bytes << " bytes");
        Texture* texture = Texture::createFromPixels(c.w, c.h, std::vector<uint8_t>(c.bytes));
        EXPECT_EQ(texture != nullptr, c.ok);
    }
}

TEST_F(TextureTest, IdsAreUniqueAndWritesBumpTheVersion) {
    RefPtr<Texture> a = Texture::createFromPixels(1, 1, solid(1, 1, kRed));
    RefPtr<Texture> b = Texture::createFromPixels(1, 1, solid(1, 1, kRed));
    EXPECT_NE(a->uniqueId(), b->uniqueId());
    const uint64_t before = a->version();
    a->writablePixels()[0] = 7;
    // Bytes written through the raw pointer go unnoticed by the texture, so whoever writes has to
    // call markChanged afterwards.
    a->markChanged();
    EXPECT_GT(a->version(), before);
    // Two new textures start at the same version, which is why b can be compared with the value
    // read from a.
    EXPECT_EQ(b->version(), before);
}

// Listeners run in the middle of a texture's destruction. One that edits the listener list, or
// frees a second texture and so starts a nested round of calls, must not upset the round in
// progress.
TEST_F(TextureTest, DestroyListenersMayFreeTexturesAndChangeListeners) {
    struct Case {
        const char* name;
        // What the listener does when it first hears of a destruction.
        void (*act)(int self, Texture*& other, int& added);
        int heardAfterRemoval;  // calls to the first listener for the second destruction
    };
    // The lambdas capture nothing, so they convert to plain function pointers, and what they act
    // on comes in through the parameters.
    const Case cases[] = {
        {"removes itself", [](int self, Texture*&, int&) { Texture::removeDestroyListener(self); }, 0},
        {"adds a listener",
         [](int, Texture*&, int& added) { added = Texture::addDestroyListener([](uint64_t) {}); }, 1},
        {"frees another texture",
         [](int, Texture*& other, int&) {
             other->release();
             other = nullptr;
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The outcome is returned as one bool, because a failed EXPECT inside a child process
        // would not reach the parent's results.
        testsupport::expectReturnsTrueInAChild([&c] {
            Texture* first = Texture::createFromPixels(1, 1, std::vector<uint8_t>(4));
            Texture* other = Texture::createFromPixels(1, 1, std::vector<uint8_t>(4));
            Texture* last = Texture::createFromPixels(1, 1, std::vector<uint8_t>(4));
            // Retaining before the pool is emptied leaves each texture with the test's reference
            // alone, so the release calls below destroy them at a known moment.
            for (Texture* t : {first, other, last}) t->retain();
            AutoreleasePool::instance().clear();
            // The ids are read now because the pointers dangle after the release calls.
            const uint64_t firstId = first->uniqueId(), lastId = last->uniqueId();
            int handle = 0, added = 0, heardFirst = 0, heardLast = 0;
            // The handle is captured by reference since it gets its value only after the lambda
            // has been built. Counting up to 1 makes the action run once, for the first texture
            // only.
            handle = Texture::addDestroyListener([&](uint64_t id) {
                if (id == firstId && ++heardFirst == 1) c.act(handle, other, added);
                if (id == lastId) ++heardLast;
            });
            first->release();
            last->release();
            // In the case that removes itself the handle is already gone, so removing it a second
            // time has to be harmless.
            Texture::removeDestroyListener(handle);
            if (added) Texture::removeDestroyListener(added);
            // Null here when the listener has already released it, which prevents a double
            // release.
            if (other) other->release();
            return heardFirst == 1 && heardLast == c.heardAfterRemoval;
        });
    }
}

TEST_F(TextureTest, CacheSharesLoadsAndReportsEachMissingNameOnce) {
    writePng("pic.png", 1, 1, solid(1, 1, kRed));
    TextureCache& cache = *Director::getInstance()->getTextureCache();
    Texture* first = cache.addImage("pic.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.addImage("pic.png"), first);
    EXPECT_EQ(cache.getTextureForKey("pic.png"), first);
    EXPECT_EQ(cache.getTextureForKey("other.png"), nullptr);

    // The two names alternate, so a cache that remembered just the latest missing name would log
    // each of them three times. The size of 1 afterwards shows that failed loads are not counted
    // as entries.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cache.addImage("gone.png"), nullptr);
        EXPECT_EQ(cache.addImage("lost.png"), nullptr);
    }
    EXPECT_EQ(log_.startingWith("RENDER: missing image \"gone.png\""), 1);
    EXPECT_EQ(log_.startingWith("RENDER: missing image \"lost.png\""), 1);
    EXPECT_EQ(cache.size(), 1u);
}

TEST_F(TextureTest, EmptiedCacheKeepsLiveSpritesPictures) {
    writePng("pic.png", 4, 4, solid(4, 4, kRed));
    TextureCache& cache = *Director::getInstance()->getTextureCache();
    RefPtr<Sprite> sprite = Sprite::create("pic.png");
    // Drops the pool's references, so that after the cache is emptied the sprite is what keeps the
    // picture alive.
    AutoreleasePool::instance().clear();
    Texture* held = sprite->getTexture();
    ASSERT_NE(held, nullptr);

    cache.removeAllTextures();
    EXPECT_EQ(cache.size(), 0u);
    // Emptied again in case the cache's reference went through the pool. Only then does the next
    // check prove that the sprite holds its own.
    AutoreleasePool::instance().clear();
    ASSERT_EQ(sprite->getTexture(), held);
    EXPECT_EQ(bytesOf(*held), solid(4, 4, kRed));

    // A later load reads the file again; the sprite keeps what it had.
    writePng("pic.png", 4, 4, solid(4, 4, kBlue));
    Texture* reloaded = cache.addImage("pic.png");
    ASSERT_NE(reloaded, nullptr);
    // Ids are compared along with the pixels: the reload must be a separate texture and not the
    // old one overwritten.
    EXPECT_NE(reloaded->uniqueId(), held->uniqueId());
    EXPECT_EQ(bytesOf(*reloaded), solid(4, 4, kBlue));

    // Drawing proves that the old picture is still usable and not just that the pointer is
    // unchanged. The 4 x 4 sprite centred on (4, 4) covers 2..6, so the sampled pixel lies well
    // inside.
    RefPtr<RenderTexture> rt = RenderTexture::create(8, 8);
    sprite->setPosition(4, 4);
    rt->beginWithClear(kBlack);
    rt->drawNode(sprite.get());
    rt->end();
    EXPECT_EQ(pixelOf(*rt->newImage(), 4, 4), Rgb(255, 0, 0));
}

// --- the SDL renderer ----------------------------------------------------------

TEST(SdlRendererMapping, StretchesDesignUnitsOntoTheOutput) {
    // Each axis is scaled on its own and y is turned over, since design y grows upwards and output
    // y downwards. On a 384 x 512 output, (100, 200) gives x = 100 * 384 / 768 = 50 and y = 512 -
    // 200 * 512 / 1024 = 412.
    struct Case {
        int outW, outH;
        Point in;
        float x, y;
    } cases[] = {
        {768, 1024, {0, 0}, 0, 1024},     {768, 1024, {768, 1024}, 768, 0},
        {384, 512, {100, 200}, 50, 412},  {1536, 1024, {100, 200}, 200, 824},
        {768, 512, {768, 0}, 768, 512},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.outW << " x " << c.outH << " at " << c.in.x << ", "
                                        << c.in.y);
        Offscreen screen(c.outW, c.outH, Size(768, 1024));
        const SDL_FPoint p = screen.renderer->toOutput(c.in);
        EXPECT_FLOAT_EQ(p.x, c.x);
        EXPECT_FLOAT_EQ(p.y, c.y);
    }
}

TEST(SdlRendererBlend, FactorsPickTheSdlMode) {
    // The red has alpha 128 and the background blue is 100. Pairs that fade the background leave
    // 100 * 127 / 255, about 50, and pairs that add to it leave 100. Red is 128 throughout, so the
    // source is weighted by its alpha even for {1, 1}.
    struct Case {
        BlendFunc blend;
        bool textured;
        Rgb expected;  // 50% red over dark blue
    } cases[] = {
        {{770, 771}, false, {128, 0, 50}}, {{770, 1}, false, {128, 0, 100}},
        {{1, 1}, false, {128, 0, 100}},    {{1, 771}, false, {128, 0, 50}},
        {{770, 771}, true, {128, 0, 50}},  {{770, 1}, true, {128, 0, 100}},
        {{1, 1}, true, {128, 0, 100}},     {{774, 0}, true, {128, 0, 50}},
    };
    // White times the tint is the tint, so textured and flat quads can share the same expected
    // colours.
    RefPtr<Texture> white = Texture::createFromPixels(1, 1, solid(1, 1, kWhite));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.blend.src << "/" << c.blend.dst
                                        << (c.textured ? " textured" : " flat"));
        Offscreen screen(10, 10, Size(10, 10));
        screen.renderer->clear({0, 0, 100, 255});
        const Point corners[4] = {{0, 0}, {10, 0}, {0, 10}, {10, 10}};
        screen.renderer->drawQuad(c.textured ? white.get() : nullptr, corners, Rect(0, 0, 1, 1),
                                  {255, 0, 0, 128}, c.blend);
        EXPECT_TRUE(near(screen.at(5, 5), c.expected)) << screen.at(5, 5);
    }
    // There is no fixture here to empty the pool, so the test does it; otherwise the pool's
    // reference would keep the texture alive past the end.
    AutoreleasePool::instance().clear();
}

// Top left red, top right green, bottom left blue, bottom right white.
TEST(SdlRendererQuad, TextureCoordinatesFollowFlipsAndRects) {
    const std::vector<uint8_t> four = {255, 0, 0, 255, 0,   255, 0,   255,
                                       0,   0, 255, 255, 255, 255, 255, 255};
    RefPtr<Texture> texture = Texture::createFromPixels(2, 2, four);
    // The rectangle is in texels with y counted from the top: {1, 0, 1, 1} is the green texel
    // alone, and {0, 1, 2, 1} is the bottom row stretched over the full height, so upper and lower
    // samples agree.
    struct Case {
        const char* name;
        Rect texRect;
        bool flipX, flipY;
        Rgb topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        {"plain", {0, 0, 2, 2}, false, false, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}},
        {"flip x", {0, 0, 2, 2}, true, false, {0, 255, 0}, {255, 0, 0}, {255, 255, 255}, {0, 0, 255}},
        {"flip y", {0, 0, 2, 2}, false, true, {0, 0, 255}, {255, 255, 255}, {255, 0, 0}, {0, 255, 0}},
        {"flip both", {0, 0, 2, 2}, true, true, {255, 255, 255}, {0, 0, 255}, {0, 255, 0}, {255, 0, 0}},
        {"top right texel", {1, 0, 1, 1}, false, false, {0, 255, 0}, {0, 255, 0}, {0, 255, 0}, {0, 255, 0}},
        {"bottom row", {0, 1, 2, 1}, false, false, {0, 0, 255}, {255, 255, 255}, {0, 0, 255}, {255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Offscreen screen(100, 100, Size(100, 100));
        screen.renderer->clear(kBlack);
        // The corners run bottom left, bottom right, top left, top right, because design y points
        // up. The samples below use output pixels, where y points down.
        const Point corners[4] = {{0, 0}, {100, 0}, {0, 100}, {100, 100}};
        screen.renderer->drawQuad(texture.get(), corners, c.texRect, kWhite,
                                  BlendFunc::alphaBlend(), c.flipX, c.flipY);
        // 25 and 75 are the middles of the 50-pixel quadrants, far from the seams where
        // neighbouring texels could mix.
        EXPECT_EQ(screen.at(25, 25), c.topLeft);
        EXPECT_EQ(screen.at(75, 25), c.topRight);
        EXPECT_EQ(screen.at(25, 75), c.bottomLeft);
        EXPECT_EQ(screen.at(75, 75), c.bottomRight);
    }
    texture.reset();
    AutoreleasePool::instance().clear();
}

TEST(SdlRendererUploads, RefreshOnWritesAndGoWithTheirTexture) {
    Offscreen screen(4, 4, Size(4, 4));
    const Point corners[4] = {{0, 0}, {4, 0}, {0, 4}, {4, 4}};
    RefPtr<Texture> texture = Texture::createFromPixels(1, 1, solid(1, 1, kRed));
    // Leaves the RefPtr as the owner, so that the reset at the end really destroys the texture.
    AutoreleasePool::instance().clear();

    screen.renderer->drawQuad(texture.get(), corners, Rect(0, 0, 1, 1), kWhite, {});
    EXPECT_EQ(screen.at(2, 2), Rgb(255, 0, 0));
    EXPECT_EQ(screen.renderer->uploadedTextureCount(), 1u);

    const std::vector<uint8_t> green = solid(1, 1, kGreen);
    std::memcpy(texture->writablePixels(), green.data(), green.size());
    // The raised version is what can tell the renderer that its uploaded copy is out of date; the
    // pointer and id are the same as before.
    texture->markChanged();
    screen.renderer->drawQuad(texture.get(), corners, Rect(0, 0, 1, 1), kWhite, {});
    EXPECT_EQ(screen.at(2, 2), Rgb(0, 255, 0));
    // Still one upload: the changed picture takes the place of the old copy instead of being added
    // beside it.
    EXPECT_EQ(screen.renderer->uploadedTextureCount(), 1u);

    texture.reset();
    // No draw happens in between, so the upload has to go when the texture is destroyed and not at
    // the next use.
    EXPECT_EQ(screen.renderer->uploadedTextureCount(), 0u);
}

// A 200 x 40 sprite, left half white and right half grey, tinted red and
// turned 90 degrees clockwise, drawn on a half-size output.
TEST_F(RenderTest, SdlRendererDrawsATintedRotatedSprite) {
    std::vector<uint8_t> rgba = solid(200, 40, kWhite);
    // k stops at 3, so the alpha of the grey half stays 255. Under the red tint, grey 128 becomes
    // (128, 0, 0) and white becomes pure red.
    for (int y = 0; y < 40; ++y)
        for (int x = 100; x < 200; ++x)
            for (int k = 0; k < 3; ++k) rgba[(y * 200 + x) * 4 + k] = 128;
    RefPtr<Sprite> sprite = Sprite::createWithTexture(Texture::createFromPixels(200, 40, rgba));
    sprite->setPosition(300, 700);
    sprite->setRotation(90);
    sprite->setColor({255, 0, 0});

    Offscreen screen(384, 512, Size(768, 1024));
    screen.renderer->clear({0, 0, 80, 255});
    sprite->visit(*screen.renderer, Transform::identity(), 255, Color3B::white());

    // Design (x, y) lands on output pixel (x / 2, (1024 - y) / 2).
    const auto at = [&](float x, float y) {
        return screen.at(static_cast<int>(x / 2), static_cast<int>((1024 - y) / 2));
    };
    // Centred on (300, 700), the turned sprite covers x 280..320 and y 600..800. The sample at y
    // 760 lands on output row (1024 - 760) / 2 = 132, in the white half; y 640 is in the grey half
    // and y 820 just past the end.
    EXPECT_EQ(at(300, 760), Rgb(255, 0, 0));  // the picture's left end now points up
    EXPECT_TRUE(near(at(300, 640), {128, 0, 0})) << at(300, 640);
    EXPECT_EQ(at(230, 700), Rgb(0, 0, 80));   // where the unturned sprite would be
    EXPECT_EQ(at(300, 820), Rgb(0, 0, 80));
}

// --- render textures ------------------------------------------------------------

using RenderTextureTest = RenderTest;

TEST_F(RenderTextureTest, SizesThatCannotHoldPixelsGiveNull) {
    // One bad side is enough, whether zero or negative, and it may be either of the two.
    for (auto [w, h] : {std::pair{0, 10}, {10, 0}, {-5, 5}, {5, -5}}) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        EXPECT_EQ(RenderTexture::create(w, h), nullptr);
    }
    RenderTexture* rt = RenderTexture::create(3, 2);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->getContentSize(), Size(3, 2));
    // The picture can be read back before anything has been drawn, and it already has its full 24
    // bytes.
    EXPECT_EQ(rt->newImage()->rgba.size(), 3u * 2 * 4);
}

TEST_F(RenderTextureTest, SavedFrameIsUprightRgbAtFullSize) {
    RefPtr<RenderTexture> rt = RenderTexture::create(768, 1024);
    ASSERT_TRUE(rt);
    LayerColor* layer = LayerColor::create(kWhite, 768, 1024);
    LayerColor* square = LayerColor::create(kRed, 100, 100);
    // The square spans engine y 904..1004, which is image rows 20..119. That makes (70, 70) red,
    // while the mirrored row 954 stays white; a file saved upside down would swap the two.
    square->setPosition(20, 1024 - 120);  // near the top left
    layer->addChild(square);
    Sprite* sprite = Sprite::createWithTexture(Texture::createFromPixels(64, 64, solid(64, 64, kBlue)));
    sprite->setPosition(600, 100);  // near the bottom right
    layer->addChild(sprite);

    rt->begin();
    rt->drawNode(layer);
    rt->end();
    const std::string file = path("frame.png");
    ASSERT_TRUE(rt->saveToFile(file));

    SDL_Surface* read = IMG_Load(file.c_str());
    ASSERT_NE(read, nullptr) << IMG_GetError();
    EXPECT_EQ(read->w, 768);
    EXPECT_EQ(read->h, 1024);
    // Three bytes per pixel and no alpha mask: the file is plain RGB although the render texture
    // holds RGBA.
    EXPECT_EQ(read->format->BytesPerPixel, 3);
    EXPECT_EQ(read->format->Amask, 0u);
    EXPECT_EQ(pixelOf(read, 70, 70), Rgb(255, 0, 0));
    EXPECT_EQ(pixelOf(read, 10, 10), Rgb(255, 255, 255));
    EXPECT_EQ(pixelOf(read, 70, 1024 - 70), Rgb(255, 255, 255));
    // The sprite is placed by its centre and covers x 568..632, so engine y 100 is image row 924.
    EXPECT_EQ(pixelOf(read, 600, 1024 - 100), Rgb(0, 0, 255));
    EXPECT_EQ(pixelOf(read, 600, 100), Rgb(255, 255, 255));
    SDL_FreeSurface(read);
}

TEST_F(RenderTextureTest, SavingDropsAlphaWithoutBlending) {
    RefPtr<RenderTexture> rt = RenderTexture::create(4, 4);
    // A colour under alpha 0 is the strictest case: blending would wipe it out completely, while
    // dropping alpha leaves 10, 200, 30.
    rt->beginWithClear({10, 200, 30, 0});
    rt->end();
    const std::unique_ptr<Image> image = rt->newImage();
    EXPECT_EQ(image->rgba[3], 0);  // the read back keeps alpha
    ASSERT_TRUE(image->saveToFileRGB(path("clear.png")));
    SDL_Surface* read = IMG_Load(path("clear.png").c_str());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(pixelOf(read, 1, 1), Rgb(10, 200, 30));
    SDL_FreeSurface(read);
}

TEST_F(RenderTextureTest, FailedSavesReturnFalse) {
    RefPtr<RenderTexture> rt = RenderTexture::create(64, 64);
    // The limit of 40 bytes lies past the signature and header chunk (8 + 25 = 33) but short of a
    // complete PNG, so the save begins and then breaks off. On Linux, writes to /dev/full fail for
    // lack of space.
    struct Case {
        const char* name;
        std::string target;
        rlim_t sizeLimit;  // 0: none; else writes past it fail as on a full disk
    } cases[] = {
        {"missing folder", path("no/such/folder/shot.png"), 0},
        {"a folder", folder_.path().string(), 0},
        {"a full device", "/dev/full", 0},
        {"a disk that fills part-way", path("cut.png"), 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log_.lines.clear();
        {
            // The optional sits in an inner block so that the limit is lifted before the log is
            // checked and the next case starts.
            std::optional<testsupport::FileSizeLimit> limit;
            if (c.sizeLimit) limit.emplace(c.sizeLimit);
            EXPECT_FALSE(rt->saveToFile(c.target));
        }
        EXPECT_EQ(log_.startingWith("RENDER: cannot save \"" + c.target + "\""), 1);
    }
    EXPECT_TRUE(fs::is_character_file("/dev/full")) << "a device is written, never replaced";
    EXPECT_FALSE(fs::exists(path("cut.png"))) << "no cut-off picture is left behind";
    // An image without pixels is refused before a file is created.
    EXPECT_FALSE(Image{}.saveToFileRGB(path("empty.png")));
    EXPECT_FALSE(fs::exists(path("empty.png")));
}

// A 10 x 10 red square at (50, 60) in a parent that is moved, scaled and
// ordered below its siblings: only the square's own placement counts.
TEST_F(RenderTextureTest, DrawNodeUsesOnlyTheNodesOwnTransform) {
    // The parent's offset and scale and both z orders are there to be ignored. If they counted,
    // the square would cover x 120..140 and y 140..160, whose centre (130, 150) is checked last.
    RefPtr<Node> root = Node::create();
    Node* parent = Node::create();
    parent->setPosition(20, 20);
    parent->setScale(2);
    root->addChild(parent, -5);
    LayerColor* square = LayerColor::create(kRed, 10, 10);
    square->setPosition(50, 60);
    parent->addChild(square, 3);

    RefPtr<RenderTexture> rt = RenderTexture::create(200, 200);
    rt->beginWithClear(kBlack);
    rt->drawNode(square);
    rt->end();
    const std::unique_ptr<Image> image = rt->newImage();
    // Pixel rows of the image count from the top: engine y maps to 200 - y.
    EXPECT_EQ(pixelOf(*image, 55, 200 - 65), Rgb(255, 0, 0));
    // The square covers x 50..60 and y 60..70, so image rows 130..139. This is its bottom left
    // pixel, at row 139; the next two checks lie one pixel beyond its left and top edges.
    EXPECT_EQ(pixelOf(*image, 50, 200 - 60 - 1), Rgb(255, 0, 0));
    EXPECT_EQ(pixelOf(*image, 49, 200 - 65), Rgb(0, 0, 0));
    EXPECT_EQ(pixelOf(*image, 55, 200 - 71), Rgb(0, 0, 0));
    EXPECT_EQ(pixelOf(*image, 130, 200 - 150), Rgb(0, 0, 0));  // where the world would put it
}

TEST_F(RenderTextureTest, ZeroScaledOrHiddenNodesDrawNothing) {
    struct Case {
        const char* name;
        float scaleX, scaleY;
        bool visible;
    } cases[] = {{"zero x", 0, 1, true},
                 {"zero y", 1, 0, true},
                 {"zero both", 0, 0, true},
                 {"hidden", 1, 1, false}};
    // The whole picture is compared, so a quad squashed to a line cannot leave a stray pixel
    // unnoticed. At full scale the sprite would cover 12..20 on both axes.
    const std::vector<uint8_t> blank = solid(32, 32, kBlack);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Sprite> sprite =
            Sprite::createWithTexture(Texture::createFromPixels(8, 8, solid(8, 8, kWhite)));
        sprite->setPosition(16, 16);
        sprite->setScale(c.scaleX, c.scaleY);
        sprite->setVisible(c.visible);
        RefPtr<RenderTexture> rt = RenderTexture::create(32, 32);
        rt->beginWithClear(kBlack);
        rt->drawNode(sprite.get());
        rt->end();
        EXPECT_EQ(rt->newImage()->rgba, blank);
    }
}

// The render texture shown as a node: its picture upright at the node's place.
TEST_F(RenderTextureTest, ShowsItsPictureAsANode) {
    RefPtr<RenderTexture> inner = RenderTexture::create(16, 16);
    LayerColor* topHalf = LayerColor::create(kGreen, 16, 8);
    topHalf->setPosition(0, 8);
    inner->beginWithClear(kRed);
    inner->drawNode(topHalf);
    inner->end();
    // By the time end returns, the texture shown by the node holds the same bytes as the read
    // back.
    EXPECT_EQ(bytesOf(*inner->getTexture()), inner->newImage()->rgba);

    inner->setPosition(32, 32);  // anchored at its centre: covers 24..40
    RefPtr<RenderTexture> outer = RenderTexture::create(64, 64);
    outer->beginWithClear(kBlack);
    outer->drawNode(inner.get());
    outer->end();
    const std::unique_ptr<Image> image = outer->newImage();
    // Engine y 36 is in the upper half (32..40), so green, and y 28 in the lower half (24..32), so
    // red. Swapped colours would mean the picture is shown upside down.
    EXPECT_EQ(pixelOf(*image, 32, 64 - 36), Rgb(0, 255, 0));
    EXPECT_EQ(pixelOf(*image, 32, 64 - 28), Rgb(255, 0, 0));
    EXPECT_EQ(pixelOf(*image, 20, 64 - 32), Rgb(0, 0, 0));

    // Drawing again after end refreshes the shown picture.
    inner->beginWithClear(kBlue);
    inner->end();
    outer->beginWithClear(kBlack);
    outer->drawNode(inner.get());
    outer->end();
    // Outer has already drawn the inner texture once, so a stale copy would still show green at
    // this spot.
    EXPECT_EQ(pixelOf(*outer->newImage(), 32, 64 - 36), Rgb(0, 0, 255));
}

TEST_F(RenderTextureTest, ClearSetsEveryChannel) {
    RefPtr<RenderTexture> rt = RenderTexture::create(3, 3);
    // The same target is cleared three times, ending with all zeros. A clear that blended would
    // leave the earlier colour in place, since a source with alpha 0 adds nothing.
    for (Color4B c : {Color4B{1, 2, 3, 4}, Color4B{250, 0, 128, 255}, Color4B{0, 0, 0, 0}}) {
        rt->beginWithClear(c);
        rt->end();
        EXPECT_EQ(rt->newImage()->rgba, solid(3, 3, c));
    }
}

}  // namespace
