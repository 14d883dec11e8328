// The random-input soak: the game started on the headless runtime as start-up
// does, then seeded random input thrown at whatever scene runs (taps, drags,
// long presses anywhere in and around the view, up to five fingers at once,
// cancelled touches, downs on a touch id still down, the back key alone and
// in bursts, host messages with good and junk text, several in one frame,
// background and foreground, waits from one frame to seconds, and jumps to
// any screen of the soak's table, SoakScenes), mixed with input aimed at the
// design scenes and the spa (MonkeyDeep), with the game's invariants checked
// after every event, the liveness check (MonkeyLiveness) every few hundred
// events and at the end, and a tally of where the events ended
// (MonkeyResult::coverage). The same seed plays the same events.
// Depends on HeadlessRuntime, the game's host bridge and SoakScenes.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "headless/MonkeyDeep.h"
#include "headless/SoakScenes.h"

namespace host {

class HeadlessRuntime;

struct MonkeyOptions {
    uint64_t seed = 1;
    uint64_t events = 1000;
    // Where assets/sounds.txt is; empty: the one this build was made from.
    std::string soundList;
    // Called after every event with its number (1-based), e.g. for progress.
    std::function<void(uint64_t event)> afterEvent;
    // The screens jumps go to; empty: every screen (soakScenes()).
    std::vector<SceneEntry> scenes;
};

struct MonkeyResult {
    bool ok = true;
    uint64_t seed = 0;
    uint64_t events = 0;         // events played
    uint64_t failedEvent = 0;    // 1-based; 0 when ok
    std::string failure;         // what broke, when not ok
    std::deque<std::string> recent;  // the last events played, oldest first
    uint64_t frames = 0;
    uint64_t sceneChanges = 0;
    uint64_t jumps = 0;
    std::size_t mostLiveNodes = 0;
    MonkeyCoverage coverage;  // where the events ended
    // "seed S, event N of M: failure" (or "seed S: M events, ok").
    std::string summary() const;
};

// Parses "SEED,EVENTS" (two whole numbers, EVENTS at least 1).
bool parseMonkeyArgument(const std::string& text, uint64_t& seed, uint64_t& events);

class Monkey {
public:
    // Live nodes outside the running scene allowed once a scene change is
    // over: a screen's spare nodes, never a whole kept scene for long.
    static constexpr std::size_t kLooseNodeBound = 1500;

    Monkey(HeadlessRuntime& runtime, MonkeyOptions options);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // Launches the game and plays the events; stops at the first broken
    // invariant.
    MonkeyResult run();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace host
