// What a spa visit holds, by concern: the frame (client, shelf; the toolbar's
// buttons are SceneToolbar's), the six tools (sprites, hit sprites, particles,
// bubbles, drops, held and enabled flags) and the washing cycle (counters,
// stages, sound states, loop ids, played-once flags). Hair_Spa derives from
// all three; every member starts at zero, false or null unless the creation
// step sets it.
#pragma once

#include <array>
#include <vector>

#include "engine/Engine.h"
#include "spa/SpaLayout.h"
#include "toolkit/KizLayer.h"

struct SpaFrameParts {
    engine::Point touchPoint;  // the last touch in the layer's own units, any finger
    engine::Size sceneSize;    // stays (0, 0): the spray starts there
    engine::ParticleSystem* twinkleParticles = nullptr;
    engine::ParticleSystem* sparkleParticles = nullptr;  // the completion sparkle
    KizLayer* characterLayer = nullptr;  // the client and the lather bubbles
    bool backKeyBlocked = false;         // for 2 s after a share
    engine::Sprite* background = nullptr;
    engine::Sprite* headSprite = nullptr;
    engine::Sprite* closedEyesSprite = nullptr;
    engine::Sprite* hairSprite = nullptr;          // what every tool is tested against
    engine::Sprite* conditionerOverlay = nullptr;  // its opacity: conditioner on the hair
    engine::Sprite* dirtMask = nullptr;            // its opacity: the dirt
    engine::Sprite* sidePanel = nullptr;
};

struct SpaToolParts {
    std::array<engine::Sprite*, kBubbleCount> latherBubbles{};  // opacity: lather on the spot
    std::array<engine::Sprite*, kDropCount> waterDrops{};
    engine::Sprite* shampooBottle = nullptr;
    engine::Sprite* shampooHit = nullptr;  // hidden; its box is what lathers
    int shampooActive = 0;                 // held
    engine::Sprite* conditionerBottle = nullptr;
    engine::Sprite* conditionerHit = nullptr;
    int conditionerActive = 0;
    int conditionerEnabled = 0;  // may be picked up
    int shampooEnabled = 0;
    engine::Sprite* showerHead = nullptr;
    engine::Sprite* showerHit = nullptr;
    engine::ParticleSystem* showerParticles = nullptr;  // emits for the whole visit
    int showerActive = 0;
    engine::Sprite* steamer = nullptr;  // its own box is tested
    engine::ParticleSystem* steamParticles = nullptr;  // emits for the whole visit
    int steamerActive = 0;
    engine::Sprite* dryer = nullptr;
    engine::Sprite* dryerHit = nullptr;
    engine::ParticleSystem* dryerParticles = nullptr;
    int dryerActive = 0;
    engine::Sprite* perfumeBottle = nullptr;  // its own box is tested
    int perfumeActive = 0;
    engine::ParticleSystem* perfumeBurst = nullptr;  // at the screen centre when perfumed
    engine::ParticleSystem* sprayParticles = nullptr;
};

struct SpaCycleState {
    int shampooProgress = 0;      // lather steps, held at 100 once past 94
    int conditionerProgress = 0;  // conditioner steps, likewise
    std::array<int, kBubbleCount> bubbleDone{};  // the bubble reached full lather
    int rinseStage = 0;  // 1 after the shampoo rinse, 2 after the conditioner rinse
    int lathered = 0;    // the shampoo touched a bubble since the last shampoo rinse
    int latherSoundState = 0;  // 1: the lather loop may start; 2: it plays
    unsigned latherSoundId = 0;
    int conditionerApplied = 0;  // spread fully; never cleared
    int spreadSoundState = 0;    // 1: the spread sound may start; 2: started
    unsigned spreadSoundId = 0;
    std::array<int, kBubbleCount> rinseAllowed{};  // 1: may be rinsed; 10: rinsed away
    int conditionerRinsed = 0;  // the conditioner rinse ran since the shower's pick-up
    unsigned showerLoopId = 0;
    int steamProgress = 0;        // 0 to 60
    int steamSoundState = 0;      // 1: start the steam loop at the next move; 2: started
    int steamSparkleArmed = 0;
    int Dryer_Flag = 0;           // 100 dry, 0 wet, counting up to 70 while drying
    unsigned dryerLoopId = 0;
    int perfumeProgress = 0;      // 0 to 60
    int perfumeFinishArmed = 0;
    unsigned sprayLoopId = 0;
    int shampooVoicePlayed = 0;
    int conditionerVoicePlayed = 0;
    int conditionerPromptPlayed = 0;
    int steamVoicePlayed = 0;
    int perfumeVoicePlayed = 0;
    int dryerVoicePlayed = 0;
    int shampooPromptPlayed = 0;

    // Conditioner lies on the hair: set by every spread step, cleared by the
    // conditioner rinse; only then can the shower rinse it.
    int conditionerOnHair = 0;
    // Every looping sound the spa started and has not stopped yet, the steam's
    // and any whose id a second pick-up overwrote included: leaving stops them.
    std::vector<unsigned> liveLoops;
    bool effectsDucked = false;  // the spread has the effects at half volume
};
