// The desktop audio backend on SDL2_mixer: music as a stream, effects as
// cached chunks on mixer channels. Pan and gain are honoured, pitch is
// ignored. A file that is missing or cannot be decoded is logged once, named
// as the game named it ("AUDIO: missing sound \"BG.mp3\""), and stays silent.
// One instance at a time (the mixer device is process-wide). Depends on
// SDL2_mixer and FileUtils (the asset folder).
#pragma once

#include <memory>
#include <string>

#include "engine/audio/Audio.h"

namespace engine {

class MixerAudio : public AudioBackend {
public:
    // Opens the audio device; null when none opens, with the reason in
    // *whyNot (when given). Logs nothing of its own then: the caller says
    // what it does instead.
    static std::unique_ptr<AudioBackend> tryCreate(std::string* whyNot = nullptr);
    ~MixerAudio() override;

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
    struct Impl;
    MixerAudio();
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
