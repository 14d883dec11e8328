// An audio backend that plays nothing and records every call as data, with
// the state the calls leave behind (music, volumes, playing effects). For
// tests and the headless runner, which can print each call as it happens.
// Depends on Audio.h.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

struct AudioCall {
    std::string call;  // first word of text(): "playEffect", "setMusicVolume", ...
    std::string file;
    bool loop = false;
    unsigned id = 0;
    float value = 0.0f;  // the volume; for playEffect the gain
    float pitch = 1.0f;  // playEffect only
    float pan = 0.0f;    // playEffect only

    // One line: "playEffect FILE loop=1 id=3", "stopEffect id=3",
    // "playBackgroundMusic FILE loop=0", "setMusicVolume 0.5", "stopAllEffects".
    std::string text() const;
    bool operator==(const AudioCall&) const = default;
};

// Effects have no length here: one-shot effects count as playing until they
// are stopped, like looping ones.
class RecordingAudio : public AudioBackend {
public:
    using Observer = std::function<void(const AudioCall&)>;

    // Called after each call has been recorded and applied.
    void setObserver(Observer observer) { observer_ = std::move(observer); }
    const std::vector<AudioCall>& calls() const { return calls_; }
    // Every call's text(), each ending in '\n'.
    std::string text() const;
    // Forgets the recorded calls; the state stays.
    void clear() { calls_.clear(); }
    // Off: calls reach the observer only and calls() stays empty (a long
    // run that prints them keeps none); the state is kept either way.
    void setKeepsCalls(bool keep) { keepsCalls_ = keep; }

    // Empty when no music is on (stopped or never started).
    const std::string& musicFile() const { return musicFile_; }
    bool isMusicLooping() const { return musicLoop_; }
    bool isMusicPaused() const { return musicPaused_; }
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }
    const std::set<unsigned>& playingEffects() const { return playing_; }
    bool isEffectPlaying(unsigned id) const { return playing_.count(id) != 0; }
    // The playing effects that were started looped, and the file of any
    // playing effect (empty when it is not playing).
    const std::set<unsigned>& playingLoops() const { return looping_; }
    bool isEffectLooping(unsigned id) const { return looping_.count(id) != 0; }
    std::string effectFile(unsigned id) const;
    bool isEffectPaused(unsigned id) const { return paused_.count(id) != 0; }
    // The effect's gain times the effects volume; 0 when it is not playing.
    float effectVolume(unsigned id) const;

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;

    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;

private:
    void record(AudioCall call);

    std::vector<AudioCall> calls_;
    bool keepsCalls_ = true;
    Observer observer_;
    EffectIdCounter ids_;
    std::string musicFile_;
    bool musicLoop_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::set<unsigned> playing_;
    std::set<unsigned> paused_;
    std::map<unsigned, float> gains_;  // gain of each playing effect
    std::map<unsigned, std::string> files_;  // file of each playing effect
    std::set<unsigned> looping_;       // playing effects started looped
};

}  // namespace engine
