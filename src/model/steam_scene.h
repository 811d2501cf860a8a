// Symbols of the steam scene (level1) and the steamer's path to the client's face.
#pragma once

#include <array>
#include <string_view>

#include "engine/geometry.h"
#include "model/clip_paths.h"
#include "model/salon_layout.h"
#include "model/screens_layout.h"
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

// Paths from the root of the clips the steam station drives.
inline constexpr std::string_view kSteamerPath = "bgMc.steamMc";
inline constexpr std::string_view kSwitchPath = "bgMc.steamMc.steam.onBut";
inline constexpr std::string_view kBoilPath = "bgMc.steamMc.steam.boilMc";
inline constexpr std::string_view kTowelPath = "bgMc.towelMc";
inline constexpr std::string_view kChairPath = "bgMc.chairMc";
inline constexpr std::string_view kTimerPath = "ctrlMc";
// The towel's effect on the ten strands, played when the towel goes on.
inline constexpr std::array<std::string_view, 10> kTowelFxPaths{
    "bgMc.modelMc.h1", "bgMc.modelMc.h2", "bgMc.modelMc.h3", "bgMc.modelMc.h4", "bgMc.modelMc.h5",
    "bgMc.modelMc.h6", "bgMc.modelMc.h7", "bgMc.modelMc.h8", "bgMc.modelMc.h9", "bgMc.modelMc.h10"};

// Every clip path the steam station's code resolves.
inline constexpr auto kScenePaths =
    concatPaths(screens::kOverlayPaths,
                std::to_array<std::string_view>({screens::kIntro, salon::kModelPath, kSteamerPath, kSwitchPath,
                                                 kBoilPath, kTowelPath, kChairPath, kTimerPath, widgets::kHintPath,
                                                 widgets::kCaptionPath, widgets::kBarPath}),
                kTowelFxPaths);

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
