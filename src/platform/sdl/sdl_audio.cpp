#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "platform/file_io.h"
#include "platform/sound_files.h"

namespace platform {

SdlAudio::SdlAudio() {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
        initialisedSdl_ = true;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return;
    open_ = true;
    Mix_AllocateChannels(kChannels);
}

SdlAudio::~SdlAudio() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
    }
    if (initialisedSdl_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::loadAll(const std::string& dir, const std::vector<std::string>& names) {
    requireSoundFiles(dir, names);
    // Checked even without a sound device: a damaged install is told at once, not on the day
    // the speakers are on.
    for (const std::string& name : names) {
        std::string path = findSoundFile(dir, name);
        if (!path.ends_with(".ogg")) continue;
        std::optional<std::string> bytes = readFile(path);
        if (!bytes || !isWholeOggStream(*bytes)) throw std::runtime_error("sound damaged (cut short?): " + path);
    }
    if (!open_) return;
    for (const std::string& name : names) {
        std::string path = findSoundFile(dir, name);
        // The file is closed here, not by SDL_mixer: 2.6 leaks it when it cannot decode it.
        SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
        Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(file, 0) : nullptr;
        if (file) SDL_RWclose(file);
        if (!chunk) throw std::runtime_error("sound unreadable: " + path + ": " + Mix_GetError());
        auto [it, added] = chunks_.emplace(name, chunk);
        if (!added) {
            Mix_FreeChunk(it->second);
            it->second = chunk;
        }
    }
}

bool SdlAudio::owns(SoundChannel ch) const {
    return open_ && ch.channel >= 0 && ch.channel < kChannels && uses_[ch.channel].serial == ch.serial &&
           ch.serial != 0;
}

// A free channel, or else the one of the oldest one-shot sound; looping sounds (music, the
// shower and the dryer) are never cut off for an effect.
int SdlAudio::pickChannel() const {
    int oldest = -1;
    for (int i = 0; i < kChannels; ++i) {
        if (!Mix_Playing(i)) return i;
        if (uses_[i].loops == 0 && (oldest < 0 || uses_[i].serial < uses_[oldest].serial)) oldest = i;
    }
    return oldest;
}

SoundChannel SdlAudio::play(const std::string& asset, int loops) {
    if (!open_) return {};
    auto it = chunks_.find(asset);
    if (it == chunks_.end()) return {};
    int channel = pickChannel();
    if (channel < 0) return {};
    Mix_HaltChannel(channel);
    // A channel keeps the volume it was last given; every sound starts at full volume.
    Mix_Volume(channel, MIX_MAX_VOLUME);
    if (Mix_PlayChannel(channel, it->second, std::max(0, loops)) < 0) return {};
    uses_[channel] = ChannelUse{nextSerial_++, loops};
    return SoundChannel{channel, uses_[channel].serial};
}

void SdlAudio::stop(SoundChannel ch) {
    if (owns(ch)) Mix_HaltChannel(ch.channel);
}

void SdlAudio::setVolume(SoundChannel ch, double volume) {
    if (!owns(ch) || !Mix_Playing(ch.channel)) return;
    Mix_Volume(ch.channel, static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
}

bool SdlAudio::isPlaying(SoundChannel ch) const { return owns(ch) && Mix_Playing(ch.channel) != 0; }

double SdlAudio::volumeOf(SoundChannel ch) const {
    if (!isPlaying(ch)) return 0.0;
    return static_cast<double>(Mix_Volume(ch.channel, -1)) / MIX_MAX_VOLUME;
}

void SdlAudio::stopAll() {
    if (open_) Mix_HaltChannel(-1);
}

}  // namespace platform
