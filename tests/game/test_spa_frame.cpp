// The spa's frame through real touch and key dispatch: what its creation
// builds and in which order, the sound state from sound_flag and the sound
// button, the gear's fold-out and fold-in with its 1.5 s lock, the level
// button, the share with its 2 s back-key block (and a failed one), the back
// key's round fade, and a scene whose layer cannot be made.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "SpaFixture.h"
#include "screens/ShareScreenshot.h"
#include "toolkit/SceneFactory.h"

namespace {

// Holds the toolbar's places in the spa layer's own units and two ways to get at pixels, one from
// the saved picture and one from the layer as drawn now.
class SpaFrameTest : public SpaTest {
protected:
    // Comes to 1082, a height in layer units and beyond the 1024 of the picture. The layer is
    // squeezed to 0.8, so such places must go through onScreen before they are tapped or looked up
    // in pixels.
    static constexpr float kToolbarY = 950 + 3 * 44;
    static engine::Point gear() { return {72, kToolbarY}; }
    // This place and the two after it hold only once the gear has folded the buttons out. Folded
    // in, all of them sit at gear().
    static engine::Point levelButton() { return {222, kToolbarY}; }
    static engine::Point soundButton() { return {372, kToolbarY}; }
    static engine::Point shareButton() { return {522, kToolbarY}; }
    void tapAt(engine::Point p) { tap(onScreen(p.x, p.y)); }

    // Pixels of the gear's colour in a 30 x 30 block around spot (view pixels).
    static int gearPixels(const engine::Image& image, engine::Point spot) {
        // The whole block has to lie inside the image. The count can reach 900.
        int count = 0;
        for (int y = int(spot.y) - 15; y < int(spot.y) + 15; ++y)
            for (int x = int(spot.x) - 15; x < int(spot.x) + 15; ++x) {
                const uint8_t* px = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
                // Only the exact colour counts, whatever the alpha, so edges blended with the
                // background are left out.
                if (px[0] == 0x54 && px[1] == 0x6E && px[2] == 0x7A) ++count;
            }
        return count;
    }
    // Loads a picture into the layout gearPixels reads. A file that cannot be loaded gives an
    // image left as it was constructed.
    static engine::Image pictureFile(const std::string& path) {
        engine::Image image;
        SDL_Surface* file = IMG_Load(path.c_str());
        if (!file) return image;
        // RGBA32 means the bytes lie in the order red, green, blue, alpha on any machine, which
        // the byte compares in gearPixels need.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(file, SDL_PIXELFORMAT_RGBA32, 0);
        image.width = rgba->w;
        image.height = rgba->h;
        image.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
        // Rows are copied one at a time because a surface's pitch may be larger than its width
        // times 4, while the image has no gaps.
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(&image.rgba[static_cast<size_t>(y) * rgba->w * 4],
                        static_cast<uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                        static_cast<size_t>(rgba->w) * 4);
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(file);
        return image;
    }
    // The spa layer as it would be captured now.
    engine::Image drawnNow() {
        // Drawing straight from the layer takes the toolbar as it stands at the call, hidden or
        // not, and that makes the result a counterpart to the saved picture.
        engine::RenderTexture* texture = engine::RenderTexture::create(768, 1024);
        texture->begin();
        texture->drawNode(spa());
        texture->end();
        texture->flush();
        return *texture->newImage();
    }
};

TEST_F(SpaFrameTest, CreationBuildsTheClientShelfAndToolbarInOrder) {
    input()->setEnabled(false);  // as the level screen's choice leaves it
    showSpa();
    Hair_Spa* s = spa();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(rt().runningSceneName(), "Hair_Spa");
    EXPECT_TRUE(input()->isEnabled());

    // The client: five sprites in the character layer, in this order.
    struct ClientCase {
        engine::Sprite* sprite;
        const char* picture;
        engine::Point position;
        float scaleX, scaleY;
        engine::Point anchor;
        int opacity;
    };
    const ClientCase client[] = {
        {s->headSprite, "character_head.png", {386, 825}, 1, 1, {0.5f, 0.5f}, 255},
        {s->closedEyesSprite, "Eye_Close.png", {385, 826}, 1, 1, {0.5f, 0.5f}, 255},
        {s->hairSprite, "character_hair.png", {395, 1010}, 1, 1, {0.5f, 0.97f}, 255},
        {s->conditionerOverlay, "spahair_conditioner.png", {390, 932}, 0.9f, 1, {0.5f, 0.97f}, 6},
        {s->dirtMask, "spahair_dirty_mask.png", {397, 958}, 0.9f, 1, {0.5f, 0.97f}, 255},
    };
    const auto& inCharacter = s->characterLayer->getChildren();
    // Stops the test here if there are fewer than 26 children, so the loop below cannot index past
    // the end.
    ASSERT_GE(inCharacter.size(), 5u + 21u);
    for (std::size_t i = 0; i < 5; ++i) {
        const ClientCase& c = client[i];
        SCOPED_TRACE(c.picture);
        EXPECT_EQ(inCharacter[i], c.sprite);
        EXPECT_EQ(pictureOf(c.sprite), c.picture);
        EXPECT_EQ(c.sprite->getPosition(), c.position);
        EXPECT_FLOAT_EQ(c.sprite->getScaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(c.sprite->getScaleY(), c.scaleY);
        EXPECT_EQ(c.sprite->getAnchorPoint(), c.anchor);
        EXPECT_EQ(c.sprite->getOpacity(), c.opacity);
    }
    EXPECT_EQ(s->characterLayer->getBoundingBox().size, engine::Size(0, 0));
    EXPECT_EQ(s->characterLayer->getNodeToParentTransform().apply({10, 20}), engine::Point(10, 20))
        << "the client shares the spa layer's coordinates";

    // The frame's drawing order: background, twinkle, client, shelf, tools;
    // the sparkle above them at 500; the toolbar last.
    EXPECT_EQ(drawIndex(s->background), 0);
    EXPECT_LT(drawIndex(s->background), drawIndex(s->twinkleParticles));
    EXPECT_LT(drawIndex(s->twinkleParticles), drawIndex(s->characterLayer));
    EXPECT_LT(drawIndex(s->characterLayer), drawIndex(s->sidePanel));
    EXPECT_LT(drawIndex(s->sidePanel), drawIndex(s->shampooBottle));
    EXPECT_EQ(s->sparkleParticles->getLocalZOrder(), 500);
    EXPECT_FALSE(s->sparkleParticles->isActive());
    EXPECT_EQ(s->sparkleParticles->getPosition(), engine::Point(384, 512));
    EXPECT_TRUE(s->twinkleParticles->isActive());
    EXPECT_EQ(s->twinkleParticles->getPosition(), engine::Point(0, 0));
    EXPECT_EQ(s->sidePanel->getPosition(), engine::Point(384, 277));
    EXPECT_EQ(pictureOf(s->background), "new_background.png");

    struct ButtonCase {
        engine::Menu* menu;
        engine::MenuItemImage* item;
        const char* picture;
        int z;
        bool visible;
    };
    const ButtonCase buttons[] = {
        {s->soundMenu, s->soundItem, "Menu_SoundOn.png", 99, false},
        {s->levelMenu, s->levelItem, "Menu_Level.png", 99, false},
        {s->shareMenu, s->shareItem, "Menu_share.png", 99, false},
        {s->settingsMenu, s->settingsItem, "Menu_setting.png", 100, true},
    };
    // Starts at -1 so that index 0 would pass. Each menu must then come after the one before it in
    // the table, which also fixes the order of the three that share z 99.
    long previous = -1;
    for (const ButtonCase& b : buttons) {
        SCOPED_TRACE(b.picture);
        EXPECT_EQ(b.menu->getLocalZOrder(), b.z);
        EXPECT_EQ(b.menu->isVisible(), b.visible);
        EXPECT_EQ(b.menu->getPosition(), gear());
        EXPECT_EQ(pictureOf(b.item->getNormalImage()), b.picture);
        EXPECT_EQ(pictureOf(b.item->getSelectedImage()), b.picture);
        EXPECT_GT(drawIndex(b.menu), previous);
        previous = drawIndex(b.menu);
    }
    // Only the particle systems of z 499 and up are drawn above the gear.
    for (std::size_t i = static_cast<std::size_t>(previous) + 1; i < s->getChildrenCount(); ++i) {
        // previous holds the gear's index after the loop above, so these are the nodes drawn later
        // than the gear.
        EXPECT_GE(s->getChildren()[i]->getLocalZOrder(), 499);
        EXPECT_NE(dynamic_cast<engine::ParticleSystem*>(s->getChildren()[i]), nullptr);
    }

    // Tall screen: the layer squeezed, the background stretched back.
    EXPECT_FLOAT_EQ(s->getScaleY(), 0.8f);
    EXPECT_FLOAT_EQ(s->background->getScaleY(), 1.25f);

    // Start values: a dirty client, the shampoo usable and the conditioner not.
    EXPECT_EQ(s->shampooEnabled, 1);
    EXPECT_EQ(s->conditionerEnabled, 0);
    // 100 stands for dry hair, so the dryer has nothing to count yet; a latherSoundState of 1
    // means the lather loop is silent.
    EXPECT_EQ(s->Dryer_Flag, 100);
    EXPECT_EQ(s->latherSoundState, 1);
    EXPECT_EQ(s->steamProgress, 0);
    EXPECT_EQ(s->rinseStage, 0);
    EXPECT_FALSE(s->backKeyBlocked);
    EXPECT_FALSE(s->settingsOpen);
}

TEST_F(SpaFrameTest, SoundStateFollowsSoundFlagAndTheSoundButton) {
    struct SoundCase {
        int soundFlag;
        float music, effects;
        const char* picture;
        // After one tap of the sound button:
        int flagAfter;
        float musicAfter, effectsAfter;
        const char* pictureAfter;
    };
    const SoundCase cases[] = {
        {1, 0.5f, 1.0f, "Menu_SoundOn.png", 0, 0.0f, 0.0f, "Menu_SoundOff.png"},
        {0, 0.0f, 0.0f, "Menu_SoundOff.png", 1, 0.5f, 1.0f, "Menu_SoundOn.png"},
    };
    for (const SoundCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "sound_flag " << c.soundFlag);
        start();
        // Set before the spa is shown, since its volumes and the button's picture are taken from
        // the flag at creation.
        sound_flag = c.soundFlag;
        showSpa();
        EXPECT_FLOAT_EQ(rt().audio().musicVolume(), c.music);
        EXPECT_FLOAT_EQ(rt().audio().effectsVolume(), c.effects);
        EXPECT_EQ(pictureOf(spa()->soundItem->getNormalImage()), c.picture);
        EXPECT_EQ(pictureOf(spa()->soundItem->getSelectedImage()), "Menu_SoundOn.png")
            << "the pressed picture is always the sound-on one";

        tapAt(gear());
        // The buttons fold out for 1.5 s; at 1.6 s the sound button has come to rest where the tap
        // goes.
        at(1.6);
        // The mark comes after the gear's tap, whose click would otherwise be in the list. The
        // button's own click is logged in both cases, also when it turns the effects down to 0.
        const std::size_t mark = audioMark();
        tapAt(soundButton());
        EXPECT_EQ(sound_flag, c.flagAfter);
        EXPECT_FLOAT_EQ(rt().audio().musicVolume(), c.musicAfter);
        EXPECT_FLOAT_EQ(rt().audio().effectsVolume(), c.effectsAfter);
        EXPECT_EQ(pictureOf(spa()->soundItem->getNormalImage()), c.pictureAfter);
        EXPECT_EQ(playedSince(mark), std::vector<std::string>{"other button.mp3"});
    }
}

TEST_F(SpaFrameTest, GearFoldsOutAndInAndIgnoresTapsWhileItTurns) {
    showSpa();
    Hair_Spa* s = spa();
    tapAt(gear());
    EXPECT_TRUE(s->settingsOpen) << "the state changes at the tap";
    EXPECT_EQ(played("other button.mp3"), 1);
    // The buttons must appear between 0.05 s and 0.2 s, not at the tap itself.
    at(0.05);
    EXPECT_FALSE(s->levelMenu->isVisible());
    at(0.2);
    for (engine::Menu* m : {s->levelMenu, s->soundMenu, s->shareMenu}) EXPECT_TRUE(m->isVisible());

    // Taps while the gear turns do nothing, not even the click.
    for (double second : {0.5, 1.0, 1.45}) {
        // at() takes a moment, not a length of time, so 1.45 is just inside the 1.5 s lock that
        // began with the first tap.
        at(second);
        tapAt(gear());
        EXPECT_TRUE(s->settingsOpen) << "at " << second << " s";
        EXPECT_EQ(played("other button.mp3"), 1);
    }

    at(1.5);
    EXPECT_EQ(s->levelMenu->getPosition(), levelButton());
    EXPECT_EQ(s->soundMenu->getPosition(), soundButton());
    EXPECT_EQ(s->shareMenu->getPosition(), shareButton());
    EXPECT_FLOAT_EQ(s->settingsItem->getRotation(), 360.0f);

    at(1.6);
    tapAt(gear());
    EXPECT_FALSE(s->settingsOpen);
    EXPECT_EQ(played("other button.mp3"), 2);
    // The fold-in runs from 1.6 s: half a second into it the buttons still show, and by 1.2 s they
    // are home and hidden.
    at(1.6 + 0.5);
    EXPECT_TRUE(s->levelMenu->isVisible()) << "hidden only once back home";
    at(1.6 + 1.2);
    for (engine::Menu* m : {s->levelMenu, s->soundMenu, s->shareMenu}) {
        EXPECT_FALSE(m->isVisible());
        EXPECT_EQ(m->getPosition(), gear());
    }
    EXPECT_FLOAT_EQ(s->settingsItem->getRotation(), 0.0f);
}

TEST_F(SpaFrameTest, SettingShowShowsTheFoldedButtonsOnlyWhileFoldedOut) {
    showSpa();
    Hair_Spa* s = spa();
    // Hide and show while folded in: only the gear may come back, or the three buttons would
    // appear at its place.
    s->SettingHide();
    s->SettingShow();
    EXPECT_TRUE(s->settingsMenu->isVisible());
    for (engine::Menu* m : {s->levelMenu, s->soundMenu, s->shareMenu}) EXPECT_FALSE(m->isVisible());

    // A tool picked up right after a fold-out does not keep the buttons hidden:
    // their fold-out shows them after the pick-up hid them.
    tapAt(gear());
    // One step lets the fold-out begin, yet it is before the moment it shows the buttons. The
    // pick-up hides the toolbar first, and the fold-out's own show comes later and wins.
    rt().step(1);
    down(s->shampooBottle->getPosition());
    EXPECT_FALSE(s->settingsMenu->isVisible());
    EXPECT_FALSE(s->levelMenu->isVisible());
    at(0.3);
    for (engine::Menu* m : {s->levelMenu, s->soundMenu, s->shareMenu}) EXPECT_TRUE(m->isVisible());
    EXPECT_FALSE(s->settingsMenu->isVisible()) << "the gear waits for the release";
    lift();
    EXPECT_TRUE(s->settingsMenu->isVisible());
}

TEST_F(SpaFrameTest, LevelButtonStopsAllEffectsAndLeavesAtOnce) {
    showSpa();
    tapAt(gear());
    at(1.6);
    const std::size_t mark = audioMark();
    tapAt(levelButton());
    // The stop has to come first, or it would cut off the button's own click. The click has id 2
    // because the gear's tap played the effect before it.
    const std::vector<std::string> expected = {"stopAllEffects",
                                               "playEffect other button.mp3 loop=0 id=2"};
    const std::vector<std::string> calls = audioSince(mark);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 2), expected);
    // A single step is enough: this button changes the scene without the round fade that the back
    // key uses.
    rt().step(1);
    EXPECT_EQ(rt().runningSceneName(), "LevelScreen");
    const std::vector<std::string> shown = {"Hair_Spa", "LevelScreen"};
    EXPECT_EQ(scenesShown(), shown);
}

TEST_F(SpaFrameTest, ShareSavesThePictureWithoutTheToolbarAndBlocksTheBackKeyForTwoSeconds) {
    showSpa();
    tapAt(gear());
    at(1.6);
    Hair_Spa* s = spa();
    tapAt(shareButton());
    EXPECT_EQ(logged("Image Captured Successfully"), 1);
    EXPECT_EQ(hostCalls("SaveImageAndroidJNI"), 1);
    EXPECT_TRUE(s->backKeyBlocked);
    EXPECT_TRUE(input()->isEnabled()) << "the share leaves input on";
    for (engine::Menu* m : {s->settingsMenu, s->levelMenu, s->soundMenu, s->shareMenu})
        EXPECT_TRUE(m->isVisible()) << "shown again within the tap";

    // The picture has no toolbar where the gear is; the same spot drawn now,
    // with the toolbar back, has it.
    const engine::Point spot = onScreen(gear().x, gear().y);
    const std::string path = engine::FileUtils::instance().getWritablePath() + kShareImageFile;
    EXPECT_EQ(gearPixels(pictureFile(path), spot), 0);
    // This count gives the zero above its meaning: a wrong spot or colour would give zero in both
    // pictures.
    EXPECT_GT(gearPixels(drawnNow(), spot), 100);

    // Within 2 s the back key does nothing, also after the second listener joined.
    for (double second : {1.7, 2.5, 3.5}) {
        // The share came at 1.6 s, so these are 0.1, 0.9 and 1.9 s into the block; the check after
        // the loop is at 2.1 s, just past it.
        at(second);
        rt().keyBack();
        EXPECT_EQ(logged("REdirect main scrteen"), 0) << "at " << second << " s";
    }
    at(1.6 + 2.1);
    EXPECT_FALSE(s->backKeyBlocked);
    rt().keyBack();
    EXPECT_EQ(logged("REdirect main scrteen"), 2) << "both listeners run the handler";
}

TEST_F(SpaFrameTest, FailedShareLogsAnErrorAndDoesNotAskTheHost) {
    showSpa();
    // A plain file is set as the writable folder, so no picture can be created inside it. The
    // stream is a temporary that closes at the end of its statement, so the file is there before
    // the path changes.
    const std::string blocker = rt().writablePath() + "not-a-folder";
    std::ofstream(blocker) << "x";
    engine::FileUtils::instance().setWritablePath(blocker);
    tapAt(gear());
    at(1.6);
    tapAt(shareButton());
    EXPECT_EQ(hostCalls("SaveImageAndroidJNI"), 0);
    EXPECT_EQ(logged("Image Captured Successfully"), 0);
    EXPECT_TRUE(rt().logContains("SHARE: cannot write the picture"));
    // The toolbar is hidden for the picture and must come back when the save fails too.
    for (engine::Menu* m : {spa()->settingsMenu, spa()->shareMenu}) EXPECT_TRUE(m->isVisible());
}

TEST_F(SpaFrameTest, BackKeyRoundFadesToTheLevelScreenAndStopsNoSound) {
    for (const BackKeyCase& c : kBackKeyCases) {
        SCOPED_TRACE(testing::Message() << "back key at " << c.second);
        // A start for each case, because the log lines and host calls checked below are counted
        // per case.
        start();
        showSpa();
        at(c.second);
        const std::size_t mark = audioMark();
        rt().keyBack();
        EXPECT_EQ(logged("REdirect main scrteen"), c.runs);
        EXPECT_EQ(hostCalls("showInterstitialAd"), c.runs) << "one level screen built per run";
        EXPECT_FALSE(input()->isEnabled());
        for (const std::string& call : audioSince(mark))
            EXPECT_EQ(call.find("stop"), std::string::npos) << call;
        // 1.4 s and 1.6 s stand on either side of the fade's end; input is off during the fade and
        // on again after it.
        at(c.second + 1.4);
        EXPECT_EQ(rt().runningSceneName(), "TransitionRoundFade");
        at(c.second + 1.6);
        EXPECT_EQ(rt().runningSceneName(), "LevelScreen");
        EXPECT_TRUE(input()->isEnabled());
    }
}

TEST_F(SpaFrameTest, OtherKeysDoNothing) {
    showSpa();
    at(2.0);
    rt().keyRelease(engine::KeyCode::Menu);
    rt().step(2);
    EXPECT_EQ(rt().runningSceneName(), "Hair_Spa");
    EXPECT_EQ(logged("REdirect main scrteen"), 0);
}

// A layer whose creation always fails, made the way Hair_Spa::scene makes its own.
class RefusingLayer : public engine::Layer {
public:
    // init below refuses, so create has no layer to hand out, and the test can see how
    // sceneWithLayer deals with that.
    static RefusingLayer* create() { return initAutoreleased(new RefusingLayer()); }
    bool init() override { return false; }
};

TEST_F(SpaFrameTest, ASceneWhoseLayerCannotBeMadeStaysEmptyAndSaysSo) {
    engine::Scene* scene = sceneWithLayer<RefusingLayer>("Hair_Spa");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(logged("SCENE: cannot create Hair_Spa; its scene stays empty"), 1);

    // The real spa goes through without a new log line: the count stays at the 1 from above.
    engine::Scene* made = Hair_Spa::scene();
    ASSERT_EQ(made->getChildrenCount(), 1u);
    EXPECT_EQ(made->getChildren().front()->getLocalZOrder(), 0);
    EXPECT_EQ(logged("SCENE: cannot create Hair_Spa; its scene stays empty"), 1);
}

TEST_F(SpaFrameTest, EveryVisitStartsWithADirtyClient) {
    showSpa();
    // Three values are moved away from their start values, so that a state carried over to the
    // next visit would show.
    spa()->dirtMask->setOpacity(0);
    spa()->conditionerOverlay->setOpacity(200);
    spa()->shampooEnabled = 0;
    at(0.5);
    engine::Director::getInstance()->replaceScene(Hair_Spa::scene());
    rt().step(1);
    Hair_Spa* again = spa();
    EXPECT_EQ(again->dirtMask->getOpacity(), 255);
    EXPECT_EQ(again->conditionerOverlay->getOpacity(), 6);
    EXPECT_EQ(again->shampooEnabled, 1);
    EXPECT_EQ(again->conditionerEnabled, 0);
}

}  // namespace
