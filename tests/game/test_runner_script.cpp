// The script runner: good and bad script lines, a bad script stopping before
// anything runs, a short play on the headless runtime traced line by line,
// the host's callbacks reaching the game's bridge, and screenshots.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/platform/HostServices.h"
#include "headless/HeadlessRuntime.h"
#include "headless/ScriptRunner.h"

#include "app/HostBridge.h"

namespace fs = std::filesystem;
using host::HeadlessRuntime;
using host::ScriptCommand;
using host::ScriptRunner;
using Kind = ScriptCommand::Kind;

namespace {

// The class of the layer the game's launch shows first.
constexpr const char* kFirstScreen = "TitleScreen";

// Has nothing of its own: the trace names a scene by the class of its layer, so this class is
// there to be seen as "scene DoneLayer" once the fade is over.
class DoneLayer : public engine::Layer {
public:
    static DoneLayer* create() { return engine::createAutoreleased<DoneLayer>(); }
};

// One 200 x 200 button centred at view pixel (384, 624); the back key logs;
// the second press fades to a DoneLayer scene over half a second.
class TapLayer : public engine::Layer {
public:
    static TapLayer* create() { return engine::createAutoreleased<TapLayer>(); }
    bool init() override {
        if (!Layer::init()) return false;
        auto* button = engine::MenuItemImage::create("main_play.png", "main_play.png",
                                                     [this](engine::Ref*) { pressed(); });
        // The size is set by hand, so it does not depend on the picture. In view pixels the button
        // runs from 284 to 484 across and from 524 to 724 down.
        button->setContentSize(engine::Size(200, 200));
        // Game y grows upwards and view y downwards: the centre of the 768 x 1024 view is (384,
        // 512), and 112 below it is 512 + 112 = 624.
        button->setPosition(0, -112);  // the menu's origin is the window centre
        addChild(engine::Menu::createWithItem(button));
        setKeyboardEnabled(true);
        return true;
    }
    void onKeyReleased(engine::KeyCode key, engine::Event*) override {
        if (key == engine::KeyCode::Back) engine::log("TAP: back");
    }

private:
    void pressed() {
        engine::log("TAP: pressed %d", ++presses_);
        engine::AudioEngine::instance().playEffect("Other button.mp3");
        // Equal to 2, not at least 2: a further press while the fade runs does not start another
        // one.
        if (presses_ == 2) {
            engine::Scene* next = engine::Scene::create();
            next->addChild(DoneLayer::create());
            engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(0.5f, next));
        }
    }
    int presses_ = 0;
};

engine::Scene* tapScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(TapLayer::create());
    return scene;
}

// A runtime with a runner writing into strings.
struct Play {
    // Members are built in this order and destroyed in reverse, so the runtime and both streams
    // are there before the runner that is given them, and outlast it.
    HeadlessRuntime runtime;
    std::ostringstream trace, errors;
    ScriptRunner runner{runtime, trace, errors};

    // Can be called more than once: the runtime's clock goes on from where it stood, and the trace
    // grows until a test empties it.
    int run(const std::string& script) {
        std::istringstream in(script);
        const int code = runner.run(in, "play.txt");
        trace.flush();
        return code;
    }
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::istringstream in(trace.str());
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
};

// 7 is an arbitrary line number that GoodLinesParseIntoCommands expects back in the command. ok
// tells whether the line was accepted, isCommand whether it holds something to run; a blank line
// is accepted without being a command.
ScriptCommand parseOne(const std::string& line, bool& ok, bool& isCommand, std::string& error) {
    ScriptCommand command;
    ok = host::parseScriptLine(line, 7, command, isCommand, error);
    return command;
}

}  // namespace

// What a command does not use must stay 0 or empty, so each row spells out every field. The odd
// rows cover a tab as separator, a carriage return at the end, and TEXT that loses its outer
// blanks but keeps the inner one.
TEST(ScriptLines, GoodLinesParseIntoCommands) {
    struct Case {
        const char* line;
        Kind kind;
        float x1, y1, x2, y2;
        double seconds;
        const char* name;
        const char* text;
    } cases[] = {
        {"wait 1.5", Kind::Wait, 0, 0, 0, 0, 1.5, "", ""},
        {"wait 0", Kind::Wait, 0, 0, 0, 0, 0, "", ""},
        {"  wait\t2  ", Kind::Wait, 0, 0, 0, 0, 2, "", ""},
        {"wait 1e-1", Kind::Wait, 0, 0, 0, 0, 0.1, "", ""},
        {"down 10 20", Kind::Down, 10, 20, 0, 0, 0, "", ""},
        {"move 10.5 -3", Kind::Move, 10.5f, -3, 0, 0, 0, "", ""},
        {"up 768 1024", Kind::Up, 768, 1024, 0, 0, 0, "", ""},
        {"tap +384 624", Kind::Tap, 384, 624, 0, 0, 0, "", ""},
        {"drag 1 2 3 4 0.25", Kind::Drag, 1, 2, 3, 4, 0.25, "", ""},
        {"key back", Kind::KeyBack, 0, 0, 0, 0, 0, "", ""},
        {"host ScaleMyView 12", Kind::Host, 0, 0, 0, 0, 0, "ScaleMyView", "12"},
        {"host ScaleMyView  two words ", Kind::Host, 0, 0, 0, 0, 0, "ScaleMyView", "two words"},
        {"host isAdColonyAdAvailable", Kind::Host, 0, 0, 0, 0, 0, "isAdColonyAdAvailable", ""},
        {"host AdColonyVideoShown", Kind::Host, 0, 0, 0, 0, 0, "AdColonyVideoShown", ""},
        {"host saveShareCallback", Kind::Host, 0, 0, 0, 0, 0, "saveShareCallback", ""},
        {"background", Kind::Background, 0, 0, 0, 0, 0, "", ""},
        {"foreground\r", Kind::Foreground, 0, 0, 0, 0, 0, "", ""},
        {"screenshot shots/my shot.png", Kind::Screenshot, 0, 0, 0, 0, 0, "", "shots/my shot.png"},
    };
    for (const Case& c : cases) {
        // The flags start at the opposite of what is expected, so a parser that left them alone
        // would fail.
        bool ok = false, isCommand = false;
        std::string error;
        const ScriptCommand command = parseOne(c.line, ok, isCommand, error);
        ASSERT_TRUE(ok) << c.line << ": " << error;
        ASSERT_TRUE(isCommand) << c.line;
        EXPECT_EQ(command.kind, c.kind) << c.line;
        EXPECT_EQ(command.line, 7) << c.line;
        EXPECT_FLOAT_EQ(command.x1, c.x1) << c.line;
        EXPECT_FLOAT_EQ(command.y1, c.y1) << c.line;
        EXPECT_FLOAT_EQ(command.x2, c.x2) << c.line;
        EXPECT_FLOAT_EQ(command.y2, c.y2) << c.line;
        EXPECT_DOUBLE_EQ(command.seconds, c.seconds) << c.line;
        EXPECT_EQ(command.name, c.name) << c.line;
        EXPECT_EQ(command.text, c.text) << c.line;
    }
}

TEST(ScriptLines, BlankLinesAndCommentsAreNoCommands) {
    for (const char* line : {"", "   ", "\t\r", "# a comment", "   # indented", "#wait x"}) {
        bool ok = false, isCommand = true;
        std::string error;
        parseOne(line, ok, isCommand, error);
        EXPECT_TRUE(ok) << '"' << line << '"';
        EXPECT_FALSE(isCommand) << '"' << line << '"';
    }
}

TEST(ScriptLines, BadLinesAreRefusedWithAReason) {
    // Seconds run from 0 to 86400, so 1e300 is refused although it is readable as a number.
    // Coordinates must fit a float, whose largest value is about 3.4e38, so 1e39 is too large. A
    // number is one word with at most one sign and nothing after it, so "1s" and "+-1" fail.
    struct Case {
        const char* line;
        const char* reason;
    } cases[] = {
        {"jump 1", "unknown command \"jump\""},
        {"Wait 1", "unknown command \"Wait\""},
        {"wait", "expected \"wait S\""},
        {"wait 1 2", "expected \"wait S\""},
        {"wait soon", "\"soon\" is not a number"},
        {"wait -0.5", "must not be negative"},
        {"wait 86400.5", "must be at most 86400"},
        {"wait 1e300", "must be at most 86400"},
        {"drag 1 2 3 4 40000000", "must be at most 86400"},
        {"wait nan", "\"nan\" is not a number"},
        {"wait inf", "\"inf\" is not a number"},
        {"wait 1s", "\"1s\" is not a number"},
        {"wait +-1", "\"+-1\" is not a number"},
        {"wait -+1", "\"-+1\" is not a number"},
        {"move +-3 4", "\"+-3\" is not a number"},
        {"tap ++1 2", "\"++1\" is not a number"},
        {"wait 1 # trailing comment", "expected \"wait S\""},
        {"tap 10", "expected \"tap X Y\""},
        {"down 1,5 2", "\"1,5\" is not a number"},
        {"tap 1e39 5", "\"1e39\" is too large (tap X Y)"},
        {"drag 1 2 3 -4e38 1", "\"-4e38\" is too large"},
        {"drag 1 2 3 4", "expected \"drag X1 Y1 X2 Y2 S\""},
        {"drag 1 2 3 4 -1", "must not be negative"},
        {"key", "expected \"key back\""},
        {"key menu", "expected \"key back\""},
        {"host", "expected \"host NAME [TEXT]\""},
        {"host openURL x", "unknown host callback \"openURL\""},
        {"host ScaleMyView", "host ScaleMyView needs a TEXT"},
        {"host saveShareCallback now", "host saveShareCallback takes no TEXT"},
        {"background now", "expected \"background\""},
        {"screenshot", "expected \"screenshot FILE\""},
    };
    for (const Case& c : cases) {
        bool ok = true, isCommand = false;
        std::string error;
        parseOne(c.line, ok, isCommand, error);
        EXPECT_FALSE(ok) << c.line;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.line << " -> " << error;
    }
}

// A hostile word is quoted cut to 60 bytes, with control and non-ASCII bytes
// as \xHH; a byte-order mark before the first command is skipped.
TEST(ScriptLines, HostileWordsReachTheErrorsCutAndPrintable) {
    const std::string digits(10000000, '7');
    // Messages are compared whole here. One escape is written per byte, so the two UTF-8 bytes of
    // an accented letter give \xC3\xA9; left as they are, the \x1b sequences would act on the
    // terminal that shows the error.
    struct Case {
        std::string line;
        std::string error;  // the whole message
    } cases[] = {
        {"wait " + digits,
         "\"" + digits.substr(0, 60) + "...\" is not a number (wait S)"},
        {"\x1b[2J\x1b]0;owned\x07", "unknown command \"\\x1B[2J\\x1B]0;owned\\x07\""},
        {"tap \xC3\xA9 1", "\"\\xC3\\xA9\" is not a number (tap X Y)"},
        {"host \x7f", "unknown host callback \"\\x7F\""},
        {"\xEF\xBB\xBFwait 1", "unknown command \"\\xEF\\xBB\\xBFwait\""},  // not first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 20));
        bool ok = true, isCommand = false;
        std::string error;
        parseOne(c.line, ok, isCommand, error);
        EXPECT_FALSE(ok);
        EXPECT_EQ(error, c.error);
    }

    // A hex escape in a C++ literal takes in all hex digits that follow it. "wait" can stand right
    // after \xBF because w is none; a command such as "background" would need the literal split.
    std::istringstream withMark("\xEF\xBB\xBFwait 1\n\xEF\xBB\xBFwait 2\n");
    const host::ParsedScript parsed = host::parseScript(withMark);
    ASSERT_EQ(parsed.commands.size(), 1u);
    EXPECT_EQ(parsed.commands[0].seconds, 1.0);
    ASSERT_EQ(parsed.errors.size(), 1u) << "only the first line may start with the mark";
    EXPECT_EQ(parsed.errors[0].line, 2);
}

// A line of a million words is read in one pass, and still gets its one
// "FILE:LINE: reason" (or its one command).
TEST(ScriptLines, ALineOfAMillionWordsIsReadInOnePass) {
    std::string words;
    for (int i = 0; i < 1000000; ++i) words += " 1";
    struct Case {
        std::string line;
        const char* error;  // null: one good command
    } cases[] = {
        {"tap" + words, "script.txt:2: expected \"tap X Y\"\n"},
        {"drag" + words, "script.txt:2: expected \"drag X1 Y1 X2 Y2 S\"\n"},
        {"key back" + words, "script.txt:2: expected \"key back\"\n"},
        {"host saveShareCallback" + words, "script.txt:2: host saveShareCallback takes no TEXT\n"},
        {"host ScaleMyView" + words, nullptr},
        {"screenshot" + words, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 24));
        // The long line stands second between two good ones, which gives the 2 in the messages and
        // the 3 commands of a good case.
        std::istringstream in("wait 1\n" + c.line + "\nwait 2\n");
        const host::ParsedScript parsed = host::parseScript(in);
        std::ostringstream errors;
        if (!parsed.ok()) ScriptRunner::reportErrors(parsed.errors, "script.txt", errors);
        if (c.error) {
            EXPECT_EQ(errors.str(), c.error);
            continue;
        }
        EXPECT_EQ(errors.str(), "");
        ASSERT_EQ(parsed.commands.size(), 3u);
        EXPECT_EQ(parsed.commands[1].text, words.substr(1));
    }
}

namespace {

// Gives its text, then fails the next read as a disk or a folder would.
class FailingBuffer : public std::streambuf {
public:
    // The read pointers lead into text_, which is set before the body runs and must not change
    // afterwards.
    explicit FailingBuffer(std::string text) : text_(std::move(text)) {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

protected:
    // Called once the text is used up. The istream catches the exception and sets badbit, which is
    // how a reader can tell a broken read from the end of the text.
    int_type underflow() override { throw std::ios_base::failure("read error"); }

private:
    std::string text_;
};

}  // namespace

TEST(ScriptRead, AScriptIsReadWholeOrNotAtAll) {
    std::string text;
    std::istringstream good("wait 1\ntap 1 2");
    EXPECT_TRUE(host::readWhole(good, text));
    EXPECT_EQ(text, "wait 1\ntap 1 2");

    // 10,007 good bytes come before the failure, so a reader that was content with what it had got
    // so far would fail this test.
    FailingBuffer failing(std::string(10000, '\n') + "wait 1\n");
    std::istream broken(&failing);
    EXPECT_FALSE(host::readWhole(broken, text));
}

TEST(ScriptRun, ABadLineStopsTheScriptBeforeAnythingRuns) {
    Play play;
    play.runtime.runScene(tapScene());
    const int code = play.run("wait 1\n\n# fine so far\ntap 384 624\nwiat 2\nkey back\nkey front\n");
    EXPECT_EQ(code, ScriptRunner::BadScript);
    EXPECT_EQ(play.errors.str(),
              "play.txt:5: unknown command \"wiat\"\n"
              "play.txt:7: expected \"key back\"\n");
    EXPECT_EQ(play.trace.str(), "");
    EXPECT_EQ(play.runtime.now(), 0.0);
}

TEST(ScriptRun, AShortPlayTracesScenesLogsAndAudio) {
    Play play;
    play.runtime.runScene(tapScene());
    // A frame lasts 1/60 s, and a tap takes one between its down and its up. wait 0.5 runs 30
    // frames, so the first release comes at 31/60 = 0.517; the tap at (10, 10) misses the button
    // but still moves the clock to 32/60 = 0.533. The key and the separate down, move and up take
    // no time.
    const int code = play.run(
        "# press the button twice, then let the fade finish\n"
        "wait 0.5\n"
        "tap 384 624\n"
        "tap 10 10\n"
        "key back\n"
        "down 384 624\n"
        "move 390 630\n"
        "up 390 630\n"
        "wait 1\n");
    EXPECT_EQ(code, ScriptRunner::Ok) << play.errors.str();
    EXPECT_EQ(play.errors.str(), "");
    // The second press is made at 0.533; the scene changes on the next frame, 33/60 = 0.550, and
    // the half-second fade ends at 1.050. The move to (390, 630) stays on the button, so the
    // release still counts as a press.
    EXPECT_EQ(play.lines(), (std::vector<std::string>{
                                "0.017 scene TapLayer",
                                "0.517 log TAP: pressed 1",
                                "0.517 audio playEffect Other button.mp3 loop=0 id=1",
                                "0.533 log TAP: back",
                                "0.533 log TAP: pressed 2",
                                "0.533 audio playEffect Other button.mp3 loop=0 id=2",
                                "0.550 scene TransitionFade",
                                "1.050 scene DoneLayer",
                            }));
    EXPECT_NEAR(play.runtime.now(), 1.533, 1e-3);
}

// What the runner prints it does not keep: a run as long as you like holds no
// log line, audio call or host call once it is printed; without the runner
// the runtime records them again.
TEST(ScriptRun, WhatIsPrintedIsNotKept) {
    // The game is launched before there is a runner, so the empty checks also cover what the
    // launch itself had logged.
    HeadlessRuntime runtime;
    runtime.launchGame();
    std::ostringstream trace, errors;
    {
        // The braces matter: the runner has to be destroyed before the second half, where the
        // runtime must record again.
        ScriptRunner runner(runtime, trace, errors);
        std::istringstream script(
            "wait 1\nhost saveShareCallback\nhost isAdColonyAdAvailable\ntap 140 607\nwait 3\n");
        ASSERT_EQ(runner.run(script), ScriptRunner::Ok) << errors.str();
        for (const char* printed : {" log ", " audio playEffect ", " host messageBox "})
            EXPECT_NE(trace.str().find(printed), std::string::npos) << printed;
        EXPECT_TRUE(runtime.logLines().empty());
        EXPECT_TRUE(runtime.audio().calls().empty());
        EXPECT_TRUE(runtime.hostServices().calls().empty());
    }
    // The callbacks take effect on the next frame, so step(1) must come before the checks; one
    // leaves a log line and the other a message box call.
    AndroidJNI_saveShareCallback();
    AndroidJNI_isAdColonyAdAvailable();
    runtime.step(1);
    EXPECT_FALSE(runtime.logLines().empty());
    EXPECT_FALSE(runtime.hostServices().calls().empty());
}

TEST(ScriptRun, AStoppedRuntimeRunsNoFurtherFrameOrCommand) {
    Play play;
    play.runtime.runScene(tapScene());
    // The check turns true after 30 frames, which cuts "wait 2" short at 0.5. The tap would have
    // logged a press, so its absence shows that later commands were dropped. Being stopped is no
    // error: the code is still Ok.
    play.runtime.setStopCheck([&play] { return play.runtime.now() >= 0.5; });
    EXPECT_EQ(play.run("wait 2\ntap 384 624\nwait 1\n"), ScriptRunner::Ok);
    EXPECT_TRUE(play.runtime.stopped());
    EXPECT_NEAR(play.runtime.now(), 0.5, 1e-3);
    EXPECT_EQ(play.lines(), std::vector<std::string>{"0.017 scene TapLayer"});
}

TEST(ScriptRun, LaunchingTheGameTracesItsStart) {
    Play play;
    // Play already has its runner at this point, so what the launch does before the first frame is
    // traced at 0.000; the first scene comes with the first frame at 0.017.
    play.runtime.launchGame();
    EXPECT_EQ(play.run("wait 0.1\n"), ScriptRunner::Ok);
    const std::vector<std::string> lines = play.lines();
    const auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("0.000 log main: native_app_init"));
    EXPECT_TRUE(has("0.000 host call_multilang 13"));
    EXPECT_TRUE(has("0.000 audio playBackgroundMusic BG.mp3 loop=1"));
    EXPECT_TRUE(has(std::string("0.017 scene ") + kFirstScreen));
}

TEST(ScriptRun, HostCallbacksReachTheGameOnTheNextFrame) {
    struct Case {
        const char* command;
        const char* line;
    } cases[] = {
        {"host ScaleMyView 5", "0.017 log 5 View Scale"},
        {"host isAdColonyAdAvailable", "0.017 host messageBox AdColony ad Available"},
        {"host AdColonyVideoShown", "0.017 host messageBox AdColony Video Compelte"},
        {"host saveShareCallback", "0.017 log Sharing Done"},
    };
    for (const Case& c : cases) {
        Play play;
        play.runtime.runScene(engine::Scene::create());
        // The first frame is run and its trace thrown away, so whatever appears after this comes
        // from the host command.
        play.runtime.step();
        play.trace.str("");
        ASSERT_EQ(play.run(std::string(c.command) + "\n"), ScriptRunner::Ok) << c.command;
        // The command only queues the call. The trace stays empty until the next wait runs a
        // frame, in which the callback reaches the game.
        EXPECT_EQ(play.trace.str(), "") << c.command << " ran before the frame";
        EXPECT_EQ(play.run("wait 0.017\n"), ScriptRunner::Ok);
        const std::vector<std::string> lines = play.lines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << c.command;
    }
}

TEST(ScriptRun, ScreenshotSavesTheRunningSceneAsA768By1024Picture) {
    Play play;
    engine::Scene* scene = engine::Scene::create();
    auto* red = engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 384, 1024);
    scene->addChild(red);
    play.runtime.runScene(scene);
    const fs::path file = fs::path(play.runtime.writablePath()) / "shot.png";
    ASSERT_EQ(play.run("wait 0.1\nscreenshot " + file.string() + "\n"), ScriptRunner::Ok)
        << play.errors.str();

    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 has the bytes r, g, b, a in that order in memory on any machine, so pixel() can read
    // them whatever format the file was loaded in.
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 768);
    EXPECT_EQ(picture->h, 1024);
    const auto pixel = [&](int x, int y) {
        // A row may take more than its 768 * 4 bytes, so rows are stepped by pitch.
        const uint8_t* p = static_cast<const uint8_t*>(picture->pixels) + y * picture->pitch + x * 4;
        return engine::Color4B(p[0], p[1], p[2], p[3]);
    };
    EXPECT_EQ(pixel(100, 500), engine::Color4B(255, 0, 0, 255));  // the red left half
    EXPECT_EQ(pixel(600, 500), engine::Color4B(0, 0, 0, 255));    // the black behind
    SDL_FreeSurface(picture);
}

TEST(ScriptRun, AFailedScreenshotIsReportedAndTheRestStillRuns) {
    // The first target cannot be opened, as its folder is missing; /dev/full opens, and only
    // writing to it fails.
    for (const char* target : {"no/such/folder/shot.png", "/dev/full"}) {
        SCOPED_TRACE(target);
        Play play;
        play.runtime.runScene(tapScene());
        const std::string file =
            target[0] == '/' ? std::string(target) : play.runtime.writablePath() + target;
        const int code = play.run("screenshot " + file + "\nwait 0.5\ntap 384 624\n");
        EXPECT_EQ(code, ScriptRunner::Failed);
        EXPECT_EQ(play.errors.str(), "play.txt:1: cannot save the screenshot \"" + file + "\"\n");
        const std::vector<std::string> lines = play.lines();
        // 30 frames of waiting and one for the tap give 0.517, the same as in a play without a
        // screenshot, so the failed one took no time on the clock.
        EXPECT_NE(std::find(lines.begin(), lines.end(), "0.517 log TAP: pressed 1"), lines.end());
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find("log RENDER: cannot save \"" + file + "\"") != std::string::npos;
        }));
    }
}

TEST(TraceLines, TimeHasThreeDecimalsAndOneSpace) {
    struct Case {
        double time;
        const char* line;
    } cases[] = {
        {0.0, "0.000 scene TitleScreen"},
        {1 / 60.0, "0.017 scene TitleScreen"},
        {2.0 + 1 / 60.0, "2.017 scene TitleScreen"},
        {59.9996, "60.000 scene TitleScreen"},
        {123.4564, "123.456 scene TitleScreen"},
    };
    // Times are rounded, not cut: 1/60 = 0.01667 becomes 0.017, 59.9996 carries over to 60.000,
    // and 123.4564 goes down to 123.456.
    for (const Case& c : cases) EXPECT_EQ(host::formatTraceLine(c.time, "scene TitleScreen"), c.line);
}
