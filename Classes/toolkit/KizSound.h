// Sound effects and volumes through the engine's audio player, with the
// pitch, pan and gain the game never varies (1, 0, 1).
#pragma once

#include <string>

class KizSound {
public:
    // Plays the effect once; returns its id.
    static unsigned playEffect(const std::string& file);
    // Plays the effect, looped until stopped when loop is set; returns its id.
    static unsigned playEffect(const std::string& file, bool loop);
    static void stopEffect(unsigned id);
    // Stops every effect, looping ones too; the music goes on.
    static void stopAllEffects();
    static void applyMusicVolume(float volume);
    static void applyEffectsVolume(float volume);
};
