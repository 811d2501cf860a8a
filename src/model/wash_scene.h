// Symbols of the wash scene (level6) and the frames its station relies on.
#pragma once

#include <array>
#include <string_view>

#include "model/clip_paths.h"
#include "model/salon_layout.h"
#include "model/screens_layout.h"
#include "model/station_widgets.h"

namespace model::wash {

inline constexpr const char* kProxy = "WashProxy";  // dragClip
inline constexpr double kProxyParkedX = 1000, kProxyY = 300;
inline constexpr const char* kHotSpot = "WashHotSpot";  // dragClip.hitMc
inline constexpr const char* kWetLayer = "WetLayer";    // hairMc.w1..w3 are "WetLayer1".."WetLayer3"
inline constexpr const char* kLather = "LatherLayer";   // hairMc.b1..b3 are "LatherLayer1".."LatherLayer3"
inline constexpr const char* kSection = "WashSection";  // hairMc.h1..h9 are "WashSection1".."WashSection9"
inline constexpr const char* kWind = "WashWind";        // a section's frame 3: the dryer's wind
inline constexpr const char* kTears = "WashTears";      // headMc frame 5
inline constexpr const char* kLaugh = "WashLaugh";      // headMc frame 6
inline constexpr const char* kDuckFx = "WashDuckFx";    // headMc frame 7

// Paths from the root of the clips the wash station drives.
inline constexpr std::string_view kProxyPath = "dragClip";
inline constexpr std::string_view kHotSpotPath = "dragClip.hitMc";
inline constexpr std::string_view kHeadPath = "bgMc.modelMc.headMc";
inline constexpr std::array<std::string_view, 4> kToolPaths{"bgMc.toolMc1", "bgMc.toolMc2", "bgMc.toolMc3",
                                                            "bgMc.toolMc4"};
// The wash hair: sections h1..h9, wet layers w1..w3 and lather layers b1..b3, each numbered from 1.
inline constexpr std::array<std::string_view, 9> kSectionPaths{
    "bgMc.modelMc.hairMc.h1", "bgMc.modelMc.hairMc.h2", "bgMc.modelMc.hairMc.h3",
    "bgMc.modelMc.hairMc.h4", "bgMc.modelMc.hairMc.h5", "bgMc.modelMc.hairMc.h6",
    "bgMc.modelMc.hairMc.h7", "bgMc.modelMc.hairMc.h8", "bgMc.modelMc.hairMc.h9"};
inline constexpr std::array<std::string_view, 3> kWetPaths{"bgMc.modelMc.hairMc.w1", "bgMc.modelMc.hairMc.w2",
                                                           "bgMc.modelMc.hairMc.w3"};
inline constexpr std::array<std::string_view, 3> kLatherPaths{"bgMc.modelMc.hairMc.b1", "bgMc.modelMc.hairMc.b2",
                                                              "bgMc.modelMc.hairMc.b3"};
constexpr std::string_view sectionPath(int n) { return kSectionPaths[size_t(n - 1)]; }
constexpr std::string_view wetPath(int n) { return kWetPaths[size_t(n - 1)]; }

// Every clip path the wash station's code resolves.
inline constexpr auto kScenePaths =
    concatPaths(screens::kOverlayPaths,
                std::to_array<std::string_view>({kProxyPath, kHotSpotPath, kHeadPath, salon::kDropZonePath,
                                                 widgets::kHintPath, widgets::kCaptionPath, widgets::kBarPath}),
                kToolPaths, kSectionPaths, kWetPaths, kLatherPaths);

// Proxy frames.
inline constexpr int kProxyParked = 1, kProxyShower = 2, kProxySpray = 3, kProxyDryer = 4, kProxyDuck = 5,
                     kProxyRinse = 6;
// Wet layers: 1 dry, 45 soaking wet, 70 dry again.
inline constexpr int kWetFrames = 70, kWetPeak = 45;
// Lather layers: 1 none, 10 full of foam, 69 rinsed away.
inline constexpr int kLatherFrames = 69, kLatherFull = 10;
// Sections: 1 nothing, 2 the wash look, 3 blown by the dryer.
inline constexpr int kSectionWash = 2, kSectionBlown = 3;
// The head: 5 crying, 6 laughing, 7 the duck's squeaky show.
inline constexpr int kHeadCrying = 5, kHeadHappy = 6, kHeadDuck = 7;
inline constexpr int kDuckFxEnd = 35;

}  // namespace model::wash
