// The colour panel: the pulsing colour bottle button, the pop-up of twenty
// bottles with their caps, opening, picking a colour and closing.
#include "hairdesign/HairDesignScene.h"

#include "app/Globals.h"
#include "hairdesign/ButtonPulse.h"
#include "hairdesign/HairColorTable.h"
#include "screens/ScreenParts.h"
#include "toolkit/KizToolkit.h"

namespace {

constexpr int kPanelZ = 800000;
constexpr int kBackdropZ = 500;
// Added as it is, without the POSY factor used for other heights.
constexpr float kPanelRise = 115.0f;          // raw units, tall screens
constexpr float kBackdropTallScaleY = 1.25f;  // plain value, tall screens
constexpr float kZoomSeconds = 0.5f;
constexpr float kPickCloseDelay = 0.4f;
constexpr float kFlagResetDelay = 0.6f;
constexpr const char* kClick = "other button.mp3";

}  // namespace

// Builds the panel once and leaves it at scale 0, which is its closed state. Opening and closing
// then just zoom the layer and toggle the backdrop, and nothing is rebuilt.
void HairDesignScene::Color_Create() {
    const float px = POSX();
    const float py = POSY();
    const float avg = POSAVG();

    colorPopupLayer = engine::Layer::create();
    addChild(colorPopupLayer, kPanelZ);

    colorPopupBackdrop =
        createSprite(this, "black_bg.png", 384 * px, 512 * py + 3 * static_cast<float>(I5_Height));
    colorPopupBackdrop->setScale(px, py);
    if (isIphone5) {
        colorPopupLayer->setPositionY(colorPopupLayer->getPositionY() + kPanelRise);
        colorPopupBackdrop->setScaleY(kBackdropTallScaleY);
    }
    // The backdrop belongs to the scene, not to the zooming layer, so it does not scale with the
    // panel. Its z is far below kPanelZ, which keeps it behind.
    colorPopupBackdrop->setLocalZOrder(kBackdropZ);
    colorPopupBackdrop->setVisible(false);

    colorPopupFrame = createSprite(colorPopupLayer, "color_popup.png", 384 * px, 512 * py);
    colorPopupFrame->setScale(px, py);

    colorCloseMenu = addButtonMenu(colorPopupLayer, colorCloseItem, "menu_CLOSE.png", avg, 682 * px,
                                   950 * py, [this](engine::Ref*) { Color_Close(); });

    for (int i = 0; i < kColorBottleCount; ++i) {
        // Tapping a bottle does nothing by itself; the cap placed at the same spot carries the
        // colour choice.
        colorBottleMenus[i] = addButtonMenu(colorPopupLayer, colorBottles[i], "greyscale-bottle.png",
                                            1.0f, 0, 0, [this](engine::Ref*) { Blank_Action(); });
        colorBottles[i]->setScale(px, py);
        colorBottles[i]->setTag(i);
    }
    for (int i = 0; i < kColorBottleCount; ++i) colorBottles[i]->setColor(HairColorTable[i].color);
    for (int i = 0; i < kColorBottleCount; ++i) {
        const engine::Point at = HairColorTable[i].position;
        colorBottleMenus[i]->setPosition(at.x * px, at.y * py);
    }
    for (int i = 0; i < kColorBottleCount; ++i) {
        // Read back from the bottle's menu, so a cap follows its bottle if the table position
        // changes.
        const engine::Point at = colorBottleMenus[i]->getPosition();
        colorCapMenus[i] = addButtonMenu(colorPopupLayer, colorCaps[i], "bottle-cap.png", 1.0f, at.x,
                                         at.y, [this](engine::Ref* cap) { Color_Select(cap); });
        colorCaps[i]->setScale(px, py);
        // The cap's tag is the index into HairColorTable, colorBottles and colorCaps that
        // Color_Select uses.
        colorCaps[i]->setTag(i);
    }

    colorButtonMenu = addButtonMenu(this, colorButton, "colour-bottle.png", 1.0f, 685 * px, 400 * py,
                                    [this](engine::Ref*) { Color_Action(); });
    colorButton->setScale(px, py);

    // One wait for every cycle, drawn once.
    const float wait = 2.0f + engine::random01();
    colorButton->runAction(idlePulse(wait, px, py));

    colorPopupLayer->setScale(0.0f);
    Color_Flag = 0;
}

void HairDesignScene::Color_Action() {
    // Ignores taps while the panel is open or still shrinking, since the flag returns to 0 only in
    // Color_Flag_reset.
    if (Color_Flag != 0) return;
    KizSound::playEffect(kClick);
    if (designPhase == PhaseDecorating) {
        if (deleteMenu) deleteMenu->setVisible(false);
        Clipart_Button_Hide();
    }
    colorPopupBackdrop->setVisible(true);
    Color_Flag = 1;
    colorPopupLayer->runAction(KizScaleTo::applyScale(kZoomSeconds, 1.0f));

    const float avg = POSAVG();
    // Ends the idle pulse first, so that two scale actions do not compete for the button.
    colorButton->stopAllActions();
    colorButton->runAction(doublePulse(avg, avg, 0.9f));
}

void HairDesignScene::Color_Select(engine::Ref* sender) {
    const auto* cap = dynamic_cast<engine::Node*>(sender);
    const int tag = cap ? cap->getTag() : engine::Node::INVALID_TAG;
    // Must come before the tag is used as an array index. A sender that is not a node arrives here
    // as INVALID_TAG.
    if (!isColorTag(tag)) {
        engine::log("Color_Select: no colour for tag %d", tag);
        return;
    }
    selectedColor = tag;
    engine::log("%d", selectedColor);

    const float px = POSX();
    const float py = POSY();
    colorBottles[selectedColor]->runAction(doublePulse(px, py, 1.1f));
    colorCaps[selectedColor]->runAction(doublePulse(px, py, 1.1f));
    if (hairSprite) hairSprite->setColor(HairColorTable[selectedColor].color);
    // The short wait lets the pulse of the bottle and cap be seen before the panel shrinks.
    KizTimer::KizScheduleOnce(this, &HairDesignScene::Color_Close, kPickCloseDelay);
}

void HairDesignScene::Color_Close(float) {
    // Covers the close button, the back key and the timer after a pick. A call that comes once the
    // flag is back to 0 does nothing.
    if (Color_Flag != 1) return;
    KizSound::playEffect(kClick);
    if (designPhase == PhaseDecorating) {
        if (deleteMenu) deleteMenu->setVisible(true);
        // Edit buttons return only if they were out before the panel opened; Color_Action hides
        // them without touching this flag.
        if (!editButtonsHidden) Clipart_Button_Show();
    }
    colorPopupBackdrop->setVisible(false);
    colorPopupLayer->runAction(KizScaleTo::applyScale(kZoomSeconds, 0.0f));
    // The reset waits 0.6 seconds against a zoom of 0.5, so the panel has finished shrinking
    // before it can be opened again.
    KizTimer::KizScheduleOnce(this, &HairDesignScene::Color_Flag_reset, kFlagResetDelay);
}

void HairDesignScene::Color_Flag_reset(float) { Color_Flag = 0; }
