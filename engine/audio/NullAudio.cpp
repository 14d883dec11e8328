/*
 * Two flags follow the music calls, so isBackgroundMusicPlaying answers correctly although nothing
 * sounds.
 */
#include "engine/audio/NullAudio.h"

namespace engine {

void NullAudio::playBackgroundMusic(const std::string&, bool) {
    musicOn_ = true;
    musicPaused_ = false;
}

void NullAudio::stopBackgroundMusic() {
    musicOn_ = false;
    musicPaused_ = false;
}

// With no music on, pausing leaves the flag false.
void NullAudio::pauseBackgroundMusic() { musicPaused_ = musicOn_; }

void NullAudio::resumeBackgroundMusic() { musicPaused_ = false; }

bool NullAudio::isBackgroundMusicPlaying() const { return musicOn_ && !musicPaused_; }

unsigned NullAudio::playEffect(const std::string&, bool, float, float, float) {
    return ids_.next();
}

}  // namespace engine
