/*
 * Tries the mixer first and falls back to the silent backend, so the pointer handed to the host is
 * never null.
 */
#include "engine/audio/AudioSetup.h"

#include <string>

#include "engine/audio/MixerAudio.h"
#include "engine/audio/NullAudio.h"
#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<AudioBackend> createDesktopAudio() {
    std::string whyNot;
    if (auto mixer = MixerAudio::tryCreate(&whyNot)) return mixer;
    log("AUDIO: no sound device, playing silently (%s)", whyNot.c_str());
    return std::make_unique<NullAudio>();
}

}  // namespace engine
