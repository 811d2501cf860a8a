// Symbols of the wash scene (level6) and the frames its station relies on.
#pragma once

namespace model::wash {

inline constexpr const char* kProxy = "WashProxy";        // dragClip
inline constexpr double kProxyParkedX = 1000, kProxyY = 300;
inline constexpr const char* kHotSpot = "WashHotSpot";    // dragClip.hitMc
inline constexpr const char* kWetLayer = "WetLayer";      // hairMc.w1..w3 are "WetLayer1".."WetLayer3"
inline constexpr const char* kLather = "LatherLayer";     // hairMc.b1..b3 are "LatherLayer1".."LatherLayer3"
inline constexpr const char* kSection = "WashSection";    // hairMc.h1..h9 are "WashSection1".."WashSection9"
inline constexpr const char* kWind = "WashWind";          // a section's frame 3: the dryer's wind
inline constexpr const char* kTears = "WashTears";        // headMc frame 5
inline constexpr const char* kLaugh = "WashLaugh";        // headMc frame 6
inline constexpr const char* kDuckFx = "WashDuckFx";      // headMc frame 7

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
