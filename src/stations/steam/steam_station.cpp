/*
 * Moves the station forward by a relay between taps and clip scripts. A tap on an armed control
 * disarms it and starts a clip or changes a frame; when a clip later reaches a scripted frame,
 * step1, step2 or step3 arms the next control and changes the hint and caption. No step counter
 * exists: progress lives in the clickable flags and in the frame the switch stands on. The last
 * tap starts the timer clip, whose end script leaves for level6.
 */
#include "stations/steam/steam_station.h"

#include <string>

#include "engine/clip.h"
#include "model/library.h"
#include "model/steam_scene.h"
#include "model/station_widgets.h"

namespace stations {

namespace {

using engine::Clip;
using engine::EventKind;
using engine::PointerEvent;
using namespace model::steam;  // the scene's paths
using model::salon::kModelPath;
using model::widgets::kBarPath;
using model::widgets::kCaptionPath;
using model::widgets::kHintPath;

// Hint and caption frames of this station.
constexpr int kHintNone = 1, kHintSteamer = 10, kHintSwitch = 11, kHintTowel = 12;
// Switching on and switching off have a caption each, but share the hint frame kHintSwitch.
constexpr int kCaptionSteamer = 7, kCaptionSwitch = 8, kCaptionSwitchOff = 9, kCaptionTowel = 10;
constexpr int kSwitchOff = 1, kSwitchOn = 2;
constexpr int kBoilNone = 1, kBoilSteaming = 2;
constexpr int kTowelApplied = 2;

constexpr double kChairFlySeconds = 0.6;
constexpr double kCaptionFadeSeconds = 1.0;
constexpr double kClientFadeSeconds = 1.0;
constexpr double kClientFadeFrom = 0.5;

}  // namespace

// The scripts go on library symbols, so they are attached once here and enter() does not repeat
// them. They capture this, so the station has to outlive their use.
SteamStation::SteamStation(shell::SalonGame& game) : game_(game) { wireFrameScripts(); }

// The station's steps run from the frame scripts of its clips, never from the tap itself.
void SteamStation::wireFrameScripts() {
    engine::Library& lib = game_.library();
    lib.get(model::kSteamer).script(model::steam::kSteamerAtFace, [this](Clip&) { step1(); });
    lib.get(model::kSteamer).script(model::steam::kSteamerGone, [this](Clip&) { step3(); });
    lib.get(model::widgets::kFillSteam).script(model::widgets::kSteamEnd, [this](Clip&) { step2(); });
    lib.get(model::steam::kIntro).script(model::steam::kIntroFadeFrame, [this](Clip&) { fadeInClientAndTowel(); });
    lib.get(model::steam::kTimer).script(model::steam::kTimerEnd, [this](Clip&) { game_.gotoScene("level6"); });
}

void SteamStation::enter() {
    game_.playIntroClip();
    game_.advertShowAndLoad();

    game_.clip(kHintPath).gotoAndStop(kHintSteamer);
    Clip& steamer = game_.clip(kSteamerPath);
    steamer.setClickable(true);
    // A tap anywhere on the steamer is a tap on the steamer, until its switch goes live.
    steamer.setChildrenClickable(false);
    game_.clip(kCaptionPath).gotoAndStop(kCaptionSteamer);
    // Client and towel stay invisible until the intro clip reaches kIntroFadeFrame and its script
    // starts their fade-in.
    game_.clip(kModelPath).setAlpha(0);
    game_.clip(kTowelPath).setAlpha(0);

    game_.stage().tweens().flyIn(game_.clip(kChairPath), engine::GridPoint::Left, kChairFlySeconds);
    game_.entryIris();
    game_.stage().tweens().fadeIn(game_.clip(kCaptionPath), kCaptionFadeSeconds);
    game_.sound().bg1soundChannel();
    game_.onStage(EventKind::Click, "mouseclick5", [this](const PointerEvent& e) { mouseclick5(e); });
}

void SteamStation::fadeInClientAndTowel() {
    engine::Tweens& tweens = game_.stage().tweens();
    // Both fades start at 0.5, not at the 0 set by enter(), so client and towel appear half opaque
    // at once and reach full opacity one second later.
    modelTween_ =
        tweens.tween(game_.clip(kModelPath), engine::TweenProp::Alpha, kClientFadeFrom, 1, kClientFadeSeconds);
    modelTween01_ =
        tweens.tween(game_.clip(kTowelPath), engine::TweenProp::Alpha, kClientFadeFrom, 1, kClientFadeSeconds);
}

// Four independent tests; each tap disarms its control first, so one tap never runs two.
void SteamStation::mouseclick5(const PointerEvent& e) {
    const std::string& target = e.targetName();

    // The name alone is not enough: once disarmed, a further tap on the steamer must not send it
    // back to frame 2 while it is on its way to kSteamerAtFace, where step1 takes over.
    if (target == "steamMc" && game_.clip(kSteamerPath).clickable()) {
        Clip& steamer = game_.clip(kSteamerPath);
        game_.sound().rollsound1();
        game_.clip(kHintPath).gotoAndStop(kHintNone);
        steamer.gotoAndPlay(2);
        steamer.setClickable(false);
    }

    if (target == "onBut" && game_.clip(kSwitchPath).clickable() &&
        game_.clip(kSwitchPath).currentFrame() == kSwitchOff) {
        Clip& onBut = game_.clip(kSwitchPath);
        // This has to come before the move to kSwitchOn. The next test looks for the same target
        // on that frame, so with the switch still clickable a single tap would switch the steam on
        // and send the steamer away at once.
        onBut.setClickable(false);
        game_.sound().rollsound1();
        game_.clip(kHintPath).gotoAndStop(kHintNone);
        game_.clip(kBarPath).gotoAndStop(model::widgets::kBarSteam);
        onBut.gotoAndStop(kSwitchOn);
        game_.clip(kBoilPath).gotoAndStop(kBoilSteaming);
    }

    if (target == "onBut" && game_.clip(kSwitchPath).clickable() &&
        game_.clip(kSwitchPath).currentFrame() == kSwitchOn) {
        game_.clip(kSwitchPath).setClickable(false);
        game_.sound().rollsound1();
        game_.clip(kHintPath).gotoAndStop(kHintNone);
        // Playing on from here brings the steamer to kSteamerGone, whose script calls step3 and
        // arms the towel.
        game_.clip(kSteamerPath).gotoAndPlay(model::steam::kSteamerLeaving);
    }

    if (target == "towelMc" && game_.clip(kTowelPath).clickable()) {
        game_.clip(kTowelPath).setClickable(false);
        game_.sound().rollsound1();
        game_.clip(kHintPath).gotoAndStop(kHintNone);
        game_.clip(kTowelPath).gotoAndStop(kTowelApplied);
        for (std::string_view strand : kTowelFxPaths) game_.clip(strand).gotoAndPlay(2);
        game_.clip(kTimerPath).gotoAndPlay(2);
    }
}

void SteamStation::step1() {
    // The switch can now be the target of a tap.
    game_.clip(kSteamerPath).setChildrenClickable(true);
    game_.clip(kSwitchPath).setClickable(true);
    game_.clip(kHintPath).gotoAndStop(kHintSwitch);
    game_.clip(kCaptionPath).gotoAndStop(kCaptionSwitch);
}

void SteamStation::step2() {
    game_.clip(kBarPath).gotoAndStop(model::widgets::kBarNone);
    game_.clip(kCaptionPath).gotoAndStop(kCaptionSwitchOff);
    game_.clip(kBoilPath).gotoAndStop(kBoilNone);
    game_.clip(kHintPath).gotoAndStop(kHintSwitch);
    // The switch still stands on kSwitchOn, so arming it again makes the next tap take the
    // switch-off branch of mouseclick5, not the switch-on one.
    game_.clip(kSwitchPath).setClickable(true);
}

void SteamStation::step3() {
    game_.clip(kTowelPath).setClickable(true);
    game_.clip(kHintPath).gotoAndStop(kHintTowel);
    game_.clip(kCaptionPath).gotoAndStop(kCaptionTowel);
}

}  // namespace stations
