// Sound through SDL2_mixer: every asset decoded once at start-up, played on 16 mixer channels.
// Without an audio device the game runs silent: every play returns an invalid channel.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/services.h"

struct Mix_Chunk;

namespace platform {

class SdlAudio final : public Audio {
public:
    static constexpr int kChannels = 16;

    // Opens the audio device (44100 Hz stereo); initialises SDL's audio subsystem if needed.
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Decodes `dir`/<name>.ogg (or .wav when there is no .ogg) for every name. Throws
    // std::runtime_error naming the file when one is missing, cut short or cannot be decoded.
    // When silent, only checks that the files are there, readable and whole.
    void loadAll(const std::string& dir, const std::vector<std::string>& names);

    bool silent() const { return !open_; }

    SoundChannel play(const std::string& asset, int loops) override;
    void stop(SoundChannel ch) override;
    void setVolume(SoundChannel ch, double volume) override;
    bool isPlaying(SoundChannel ch) const override;
    void stopAll() override;

    // The volume of a playing handle, in the mixer's 1/128 steps; 0 when it is not playing.
    double volumeOf(SoundChannel ch) const;

private:
    struct ChannelUse {
        uint64_t serial = 0;
        int loops = 0;
    };
    bool owns(SoundChannel ch) const;
    int pickChannel() const;

    bool open_ = false;
    bool initialisedSdl_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    ChannelUse uses_[kChannels];
    uint64_t nextSerial_ = 1;
};

}  // namespace platform
