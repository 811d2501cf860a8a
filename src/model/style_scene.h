// The cut-and-style station's scene: the tool tray, the held-tool proxy, the hint, the zones
// that take a tool back, the reminder and the two controls. One table for the library, the
// station and the tests.
#pragma once

#include <array>
#include <string_view>

#include "engine/geometry.h"
#include "model/clip_paths.h"
#include "model/hair_layout.h"
#include "model/salon_layout.h"
#include "model/screens_layout.h"

namespace model::style {

// Root-level instances of the scene.
inline constexpr const char* kProxy = "draggermc";
inline constexpr const char* kProxyHotSpot = "hitmc";  // child of the proxy
inline constexpr const char* kHint = "arrowMC";
inline constexpr const char* kReminder = "removeMC_mc";
inline constexpr const char* kReset = "resetBut";
inline constexpr const char* kNext = "nextBut1";
inline constexpr std::array<const char*, 4> kZones{"wronghit", "wronghit1", "wronghit2", "wronghit3"};

// Frames of the proxy: what is held.
inline constexpr int kProxyParked = 1;
inline constexpr int kProxyCurler = 2;    // track-1 tool
inline constexpr int kProxyBunTool = 3;   // put-up tool
inline constexpr int kProxyCrimper = 4;   // track-3 tool
inline constexpr int kProxyBrush = 5;     // track-0 tool
inline constexpr int kProxyScissors = 6;  // cutting tool
inline constexpr int kProxySnipping = 8;  // cutting tool at work (SnipClip)
inline constexpr int kSnipFrames = 13;

// What a tray tool does.
enum class ToolKind { Cut, Restyle, PutUp };

struct Tool {
    const char* button;
    int proxyFrame;
    ToolKind kind;
    int track;  // the target track of a restyling tool
};

// The tray, top to bottom, in the order the click handler tests the tools.
inline constexpr std::array<Tool, 5> kTools{{
    {"item1MC", kProxyScissors, ToolKind::Cut, -1},
    {"item2MC", kProxyCurler, ToolKind::Restyle, 1},
    {"item3MC", kProxyBrush, ToolKind::Restyle, 0},
    {"item4MC", kProxyBunTool, ToolKind::PutUp, -1},
    {"item6MC", kProxyCrimper, ToolKind::Restyle, 3},
}};

// Hint frames.
inline constexpr int kHintNoTool = 1;
inline constexpr int kHintToolHeld = 3;

// Library symbols.
inline constexpr const char* kZoneSymbol = "StyleToolHome";  // + zone index: each zone's own picture
inline constexpr const char* kSnipSymbol = "SnipClip";
inline constexpr const char* kProxySymbol = "StyleProxy";
inline constexpr const char* kReminderSymbol = "StyleReminder";
inline constexpr int kReminderFrames = 60;

// Layout on the stage.
inline constexpr double kTrayX = 62, kTrayTopY = 115, kTraySpacing = 92;
inline constexpr double kProxyParkedX = 1000, kProxyY = 300;
inline constexpr double kZoneX = 698;  // `wronghit` stands here while the station is shown
// The zones (x, y, width, height on the stage), each drawn as a place the tools go back to: a
// tall tool cup on the right, trays above and below the tool tray, a slim cup beside it.
// style.py draws each picture to its zone's size.
inline constexpr std::array<engine::Rect, 4> kZoneAreas{{
    {kZoneX, 96, 95, 330},  // wronghit
    {0, 0, 112, 54},        // wronghit1
    {0, 548, 112, 52},      // wronghit2
    {120, 70, 50, 460},     // wronghit3
}};

// The proxy's hot spot from the root.
inline constexpr JoinedPath kProxyHotSpotJoined = joinPath(kProxy, kProxyHotSpot);
inline constexpr std::string_view kProxyHotSpotPath = kProxyHotSpotJoined.view();

// Every clip path the cut-and-style station's code resolves.
inline constexpr auto kScenePaths =
    concatPaths(screens::kOverlayPaths,
                std::to_array<std::string_view>({kProxy, kProxyHotSpotPath, kHint, kReminder, kZones[0], kZones[1],
                                                 kZones[2], kZones[3], kTools[0].button, kTools[1].button,
                                                 kTools[2].button, kTools[3].button, kTools[4].button}),
                std::to_array<std::string_view>(
                    {salon::kModelPath, salon::kCapePath, salon::kHandsPath, salon::kDropZonePath, salon::kDressPath,
                     salon::kCapPath, salon::kShoePath, salon::kGlovesPath, salon::kHandThingsPath, salon::kFacePath,
                     salon::kBlushPath, salon::kEyeshadowPath, salon::kLipsPath}),
                hair::kSectionPaths, viewsOf(hair::kHairLayerPaths), viewsOf(hair::kStyleLayerPaths),
                viewsOf(hair::kPutUpLayerPaths));

}  // namespace model::style
