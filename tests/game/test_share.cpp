// The screenshot share: the picture read back from "Image_Save.png" (size,
// RGB without alpha, upright, without the hidden controls), the running
// scene's scale around it, the host request, and the failures that must not
// reach the host.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "screens/ShareScreenshot.h"
#include "tests/engine/TestSupport.h"
#include "screens/TitleScreen.h"

namespace {

// A PNG as read back by SDL2_image.
struct Picture {
    bool loaded = false;
    int width = 0, height = 0;
    int bytesPerPixel = 0;
    bool hasAlpha = true;
    std::vector<uint8_t> rgba;  // converted, top row first

    static Picture load(const std::string& path) {
        Picture p;
        SDL_Surface* file = IMG_Load(path.c_str());
        if (!file) return p;
        p.loaded = true;
        p.width = file->w;
        p.height = file->h;
        p.bytesPerPixel = file->format->BytesPerPixel;
        p.hasAlpha = file->format->Amask != 0 || SDL_ISPIXELFORMAT_ALPHA(file->format->format);
        if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(file, SDL_PIXELFORMAT_RGBA32, 0)) {
            p.rgba.resize(static_cast<size_t>(p.width) * p.height * 4);
            for (int y = 0; y < p.height; ++y)
                std::memcpy(
                    &p.rgba[static_cast<size_t>(y) * p.width * 4],
                    static_cast<uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(p.width) * 4);
            SDL_FreeSurface(rgba);
        }
        SDL_FreeSurface(file);
        return p;
    }

    // Colour of the pixel at column x, row y counted from the top, as 0xRRGGBB.
    uint32_t at(int x, int y) const {
        const uint8_t* px = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return (uint32_t(px[0]) << 16) | (uint32_t(px[1]) << 8) | px[2];
    }
};

// Colour type byte of a PNG's header chunk (2: RGB, 6: RGBA).
int pngColourType(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> head(26);
    if (!in.read(head.data(), static_cast<std::streamsize>(head.size()))) return -1;
    return static_cast<unsigned char>(head[25]);
}

class ShareTest : public ScreenTest {
protected:
    static std::string picturePath() {
        return engine::FileUtils::instance().getWritablePath() + kShareImageFile;
    }
    TitleScreen* title() { return screen<TitleScreen>(); }

    // A title screen shared at 3.5 s, after its logo has settled.
    void shareTitle() {
        show(TitleScreen::scene());
        at(3.5);
        tap(onScreen(724, 1079));
    }

    // Where a layer point of the title lands in the picture (the layer's own
    // placement only), as (column, row from the top).
    static engine::Point inPicture(float x, float y) { return onScreen(x, y); }
};

constexpr uint32_t kTitleBackground = 0xFFE3F1;
constexpr uint32_t kLogo = 0xEC407A;

TEST_F(ShareTest, TitlePictureIsAnUprightRgbScreenWithoutItsControls) {
    shareTitle();
    ASSERT_EQ(logged("share"), 1);

    const Picture picture = Picture::load(picturePath());
    ASSERT_TRUE(picture.loaded) << IMG_GetError();
    EXPECT_EQ(picture.width, 768);
    EXPECT_EQ(picture.height, 1024);
    EXPECT_EQ(picture.bytesPerPixel, 3);
    EXPECT_FALSE(picture.hasAlpha);
    EXPECT_EQ(pngColourType(picturePath()), 2);

    // The logo near the top lands in the top rows, not in the mirrored ones.
    const engine::Point logo = inPicture(120, 969);
    EXPECT_EQ(picture.at(int(logo.x), int(logo.y)), kLogo);
    EXPECT_EQ(picture.at(int(logo.x), 1023 - int(logo.y)), kTitleBackground);

    // The hidden controls are not in it: the background shows where they are.
    struct Control {
        const char* name;
        engine::Point layerPoint;
    };
    const Control controls[] = {
        {"share", {724, 1079}}, {"voice", {723, 746}}, {"music", {722, 861}},
        {"more", {723, 969}},   {"play", {140, 393}},
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(c.name);
        const engine::Point p = inPicture(c.layerPoint.x, c.layerPoint.y);
        EXPECT_EQ(picture.at(int(p.x), int(p.y)), kTitleBackground);
    }

    // ... and they are back right after.
    TitleScreen* t = title();
    for (engine::Node* node :
         {static_cast<engine::Node*>(t->moreItem), static_cast<engine::Node*>(t->soundItem),
          static_cast<engine::Node*>(t->vocalSprite), static_cast<engine::Node*>(t->playMenu),
          static_cast<engine::Node*>(t->shareSprite), static_cast<engine::Node*>(t->soundMenu)})
        EXPECT_TRUE(node->isVisible());

    const std::vector<engine::HostCall> expected = {{"SaveImageAndroidJNI", "Image_Save.png", ""}};
    EXPECT_EQ(rt().hostServices().calls(), expected);
    EXPECT_EQ(logged("Image Captured Successfully"), 0) << "the title's share logs only \"share\"";
}

TEST_F(ShareTest, EveryShareOverwritesThePicture) {
    {
        std::ofstream stale(engine::FileUtils::instance().getWritablePath() + kShareImageFile);
        stale << "not a picture";
    }
    shareTitle();
    const Picture picture = Picture::load(picturePath());
    ASSERT_TRUE(picture.loaded);
    EXPECT_EQ(picture.width, 768);
}

TEST_F(ShareTest, TitleShareLeavesTheSceneAtTheHostsScale) {
    struct ScaleCase {
        float scalePixels;
        float sceneScaleAfter;
    };
    const ScaleCase cases[] = {{100.0f, 1.0f}, {90.0f, 0.9f}, {76.0f, 0.76f}};
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "ScalePixels " << c.scalePixels);
        start();
        ScalePixels = c.scalePixels;
        shareTitle();
        ASSERT_EQ(logged("share"), 1);
        EXPECT_FLOAT_EQ(rt().runningScene()->getScaleY(), c.sceneScaleAfter);
    }
}

TEST_F(ShareTest, OnlyTheTitleVariantEmptiesTheTextureCache) {
    for (bool titleVariant : {true, false}) {
        SCOPED_TRACE(titleVariant ? "title" : "other");
        start();
        show(TitleScreen::scene());
        at(1.0);
        engine::TextureCache* cache = engine::Director::getInstance()->getTextureCache();
        ASSERT_GT(cache->size(), 0u);
        Share_Screenshot(title(), titleVariant);
        EXPECT_EQ(cache->size() == 0, titleVariant);
    }
}

// A scene of two coloured bands, squeezed from its top as the host does.
engine::Scene* bandedScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::LayerColor* top = engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 768, 50);
    top->setPosition(0, 974);
    engine::LayerColor* bottom =
        engine::LayerColor::create(engine::Color4B(0, 0, 255, 255), 768, 50);
    scene->addChild(top);
    scene->addChild(bottom);
    scene->setAnchorPoint(engine::Point(0.5f, 1.0f));
    scene->setScaleY(0.9f);
    return scene;
}

TEST_F(ShareTest, SceneVariantDrawsTheSceneUnsqueezedAndRestoresItsScale) {
    engine::Scene* scene = bandedScene();
    show(scene);
    at(0.5);
    Share_Screenshot(scene, false);

    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.9f);
    const Picture picture = Picture::load(picturePath());
    ASSERT_TRUE(picture.loaded);
    EXPECT_EQ(picture.at(384, 10), 0xFF0000u);
    EXPECT_EQ(picture.at(384, 1013), 0x0000FFu) << "squeezed, the bottom band would be missing";

    std::vector<std::string> order;
    for (const auto& [time, line] : trace_)
        if (line == "log Image Captured Successfully" || line.rfind("host ", 0) == 0)
            order.push_back(line);
    const std::vector<std::string> expected = {"log Image Captured Successfully",
                                               "host SaveImageAndroidJNI Image_Save.png"};
    EXPECT_EQ(order, expected);
}

TEST_F(ShareTest, ALaterShareShowsNothingOfTheEarlierPicture) {
    engine::Scene* banded = bandedScene();
    show(banded);
    at(0.5);
    ASSERT_TRUE(Share_Screenshot(banded, false));
    rt().step(1);  // the frame's end frees the share's render texture

    engine::Scene* empty = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(empty);
    rt().step(1);
    ASSERT_TRUE(Share_Screenshot(empty, false));
    const Picture picture = Picture::load(picturePath());
    ASSERT_TRUE(picture.loaded);
    for (int row : {10, 512, 1013}) EXPECT_EQ(picture.at(384, row), 0x000000u) << row;
}

TEST_F(ShareTest, FailedWriteIsReportedAndNotShared) {
    struct FailureCase {
        const char* name;
        bool titleVariant;
        float scalePixels;
        float sceneScaleAfter;
        bool noTexture;  // a window too small for a render texture
        bool fullDisk;   // else the writable folder cannot be made
        const char* report;
    };
    const FailureCase cases[] = {
        {"title", true, 90.0f, 0.9f, false, false, "SHARE: cannot write the picture"},
        {"scene", false, 100.0f, 0.9f, false, false, "SHARE: cannot write the picture"},
        {"title, disk full", true, 90.0f, 0.9f, false, true, "SHARE: cannot write the picture"},
        {"scene, disk full", false, 100.0f, 0.9f, false, true, "SHARE: cannot write the picture"},
        {"no render texture", false, 100.0f, 0.9f, true, false,
         "SHARE: cannot make the render texture"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        ScalePixels = c.scalePixels;
        std::optional<testsupport::FileSizeLimit> diskFull;
        if (c.fullDisk) {
            diskFull.emplace(100);  // the picture is cut off after 100 bytes
        } else {
            // A writable folder that cannot be created: a regular file stands in its way.
            const std::string blocker = rt().writablePath() + "not-a-folder";
            std::ofstream(blocker) << "x";
            engine::FileUtils::instance().setWritablePath(blocker);
        }

        if (c.titleVariant) {
            show(TitleScreen::scene());
            at(3.5);
            tap(onScreen(724, 1079));
            ASSERT_EQ(logged("share"), 1);
            for (engine::Node* node : {static_cast<engine::Node*>(title()->shareSprite),
                                       static_cast<engine::Node*>(title()->playMenu)})
                EXPECT_TRUE(node->isVisible());
        } else {
            engine::Scene* scene = bandedScene();
            show(scene);
            at(0.5);
            engine::View* view = engine::Director::getInstance()->getOpenGLView();
            if (c.noTexture) view->setDesignResolutionSize(0.5f, 0.5f, engine::ResolutionPolicy::ExactFit);
            EXPECT_FALSE(Share_Screenshot(scene, false));
            view->setDesignResolutionSize(768, 1024, engine::ResolutionPolicy::ExactFit);
        }
        EXPECT_EQ(hostCalls("SaveImageAndroidJNI"), 0);
        EXPECT_EQ(logged("Image Captured Successfully"), 0);
        bool reported = false;
        for (const std::string& line : rt().logLines())
            if (line.rfind(c.report, 0) == 0) reported = true;
        EXPECT_TRUE(reported);
        EXPECT_FLOAT_EQ(rt().runningScene()->getScaleY(), c.sceneScaleAfter);
        diskFull.reset();
        EXPECT_FALSE(std::filesystem::exists(rt().writablePath() + "Image_Save.png"));
    }
}

}  // namespace
