// The silent audio backend: plays nothing, keeps only whether music is on, and
// still hands out effect ids. The default when no device is available.
// Depends on Audio.h.
#pragma once

#include "engine/audio/Audio.h"

namespace engine {

class NullAudio : public AudioBackend {
public:
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float) override {}

    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void setEffectsVolume(float) override {}

private:
    EffectIdCounter ids_;
    bool musicOn_ = false;
    bool musicPaused_ = false;
};

}  // namespace engine
