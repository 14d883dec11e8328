/*
 * Turns each backend call into an AudioCall and keeps the state it leads to. The methods change
 * the state first and call record() last, so an observer that queries the backend already sees the
 * result. Effect state is spread over containers keyed by id, which playEffect, stopEffect and
 * stopAllEffects must keep in step.
 */
#include "engine/audio/RecordingAudio.h"

#include <cstdio>

namespace engine {
namespace {

std::string formatValue(float v) {
    char buffer[32];
    // %g drops trailing zeros: 0.5 prints as 0.5 and 1.0 as 1.
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
    return buffer;
}

}  // namespace

std::string AudioCall::text() const {
    const std::string loopText = loop ? "1" : "0";
    // Gain, pitch and pan are left out of the line, though == still compares them.
    if (call == "playEffect")
        return call + " " + file + " loop=" + loopText + " id=" + std::to_string(id);
    if (call == "playBackgroundMusic") return call + " " + file + " loop=" + loopText;
    if (call == "stopEffect") return call + " id=" + std::to_string(id);
    if (call == "setMusicVolume" || call == "setEffectsVolume")
        return call + " " + formatValue(value);
    return call;
}

std::string RecordingAudio::text() const {
    std::string out;
    for (const AudioCall& c : calls_) out += c.text() + "\n";
    return out;
}

float RecordingAudio::effectVolume(unsigned id) const {
    const auto it = gains_.find(id);
    // Multiplied on request, so a later volume change counts at once: gain 0.5 at volume 0.5 gives
    // 0.25.
    return it == gains_.end() ? 0.0f : it->second * effectsVolume_;
}

std::string RecordingAudio::effectFile(unsigned id) const {
    const auto it = files_.find(id);
    return it == files_.end() ? std::string() : it->second;
}

void RecordingAudio::record(AudioCall call) {
    if (!keepsCalls_) {
        if (observer_) observer_(call);
        return;
    }
    calls_.push_back(std::move(call));
    // The call was moved into the list, so the observer gets the stored record. That reference
    // holds only until the list grows or is cleared.
    if (observer_) observer_(calls_.back());
}

void RecordingAudio::playBackgroundMusic(const std::string& file, bool loop) {
    musicFile_ = file;
    musicLoop_ = loop;
    musicPaused_ = false;
    record({"playBackgroundMusic", file, loop, 0, 0.0f});
}

void RecordingAudio::stopBackgroundMusic() {
    musicFile_.clear();
    musicLoop_ = false;
    musicPaused_ = false;
    record({"stopBackgroundMusic", {}, false, 0, 0.0f});
}

void RecordingAudio::pauseBackgroundMusic() {
    // An empty file name means no music, so this pause changes no state but is still recorded.
    musicPaused_ = !musicFile_.empty();
    record({"pauseBackgroundMusic", {}, false, 0, 0.0f});
}

void RecordingAudio::resumeBackgroundMusic() {
    musicPaused_ = false;
    record({"resumeBackgroundMusic", {}, false, 0, 0.0f});
}

bool RecordingAudio::isBackgroundMusicPlaying() const {
    return !musicFile_.empty() && !musicPaused_;
}

void RecordingAudio::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    // Records the volume as passed, while the state is clamped: 1.5 leaves musicVolume_ at 1.
    record({"setMusicVolume", {}, false, 0, volume});
}

unsigned RecordingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                    float gain) {
    const unsigned id = ids_.next();
    playing_.insert(id);
    gains_[id] = clampVolume(gain);
    files_[id] = file;
    if (loop) looping_.insert(id);
    record({"playEffect", file, loop, id, gain, pitch, pan});
    return id;
}

void RecordingAudio::stopEffect(unsigned id) {
    // Erasing an unknown id does nothing, but the call is recorded all the same.
    playing_.erase(id);
    paused_.erase(id);
    gains_.erase(id);
    files_.erase(id);
    looping_.erase(id);
    record({"stopEffect", {}, false, id, 0.0f});
}

void RecordingAudio::stopAllEffects() {
    playing_.clear();
    paused_.clear();
    gains_.clear();
    files_.clear();
    looping_.clear();
    record({"stopAllEffects", {}, false, 0, 0.0f});
}

void RecordingAudio::pauseAllEffects() {
    // A snapshot: effects started later are not paused until the next pauseAllEffects.
    paused_ = playing_;
    record({"pauseAllEffects", {}, false, 0, 0.0f});
}

void RecordingAudio::resumeAllEffects() {
    paused_.clear();
    record({"resumeAllEffects", {}, false, 0, 0.0f});
}

void RecordingAudio::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    record({"setEffectsVolume", {}, false, 0, volume});
}

}  // namespace engine
