// Style 2: ten strokes. The comb follows the first two; from stroke 4 the
// corridor is widened and stays so; pictures 11 and 12 come from the last two
// completions (there is no picture 10), stroke 10's layout praises twice.
#include "hairdesign/styles/StyleTables.h"

namespace style_tables {

// Ten layouts and ten completions, matched by phase: stroke 9 waits in phase 16, is drawn in 17,
// and completion 17 leads to layout 10 with phase 18. That step is split in two. The completion
// swaps in picture 11 silently when the finger lifts, and 0.6 s later layout 10 adds the praise
// and the burst, which is why that layout names no picture. Giving the completion its own praise
// would make the player hear it on top of the two from the layout. Completion 19 then shows
// picture 12, praises once and finishes.
StrokeTables style2() {
    // The arrow's place in layout 4 mixes scaled and raw units: x is 206 times POSX plus 50, y is
    // 464 times POSY plus 150. At scale 1 that gives (256, 614), close to the corridor at (250,
    // 626), but at scale 2 it gives (462, 1078) against (500, 1252), so changing the addends
    // shifts the arrow by the same window distance at any scale. Layout 5 sets no arrow rotation
    // either and still uses the -45 of layout 3, until layout 6 sets 226. The corridor scale of
    // layout 7, 1.6 by 1.4, holds through layout 10.
    return {
        .steps = {
            firstStroke(kStraightUp, {372, 667}),
            // Hair_Comb2
            {.phase = 2, .hairPicture = "Hair_Design2_2.png", .praiseCount = 1, .burst = true,
             .arrowStop = true, .arrowRotation = -145, .arrowPosition = at(499, 680),
             .corridorRotation = -145, .corridorPosition = {499, 680}, .dot1Position = {444, 756},
             .dot2Position = {496, 683}, .dot3Position = {554, 604}, .combMove = P{385, 818},
             .combRotation = -50},
            // Hair_Comb3
            {.phase = 4, .hairPicture = "Hair_Design2_3.png", .praiseCount = 1, .burst = true,
             .arrowStop = true, .arrowRotation = -45, .arrowPosition = at(258, 717),
             .corridorRotation = -45, .corridorPosition = {248, 705}, .dot1Position = {329, 794},
             .dot2Position = {266, 726}, .dot3Position = {204, 663}, .combLeave = 1.0f},
            // Hair_Comb4: the arrow's place carries raw addends and keeps stroke 3's rotation
            {.phase = 6, .hairPicture = "Hair_Design2_4.png", .praiseCount = 1, .burst = true,
             .arrowStop = true, .arrowTexture = "arrow_2.png",
             .arrowPosition = DesignPoint{206, 464, 50, 150}, .corridorRotation = -75,
             .corridorScaleX = posX(1.5f), .corridorScaleY = posY(1.3f),
             .corridorPosition = {250, 626}, .dot1Position = {330, 675}, .dot2Position = {237, 635},
             .dot3Position = {199, 535}},
            // Hair_Comb5
            {.phase = 8, .hairPicture = "Hair_Design2_5.png", .praiseCount = 1, .burst = true,
             .arrowFlipY = true, .arrowPosition = at(329, 456), .corridorRotation = -45,
             .corridorPosition = {325, 451}, .dot1Position = {388, 547}, .dot2Position = {352, 440},
             .dot3Position = {254, 399}},
            // Hair_Comb6
            {.phase = 10, .hairPicture = "Hair_Design2_6.png", .praiseCount = 1, .burst = true,
             .arrowFlipY = false, .arrowRotation = 226, .arrowPosition = at(281, 644),
             .corridorRotation = 44, .corridorPosition = {286, 635}, .dot1Position = {219, 730},
             .dot2Position = {243, 644}, .dot3Position = {344, 594}},
            // Hair_Comb7
            {.phase = 12, .hairPicture = "Hair_Design2_7.png", .praiseCount = 1, .burst = true,
             .arrowRotation = 308, .arrowPosition = at(472, 672), .corridorRotation = 305,
             .corridorScaleX = posX(1.6f), .corridorScaleY = posY(1.4f),
             .corridorPosition = {476, 691}, .dot1Position = {531, 743}, .dot2Position = {451, 688},
             .dot3Position = {426, 594}},
            // Hair_Comb8
            {.phase = 14, .hairPicture = "Hair_Design2_8.png", .praiseCount = 1, .burst = true,
             .arrowFlipY = false, .arrowRotation = 213, .arrowPosition = at(298, 483),
             .corridorRotation = 37, .corridorPosition = {300, 463}, .dot1Position = {223, 551},
             .dot2Position = {269, 468}, .dot3Position = {368, 440}},
            // Hair_Comb9
            {.phase = 16, .hairPicture = "Hair_Design2_9.png", .praiseCount = 1, .burst = true,
             .arrowStop = true, .arrowTexture = "arrow_2.png", .arrowGlide = glide(513, 521, 315),
             .corridorRotation = 138, .corridorPosition = {511, 538}, .dot1Position = {593, 578},
             .dot2Position = {492, 535}, .dot3Position = {457, 448}},
            // Hair_Comb10
            {.phase = 18, .praiseCount = 2, .burst = true, .arrowStop = true,
             .arrowTexture = "arrow_2.png", .arrowFlipY = true, .arrowGlide = glide(534, 373, 315),
             .corridorRotation = 137, .corridorPosition = {534, 369}, .dot1Position = {596, 461},
             .dot2Position = {561, 363}, .dot3Position = {461, 319}},
        },
        .completions = {
            {.completionPhase = 1, .combGlide = P{372, 340}, .followUp = kAfter, .nextLayout = 2,
             .layoutDelay = 0.9f, .log = kLogCombMove},
            {.completionPhase = 3, .combGlide = P{529, 641}, .followUp = kAfter, .nextLayout = 3,
             .layoutDelay = 0.9f, .log = kLogCombMove},
            {.completionPhase = 5, .followUp = kAtOnce, .nextLayout = 4, .log = kLogCombMove},
            {.completionPhase = 7, .followUp = kAtOnce, .nextLayout = 5, .log = kLogIntersected},
            {.completionPhase = 9, .followUp = kAtOnce, .nextLayout = 6, .log = kLogDoAction},
            {.completionPhase = 11, .followUp = kAtOnce, .nextLayout = 7, .log = kLogDoAction},
            {.completionPhase = 13, .followUp = kAtOnce, .nextLayout = 8, .log = kLogDoAction},
            {.completionPhase = 15, .followUp = kAtOnce, .nextLayout = 9, .log = kLogDoAction},
            // no praise and no burst of its own
            {.completionPhase = 17, .hairPicture = "Hair_Design2_11.png", .followUp = kAfter,
             .nextLayout = 10, .layoutDelay = 0.6f, .log = kLogDoAction},
            {.completionPhase = 19, .hairPicture = "Hair_Design2_12.png", .praiseCount = 1,
             .burst = true, .followUp = kFinish},
        },
    };
}

}  // namespace style_tables
