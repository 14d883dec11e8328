// The hair-design scene shared by the six styles HairDesign1 ... HairDesign6:
// one layer class whose object plays the style of its `profile`. Its members
// and operations are grouped by concern, each group implemented in its own
// file: creation (HairDesignScene.cpp), toolbar (HairDesignScene_Toolbar.cpp),
// completion, praise and back key (HairDesignScene_Completion.cpp), the
// stroke mechanic (HairDesignScene_Strokes.cpp), the character, step layouts and stroke
// completions (HairDesignScene_Steps.cpp), the colour palette
// (HairDesignScene_Palette.cpp) and the ornaments (HairDesignScene_Ornaments.cpp).
#pragma once

#include <array>
#include <vector>

#include "engine/Engine.h"
#include "hairdesign/HairStyleProfile.h"
#include "screens/SceneToolbar.h"
#include "toolkit/MenuPanel.h"
#include "toolkit/SlidingLayer.h"

class HairDesignScene : public engine::Layer, public SceneToolbar {
public:
    static constexpr int PhaseClipArtOffered = 99;
    static constexpr int PhaseDecorating = 100;
    static constexpr int OrnamentTagBase = 999999;
    // Where the corridor and the three points wait between strokes.
    static constexpr float GuideParkCoordinate = 10000.0f;

    // A new scene holding a new layer of style styleNumber (1 to 6); null
    // when the number is out of range or the layer cannot be made.
    static engine::Scene* scene(int styleNumber);
    // The new layer, autoreleased; null for a style outside 1 to 6 or when
    // the creation step fails.
    static HairDesignScene* create(int styleNumber);
    ~HairDesignScene() override;
    bool init() override;

    // --- creation -----------------------------------------------------------
    void Character_Create();

    // --- toolbar ------------------------------------------------------------
    // The buttons, settingsOpen and applySoundState come from SceneToolbar.
    // Builds the gear with its folded sound, level and share buttons at the
    // home point, then applies the sound state.
    void buildSceneToolbar();
    // The four buttons; each does nothing while Color_Flag is set.
    void SettingAction();
    void SoundAction();
    void LevelAction();
    void ShareAction();
    void SettingHide();
    void SettingShow();
    void TouchEnable(float dt = 0.0f);
    void unblockBackKey();
    // Blocks the back key for 2 s (its own sequence on the layer, ending in
    // unblockBackKey).
    void blockBackKey();
    // What a share hides besides the toolbar in the current phase: the
    // clip-art tab and button in PhaseClipArtOffered, the ornament controls
    // in PhaseDecorating (only those that exist).
    std::vector<engine::Node*> shareHiddenNodes() const;

    // --- completion, praise, back key ---------------------------------------
    void HairDesign_Completed(float dt = 0.0f);
    void Appreciation_Sound();
    void Blank_Action();
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;
    void EnabledKeyBack(float dt);

    // --- stroke mechanic ----------------------------------------------------
    virtual bool onTouchesBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchesEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchesMoved(engine::Touch* touch, engine::Event* event);
    void Draw_Line();
    void Hide_Intersection();

    // --- step layouts and stroke completions --------------------------------
    // Applies layout number stroke (1-based) of profile->strokeSteps; layout 1
    // is applied by Character_Create to the guides it has just made.
    void applyStepLayout(int stroke);
    // Runs the style's completion whose completionPhase equals phase, if any.
    void runStrokeCompletion(int phase);
    // The praise clips, then the burst where the arrow stands now.
    void praiseAndBurst(int praiseCount, bool burst);

    // --- colour palette -----------------------------------------------------
    // Builds the pulsing colour bottle button and the closed panel.
    void Color_Create();
    // The colour bottle button: opens the panel (ignored while Color_Flag is set).
    void Color_Action();
    // Starts closing the panel while Color_Flag is 1; Color_Flag_reset follows
    // 0.6 s after the first close of a closing.
    void Color_Close(float dt = 0.0f);
    void Color_Flag_reset(float dt = 0.0f);
    // A cap: tints the hair with its colour and closes the panel 0.4 s later.
    void Color_Select(engine::Ref* sender);

    // --- ornaments ----------------------------------------------------------
    // Slides the clip-art tab and its pulsing button in.
    void Show_ClipArt(float dt = 0.0f);
    // The clip-art button: builds the ornament list and its controls, once.
    void brooch_panel(engine::Ref* sender);
    // A list button: places an ornament with its picture that flies in.
    void brooch_selection(engine::Ref* sender);
    void clearOrnamentPickBusy();
    // The delete button: parks every ornament far outside the screen.
    void ClipArt_Delete(engine::Ref* sender);
    // Touch-down, after strokeStart is stored: the placed ornaments under
    // touchPoint become selected and dragged (the newest wins).
    void Clipart_Pick();
    // Touch-down, after Clipart_Pick: a touch on an edit button starts its
    // repeat, one elsewhere stops all four.
    void Clipart_Hold();
    // Touch-move, last: the dragged ornament follows the finger in its box.
    void Clipart_Drag();
    // Touch-up, in two halves around the handler's touch-position log:
    // Clipart_Release() ends the drag (style 1: everything, with its own log
    // line), then the log, then Clipart_Release_EditButtons() (styles 2 to 6:
    // a release on an edit button stops the edit; style 1: nothing).
    void Clipart_Release();
    void Clipart_Release_EditButtons();
    // The edits of the selected ornament, repeated every 0.1 s while held.
    void Clipart_Scale_In(float dt = 0.0f);
    void Clipart_Scale_Out(float dt = 0.0f);
    void Clipart_Rotate_Left(float dt = 0.0f);
    void Clipart_Rotate_Right(float dt = 0.0f);
    // Slide the four edit buttons in (x 677) or out (x 1677) in 0.2 s.
    void Clipart_Button_Show();
    void Clipart_Button_Hide();
    // How brooch_panel makes the list's menu and its sliding layer (tests
    // give a scene makers that fail).
    struct OrnamentListMakers {
        decltype(&MenuPanel::createWithArray) menu;
        decltype(&SlidingLayer::create) layer;
    };
    static const OrnamentListMakers kDefaultOrnamentListMakers;
    OrnamentListMakers ornamentListMakers = kDefaultOrnamentListMakers;

    // --- members of the scene ------------------------------------------------
    const HairStyleProfile* profile = nullptr;
    engine::Sprite* background = nullptr;
    engine::ParticleSystem* twinkleParticles = nullptr;
    engine::Layer* characterLayer = nullptr;
    engine::Sprite* character = nullptr;
    engine::Sprite* hairSprite = nullptr;
    engine::ParticleSystem* finishParticles = nullptr;
    int designPhase = 0;
    int praiseIndex = 0;
    bool backKeyBlocked = false;

    // Stroke state, one for all fingers.
    engine::Point touchPoint;
    engine::Point strokeStart;
    engine::Point strokeEnd;
    engine::RenderTexture* strokeCanvas = nullptr;
    engine::Sprite* strokeBrush = nullptr;
    engine::ParticleSystem* stepParticles = nullptr;
    engine::Sprite* guideArrow = nullptr;
    engine::Sprite* guideCorridor = nullptr;
    engine::Sprite* comb = nullptr;
    engine::Sprite* guideDot1 = nullptr;
    engine::Sprite* guideDot2 = nullptr;
    engine::Sprite* guideDot3 = nullptr;
    int dot2Phase = 0;
    int dot3Phase = 0;
    int wrongSoundMuted = 0;

    // Colour palette.
    int Color_Flag = 0;
    engine::Menu* colorButtonMenu = nullptr;
    engine::Sprite* colorPopupBackdrop = nullptr;
    engine::Layer* colorPopupLayer = nullptr;  // scale 0 closed, 1 open
    engine::Sprite* colorPopupFrame = nullptr;
    engine::MenuItemImage* colorCloseItem = nullptr;
    engine::Menu* colorCloseMenu = nullptr;
    // Bottle and cap i carry the tag i and the colour HairColorTable[i].
    std::array<engine::MenuItemImage*, 20> colorBottles{};
    std::array<engine::Menu*, 20> colorBottleMenus{};
    std::array<engine::MenuItemImage*, 20> colorCaps{};
    std::array<engine::Menu*, 20> colorCapMenus{};
    engine::MenuItemImage* colorButton = nullptr;
    int selectedColor = 0;

    // Ornaments.
    static constexpr float OrnamentParkCoordinate = 1000000.0f;  // raw units
    engine::Sprite* clipArtTab = nullptr;
    engine::MenuItemImage* clipArtButton = nullptr;
    engine::Menu* clipArtButtonMenu = nullptr;
    int ornamentDragEnabled = 0;
    int placedOrnamentCount = 0;
    int draggedOrnamentTag = 0;
    int selectedOrnamentTag = 0;
    bool editButtonsHidden = false;
    bool ornamentPickBusy = false;
    int pickedOrnamentTag = 0;
    int nextItemTag = 0;
    engine::Sprite* lastPlacedOrnament = nullptr;
    // The list buttons in slot order, as handed to the list's menu.
    std::vector<engine::MenuItem*> ornamentItems;
    engine::MenuItemImage* listDownArrow = nullptr;
    engine::MenuItemImage* deleteButton = nullptr;
    engine::Sprite* enlargeButton = nullptr;
    engine::Sprite* shrinkButton = nullptr;
    engine::Sprite* rotateLeftButton = nullptr;
    engine::Sprite* rotateRightButton = nullptr;
    engine::Sprite* clipArtPanel = nullptr;
    // Slots 0 to 9 of the list (tags 1 to 10); empty when the list could not be made.
    std::vector<engine::MenuItemImage*> ornamentButtons;
    SlidingLayer* ornamentListLayer = nullptr;
    engine::Sprite* listUpArrow = nullptr;
    engine::Menu* listDownArrowMenu = nullptr;
    engine::Menu* deleteMenu = nullptr;
    engine::Sprite* listOverlay = nullptr;

protected:
    HairDesignScene() = default;

private:
    // Ornament helpers.
    void buildOrnamentList();
    void stopEditsOnEditButtonRelease();
    void slideEditButtons(float x);
    engine::Node* selectedOrnament() const;
    // The child tagged `tag` (an ornament's tag finds it without a search).
    engine::Node* ornamentByTag(int tag) const;
    void scaleSelectedOrnament(float step, bool grow);
    void turnSelectedOrnament(float degrees);
    // Placed ornament n at index n, as long as the scene holds them.
    std::vector<engine::RefPtr<engine::Node>> placedOrnaments;
};

// One class per style, so that each style's layer is named by its class.
class HairDesign1 : public HairDesignScene {};
class HairDesign2 : public HairDesignScene {};
class HairDesign3 : public HairDesignScene {};
class HairDesign4 : public HairDesignScene {};
class HairDesign5 : public HairDesignScene {};
class HairDesign6 : public HairDesignScene {};
