/*
 * Plays a seeded stream of random input against the game on the headless runtime and stops at the
 * first broken invariant. Monkey::run() installs the crash reporting, launches the game and then
 * loops: playOne() plays an event, up to two more frames pass, and check() inspects the scene, the
 * log, the audio calls and the settings file. What goes wrong reaches fail(), which keeps the
 * first message, and a kept message ends the loop. The random choices all go through one
 * MonkeyDice that is shared with MonkeyDeep, so adding, dropping or reordering a draw changes what
 * an existing seed plays.
 */
#include "headless/Monkey.h"

#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <unordered_set>
#include <vector>

#include "app/Globals.h"
#include "app/HostBridge.h"
#include "engine/Engine.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HostServices.h"
#include "engine/platform/Settings.h"
#include "headless/HeadlessRuntime.h"
#include "headless/MonkeyDeep.h"
#include "headless/MonkeyLiveness.h"
#include "headless/MonkeyView.h"
#include "headless/SoakScenes.h"

#ifndef HAIRSALON_SOUND_LIST
// A relative path here is resolved against the working directory; MonkeyOptions::soundList
// overrides it for a run.
#define HAIRSALON_SOUND_LIST "assets/sounds.txt"
#endif

// Present only in a sanitized build: called when a sanitizer report ends the program.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace host {
namespace {

using monkeyview::kViewHeight;
using monkeyview::kViewWidth;
constexpr int kFingers = 4;       // touch ids 1..4; single gestures use touch 0
// Length of MonkeyResult::recent: once a thirteenth event is added, the oldest one drops off the
// front.
constexpr std::size_t kRecent = 12;
// This is drawn in every scene; where MonkeyDeep has nothing to aim at, the event falls through to
// the other kinds.
constexpr double kDeepShare = 0.4;      // of the events in a design scene or the spa
constexpr double kLongestInputLock = 6.0;  // seconds; the game's locks last 2 s at most
constexpr double kFinishShare = 0.002;  // of all events: a style played to its finish
constexpr double kWashShare = 0.001;    // of all events: a spa wash played by the book
constexpr uint64_t kLivenessEvery = 250;  // events between liveness checks (and at the end)

// Texts for the host's ScaleMyView: numbers it takes, then junk it must refuse.
const char* const kScaleTexts[] = {
    "0", "1", "42", "89", "90", "99", " 7", "+5", "12abc", "-0",
    "", " ", "abc", "-1", "100", "1e309", "nan", "inf", "0x10", "99999999999999999999",
    "\x01\x02\x7f", "\xEF\xBC\x99", "\n5", "5\n", ("\xEF\xBB\xBF" "50"),
};

// The log lines that say a picture, particle file or screen is missing.
const char* const kMissingAssetLines[] = {
    "RENDER: missing image", "RENDER: cannot load image", "PARTICLES: cannot read",
    "SCENE: cannot create",
};

// What a fatal signal or a sanitizer report prints: the seed and the event.
char crashLine[160] = "";

// Runs inside a signal handler and as the sanitizer's death callback, so it must not allocate,
// lock or use stdio. That is why run() formats the text beforehand and only a plain write() is
// left to do here.
void printCrashLine() {
    if (crashLine[0]) {
        // The result is stored because write() may be declared with a warning for ignored results,
        // and there is nothing useful to do about a failure at this point.
        ssize_t ignored = ::write(STDERR_FILENO, crashLine, std::strlen(crashLine));
        (void)ignored;
    }
}

void onFatalSignal(int signal) {
    // Once the line is out, the default action is put back and the signal is raised again, so the
    // process still ends by that signal, with its usual exit status and core dump. The raised
    // signal stays blocked until this handler returns.
    printCrashLine();
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

bool finite(float v) { return std::isfinite(v); }

// Collects the sound names the game may play. A file that cannot be opened gives an empty set,
// just like a file without names, and run() refuses to start on either.
std::set<std::string> readSoundList(const std::string& path) {
    std::set<std::string> names;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // A list with Windows line ends would otherwise keep a '\r' on names without a '|', and
        // they would match no played file.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        // Without a '|' find() gives npos and substr() takes the whole line, so a bare name is
        // accepted too.
        names.insert(line.substr(0, line.find('|')));  // "name|kind"
    }
    return names;
}

}  // namespace

// A failure found before the first event has failedEvent and events at 0, so seed 7 then reads
// "seed 7, event 0 of 0: ...".
std::string MonkeyResult::summary() const {
    if (ok) return "seed " + std::to_string(seed) + ": " + std::to_string(events) + " events, ok";
    return "seed " + std::to_string(seed) + ", event " + std::to_string(failedEvent) + " of " +
           std::to_string(events) + ": " + failure;
}

// "12,500" gives seed 12 and 500 events. Both numbers must fill their whole field, so "12,500x",
// "12, 500", "-1,5" and ",5" are refused, as is a number too large for 64 bits. The outputs may
// already be written when it returns false: "7,0" sets both and is then refused for having no
// events.
bool parseMonkeyArgument(const std::string& text, uint64_t& seed, uint64_t& events) {
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto a = std::from_chars(begin, begin + comma, seed);
    const auto b = std::from_chars(begin + comma + 1, end, events);
    return a.ec == std::errc() && a.ptr == begin + comma && b.ec == std::errc() &&
           b.ptr == end && events >= 1;
}

// Everything one Monkey works with. Members are built in the order they are declared, and that
// order matters: dice takes its seed from options, and deep is handed dice, so both must come
// after what they use.
struct Monkey::State {
    HeadlessRuntime& runtime;
    MonkeyOptions options;
    MonkeyDice dice;
    MonkeyDeep deep;
    std::set<std::string> sounds;
    std::vector<SceneEntry> scenes;
    std::map<int, engine::Point> fingers;  // id -> where it is down
    MonkeyResult result;
    // Set by the settings observer that run() installs, and taken back by check() once it has read
    // the file.
    bool flushed = false;
    const void* lastScene = nullptr;  // identity only
    // The frame at which check() first saw the running scene, not the frame at which the scene was
    // made; the settling time is counted from here.
    uint64_t sceneChangedAtFrame = 0;
    double inputOffSince = -1;  // virtual time input went off; -1 while it is on

    State(HeadlessRuntime& r, MonkeyOptions o)
        : runtime(r), options(std::move(o)), dice(options.seed), deep(r, dice) {
        // The interruption is playRandom() and not playOne(), so a gesture of MonkeyDeep cannot
        // start another one inside itself. The lambda keeps this, so the State must stay where it
        // is; Monkey holds it through a pointer.
        deep.setInterruption([this] { return playRandom(); });
    }

    // --- random choices ------------------------------------------------------
    int between(int low, int high) { return dice.between(low, high); }
    float real(float low, float high) { return dice.real(low, high); }
    bool chance(double p) { return dice.chance(p); }
    // Mostly inside the view, now and then outside it.
    engine::Point point() {
        // The wider range below also covers the view itself, so less than 15 in 100 points really
        // fall outside.
        if (chance(0.85)) return {real(0, kViewWidth), real(0, kViewHeight)};
        return {real(-200, kViewWidth + 200), real(-200, kViewHeight + 200)};
    }
    int shortFrames() {
        // 70 in 100 waits last 1 to 10 frames, 25 last 10 to 60 and 5 last 60 to 300, so long
        // waits happen without taking up most of the run.
        const int roll = between(0, 99);
        if (roll < 70) return between(1, 10);
        if (roll < 95) return between(10, 60);
        return between(60, 300);
    }
    static std::string at(engine::Point p) {
        char text[48];
        std::snprintf(text, sizeof text, "%.1f %.1f", p.x, p.y);
        return text;
    }

    // --- events ------------------------------------------------------------
    std::string playOne() {
        // In a design scene or the spa, aimed input now and then.
        if (chance(kDeepShare)) {
            // An empty text means that nothing was played, either because another scene runs or
            // because the gesture found nothing to act on. The event is then still to be chosen
            // below.
            std::string aimed = deep.play();
            if (!aimed.empty()) {
                ++result.coverage.deepEvents;
                return aimed;
            }
        }
        // Reached from any scene, since playStyleToFinish() makes its own design scene and brings
        // it in through arrive(). What it finds wrong goes to fail() like the findings of check().
        if (chance(kFinishShare)) {
            ++result.coverage.finishJumps;
            return deep.playStyleToFinish(&State::arrive,
                                          [this](const std::string& what) { fail(what); });
        }
        if (chance(kWashShare)) {
            ++result.coverage.washes;
            return deep.washInTheSpa(&State::arrive, [this](const std::string& what) { fail(what); });
        }
        return playRandom();
    }

    // One event of the hostile kind, anywhere.
    std::string playRandom() {
        // Out of 100 rolls: 22 taps, 6 drags, 3 long presses, 25 finger events, 5 back keys, 1
        // back burst, 5 host messages, 11 waits, 1 trip to the background, 1 jump, 2 repeated
        // downs, 2 host bursts and 16 single frames. The limits are cumulative, so changing one
        // shifts the share of its neighbour.
        const int roll = between(0, 99);
        if (roll < 22) {
            const engine::Point p = point();
            runtime.tap(p.x, p.y);
            return "tap " + at(p);
        }
        if (roll < 28) {
            const engine::Point a = point(), b = point();
            const double seconds = between(1, 60) / 60.0;
            runtime.drag(a.x, a.y, b.x, b.y, seconds);
            return "drag " + at(a) + " " + at(b) + " " + std::to_string(seconds);
        }
        if (roll < 31) {
            const engine::Point p = point();
            const int frames = between(20, 180);
            runtime.touchDown(p.x, p.y);
            runtime.step(frames);
            runtime.touchUp(p.x, p.y);
            return "long press " + at(p) + " " + std::to_string(frames) + " frames";
        }
        if (roll < 56) return finger();
        if (roll < 61) {
            runtime.keyBack();
            return "back";
        }
        if (roll < 62) {
            const int count = between(2, 8);
            // Half of the bursts deliver all their back keys before another frame runs; the others
            // let the scene run one frame after each key.
            const bool sameFrame = chance(0.5);
            for (int i = 0; i < count; ++i) {
                runtime.keyBack();
                if (!sameFrame) runtime.step(1);
            }
            return "back burst " + std::to_string(count) + (sameFrame ? " in one frame" : "");
        }
        if (roll < 67) return hostMessage();
        if (roll < 78) {
            const int frames = shortFrames();
            runtime.step(frames);
            return "wait " + std::to_string(frames) + " frames";
        }
        if (roll < 79) {
            // With 0 frames the game is sent to the background and brought back with nothing run
            // in between.
            const int frames = between(0, 30);
            runtime.background();
            runtime.step(frames);
            runtime.foreground();
            return "background " + std::to_string(frames) + " frames, foreground";
        }
        if (roll < 80) return jump();
        if (roll < 82) return downAgain();
        if (roll < 84) return hostBurst();
        runtime.step(1);
        return "wait 1 frame";
    }

    // A finger of up to four goes down, moves, lifts or is cancelled.
    std::string finger() {
        // With no finger down this puts one down whatever the roll. With one to three down, 30 in
        // 100 add a finger, 45 move one, 18 lift one and 7 cancel one. With four down the first 30
        // become moves as well.
        const int roll = between(0, 99);
        if (fingers.empty() || (roll < 30 && static_cast<int>(fingers.size()) < kFingers)) {
            // Takes the lowest free id: with 1 and 3 down the new finger is 2. Fewer than kFingers
            // are down here, so the id never passes 4.
            int id = 1;
            while (fingers.count(id)) ++id;
            const engine::Point p = point();
            fingers[id] = p;
            runtime.touchDown(p.x, p.y, id);
            return "finger " + std::to_string(id) + " down " + at(p);
        }
        auto it = fingers.begin();
        // The map cannot be empty here, because that case has returned above, so the range is
        // valid. The map is ordered by id, which makes the same roll pick the same finger on every
        // run.
        std::advance(it, between(0, static_cast<int>(fingers.size()) - 1));
        const int id = it->first;
        if (roll < 75) {
            // Moves start from the last place of the finger and are not clamped, so a finger can
            // wander out of the view over several events.
            engine::Point p = it->second;
            p = {p.x + real(-80, 80), p.y + real(-80, 80)};
            it->second = p;
            runtime.touchMove(p.x, p.y, id);
            // Half of the moves are sent without a frame after them, so that several can reach the
            // game within one frame.
            if (chance(0.5)) runtime.step(1);
            return "finger " + std::to_string(id) + " move " + at(p);
        }
        // The position is copied out before the erase, which ends the life of the map entry. The
        // up or cancel is then sent where the finger was last.
        const engine::Point p = it->second;
        fingers.erase(it);
        if (roll < 93) {
            runtime.touchUp(p.x, p.y, id);
            return "finger " + std::to_string(id) + " up " + at(p);
        }
        runtime.touchCancel(p.x, p.y, id);
        return "finger " + std::to_string(id) + " cancelled " + at(p);
    }

    // A touch goes down on an id that is still down, as a host that lost an
    // up delivers it: a held finger again elsewhere, or touch 0 held and then
    // tapped somewhere.
    std::string downAgain() {
        // The finger stays in the map at its new place, so later moves go on from there and its up
        // is still sent.
        if (!fingers.empty() && chance(0.5)) {
            auto it = fingers.begin();
            std::advance(it, between(0, static_cast<int>(fingers.size()) - 1));
            const engine::Point p = point();
            it->second = p;
            runtime.touchDown(p.x, p.y, it->first);
            return "finger " + std::to_string(it->first) + " down again " + at(p);
        }
        // Half of the held touches start on a menu item that can be tapped, so the second down
        // finds a menu item already pressed more often than random points would allow.
        const engine::Point held = chance(0.5) ? onAMenuItem() : point(), tapped = point();
        const int frames = between(1, 60);
        runtime.touchDown(held.x, held.y);
        runtime.step(frames);
        runtime.tap(tapped.x, tapped.y);
        return "touch 0 held " + at(held) + " " + std::to_string(frames) +
               " frames, then a tap " + at(tapped);
    }

    // Where a menu item of the running scene is drawn (one that can be
    // tapped), or anywhere when there is none.
    engine::Point onAMenuItem() {
        // Walks the tree with its own stack instead of recursion. Null entries are skipped, which
        // also covers a null running scene: the list then stays empty and a random point is
        // returned.
        std::vector<const engine::Node*> items;
        std::vector<const engine::Node*> open = {runtime.runningScene()};
        while (!open.empty()) {
            const engine::Node* node = open.back();
            open.pop_back();
            if (!node) continue;
            if (dynamic_cast<const engine::MenuItem*>(node) && monkeyview::tappable(node))
                items.push_back(node);
            open.insert(open.end(), node->getChildren().begin(), node->getChildren().end());
        }
        if (items.empty()) return point();
        return monkeyview::viewOf(items[between(0, static_cast<int>(items.size()) - 1)]);
    }

    // Two to four host callbacks in one frame.
    std::string hostBurst() {
        // No frame is run between the messages, so the game gets them all before its next update.
        const int count = between(2, 4);
        std::string what = "host burst:";
        for (int i = 0; i < count; ++i) what += " " + hostMessage() + (i + 1 < count ? ";" : "");
        return what;
    }

    // Back to the title and on to the style select, as a parent would.
    void liveness() {
        // The finger map has to be emptied along with the touches, or the next finger event would
        // move or lift an id that is no longer down.
        const std::string failure = checkLiveness(runtime);
        fingers.clear();  // every touch was lifted
        if (!failure.empty()) fail(failure);
    }

    std::string hostMessage() {
        switch (between(0, 3)) {
            case 0: {
                // The report gives just the length of the text, which keeps the control bytes of
                // the junk entries out of it.
                const std::string text = kScaleTexts[between(0, std::size(kScaleTexts) - 1)];
                AndroidJNI_ScaleMyView(text);
                return "host ScaleMyView (" + std::to_string(text.size()) + " bytes)";
            }
            case 1: AndroidJNI_isAdColonyAdAvailable(); return "host isAdColonyAdAvailable";
            case 2: AndroidJNI_AdColonyVideoShown(); return "host AdColonyVideoShown";
            default: AndroidJNI_saveShareCallback(); return "host saveShareCallback";
        }
    }

    // A jump stands for the game's own scene changes, which all arrive with
    // input on (a transition turns it on as it ends).
    static void arrive(engine::Scene* scene) {
        // Static and without captures, so that its address can be handed to MonkeyDeep as a plain
        // function pointer and every forced scene change goes the same way. If a jump came while
        // input was off and nothing turned it on again, check() would later blame the new scene
        // for the lock.
        engine::Director* director = engine::Director::getInstance();
        director->replaceScene(scene);
        director->getEventDispatcher()->setEnabled(true);
    }

    std::string jump() {
        // Needs a table that is not empty; run() puts in soakScenes() when the options name no
        // screens.
        const SceneEntry& entry = scenes[between(0, static_cast<int>(scenes.size()) - 1)];
        engine::Scene* scene = entry.make();
        if (!scene) {
            // The event still returns its text, so that the failed jump shows up as the last entry
            // of the recent events.
            fail("the factory of " + entry.name + " made no scene");
            return "jump to " + entry.name;
        }
        arrive(scene);
        ++result.jumps;
        runtime.step(1);
        return "jump to " + entry.name;
    }

    // --- invariants ----------------------------------------------------------
    std::string pendingFailure;
    // Keeps the first message and drops later ones, since they may just follow from the first. A
    // message that is set also ends the loop in run().
    void fail(const std::string& what) {
        if (pendingFailure.empty()) pendingFailure = what;
    }

    // Every node's transform finite; counts the nodes and whether any of them
    // has a listener.
    void walk(const engine::Node* node, const std::unordered_set<const engine::Node*>& listened,
              std::size_t& count, bool& anyListener) {
        // The count includes the node the walk began with, so check() can compare it directly with
        // the number of live nodes.
        ++count;
        if (listened.count(node)) anyListener = true;
        const engine::Point& p = node->getPosition();
        const engine::Point& a = node->getAnchorPoint();
        const engine::Size& s = node->getContentSize();
        const engine::Transform t = node->getNodeToWorldTransform();
        // A parent is tested before its children, and fail() keeps the first message. A bad value
        // that spreads down through the world transforms is therefore reported for the parent it
        // came from, not for a child that inherited it.
        if (!finite(p.x) || !finite(p.y) || !finite(a.x) || !finite(a.y) || !finite(s.width) ||
            !finite(s.height) || !finite(node->getScaleX()) || !finite(node->getScaleY()) ||
            !finite(node->getRotation()) || !finite(t.a) || !finite(t.b) || !finite(t.c) ||
            !finite(t.d) || !finite(t.tx) || !finite(t.ty)) {
            char text[200];
            std::snprintf(text, sizeof text,
                          "%s has a transform that is not finite (position %g %g, scale %g %g, "
                          "rotation %g)",
                          classNameOf(node).c_str(), p.x, p.y, node->getScaleX(),
                          node->getScaleY(), node->getRotation());
            fail(text);
        }
        engine::Director* director = engine::Director::getInstance();
        if (engine::isLayer(node)) {
            const auto* layer = static_cast<const engine::Layer*>(node);
            // A layer may have its key flag set while its listener is gone, and the back key would
            // then do nothing there.
            if (layer->isKeyboardEnabled() &&
                !director->getEventDispatcher()->hasListener(node, engine::EventListener::Type::Keyboard))
                fail(classNameOf(node) + " has key handling on but no key listener attached");
        }
        for (const engine::Node* child : node->getChildren())
            walk(child, listened, count, anyListener);
    }

    // Tests the state an event left behind. The log, the audio calls and the host services are
    // emptied each time, so whatever is found belongs to what was played since the last check.
    void check() {
        engine::Director* director = engine::Director::getInstance();
        engine::Scene* scene = director->getRunningScene();
        if (!scene) {
            fail("no scene is running");
            return;
        }
        const uint64_t frame = director->getTotalFrames();
        if (director->getEventDispatcher()->isEnabled()) {
            // The lock is timed from the first check that sees input off, in virtual time, so long
            // waits count in full. Seen off at 10.0 s and still off at 16.5 s makes 6.5 s, which
            // is over the limit of 6. A single check that finds input on starts the timing afresh.
            inputOffSince = -1;
        } else if (inputOffSince < 0) {
            inputOffSince = runtime.now();
        } else if (runtime.now() - inputOffSince > kLongestInputLock) {
            fail("input has been off for " + std::to_string(runtime.now() - inputOffSince) +
                 " s in " + runtime.runningSceneName());
        }
        // Several changes within one event count as one, because only the scene running at the end
        // is compared. The first check counts the launch scene as a change.
        if (scene != lastScene) {
            lastScene = scene;
            sceneChangedAtFrame = frame;
            ++result.sceneChanges;
        }
        const std::vector<const engine::Node*> listenerNodes =
            director->getEventDispatcher()->listenerNodes();
        const std::unordered_set<const engine::Node*> listened(listenerNodes.begin(),
                                                               listenerNodes.end());
        std::size_t inScene = 0;
        bool anyListener = false;
        walk(scene, listened, inScene, anyListener);

        // During a transition two scenes are alive and listeners may not be attached yet, so the
        // listener and node tests wait. They start when no transition runs, no scene is queued and
        // two frames have passed: a scene first seen at frame 500 is tested from frame 502.
        const bool settled = !dynamic_cast<engine::TransitionScene*>(scene) &&
                             !director->getNextScene() && frame >= sceneChangedAtFrame + 2;
        const std::size_t live = engine::Node::liveCount();
        result.mostLiveNodes = std::max(result.mostLiveNodes, live);
        if (settled) {
            if (!anyListener)
                fail("the running scene " + runtime.runningSceneName() +
                     " has no touch or key listener attached");
            // With 400 nodes in the running scene, 1900 live nodes still pass and 1901 fail.
            if (live > inScene + kLooseNodeBound)
                fail(std::to_string(live) + " nodes live, " + std::to_string(inScene) +
                     " of them in the running scene " + runtime.runningSceneName() +
                     ": scenes are kept after they were replaced");
        }

        for (const std::string& line : runtime.logLines())
            for (const char* missing : kMissingAssetLines)
                if (line.rfind(missing, 0) == 0) fail("the game asked for a missing asset: " + line);
        runtime.clearLog();

        const std::string& assets = engine::FileUtils::instance().getAssetsPath();
        for (engine::AudioCall call : runtime.audio().calls()) {
            // Other audio calls need no entry in the list, so just the two that start a sound are
            // looked up.
            if (call.call != "playEffect" && call.call != "playBackgroundMusic") continue;
            // The call is a copy, so its path can be cut here without changing the recording. The
            // list holds names relative to the assets folder, and the lookup needs the same form.
            if (!assets.empty() && call.file.rfind(assets, 0) == 0) call.file.erase(0, assets.size());
            if (!sounds.count(call.file))
                fail("the sound \"" + call.file + "\" is not in assets/sounds.txt");
        }
        runtime.audio().clear();
        runtime.hostServices().clear();

        // This order matters: tally() empties the states collected during the event, and it is the
        // last step to look at the scene.
        deep.check([this](const std::string& what) { fail(what); });
        deep.tally(result.coverage);

        // The file is read back only after a flush. The flag is dropped first, so one flush is
        // examined once.
        if (flushed) {
            flushed = false;
            const std::string path = engine::FileUtils::instance().getWritablePath() + "settings.txt";
            const std::optional<std::string> text = engine::FileUtils::instance().readFile(path);
            std::map<std::string, std::string> values;
            std::string reason;
            if (!text)
                fail("the settings file cannot be read after a flush");
            else if (!engine::SettingsStore::parseText(*text, values, reason))
                fail("the settings file does not parse after a flush: " + reason);
        }
    }
};

Monkey::Monkey(HeadlessRuntime& runtime, MonkeyOptions options)
    : state_(std::make_unique<State>(runtime, std::move(options))) {}

// Defined here because State is complete only in this file, and the unique_ptr needs the complete
// type to delete it.
Monkey::~Monkey() = default;

MonkeyResult Monkey::run() {
    State& s = *state_;
    s.result = MonkeyResult();
    s.result.seed = s.options.seed;
    const std::string soundList =
        s.options.soundList.empty() ? HAIRSALON_SOUND_LIST : s.options.soundList;
    s.sounds = readSoundList(soundList);
    // Returning here is simple because no signal handler or observer is installed yet and the game
    // has not been launched.
    if (s.sounds.empty()) {
        s.result.ok = false;
        s.result.failure = "no sound names in " + soundList;
        return s.result;
    }
    s.scenes = s.options.scenes.empty() ? soakScenes() : s.options.scenes;

    // Filled in before the handlers are installed and before the launch, so that a crash during
    // start-up also names its seed.
    std::snprintf(crashLine, sizeof crashLine, "monkey: seed %llu, crashed while starting\n",
                  static_cast<unsigned long long>(s.options.seed));
    // The weak symbol has a null address when no sanitizer is linked in, so it must be tested
    // before the call.
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(printCrashLine);
    struct sigaction action {}, old[4];
    action.sa_handler = onFatalSignal;
    const int signals[4] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE};
    for (int i = 0; i < 4; ++i) ::sigaction(signals[i], &action, &old[i]);

    // The observer refers to the local s, which is why it has to be taken off again before run()
    // returns.
    engine::SettingsStore::instance().setObserver([&s](const std::string& operation, const std::string&) {
        if (operation == "flush") s.flushed = true;
    });
    resetGlobals();
    s.runtime.launchGame();
    s.runtime.step(1);
    // Checks the freshly launched game. If that already fails, the loop is not entered and the
    // failure is copied into the result after it.
    s.check();
    for (uint64_t event = 1; event <= s.options.events && s.pendingFailure.empty(); ++event) {
        // Written before the event is played, so a crash inside the event, its extra frames or the
        // checks after it names the right number.
        std::snprintf(crashLine, sizeof crashLine, "monkey: seed %llu, event %llu crashed\n",
                      static_cast<unsigned long long>(s.options.seed),
                      static_cast<unsigned long long>(event));
        std::string what = s.playOne();
        // With 0 extra frames the next event can arrive in the same frame in which this one ended.
        const int extra = s.between(0, 2);
        if (extra) s.runtime.step(extra);
        s.result.recent.push_back(std::move(what));
        if (s.result.recent.size() > kRecent) s.result.recent.pop_front();
        s.result.events = event;
        s.check();
        // A run of 600 events has liveness checks after events 250, 500 and 600. They are skipped
        // once a failure is kept. The check drives the game itself, so the invariants are tested
        // again after it.
        if (s.pendingFailure.empty() && (event % kLivenessEvery == 0 || event == s.options.events)) {
            s.liveness();
            s.check();
        }
        if (!s.pendingFailure.empty()) {
            s.result.ok = false;
            s.result.failedEvent = event;
            s.result.failure = s.pendingFailure;
        }
        // Also called for the event that failed, after its result is filled in.
        if (s.options.afterEvent) s.options.afterEvent(event);
    }
    if (s.result.events == 0 && !s.pendingFailure.empty()) {
        s.result.ok = false;
        s.result.failure = s.pendingFailure;
    }
    s.result.frames = engine::Director::getInstance()->getTotalFrames();
    // Undoes the set-up: the observer goes, the earlier signal handlers return, and the emptied
    // crash line makes a sanitizer report after the run print no stale event.
    engine::SettingsStore::instance().setObserver({});
    for (int i = 0; i < 4; ++i) ::sigaction(signals[i], &old[i], nullptr);
    crashLine[0] = '\0';
    return s.result;
}

}  // namespace host
