// Style 3: ten strokes. From stroke 3 the completions bring the pictures,
// praise and bursts; after strokes 2 to 5 the completion glides the arrow at
// once and the layout places corridor and points 0.5 s later; strokes 7 to 9
// are laid out by the completion at once; stroke 10 is Hair_Comb7.
#include "hairdesign/styles/StyleTables.h"

namespace style_tables {

// Most of the change between strokes sits in the completions here. When stroke 2 ends, completion
// 3 shows picture 3, praises, bursts and glides the arrow to (267, 477) at -60 degrees; half a
// second later layout 3 puts the corridor at (262, 462), also at -60. The same pairing of angles
// holds for the next three: -110, -125 and -80. The arrow's angle is in the completion and the
// corridor's in the layout, so a change to one needs the same change in the other. From completion
// 3 on, phase c shows picture (c + 3) / 2, so phase 17 shows picture 10.
StrokeTables style3() {
    // Several layouts lean on values set earlier. Layout 2 scales the corridor in x alone, and
    // layouts 3 to 5 keep that. Layout 6 sets both directions from POSX, and layout 9 puts both
    // back to one times POSAVG, which layout 10 inherits along with the corridor's turn of -90.
    // The vertical flip works the same way: completion 5 turns it off, completion 7 leaves it so,
    // completion 9 turns it on. The comb glides once, after stroke 1, and layout 2 sends it away
    // in 0.5 s, so no later entry has a comb field.
    return {
        .steps = {
            firstStroke(kStraightUp, {372, 667}),
            // Hair_Comb2: the corridor widens horizontally
            {.phase = 2, .hairPicture = "Hair_Design3_2.png", .praiseCount = 1, .burst = true,
             .arrowStop = true, .arrowTexture = "arrow_2.png", .arrowRotation = -125,
             .arrowPosition = at(425, 503), .corridorRotation = -125, .corridorScaleX = posX(1.2f),
             .corridorPosition = {409, 512}, .dot1Position = {385, 606}, .dot2Position = {400, 498},
             .dot3Position = {502, 422}, .combLeave = 0.5f},
            // Hair_Comb3 to Hair_Comb6: corridor and points only
            {.phase = 4, .corridorRotation = -60, .corridorPosition = {262, 462},
             .dot1Position = {301, 578}, .dot2Position = {290, 468}, .dot3Position = {196, 396}},
            {.phase = 6, .corridorRotation = -110, .corridorPosition = {229, 517},
             .dot1Position = {227, 638}, .dot2Position = {216, 524}, .dot3Position = {293, 428}},
            {.phase = 8, .corridorRotation = -125, .corridorPosition = {331, 505},
             .dot1Position = {279, 626}, .dot2Position = {294, 523}, .dot3Position = {400, 450}},
            {.phase = 10, .corridorRotation = -80, .corridorScaleX = posX(1.2f),
             .corridorScaleY = posX(1.2f), .corridorPosition = {329, 510},
             .dot1Position = {326, 630}, .dot2Position = {348, 525}, .dot3Position = {294, 419}},
            // strokes 7 to 9, laid out by the completions
            {.phase = 12, .arrowStop = true, .arrowFlipY = false, .arrowRotation = -110,
             .arrowPosition = at(284, 579), .corridorRotation = -110, .corridorPosition = {279, 571},
             .dot1Position = {272, 687}, .dot2Position = {256, 576}, .dot3Position = {327, 503}},
            {.phase = 14, .arrowStop = true, .arrowFlipY = true, .arrowRotation = -80,
             .arrowPosition = at(342, 576), .corridorRotation = -75, .corridorPosition = {355, 589},
             .dot1Position = {343, 685}, .dot2Position = {366, 569}, .dot3Position = {305, 476}},
            {.phase = 16, .arrowStop = true, .arrowTexture = "arrow_1.png", .arrowFlipY = false,
             .arrowRotation = -90, .arrowPosition = at(277, 476), .corridorRotation = -90,
             .corridorScaleX = posAvg(1), .corridorScaleY = posAvg(1),
             .corridorPosition = {277, 476}, .dot1Position = {278, 579}, .dot2Position = {279, 486},
             .dot3Position = {277, 377}},
            // Hair_Comb7: the arrow keeps stroke 9's rotation
            {.phase = 18, .arrowPosition = at(459, 540), .corridorPosition = {459, 540},
             .dot1Position = {461, 643}, .dot2Position = {460, 559}, .dot3Position = {457, 439}},
        },
        .completions = {
            {.completionPhase = 1, .combGlide = P{372, 340}, .followUp = kAfter, .nextLayout = 2,
             .layoutDelay = 0.9f, .log = kLogCombMove},
            {.completionPhase = 3, .hairPicture = "Hair_Design3_3.png", .praiseCount = 1,
             .burst = true, .arrowStop = true, .arrowFlipY = true, .arrowGlide = glide(267, 477, -60),
             .followUp = kAfter, .nextLayout = 3, .layoutDelay = 0.5f, .log = kLogCombMove},
            {.completionPhase = 5, .hairPicture = "Hair_Design3_4.png", .praiseCount = 1,
             .burst = true, .arrowStop = true, .arrowFlipY = false,
             .arrowGlide = glide(240, 528, -110), .followUp = kAfter, .nextLayout = 4,
             .layoutDelay = 0.5f, .log = kLogIntersected},
            {.completionPhase = 7, .hairPicture = "Hair_Design3_5.png", .praiseCount = 1,
             .burst = true, .arrowStop = true, .arrowGlide = glide(323, 529, -125),
             .followUp = kAfter, .nextLayout = 5, .layoutDelay = 0.5f, .log = kLogIntersected},
            {.completionPhase = 9, .hairPicture = "Hair_Design3_6.png", .praiseCount = 1,
             .burst = true, .arrowStop = true, .arrowFlipY = true, .arrowGlide = glide(323, 528, -80),
             .followUp = kAfter, .nextLayout = 6, .layoutDelay = 0.5f, .log = kLogDoAction},
            {.completionPhase = 11, .hairPicture = "Hair_Design3_7.png", .praiseCount = 1,
             .burst = true, .followUp = kAtOnce, .nextLayout = 7, .log = kLogDoAction},
            {.completionPhase = 13, .hairPicture = "Hair_Design3_8.png", .praiseCount = 1,
             .burst = true, .followUp = kAtOnce, .nextLayout = 8, .log = kLogDoAction},
            {.completionPhase = 15, .hairPicture = "Hair_Design3_9.png", .praiseCount = 1,
             .burst = true, .followUp = kAtOnce, .nextLayout = 9, .log = kLogDoAction},
            {.completionPhase = 17, .hairPicture = "Hair_Design3_10.png", .praiseCount = 1,
             .burst = true, .followUp = kAfter, .nextLayout = 10, .layoutDelay = 0.6f,
             .log = kLogDoAction},
            {.completionPhase = 19, .hairPicture = "Hair_Design3_11.png", .praiseCount = 1,
             .burst = true, .followUp = kFinish},
        },
    };
}

}  // namespace style_tables
