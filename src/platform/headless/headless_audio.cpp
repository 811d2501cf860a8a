/*
 * Keeps a fixed table of slots and hands out handles that pair a slot index with the serial of the
 * play that took it. Calls that are given a handle check it through slotOf, so one whose sound was
 * stopped or replaced is ignored. A name must pass through loadAll before play accepts it, and
 * play logs refused requests too.
 */
#include "platform/headless/headless_audio.h"

#include <algorithm>

#include "platform/sound_files.h"

namespace platform {

// A count of zero or less still gives one slot; a negative one cast straight to size_t would ask
// for a huge table.
HeadlessAudio::HeadlessAudio(int channels, Device device)
    : device_(device), slots_(static_cast<size_t>(std::max(1, channels))) {}

void HeadlessAudio::loadAll(const std::string& dir, const std::vector<std::string>& names) {
    // Must come first: if it throws, none of `names` becomes playable.
    requireSoundFiles(dir, names);
    loaded_.insert(names.begin(), names.end());
}

const HeadlessAudio::Slot* HeadlessAudio::slotOf(SoundChannel ch) const {
    if (!ch.valid() || static_cast<size_t>(ch.channel) >= slots_.size()) return nullptr;
    const Slot& s = slots_[static_cast<size_t>(ch.channel)];
    // If serial 5 on slot 0 gives way to serial 9, the old handle {0, 5} stops matching, so
    // stopping it cannot silence the newer sound.
    return s.playing && s.serial == ch.serial ? &s : nullptr;
}

// A free channel, or else the one of the oldest one-shot sound: with no clock the one-shots
// never end, and a new effect matters more than an old one. Loops and music are never taken.
int HeadlessAudio::freeChannel() {
    int oldest = -1;
    for (size_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (!s.playing) return static_cast<int>(i);
        if (s.loops == 0 && (oldest < 0 || s.startedAt < slots_[static_cast<size_t>(oldest)].startedAt)) {
            oldest = static_cast<int>(i);
        }
    }
    // Still -1 when each slot holds a sound with nonzero loops; play then refuses.
    return oldest;
}

SoundChannel HeadlessAudio::play(const std::string& asset, int loops) {
    SoundChannel ch;
    int index = silent() || !loaded_.count(asset) ? -1 : freeChannel();
    if (index >= 0) {
        uint64_t serial = nextSerial_++;
        // One counter value serves as both identity and age. Overwriting the whole slot also
        // resets the volume to full.
        slots_[static_cast<size_t>(index)] = Slot{true, serial, serial, asset, loops, 1.0};
        ch = SoundChannel{index, serial};
    }
    plays_.push_back(Play{asset, loops, ch});
    return ch;
}

void HeadlessAudio::stop(SoundChannel ch) {
    if (slotOf(ch)) slots_[static_cast<size_t>(ch.channel)].playing = false;
}

void HeadlessAudio::setVolume(SoundChannel ch, double volume) {
    if (slotOf(ch)) slots_[static_cast<size_t>(ch.channel)].volume = std::clamp(volume, 0.0, 1.0);
}

bool HeadlessAudio::isPlaying(SoundChannel ch) const { return slotOf(ch) != nullptr; }

void HeadlessAudio::stopAll() {
    for (Slot& s : slots_) s.playing = false;
}

std::string HeadlessAudio::assetOf(SoundChannel ch) const {
    const Slot* s = slotOf(ch);
    return s ? s->asset : std::string();
}

double HeadlessAudio::volumeOf(SoundChannel ch) const {
    const Slot* s = slotOf(ch);
    return s ? s->volume : 0.0;
}

std::vector<SoundChannel> HeadlessAudio::playingChannels() const {
    std::vector<SoundChannel> out;
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].playing) out.push_back(SoundChannel{static_cast<int>(i), slots_[i].serial});
    }
    return out;
}

}  // namespace platform
