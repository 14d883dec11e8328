// Style 1: nine strokes. The comb follows the first two, stroke 3 repeats
// stroke 2 over a new picture, then the arrow glides from stroke to stroke.
// Every layout from stroke 2 on brings its picture, praise and burst.
#include "hairdesign/styles/StyleTables.h"

namespace style_tables {

// Layouts and completions pair up by stroke. From the second on, layout n carries the even phase
// 2n - 2, in which the scene waits for the start point; touching it adds one, and that odd phase
// picks the completion when the finger lifts. Stroke 5 waits in phase 8, is drawn in 9, and
// completion 9 names layout 6, which carries phase 10. Since nextLayout counts positions from 1,
// putting a stroke in between means renumbering the phases and nextLayout values after it.
StrokeTables style1() {
    // Strokes 2 and 3: down the middle, the other way.
    const GuideSet middleDown{.arrowPosition = {384, 497}, .corridorPosition = {384, 497},
                              .dot1Position = {387, 395}, .dot2Position = {387, 495},
                              .dot3Position = {385, 597}};
    // Fields left out carry over, so the order of the layouts matters. Layout 6 mirrors the arrow
    // sideways, layouts 7 and 8 say nothing about it and stay mirrored, and layout 9 turns it off.
    // The texture set in layout 4 likewise lasts to the end. Completions 1 and 3 send the comb
    // gliding and hold the next layout back 0.9 s; the later ones move no comb and go on at once.
    // The last completion brings picture 10 itself, as no layout follows it. Named fields must
    // keep the order in which the struct declares them, or the table does not compile.
    return {
        .steps = {
            firstStroke(kStraightUp, {372, 667}),
            // Hair_Comb2
            placedBy(middleDown, {.phase = 2, .hairPicture = "Hair_Design1_2.png", .praiseCount = 1,
                                  .burst = true, .arrowStop = true, .arrowTurn = 90,
                                  .combMove = P{385, 313}, .combTurn = 180}),
            // Hair_Comb3
            placedBy(middleDown, {.phase = 4, .hairPicture = "Hair_Design1_3.png", .praiseCount = 1,
                                  .burst = true, .arrowStop = true, .combLeave = 1.0f}),
            // Hair_Comb4
            {.phase = 6, .hairPicture = "Hair_Design1_4.png", .praiseCount = 1, .burst = true,
             .arrowStop = true, .arrowTexture = "arrow_2.png", .arrowFlipX = true,
             .arrowSnapToZero = true, .arrowGlide = glide(369, 604, 125), .corridorRotation = -55,
             .corridorPosition = {369, 614}, .dot1Position = {413, 708}, .dot2Position = {393, 599},
             .dot3Position = {287, 526}},
            // Hair_Comb5
            {.phase = 8, .hairPicture = "Hair_Design1_5.png", .praiseCount = 1, .burst = true,
             .arrowFlipX = false, .arrowSnapToZero = true, .arrowGlide = glide(392, 582, 270),
             .corridorRotation = 85, .corridorPosition = {403, 572}, .dot1Position = {421, 691},
             .dot2Position = {374, 591}, .dot3Position = {421, 476}},
            // Hair_Comb6
            {.phase = 10, .hairPicture = "Hair_Design1_6.png", .praiseCount = 1, .burst = true,
             .arrowFlipX = true, .arrowGlide = glide(449, 588, 35), .corridorRotation = 35,
             .corridorPosition = {451, 589}, .dot1Position = {354, 637}, .dot2Position = {455, 622},
             .dot3Position = {525, 508}},
            // Hair_Comb7
            {.phase = 12, .hairPicture = "Hair_Design1_7.png", .praiseCount = 1, .burst = true,
             .arrowFlipY = false, .arrowGlide = glide(425, 581, 125), .corridorRotation = 125,
             .corridorPosition = {424, 576}, .dot1Position = {473, 681}, .dot2Position = {445, 572},
             .dot3Position = {352, 510}},
            // Hair_Comb8
            {.phase = 14, .hairPicture = "Hair_Design1_8.png", .praiseCount = 1, .burst = true,
             .arrowFlipY = true, .arrowGlide = glide(352, 484, 25), .corridorRotation = 25,
             .corridorPosition = {350, 496}, .dot1Position = {270, 542}, .dot2Position = {316, 472},
             .dot3Position = {454, 462}},
            // Hair_Comb9
            {.phase = 16, .hairPicture = "Hair_Design1_9.png", .praiseCount = 1, .burst = true,
             .arrowFlipX = false, .arrowFlipY = false, .arrowGlide = glide(388, 262, 90),
             .corridorRotation = 85, .corridorScaleX = posAvg(1.3f), .corridorScaleY = posAvg(1.3f),
             .corridorPosition = {399, 292}, .dot1Position = {364, 152}, .dot2Position = {416, 247},
             .dot3Position = {368, 364}},
        },
        .completions = {
            {.completionPhase = 1, .combGlide = P{372, 340}, .followUp = kAfter, .nextLayout = 2,
             .layoutDelay = 0.9f, .log = kLogCombMove},
            {.completionPhase = 3, .combGlide = P{385, 651}, .followUp = kAfter, .nextLayout = 3,
             .layoutDelay = 0.9f, .log = kLogCombMove},
            {.completionPhase = 5, .followUp = kAtOnce, .nextLayout = 4, .log = kLogCombMove},
            {.completionPhase = 7, .followUp = kAtOnce, .nextLayout = 5, .log = kLogIntersected},
            {.completionPhase = 9, .followUp = kAtOnce, .nextLayout = 6, .log = kLogDoAction},
            {.completionPhase = 11, .followUp = kAtOnce, .nextLayout = 7, .log = kLogDoAction},
            {.completionPhase = 13, .followUp = kAtOnce, .nextLayout = 8, .log = kLogDoAction},
            {.completionPhase = 15, .followUp = kAtOnce, .nextLayout = 9, .log = kLogDoAction},
            {.completionPhase = 17, .hairPicture = "Hair_Design1_10.png", .praiseCount = 1,
             .burst = true, .followUp = kFinish},
        },
    };
}

}  // namespace style_tables
