// The whole road of one play, with real touches only: launch, title, level
// screen, style select, style 3 traced stroke by stroke to its finish, the
// hair tinted, ornaments placed, dragged, enlarged and turned, the picture
// shared (read back from the writable folder: the tint and an ornament are in
// it), and the level button back to the style select.
#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "DecorFixture.h"

namespace {

using engine::Point;

// The RGB of the view pixel (x, y) of a saved PNG; {-1, -1, -1} when unreadable.
std::array<int, 3> pixelOf(const std::string& path, Point view) {
    std::array<int, 3> rgb = {-1, -1, -1};
    SDL_Surface* file = IMG_Load(path.c_str());
    if (!file) return rgb;
    if (SDL_Surface* s = SDL_ConvertSurfaceFormat(file, SDL_PIXELFORMAT_RGBA32, 0)) {
        const int x = static_cast<int>(view.x), y = static_cast<int>(view.y);
        if (x >= 0 && y >= 0 && x < s->w && y < s->h) {
            const auto* px = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
            rgb = {px[0], px[1], px[2]};
        }
        SDL_FreeSurface(s);
    }
    SDL_FreeSurface(file);
    return rgb;
}

void expectColour(const std::array<int, 3>& actual, const std::array<int, 3>& expected,
                  const std::string& what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 3) << what << " channel " << i;
}

class DecorRoadTest : public DecorTest {};

TEST_F(DecorRoadTest, TitleToASharedPictureOfATintedDecoratedStyle) {
    start({}, false);
    rt().launchGame();
    rt().step(1);
    ASSERT_EQ(rt().runningSceneName(), "TitleScreen");
    rt().advance(1.2);
    tap(onScreen(140, 393));  // play
    rt().step(1);
    ASSERT_EQ(rt().runningSceneName(), "LevelScreen");
    rt().advance(1.2);
    tap(onScreen(512, 270));  // hair styles
    rt().advance(2.1);
    ASSERT_EQ(rt().runningSceneName(), "HairStyleSelect");
    rt().advance(2.0);
    tap(onScreen(620, 643));  // style 3
    rt().advance(1.1);
    ASSERT_EQ(rt().runningSceneName(), "HairDesign3");
    HairDesignScene* d = design();

    finishStyle();

    // Tint the hair while the finish plays out.
    tapNode(d->colorButtonMenu);
    wait(0.6);
    tapNode(d->colorCapMenus[7]);
    wait(1.1);
    ASSERT_EQ(d->Color_Flag, 0);
    EXPECT_EQ(d->hairSprite->getColor(), engine::Color3B(207, 131, 57));

    // The clip-art offer, the list, two ornaments.
    for (int f = 0; f < 300 && d->designPhase != HairDesignScene::PhaseClipArtOffered; ++f) rt().step(1);
    wait(0.55);
    tapNode(d->clipArtButtonMenu);
    wait(0.5);
    ASSERT_EQ(d->designPhase, HairDesignScene::PhaseDecorating);
    tapListButton(0);
    wait(1.05);
    tapListButton(1);  // a red disc, placed last
    wait(1.05);
    ASSERT_EQ(d->placedOrnamentCount, 2);

    // Drag the newest off the first, enlarge it and turn it.
    engine::Node* disc = ornament(1);
    fingerDown({400, 553});
    slide({400, 553}, {470, 430});
    fingerUp({470, 430});
    expectNear(disc->getPosition(), {470, 430}, 0.01f, "dragged");
    wait(0.3);
    fingerDown(centreOf(d->enlargeButton));
    wait(1.0);
    fingerUp(centreOf(d->enlargeButton));
    fingerDown(centreOf(d->rotateRightButton));
    wait(0.5);
    fingerUp(centreOf(d->rotateRightButton));
    wait(0.3);
    EXPECT_GT(disc->getScale(), 1.1f);
    EXPECT_GT(disc->getRotation(), 5.0f);
    EXPECT_NEAR(ornament(0)->getPosition().x, 400.0f, 1e-3);

    // Gear, then share.
    tapGear();
    wait(1.6);
    tapNode(d->shareMenu);
    EXPECT_EQ(hostCalls("SaveImageAndroidJNI"), 1);
    const std::string picture = rt().writablePath() + "Image_Save.png";
    ASSERT_TRUE(std::filesystem::exists(picture));
    // A point of the disc away from its label, and one of the tinted hair.
    const auto view = [](Point world) { return Point(world.x, 1024.0f - world.y); };
    expectColour(pixelOf(picture, view(disc->convertToWorldSpace({40, 66}))), {0xE5, 0x39, 0x35},
                 "the ornament");
    const engine::Size hairSize = d->hairSprite->getContentSize();
    const Point hairPoint(hairSize.width / 2 + 150, hairSize.height / 2 + 250);
    expectColour(pixelOf(picture, view(d->hairSprite->convertToWorldSpace(hairPoint))),
                 {207, 125, 51}, "the tinted hair");
    EXPECT_TRUE(d->listUpArrow->isVisible()) << "the arrows stay from the share on";

    // Level: back to the style select, which asks for an interstitial.
    wait(2.1);
    const int interstitials = hostCalls("showInterstitialAd");
    tapNode(d->levelMenu);
    rt().step(2);
    EXPECT_EQ(rt().runningSceneName(), "HairStyleSelect");
    EXPECT_EQ(hostCalls("showInterstitialAd"), interstitials + 1);
}

}  // namespace
