// Style 5: eleven strokes from the second picture on (pictures 1 and 8 are
// never shown); every move that reaches a stroke's end stops all effects.
// Each layout logs its name; the pictures come from the completions.
#include "hairdesign/styles/StyleTables.h"

namespace style_tables {

// Builds both lists afresh on every call and returns them by value, so a caller's changes to its
// copy reach no one else. The lists run in parallel: stroke n has layout phase 2(n - 1) and
// completion phase 2n - 1, and its completion names layout n + 1. For stroke 7 that gives 12, 13
// and 8. Adding or dropping a stroke in the middle means renumbering the phases and nextLayout
// values of the rows after it, in both lists.
StrokeTables style5() {
    // Used by stroke 1 alone. It is this style's own variant of kStraightUp, with the arrow at
    // (380, 506) instead of (376, 497), so an edit to the shared set does not move it. The comb
    // position passed to firstStroke, (382, 712), has a y 107 units above that of the first point.
    const GuideSet straightUp{.arrowRotation = -90, .arrowPosition = {380, 506},
                              .corridorRotation = -90, .corridorPosition = {379, 511},
                              .dot1Position = {380, 605}, .dot2Position = {377, 528},
                              .dot3Position = {379, 414}};
    // Over the crown; stroke 11 repeats it moved by (+20, -40).
    const GuideSet crown{.arrowRotation = 120, .arrowPosition = {325, 298},
                         .corridorRotation = 120, .corridorPosition = {310, 270},
                         .dot1Position = {230, 231}, .dot2Position = {329, 268},
                         .dot3Position = {385, 384}};
    // The shifted numbers are written out, not computed, so a change to crown has to be repeated
    // here by hand: the arrow is 325 + 20 = 345 and 298 - 40 = 258. The rotations stay at 120.
    const GuideSet crownHigher{.arrowRotation = 120, .arrowPosition = {345, 258},
                               .corridorRotation = 120, .corridorPosition = {330, 230},
                               .dot1Position = {250, 191}, .dot2Position = {349, 228},
                               .dot3Position = {405, 344}};
    // A row without arrowTexture keeps the arrow of the row before it, which is why stroke 7 names
    // "arrow_1.png" again after stroke 6 switched to "arrow_2.png". Stroke 1's completion only
    // glides the comb and waits 0.9 s; its praise and burst sit in the layout of stroke 2. Picture
    // numbers are the stroke number plus 1 up to stroke 6 (picture 7) and plus 2 from stroke 7
    // (picture 9). The last completion uses kFinish and so names no next layout.
    return {
        .steps = {
            firstStroke(straightUp, {382, 712}),
            placedBy(kLeftSweep, {.phase = 2, .praiseCount = 1, .burst = true,
                                  .logText = "Hair_Comb2", .arrowStop = true, .combLeave = 1.0f}),
            placedBy(kRightSweep, {.phase = 4, .logText = "Hair_Comb3", .arrowStop = true}),
            placedBy(kLeftSweep, {.phase = 6, .logText = "Hair_Comb4", .arrowStop = true,
                                  .combLeave = 1.0f}),
            placedBy(kRightSweep, {.phase = 8, .logText = "Hair_Comb5", .arrowStop = true}),
            placedBy(kFringeAcross, {.phase = 10, .logText = "Hair_Comb6", .arrowStop = true,
                                     .arrowTexture = "arrow_2.png"}),
            placedBy(kLeftSweep, {.phase = 12, .logText = "Hair_Comb7", .arrowStop = true,
                                  .arrowTexture = "arrow_1.png", .combLeave = 1.0f}),
            placedBy(kFringeAcross, {.phase = 14, .logText = "Hair_Comb8", .arrowStop = true,
                                     .arrowTexture = "arrow_2.png"}),
            placedBy(kFringeAcross, {.phase = 16, .logText = "Hair_Comb9", .arrowStop = true,
                                     .arrowTexture = "arrow_2.png"}),
            placedBy(crown, {.phase = 18, .praiseCount = 1, .logText = "Hair_Comb10",
                             .arrowStop = true, .arrowTexture = "arrow_2.png"}),
            // keeps stroke 10's "arrow_2.png"
            placedBy(crownHigher, {.phase = 20, .logText = "Hair_Comb11", .arrowStop = true}),
        },
        .completions = {
            {.completionPhase = 1, .combGlide = P{372, 340}, .followUp = kAfter, .nextLayout = 2,
             .layoutDelay = 0.9f, .log = kLogCombMove},
            {.completionPhase = 3, .hairPicture = "Hair_Design5_3.png", .praiseCount = 1,
             .burst = true, .followUp = kAfter, .nextLayout = 3, .layoutDelay = 0.2f,
             .log = kLogCombMove},
            {.completionPhase = 5, .hairPicture = "Hair_Design5_4.png", .praiseCount = 1,
             .burst = true, .followUp = kAfter, .nextLayout = 4, .layoutDelay = 0.2f,
             .log = kLogCombMove},
            {.completionPhase = 7, .hairPicture = "Hair_Design5_5.png", .praiseCount = 1,
             .burst = true, .followUp = kAfter, .nextLayout = 5, .layoutDelay = 0.2f,
             .log = kLogIntersected},
            {.completionPhase = 9, .hairPicture = "Hair_Design5_6.png", .praiseCount = 1,
             .burst = true, .followUp = kAfter, .nextLayout = 6, .layoutDelay = 0.2f,
             .log = kLogDoAction},
            {.completionPhase = 11, .hairPicture = "Hair_Design5_7.png", .praiseCount = 1,
             .burst = true, .followUp = kAfter, .nextLayout = 7, .layoutDelay = 0.2f,
             .log = kLogDoAction},
            {.completionPhase = 13, .hairPicture = "Hair_Design5_9.png", .praiseCount = 1,
             .burst = true, .followUp = kAfter, .nextLayout = 8, .layoutDelay = 0.4f,
             .log = kLogDoAction},
            {.completionPhase = 15, .hairPicture = "Hair_Design5_10.png", .praiseCount = 1,
             .burst = true, .followUp = kAfter, .nextLayout = 9, .layoutDelay = 0.2f,
             .log = kLogDoAction},
            {.completionPhase = 17, .hairPicture = "Hair_Design5_11.png", .praiseCount = 1,
             .burst = true, .followUp = kAfter, .nextLayout = 10, .layoutDelay = 0.2f,
             .log = kLogDoAction},
            {.completionPhase = 19, .hairPicture = "Hair_Design5_12.png", .praiseCount = 1,
             .burst = true, .followUp = kAfter, .nextLayout = 11, .layoutDelay = 0.2f,
             .log = kLogDoAction},
            {.completionPhase = 21, .hairPicture = "Hair_Design5_13.png", .praiseCount = 1,
             .burst = true, .followUp = kFinish},
        },
    };
}

}  // namespace style_tables
