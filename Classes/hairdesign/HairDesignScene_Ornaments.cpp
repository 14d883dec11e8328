// The ornaments of a finished style: the clip-art tab, the ornament list and
// its controls, placing, picking, dragging and clearing ornaments, and the
// four hold-to-repeat edits of the selected one.
#include "hairdesign/HairDesignScene.h"

#include <cstdint>
#include <string>

#include "app/Globals.h"
#include "hairdesign/ButtonPulse.h"
#include "screens/ScreenParts.h"
#include "toolkit/KizToolkit.h"

namespace {

constexpr const char* kClick = "other button.mp3";
constexpr int kListButtons = 10;
constexpr int kListZ = 20;
constexpr int kListDecorZ = 98;
constexpr int kDeleteZ = 500;
constexpr int kEditButtonZ = 700;
constexpr int kOrnamentZ = 500;
// One above kOrnamentZ, so an ornament that is dragged rises over those that have not been dragged
// yet.
constexpr int kDraggedOrnamentZ = 501;
constexpr float kSlideSeconds = 0.5f;
constexpr float kPickPause = 1.0f;
constexpr float kFlightSeconds = 0.5f;
constexpr float kEditSlideSeconds = 0.2f;
constexpr float kEditRepeat = 0.1f;
// Twice kEditRepeat, so while a button is held the next step starts before the previous one has
// finished and the change looks continuous.
constexpr float kEditSeconds = 0.2f;
constexpr uint8_t kDisabledOpacity = 150;

// The edit buttons in the order every test, stop and slide visits them.
struct EditButtonRow {
    // Pointers to members let one table drive creation, hit tests, scheduling and sliding. A row's
    // button may still be null before brooch_panel has run, which is why the loops outside
    // brooch_panel test it.
    engine::Sprite* HairDesignScene::*button;
    const char* picture;
    void (HairDesignScene::*edit)(float);
    float y;
};
constexpr float kEditShownX = 677.0f;
// Exactly 1000 units right of the shown column. Hiding is just a slide to this x; the buttons stay
// visible nodes and keep their y.
constexpr float kEditParkedX = 1677.0f;
const EditButtonRow kEditButtons[] = {
    {&HairDesignScene::shrinkButton, "Menu_menus.png", &HairDesignScene::Clipart_Scale_In, 950},
    {&HairDesignScene::enlargeButton, "Menu_plus.png", &HairDesignScene::Clipart_Scale_Out, 820},
    {&HairDesignScene::rotateLeftButton, "Menu_left.png", &HairDesignScene::Clipart_Rotate_Left, 690},
    {&HairDesignScene::rotateRightButton, "Menu_right.png", &HairDesignScene::Clipart_Rotate_Right,
     560},
};

// The pulse wait of the clip-art button: a 32-bit draw made a float, divided
// in double precision, plus 2, made a float again.
float clipArtPulseWait() {
    // The result lies between 2 and 3 seconds. A draw of 0 gives 2.0 and a draw of 2147483648
    // gives about 2.5. The largest draw rounds up to 4294967296 as a float, and the final
    // conversion still yields 3.0.
    const float drawn = static_cast<float>(engine::randomU32());
    return static_cast<float>(static_cast<double>(drawn) / 4294967295.0 + 2.0);
}

// Tag 3 gives "ClipArt_Use3.png", so list tags and picture numbers must stay the same numbers,
// starting at 1.
std::string ornamentPicture(int tag) { return "ClipArt_Use" + std::to_string(tag) + ".png"; }

// Switches the menu and its item together and dims the item to show the state. Does nothing if
// either is null, as before brooch_panel has built them.
void enableDeleteButton(engine::Menu* menu, engine::MenuItemImage* button, bool on) {
    if (!menu || !button) return;
    menu->setEnabled(on);
    button->setEnabled(on);
    button->setOpacity(on ? 255 : kDisabledOpacity);
}

}  // namespace

// buildOrnamentList makes its menu and layer through this pair of functions instead of calling the
// classes directly, so both can be swapped together. Either one may return null, and the list code
// copes with that.
const HairDesignScene::OrnamentListMakers HairDesignScene::kDefaultOrnamentListMakers = {
    &MenuPanel::createWithArray, &SlidingLayer::create};

// --- the clip-art tab ---------------------------------------------------------

void HairDesignScene::Show_ClipArt(float) {
    const float px = POSX();
    const float py = POSY();
    KizSound::playEffect("Scroll Up and Down.mp3");
    designPhase = PhaseClipArtOffered;
    if (finishParticles) finishParticles->stopSystem();
    if (clipArtTab) {
        // Stopping earlier actions first keeps two moves from pulling the tab towards different
        // places.
        clipArtTab->stopAllActions();
        clipArtTab->runAction(KizMoveTo::applyMove(kSlideSeconds, 80 * px, 512 * py));
    }
    if (clipArtButtonMenu) {
        clipArtButtonMenu->stopAllActions();
        clipArtButtonMenu->runAction(KizMoveTo::applyMove(kSlideSeconds, 60 * px, 512 * py));
    }
    // Drawn once here and passed to the pulse as a fixed value.
    const float wait = clipArtPulseWait();
    if (clipArtButton) clipArtButton->runAction(idlePulse(wait, px, py));
}

// --- the ornament list and its controls ----------------------------------------

void HairDesignScene::brooch_panel(engine::Ref*) {
    // A non-zero Color_Flag means the colour panel is open or still closing, so taps meant for the
    // panel do not reach the scene's own buttons.
    if (Color_Flag != 0) return;
    const float px = POSX();
    const float py = POSY();
    const float avg = POSAVG();
    KizSound::playEffect(kClick);

    if (clipArtTab) {
        // The slide from Show_ClipArt may still be running. Without the stop it would bring the
        // tab back from its place off the left edge.
        clipArtTab->stopAllActions();
        clipArtTab->setPosition(-2000 * px, 452 * py);
    }
    if (clipArtButtonMenu) {
        clipArtButtonMenu->stopAllActions();
        clipArtButtonMenu->setPosition(-2000 * px, 224 * py);
    }

    clipArtPanel = createSprite(this, "ClipArt_Panel.png", engine::Point(50 * px, 540 * py), 0);
    clipArtPanel->setScale(avg);

    buildOrnamentList();

    listUpArrow = createSprite(this, "panel_up.png", 53 * px, 945 * py);
    listUpArrow->setScale(px, py);
    listUpArrow->setVisible(false);
    listDownArrowMenu = addButtonMenu(this, listDownArrow, "panel_down.png", 1.0f, 53 * px, 107 * py,
                                      [this](engine::Ref*) { Blank_Action(); });
    listDownArrow->setScale(px, py);
    listDownArrowMenu->setVisible(false);
    listUpArrow->setLocalZOrder(kListDecorZ);
    listDownArrowMenu->setLocalZOrder(kListDecorZ);

    listOverlay = createSprite(this, "Phase2_SlidingDummy_Iphone.png",
                               engine::Point(332 * px, 643 * py), kListDecorZ);
    listOverlay->setScaleY(1.13f);

    deleteMenu = addButtonMenu(this, deleteButton, "menu_DELETE.png", 1.0f, 60 * px, 150 * py,
                               [this](engine::Ref* sender) { ClipArt_Delete(sender); });
    deleteButton->setScale(avg);
    deleteMenu->setLocalZOrder(kDeleteZ);
    enableDeleteButton(deleteMenu, deleteButton, false);

    // Matches the parked position the buttons are created at. Color_Close reads this flag to
    // decide whether to slide them back in.
    editButtonsHidden = true;
    for (const EditButtonRow& row : kEditButtons) {
        engine::Sprite* button = createSprite(this, row.picture, kEditParkedX * px, row.y * py);
        button->setScale(avg);
        button->setLocalZOrder(kEditButtonZ);
        this->*row.button = button;
    }

    // Set last, once the delete button and the edit buttons exist. From here on Clipart_Hold
    // reacts to touches and the colour panel hides and restores these controls.
    designPhase = PhaseDecorating;
}

void HairDesignScene::buildOrnamentList() {
    const float px = POSX();
    const float py = POSY();

    // Starts from empty lists and tag 1, so a second build would not continue the old numbering.
    // The tag given to a button is later the only thing that tells brooch_selection which picture
    // to place.
    ornamentButtons.clear();
    ornamentItems.clear();
    nextItemTag = 1;
    for (int k = 0; k < kListButtons; ++k) {
        const std::string picture = ornamentPicture(k + 1);
        engine::MenuItemImage* button = engine::MenuItemImage::create(
            picture, picture, [this](engine::Ref* sender) { brooch_selection(sender); });
        button->setScale(0.8f * px, 0.8f * py);
        button->setTag(nextItemTag++);
        ornamentButtons.push_back(button);
        ornamentItems.push_back(button);
    }
    // Pictures 9 and 10 stay in the list but are never seen.
    ornamentButtons[8]->setScale(0.0f);
    // A zero scale keeps the item in the menu, so the list still holds kListButtons entries and
    // the fixed indexes 8 and 9 stay valid.
    ornamentButtons[9]->setScale(0.0f);

    MenuPanel* listMenu = ornamentListMakers.menu(ornamentItems);
    if (listMenu) listMenu->alignItemsVerticallyWithPadding(5 * py);
    // The layer is asked for only when the menu exists. If either is missing, the code below logs
    // which one and leaves the scene without a list.
    ornamentListLayer = listMenu ? ornamentListMakers.layer(
                                       SlidingLayer::SlideVertical, engine::Size(0, 0),
                                       engine::Rect(0, 220 * py, 150 * px, 855 * py),
                                       engine::Color4B(0, 0, 0, 0))
                                 : nullptr;
    if (!listMenu || !ornamentListLayer) {
        engine::log("brooch_panel: no %s, the ornament list is not built",
                    listMenu ? "SlidingLayer" : "MenuPanel");
        // Nothing holds the buttons now: forget them before they go.
        ornamentButtons.clear();
        ornamentItems.clear();
        return;
    }

    const engine::Size item = ornamentButtons[0]->getContentSize();
    // Room for ten rows, each the item height plus 10, scaled by py. With an item height of 100
    // and py of 1 that is 1100 units.
    listMenu->setContentSize(engine::Size(item.width, (item.height + 10) * 10 * py));
    ornamentListLayer->setPosition(60 * px, 350 * py);
    ornamentListLayer->addChildWithSize(listMenu, listMenu->getContentSize(),
                                        SlidingLayer::AlignCenter);
    addChild(ornamentListLayer, kListZ);
}

// --- placing and clearing -------------------------------------------------------

void HairDesignScene::brooch_selection(engine::Ref* sender) {
    if (Color_Flag != 0) return;
    // Limits placing to one ornament per kPickPause. The flag is set before the timer action
    // starts and clearOrnamentPickBusy lifts it, so quick taps in between are dropped.
    if (ornamentPickBusy) return;
    ornamentPickBusy = true;
    runAction(KizSequence::applySequence(
        KizDelayTime::applyDelayTime(kPickPause),
        engine::CallFunc::create(this, &HairDesignScene::clearOrnamentPickBusy), nullptr));

    enableDeleteButton(deleteMenu, deleteButton, true);
    KizSound::playEffect("Accesories Pop up.mp3");

    // A sender that is not a node gives null here. It is then logged with INVALID_TAG and rejected
    // by the range test below, before a picture name is built from it.
    const auto* button = dynamic_cast<engine::Node*>(sender);
    pickedOrnamentTag = button ? button->getTag() : engine::Node::INVALID_TAG;
    engine::log("brooch tag :- %d", pickedOrnamentTag);
    const int tag = pickedOrnamentTag;
    if (!button || tag < 1 || tag > kListButtons) return;

    engine::Sprite* ornament = engine::Sprite::create(ornamentPicture(tag));
    lastPlacedOrnament = ornament;
    ornament->setScale(POSAVG());
    // The button's own position, read as a point of the window.
    const engine::Point p = convertToNodeSpace(button->getPosition());
    // The start height above the converted button position differs for pictures 7 and 8. It
    // affects just the start of the flight, since the move below ends at the same point for every
    // ornament.
    const float rise = (tag == 7 || tag == 8) ? 750.0f : 700.0f;
    ornament->setPosition(p.x, p.y + rise);
    ornament->setLocalZOrder(kOrnamentZ);
    // Tags run on from OrnamentTagBase in placing order. With two ornaments already placed, the
    // third gets OrnamentTagBase + 2.
    ornament->setTag(OrnamentTagBase + placedOrnamentCount);
    ornament->runAction(KizMoveTo::applyMove(kFlightSeconds, 400 * POSX(), 553 * POSY()));
    addChild(ornament, kOrnamentZ, OrnamentTagBase + placedOrnamentCount);
    // Trims or pads the list to the count, so the new entry lands at index placedOrnamentCount.
    // That keeps index n equal to tag minus OrnamentTagBase, which ornamentByTag relies on.
    placedOrnaments.resize(static_cast<size_t>(placedOrnamentCount));
    placedOrnaments.emplace_back(ornament);
    ++placedOrnamentCount;
}

void HairDesignScene::clearOrnamentPickBusy() { ornamentPickBusy = false; }

void HairDesignScene::ClipArt_Delete(engine::Ref*) {
    if (Color_Flag != 0) return;
    // Recorded as hidden so that closing the colour panel later does not bring the edit buttons
    // back.
    editButtonsHidden = true;
    enableDeleteButton(deleteMenu, deleteButton, false);
    Clipart_Button_Hide();
    KizSound::playEffect(kClick);
    if (deleteButton) {
        const float avg = POSAVG();
        deleteButton->stopAllActions();
        deleteButton->runAction(doublePulse(avg, avg, 0.9f));
    }
    // Ornaments are parked at a far coordinate, not removed. They stay children, and
    // placedOrnamentCount is not reset, so later ornaments get fresh tags that cannot clash with
    // the parked ones.
    for (int n = 0; n < placedOrnamentCount; ++n) {
        if (engine::Node* ornament = ornamentByTag(OrnamentTagBase + n))
            ornament->setPosition(OrnamentParkCoordinate, OrnamentParkCoordinate);
    }
}

// --- picking and dragging -------------------------------------------------------

void HairDesignScene::Clipart_Pick() {
    // The loop goes on after a hit. Where boxes overlap, the highest n wins, which is the ornament
    // placed last; the click and the slide run once for each hit.
    for (int n = 0; n < placedOrnamentCount; ++n) {
        const int tag = OrnamentTagBase + n;
        const engine::Node* ornament = ornamentByTag(tag);
        if (!ornament || !ornament->getBoundingBox().containsPoint(touchPoint)) continue;
        editButtonsHidden = false;
        Clipart_Button_Show();
        KizSound::playEffect(kClick);
        // Two tags with different lifetimes: the dragged one is cleared on release, while the
        // selected one stays so the edit buttons still have a target after the finger lifts.
        draggedOrnamentTag = tag;
        selectedOrnamentTag = tag;
        engine::log("Objects_Move_Tag 2 :- %d", draggedOrnamentTag);
    }
}

void HairDesignScene::Clipart_Drag() {
    // Tag 0 means nothing is being dragged. Clipart_Release puts it back to 0 and sets
    // ornamentDragEnabled to 1 for the next touch.
    if (draggedOrnamentTag == 0 || ornamentDragEnabled != 1) return;
    const float px = POSX();
    const float py = POSY();
    // The lower edge of the drag area comes from the style; 162 stands in when there is no
    // profile. The other three edges are the same for all styles.
    const float minY = profile ? profile->ornamentDragMinY : 162.0f;
    const bool inBox = touchPoint.x >= 185 * px && touchPoint.x <= 580 * px &&
                       touchPoint.y >= minY * py && touchPoint.y <= 795 * py;
    // Outside the box the ornament keeps its last position instead of being clamped to the edge.
    if (!inBox) return;
    engine::Node* ornament = ornamentByTag(draggedOrnamentTag);
    if (!ornament) return;
    ornament->setLocalZOrder(kDraggedOrnamentZ);
    ornament->setPosition(touchPoint);
}

// --- the edit buttons -----------------------------------------------------------

void HairDesignScene::Clipart_Hold() {
    if (designPhase != PhaseDecorating) return;
    for (const EditButtonRow& row : kEditButtons) {
        const engine::Sprite* button = this->*row.button;
        if (!button || !button->getBoundingBox().containsPoint(touchPoint)) continue;
        KizSound::playEffect(kClick);
        // Repeats the row's edit every kEditRepeat seconds until it is unscheduled. The return
        // allows one edit per call, the first button in table order that contains the touch.
        schedule(row.edit, kEditRepeat);
        return;
    }
    // Reached when the touch is on no edit button, so a finger that moves off a button ends the
    // repeat if this is called again.
    for (const EditButtonRow& row : kEditButtons) unschedule(row.edit);
}

void HairDesignScene::Clipart_Release() {
    draggedOrnamentTag = 0;
    ornamentDragEnabled = 1;
    // Style 1 stops its edits here; other styles, and a missing profile, do so in
    // Clipart_Release_EditButtons. The two conditions are opposites, so calling both on a release
    // stops the edits through just one of them.
    if (profile && profile->styleNumber == 1) {
        stopEditsOnEditButtonRelease();
        engine::log("Objects_Move_Tag 2 :- %d", draggedOrnamentTag);
    }
}

void HairDesignScene::Clipart_Release_EditButtons() {
    if (profile && profile->styleNumber == 1) return;
    stopEditsOnEditButtonRelease();
}

void HairDesignScene::stopEditsOnEditButtonRelease() {
    if (designPhase != PhaseDecorating) return;
    bool onButton = false;
    for (const EditButtonRow& row : kEditButtons) {
        const engine::Sprite* button = this->*row.button;
        if (button && button->getBoundingBox().containsPoint(touchPoint)) {
            onButton = true;
            break;
        }
    }
    if (!onButton) return;
    // Unscheduling alone would let the scale or turn already running play to its end, so the
    // ornament's actions are stopped as well.
    if (engine::Node* ornament = selectedOrnament()) ornament->stopAllActions();
    for (const EditButtonRow& row : kEditButtons) unschedule(row.edit);
}

void HairDesignScene::slideEditButtons(float x) {
    // A missing profile counts as a style that stops first. For style 4 the new slide is started
    // on top of whatever action a button still runs.
    const bool stopFirst = !profile || profile->styleNumber != 4;
    for (const EditButtonRow& row : kEditButtons) {
        engine::Sprite* button = this->*row.button;
        if (button && stopFirst) button->stopAllActions();
    }
    for (const EditButtonRow& row : kEditButtons) {
        engine::Sprite* button = this->*row.button;
        if (button) button->runAction(KizMoveTo::applyMove(kEditSlideSeconds, x * POSX(), row.y * POSY()));
    }
}

void HairDesignScene::Clipart_Button_Show() { slideEditButtons(kEditShownX); }
void HairDesignScene::Clipart_Button_Hide() { slideEditButtons(kEditParkedX); }

engine::Node* HairDesignScene::selectedOrnament() const {
    return selectedOrnamentTag == 0 ? nullptr : ornamentByTag(selectedOrnamentTag);
}

engine::Node* HairDesignScene::ornamentByTag(int tag) const {
    const int n = tag - OrnamentTagBase;
    // Looks in the list first, by index, and accepts the entry only if it is still this scene's
    // child with the same tag. Otherwise it falls back to a search by tag, which gives null when
    // nothing matches.
    if (n >= 0 && static_cast<size_t>(n) < placedOrnaments.size()) {
        engine::Node* ornament = placedOrnaments[static_cast<size_t>(n)].get();
        if (ornament && ornament->getParent() == this && ornament->getTag() == tag) return ornament;
    }
    return getChildByTag(tag);
}

void HairDesignScene::scaleSelectedOrnament(float step, bool grow) {
    engine::Node* ornament = selectedOrnament();
    if (!ornament) return;
    const float avg = POSAVG();
    const float s = ornament->getScale();
    // Tests the scale before the step, so the last step can end slightly past the limit. With avg
    // at 1, a scale of 1.98 still grows to 2.03, but 2.0 starts no further step.
    const bool room = grow ? s < 2.0f * avg : s > 0.8f * avg;
    if (room) ornament->runAction(KizScaleTo::applyScale(kEditSeconds, s + step * avg));
}

void HairDesignScene::turnSelectedOrnament(float degrees) {
    if (engine::Node* ornament = selectedOrnament())
        ornament->runAction(engine::RotateBy::create(kEditSeconds, degrees));
}

// The sign of the step and the grow flag must agree: a negative step needs false so that the lower
// limit is the one tested.
void HairDesignScene::Clipart_Scale_In(float) { scaleSelectedOrnament(-0.05f, false); }
void HairDesignScene::Clipart_Scale_Out(float) { scaleSelectedOrnament(0.05f, true); }
void HairDesignScene::Clipart_Rotate_Left(float) { turnSelectedOrnament(-5.0f); }
void HairDesignScene::Clipart_Rotate_Right(float) { turnSelectedOrnament(5.0f); }
