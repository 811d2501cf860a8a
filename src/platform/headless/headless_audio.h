// A mixer without a sound device: it keeps the channels' bookkeeping and records every play.
// Nothing ever finishes by itself (there is no clock), so a sound plays until it is stopped.
#pragma once

#include <cstdint>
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

    explicit HeadlessAudio(int channels = 16);

    SoundChannel play(const std::string& asset, int loops) override;
    void stop(SoundChannel ch) override;
    void setVolume(SoundChannel ch, double volume) override;
    bool isPlaying(SoundChannel ch) const override;
    void stopAll() override;

    // Every play since construction (or the last clearPlays), in order.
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

    std::vector<Slot> slots_;
    std::vector<Play> plays_;
    uint64_t nextSerial_ = 1;
};

}  // namespace platform
