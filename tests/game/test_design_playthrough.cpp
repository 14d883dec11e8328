// Every style played from its first stroke to the finish through real touch
// dispatch: each stroke traced from its start point through the middle to
// the end point and lifted, the next stroke waited for. Checked: the hair
// pictures in order, the phase of every layout and the final phase, the
// praise clips in cycle order and their number, the fixed log lines of the
// completions and layouts, the finish after the style's delay, the clip-art
// offer 3 s later with no stroke after it, and never the wrong-stroke sound;
// every stroke's points lie on the hair picture shown.
#include <array>
#include <string>
#include <vector>

#include "CombFixture.h"

namespace {

constexpr std::array<const char*, 6> kPraiseCycle = {
    "correct.mp3",  "great job.mp3",    "great work.mp3",
    "lovely.mp3",   "that so nice.mp3", "thats beautiful  i am loving it.mp3",
};
constexpr const char* kFinishVoice = "hey nice hair style.mp3";
constexpr double kFrame = 1.0 / 60.0;

// What a style's play shows and says.
struct Play {
    int style;
    int praiseClips;
    // Per stroke, the fixed lines written from its touch-up until the next
    // stroke can start, joined by '|'.
    std::vector<std::string> strokeLines;
};

const std::string kCombMove = "intersected 3|comb move";
// Style 1's touch-up logs the ornament drag it ends, in every phase.
const std::string kRelease1 = "Objects_Move_Tag 2 :- 0";

const Play kPlays[] = {
    {1, 9, {kRelease1 + "|" + kCombMove, kRelease1 + "|" + kCombMove, kRelease1 + "|" + kCombMove,
            kRelease1 + "|intersected 3", kRelease1 + "|Do Action", kRelease1 + "|Do Action",
            kRelease1 + "|Do Action", kRelease1 + "|Do Action", kRelease1}},
    {2, 11, {kCombMove, kCombMove, kCombMove, "intersected 3", "Do Action", "Do Action",
             "Do Action", "Do Action", "Do Action", ""}},
    {3, 10, {kCombMove, kCombMove, "intersected 3", "intersected 3", "Do Action", "Do Action",
             "Do Action", "Do Action", "Do Action", ""}},
    {4, 14, {kCombMove + "|Hair_Comb2", kCombMove + "|Hair_Comb3", kCombMove + "|Hair_Comb4",
             "intersected 3|Hair_Comb5", "Do Action|Hair_Comb6", "Do Action|Hair_Comb7",
             "Do Action|Hair_Comb8", "Do Action|Hair_Comb9", "Do Action|Hair_Comb10",
             "Do Action|Hair_Comb11", "Hair_Comb12|Do Action", "Do Action"}},
    {5, 12, {kCombMove + "|Hair_Comb2", kCombMove + "|Hair_Comb3", kCombMove + "|Hair_Comb4",
             "intersected 3|Hair_Comb5", "Do Action|Hair_Comb6", "Do Action|Hair_Comb7",
             "Do Action|Hair_Comb8", "Do Action|Hair_Comb9", "Do Action|Hair_Comb10",
             "Do Action|Hair_Comb11", ""}},
    {6, 10, {kCombMove + "|Hair_Comb3", kCombMove + "|Hair_Comb4", kCombMove + "|Hair_Comb5",
             "intersected 3|Hair_Comb6", "Do Action|Hair_Comb7", "Do Action|Hair_Comb8",
             "Do Action|Hair_Comb9", "Do Action|Hair_Comb10", "Do Action|Hair_Comb11",
             "Do Action|Hair_Comb12", "Do Action"}},
};

// The fixed lines among log lines (the stroke's own bookkeeping left out).
std::string fixedLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) {
        if (line.rfind("->setPosition(", 0) == 0 || line.rfind("Touch End Reset", 0) == 0)
            continue;
        joined += (joined.empty() ? "" : "|") + line;
    }
    return joined;
}

class DesignPlaythroughTest : public CombTest {
protected:
    // Time of the first trace line at or after `since` that starts with
    // `prefix`; -1 when none.
    double timeOf(const std::string& prefix, double since) const {
        for (const auto& [time, text] : trace_)
            if (time >= since - 1e-9 && text.rfind(prefix, 0) == 0) return time;
        return -1.0;
    }
    std::vector<std::string> praisePlayed() const {
        std::vector<std::string> clips;
        for (const std::string& file : effectsPlayed())
            for (const char* praise : kPraiseCycle)
                if (file == praise) clips.push_back(file);
        return clips;
    }
};

TEST_F(DesignPlaythroughTest, EveryStylePlaysFromTheFirstStrokeToTheClipArtOffer) {
    for (const Play& play : kPlays) {
        SCOPED_TRACE(testing::Message() << "style " << play.style);
        showDesign(play.style);
        HairDesignScene* d = design();
        const HairStyleProfile& profile = *d->profile;
        ASSERT_EQ(static_cast<int>(play.strokeLines.size()), profile.strokeCount);

        std::vector<std::string> pictures = {hairPicture()};
        double finishedAt = 0.0;
        for (int stroke = 1; stroke <= profile.strokeCount; ++stroke) {
            SCOPED_TRACE(testing::Message() << "stroke " << stroke);
            ASSERT_EQ(d->designPhase, 2 * (stroke - 1)) << "the layout's phase";
            const engine::Rect hair = d->hairSprite->getBoundingBox();
            for (P dot : {layout(stroke).dot1Position, layout(stroke).dot2Position,
                          layout(stroke).dot3Position})
                EXPECT_TRUE(hair.containsPoint(dot)) << "traced over the hair";
            drawToEnd(layout(stroke));
            const std::size_t from = rt().logLines().size();
            finishedAt = rt().now();
            up(layout(stroke).dot3Position);
            ASSERT_EQ(d->dot3Phase, 0) << "the completion ran at the touch-up";
            rt().advance(1.0);  // longer than every layout delay
            const auto& lines = rt().logLines();
            EXPECT_EQ(fixedLines({lines.begin() + static_cast<long>(from), lines.end()}),
                      play.strokeLines[stroke - 1]);
            if (pictures.back() != hairPicture()) pictures.push_back(hairPicture());
        }

        std::vector<std::string> expected;
        for (int k : profile.hairPictures)
            expected.push_back("Hair_Design" + std::to_string(play.style) + "_" +
                               std::to_string(k) + ".png");
        EXPECT_EQ(pictures, expected);
        EXPECT_EQ(d->designPhase, profile.finalPhase);
        EXPECT_FLOAT_EQ(d->guideArrow->getScale(), 0.0f) << "the arrow shrinks away";

        const std::vector<std::string> praise = praisePlayed();
        EXPECT_EQ(static_cast<int>(praise.size()), play.praiseClips);
        for (std::size_t i = 0; i < praise.size(); ++i)
            EXPECT_EQ(praise[i], kPraiseCycle[i % kPraiseCycle.size()]) << "clip " << i;

        const double voice =
            timeOf("audio playEffect " + std::string(kFinishVoice) + " ", finishedAt);
        ASSERT_GE(voice, 0.0) << "HairDesign_Completed ran";
        EXPECT_GE(voice - finishedAt, profile.finishDelay - 1e-6);
        EXPECT_LE(voice - finishedAt, profile.finishDelay + kFrame + 1e-6);

        // The clip-art offer 3 s after the completion.
        rt().advance(voice + 3.0 - rt().now() - kFrame);
        EXPECT_EQ(d->designPhase, profile.finalPhase) << "not before 3 s";
        EXPECT_EQ(played("Scroll Up and Down.mp3"), 0);
        rt().advance(2 * kFrame);
        EXPECT_EQ(d->designPhase, HairDesignScene::PhaseClipArtOffered);
        EXPECT_EQ(played("Scroll Up and Down.mp3"), 1);
        // No stroke can start any more.
        const std::size_t effects = effectsPlayed().size();
        drawToEnd(layout(1));
        up(layout(1).dot3Position);
        EXPECT_EQ(d->designPhase, HairDesignScene::PhaseClipArtOffered);
        EXPECT_EQ(effectsPlayed().size(), effects);

        EXPECT_EQ(played("incorrect.mp3"), 0);
    }
}

}  // namespace
