/*
 * Assembles the animated title and reacts to two kinds of buttons: menu items with callbacks, and
 * plain sprites that onTouchesBegan tests by hand. init places the nodes off screen or at scale 0,
 * starts their entrances, applies the sound and voice flags and then schedules the attention
 * cycle. Running actions double as state here: the share sprite takes a tap only while it has
 * none. Sharing hides the controls around one synchronous capture, and play leaves for the level
 * screen.
 */
#include "screens/TitleScreen.h"

#include <new>
#include <optional>
#include <sstream>
#include <string>

#include "app/Globals.h"
#include "app/demoClass.h"
#include "engine/audio/Audio.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HostServices.h"
#include "engine/platform/Settings.h"
#include "screens/EnabledKeyBack.h"
#include "screens/LevelScreen.h"
#include "screens/ScreenParts.h"
#include "screens/ShareScreenshot.h"
#include "toolkit/KizToolkit.h"
#include "toolkit/SceneFactory.h"

namespace {

constexpr const char* kVoiceLine = "Velmora.mp3";
constexpr const char* kClick = "other button.mp3";
constexpr const char* kVoiceOnClick = "Other button.mp3";
constexpr const char* kStoreKey = "StorePageURL";
constexpr const char* kStoreFile = "store.cfg";

void playVoiceLine() {
    engine::AudioEngine::instance().playEffect(kVoiceLine, false, 1.0f, 0.0f, 1.0f);
}

// Four 0.2 s steps: up to 1.1, back, up, back.
engine::Sequence* buttonPulse() {
    const float a = POSAVG();
    return KizSequence::applySequence(
        KizScaleTo::applyScale(0.2f, 1.1f * a), KizScaleTo::applyScale(0.2f, a),
        KizScaleTo::applyScale(0.2f, 1.1f * a), KizScaleTo::applyScale(0.2f, a), nullptr);
}

// Shrink to 0.9 in 0.3 s, back to 1.0 in 0.2 s, then a 1 s hold.
engine::Sequence* spritePulse() {
    return KizSequence::applySequence(KizScaleTo::applyScale(0.3f, 0.9f * POSAVG()),
                                      KizScaleTo::applyScale(0.2f, 1.0f),
                                      KizDelayTime::applyDelayTime(1.0f), nullptr);
}

engine::FiniteTimeAction* slideIn(float x, float y) {
    return KizEaseBackOut::applyAction(KizMoveTo::applyMove(1.0f, x, y));
}

engine::JumpTo* hop(float x, float y) { return KizJumpTo::applyJump(0.5f, x, y, 10.0f, 2); }

std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    // Text of blanks only ends here; without this, substr would be given npos as its start and
    // throw. For " a b\r\n" first is 1 and the last non-blank 3, so 3 characters, "a b", are
    // returned.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

std::string storePageURL() {
    engine::SettingsStore& store = engine::SettingsStore::instance();
    // A stored value that is blank after trimming does not count as set; the search goes on in the
    // file.
    if (store.hasKey(kStoreKey)) {
        const std::string url = trimmed(store.getStringForKey(kStoreKey));
        if (!url.empty()) return url;
    }
    engine::FileUtils& files = engine::FileUtils::instance();
    const std::optional<std::string> config = files.readFile(files.fullPathForFilename(kStoreFile));
    if (!config) return {};
    std::istringstream lines(*config);
    std::string line;
    while (std::getline(lines, line)) {
        line = trimmed(line);
        // Trimming first means an indented '#' line is still a comment, and a line holding only a
        // carriage return is still blank.
        if (!line.empty() && line.front() != '#') return line;
    }
    return {};
}

engine::Scene* TitleScreen::scene() { return sceneWithLayer<TitleScreen>(); }

TitleScreen* TitleScreen::create() { return initAutoreleased(new (std::nothrow) TitleScreen()); }

bool TitleScreen::init() {
    if (!engine::Layer::init()) return false;
    setKeyboardEnabled(true);

    const float px = POSX();
    const float py = POSY();
    const float avg = POSAVG();

    background = createSprite(this, "main_bg.png", 384 * px, 512 * py);
    background->setScaleX(px);
    background->setScaleY(py);

    girlPicture = createSprite(this, "Main_girl.png", 507 * px, 266 * py - 2 * I5_Height);

    playVoiceLine();

    // The logo starts far above the design area, whose centre is at y 512, and drops in.
    titleLogo = createSprite(this, "title_english.png", 301 * px, 2000 * py);
    titleLogo->setScaleX(px);
    titleLogo->setScaleY(py);
    titleLogo->runAction(KizEaseBounceOut::applyEaseBounceOut(
        KizMoveTo::applyMove(1.0f, 301 * px, 881 * py + 2 * I5_Height)));
    // This runs alongside the drop: its 1 s delay lasts as long as the fall, then scaling x to -px
    // and back turns the logo over and round again, ending after 3 s.
    titleLogo->runAction(KizSequence::applySequence(KizDelayTime::applyDelayTime(1.0f),
                                                    KizScaleTo::applyScale(1.0f, -px, py),
                                                    KizScaleTo::applyScale(1.0f, px, py), nullptr));

    // x 1200 lies beyond the right edge of the design area, which is centred on 384, so the button
    // is out of sight until it slides in. The music, share and voice buttons enter the same way.
    moreMenu = addButtonMenu(this, moreItem, "main_more.png", avg, 1200 * px, 837 * py,
                             [this](engine::Ref*) { press_more(); });
    moreMenu->runAction(slideIn(723 * px, 837 * py + 3 * I5_Height));

    soundMenu = addButtonMenu(this, soundItem, "Main_soundon.png", avg, 1200 * px, 378 * py,
                              [this](engine::Ref*) { press_soundbtn(); });
    soundMenu->runAction(slideIn(722 * px, 729 * py + 3 * I5_Height));

    shareSprite = createSprite(this, "Menu_share.png", 1200 * px, 378 * py);
    shareSprite->runAction(slideIn(724 * px, 947 * py + 3 * I5_Height));

    vocalSprite = createSprite(this, "Setting_Vocal_On.png", 1200 * px, 513 * py);
    vocalSprite->runAction(slideIn(723 * px, 614 * py + 3 * I5_Height));

    // Built at scale 0, the play button is invisible at first and grows to full size while making
    // one full turn.
    playMenu = addButtonMenu(this, playItem, "main_play.png", 0.0f, 140 * px,
                             261 * py + 3 * I5_Height, [this](engine::Ref*) { onplayclick(); });
    playItem->runAction(KizSpawn::applyWithTwoActions(KizScaleTo::applyScale(1.0f, avg),
                                                      engine::RotateBy::create(1.0f, 360.0f)));

    // This has to follow the creation of soundItem, whose picture it sets.
    applySoundFlag();

    if (effects == 0) {
        vocalSprite->setTexture("Setting_Vocal_Off.png");
        engine::AudioEngine::instance().setEffectsVolume(0.0f);
    } else {
        vocalSprite->setTexture("Setting_Vocal_On.png");
        engine::AudioEngine::instance().setEffectsVolume(1.0f);
        KizSound::applyEffectsVolume(1.0f);
    }

    // The cycle needs this start value: with the member's default of 0, jellyonplay would do
    // nothing at each call.
    attentionStep = 1;
    KizTimer::KizSchedule(this, &TitleScreen::jellyonplay, 2.0f);

    if (isIphone5) {
        // The layer's 0.8 squeezes its children, and 1.25 * 0.8 = 1 cancels that for the
        // background, which keeps a net vertical scale of 1.
        background->setScaleY(1.25f);
        setScaleY(0.8f);
    }

    KizTimer::KizScheduleOnce(this, &TitleScreen::EnabledKeyBack, kEnabledKeyBackDelay);

    listenToTouches(this);
    return true;
}

void TitleScreen::EnabledKeyBack(float) { addSecondKeyListener(this); }

// Each call plays one step and names the next. Jump targets are absolute, so they repeat the
// positions the entrances in init lead to; if a button's place changes there, it must change here
// too.
void TitleScreen::jellyonplay(float) {
    const float px = POSX();
    const float py = POSY();
    switch (attentionStep) {
        case 1:
            KizActionEffects::KizEntryAction(playItem, 0.4f, EffectJelly);
            attentionStep = 2;
            break;
        case 2:
            moreMenu->runAction(hop(723 * px, 837 * py + 3 * I5_Height));
            attentionStep = 3;
            break;
        case 3:
            shareSprite->runAction(hop(723 * px, 947 * py + 3 * I5_Height));
            attentionStep = 4;
            break;
        case 4:
            soundMenu->runAction(hop(722 * px, 729 * py + 3 * I5_Height));
            attentionStep = 5;
            break;
        // An empty step: the voice button hops 4 s after the music button instead of 2 s.
        case 5: attentionStep = 6; break;
        case 6:
            vocalSprite->runAction(hop(724 * px, 614 * py + 3 * I5_Height));
            attentionStep = 1;
            break;
        default: break;
    }
}

void TitleScreen::onplayclick() {
    KizSound::playEffect("Play Button.m4a");
    KizNavigation::presentView(LevelScreen::scene());
}

void TitleScreen::press_more() {
    // Stopping comes before the click, which would otherwise be cut off as well; a voice line
    // still playing ends here.
    KizSound::stopAllEffects();
    KizSound::playEffect(kClick);
    moreItem->runAction(buttonPulse());
    const std::string url = storePageURL();
    // The click and pulse have already happened, so without a configured page the button still
    // responds but opens nothing.
    if (url.empty()) {
        engine::log("MORE: no store page configured (setting \"%s\" or \"%s\")", kStoreKey,
                    kStoreFile);
        return;
    }
    engine::hostServices().openURL(url);
}

void TitleScreen::press_soundbtn() {
    KizSound::playEffect(kClick);
    soundItem->runAction(buttonPulse());
    // Any value other than 1 counts as off, so the next tap gives 1.
    sound_flag = sound_flag == 1 ? 0 : 1;
    applySoundFlag();
}

void TitleScreen::applySoundFlag() {
    if (sound_flag == 1) {
        KizSound::applyMusicVolume(0.5f);
        soundItem->setNormalImageFile("Main_soundon.png");
    } else {
        KizSound::applyMusicVolume(0.0f);
        soundItem->setNormalImageFile("Main_soundoff.png");
    }
}

bool TitleScreen::onTouchesBegan(engine::Touch* touch, engine::Event*) {
    trackTouch(this, touch, touchPoint);

    // Opacity serves as the busy flag: 254 looks the same as 255 but makes this test fail, so
    // further taps on the logo are ignored for 3 s.
    if (titleLogo->getBoundingBox().containsPoint(touchPoint) && titleLogo->getOpacity() == 255) {
        titleLogo->setOpacity(254);
        engine::Sprite* logo = titleLogo;
        // The timer runs on the layer, not on the logo: stopAllActions on the logo below would
        // remove it, and the opacity would never return to 255.
        runAction(KizSequence::applySequence(
            KizDelayTime::applyDelayTime(3.0f),
            engine::CallFunc::create([logo] { logo->setOpacity(255); }), nullptr));
        playVoiceLine();
        titleLogo->stopAllActions();
        titleLogo->runAction(
            KizSequence::applySequence(KizScaleTo::applyScale(0.5f, 0.5f * POSAVG()),
                                       KizScaleTo::applyScale(0.5f, 1.0f), nullptr));
    }

    // The entrance slide, a hop of the attention cycle and the pulse of an earlier tap all block
    // sharing until they end.
    if (shareSprite->getBoundingBox().containsPoint(touchPoint) &&
        shareSprite->getNumberOfRunningActions() == 0)
        shareTitle();

    if (vocalSprite->getBoundingBox().containsPoint(touchPoint)) toggleVoice();
    return true;
}

void TitleScreen::onTouchesMoved(engine::Touch* touch, engine::Event*) {
    trackTouch(this, touch, touchPoint);
}

void TitleScreen::onTouchesEnded(engine::Touch* touch, engine::Event*) {
    trackTouchRelease(this, touch, touchPoint);
}

void TitleScreen::shareTitle() {
    shareSprite->stopAllActions();
    shareSprite->runAction(spritePulse());
    engine::log("share");
    engine::AudioEngine::instance().playEffect(kClick, false, 1.0f, 0.0f, 1.0f);

    // The capture draws this whole layer, so the buttons are hidden first to keep them out of the
    // picture.
    engine::Node* const controls[] = {moreItem, soundItem,   vocalSprite,
                                      playMenu, shareSprite, soundMenu};
    for (engine::Node* node : controls) node->setVisible(false);
    // The result is not looked at, because the controls have to come back whether or not the
    // picture was written.
    Share_Screenshot(this, true);
    for (engine::Node* node : controls) node->setVisible(true);
}

void TitleScreen::toggleVoice() {
    vocalSprite->runAction(spritePulse());
    if (effects == 1) {
        effects = 0;
        vocalSprite->setTexture("Setting_Vocal_Off.png");
        engine::AudioEngine::instance().setEffectsVolume(0.0f);
    } else {
        // The volume is raised before the click is played, so the click can be heard; switching
        // off plays none.
        effects = 1;
        vocalSprite->setTexture("Setting_Vocal_On.png");
        engine::AudioEngine::instance().setEffectsVolume(1.0f);
        KizSound::playEffect(kVoiceOnClick);
    }
}

void TitleScreen::onKeyReleased(engine::KeyCode key, engine::Event*) {
    engine::log("1111");
    if (key == engine::KeyCode::Back) demoClass::getInstance();
}
