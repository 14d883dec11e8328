// Style 4: twelve strokes over the sweeps down the sides and across the
// fringe, each layout logging its name; every picture from the second on
// comes from a completion.
#include "hairdesign/styles/StyleTables.h"

namespace style_tables {

// Strokes 6 to 11 alternate between two placements, so each is written once here and combined
// below with what differs per stroke. This one serves strokes 6, 8 and 10, its points running from
// x 276 through 346 to 451. Changing a number here moves the guides of all three strokes.
StrokeTables style4() {
    // Across the fringe, there and back (the way back at two corridor turns).
    const GuideSet fringeThere{.arrowRotation = 180, .arrowPosition = {380, 486},
                               .corridorRotation = 30, .corridorPosition = {371, 498},
                               .dot1Position = {276, 506}, .dot2Position = {346, 459},
                               .dot3Position = {451, 456}};
    // The way back, with points from x 578 through 482 to 371, an arrow turned by 0 instead of 180
    // and a corridor turned the other way. Strokes 9 and 11 use it as it stands.
    GuideSet fringeBack{.arrowRotation = 0, .arrowPosition = {469, 492},
                        .corridorRotation = -30, .corridorPosition = {482, 515},
                        .dot1Position = {578, 507}, .dot2Position = {482, 464},
                        .dot3Position = {371, 515}};
    // Stroke 7 gets a copy, so its corridor can differ while arrow and points still follow the
    // numbers above. The copy must be taken after fringeBack is filled in, and changed on its own,
    // or strokes 9 and 11 would turn as well.
    GuideSet fringeBackFirst = fringeBack;
    // Five degrees flatter than the -30 of strokes 9 and 11.
    fringeBackFirst.corridorRotation = -25;

    // A completion in phase c shows picture (c + 3) / 2: phase 1 shows picture 2, phase 23 shows
    // picture 13. The first one swaps the picture without praise or burst, and layout 2 brings
    // both 0.9 s later. Layouts 4 and 10 praise once more, 0.2 s after the completions that lead
    // to them. Layouts 7 to 11 state the arrow's vertical flip each time, because a field left out
    // would keep the flip of the stroke before. Layout 12 likewise has to restore arrow_1.png and
    // clear the flip, which would otherwise carry over from stroke 11.
    return {
        .steps = {
            firstStroke(kStraightUp, {372, 667}),
            placedBy(kLeftSweep, {.phase = 2, .praiseCount = 1, .burst = true,
                                  .logText = "Hair_Comb2", .arrowStop = true, .combLeave = 1.0f}),
            placedBy(kRightSweep, {.phase = 4, .logText = "Hair_Comb3", .arrowStop = true}),
            placedBy(kLeftSweep, {.phase = 6, .praiseCount = 1, .logText = "Hair_Comb4",
                                  .arrowStop = true, .combLeave = 1.0f}),
            placedBy(kRightSweep, {.phase = 8, .logText = "Hair_Comb5", .arrowStop = true}),
            placedBy(fringeThere, {.phase = 10, .logText = "Hair_Comb6", .arrowStop = true,
                                   .arrowTexture = "arrow_2.png"}),
            placedBy(fringeBackFirst, {.phase = 12, .logText = "Hair_Comb7", .arrowStop = true,
                                       .arrowTexture = "arrow_2.png", .arrowFlipY = true}),
            placedBy(fringeThere, {.phase = 14, .logText = "Hair_Comb8", .arrowStop = true,
                                   .arrowTexture = "arrow_2.png", .arrowFlipY = false}),
            placedBy(fringeBack, {.phase = 16, .logText = "Hair_Comb9", .arrowStop = true,
                                  .arrowTexture = "arrow_2.png", .arrowFlipY = true}),
            placedBy(fringeThere, {.phase = 18, .praiseCount = 1, .logText = "Hair_Comb10",
                                   .arrowStop = true, .arrowTexture = "arrow_2.png",
                                   .arrowFlipY = false}),
            placedBy(fringeBack, {.phase = 20, .logText = "Hair_Comb11", .arrowStop = true,
                                  .arrowTexture = "arrow_2.png", .arrowFlipY = true}),
            {.phase = 22, .logText = "Hair_Comb12", .arrowStop = true, .arrowTexture = "arrow_1.png",
             .arrowFlipY = false, .arrowRotation = 90, .arrowPosition = at(380, 506),
             .corridorRotation = 90, .corridorPosition = {380, 506}, .dot1Position = {379, 414},
             .dot2Position = {377, 528}, .dot3Position = {380, 605}},
        },
        .completions = {
            {.completionPhase = 1, .combGlide = P{372, 340}, .hairPicture = "Hair_Design4_2.png",
             .followUp = kAfter, .nextLayout = 2, .layoutDelay = 0.9f, .log = kLogCombMove},
            {.completionPhase = 3, .hairPicture = "Hair_Design4_3.png", .praiseCount = 1,
             .burst = true, .followUp = kAfter, .nextLayout = 3, .layoutDelay = 0.8f,
             .log = kLogCombMove},
            {.completionPhase = 5, .hairPicture = "Hair_Design4_4.png", .praiseCount = 1,
             .burst = true, .followUp = kAfter, .nextLayout = 4, .layoutDelay = 0.2f,
             .log = kLogCombMove},
            {.completionPhase = 7, .hairPicture = "Hair_Design4_5.png", .praiseCount = 1,
             .burst = true, .followUp = kAfter, .nextLayout = 5, .layoutDelay = 0.2f,
             .log = kLogIntersected},
            {.completionPhase = 9, .hairPicture = "Hair_Design4_6.png", .praiseCount = 1,
             .burst = true, .followUp = kAfter, .nextLayout = 6, .layoutDelay = 0.4f,
             .log = kLogDoAction},
            {.completionPhase = 11, .hairPicture = "Hair_Design4_7.png", .praiseCount = 1,
             .burst = true, .followUp = kAfter, .nextLayout = 7, .layoutDelay = 0.2f,
             .log = kLogDoAction},
            {.completionPhase = 13, .hairPicture = "Hair_Design4_8.png", .praiseCount = 1,
             .burst = true, .followUp = kAfter, .nextLayout = 8, .layoutDelay = 0.4f,
             .log = kLogDoAction},
            {.completionPhase = 15, .hairPicture = "Hair_Design4_9.png", .praiseCount = 1,
             .burst = true, .followUp = kAfter, .nextLayout = 9, .layoutDelay = 0.2f,
             .log = kLogDoAction},
            {.completionPhase = 17, .hairPicture = "Hair_Design4_10.png", .praiseCount = 1,
             .burst = true, .followUp = kAfter, .nextLayout = 10, .layoutDelay = 0.2f,
             .log = kLogDoAction},
            {.completionPhase = 19, .hairPicture = "Hair_Design4_11.png", .praiseCount = 1,
             .burst = true, .followUp = kAfter, .nextLayout = 11, .layoutDelay = 0.2f,
             .log = kLogDoAction},
            {.completionPhase = 21, .hairPicture = "Hair_Design4_12.png", .praiseCount = 1,
             .burst = true, .followUp = kAtOnce, .nextLayout = 12, .log = kLogDoAction},
            {.completionPhase = 23, .hairPicture = "Hair_Design4_13.png", .praiseCount = 1,
             .burst = true, .followUp = kFinish, .log = kLogDoAction},
        },
    };
}

}  // namespace style_tables
