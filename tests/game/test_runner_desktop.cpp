// The desktop host: SDL events turned into touches, the back key and the
// app's lifecycle; the window's first size; and the frame path (director,
// SdlRenderer, window) landing a sprite where it belongs in a window that is
// not 768 x 1024, before and after a resize, with touches following it; and
// the window's sounds that cannot be played. Runs on SDL's dummy video and
// audio drivers: a software renderer on a surface.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "desktop/DesktopHost.h"
#include "desktop/SdlInput.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Application.h"
#include "tests/engine/TestSupport.h"

using engine::Director;
using engine::Point;
using host::DesktopHost;
using host::HostEvent;
using host::SdlInput;
using testsupport::CountingApp;

namespace {

// These builders make SDL events by hand, zeroed first so that unset fields, the window id among
// them, are 0. which tells a real mouse from SDL_TOUCH_MOUSEID, the mouse SDL derives from
// fingers.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// x and y are fractions of the window from 0 to 1, as SDL reports fingers, not pixels. The default
// device differs from SDL_MOUSE_TOUCHID, which marks fingers made from the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event key(Uint32 type, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    return e;
}
// data1 and data2 matter for size events, where they hold the new width and height.
SDL_Event window(Uint8 event, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}
SDL_Event plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// Turning events into text lets a whole sequence be compared as a list of strings, and a mismatch
// prints readably.
std::string describe(const HostEvent& event) {
    switch (event.kind) {
        case HostEvent::Kind::Background: return "background";
        case HostEvent::Kind::Foreground: return "foreground";
        case HostEvent::Kind::Quit: return "quit";
        case HostEvent::Kind::Resized:
            return "resized " + std::to_string(event.width) + "x" + std::to_string(event.height);
        // Input leaves the switch and is told apart below: first the two key types, then touches
        // as the rest.
        case HostEvent::Kind::Input: break;
    }
    const engine::InputEvent& in = event.input;
    if (in.type == engine::InputEvent::Type::KeyReleased)
        return "key released " + std::to_string(static_cast<int>(in.key));
    if (in.type == engine::InputEvent::Type::KeyPressed)
        return "key pressed " + std::to_string(static_cast<int>(in.key));
    // Indexed by the phase's numeric value, so the words must stand in the order of the
    // enumerators.
    static const char* phases[] = {"began", "moved", "ended", "cancelled"};
    char text[96];
    // %g prints 300 and not 300.000000, which keeps the expected strings short; snprintf cuts an
    // overlong text instead of overrunning the buffer.
    std::snprintf(text, sizeof text, "%s %d (%g,%g)", phases[static_cast<int>(in.phase)], in.touchId,
                  in.viewLocation.x, in.viewLocation.y);
    return text;
}

}  // namespace

// One SDL event may give no host event, one or several: losing focus with two touches down gives
// two cancels and then "background". The lists therefore hold the joined output of a case, not one
// entry per input.
TEST(DesktopInput, SdlEventsBecomeTouchesKeysAndLifecycle) {
    // Finger ids start at 1, as 0 is the mouse, and a freed id is used again: 55 becomes 1 and 77
    // becomes 2, then 99 takes 1 after 55 lifts. In the 600 x 500 window (0.5, 0.5) lands at
    // (300,250). A cancel carries the last known place, and lifts that come after it give nothing.
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        std::vector<std::string> expected;
    } cases[] = {
        {"mouse as touch 0",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), mouseMotion(15, 25),
          mouseButton(SDL_MOUSEBUTTONUP, 30, 40)},
         {"began 0 (10,20)", "moved 0 (15,25)", "ended 0 (30,40)"}},
        {"motion and lifts without a press",
         {mouseMotion(1, 1), mouseButton(SDL_MOUSEBUTTONUP, 2, 2)},
         {}},
        {"other buttons",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT), mouseMotion(6, 6),
          mouseButton(SDL_MOUSEBUTTONUP, 7, 7, SDL_BUTTON_RIGHT)},
         {}},
        {"a second press while down",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1), mouseButton(SDL_MOUSEBUTTONDOWN, 2, 2),
          mouseButton(SDL_MOUSEBUTTONUP, 3, 3)},
         {"began 0 (1,1)", "ended 0 (3,3)"}},
        {"the mouse SDL makes from fingers",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          mouseMotion(2, 2, SDL_TOUCH_MOUSEID)},
         {}},
        {"fingers by arrival, the window size times the position",
         {finger(SDL_FINGERDOWN, 55, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 77, 0.1f, 0.2f),
          finger(SDL_FINGERMOTION, 55, 0.6f, 0.5f), finger(SDL_FINGERUP, 55, 0.6f, 0.5f),
          finger(SDL_FINGERDOWN, 99, 1.0f, 1.0f), finger(SDL_FINGERMOTION, 123, 0.3f, 0.3f),
          finger(SDL_FINGERUP, 77, 0.1f, 0.2f)},
         {"began 1 (300,250)", "began 2 (60,100)", "moved 1 (360,250)", "ended 1 (360,250)",
          "began 1 (600,500)", "ended 2 (60,100)"}},
        {"the fingers SDL makes from the mouse",
         {finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)},
         {}},
        {"back keys on release",
         {key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_BACKSPACE),
          key(SDL_KEYUP, SDLK_AC_BACK), key(SDL_KEYUP, SDLK_a), key(SDL_KEYUP, SDLK_RETURN)},
         {"key released 6", "key released 6", "key released 6"}},
        {"minimising and losing focus, then restoring and gaining it",
         {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_MINIMIZED),
          window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_FOCUS_GAINED),
          window(SDL_WINDOWEVENT_FOCUS_GAINED)},
         {"background", "foreground"}},
        {"coming back without having left",
         {window(SDL_WINDOWEVENT_FOCUS_GAINED), window(SDL_WINDOWEVENT_RESTORED),
          plain(SDL_APP_DIDENTERBACKGROUND), plain(SDL_APP_DIDENTERFOREGROUND)},
         {"background", "foreground"}},
        {"leaving cancels what is held down",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 5, 6), mouseMotion(7, 8),
          finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f), window(SDL_WINDOWEVENT_FOCUS_LOST),
          mouseButton(SDL_MOUSEBUTTONUP, 7, 8), finger(SDL_FINGERUP, 9, 0.5f, 0.5f)},
         {"began 0 (5,6)", "moved 0 (7,8)", "began 1 (300,250)", "cancelled 0 (7,8)",
          "cancelled 1 (300,250)", "background"}},
        {"a resize changes where fingers land",
         {window(SDL_WINDOWEVENT_SIZE_CHANGED, 300, 400), finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f)},
         {"resized 300x400", "began 1 (150,100)"}},
        {"quitting", {plain(SDL_QUIT), window(SDL_WINDOWEVENT_CLOSE)}, {"quit", "quit"}},
    };
    for (const Case& c : cases) {
        // A new translator for each case, because it remembers held touches, the window size and
        // whether the app is in the background.
        SdlInput input;
        input.setWindowSize(600, 500);
        std::vector<std::string> got;
        for (const SDL_Event& event : c.events)
            for (const HostEvent& out : input.translate(event)) got.push_back(describe(out));
        EXPECT_EQ(got, c.expected) << c.what;
    }
}

TEST(DesktopWindow, FirstSizeFitsTheDisplayAt768By1024) {
    // The height is 90% of the usable height and the width three quarters of that, with fractions
    // cut off: 1050 gives 945, then 708.75 becomes 708. In the 400 x 2000 row that width would be
    // 1350, so 90% of the usable width rules instead: 360, and 360 * 4/3 = 480.
    struct Case {
        int usableWidth, usableHeight, width, height;
    } cases[] = {
        {1920, 1050, 708, 945},
        {1366, 728, 491, 655},
        {400, 2000, 360, 480},  // too narrow for 90% of the height
    };
    for (const Case& c : cases) {
        int width = 0, height = 0;
        DesktopHost::fittedWindowSize(c.usableWidth, c.usableHeight, width, height);
        EXPECT_EQ(width, c.width) << c.usableWidth << "x" << c.usableHeight;
        EXPECT_EQ(height, c.height) << c.usableWidth << "x" << c.usableHeight;
    }
}

TEST(DesktopWindow, OnlyARequestedStandInDriverGetsAWindow) {
    struct Case {
        const char* driver;     // the one SDL chose
        const char* requested;  // SDL_VIDEODRIVER
        bool refused;
    } cases[] = {
        {"x11", nullptr, false},
        {"wayland", "", false},
        {"offscreen", nullptr, true},
        {"dummy", "", true},
        {"offscreen", "dummy", true},
        {"dummy", "dummy", false},
        {"DUMMY", "dummy", false},
        {"offscreen", "x11,offscreen", false},
        {"offscreen", "offscreenx", true},
        {nullptr, nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesktopHost::refusesVideoDriver(c.driver, c.requested), c.refused)
            << (c.driver ? c.driver : "null") << " / " << (c.requested ? c.requested : "null");
}

namespace {

// A desktop host in a 600 x 500 window on the dummy video driver, showing a
// 64 x 64 green square centred at design point (192, 768) that records where
// touches land on it.
class DesktopFrame : public testing::Test {
protected:
    void SetUp() override {
        // Set before open, since SDL reads the variable when its video part starts; naming dummy
        // here is also what lets the host accept that driver.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        DesktopHost::Options options;
        options.windowWidth = 600;
        options.windowHeight = 500;
        options.softwareRenderer = true;
        options.audio = false;
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can rely on an
        // open window.
        ASSERT_TRUE(desktop.open(options)) << SDL_GetError();

        std::vector<uint8_t> green;
        // Four bytes a pixel in RGBA order, opaque: 64 * 64 * 4 = 16384 bytes.
        for (int i = 0; i < 64 * 64; ++i) green.insert(green.end(), {0, 255, 0, 255});
        square = engine::Sprite::createWithTexture(engine::Texture::createFromPixels(64, 64, green));
        square->setPosition(192, 768);
        auto* listener = engine::TouchListener::create();
        // There is no hit test: the point is recorded in the square's own space wherever the touch
        // lands. That space is 64 x 64, so the centre reads (32, 32).
        listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            touchedAt = square->convertTouchToNodeSpace(touch);
            return true;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                              square);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(square);
        Director::getInstance()->runWithScene(scene);
    }

    // The box of green pixels in the window: x0, y0, x1, y1 (inclusive).
    std::vector<int> greenBox() {
        int w = 0, h = 0;
        // The size comes from the renderer, whose pixels are read, so the box follows a resize.
        SDL_GetRendererOutputSize(desktop.sdlRenderer(), &w, &h);
        // Widened before multiplying, so that the product is not computed in int.
        std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
        // The null rectangle means the whole target, and w * 4 is the length of a row in bytes. A
        // failed read gives an empty list, which expectBox rejects by its size.
        if (SDL_RenderReadPixels(desktop.sdlRenderer(), nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(),
                                 w * 4) != 0)
            return {};
        // The box starts inside out, so the first green pixel sets all four sides. With no green
        // at all it stays {w, h, -1, -1}, which fails the comparison.
        std::vector<int> box = {w, h, -1, -1};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
                // The limits leave room for slight colour changes from scaling, while strongly
                // mixed edge pixels stay out of the box.
                if (p[0] < 40 && p[1] > 200 && p[2] < 40) {
                    box[0] = std::min(box[0], x);
                    box[1] = std::min(box[1], y);
                    box[2] = std::max(box[2], x);
                    box[3] = std::max(box[3], y);
                }
            }
        return box;
    }

    // Press and lift are only queued here; they take effect when the next desktop.frame() reads
    // SDL's queue, so a frame must follow before touchedAt is checked.
    void pressAt(int x, int y) {
        SDL_Event press = mouseButton(SDL_MOUSEBUTTONDOWN, x, y);
        press.button.windowID = SDL_GetWindowID(desktop.window());
        SDL_PushEvent(&press);
        SDL_Event lift = mouseButton(SDL_MOUSEBUTTONUP, x, y);
        lift.button.windowID = press.button.windowID;
        SDL_PushEvent(&lift);
    }

    // x1 and y1 are the edges just past the square, while the box holds the last green pixel,
    // hence the - 1: an edge at 175 means a last column of 174. One pixel of slack covers edges
    // that fall between pixels, such as 109.4.
    static void expectBox(const std::vector<int>& box, float x0, float y0, float x1, float y1) {
        // Guards the indexing below. It returns from this helper alone, and the calling test goes
        // on, marked as failed.
        ASSERT_EQ(box.size(), 4u);
        EXPECT_NEAR(box[0], x0, 1.0);
        EXPECT_NEAR(box[1], y0, 1.0);
        EXPECT_NEAR(box[2], x1 - 1, 1.0);
        EXPECT_NEAR(box[3], y1 - 1, 1.0);
    }

    DesktopHost desktop;
    engine::Sprite* square = nullptr;
    // A point outside the square, so a touch that does not arrive fails the checks.
    Point touchedAt{-1, -1};
};

}  // namespace

TEST_F(DesktopFrame, DrawsAndTouchesTheSpriteStretchedToTheWindow) {
    // greenBox() reads what has been drawn, so a frame has to run first.
    ASSERT_TRUE(desktop.frame(1 / 60.0));
    // x: 192 * 600/768 = 150, half width 32 * 600/768 = 25;
    // y: (1024 - 768) * 500/1024 = 125, half height 32 * 500/1024 = 15.6.
    expectBox(greenBox(), 125, 109.4f, 175, 140.6f);

    pressAt(160, 125);  // design x 160 * 768/600 = 204.8, 12.8 right of the centre
    ASSERT_TRUE(desktop.frame(1 / 60.0));
    // The square's left edge is at design x 192 - 32 = 160, and 204.8 - 160 = 44.8.
    EXPECT_NEAR(touchedAt.x, 44.8, 0.01);
    // Window y runs down and design y up: 125 * 1024/500 = 256 from the top is 1024 - 256 = 768,
    // the square's centre.
    EXPECT_NEAR(touchedAt.y, 32, 0.5);
}

TEST_F(DesktopFrame, FollowsAResizeInDrawingAndTouches) {
    ASSERT_TRUE(desktop.frame(1 / 60.0));
    // The first frame was drawn at the old size, so this tests a change in a running window. The
    // next frame has to take in the new size before it draws.
    SDL_SetWindowSize(desktop.window(), 300, 400);
    ASSERT_TRUE(desktop.frame(1 / 60.0));
    EXPECT_EQ(Director::getInstance()->getOpenGLView()->getFrameSize(), engine::Size(300, 400));
    // x: 192 * 300/768 = 75 +- 12.5; y: 256 * 400/1024 = 100 +- 12.5.
    expectBox(greenBox(), 62.5f, 87.5f, 87.5f, 112.5f);

    // The same design point as the square's centre: 75 * 768/300 = 192 and 1024 - 100 * 1024/400 =
    // 768. A touch still scaled by the old 600 x 500 would land elsewhere.
    pressAt(75, 100);
    ASSERT_TRUE(desktop.frame(1 / 60.0));
    EXPECT_NEAR(touchedAt.x, 32, 0.5);
    EXPECT_NEAR(touchedAt.y, 32, 0.5);
}

TEST_F(DesktopFrame, LifecycleReachesTheApplicationAndQuitEndsTheFrames) {
    CountingApp app;
    const Uint32 id = SDL_GetWindowID(desktop.window());
    // Both events wait in the queue for a single frame, yet the application is told once, as the
    // second finds it already in the background.
    for (Uint8 event : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
        SDL_Event e = window(event);
        e.window.windowID = id;
        SDL_PushEvent(&e);
    }
    // The frame still returns true in the background; a false return is kept for quitting.
    ASSERT_TRUE(desktop.frame(1 / 60.0));
    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_TRUE(desktop.isInBackground());
    SDL_Event back = window(SDL_WINDOWEVENT_RESTORED);
    back.window.windowID = id;
    SDL_PushEvent(&back);
    ASSERT_TRUE(desktop.frame(1 / 60.0));
    EXPECT_EQ(app.foregrounds, 1);

    SDL_Event quit = plain(SDL_QUIT);
    SDL_PushEvent(&quit);
    EXPECT_FALSE(desktop.frame(1 / 60.0));
    // Closed by hand, ahead of the fixture's own teardown, so that the test can see the director
    // and the window gone.
    desktop.close();
    EXPECT_EQ(Director::existingInstance(), nullptr);
    EXPECT_EQ(desktop.window(), nullptr);
}

TEST_F(DesktopFrame, ALongFrameCountsAsAQuarterOfASecond) {
    // SetUp runs no frame, so the clock starts at 0: the 5 s count as 0.25, the 0.1 s in full,
    // together 0.35.
    ASSERT_TRUE(desktop.frame(5.0));
    ASSERT_TRUE(desktop.frame(0.1));
    EXPECT_NEAR(Director::getInstance()->getTotalTime(), 0.35, 1e-6);
}

// Sounds as the game plays them in the window: a file that is missing or
// cannot be decoded logs one line naming it as the game did, however often it
// is played as music or effect; a good file logs nothing.
TEST(DesktopAudio, AnUnplayableSoundLogsOneClearLine) {
    testsupport::EnvVar video("SDL_VIDEODRIVER", "dummy");
    testsupport::EnvVar sound("SDL_AUDIODRIVER", "dummy");
    testsupport::TempFolder assets("hairsalon-desktop-audio");
    // Three kinds of sound: tone.wav is valid, x.mp3 exists but holds plain text, and BG.mp3 is
    // not written at all, so it is missing.
    testsupport::spit(assets.path() / "tone.wav", testsupport::silentWav(2205));
    testsupport::spit(assets.path() / "x.mp3", "not a sound at all");
    // Capturing starts before open, so that a line about the audio device is caught too.
    testsupport::LogCapture log;

    DesktopHost desktop;
    DesktopHost::Options options;
    options.windowWidth = 300;
    options.windowHeight = 400;
    options.softwareRenderer = true;
    options.assetsPath = assets.path().string() + "/";
    ASSERT_TRUE(desktop.open(options)) << SDL_GetError();
    // An "AUDIO: " line this early comes from opening the device, not from a sound. It would also
    // upset the exact count of lines below, so the test is skipped.
    if (log.mentioning("AUDIO: ") > 0) GTEST_SKIP() << "no dummy audio device: " << log.lines[0];

    engine::AudioEngine& audio = engine::AudioEngine::instance();
    // Each round asks for BG.mp3 twice, x.mp3 twice and gone.wav once, in all 15 requests that
    // cannot be played, from which three lines may come. Mixing music and effects shows that both
    // share one record of what was logged.
    for (int round = 0; round < 3; ++round) {
        audio.playBackgroundMusic("BG.mp3", true);
        audio.playEffect("BG.mp3");
        audio.playEffect("x.mp3");
        audio.playBackgroundMusic("x.mp3", false);
        audio.playEffect("tone.wav");
        audio.playEffect("/no-such-folder/gone.wav");
    }
    desktop.close();

    struct Expected {
        std::string line;  // whole line, or its start when partial
        bool partial;
    };
    // In the order of the first request for each file, which is the order of the log. tone.wav has
    // no entry, as it must log nothing.
    const Expected expected[] = {
        {"AUDIO: missing sound \"BG.mp3\"", false},
        {"AUDIO: cannot decode \"x.mp3\": ", true},
        {"AUDIO: missing sound \"/no-such-folder/gone.wav\"", false},
    };
    // Fatal, because the loop below indexes log.lines by the length of expected.
    ASSERT_EQ(log.lines.size(), std::size(expected)) << testing::PrintToString(log.lines);
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const std::string& line = log.lines[i];
        // The text after the colon is the decoder's reason. Its wording is left open, but it must
        // not be empty.
        if (expected[i].partial) {
            EXPECT_EQ(line.rfind(expected[i].line, 0), 0u) << line;
            EXPECT_GT(line.size(), expected[i].line.size()) << "no reason given: " << line;
        } else {
            EXPECT_EQ(line, expected[i].line);
        }
    }
}

// Where there is no sound card ALSA's library would print a dozen lines of its
// own before the window's "AUDIO: no sound device, playing silently".
TEST(DesktopAudio, TheSoundLibraryPrintsNothingOfItsOwn) {
    // Run in a child because the test redirects standard error for the whole process, which would
    // otherwise swallow the output of later tests.
    testsupport::expectReturnsTrueInAChild([] {
        testsupport::EnvVar video("SDL_VIDEODRIVER", "dummy");
        testsupport::EnvVar sound("SDL_AUDIODRIVER", "alsa");
        // A writable array, since mkstemp puts the real name in place of the X's.
        char name[] = "/tmp/hairsalon-stderr-XXXXXX";
        const int fd = ::mkstemp(name);
        // Redirecting the descriptor itself also catches what a C library prints, which replacing
        // a C++ stream buffer would miss. The name can be unlinked at once: the file lives on
        // while a descriptor is open.
        if (fd < 0 || ::dup2(fd, STDERR_FILENO) < 0) return false;
        ::unlink(name);
        {
            // The inner block destroys the host before the file is read, so anything printed while
            // closing counts too. Audio is not switched off here, unlike in the fixture above.
            DesktopHost desktop;
            DesktopHost::Options options;
            options.windowWidth = 300;
            options.windowHeight = 400;
            options.softwareRenderer = true;
            if (!desktop.open(options)) return false;
        }
        std::string printed(1 << 16, '\0');
        // pread takes its own offset. The descriptor shares its position with standard error,
        // which stands after the last text written, so a plain read from there would find nothing.
        const ssize_t n = ::pread(fd, printed.data(), printed.size(), 0);
        // An error (-1) or an empty file leaves an empty string.
        printed.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        // Only the library's own prefix is looked for, so the host's line about a missing sound
        // device is allowed.
        return printed.find("ALSA lib") == std::string::npos;
    });
}
