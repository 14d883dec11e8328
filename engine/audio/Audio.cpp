/*
 * Forwards the game's sound calls to one replaceable backend, after resolving file names and
 * bringing volumes, gain and pan into range. The engine is built on the first instance() call and
 * starts on NullAudio; since setBackend swaps null for NullAudio too, backend_ is never null and
 * the forwarding methods need no check. Both volumes are kept here as well as sent on, so they
 * outlive a change of backend.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/NullAudio.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

std::unique_ptr<AudioEngine>& slot() {
    static std::unique_ptr<AudioEngine> instance;
    return instance;
}

// NaN fails both comparisons inside std::clamp and would come out unchanged, so it becomes centre
// first.
float clampPan(float pan) { return std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f); }

}  // namespace

float clampVolume(float volume) {
    // -0.5 ends here, while 1.7 goes on and is cut to 1.
    if (!(volume > 0.0f)) return 0.0f;  // also NaN
    return std::min(volume, 1.0f);
}

AudioEngine& AudioEngine::instance() {
    if (!slot()) slot().reset(new AudioEngine());
    return *slot();
}

// References from instance() dangle after this; the next engine starts with both volumes at 1.
void AudioEngine::resetInstance() { slot().reset(); }

AudioEngine::AudioEngine() : backend_(std::make_unique<NullAudio>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudio>();
    // At volume 1 nothing is sent, so a new RecordingAudio starts with an empty call list.
    if (musicVolume_ != 1.0f) backend_->setBackgroundMusicVolume(musicVolume_);
    if (effectsVolume_ != 1.0f) backend_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    backend_->playBackgroundMusic(FileUtils::instance().fullPathForFilename(file), loop);
}

void AudioEngine::stopBackgroundMusic() { backend_->stopBackgroundMusic(); }
void AudioEngine::pauseBackgroundMusic() { backend_->pauseBackgroundMusic(); }
void AudioEngine::resumeBackgroundMusic() { backend_->resumeBackgroundMusic(); }
bool AudioEngine::isBackgroundMusicPlaying() const { return backend_->isBackgroundMusicPlaying(); }

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    backend_->setBackgroundMusicVolume(musicVolume_);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                 float gain) {
    return backend_->playEffect(FileUtils::instance().fullPathForFilename(file), loop, pitch,
                                clampPan(pan), clampVolume(gain));
}

void AudioEngine::stopEffect(unsigned id) { backend_->stopEffect(id); }
void AudioEngine::stopAllEffects() { backend_->stopAllEffects(); }
void AudioEngine::pauseAllEffects() { backend_->pauseAllEffects(); }
void AudioEngine::resumeAllEffects() { backend_->resumeAllEffects(); }

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    backend_->setEffectsVolume(effectsVolume_);
}

}  // namespace engine
