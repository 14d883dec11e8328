// The soak's deep input and its coverage. Deep events are aimed at the live
// controls of the hair-design scene and the spa, read from the running scene
// each time: a correct stroke along the current guides, taps on the visible
// buttons, holds on the edit buttons, drags of placed ornaments, a spa tool
// dragged from its shelf over the hair, and a jump that plays a style to its
// finish. The coverage counts the events that ended in each scene and in each
// deep state. Depends on HeadlessRuntime and the two scenes' public members.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>

namespace engine {
class Scene;
}

namespace host {

class HeadlessRuntime;

// The soak's random choices, all drawn from one seeded generator.
struct MonkeyDice {
    std::mt19937_64 random;
    explicit MonkeyDice(uint64_t seed) : random(seed) {}
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    float real(float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    }
    bool chance(double p) { return std::bernoulli_distribution(p)(random); }
};

// The deep states, in the order the coverage prints them.
enum class DeepState {
    DesignAwaitingStroke, DesignDrawing, DesignFinished, DesignClipArtOffered,
    DesignDecorating, ColourPanelOpen, OrnamentListOpen, OrnamentsPlaced, OrnamentEdited,
    SpaToolHeld, SpaLathered, SpaRinsed, SpaConditioned, SpaWashed, SpaSteamed, SpaHairWet,
    SpaPerfumed,
};
inline constexpr std::size_t kDeepStateCount = static_cast<std::size_t>(DeepState::SpaPerfumed) + 1;
// What the coverage calls each state, indexed by DeepState.
inline constexpr std::array<const char*, kDeepStateCount> kDeepStateNames = {
    "design awaiting a stroke", "design drawing",       "design finished",
    "design clip-art offered",  "design decorating",    "colour panel open",
    "ornament list open",       "ornaments placed",     "ornament edited",
    "spa tool held",            "spa lathered",         "spa rinsed",
    "spa conditioned",          "spa washed",           "spa steamed",
    "spa hair wet",             "spa perfumed",
};
inline const char* deepStateName(DeepState state) {
    return kDeepStateNames[static_cast<std::size_t>(state)];
}

struct MonkeyCoverage {
    std::map<std::string, uint64_t> scenes;  // events that ended with the scene running
    std::array<uint64_t, kDeepStateCount> states{};  // events that reached each deep state
    uint64_t reached(DeepState state) const { return states[static_cast<std::size_t>(state)]; }
    uint64_t deepEvents = 0;                 // deep events played
    uint64_t finishJumps = 0;                // styles played to their finish
    uint64_t washes = 0;                     // spa washes played by the book
    // One line per scene and per deep state (unreached states too).
    std::string text() const;
};

class MonkeyDeep {
public:
    using Failure = std::function<void(const std::string&)>;
    MonkeyDeep(HeadlessRuntime& runtime, MonkeyDice& dice) : runtime_(runtime), dice_(dice) {}

    // Played now and then in the middle of a deep gesture (a hostile event:
    // another finger, the back key, a host message, a jump); says what it did.
    void setInterruption(std::function<std::string()> interrupt) { interrupt_ = std::move(interrupt); }

    // A deep event for the running scene; empty when it has none (not a
    // design scene or the spa, or a transition still runs).
    std::string play();
    // Replaces the running scene by a design scene of a random style and
    // plays every stroke to its finish, then now and then on to the
    // clip-art offer and the ornament list; arrive replaces the running scene.
    std::string playStyleToFinish(void (*arrive)(engine::Scene*), const Failure& fail);
    // Replaces the running scene by a new spa and washes the hair by the
    // book: every bubble lathered, rinsed, the conditioner spread and rinsed.
    std::string washInTheSpa(void (*arrive)(engine::Scene*), const Failure& fail);
    // The deep scenes' own invariants.
    void check(const Failure& fail) const;
    // Counts the running scene and the deep states the last event reached
    // (at its end, or on its way: a stroke drawing, a spa tool held).
    void tally(MonkeyCoverage& coverage);

private:
    HeadlessRuntime& runtime_;
    MonkeyDice& dice_;
    std::function<std::string()> interrupt_;
    std::set<DeepState> seen_;  // reached during the event, counted at its end
};

}  // namespace host
