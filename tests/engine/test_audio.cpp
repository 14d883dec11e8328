// Audio: the facade's rules (ids, no-op stops, music kept by stopAllEffects,
// clamped and remembered volumes, file resolution) checked on the recording
// backend and the silent one, the trace text, and the SDL2_mixer backend on
// SDL's dummy driver.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSetup.h"
#include "engine/audio/MixerAudio.h"
#include "engine/audio/NullAudio.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "tests/engine/TestSupport.h"

namespace fs = std::filesystem;
using engine::AudioCall;
using engine::AudioEngine;
using engine::RecordingAudio;
using testsupport::EnvVar;

namespace {

// Fixture for the facade tests. Each test gets a new AudioEngine and a new FileUtils with a fixed
// assets folder, so "a.mp3" reaches the backend as "/game/assets/a.mp3" wherever the tests run.
// Tests call the facade through audio() and read what arrived at the backend through rec_.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioEngine::resetInstance();
        engine::FileUtils::resetInstance();
        engine::FileUtils::instance().setAssetsPath("/game/assets");
        auto recording = std::make_unique<RecordingAudio>();
        // The raw pointer is taken before the move, since the facade owns the backend from then
        // on. rec_ is good only while this backend stays installed: tests that set another one
        // read the new object or the facade instead.
        rec_ = recording.get();
        audio().setBackend(std::move(recording));
    }
    void TearDown() override {
        AudioEngine::resetInstance();
        engine::FileUtils::resetInstance();
    }
    static AudioEngine& audio() { return AudioEngine::instance(); }

    RecordingAudio* rec_ = nullptr;
};

// The backends that only pretend to play, behind the facade.
const std::vector<std::pair<const char*, std::function<std::unique_ptr<engine::AudioBackend>()>>>
    kSilentBackends = {
        {"null", [] { return std::make_unique<engine::NullAudio>(); }},
        {"recording", [] { return std::make_unique<RecordingAudio>(); }},
};

TEST_F(AudioTest, EffectIdsAreNonZeroAndIncreasing) {
    for (const auto& [name, make] : kSilentBackends) {
        SCOPED_TRACE(name);
        audio().setBackend(make());
        // Starting from 0 makes the first comparison check that the id isn't zero; the later ones
        // check that no id is repeated or goes back.
        unsigned last = 0;
        for (int i = 0; i < 100; ++i) {
            const unsigned id = audio().playEffect(i % 2 ? "a.mp3" : "b.mp3", i % 3 == 0);
            EXPECT_GT(id, last);
            last = id;
            // Runs first at i = 0, after a single effect, then at 5, 10 and so on. The next id
            // must still be higher, so stopping everything may not restart the count.
            if (i % 5 == 0) audio().stopAllEffects();
        }
    }
    AudioEngine::resetInstance();
    EXPECT_NE(audio().playEffect("default backend.mp3"), 0u);
}

TEST_F(AudioTest, StoppingZeroOrAnUnknownIdChangesNothing) {
    const unsigned a = audio().playEffect("a.mp3", true);
    const unsigned b = audio().playEffect("b.mp3", false);
    audio().stopEffect(0);
    // Only two effects were started, so b + 1000 is an id nobody was given. Like 0, it must leave
    // both effects playing.
    audio().stopEffect(b + 1000);
    EXPECT_EQ(rec_->playingEffects(), (std::set<unsigned>{a, b}));
    audio().stopEffect(a);
    // By the second call the id of a is no longer known, so stopping twice counts as stopping an
    // unknown id and b goes on.
    audio().stopEffect(a);
    EXPECT_EQ(rec_->playingEffects(), (std::set<unsigned>{b}));
}

TEST_F(AudioTest, StopAllEffectsLeavesTheMusic) {
    audio().playBackgroundMusic("music/salon.mp3");
    audio().playEffect("snip.mp3", true);
    audio().playEffect("spray.mp3");
    audio().stopAllEffects();
    EXPECT_TRUE(rec_->playingEffects().empty());
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(rec_->musicFile(), "/game/assets/music/salon.mp3");
}

TEST_F(AudioTest, LoopingEffectsAreKnownByIdUntilStopped) {
    const unsigned shower = audio().playEffect("Shower.mp3", true);
    const unsigned click = audio().playEffect("click.mp3", false);
    const unsigned steam = audio().playEffect("Steam.m4a", true);
    EXPECT_EQ(rec_->playingLoops(), (std::set<unsigned>{shower, steam}));
    EXPECT_TRUE(rec_->isEffectLooping(shower));
    EXPECT_FALSE(rec_->isEffectLooping(click));
    EXPECT_EQ(rec_->effectFile(steam), "/game/assets/Steam.m4a");

    audio().stopEffect(shower);
    EXPECT_EQ(rec_->playingLoops(), (std::set<unsigned>{steam}));
    EXPECT_EQ(rec_->effectFile(shower), "");
    audio().pauseAllEffects();
    EXPECT_TRUE(rec_->isEffectLooping(steam)) << "a paused loop still loops";
    audio().stopAllEffects();
    EXPECT_TRUE(rec_->playingLoops().empty());
    EXPECT_EQ(rec_->effectFile(click), "");
}

TEST_F(AudioTest, MusicPlayPauseResumeStop) {
    struct Step {
        const char* action;
        bool playing;
    };
    // One sequence, each step starting from the state the one before left. Pausing or resuming
    // with nothing playing does nothing, a second pause changes nothing, resume after stop doesn't
    // bring the music back, and play on top of playing music stays playing.
    const Step steps[] = {
        {"pause", false}, {"resume", false}, {"play", true},  {"pause", false},
        {"pause", false}, {"resume", true},  {"stop", false}, {"resume", false},
        {"play", true},   {"play", true},    {"stop", false},
    };
    for (const auto& [name, make] : kSilentBackends) {
        SCOPED_TRACE(name);
        audio().setBackend(make());
        for (const Step& s : steps) {
            const std::string a = s.action;
            if (a == "play") audio().playBackgroundMusic("m.mp3", true);
            if (a == "pause") audio().pauseBackgroundMusic();
            if (a == "resume") audio().resumeBackgroundMusic();
            if (a == "stop") audio().stopBackgroundMusic();
            EXPECT_EQ(audio().isBackgroundMusicPlaying(), s.playing) << "after " << a;
        }
    }
}

TEST_F(AudioTest, VolumesAreClampedAndRemembered) {
    struct Case {
        float in, out;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Infinities go to the nearer end. NaN needs a rule of its own, as each ordering comparison
    // with it is false and a plain v < 0 or v > 1 test would let it through; here it becomes 0.
    const Case cases[] = {{-0.5f, 0.0f},  {0.0f, 0.0f},
                          {0.25f, 0.25f}, {1.0f, 1.0f},
                          {7.0f, 1.0f},   {inf, 1.0f},
                          {-inf, 0.0f},   {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        rec_->clear();
        audio().setBackgroundMusicVolume(c.in);
        audio().setEffectsVolume(c.in);
        EXPECT_EQ(audio().getBackgroundMusicVolume(), c.out);
        EXPECT_EQ(audio().getEffectsVolume(), c.out);
        EXPECT_EQ(rec_->musicVolume(), c.out);
        EXPECT_EQ(rec_->effectsVolume(), c.out);
        ASSERT_EQ(rec_->calls().size(), 2u);
        // The recorded value is already clamped: for 7 the call says 1.
        EXPECT_EQ(rec_->calls()[0].value, c.out);
        EXPECT_EQ(rec_->calls()[1].value, c.out);
    }
}

TEST_F(AudioTest, EffectsVolumeScalesEveryPlayingEffect) {
    const unsigned half = audio().playEffect("a.mp3", true, 1.0f, 0.0f, 0.5f);
    const unsigned full = audio().playEffect("b.mp3", false);
    // The last argument, the effect's own volume, is limited to 1 before the scaling: 3 becomes 1,
    // and 1 * 0.5 gives 0.5. Scaling first would give 1.5, cut to 1.
    const unsigned loud = audio().playEffect("c.mp3", false, 1.0f, 0.0f, 3.0f);
    audio().setEffectsVolume(0.5f);
    EXPECT_FLOAT_EQ(rec_->effectVolume(half), 0.25f);
    EXPECT_FLOAT_EQ(rec_->effectVolume(full), 0.5f);
    EXPECT_FLOAT_EQ(rec_->effectVolume(loud), 0.5f);
    const unsigned later = audio().playEffect("d.mp3", false, 1.0f, 0.0f, 0.2f);
    EXPECT_FLOAT_EQ(rec_->effectVolume(later), 0.1f);
    audio().stopEffect(full);
    EXPECT_EQ(rec_->effectVolume(full), 0.0f);
}

TEST_F(AudioTest, PauseAndResumeAllEffects) {
    const unsigned a = audio().playEffect("a.mp3", true);
    audio().pauseAllEffects();
    // Started after the pause, so it plays: pauseAllEffects acts on the effects of that moment and
    // isn't a mode that new ones inherit.
    const unsigned b = audio().playEffect("b.mp3", true);
    EXPECT_TRUE(rec_->isEffectPaused(a));
    EXPECT_FALSE(rec_->isEffectPaused(b));
    // A paused effect still counts as playing, unlike paused music.
    EXPECT_TRUE(rec_->isEffectPlaying(a));
    audio().resumeAllEffects();
    EXPECT_FALSE(rec_->isEffectPaused(a));
    audio().pauseAllEffects();
    audio().stopEffect(a);
    EXPECT_FALSE(rec_->isEffectPaused(a));
    EXPECT_FALSE(rec_->isEffectPlaying(a));
}

TEST_F(AudioTest, NewBackendGetsTheVolumesSetEarlier) {
    auto first = std::make_unique<RecordingAudio>();
    audio().setBackend(std::move(first));
    audio().setBackgroundMusicVolume(0.3f);
    audio().setEffectsVolume(0.6f);

    auto second = std::make_unique<RecordingAudio>();
    RecordingAudio* rec = second.get();
    // Installing a backend hands it the remembered volumes, music first, as ordinary recorded
    // calls. Without this a backend swapped in later would not follow the volumes already chosen.
    audio().setBackend(std::move(second));
    EXPECT_EQ(rec->text(), "setMusicVolume 0.3\nsetEffectsVolume 0.6\n");
    EXPECT_FLOAT_EQ(rec->musicVolume(), 0.3f);

    AudioEngine::resetInstance();
    auto third = std::make_unique<RecordingAudio>();
    rec = third.get();
    audio().setBackend(std::move(third));
    // The reset engine has had no volume set, so there is nothing to pass on and the new backend
    // sees no calls at all.
    EXPECT_TRUE(rec->calls().empty());
}

TEST_F(AudioTest, TraceOfEveryCall) {
    std::vector<AudioCall> observed;
    rec_->setObserver([&](const AudioCall& c) { observed.push_back(c); });
    audio().playBackgroundMusic("music/salon.mp3", true);
    audio().playBackgroundMusic("/abs/theme.ogg", false);
    const unsigned id = audio().playEffect("sfx/snip.wav", true);
    audio().playEffect("sfx/pop.wav");
    audio().stopEffect(id);
    audio().pauseAllEffects();
    audio().resumeAllEffects();
    audio().stopAllEffects();
    audio().pauseBackgroundMusic();
    audio().resumeBackgroundMusic();
    audio().stopBackgroundMusic();
    audio().setBackgroundMusicVolume(0.125f);
    // A value with no short decimal form: the trace rounds it to six significant digits, 0.333333,
    // while 0.125 prints exactly.
    audio().setEffectsVolume(1.0f / 3.0f);
    EXPECT_EQ(rec_->text(),
              "playBackgroundMusic /game/assets/music/salon.mp3 loop=1\n"
              "playBackgroundMusic /abs/theme.ogg loop=0\n"
              "playEffect /game/assets/sfx/snip.wav loop=1 id=1\n"
              "playEffect /game/assets/sfx/pop.wav loop=0 id=2\n"
              "stopEffect id=1\n"
              "pauseAllEffects\n"
              "resumeAllEffects\n"
              "stopAllEffects\n"
              "pauseBackgroundMusic\n"
              "resumeBackgroundMusic\n"
              "stopBackgroundMusic\n"
              "setMusicVolume 0.125\n"
              "setEffectsVolume 0.333333\n");
    EXPECT_EQ(observed, rec_->calls());
    rec_->clear();
    EXPECT_TRUE(rec_->calls().empty());
    EXPECT_EQ(rec_->text(), "");
}

// Not keeping its calls, the recording still hands each to its observer and
// keeps the state they leave.
TEST_F(AudioTest, WithoutKeepingCallsTheObserverAndTheStateStillGetThem) {
    std::vector<AudioCall> observed;
    rec_->setObserver([&](const AudioCall& c) { observed.push_back(c); });
    rec_->setKeepsCalls(false);
    audio().playBackgroundMusic("music/salon.mp3", true);
    const unsigned id = audio().playEffect("sfx/snip.wav", true);
    audio().setEffectsVolume(0.5f);
    EXPECT_TRUE(rec_->calls().empty());
    ASSERT_EQ(observed.size(), 3u);
    EXPECT_EQ(observed[1].text(), "playEffect /game/assets/sfx/snip.wav loop=1 id=1");
    EXPECT_EQ(rec_->musicFile(), "/game/assets/music/salon.mp3");
    EXPECT_TRUE(rec_->isEffectLooping(id));
    EXPECT_EQ(rec_->effectsVolume(), 0.5f);
    // Keeping starts again from here and brings back nothing from before, so the trace holds the
    // stop alone.
    rec_->setKeepsCalls(true);
    audio().stopEffect(id);
    EXPECT_EQ(rec_->text(), "stopEffect id=1\n");
}

TEST(AudioCallText, RendersEachCall) {
    struct Case {
        AudioCall call;
        const char* text;
    };
    // Each kind of call prints only the fields it uses. The playEffect row leaves out its volume
    // of 0.5, an empty file name still leaves its two spaces, and stopBackgroundMusic ignores all
    // of its other fields. The id 4294967295 is the largest 32-bit unsigned value, which would
    // come out as -1 if printed as signed.
    const Case cases[] = {
        {{"playEffect", "a b.mp3", false, 4294967295u, 0.5f},
         "playEffect a b.mp3 loop=0 id=4294967295"},
        {{"playBackgroundMusic", "", true, 0, 0.0f}, "playBackgroundMusic  loop=1"},
        {{"stopEffect", "", false, 0, 0.0f}, "stopEffect id=0"},
        {{"setMusicVolume", "", false, 0, 1.0f}, "setMusicVolume 1"},
        {{"setMusicVolume", "", false, 0, 0.0f}, "setMusicVolume 0"},
        {{"setEffectsVolume", "", false, 0, 1e-7f}, "setEffectsVolume 1e-07"},
        {{"stopBackgroundMusic", "ignored", true, 3, 2.0f}, "stopBackgroundMusic"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.call.text(), c.text);
}

// ---- SDL2_mixer on SDL's dummy driver

class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Two files for two outcomes: one that decodes, and one that exists and starts like a WAV
        // but can't be decoded. A name that is never written serves as the third, the missing
        // file.
        testsupport::spit(dir_ / "tone.wav", testsupport::silentWav(22050));
        testsupport::spit(dir_ / "broken.wav", "RIFF not really");
    }
    std::string path(const char* name) const { return (dir_ / name).string(); }

    // folder_ must stay declared before dir_: members are initialised in that order, and dir_ is a
    // reference taken from folder_.
    testsupport::TempFolder folder_{"hairsalon-audio"};
    const fs::path& dir_ = folder_.path();
    testsupport::LogCapture log_;
};

TEST_F(MixerAudioTest, UnloadableFilesAreReportedOnceAndStillGetIds) {
    // Set before tryCreate, since SDL reads this variable when it opens its audio. The dummy
    // driver needs no sound card.
    EnvVar driver("SDL_AUDIODRIVER", "dummy");
    auto mixer = engine::MixerAudio::tryCreate();
    if (!mixer) GTEST_SKIP() << "no dummy audio driver here";
    // Drops whatever creating the mixer logged, so the exact line count below covers the playback
    // calls alone.
    log_.lines.clear();
    unsigned last = 0;
    for (int round = 0; round < 3; ++round) {
        for (const char* name : {"missing.mp3", "broken.wav", "tone.wav"}) {
            // Loops in the first round only. The id must rise even when the file can't be played,
            // so callers needn't treat a missing sound specially.
            const unsigned id = mixer->playEffect(path(name), round == 0, 2.0f, -0.5f, 0.7f);
            EXPECT_GT(id, last) << name;
            last = id;
        }
        mixer->playBackgroundMusic(path("missing music.ogg"), true);
    }
    EXPECT_EQ(log_.mentioning("AUDIO: missing sound \"" + path("missing.mp3") + "\""), 1);
    EXPECT_EQ(log_.mentioning("AUDIO: cannot decode \"" + path("broken.wav") + "\": "), 1);
    EXPECT_EQ(log_.mentioning("AUDIO: missing sound \"" + path("missing music.ogg") + "\""), 1);
    EXPECT_EQ(log_.mentioning("tone.wav"), 0);
    // Three bad files asked for three times each give three lines, not nine: a failure is reported
    // once per file.
    EXPECT_EQ(log_.lines.size(), 3u) << ::testing::PrintToString(log_.lines);
    EXPECT_FALSE(mixer->isBackgroundMusicPlaying());
    mixer->setEffectsVolume(0.5f);
    mixer->stopEffect(0);
    mixer->stopEffect(last);
    mixer->stopAllEffects();
}

TEST_F(MixerAudioTest, MusicStates) {
    EnvVar driver("SDL_AUDIODRIVER", "dummy");
    auto mixer = engine::MixerAudio::tryCreate();
    if (!mixer) GTEST_SKIP() << "no dummy audio driver here";
    mixer->playBackgroundMusic(path("tone.wav"), true);
    EXPECT_TRUE(mixer->isBackgroundMusicPlaying());
    mixer->pauseBackgroundMusic();
    EXPECT_FALSE(mixer->isBackgroundMusicPlaying());
    mixer->resumeBackgroundMusic();
    EXPECT_TRUE(mixer->isBackgroundMusicPlaying());
    mixer->stopAllEffects();
    EXPECT_TRUE(mixer->isBackgroundMusicPlaying());
    mixer->stopBackgroundMusic();
    EXPECT_FALSE(mixer->isBackgroundMusicPlaying());
}

TEST_F(MixerAudioTest, ClipsAreReadByTheirContentWhateverTheirNamesEnding) {
    EnvVar driver("SDL_AUDIODRIVER", "dummy");
    auto mixer = engine::MixerAudio::tryCreate();
    if (!mixer) GTEST_SKIP() << "no dummy audio driver here";
    // WAV data under the names of other formats. A loader that went by the ending would pick the
    // wrong decoder.
    for (const char* name : {"tune.mp3", "voice.m4a"})
        testsupport::spit(dir_ / name, testsupport::silentWav(22050));
    log_.lines.clear();
    mixer->playBackgroundMusic(path("tune.mp3"), true);
    EXPECT_TRUE(mixer->isBackgroundMusicPlaying());
    mixer->playEffect(path("voice.m4a"), false, 1.0f, 0.0f, 1.0f);
    mixer->playEffect(path("tune.mp3"), true, 1.0f, 0.0f, 1.0f);
    // A file that can't be decoded gets logged, as the broken.wav test shows, so an empty log
    // means that both were read.
    EXPECT_TRUE(log_.lines.empty()) << ::testing::PrintToString(log_.lines);
    mixer->stopBackgroundMusic();
    mixer->stopAllEffects();
}

// One line says both what happens and why.
TEST_F(MixerAudioTest, WithoutADeviceTheDesktopFallsBackToSilence) {
    EnvVar driver("SDL_AUDIODRIVER", "no-such-driver");
    std::string whyNot;
    // tryCreate returns null and gives the reason through the pointer without logging. That leaves
    // the one log line to createDesktopAudio, which repeats the same reason in brackets.
    EXPECT_EQ(engine::MixerAudio::tryCreate(&whyNot), nullptr);
    EXPECT_FALSE(whyNot.empty());
    EXPECT_TRUE(log_.lines.empty()) << ::testing::PrintToString(log_.lines);
    auto backend = engine::createDesktopAudio();
    ASSERT_NE(backend, nullptr);
    EXPECT_NE(dynamic_cast<engine::NullAudio*>(backend.get()), nullptr);
    ASSERT_EQ(log_.lines.size(), 1u) << ::testing::PrintToString(log_.lines);
    EXPECT_EQ(log_.lines[0], "AUDIO: no sound device, playing silently (" + whyNot + ")");
    EXPECT_NE(backend->playEffect("x.mp3", false, 1, 0, 1), 0u);
}

}  // namespace
