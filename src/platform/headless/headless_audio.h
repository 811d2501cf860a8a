// A mixer without a sound device: it keeps the channels' bookkeeping and records every play.
// Nothing ever finishes by itself (there is no clock), so a sound plays until it is stopped.
// Otherwise it answers as SdlAudio does: only loaded sounds play, and a silent one plays none.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/services.h"

namespace platform {

class HeadlessAudio final : public Audio {
public:
    struct Play {
        std::string asset;
        int loops = 0;
        SoundChannel channel;
    };

    // kSilent stands for a machine whose sound device would not open.
    enum class Device { kOpen, kSilent };

    explicit HeadlessAudio(int channels = 16, Device device = Device::kOpen);

    // As SdlAudio::loadAll: throws std::runtime_error naming a sound without a file under `dir`;
    // only the sounds loaded here play. Nothing is decoded, so a damaged file goes unnoticed.
    void loadAll(const std::string& dir, const std::vector<std::string>& names);
    bool silent() const { return device_ == Device::kSilent; }

    SoundChannel play(const std::string& asset, int loops) override;
    void stop(SoundChannel ch) override;
    void setVolume(SoundChannel ch, double volume) override;
    bool isPlaying(SoundChannel ch) const override;
    void stopAll() override;

    // Every play asked since construction (or the last clearPlays), in order; a refused one
    // has an invalid channel.
    const std::vector<Play>& plays() const { return plays_; }
    void clearPlays() { plays_.clear(); }
    // The asset playing on the handle's channel, "" when it is not playing.
    std::string assetOf(SoundChannel ch) const;
    // The volume of a playing handle; 0 when it is not playing.
    double volumeOf(SoundChannel ch) const;
    std::vector<SoundChannel> playingChannels() const;

private:
    struct Slot {
        bool playing = false;
        uint64_t serial = 0;
        uint64_t startedAt = 0;  // play counter, to find the oldest one-shot
        std::string asset;
        int loops = 0;
        double volume = 1.0;
    };
    const Slot* slotOf(SoundChannel ch) const;
    int freeChannel();

    Device device_;
    std::set<std::string> loaded_;
    std::vector<Slot> slots_;
    std::vector<Play> plays_;
    uint64_t nextSerial_ = 1;
};

}  // namespace platform
