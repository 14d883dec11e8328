// Sound for the game: the device interface every audio backend implements and
// the AudioEngine facade the game calls. The facade resolves file names
// through FileUtils, clamps volumes to [0, 1] and remembers them. Backends:
// NullAudio (default), RecordingAudio (tests, headless), MixerAudio (SDL2_mixer).
#pragma once

#include <memory>
#include <string>

namespace engine {

// Effect ids are never 0 and increase with every playEffect; stopping 0 or an
// id the backend does not know does nothing. stopAllEffects leaves the music.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    // True from play to stop, unless paused (or the track ran out).
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;

    // pitch: 1 is normal; pan: -1 (left) .. 1 (right); gain: 0..1, scaled by
    // the effects volume.
    virtual unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                                float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    // Applies at once to every playing effect.
    virtual void setEffectsVolume(float volume) = 0;
};

// Hands out effect ids: 1, 2, 3, ... (0 is skipped if the counter wraps).
class EffectIdCounter {
public:
    unsigned next() {
        if (++last_ == 0) ++last_;
        return last_;
    }

private:
    unsigned last_ = 0;
};

// Volumes clamped to [0, 1]; NaN counts as 0.
float clampVolume(float volume);

class AudioEngine {
public:
    static AudioEngine& instance();
    // Drops the instance with its backend; the next one starts on NullAudio.
    static void resetInstance();

    // Null restores NullAudio. Volumes set earlier (other than 1) are passed on
    // to the new backend.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

private:
    AudioEngine();
    std::unique_ptr<AudioBackend> backend_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace engine
