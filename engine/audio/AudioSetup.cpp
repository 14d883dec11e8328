#include "engine/audio/AudioSetup.h"

#include "engine/audio/MixerAudio.h"
#include "engine/audio/NullAudio.h"
#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<AudioBackend> createDesktopAudio() {
    if (auto mixer = MixerAudio::tryCreate()) return mixer;
    log("AUDIO: no sound device, playing silently");
    return std::make_unique<NullAudio>();
}

}  // namespace engine
