// The title screen through real touch and key dispatch: where its controls
// are hit, the logo's busy mark, the share lock, the voice and music
// switches, the attention cycle, the more button's store page and the
// doubled key handler.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "screens/TitleScreen.h"

namespace {

namespace fs = std::filesystem;

// Screen tests that share the title screen's control positions. title() is meant to be called
// after showTitle(), once the screen exists.
class TitleTest : public ScreenTest {
protected:
    TitleScreen* title() { return screen<TitleScreen>(); }
    void showTitle() { show(TitleScreen::scene()); }

    // Control positions of the layout, as drawn.
    static engine::Point playButton() { return onScreen(140, 393); }
    // These are resting places in layout units. Tests that tap a button while it moves use
    // viewOf() on its sprite instead.
    static engine::Point moreButton() { return onScreen(723, 969); }
    static engine::Point musicButton() { return onScreen(722, 861); }
    static engine::Point voiceButton() { return onScreen(723, 746); }
    static engine::Point shareButton() { return onScreen(724, 1079); }
    static engine::Point logo() { return onScreen(301, 969); }
};

TEST_F(TitleTest, EachControlAnswersAtItsDrawnPlace) {
    struct ControlCase {
        const char* name;
        // A pointer to one of the fixture's static position functions, so the place is worked out
        // only when the case runs.
        engine::Point (*where)();
        std::function<bool()> answered;
    };
    // The logo case expects two plays of Velmora.mp3, because the screen has already played it
    // once before any tap.
    const ControlCase cases[] = {
        {"play", &playButton,
         [this] {
             return played("Play Button.m4a") == 1 && rt().runningSceneName() == "LevelScreen";
         }},
        {"more", &moreButton, [this] { return hostCalls("openURL") == 1; }},
        {"music", &musicButton, [] { return sound_flag == 0; }},
        {"voice", &voiceButton, [] { return effects == 0; }},
        {"share", &shareButton, [this] { return logged("share") == 1; }},
        {"logo", &logo, [this] { return played("Velmora.mp3") == 2; }},
    };
    for (const ControlCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case begins with its own start(), as the exact counts and the flags expected here
        // are those of a single tap.
        start();
        showTitle();
        // By now the share button no longer refuses taps, as it does at 0.5 s while it slides in.
        at(1.2);
        tap(c.where());
        rt().step(1);
        EXPECT_TRUE(c.answered());
    }
}

TEST_F(TitleTest, LogoRetapWithinThreeSecondsIsIgnored) {
    struct RetapCase {
        double second;
        bool accepted;
    };
    // The first tap comes at 3.0 s. A second one at 5.9 s is 2.9 s later and ignored; at 6.0 s
    // exactly three seconds have passed and it counts, so the limit itself is already open.
    const RetapCase cases[] = {{3.5, false}, {5.9, false}, {6.0, true}, {7.0, true}};
    for (const RetapCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "second tap at " << c.second);
        start();
        showTitle();
        at(3.0);
        tap(logo());
        ASSERT_EQ(played("Velmora.mp3"), 2);
        // The logo's busy mark, carried in its opacity from the accepted tap on.
        EXPECT_EQ(title()->titleLogo->getOpacity(), 254);
        // at() takes the second of the run, not a wait: at(3.5) is half a second after the first
        // tap.
        at(c.second);
        tap(logo());
        EXPECT_EQ(played("Velmora.mp3"), c.accepted ? 3 : 2);
    }
}

TEST_F(TitleTest, LogoTapDuringTheDropFreezesItAndEndsAtFullScale) {
    showTitle();
    at(0.8);
    engine::Sprite* logoSprite = title()->titleLogo;
    const float heightAtTap = logoSprite->getPositionY();
    ASSERT_GT(heightAtTap, 969.0f);  // still above its resting height
    // The logo is still falling, so the tap goes to where its sprite is now; logo() names only the
    // resting place.
    tap(viewOf(logoSprite));
    ASSERT_EQ(played("Velmora.mp3"), 2);
    at(2.0);
    // A mirror turn would take the horizontal scale below zero.
    EXPECT_GT(logoSprite->getScaleX(), 0.0f) << "the mirror turn must not start";
    at(3.5);
    // The same height long after the tap shows that the drop was stopped for good and not merely
    // paused.
    EXPECT_FLOAT_EQ(logoSprite->getPositionY(), heightAtTap);
    EXPECT_FLOAT_EQ(logoSprite->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(logoSprite->getScaleY(), 1.0f);
}

TEST_F(TitleTest, ShareIsClosedWhileTheShareButtonMoves) {
    struct ShareCase {
        const char* name;
        std::vector<double> taps;  // seconds; each tap at the button's place of the moment
        int shares;
    };
    // The last two cases bracket the 1.5 s lock: after a share at 3.0 s, a tap at 4.4 s comes 1.4
    // s later and is refused, while one at 4.6 s comes 1.6 s later and shares again. The hop at
    // 6.1 s belongs to the attention cycle.
    const ShareCase cases[] = {
        {"sliding in", {0.5}, 0},
        {"resting", {3.0}, 1},
        {"hopping", {6.1}, 0},
        {"within 1.5 s of a share", {3.0, 4.4}, 1},
        {"after the share's pulse", {3.0, 4.6}, 2},
    };
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        showTitle();
        for (double second : c.taps) {
            at(second);
            // Aimed at the sprite's present place, so that a missing share means a refused tap and
            // not one that missed a moving button.
            tap(viewOf(title()->shareSprite));
        }
        // Log line, host call and click must agree: an accepted tap gives one of each, a refused
        // one gives none, not even the click.
        EXPECT_EQ(logged("share"), c.shares);
        EXPECT_EQ(hostCalls("SaveImageAndroidJNI"), c.shares);
        EXPECT_EQ(played("other button.mp3"), c.shares);
    }
}

TEST_F(TitleTest, VoiceButtonIsNeverRefused) {
    showTitle();
    // During the slide-in, during the pulse of the tap before, at rest and during its hop.
    const double taps[] = {0.5, 0.6, 3.0, 3.1, 12.1};
    // The voice is on when the screen opens, so the first tap switches it off.
    int expected = 1;
    int switchedOn = 0;
    for (double second : taps) {
        SCOPED_TRACE(testing::Message() << "tap at " << second);
        at(second);
        tap(viewOf(title()->vocalSprite));
        // The five taps give 0, 1, 0, 1, 0. A single refused tap would put every later expectation
        // out of step.
        expected = 1 - expected;
        if (expected == 1) ++switchedOn;
        EXPECT_EQ(effects, expected);
        EXPECT_EQ(pictureOf(title()->vocalSprite),
                  expected ? "Setting_Vocal_On.png" : "Setting_Vocal_Off.png");
        EXPECT_FLOAT_EQ(rt().audio().effectsVolume(), expected ? 1.0f : 0.0f);
        // The click is heard only when the voice is switched on, so the five taps end with two
        // clicks. The capital O matters: the other buttons play "other button.mp3".
        EXPECT_EQ(played("Other button.mp3"), switchedOn);
    }
    EXPECT_EQ(played("other button.mp3"), 0) << "the voice button has its own click";
}

TEST_F(TitleTest, VoiceStateAtCreationFollowsEffects) {
    struct CreationCase {
        int effects;
        const char* picture;
        float volume;
    };
    const CreationCase cases[] = {{1, "Setting_Vocal_On.png", 1.0f},
                                  {0, "Setting_Vocal_Off.png", 0.0f}};
    for (const CreationCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "effects " << c.effects);
        start();
        // Set after start() and before showTitle(), because the screen takes its picture and
        // volume from the flag when it is created.
        effects = c.effects;
        showTitle();
        EXPECT_EQ(pictureOf(title()->vocalSprite), c.picture);
        // The voice line starts first; the volume is set after it.
        const auto& calls = rt().audio().calls();
        ASSERT_FALSE(calls.empty());
        // calls.size() stands for "not found", so a missing voice line fails the order check
        // below. The loop keeps the first playEffect but the last setEffectsVolume.
        std::size_t voiceLine = calls.size(), volume = calls.size();
        for (std::size_t i = 0; i < calls.size(); ++i) {
            if (calls[i].call == "playEffect" && voiceLine == calls.size()) voiceLine = i;
            if (calls[i].call == "setEffectsVolume") volume = i;
        }
        EXPECT_LT(voiceLine, volume);
        EXPECT_FLOAT_EQ(rt().audio().effectsVolume(), c.volume);
    }
}

TEST_F(TitleTest, MusicButtonSwitchesOnlyTheMusic) {
    struct MusicCase {
        int soundFlag;
        float volumeAtCreation;
        const char* pictureAtCreation;
        float volumeAfterTap;
        const char* pictureAfterTap;
    };
    // The two cases mirror each other: one starts with the music on and taps it off, the other
    // starts with it off and taps it on.
    const MusicCase cases[] = {
        {1, 0.5f, "Main_soundon.png", 0.0f, "Main_soundoff.png"},
        {0, 0.0f, "Main_soundoff.png", 0.5f, "Main_soundon.png"},
    };
    for (const MusicCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "sound_flag " << c.soundFlag);
        start();
        sound_flag = c.soundFlag;
        showTitle();
        EXPECT_FLOAT_EQ(rt().audio().musicVolume(), c.volumeAtCreation);
        EXPECT_EQ(pictureOf(title()->soundItem->getNormalImage()), c.pictureAtCreation);
        at(1.5);
        tap(musicButton());
        EXPECT_EQ(sound_flag, 1 - c.soundFlag);
        EXPECT_FLOAT_EQ(rt().audio().musicVolume(), c.volumeAfterTap);
        EXPECT_EQ(pictureOf(title()->soundItem->getNormalImage()), c.pictureAfterTap);
        // The selected image does not follow the flag; it is the same picture in both cases.
        EXPECT_EQ(pictureOf(title()->soundItem->getSelectedImage()), "Main_soundon.png");
        // Full effects volume in both cases shows that the music button leaves the voice and the
        // clicks alone.
        EXPECT_FLOAT_EQ(rt().audio().effectsVolume(), 1.0f);
        EXPECT_EQ(played("other button.mp3"), 1);
    }
}

TEST_F(TitleTest, AttentionCycleMovesOneButtonEveryTwoSeconds) {
    showTitle();
    // Which buttons are away from their resting state at a moment.
    auto moving = [this] {
        TitleScreen* t = title();
        std::string names;
        auto add = [&names](bool away, const char* name) {
            if (away) names += std::string(names.empty() ? "" : " ") + name;
        };
        // The play button is judged by its scale, the others by their height, with half a unit of
        // tolerance.
        add(std::abs(t->playItem->getScaleX() - 1.0f) > 1e-3f ||
                std::abs(t->playItem->getScaleY() - 1.0f) > 1e-3f,
            "play");
        add(std::abs(t->moreMenu->getPositionY() - 969.0f) > 0.5f, "more");
        add(std::abs(t->shareSprite->getPositionY() - 1079.0f) > 0.5f, "share");
        add(std::abs(t->soundMenu->getPositionY() - 861.0f) > 0.5f, "music");
        add(std::abs(t->vocalSprite->getPositionY() - 746.0f) > 0.5f, "voice");
        return names;
    };
    struct StepCase {
        double second;
        const char* moving;
    };
    // Samples taken 0.1 s into each two-second turn. The turn at 10 s moves nothing, voice follows
    // at 12 s and play comes round again at 14 s, so a full cycle lasts 12 s. All cases share one
    // run, so their times must rise.
    const StepCase cases[] = {
        {1.9, ""},  {2.1, "play"},   {4.1, "more"}, {6.1, "share"}, {8.1, "music"},
        {10.1, ""}, {12.1, "voice"}, {13.0, ""},    {14.1, "play"}, {16.1, "more"},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.second << " s");
        at(c.second);
        EXPECT_EQ(moving(), c.moving);
    }
    // The share and voice hops land one unit beside where the buttons slid in.
    EXPECT_FLOAT_EQ(title()->shareSprite->getPositionX(), 723.0f);
    // Share slid in at x 724 and now rests at 723; voice slid in at 723 and now rests at 724.
    EXPECT_FLOAT_EQ(title()->vocalSprite->getPositionX(), 724.0f);
}

TEST_F(TitleTest, TouchReleaseLogsTheLayerPoint) {
    struct ReleaseCase {
        engine::Point view;
        const char* line;  // null: the touch belongs to a button's menu
    };
    // The x value passes unchanged, while y is flipped and stretched about the middle: 512 + 1.25
    // * (512 - y). So view y 100 gives 512 + 515 = 1027, and view y 1000 gives 512 - 610 = -98,
    // below the layout's zero. Numbers are padded to three places, hence the blank before 20.
    const ReleaseCase cases[] = {
        {{384, 512}, "->setPosition(POSX*384, POSY*512);"},
        {{20, 100}, "->setPosition(POSX* 20, POSY*1027);"},
        {{700, 1000}, "->setPosition(POSX*700, POSY*-98);"},
        {musicButton(), nullptr},
    };
    for (const ReleaseCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.view.x << ", " << c.view.y);
        start();
        showTitle();
        at(3.5);
        // Cleared just before the tap, so that only lines written by this touch are counted.
        rt().clearLog();
        tap(c.view);
        if (c.line) {
            EXPECT_EQ(logged(c.line), 1);
        } else {
            EXPECT_EQ(placementLines(), 0);
            EXPECT_EQ(sound_flag, 0) << "the music button took the touch";
        }
    }
}

TEST_F(TitleTest, KeyReleaseRunsOnceThenTwiceAndNeverLeaves) {
    struct KeyCase {
        engine::KeyCode key;
        double second;
        int lines;
        int activityRequests;
    };
    // The same key release is handled once at 1.0 s but twice at 2.0 s. Back also asks the host
    // for its activity each time; Menu only logs.
    const KeyCase cases[] = {
        {engine::KeyCode::Back, 1.0, 1, 1},
        {engine::KeyCode::Back, 2.0, 2, 2},
        {engine::KeyCode::Menu, 1.0, 1, 0},
        {engine::KeyCode::Menu, 2.0, 2, 0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << static_cast<int>(c.key) << " at " << c.second);
        start();
        showTitle();
        at(c.second);
        rt().keyRelease(c.key);
        EXPECT_EQ(logged("1111"), c.lines);
        EXPECT_EQ(hostCalls("getInstance"), c.activityRequests);
        // Two more seconds leave time for a scene change to show, if the key had started one.
        at(c.second + 2.0);
        EXPECT_EQ(rt().runningSceneName(), "TitleScreen");
    }
}

TEST_F(TitleTest, MoreButtonOpensTheConfiguredStorePage) {
    struct StoreCase {
        const char* name;
        const char* setting;  // null: not set
        bool configFile;
        const char* opened;  // null: nothing opened
    };
    // A setting wins over the config file, which is used only when no setting exists. The second
    // case needs the setting of the first to be gone after start().
    const StoreCase cases[] = {
        {"setting", "https://example.org/store", true, "https://example.org/store"},
        {"config file", nullptr, true, "https://example.com/apps"},
        {"nothing configured", nullptr, false, nullptr},
    };
    for (const StoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        if (c.setting) engine::SettingsStore::instance().setStringForKey("StorePageURL", c.setting);
        if (!c.configFile) {
            // The same assets without the config file.
            const fs::path assets = engine::FileUtils::instance().getAssetsPath();
            // Built from links under the run's writable folder, so the real asset folder stays
            // untouched and only store.cfg is left out.
            const fs::path copy = fs::path(rt().writablePath()) / "assets-without-config";
            fs::create_directories(copy);
            for (const auto& entry : fs::directory_iterator(assets))
                if (entry.path().filename() != "store.cfg")
                    fs::create_symlink(entry.path(), copy / entry.path().filename());
            engine::FileUtils::instance().setAssetsPath(copy.string());
        }
        showTitle();
        at(1.5);
        tap(moreButton());
        // Effects are stopped and the click is played in all three cases, even when there is no
        // page to open.
        EXPECT_EQ(audioCalls("stopAllEffects"), 1);
        EXPECT_EQ(played("other button.mp3"), 1);
        const auto& calls = rt().hostServices().calls();
        std::vector<std::string> opened;
        // The arguments are collected rather than counted, so one comparison checks both the
        // address and that it was opened just once.
        for (const engine::HostCall& call : calls)
            if (call.method == "openURL") opened.push_back(call.argument);
        if (c.opened) {
            EXPECT_EQ(opened, std::vector<std::string>{c.opened});
        } else {
            EXPECT_TRUE(opened.empty());
            EXPECT_TRUE(rt().logContains("no store page configured"));
        }
    }
}

TEST_F(TitleTest, NeverAsksForAnInterstitial) {
    showTitle();
    // At 13.0 s no button is moving, so the share tap that follows is not refused for a hop.
    at(13.0);
    tap(shareButton());
    rt().keyBack();
    at(14.0);
    EXPECT_EQ(hostCalls("showInterstitialAd"), 0);
}

}  // namespace
