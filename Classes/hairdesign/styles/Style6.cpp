// Style 6: eleven strokes, the layouts named from Hair_Comb3 on; each layout
// logs its name and the pictures come from the completions. Stroke 9 changes
// the picture without praise or burst.
#include "hairdesign/styles/StyleTables.h"

namespace style_tables {

// Stroke n is laid out at phase 2(n - 1) and completed at phase 2n - 1, so stroke 8 has 14 and 15
// and its completion leads to layout 9. Pictures and logged names both run one ahead of the stroke
// number: stroke 8 logs "Hair_Comb9" and ends with "Hair_Design6_9.png". Keep the three numberings
// in step when a row moves.
StrokeTables style6() {
    // Serves stroke 1 only and stands apart from the kStraightUp of styles 1 to 4. The y values of
    // its three points fall from 601 through 522 to 405, and the comb is placed above them at y
    // 688.
    const GuideSet straightUp{.arrowRotation = -90, .arrowPosition = {384, 495},
                              .corridorRotation = -90, .corridorPosition = {388, 508},
                              .dot1Position = {388, 601}, .dot2Position = {386, 522},
                              .dot3Position = {388, 405}};
    // Stroke 8 starts the fringe one unit lower.
    GuideSet fringeLower = kFringeAcross;
    // Changes a local copy, because kFringeAcross is const and shared with style 5; strokes 6 and
    // 10 below still use the set with y 541. The change has to come before the rows are built,
    // since placedBy copies the points into the layout at that moment.
    fringeLower.dot1Position = {300, 540};
    // Stroke 11 runs the opposite way to straightUp: its points rise in y from 154 through 240 to
    // 354, and the rotation is 90 instead of -90. Arrow and corridor share one position, so move
    // them together.
    const GuideSet crown{.arrowRotation = 90, .arrowPosition = {455, 256},
                         .corridorRotation = 90, .corridorPosition = {455, 256},
                         .dot1Position = {454, 154}, .dot2Position = {458, 240},
                         .dot3Position = {454, 354}};
    // placedBy writes the guide set's positions over whatever the row holds, so a position given
    // in a row would be lost; change the set instead. The arrow texture carries over from row to
    // row: strokes 2 to 5 keep stroke 1's "arrow_1.png", and strokes 7, 9 and 11 name it again
    // because the stroke before each of them switched to "arrow_2.png". Unlike the other
    // completions, the first one both glides the comb and changes the picture, and its praise and
    // burst follow in the layout of stroke 2.
    return {
        .steps = {
            firstStroke(straightUp, {394, 688}),
            placedBy(kLeftSweep, {.phase = 2, .praiseCount = 1, .burst = true,
                                  .logText = "Hair_Comb3", .arrowStop = true, .combLeave = 1.0f}),
            placedBy(kRightSweep, {.phase = 4, .logText = "Hair_Comb4", .arrowStop = true}),
            placedBy(kLeftSweep, {.phase = 6, .logText = "Hair_Comb5", .arrowStop = true}),
            placedBy(kRightSweep, {.phase = 8, .logText = "Hair_Comb6", .arrowStop = true}),
            placedBy(kFringeAcross, {.phase = 10, .logText = "Hair_Comb7", .arrowStop = true,
                                     .arrowTexture = "arrow_2.png"}),
            placedBy(kLeftSweep, {.phase = 12, .logText = "Hair_Comb8", .arrowStop = true,
                                  .arrowTexture = "arrow_1.png"}),
            placedBy(fringeLower, {.phase = 14, .logText = "Hair_Comb9", .arrowStop = true,
                                   .arrowTexture = "arrow_2.png"}),
            placedBy(kLeftSweep, {.phase = 16, .logText = "Hair_Comb10", .arrowStop = true,
                                  .arrowTexture = "arrow_1.png"}),
            placedBy(kFringeAcross, {.phase = 18, .logText = "Hair_Comb11", .arrowStop = true,
                                     .arrowTexture = "arrow_2.png"}),
            placedBy(crown, {.phase = 20, .logText = "Hair_Comb12", .arrowStop = true,
                             .arrowTexture = "arrow_1.png"}),
        },
        .completions = {
            {.completionPhase = 1, .combGlide = P{372, 340}, .hairPicture = "Hair_Design6_2.png",
             .followUp = kAfter, .nextLayout = 2, .layoutDelay = 0.9f, .log = kLogCombMove},
            {.completionPhase = 3, .hairPicture = "Hair_Design6_3.png", .praiseCount = 1,
             .burst = true, .followUp = kAfter, .nextLayout = 3, .layoutDelay = 0.2f,
             .log = kLogCombMove},
            {.completionPhase = 5, .hairPicture = "Hair_Design6_4.png", .praiseCount = 1,
             .burst = true, .followUp = kAfter, .nextLayout = 4, .layoutDelay = 0.2f,
             .log = kLogCombMove},
            {.completionPhase = 7, .hairPicture = "Hair_Design6_5.png", .praiseCount = 1,
             .burst = true, .followUp = kAfter, .nextLayout = 5, .layoutDelay = 0.2f,
             .log = kLogIntersected},
            {.completionPhase = 9, .hairPicture = "Hair_Design6_6.png", .praiseCount = 1,
             .burst = true, .followUp = kAfter, .nextLayout = 6, .layoutDelay = 0.4f,
             .log = kLogDoAction},
            {.completionPhase = 11, .hairPicture = "Hair_Design6_7.png", .praiseCount = 1,
             .burst = true, .followUp = kAfter, .nextLayout = 7, .layoutDelay = 0.4f,
             .log = kLogDoAction},
            {.completionPhase = 13, .hairPicture = "Hair_Design6_8.png", .praiseCount = 1,
             .burst = true, .followUp = kAfter, .nextLayout = 8, .layoutDelay = 0.4f,
             .log = kLogDoAction},
            {.completionPhase = 15, .hairPicture = "Hair_Design6_9.png", .praiseCount = 1,
             .burst = true, .followUp = kAfter, .nextLayout = 9, .layoutDelay = 0.2f,
             .log = kLogDoAction},
            // no praise and no burst
            {.completionPhase = 17, .hairPicture = "Hair_Design6_10.png", .followUp = kAfter,
             .nextLayout = 10, .layoutDelay = 0.4f, .log = kLogDoAction},
            {.completionPhase = 19, .hairPicture = "Hair_Design6_11.png", .praiseCount = 1,
             .burst = true, .followUp = kAfter, .nextLayout = 11, .layoutDelay = 0.2f,
             .log = kLogDoAction},
            {.completionPhase = 21, .hairPicture = "Hair_Design6_12.png", .praiseCount = 1,
             .burst = true, .followUp = kFinish, .log = kLogDoAction},
        },
    };
}

}  // namespace style_tables
