// Sprites from picture files, missing pictures, picture swaps, and what
// sprites and colour layers hand to the renderer.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/platform/FileUtils.h"
#include "tests/engine/TestSupport.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Follows sprites and colour layers from PNG files on disk to the triangles a renderer receives.
// The fixture writes two pictures into a temporary folder and points FileUtils at it before the
// director starts, so tests load them by bare file name. Drawing tests visit a node with an
// identity transform, and RecordingRenderer copies what it is handed, so positions, texture
// coordinates and colours can be compared as plain numbers after the visit returns.
struct DrawCall {
    const Texture* texture;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

class RecordingRenderer : public Renderer {
public:
    void clear(Color4B) override {}
    void drawTriangles(const Texture* texture, const Vertex* v, int n, const int* idx, int ni,
                       BlendFunc) override {
        // Copies both arrays, since the pointers are the caller's and need not stay valid after
        // this call.
        calls.push_back({texture, std::vector<Vertex>(v, v + n), std::vector<int>(idx, idx + ni)});
    }
    // One entry per drawTriangles call, in drawing order. clear() leaves the list alone, so a test
    // that loops over cases makes a new renderer for each.
    std::vector<DrawCall> calls;
};

void writePng(const fs::path& path, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // A fatal assertion needs a function that returns void, and it leaves only this helper, not
    // the SetUp that called it.
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 255));
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

class SpriteTest : public testsupport::FreshDirector {
protected:
    void SetUp() override {
        // The four side lengths all differ, so a swapped width and height or a size left over from
        // the other picture shows up.
        writePng(folder.path() / "wide.png", 64, 32);
        writePng(folder.path() / "tall.png", 16, 48);
        // Drops the singleton an earlier test may have used; the new one has its assets path
        // before the base SetUp runs.
        FileUtils::resetInstance();
        FileUtils::instance().setAssetsPath(folder.path().string());
        FreshDirector::SetUp();
    }
    void TearDown() override {
        // Takes things down in the reverse order of SetUp, so the path into this test's folder
        // does not carry over to the next test.
        FreshDirector::TearDown();
        FileUtils::resetInstance();
    }

    testsupport::TempFolder folder{"sprite-test"};
    testsupport::LogCapture logs;
};

TEST_F(SpriteTest, TakesThePicturesSizeFromTheFile) {
    Sprite* s = Sprite::create("wide.png");
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->getTexture(), nullptr);
    EXPECT_EQ(s->getContentSize(), Size(64, 32));
    EXPECT_EQ(s->getTextureRect(), Rect(0, 0, 64, 32));
    EXPECT_EQ(s->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(Sprite::create("wide.png")->getTexture(), s->getTexture()) << "through the cache";
}

TEST_F(SpriteTest, MissingPictureGivesAnEmptySpriteAndOneLogLine) {
    // Asks three times for the same missing name: every try must give a usable empty sprite, but
    // only the first may log.
    for (int i = 0; i < 3; ++i) {
        Sprite* s = Sprite::create("absent.png");
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getTexture(), nullptr);
        EXPECT_EQ(s->getContentSize(), Size(0, 0));
    }
    Sprite::create("also-absent.png");
    // The quotes in the pattern matter. Without them the line about also-absent.png would match
    // too and the count would be 2.
    EXPECT_EQ(logs.mentioning("\"absent.png\""), 1);
    EXPECT_EQ(logs.mentioning("also-absent.png"), 1);

    RecordingRenderer renderer;
    Sprite::create("absent.png")->visit(renderer, Transform::identity(), 255, Color3B::white());
    EXPECT_TRUE(renderer.calls.empty());
}

TEST_F(SpriteTest, SetTextureKeepsPlacementAndTintAndTakesTheNewSize) {
    Sprite* s = Sprite::create("wide.png");
    s->setPosition(Point(10, 20));
    s->setScale(2.0f, -1.5f);
    s->setRotation(33);
    s->setColor(Color3B(10, 20, 30));
    s->setOpacity(99);
    s->setFlippedX(true);
    struct Case {
        const char* file;
        Size size;
    };
    // The properties are set once, before the loop, and must survive all three swaps. The middle
    // case drops the size to zero, and the last shows that it comes back from there.
    const Case cases[] = {{"tall.png", {16, 48}}, {"absent.png", {0, 0}}, {"wide.png", {64, 32}}};
    for (const Case& c : cases) {
        s->setTexture(std::string(c.file));
        EXPECT_EQ(s->getContentSize(), c.size) << c.file;
        EXPECT_EQ(s->getTextureRect(), Rect(0, 0, c.size.width, c.size.height)) << c.file;
        EXPECT_EQ(s->getPosition(), Point(10, 20)) << c.file;
        EXPECT_EQ(s->getScaleX(), 2.0f);
        EXPECT_EQ(s->getScaleY(), -1.5f);
        EXPECT_EQ(s->getRotation(), 33.0f);
        EXPECT_EQ(s->getColor(), Color3B(10, 20, 30));
        EXPECT_EQ(s->getOpacity(), 99);
        EXPECT_TRUE(s->isFlippedX());
    }
}

TEST_F(SpriteTest, DrawsOneQuadWithItsTransformAndDisplayedColour) {
    Node* parent = Node::create();
    // Without the two cascade flags the parent's opacity and colour would stay its own and not
    // reach the sprite.
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 128, 0));
    Sprite* s = Sprite::create("wide.png");
    s->setPosition(Point(100, 100));
    s->setColor(Color3B(255, 255, 100));
    parent->addChild(s);

    RecordingRenderer renderer;
    parent->visit(renderer, Transform::identity(), 255, Color3B::white());
    ASSERT_EQ(renderer.calls.size(), 1u);
    const DrawCall& call = renderer.calls[0];
    EXPECT_EQ(call.texture, s->getTexture());
    ASSERT_EQ(call.vertices.size(), 4u);
    // The sprite is anchored at its centre, so the 64 by 32 picture reaches 32 and 16 to each side
    // of (100, 100): 100 - 32 = 68 and 100 - 16 = 84.
    EXPECT_EQ(call.vertices[0].position, Point(68, 84));    // bottom left
    EXPECT_EQ(call.vertices[3].position, Point(132, 116));  // top right
    // Tints multiply per channel: 255 * 255 / 255 = 255, 128 * 255 / 255 = 128, 0 * 100 / 255 = 0.
    // The parent's opacity 128 over the sprite's 255 gives alpha 128.
    for (const Vertex& v : call.vertices) EXPECT_EQ(v.color, Color4B(255, 128, 0, 128));
}

TEST_F(SpriteTest, FlipsChangeThePictureNotThePlace) {
    struct Case {
        bool flipX, flipY;
        float u, v;  // at the bottom-left corner
    };
    // Unflipped, the bottom-left corner samples u 0, v 1, because v runs down the picture. A flip
    // swaps 0 and 1 on its own axis only.
    const Case cases[] = {{false, false, 0, 1}, {true, false, 1, 1}, {false, true, 0, 0},
                          {true, true, 1, 0}};
    for (const Case& c : cases) {
        Sprite* s = Sprite::create("wide.png");
        s->setFlippedX(c.flipX);
        s->setFlippedY(c.flipY);
        EXPECT_EQ(s->getBoundingBox(), Rect(-32, -16, 64, 32));
        RecordingRenderer renderer;
        s->visit(renderer, Transform::identity(), 255, Color3B::white());
        ASSERT_EQ(renderer.calls.size(), 1u);
        const Vertex& bottomLeft = renderer.calls[0].vertices[0];
        EXPECT_EQ(bottomLeft.position, Point(-32, -16));
        EXPECT_FLOAT_EQ(bottomLeft.u, c.u) << c.flipX << c.flipY;
        EXPECT_FLOAT_EQ(bottomLeft.v, c.v) << c.flipX << c.flipY;
    }
}

TEST_F(SpriteTest, TextureRectSelectsPartOfThePicture) {
    Sprite* s = Sprite::create("wide.png");
    // The rect is measured from the picture's top left. Its left edge is u = 32 / 64 = 0.5, its
    // right edge 64 / 64 = 1, and its bottom v = 16 / 32 = 0.5; measured from the bottom, that
    // last value would be 1.
    s->setTextureRect(Rect(32, 0, 32, 16));
    EXPECT_EQ(s->getContentSize(), Size(32, 16));
    RecordingRenderer renderer;
    s->visit(renderer, Transform::identity(), 255, Color3B::white());
    ASSERT_EQ(renderer.calls.size(), 1u);
    EXPECT_FLOAT_EQ(renderer.calls[0].vertices[0].u, 0.5f);
    EXPECT_FLOAT_EQ(renderer.calls[0].vertices[3].u, 1.0f);
    EXPECT_FLOAT_EQ(renderer.calls[0].vertices[0].v, 0.5f);
}

TEST_F(SpriteTest, SpriteKeepsItsPictureWhenTheCacheEmpties) {
    Sprite* s = Sprite::create("wide.png");
    // The sprite has no parent, so this reference holds it through step(). The texture is then
    // held by the sprite alone, which is what the test is about.
    RefPtr<Sprite> keep(s);
    director->getTextureCache()->removeAllTextures();
    step();
    ASSERT_NE(s->getTexture(), nullptr);
    EXPECT_EQ(s->getTexture()->getPixelsWide(), 64);
}

TEST_F(SpriteTest, ColourLayerFillsItsContentWithTwoUntexturedTriangles) {
    struct Case {
        uint8_t colourAlpha, opacity, parentOpacity, expectedAlpha;
    };
    // The three alphas multiply: 128 * 128 / 255 is 64 after rounding. The last case, opacity 0,
    // must issue no draw call at all.
    const Case cases[] = {
        {255, 255, 255, 255}, {128, 255, 255, 128}, {255, 128, 255, 128},
        {128, 128, 255, 64},  {255, 255, 128, 128}, {255, 0, 255, 0},
    };
    for (const Case& c : cases) {
        Node* parent = Node::create();
        parent->setCascadeOpacityEnabled(true);
        parent->setOpacity(c.parentOpacity);
        LayerColor* layer = LayerColor::create(Color4B(10, 20, 30, c.colourAlpha), 200, 100);
        layer->setOpacity(c.opacity);
        layer->setPosition(Point(5, 6));
        parent->addChild(layer);
        RecordingRenderer renderer;
        parent->visit(renderer, Transform::identity(), 255, Color3B::white());
        if (c.expectedAlpha == 0) {
            EXPECT_TRUE(renderer.calls.empty());
            continue;
        }
        ASSERT_EQ(renderer.calls.size(), 1u);
        const DrawCall& call = renderer.calls[0];
        EXPECT_EQ(call.texture, nullptr);
        EXPECT_EQ(call.indices.size(), 6u);
        EXPECT_EQ(call.vertices.front().position, Point(5, 6));
        // The position is the layer's bottom-left corner, not its centre: 5 + 200 = 205 and 6 +
        // 100 = 106.
        EXPECT_EQ(call.vertices.back().position, Point(205, 106));
        for (const Vertex& v : call.vertices)
            EXPECT_EQ(v.color, Color4B(10, 20, 30, c.expectedAlpha)) << int(c.colourAlpha) << "/"
                                                                     << int(c.opacity);
    }
    LayerColor* full = LayerColor::create(Color4B(0, 0, 0, 255));
    EXPECT_EQ(full->getContentSize(), Size(768, 1024));
}

}  // namespace
