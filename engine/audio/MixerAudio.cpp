/*
 * Plays sound through SDL2_mixer, whose device, channels and music are global to the process.
 * tryCreate opens the device before the object exists, and the destructor closes it. An effect
 * gets an id, a cached chunk and a mixer channel; a table indexed by channel number ties the id
 * and gain to that channel, so later stops and volume changes can find it. Music bypasses the
 * table: one track stays loaded and is reused while the same file is asked for.
 */
#include "engine/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

constexpr int kFirstChannels = 32;
constexpr int kMaxChannels = 128;

// Rounds to the nearest mixer step: with MIX_MAX_VOLUME at 128, 0.5 gives 64.
int mixerVolume(float v) { return static_cast<int>(std::lround(clampVolume(v) * MIX_MAX_VOLUME)); }

// The file as the game named it: the asset folder in front is dropped.
std::string shownName(const std::string& file) {
    const std::string& assets = FileUtils::instance().getAssetsPath();
    // rfind from position 0 can match only at the start, and the size test keeps the shown name
    // from becoming empty.
    if (!assets.empty() && file.size() > assets.size() && file.rfind(assets, 0) == 0)
        return file.substr(assets.size());
    return file;
}

bool isFile(const std::string& file) {
    std::error_code ec;
    // The error_code overload makes a path that cannot be examined count as no file instead of
    // throwing.
    return std::filesystem::is_regular_file(file, ec);
}

}  // namespace

struct MixerAudio::Impl {
    // An entry stays after its sound ends, so an id found here does not prove that the effect
    // still plays.
    struct Channel {
        unsigned id = 0;
        float gain = 1.0f;
    };

    EffectIdCounter ids;
    std::unordered_map<std::string, Mix_Chunk*> chunks;  // null: could not be loaded
    std::unordered_set<std::string> reported;
    // Its size must match the channel count given to Mix_AllocateChannels, because mixer channel
    // numbers index it directly.
    std::vector<Channel> channels = std::vector<Channel>(kFirstChannels);
    Mix_Music* music = nullptr;
    std::string musicFile;
    float effectsVolume = 1.0f;

    // One line per file, whatever goes wrong with it later.
    void reportOnce(const std::string& file, const char* what) {
        if (!reported.insert(file).second) return;
        // A missing file never reached the mixer, so Mix_GetError would not describe it.
        if (!isFile(file))
            log("AUDIO: missing sound \"%s\"", shownName(file).c_str());
        else
            log("AUDIO: cannot %s \"%s\": %s", what, shownName(file).c_str(), Mix_GetError());
    }

    Mix_Chunk* chunkFor(const std::string& file) {
        const auto it = chunks.find(file);
        if (it != chunks.end()) return it->second;
        Mix_Chunk* chunk = isFile(file) ? Mix_LoadWAV(file.c_str()) : nullptr;
        if (!chunk) reportOnce(file, "decode");
        // Failed loads are cached as null, so a bad file is not tried again on each play.
        chunks.emplace(file, chunk);
        return chunk;
    }

    void applyVolume(int channel) {
        // Effects volume 0.5 and gain 0.5 give 0.25, which is mixer volume 32.
        Mix_Volume(channel,
                   mixerVolume(effectsVolume * channels[static_cast<size_t>(channel)].gain));
    }

    // A free channel, growing the channel count when all are busy; -1 if none.
    int playOnFreeChannel(Mix_Chunk* chunk, bool loop) {
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 && channels.size() < static_cast<size_t>(kMaxChannels)) {
            // Grows 32, 64, 128 and then stops. The table grows with the mixer, before a new
            // channel number can index it.
            const size_t grown = std::min(channels.size() * 2, static_cast<size_t>(kMaxChannels));
            Mix_AllocateChannels(static_cast<int>(grown));
            channels.resize(grown);
            channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        }
        return channel;
    }

    // Mix_Playing is asked as well because finished effects leave their ids behind. It also counts
    // paused channels, so a paused effect can still be stopped.
    int channelOf(unsigned id) const {
        for (size_t i = 0; i < channels.size(); ++i)
            if (channels[i].id == id && Mix_Playing(static_cast<int>(i)))
                return static_cast<int>(i);
        return -1;
    }
};

std::unique_ptr<AudioBackend> MixerAudio::tryCreate(std::string* whyNot) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (whyNot) *whyNot = SDL_GetError();
        return nullptr;
    }
    const int wanted = MIX_INIT_MP3 | MIX_INIT_OGG;
    if ((Mix_Init(wanted) & wanted) != wanted)
        log("AUDIO: some decoders are missing (%s)", Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The reason is copied before the clean-up calls, which could replace it.
        if (whyNot) *whyNot = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kFirstChannels);
    return std::unique_ptr<AudioBackend>(new MixerAudio());
}

MixerAudio::MixerAudio() : impl_(std::make_unique<Impl>()) {}

MixerAudio::~MixerAudio() {
    // Playback halts before the chunks and music are freed, and they are freed while the device is
    // still open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [file, chunk] : impl_->chunks)
        if (chunk) Mix_FreeChunk(chunk);
    if (impl_->music) Mix_FreeMusic(impl_->music);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudio::playBackgroundMusic(const std::string& file, bool loop) {
    Mix_HaltMusic();
    // The loaded track is reused for the same name. After a failed load music is null, so the file
    // is tried again.
    if (file != impl_->musicFile || !impl_->music) {
        if (impl_->music) Mix_FreeMusic(impl_->music);
        impl_->musicFile = file;
        // Read by content: the name's ending says nothing of what is inside.
        SDL_RWops* source = isFile(file) ? SDL_RWFromFile(file.c_str(), "rb") : nullptr;
        // The 1 makes the mixer close the stream itself, also when loading fails.
        impl_->music = source ? Mix_LoadMUS_RW(source, 1) : nullptr;
        if (!impl_->music) impl_->reportOnce(file, "decode");
    }
    // For music 1 means one pass; Mix_PlayChannel counts extra repeats, so there 0 means one pass.
    if (impl_->music && Mix_PlayMusic(impl_->music, loop ? -1 : 1) != 0)
        impl_->reportOnce(file, "play");
}

void MixerAudio::stopBackgroundMusic() { Mix_HaltMusic(); }
void MixerAudio::pauseBackgroundMusic() { Mix_PauseMusic(); }
void MixerAudio::resumeBackgroundMusic() { Mix_ResumeMusic(); }

bool MixerAudio::isBackgroundMusicPlaying() const {
    // Paused music still counts as playing for the mixer, hence the second test.
    return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void MixerAudio::setBackgroundMusicVolume(float volume) { Mix_VolumeMusic(mixerVolume(volume)); }

unsigned MixerAudio::playEffect(const std::string& file, bool loop, float /*pitch*/, float pan,
                                float gain) {
    // Taken before anything can fail, so a missing sound also gets a nonzero id; stopping it finds
    // no channel.
    const unsigned id = impl_->ids.next();
    Mix_Chunk* chunk = impl_->chunkFor(file);
    if (!chunk) return id;
    const int channel = impl_->playOnFreeChannel(chunk, loop);
    if (channel < 0) return id;
    // Overwrites the id of the channel's last effect, so a late stop for that one cannot halt this
    // one.
    impl_->channels[static_cast<size_t>(channel)] = {id, clampVolume(gain)};
    impl_->applyVolume(channel);
    const float p = std::isnan(pan) ? 0.0f : std::fmax(-1.0f, std::fmin(1.0f, pan));
    // Pan only lowers the opposite side: 0.5 gives left 128 and right 255.
    const auto left = static_cast<Uint8>(std::lround(255.0f * (p > 0.0f ? 1.0f - p : 1.0f)));
    const auto right = static_cast<Uint8>(std::lround(255.0f * (p < 0.0f ? 1.0f + p : 1.0f)));
    Mix_SetPanning(channel, left, right);  // 255/255 clears an earlier pan on this channel
    return id;
}

void MixerAudio::stopEffect(unsigned id) {
    if (id == 0) return;
    if (const int channel = impl_->channelOf(id); channel >= 0) Mix_HaltChannel(channel);
}

void MixerAudio::stopAllEffects() { Mix_HaltChannel(-1); }
void MixerAudio::pauseAllEffects() { Mix_Pause(-1); }
void MixerAudio::resumeAllEffects() { Mix_Resume(-1); }

void MixerAudio::setEffectsVolume(float volume) {
    impl_->effectsVolume = clampVolume(volume);
    for (size_t i = 0; i < impl_->channels.size(); ++i) impl_->applyVolume(static_cast<int>(i));
}

}  // namespace engine
