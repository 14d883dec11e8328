// Chooses the audio backend of the desktop and headless hosts: the one place
// a backend is picked. Depends on MixerAudio and NullAudio.
#pragma once

#include <memory>

#include "engine/audio/Audio.h"

namespace engine {

// MixerAudio when a device opens, else NullAudio, with one log line that
// says why ("AUDIO: no sound device, playing silently (reason)").
std::unique_ptr<AudioBackend> createDesktopAudio();

}  // namespace engine
