// The six styles' stroke tables agree with themselves and with the profiles:
// one layout and one completion per stroke, completion phases 1, 3, ... with
// only the last finishing, the pictures shown in order equal to hairPictures,
// every stroke phase inside the move handler's bound, the strokes that repeat
// a placement placing exactly the same guides, and every picture named in
// the placeholder set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "hairdesign/HairDesignScene.h"
#include "hairdesign/HairStyleProfile.h"

namespace {

using Follow = StrokeCompletion::FollowUp;

// The returned pointer is dereferenced at once, so n must be a style number that has a profile;
// the tests here pass numbers from 1 to kHairStyleCount.
const HairStyleProfile& style(int n) { return *hairStyleProfile(n); }

// What a layout places, the arrow's rotation only when it sets one.
struct Placement {
    // An empty optional equals only another empty one, so a layout that leaves the arrow's
    // rotation alone does not match one that sets it to 0.
    std::optional<float> arrowRotation;
    std::optional<engine::Point> arrowAt;
    std::optional<float> corridorRotation;
    engine::Point corridorAt, dot1, dot2, dot3;
    // The defaulted comparison takes every member, and the floats are compared exactly, with no
    // tolerance.
    bool operator==(const Placement&) const = default;
};

Placement placementOf(const StepLayout& l) {
    Placement p{l.arrowRotation, std::nullopt, l.corridorRotation, l.corridorPosition,
                l.dot1Position, l.dot2Position, l.dot3Position};
    // Copied into an engine::Point so that the arrow's place can be compared, and moved by an
    // offset, like the corridor and the dots. A layout without an arrow position leaves it empty.
    if (l.arrowPosition) p.arrowAt = engine::Point(l.arrowPosition->x, l.arrowPosition->y);
    return p;
}

std::string pictureName(int style, int k) {
    return "Hair_Design" + std::to_string(style) + "_" + std::to_string(k) + ".png";
}

TEST(StyleTables, OneLayoutAndOneCompletionPerStroke) {
    // One count per style, indexed by s - 1. They add up to the 63 checked at the end (9 + 10 + 10
    // + 12 + 11 + 11), so a new style or stroke needs a change in both places.
    const int strokes[] = {9, 10, 10, 12, 11, 11};
    int layouts = 0, completions = 0;
    for (int s = 1; s <= kHairStyleCount; ++s) {
        SCOPED_TRACE(testing::Message() << "style " << s);
        const HairStyleProfile& p = style(s);
        EXPECT_EQ(p.styleNumber, s);
        EXPECT_EQ(p.strokeCount, strokes[s - 1]);
        EXPECT_EQ(static_cast<int>(p.strokeSteps.size()), p.strokeCount);
        EXPECT_EQ(static_cast<int>(p.strokeCompletions.size()), p.strokeCount);
        layouts += static_cast<int>(p.strokeSteps.size());
        completions += static_cast<int>(p.strokeCompletions.size());
    }
    EXPECT_EQ(layouts, 63);
    EXPECT_EQ(completions, 63);
}

TEST(StyleTables, StrokesFollowEachOtherAndOnlyTheLastFinishes) {
    for (int s = 1; s <= kHairStyleCount; ++s) {
        SCOPED_TRACE(testing::Message() << "style " << s);
        const HairStyleProfile& p = style(s);
        for (int n = 1; n <= p.strokeCount; ++n) {
            SCOPED_TRACE(testing::Message() << "stroke " << n);
            const StepLayout& layout = p.strokeSteps[n - 1];
            const StrokeCompletion& done = p.strokeCompletions[n - 1];
            // Layouts hold the even phases and completions the odd ones in between: stroke 1 is
            // laid out at phase 0 and completed at 1, stroke 2 at 2 and 3. A style of nine strokes
            // thus ends with completion phase 17.
            EXPECT_EQ(layout.phase, 2 * (n - 1));
            EXPECT_EQ(layout.combPosition.has_value(), n == 1) << "only stroke 1 places the comb";
            EXPECT_EQ(done.completionPhase, 2 * n - 1);
            const bool last = n == p.strokeCount;
            EXPECT_EQ(done.followUp == Follow::Finish, last);
            // nextLayout counts strokes from 1 and is checked only where another stroke follows;
            // the finishing completion may hold any value there.
            if (!last) {
                EXPECT_EQ(done.nextLayout, n + 1);
            }
            // Checked both ways: a delayed layout must have a positive delay, and every other
            // follow-up must have none.
            EXPECT_EQ(done.followUp == Follow::LayoutAfterDelay, done.layoutDelay > 0.0f);
            EXPECT_LE(done.layoutDelay, 0.9f);
        }
        // Every stroke can be drawn and is made even again at touch-up; the
        // ornament phases lie above every stroke test.
        EXPECT_GE(p.phaseLoopBound, 2 * p.strokeCount - 1);
        // The longest style has 12 strokes, so the highest completion phase reached is 23.
        EXPECT_LE(2 * p.strokeCount - 1, 43);
        // Strict, so that no phase the stroke loop covers can be taken for the clip art phase.
        EXPECT_LT(p.phaseLoopBound, HairDesignScene::PhaseClipArtOffered);
    }
}

TEST(StyleTables, PicturesAppearInTheOrderOfHairPictures) {
    for (int s = 1; s <= kHairStyleCount; ++s) {
        SCOPED_TRACE(testing::Message() << "style " << s);
        const HairStyleProfile& p = style(s);
        // A completion's picture comes before the one of the layout it leads to.
        std::vector<std::string> shown = {p.firstHairImage};
        // Walks the completions in stroke order and rebuilds the sequence of pictures a player
        // would see. Null means that a step keeps the picture already shown, so it adds nothing.
        for (const StrokeCompletion& done : p.strokeCompletions) {
            if (done.hairPicture) shown.push_back(done.hairPicture);
            // The test for Finish has to come first, because nextLayout is only known to name a
            // stroke when another one follows. It counts from 1, hence the - 1 for the index.
            if (done.followUp != Follow::Finish && p.strokeSteps[done.nextLayout - 1].hairPicture)
                shown.push_back(p.strokeSteps[done.nextLayout - 1].hairPicture);
        }
        std::vector<std::string> expected;
        for (int k : p.hairPictures) expected.push_back(pictureName(s, k));
        // Compares whole sequences, so a missing, an extra or a swapped picture fails alike.
        EXPECT_EQ(shown, expected);
    }
}

TEST(StyleTables, StrokeOneHoldsTheCreationValues) {
    for (int s = 1; s <= kHairStyleCount; ++s) {
        SCOPED_TRACE(testing::Message() << "style " << s);
        const StepLayout& first = style(s).strokeSteps.front();
        EXPECT_STREQ(first.arrowTexture, "arrow_1.png");
        EXPECT_EQ(first.arrowFlipX, false);
        EXPECT_EQ(first.arrowFlipY, false);
        // Comparing an optional with a plain value is false when the optional is empty, so these
        // lines also require that stroke 1 sets the field at all.
        EXPECT_EQ(first.arrowRotation, -90.0f);
        EXPECT_EQ(first.corridorRotation, -90.0f);
        // An assertion, since the lines below dereference both scales.
        ASSERT_TRUE(first.corridorScaleX && first.corridorScaleY);
        EXPECT_EQ(first.corridorScaleX->base, LayoutScale::Base::PosX);
        EXPECT_EQ(first.corridorScaleY->base, LayoutScale::Base::PosY);
        EXPECT_EQ(first.corridorScaleX->factor, 1.0f);
        EXPECT_EQ(first.corridorScaleY->factor, 1.0f);
        EXPECT_EQ(first.hairPicture, nullptr);
        EXPECT_EQ(first.praiseCount, 0);
        EXPECT_FALSE(first.burst);
    }
}

// Strokes of one style that must place their guides alike. They count from 1, and the first is the
// one the others are compared with.
struct SharedGuides {
    int style;
    std::vector<int> strokes;
};

TEST(StyleTables, RepeatedStrokesPlaceTheSameGuides) {
    const SharedGuides cases[] = {
        {1, {2, 3}},
        {4, {2, 4}},       {4, {3, 5}},    {4, {6, 8, 10}}, {4, {9, 11}},
        {5, {2, 4, 7}},    {5, {3, 5}},    {5, {6, 8, 9}},
        {6, {2, 4, 7, 9}}, {6, {3, 5}},    {6, {6, 10}},
    };
    for (const SharedGuides& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " stroke " << c.strokes[0]);
        const auto& steps = style(c.style).strokeSteps;
        for (int n : c.strokes)
            EXPECT_EQ(placementOf(steps[n - 1]), placementOf(steps[c.strokes[0] - 1])) << n;
    }
    // The side sweeps are the same in styles 4 to 6.
    for (int s : {5, 6}) {
        // Index 1 is stroke 2 and index 2 is stroke 3; style 4 serves as the reference for both.
        EXPECT_EQ(placementOf(style(s).strokeSteps[1]), placementOf(style(4).strokeSteps[1]));
        EXPECT_EQ(placementOf(style(s).strokeSteps[2]), placementOf(style(4).strokeSteps[2]));
    }
    // Near repeats: style 4's stroke 7 turns the corridor to -25 (9 and 11:
    // -30); style 6's stroke 8 starts one unit lower than 6 and 10; style 5's
    // stroke 11 is stroke 10 moved by (+20, -40).
    Placement seven = placementOf(style(4).strokeSteps[6]);
    // Once this one value is replaced by -30, the whole placement must equal that of stroke 9,
    // which proves that the rotation is the only difference.
    EXPECT_EQ(seven.corridorRotation, -25.0f);
    seven.corridorRotation = -30.0f;
    EXPECT_EQ(seven, placementOf(style(4).strokeSteps[8]));

    Placement eight = placementOf(style(6).strokeSteps[7]);
    // Same method: only dot1 is changed, from y 540 to 541, and the result must equal stroke 6
    // (index 5).
    EXPECT_EQ(eight.dot1, engine::Point(300, 540));
    eight.dot1 = engine::Point(300, 541);
    EXPECT_EQ(eight, placementOf(style(6).strokeSteps[5]));

    Placement ten = placementOf(style(5).strokeSteps[9]);
    // Pointers to the members, so that the loop moves the points of the copy itself. The arrow is
    // moved separately because it is optional, and stroke 10 must have one for that.
    for (engine::Point* p : {&ten.corridorAt, &ten.dot1, &ten.dot2, &ten.dot3})
        *p = *p + engine::Point(20, -40);
    *ten.arrowAt = *ten.arrowAt + engine::Point(20, -40);
    EXPECT_EQ(ten, placementOf(style(5).strokeSteps[10]));
}

TEST(StyleTables, EveryPictureIsInThePlaceholderSet) {
    const char* assets = std::getenv("HAIRSALON_ASSETS");
    // Stops here when the variable is unset, since a path cannot be built from a null pointer.
    ASSERT_NE(assets, nullptr);
    std::vector<std::string> names = {"arrow_1.png", "arrow_2.png", "arrow_intersect.png",
                                      "dot.png", "VaccumeDot.png", "COMB.png",
                                      "Characters-I-Pad-Size.png"};
    for (int s = 1; s <= kHairStyleCount; ++s) {
        const HairStyleProfile& p = style(s);
        for (int k : p.hairPictures) names.push_back(pictureName(s, k));
        // Both names may be null, meaning that the layout changes nothing there. Names that occur
        // twice are simply looked up twice.
        for (const StepLayout& l : p.strokeSteps)
            for (const char* name : {l.hairPicture, l.arrowTexture})
                if (name) names.push_back(name);
        for (const StrokeCompletion& c : p.strokeCompletions)
            if (c.hairPicture) names.push_back(c.hairPicture);
    }
    // Expectations rather than assertions, so one run reports every missing picture.
    for (const std::string& name : names)
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(assets) / name)) << name;
}

}  // namespace
