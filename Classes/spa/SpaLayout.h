// The spa's data: where the client, the tools, their hit pictures, the
// lather bubbles, the water drops and the toolbar stand, how a held tool
// follows the finger, the bounces, the cycle's thresholds and the timings.
// Positions are design units (multiplied by POSX / POSY where they are used)
// unless a name says raw.
#pragma once

#include <array>

#include "engine/base/Types.h"

enum class SpaTool { Shampoo, Conditioner, Shower, Steamer, Dryer, Perfume };
inline constexpr int kSpaToolCount = 6;
inline constexpr int kBubbleCount = 21;
inline constexpr int kDropCount = 50;

struct SpaToolRow {
    const char* picture;
    engine::Point home;    // where the creator puts it
    engine::Point rest;    // where a release glides it back to
    float scale;           // times POSX horizontally and POSY vertically
    engine::Point anchor;
    int opacity;
    const char* hitPicture;  // null: the tool's own box is tested
    engine::Point hitAt;
    float hitRotation;
    std::array<float, 4> bounce;  // scale steps times POSAVG; all 0: no bounce
};

// Indexed by SpaTool.
extern const std::array<SpaToolRow, kSpaToolCount> kSpaTools;
inline const SpaToolRow& spaTool(SpaTool tool) { return kSpaTools[static_cast<int>(tool)]; }

extern const std::array<engine::Point, kBubbleCount> kBubblePositions;
extern const std::array<engine::Point, kDropCount> kDropPositions;

// How a held tool's node follows the finger (x, y): one axis of one node per
// row, applied in table order. A row moves its axis only while the finger is
// past its gate. Every y row also gets the tall-screen offset 2 * I5_Height.
enum class SpaAxis { X, Y };
enum class SpaGate { Always, XAbove, YBelow };
enum class SpaNode {
    ShampooBottle, ShampooHit, ConditionerBottle, ConditionerHit, ShowerHead, ShowerParticles,
    ShowerHit, Steamer, SteamParticles, Dryer, DryerParticles, DryerHit, PerfumeBottle,
};
struct SpaFollowRow {
    SpaTool tool;
    SpaNode node;
    SpaAxis axis;
    float offset;  // added to the finger's coordinate
    SpaGate gate;
    float limit;
};
extern const std::array<SpaFollowRow, 26> kSpaFollow;

// The toolbar (SceneToolbar) sits 3 * I5_Height raw above its home y.
inline constexpr int kToolbarRise = 3;

// The client's sprites, in the order they are added to the character layer.
struct SpaClientRow {
    const char* picture;
    engine::Point at;
    float scaleX, scaleY;  // times POSX / POSY, or POSAVG both ways when byAverage
    bool byAverage;
    engine::Point anchor;
    int opacity;
};
extern const std::array<SpaClientRow, 5> kSpaClient;

namespace spa {

// Far away: hit sprites and particle systems of resting tools wait here.
inline constexpr engine::Point kFarPoint{10000, 10000};
inline constexpr engine::Point kParkedRaw{20000, 20000};
inline constexpr engine::Point kScreenCentreRaw{384, 512};
inline constexpr engine::Point kSidePanelAt{384, 277};

// Pick-ups: where particles start, from the tool's position.
inline constexpr engine::Point kShowerSprayFromHead{-35, 100};
inline constexpr engine::Point kDryerAirFromDryer{60, 25};
inline constexpr float kPerfumeSprayRawX = 60;  // raw
inline constexpr float kPerfumeSprayY = 50;
inline constexpr float kDryerAirRotation = 25;
inline constexpr float kBubbleScale = 1.2f;       // times POSAVG
inline constexpr float kBubblePulseScale = 1.3f;  // times POSAVG

// The cycle's steps and thresholds.
inline constexpr int kLatherStep = 10;
inline constexpr int kLatherFullAbove = 241;
inline constexpr int kRinseStep = 5;
inline constexpr int kRinsedAtOrBelow = 50;
inline constexpr int kClearAtOrBelow = 5;  // a bubble or the overlay counts as clean
inline constexpr int kProgressCapAbove = 94;
inline constexpr int kProgressFull = 100;  // shampoo or conditioner progress past the cap
inline constexpr int kShampooRinsedStage = 1;      // rinseStage after the shampoo rinse
inline constexpr int kConditionerRinsedStage = 2;  // and after the conditioner rinse
inline constexpr int kConditionerFullAbove = 180;
inline constexpr int kConditionerFull = 200;
inline constexpr int kConditionerRinsedAtOrBelow = 9;
inline constexpr int kMaskGoneAtOrBelow = 4;
inline constexpr int kDryerDone = 70;
inline constexpr int kDry = 100;
inline constexpr int kTreatmentDone = 60;  // steam and perfume moves over the hair
inline constexpr int kRinseAllowed = 1;
inline constexpr int kRinsedAway = 10;
inline constexpr int kShampooRestOpacity = 225;
// The held shower follows the finger right of this x and below this y only.
inline constexpr float kShowerFollowsRightOf = 170;
inline constexpr float kShowerFollowsBelow = 790;
inline constexpr int kDimmedOpacity = 150;

// Timings, seconds.
inline constexpr float kGlideHome = 0.2f;
inline constexpr float kToolsOrderDelay = 0.2f;
inline constexpr float kSparkleLength = 2.0f;
inline constexpr float kBounceStep = 0.1f;
inline constexpr float kPulseBase = 0.6f, kPulseSpread = 0.6f;
inline constexpr float kDripWaitBase = 1.0f, kDripWaitSpread = 3.0f;
inline constexpr float kDripFall = 1.0f, kDripFallDistance = 40.0f;
inline constexpr float kFoldSettled = 1.3f;
inline constexpr float kShareBackKeyBlock = 2.0f;
inline constexpr float kBackKeyFade = 1.5f;

// Z-orders.
inline constexpr int kHeldZ = 500;
inline constexpr int kRestingZ = 10;
inline constexpr int kSparkleZ = 500;
inline constexpr int kSprayZ = 499;
inline constexpr int kDryerAirZ = 501;
inline constexpr int kPerfumeSprayZ = 600;

// Sounds.
inline constexpr const char* kClick = "other button.mp3";
inline constexpr const char* kLatherLoop = "Bubbles (2).m4a";
inline constexpr const char* kSpreadSound = "conditoner spread.mp3";
inline constexpr const char* kShowerLoop = "Shower.mp3";
inline constexpr const char* kSteamLoop = "Steam.m4a";
inline constexpr const char* kDryerLoop = "Hair Dryer.mp3";
inline constexpr const char* kSprayLoop = "Single Spray.m4a";
inline constexpr const char* kShampooVoice = "hey shampoo.mp3";
inline constexpr const char* kConditionerVoice = "conditioning.mp3";
inline constexpr const char* kSteamVoice = "steam.mp3";
inline constexpr const char* kDryerVoice = "hair dryer plz.mp3";
inline constexpr const char* kPerfumeVoice = "wow hair spray.mp3";
inline constexpr const char* kShowerPrompt = "shower plz.mp3";
inline constexpr const char* kWow = "Wow.m4a";
inline constexpr const char* kMarvelous = "Marvelous.m4a";
inline constexpr const char* kAwesome = "Awesome.m4a";
inline constexpr const char* kSparkleSound = "Partical_spa view.mp3";

// Pictures and particle files named outside the tool and client tables.
inline constexpr const char* kBackgroundPicture = "new_background.png";
inline constexpr const char* kSidePanelPicture = "P1_Side_Panel.png";
inline constexpr const char* kBubblePicture = "spa_shampoo_bubbles.png";
inline constexpr const char* kDropPicture = "WaterDrops.png";
inline constexpr const char* kRunningShowerPicture = "spa_shower_2.png";
inline constexpr const char* kSparkleFile = "design_complete.plist";
inline constexpr const char* kShowerSprayFile = "shower_view1_particle.plist";
inline constexpr const char* kSteamFile = "Steam.plist";
inline constexpr const char* kDryerAirFile = "Dryer_Spa.plist";
inline constexpr const char* kPerfumeBurstFile = "Perfume_Particle.plist";
inline constexpr const char* kPerfumeSprayFile = "perfume_particle1.plist";

}  // namespace spa
