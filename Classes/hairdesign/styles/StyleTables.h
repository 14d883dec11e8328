// The stroke tables of the six styles, one file per style: the guide layout
// of every stroke and what each finished stroke does, one row each, plus the
// short forms the rows are written in. Read only by the style profiles.
#pragma once

#include <optional>
#include <vector>

#include "hairdesign/HairStyleProfile.h"

namespace style_tables {

struct StrokeTables {
    std::vector<StepLayout> steps{};
    std::vector<StrokeCompletion> completions{};
};

StrokeTables style1();
StrokeTables style2();
StrokeTables style3();
StrokeTables style4();
StrokeTables style5();
StrokeTables style6();

// --- short forms of the rows ---------------------------------------------

using P = engine::Point;

constexpr DesignPoint at(float x, float y) { return {x, y}; }
constexpr Glide glide(float x, float y, float angle) { return {{x, y}, angle}; }
constexpr LayoutScale posX(float factor) { return {factor, LayoutScale::Base::PosX}; }
constexpr LayoutScale posY(float factor) { return {factor, LayoutScale::Base::PosY}; }
constexpr LayoutScale posAvg(float factor) { return {factor, LayoutScale::Base::PosAvg}; }

inline constexpr auto kAtOnce = StrokeCompletion::FollowUp::LayoutAtOnce;
inline constexpr auto kAfter = StrokeCompletion::FollowUp::LayoutAfterDelay;
inline constexpr auto kFinish = StrokeCompletion::FollowUp::Finish;
inline constexpr auto kLogNone = StrokeCompletion::LogLines::None;
inline constexpr auto kLogIntersected = StrokeCompletion::LogLines::Intersected;
inline constexpr auto kLogCombMove = StrokeCompletion::LogLines::IntersectedCombMove;
inline constexpr auto kLogDoAction = StrokeCompletion::LogLines::DoAction;

// A placement that strokes repeat: the arrow's rotation (when it sets one)
// and position, the corridor's rotation (when it sets one) and position and
// the three points. Each repeated set is named once in its style's table.
struct GuideSet {
    std::optional<float> arrowRotation{};
    P arrowPosition{};
    std::optional<float> corridorRotation{};
    P corridorPosition{};
    P dot1Position{};
    P dot2Position{};
    P dot3Position{};
};

// The layout with the set's placement written into it.
inline StepLayout placedBy(const GuideSet& guides, StepLayout layout) {
    if (guides.arrowRotation) layout.arrowRotation = guides.arrowRotation;
    layout.arrowPosition = at(guides.arrowPosition.x, guides.arrowPosition.y);
    if (guides.corridorRotation) layout.corridorRotation = guides.corridorRotation;
    layout.corridorPosition = guides.corridorPosition;
    layout.dot1Position = guides.dot1Position;
    layout.dot2Position = guides.dot2Position;
    layout.dot3Position = guides.dot3Position;
    return layout;
}

// Stroke 1, which the scene's creation applies: "arrow_1.png" unflipped,
// the corridor at scale (POSX, POSY), the guides of the set and the comb.
inline StepLayout firstStroke(const GuideSet& guides, P combAt) {
    return placedBy(guides, {.phase = 0,
                             .arrowTexture = "arrow_1.png",
                             .arrowFlipX = false,
                             .arrowFlipY = false,
                             .corridorScaleX = posX(1),
                             .corridorScaleY = posY(1),
                             .combPosition = combAt});
}

// The guides that styles 1 to 4 start with: straight up the middle.
inline const GuideSet kStraightUp{.arrowRotation = -90, .arrowPosition = {376, 497},
                                  .corridorRotation = -90, .corridorPosition = {376, 497},
                                  .dot1Position = {375, 597}, .dot2Position = {377, 495},
                                  .dot3Position = {377, 395}};

// The sweeps that styles 4 to 6 repeat: down the left side, down the right.
inline const GuideSet kLeftSweep{.arrowRotation = -51, .arrowPosition = {290, 617},
                                 .corridorRotation = -51, .corridorPosition = {290, 617},
                                 .dot1Position = {361, 690}, .dot2Position = {301, 627},
                                 .dot3Position = {233, 551}};
inline const GuideSet kRightSweep{.arrowRotation = -120, .arrowPosition = {523, 656},
                                  .corridorRotation = -120, .corridorPosition = {523, 656},
                                  .dot1Position = {483, 742}, .dot2Position = {521, 668},
                                  .dot3Position = {570, 570}};
// Across the fringe from left to right, as styles 5 and 6 place it.
inline const GuideSet kFringeAcross{.arrowRotation = 180, .arrowPosition = {380, 486},
                                    .corridorRotation = 30, .corridorPosition = {371, 498},
                                    .dot1Position = {300, 541}, .dot2Position = {346, 459},
                                    .dot3Position = {451, 456}};

}  // namespace style_tables
