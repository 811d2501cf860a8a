// Music and effects of the salon, and the two on-screen toggles snd_mc (music) and snd_mc1
// (effects). The toggles' frames are the only record of the player's choice.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events.h"
#include "platform/services.h"

namespace engine {
class Clip;
}

namespace shell {

class SalonGame;

// Every sound the board plays, in the order of kSoundAssets.
enum class Sound {
    kBg1,
    kBg,
    kBtns,
    kBtn,
    kCutting,
    kSpray,
    kCry,
    kLaugh,
    kClap,
    kShower,
    kDryer,
    kFinish,
    kTowel,
    kDrop
};
inline constexpr size_t kSoundCount = static_cast<size_t>(Sound::kDrop) + 1;

// The files <name>.ogg (or .wav) under assets/sounds/, one for each Sound: what the loaders
// decode at start-up and the board plays.
inline const std::vector<std::string> kSoundAssets = {"bg1",   "bg",   "btns",   "btn",   "cutting", "spray", "cry",
                                                      "laugh", "clap", "shower", "dryer", "finish",  "towel", "drop"};

inline const std::string& soundAsset(Sound s) { return kSoundAssets.at(static_cast<size_t>(s)); }

class SoundBoard {
public:
    SoundBoard(SalonGame& game, platform::Audio& audio);

    // Board set-up, run by every title entry: stop all, create channels, title music, arm toggles.
    void setUp();
    void bgsoundChannel();   // restart the title music (bg1 at 0.8) if music is on
    void bg1soundChannel();  // restart the level music (bg at 0.6) if music is on

    // Effects: play only while the effects toggle shows frame 1. The event is ignored, so each
    // can be attached directly as a roll-over handler.
    void rollsound(const engine::PointerEvent* = nullptr);
    void rollsound1(const engine::PointerEvent* = nullptr);
    void cuttingsound();
    void spraysound();
    void crysound();
    void laughsound();
    void clapsound();
    void showersound();  // loops into waterChannel
    void dryersound();   // loops into dryChannel
    void finishsound();
    void towelsound();
    void dropsound();
    void stopLoops();  // stops dryChannel and waterChannel whatever the toggles show

    // Toggle handlers on the root (pointer down).
    void music(const engine::PointerEvent& e);
    void musicFun1(const engine::PointerEvent& e);

    bool effectsOn() const;
    bool musicOn() const;

    // The music plays quieter while the voice says a line, and as loud as before after it.
    void duckMusic(bool ducked);
    bool musicDucked() const { return ducked_; }
    // A game built anew (another language) shows the toggles as the player left them: one that
    // was off is off again, and its music silent.
    void keepToggles(bool music, bool effects);

    // For dumps and tests.
    struct MusicState {
        std::string asset;
        double volume = 0;
        bool playing = false;
    };
    MusicState musicState() const;
    bool showerLooping() const;
    bool dryerLooping() const;
    std::vector<std::string> takeEffectsLog();  // effects started since the last call

private:
    void playEffect(Sound sound, platform::SoundChannel& channel, int loops);
    void startMusic(Sound sound, double volume);
    engine::Clip* toggle(std::string_view name) const;

    SalonGame& game_;
    platform::Audio& audio_;
    platform::SoundChannel bgChannel_, waterChannel_, dryChannel_, btnsoundChannel_;
    std::string bgAsset_;
    double volumeAdjust_ = 0;
    bool ducked_ = false;
    std::vector<std::string> effectsLog_;
};

}  // namespace shell
