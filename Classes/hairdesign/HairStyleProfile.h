// What differs between the six hair styles: one constant profile per style,
// with the guide layout of every stroke (StepLayout) and what each finished
// stroke does (StrokeCompletion). Plain data; the scene reads it only through
// its `profile` member. Points are design units of the 768 x 1024 canvas.
// Every member has a default, so a table row names only the fields it sets.
#pragma once

#include <optional>
#include <vector>

#include "engine/base/Types.h"

// A design point; the addends are raw window units added after scaling.
struct DesignPoint {
    float x = 0.0f;
    float y = 0.0f;
    float addX = 0.0f;
    float addY = 0.0f;
};

// A point reached together with an angle (degrees) in one glide.
struct Glide {
    engine::Point position{};
    float angle = 0.0f;
};

// A scale written as a multiple of POSX, POSY or POSAVG.
struct LayoutScale {
    enum class Base { PosX, PosY, PosAvg };
    float factor = 1.0f;
    Base base = Base::PosAvg;
};

// One stroke's guide set-up. Empty optionals keep what the last layout,
// completion or the creation set; the corridor and dot positions are set by
// every layout. Applied in field order (see HairDesignScene::applyStepLayout).
struct StepLayout {
    int phase = 0;
    const char* hairPicture = nullptr;
    int praiseCount = 0;
    bool burst = false;
    const char* logText = nullptr;

    bool arrowStop = false;
    const char* arrowTexture = nullptr;
    std::optional<bool> arrowFlipX{};
    std::optional<bool> arrowFlipY{};
    std::optional<float> arrowRotation{};
    bool arrowSnapToZero = false;
    std::optional<DesignPoint> arrowPosition{};
    std::optional<float> arrowTurn{};
    std::optional<Glide> arrowGlide{};

    std::optional<float> corridorRotation{};
    std::optional<LayoutScale> corridorScaleX{};
    std::optional<LayoutScale> corridorScaleY{};
    engine::Point corridorPosition{};

    engine::Point dot1Position{};
    engine::Point dot2Position{};
    engine::Point dot3Position{};

    std::optional<engine::Point> combPosition{};  // stroke 1 only
    std::optional<engine::Point> combMove{};
    std::optional<float> combTurn{};
    std::optional<float> combRotation{};
    std::optional<float> combLeave{};  // seconds
};

// What one finished stroke does, selected by the phase its end was reached in.
struct StrokeCompletion {
    enum class FollowUp { LayoutAtOnce, LayoutAfterDelay, Finish };
    // The fixed lines an entry writes after its work.
    enum class LogLines { None, Intersected, IntersectedCombMove, DoAction };

    int completionPhase = 1;
    std::optional<engine::Point> combGlide{};
    const char* hairPicture = nullptr;
    int praiseCount = 0;
    bool burst = false;
    bool arrowStop = false;
    std::optional<bool> arrowFlipY{};
    std::optional<Glide> arrowGlide{};
    FollowUp followUp = FollowUp::Finish;
    int nextLayout = 0;  // 1-based index into strokeSteps; 0 with Finish
    float layoutDelay = 0.0f;
    LogLines log = LogLines::None;
};

struct HairStyleProfile {
    int styleNumber = 0;
    const char* firstHairImage = nullptr;
    engine::Point hairPosition{};
    engine::Color3B startTint{};
    std::vector<StepLayout> strokeSteps{};
    std::vector<StrokeCompletion> strokeCompletions{};
    int strokeCount = 0;
    std::vector<int> hairPictures{};
    int finalPhase = 0;
    float finishDelay = 0.0f;
    int phaseLoopBound = 0;
    bool stopEffectsAtStrokeEnd = false;
    float shareInputLockSeconds = 2.0f;
    bool gearDebounce = true;
    float ornamentDragMinY = 162.0f;
};

inline constexpr int kHairStyleCount = 6;

// The profile of style 1 to 6; null for any other number.
const HairStyleProfile* hairStyleProfile(int styleNumber);
