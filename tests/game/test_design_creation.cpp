// The design scene right after its creation, for each of the six styles: the
// tall-screen layout, the background, the twinkle and the two stopped bursts
// from their particle files, the stroke canvas and brush, the parked clip-art
// tab and button, the counters, and the key handling from the first frame;
// and the factory's answer to a style that does not exist.
#include <string>

#include "DesignFixture.h"

namespace {

// Builds the design scene and compares its nodes, draw order and counters with fixed values before
// a stroke is played. The first test walks through the styles with the same expectations, so a
// difference between styles in this common frame fails under that style's trace. The others act on
// a new scene: they tap the clip-art button, ask the factory for styles out of range, and press
// the back key at set times.
class DesignCreationTest : public DesignTest {};

TEST_F(DesignCreationTest, EveryStyleStartsWithTheSameFrame) {
    for (int style : kStyles) {
        SCOPED_TRACE(testing::Message() << "style " << style);
        showDesign(style);
        HairDesignScene* d = design();
        // Fatal, because the checks below read through this pointer.
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(rt().runningSceneName(), "HairDesign" + std::to_string(style));

        EXPECT_FLOAT_EQ(d->getScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(d->getScaleY(), 0.8f);
        EXPECT_EQ(d->getPosition(), engine::Point(0, -105));
        // Squeezed about its centre and lowered: layer y 512 is drawn at 407.
        EXPECT_NEAR(d->convertToWorldSpace({384, 512}).y, 407.0f, 1e-3);

        EXPECT_EQ(pictureOf(d->background), "Backgrounds-I-Pad-Size.png");
        // Placed 115 above the layer's centre to make up for the lowered layer: layer y 627 is
        // drawn at 407 + 115 * 0.8 = 499. The height factor 1.3 becomes 1.3 * 0.8 = 1.04 on
        // screen.
        EXPECT_EQ(d->background->getPosition(), engine::Point(384, 512 + 115));
        EXPECT_FLOAT_EQ(d->background->getScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(d->background->getScaleY(), 1.3f);

        EXPECT_FALSE(d->twinkleParticles->isEmpty());
        EXPECT_TRUE(d->twinkleParticles->isActive());
        EXPECT_EQ(d->twinkleParticles->getPosition(), engine::Point(0, 0));
        // Both bursts are loaded but stopped, so the scene opens without one. At z 500 they are
        // drawn over the stroke canvas at 5 and the clip-art button at 11.
        for (engine::ParticleSystem* burst : {d->stepParticles, d->finishParticles}) {
            EXPECT_FALSE(burst->isEmpty());
            EXPECT_FALSE(burst->isActive());
            EXPECT_EQ(burst->getLocalZOrder(), 500);
            EXPECT_EQ(burst->getParent(), d);
        }
        EXPECT_EQ(d->stepParticles->getPosition(), engine::Point(0, 0));
        EXPECT_EQ(d->finishParticles->getPosition(), engine::Point(384, 512));
        const engine::ParticleSettings& file = d->finishParticles->getSettings();
        EXPECT_GT(file.startSize, 0.0f);

        ASSERT_NE(d->characterLayer, nullptr);
        EXPECT_EQ(d->characterLayer->getParent(), d);
        EXPECT_EQ(d->characterLayer->getPosition(), engine::Point(0, 0));
        // With a size of zero the anchor shifts nothing, so the children's positions can be read
        // as positions in the scene's layer.
        EXPECT_EQ(d->characterLayer->getContentSize(), engine::Size(0, 0));
        EXPECT_EQ(d->characterLayer->getAnchorPoint(), engine::Point(0.5f, 0.5f));

        EXPECT_EQ(pictureOf(d->strokeBrush), "VaccumeDot.png");
        // The brush waits just outside the lower left corner until a stroke uses it.
        EXPECT_EQ(d->strokeBrush->getPosition(), engine::Point(-10, -10));
        EXPECT_EQ(d->strokeBrush->getLocalZOrder(), -1);
        EXPECT_EQ(d->strokeBrush->getOpacity(), 255);

        ASSERT_NE(d->strokeCanvas, nullptr);
        EXPECT_EQ(d->strokeCanvas->getParent(), d);
        EXPECT_EQ(d->strokeCanvas->getLocalZOrder(), 5);
        EXPECT_EQ(d->strokeCanvas->getPosition(), engine::Point(384, 512));
        EXPECT_EQ(d->strokeCanvas->getContentSize(), engine::Size(768, 1024));

        EXPECT_EQ(pictureOf(d->clipArtTab), "panel_2.png");
        // Far to the left of the view: tab and button exist from the start but can't be seen or
        // tapped until they are moved in.
        EXPECT_EQ(d->clipArtTab->getPosition(), engine::Point(-2000, 512));
        EXPECT_EQ(d->clipArtTab->getLocalZOrder(), 0);
        EXPECT_EQ(d->clipArtButtonMenu->getPosition(), engine::Point(-2000, 512));
        EXPECT_EQ(d->clipArtButtonMenu->getLocalZOrder(), 11);
        EXPECT_EQ(pictureOf(d->clipArtButton->getNormalImage()), "ClipArt_Panel_Button.png");
        EXPECT_EQ(pictureOf(d->clipArtButton->getSelectedImage()), "ClipArt_Panel_Button.png");

        // Phase 0 is the layout of stroke 1; the layout of stroke n has phase 2 * (n - 1).
        EXPECT_EQ(d->designPhase, 0);
        EXPECT_EQ(d->praiseIndex, 0);
        EXPECT_EQ(d->ornamentDragEnabled, 1);
        EXPECT_EQ(d->placedOrnamentCount, 0);
        EXPECT_EQ(d->draggedOrnamentTag, 0);
        EXPECT_EQ(d->wrongSoundMuted, 0);
        EXPECT_FALSE(d->backKeyBlocked);
        EXPECT_EQ(d->Color_Flag, 0);
        EXPECT_TRUE(d->isKeyboardEnabled());
        EXPECT_EQ(hostCalls("showInterstitialAd"), 0) << "a design scene asks for none";
    }
}

TEST_F(DesignCreationTest, ClipArtButtonOpensTheOrnamentList) {
    // The parked button is bound: brought on screen, a tap reaches
    // brooch_panel, which opens the list.
    showDesign(1);
    HairDesignScene* d = design();
    // The phase is set by hand to stand in for a whole play up to the offer, and the menu is moved
    // to where a tap can reach it.
    d->designPhase = HairDesignScene::PhaseClipArtOffered;
    d->clipArtButtonMenu->setPosition(300, 600);
    tapNode(d->clipArtButtonMenu);
    EXPECT_EQ(d->designPhase, HairDesignScene::PhaseDecorating);
    EXPECT_NE(d->ornamentListLayer, nullptr);
}

TEST_F(DesignCreationTest, StylesOutsideOneToSixGiveNoScene) {
    // The values next to the valid range, 0 and 7, and one farther out on each side. Both the
    // layer's create and the scene factory must answer null.
    for (int style : {-1, 0, 7, 100}) {
        EXPECT_EQ(HairDesignScene::create(style), nullptr) << style;
        EXPECT_EQ(HairDesignScene::scene(style), nullptr) << style;
    }
}

TEST_F(DesignCreationTest, BackKeyWorksFromTheFirstFrameAndRunsTwiceAfterOneAndAHalfSeconds) {
    for (const BackKeyCase& c : kBackKeyCases) {
        SCOPED_TRACE(testing::Message() << "key at " << c.second << " s");
        showDesign(1);
        at(c.second);
        rt().keyBack();
        // The expected count is that of this case alone, so it relies on showDesign starting with
        // an empty log.
        EXPECT_EQ(logged("Level screen"), c.runs);
    }
    // No time passes between showing the scene and the key, so only the scene's own key handling
    // can answer, once.
    showDesign(1);
    rt().keyBack();  // the first frame
    EXPECT_EQ(logged("Level screen"), 1);
}

}  // namespace
