// The colour station's scene: the palette of eight swatches, the brush, the zones that take the
// brush back and the controls. One table for the library, the station and the tests.
#pragma once

#include <array>
#include <string_view>

#include "engine/geometry.h"
#include "model/clip_paths.h"
#include "model/hair_layout.h"
#include "model/salon_layout.h"
#include "model/screens_layout.h"
#include "model/station_widgets.h"

namespace model::colour {

// Root-level instances of the scene.
inline constexpr const char* kBrush = "brush_mc";
inline constexpr const char* kBrushHotSpot = "hitmc";  // child of the brush: its working point
inline constexpr const char* kCaption = "txtMc";
inline constexpr const char* kReset = "resetBut";
inline constexpr const char* kBack = "backBut";
inline constexpr const char* kNext = "nextBut2";
inline constexpr const char* kMoreGames = "moregames";
inline constexpr std::array<const char*, 4> kZones{"wronghit", "wronghit1", "wronghit2", "wronghit3"};

inline constexpr int kColourCount = 8;

// A swatch of the palette and the colour number it loads onto the brush.
struct Swatch {
    const char* name;
    int colour;           // 1..8, also the recipe number
    engine::Point place;  // centre on the stage
};

// The palette in the order the pointer handlers test it. The shelf on the left holds two
// columns of four pots, ordered by colour number top to bottom, left to right.
inline constexpr double kShelfLeftX = 46, kShelfRightX = 126, kShelfTopY = 132, kShelfRowStep = 86;
inline constexpr std::array<Swatch, kColourCount> kSwatches{{
    {"coloropt0_mc", 7, {kShelfLeftX, kShelfTopY + 3 * kShelfRowStep}},
    {"coloropt01_mc", 8, {kShelfRightX, kShelfTopY + 3 * kShelfRowStep}},
    {"coloropt1_mc", 1, {kShelfLeftX, kShelfTopY}},
    {"coloropt2_mc", 2, {kShelfRightX, kShelfTopY}},
    {"coloropt3_mc", 3, {kShelfLeftX, kShelfTopY + kShelfRowStep}},
    {"coloropt4_mc", 4, {kShelfRightX, kShelfTopY + kShelfRowStep}},
    {"coloropt5_mc", 5, {kShelfLeftX, kShelfTopY + 2 * kShelfRowStep}},
    {"coloropt6_mc", 6, {kShelfRightX, kShelfTopY + 2 * kShelfRowStep}},
}};

// Swatch frames (the ToolButton looks).
inline constexpr int kSwatchIdle = widgets::kToolIdle, kSwatchHover = widgets::kToolHover,
                     kSwatchInUse = widgets::kToolInUse;

// Brush frames: 1 empty (also its parking frame), colour k loaded on frame k + 1.
inline constexpr int kBrushEmpty = 1;
constexpr int brushFrameOf(int colour) { return colour + 1; }
inline constexpr int kBrushFrames = kColourCount + 1;
// The hot spot: a small square round the pointer's point, touching the bristles' tip, which is
// drawn this far up the handle (colour.py leans it 35 degrees right of straight up).
inline constexpr engine::Rect kBrushHotSpotArea{-8, -8, 16, 16};
inline constexpr engine::Point kBrushTipOffset{11, -15.5};
// Where the brush waits at entry: parked, out of view to the right.
inline constexpr engine::Point kBrushParked{1000, 300};

// The zones (x, y, width, height on the stage), each drawn as the brush's place: a water tray
// above the shelf, one below it and a tall water jar on the right, each more than a hot spot's
// width clear of the pots, the hair and the sound toggles. colour.py draws each picture to its
// zone's size. `wronghit` is moved to x 1500 by the entry and stays there.
inline constexpr std::array<engine::Rect, 4> kZoneAreas{{
    {668, 100, 124, 282},  // wronghit
    {8, 12, 156, 64},      // wronghit1
    {8, 448, 150, 46},     // wronghit2
    {668, 100, 124, 282},  // wronghit3
}};
inline constexpr double kZoneAwayX = 1500;
inline constexpr int kWaterJar = 3;  // the zone a child sees as the brush's own place

// The client in this scene.
inline constexpr double kModelScale = 1.15, kModelX = 408.05, kModelY = 444.8;

// Controls: back and reset under the shelf, next in the bottom right corner with more games
// above it, all clear of the hair.
inline constexpr engine::Point kBackPlace{48, 548}, kResetPlace{128, 548}, kMoreGamesPlace{740, 452},
    kNextPlace{752, 548};

// Library symbols of the scene (swatches: kSwatchSymbol + colour number).
inline constexpr const char* kSwatchSymbol = "ColourSwatch";
inline constexpr const char* kBrushSymbol = "ColourBrush";
inline constexpr const char* kBrushHotSpotSymbol = "ColourBrushTip";
inline constexpr const char* kShelfSymbol = "ColourShelf";
inline constexpr const char* kZoneSymbol = "ColourBrushHome";  // + zone index
// Symbols laid out here but defined by other areas.
inline constexpr const char* kCaptionSymbol = "Caption";
inline constexpr const char* kResetSymbol = "ResetButton";
inline constexpr const char* kBackSymbol = "BackButton";
inline constexpr const char* kNextSymbol = "NextButton";
inline constexpr const char* kMoreGamesSymbol = "MoreGamesButton";

inline constexpr int kCaptionFrame = 6;

// The brush's hot spot from the root.
inline constexpr JoinedPath kBrushHotSpotJoined = joinPath(kBrush, kBrushHotSpot);
inline constexpr std::string_view kBrushHotSpotPath = kBrushHotSpotJoined.view();

// Every clip path the colour station's code resolves.
inline constexpr auto kScenePaths = concatPaths(
    screens::kOverlayPaths,
    std::to_array<std::string_view>({kBrush, kBrushHotSpotPath, kCaption, kReset, kNext, screens::kMoreGamesButton,
                                     kZones[0], kZones[1], kZones[2], kZones[3]}),
    std::to_array<std::string_view>({kSwatches[0].name, kSwatches[1].name, kSwatches[2].name, kSwatches[3].name,
                                     kSwatches[4].name, kSwatches[5].name, kSwatches[6].name, kSwatches[7].name}),
    std::to_array<std::string_view>({salon::kModelPath, salon::kCapePath, salon::kHandsPath, salon::kDropZonePath,
                                     salon::kGlovesPath, salon::kHandThingsPath, salon::kBackdropPath,
                                     salon::kDressPath, salon::kCapPath, salon::kShoePath, salon::kFacePath,
                                     salon::kBlushPath, salon::kEyeshadowPath, salon::kLipsPath, salon::kEyebrowPath,
                                     salon::kLeftLensPath, salon::kRightLensPath}),
    hair::kSectionPaths, viewsOf(hair::kHairLayerPaths));

}  // namespace model::colour
