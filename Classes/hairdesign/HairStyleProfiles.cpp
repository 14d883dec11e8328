// The six style profiles. The guide layouts and stroke completions of each
// style come from its own table (styles/StyleN.cpp).
#include "hairdesign/HairStyleProfile.h"

#include "hairdesign/styles/StyleTables.h"

namespace {

// The arguments go by position, and numbers convert silently between int and float, so swapping
// finalPhase, finishDelay and loopBound would still compile. Pictures and tables are taken by
// value and moved into the profile.
HairStyleProfile makeProfile(int number, const char* firstHair, engine::Point hairAt,
                             engine::Color3B tint, float shareLock, bool gearDebounce,
                             float dragMinY, int strokes, std::vector<int> pictures,
                             int finalPhase, float finishDelay, int loopBound,
                             bool stopEffects, style_tables::StrokeTables tables) {
    HairStyleProfile p;
    p.styleNumber = number;
    p.firstHairImage = firstHair;
    p.hairPosition = hairAt;
    p.startTint = tint;
    p.shareInputLockSeconds = shareLock;
    p.gearDebounce = gearDebounce;
    p.ornamentDragMinY = dragMinY;
    p.strokeCount = strokes;
    p.hairPictures = std::move(pictures);
    p.finalPhase = finalPhase;
    p.finishDelay = finishDelay;
    p.phaseLoopBound = loopBound;
    p.stopEffectsAtStrokeEnd = stopEffects;
    p.strokeSteps = std::move(tables.steps);
    p.strokeCompletions = std::move(tables.completions);
    return p;
}

// The list is built on the first call and kept until the program ends, which is why
// hairStyleProfile can hand out pointers into it.
const std::vector<HairStyleProfile>& profiles() {
    static const engine::Color3B kGolden(245, 190, 48);
    static const engine::Color3B kBrown(205, 133, 63);
    // Rows stand in order of style number, because the lookup goes by position. The loop bound
    // must reach the last drawing phase, twice the stroke count less one, or the touch handler
    // ignores the last strokes: style 4 has 12 strokes, so its last is drawn in phase 23, within
    // its bound of 33.
    static const std::vector<HairStyleProfile> all = {
        makeProfile(1, "Hair_Design1_1.png", {384, 380}, kGolden, 1.0f, true, 162, 9,
                    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 18, 0.7f, 19, false,
                    style_tables::style1()),
        makeProfile(2, "Hair_Design2_1.png", {371, 391}, kGolden, 2.0f, true, 162, 10,
                    {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12}, 18, 0.2f, 33, false,
                    style_tables::style2()),
        makeProfile(3, "Hair_Design3_1.png", {371, 278}, kGolden, 2.0f, false, 162, 10,
                    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 20, 1.0f, 39, false,
                    style_tables::style3()),
        makeProfile(4, "Hair_Design4_1.png", {386, 425}, kBrown, 2.0f, true, 162, 12,
                    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 24, 0.5f, 33, false,
                    style_tables::style4()),
        makeProfile(5, "Hair_Design5_2.png", {387, 442}, kBrown, 2.0f, true, 362, 11,
                    {2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13}, 22, 0.65f, 33, true,
                    style_tables::style5()),
        makeProfile(6, "Hair_Design6_1.png", {386, 282}, kBrown, 2.0f, true, 162, 11,
                    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 22, 0.5f, 33, false,
                    style_tables::style6()),
    };
    return all;
}

}  // namespace

const HairStyleProfile* hairStyleProfile(int styleNumber) {
    // The count must match the number of rows above, as it is the one guard before the index.
    if (styleNumber < 1 || styleNumber > kHairStyleCount) return nullptr;
    // Style 1 is at index 0 and style 6 at index 5.
    return &profiles()[styleNumber - 1];
}
