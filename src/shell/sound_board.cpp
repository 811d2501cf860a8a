/*
 * Plays music on one channel and effects on three others, reading the two toggle clips to decide
 * whether a sound may start: frame 1 is on, frame 2 is off. Music starts through startMusic(),
 * which keeps the full volume so that ducking can be undone; effects start through playEffect(),
 * which also logs them. setUp() resets the channels and attaches the toggle handlers to the root,
 * so it has to run before a press on a toggle reaches this class.
 */
#include "shell/sound_board.h"

#include "engine/clip.h"
#include "model/screens_layout.h"
#include "shell/salon_game.h"

namespace shell {

namespace {
constexpr int kMusicLoops = 1000;
constexpr int kToolLoops = 10;
constexpr double kTitleVolume = 0.8;
constexpr double kLevelVolume = 0.6;
constexpr double kDuckedShare = 0.35;  // of the music's volume, while a line is said

// These two groups decide which track music() starts when the music is switched back on.
bool isTitleGroup(const std::string& label) { return label == "startPage" || label == "instPage"; }
bool isLevelGroup(const std::string& label) {
    for (const char* l : {"level1", "level2", "level3", "level4", "level5", "level6", "final"})
        if (label == l) return true;
    return false;
}
}  // namespace

SoundBoard::SoundBoard(SalonGame& game, platform::Audio& audio) : game_(game), audio_(audio) {}

// The result can be null, and each caller tests it; musicOn() and effectsOn() count a toggle that
// is not there as off.
engine::Clip* SoundBoard::toggle(std::string_view name) const { return game_.stage().find(name); }

bool SoundBoard::musicOn() const {
    engine::Clip* t = toggle(model::screens::kMusicToggleButton);
    return t && t->currentFrame() == 1;
}

bool SoundBoard::effectsOn() const {
    engine::Clip* t = toggle(model::screens::kEffectsToggleButton);
    return t && t->currentFrame() == 1;
}

void SoundBoard::setUp() {
    audio_.stopAll();
    // The old handles mean nothing after stopAll(), so they are emptied before new music takes
    // bgChannel_.
    bgChannel_ = waterChannel_ = dryChannel_ = {};
    bgAsset_.clear();
    volumeAdjust_ = 0;
    // Reads the toggle's frame, so music the player has switched off stays off here.
    bgsoundChannel();
    btnsoundChannel_ = {};
    using engine::EventKind;
    if (engine::Clip* t = toggle(model::screens::kMusicToggleButton)) t->setClickable(true);
    game_.root().listeners().add(EventKind::Down, "music", [this](const engine::PointerEvent& e) { music(e); });
    if (engine::Clip* t = toggle(model::screens::kEffectsToggleButton)) t->setClickable(true);
    game_.root().listeners().add(EventKind::Down, "musicFun1", [this](const engine::PointerEvent& e) { musicFun1(e); });
}

void SoundBoard::startMusic(Sound sound, double volume) {
    bgAsset_ = soundAsset(sound);
    bgChannel_ = audio_.play(bgAsset_, kMusicLoops);
    volumeAdjust_ = volume;
    // volumeAdjust_ stays at full volume and only the channel gets the ducked one: title music
    // begun during a spoken line plays at 0.8 * 0.35 = 0.28.
    audio_.setVolume(bgChannel_, ducked_ ? volumeAdjust_ * kDuckedShare : volumeAdjust_);
}

void SoundBoard::duckMusic(bool ducked) {
    // A repeated call changes nothing. The flag is kept even with no music playing, so that
    // startMusic() can apply it later.
    if (ducked == ducked_) return;
    ducked_ = ducked;
    audio_.setVolume(bgChannel_, ducked_ ? volumeAdjust_ * kDuckedShare : volumeAdjust_);
}

// Only switches off: a true argument leaves that toggle and its sound as they are.
void SoundBoard::keepToggles(bool music, bool effects) {
    if (engine::Clip* t = toggle(model::screens::kMusicToggleButton); t && !music) {
        audio_.stop(bgChannel_);
        t->gotoAndStop(2);
    }
    if (engine::Clip* t = toggle(model::screens::kEffectsToggleButton); t && !effects) t->gotoAndStop(2);
}

void SoundBoard::bgsoundChannel() {
    // Stopped before the toggle is read, so two tracks never overlap on a restart and music that
    // is off ends up silent.
    audio_.stop(bgChannel_);
    if (musicOn()) startMusic(Sound::kBg1, kTitleVolume);
}

void SoundBoard::bg1soundChannel() {
    audio_.stop(bgChannel_);
    if (musicOn()) startMusic(Sound::kBg, kLevelVolume);
}

// The listener sits on the root, so the target's name has to be checked. Switching off works in
// any scene, but switching on needs a title or level scene, because the scene picks the track;
// elsewhere a press on frame 2 does nothing.
void SoundBoard::music(const engine::PointerEvent& e) {
    engine::Clip* t = toggle(model::screens::kMusicToggleButton);
    if (!t) return;
    const std::string& target = e.targetName();
    const std::string label = game_.scene();
    if (target == "snd1_mc" && t->currentFrame() == 1) {
        audio_.stop(bgChannel_);
        t->gotoAndStop(2);
    } else if (isTitleGroup(label)) {
        if (target == "snd1_mc" && t->currentFrame() == 2) {
            t->gotoAndStop(1);
            startMusic(Sound::kBg1, kTitleVolume);
        }
    } else if (isLevelGroup(label) && target == "snd1_mc" && t->currentFrame() == 2) {
        t->gotoAndStop(1);
        startMusic(Sound::kBg, kLevelVolume);
    }
}

void SoundBoard::musicFun1(const engine::PointerEvent& e) {
    engine::Clip* t = toggle(model::screens::kEffectsToggleButton);
    if (!t || e.targetName() != "snd1_mc1") return;
    // The else matters: with two separate ifs, a press on frame 1 would go to 2 and straight back
    // to 1.
    if (t->currentFrame() == 1)
        t->gotoAndStop(2);
    else if (t->currentFrame() == 2)
        t->gotoAndStop(1);
}

// With effects off, the channel keeps its old handle and nothing is logged. The caller's choice of
// channel decides whether stopLoops() can reach the sound later.
void SoundBoard::playEffect(Sound sound, platform::SoundChannel& channel, int loops) {
    if (!effectsOn()) return;
    channel = audio_.play(soundAsset(sound), loops);
    effectsLog_.push_back(soundAsset(sound));
}

void SoundBoard::rollsound(const engine::PointerEvent*) { playEffect(Sound::kBtns, btnsoundChannel_, 0); }
void SoundBoard::rollsound1(const engine::PointerEvent*) { playEffect(Sound::kBtn, btnsoundChannel_, 0); }
void SoundBoard::cuttingsound() { playEffect(Sound::kCutting, btnsoundChannel_, 0); }
void SoundBoard::spraysound() { playEffect(Sound::kSpray, btnsoundChannel_, 0); }
void SoundBoard::crysound() { playEffect(Sound::kCry, btnsoundChannel_, 0); }
void SoundBoard::laughsound() { playEffect(Sound::kLaugh, btnsoundChannel_, 0); }
void SoundBoard::clapsound() { playEffect(Sound::kClap, btnsoundChannel_, 0); }
// The shower and the dryer have channels of their own, so a short effect started meanwhile does
// not overwrite the handle stopLoops() needs.
void SoundBoard::showersound() { playEffect(Sound::kShower, waterChannel_, kToolLoops); }
void SoundBoard::dryersound() { playEffect(Sound::kDryer, dryChannel_, kToolLoops); }
void SoundBoard::finishsound() { playEffect(Sound::kFinish, btnsoundChannel_, 0); }
void SoundBoard::towelsound() { playEffect(Sound::kTowel, btnsoundChannel_, 0); }
void SoundBoard::dropsound() { playEffect(Sound::kDrop, btnsoundChannel_, 0); }

// Does not ask effectsOn(), because musicFun1() only changes the frame and leaves a running loop
// playing.
void SoundBoard::stopLoops() {
    audio_.stop(dryChannel_);
    audio_.stop(waterChannel_);
}

SoundBoard::MusicState SoundBoard::musicState() const {
    MusicState m;
    m.playing = audio_.isPlaying(bgChannel_);
    if (m.playing) {
        m.asset = bgAsset_;
        // This is the volume before ducking: level music reports 0.6 even while it plays at 0.21.
        // When nothing plays, the asset stays empty and the volume 0.
        m.volume = volumeAdjust_;
    }
    return m;
}

bool SoundBoard::showerLooping() const { return audio_.isPlaying(waterChannel_); }
bool SoundBoard::dryerLooping() const { return audio_.isPlaying(dryChannel_); }

std::vector<std::string> SoundBoard::takeEffectsLog() {
    std::vector<std::string> out;
    // The swap hands over the entries and leaves the log empty, so each effect is reported once.
    out.swap(effectsLog_);
    return out;
}

}  // namespace shell
