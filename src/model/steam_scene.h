// Symbols of the steam scene (level1) and the steamer's path to the client's face.
#pragma once

#include "engine/geometry.h"
#include "model/station_widgets.h"

namespace model::steam {

inline constexpr const char* kSteamerHead = "SteamerHead";  // steamMc.steam
inline constexpr const char* kSwitch = "SteamSwitch";       // steamMc.steam.onBut
inline constexpr const char* kBoil = "SteamBoil";           // steamMc.steam.boilMc
inline constexpr const char* kIntro = "SteamIntro";         // maskanim of the steam scene
inline constexpr const char* kTimer = "SteamTimer";         // ctrlMc
inline constexpr const char* kTowelWrap = "TowelWrap";      // towelMc frame 2: the wrap, then back to the trolley
// The warm mist over the client's face while the steamer steams; the steaming bar shows it, so
// that it lies over the client whatever stands in front of the steamer.
inline constexpr const char* kSteamCloud = "SteamCloud";

// Steamer frames.
inline constexpr int kSteamerWaiting = 1, kSteamerAtFace = 16, kSteamerLeaving = 17, kSteamerGone = 32;
inline constexpr int kIntroFadeFrame = 12;
inline constexpr int kTimerEnd = 23;

// Where the steamer's tank centre stands (stage) when the steamer shows `frame`.
engine::Point steamerTankOnStage(const widgets::StationLayout& layout, int frame);
// The switch's centre on the stage while the steamer is at the face.
engine::Point steamerSwitchOnStage(const widgets::StationLayout& layout);
// Where the steam leaves the nozzle (stage) while the steamer is at the face.
engine::Point steamerMouthOnStage(const widgets::StationLayout& layout);

}  // namespace model::steam
