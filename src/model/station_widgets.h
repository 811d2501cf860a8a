// The hint arrow, caption and progress bar that the steam and wash stations share (the colour
// station shows the caption too), where the salon furniture they point at stands, and the places
// the style and colour stations' held tools go back to.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/geometry.h"
#include "engine/symbol.h"

namespace model::widgets {

// The frames of a tool button (a colour pot, a style tool's tray button): the station puts it
// in use while its tool is held, the hover rule lights it under the pointer.
inline constexpr int kToolIdle = 1, kToolHover = 2, kToolInUse = 3;

inline constexpr const char* kHintArrow = "HintArrow";
inline constexpr const char* kCaption = "Caption";
inline constexpr const char* kProgressBar = "ProgressBar";

// Their instances at the root of the steam and wash scenes (the colour scene has the caption).
inline constexpr std::string_view kHintPath = "arrowMc";
inline constexpr std::string_view kCaptionPath = "txtMc";
inline constexpr std::string_view kBarPath = "barClip";
// The bar's fill exists only while the bar shows one (frames 2 to 6), so it is in no scene's
// table: the code asks for it with find and advances nothing while it is absent.
inline constexpr std::string_view kBarFillPath = "barClip.barmc";

// The fills shown by the bar's frames 2 to 6, each as the child `barmc`.
inline constexpr const char* kFillWet = "BarFillWet";
inline constexpr const char* kFillShampoo = "BarFillShampoo";
inline constexpr const char* kFillRinse = "BarFillRinse";
inline constexpr const char* kFillDry = "BarFillDry";
inline constexpr const char* kFillSteam = "BarFillSteam";

// Bar frames.
inline constexpr int kBarNone = 1, kBarWet = 2, kBarShampoo = 3, kBarRinse = 4, kBarDry = 5, kBarSteam = 6;
// End frames of the fills: arriving there ends the step.
inline constexpr int kShampooEnd = 27;  // the 26th landed spray
inline constexpr int kRinseEnd = 178;   // the 177th rinsing advance
inline constexpr int kDryEnd = 100;     // the 99th drying advance
inline constexpr int kSteamEnd = 100;   // 99 ticks of steaming
// The wetting fill has no end script; it is long enough for every wetting hit (3 x 44).
inline constexpr int kWetFillFrames = 133;

// Where the bar and the caption stand on the stage (root coordinates).
inline constexpr engine::Point kBarPlace{400, 566};
inline constexpr engine::Point kCaptionCentre{400, 30};
// The wash station's exit arrow (hint frame 6), clear of the toggles and the furniture.
inline constexpr engine::Point kExitButton{730, 150};

// Caption texts (their ids in the catalogue) by frame, 1..10.
inline constexpr std::array<const char*, 10> kCaptionTexts{
    "caption.shower",  // the wetting and the rinse
    "caption.shampoo", "caption.dry",       "caption.tears",      "caption.clean", "caption.colour",
    "caption.steamer", "caption.switch_on", "caption.switch_off", "caption.towel",
};

// Stage positions of the salon pieces the stations point at, read from the authored salon
// tree and client model (with sensible places when a piece is not laid out yet).
struct StationLayout {
    engine::Point steamer{700, 560};  // steamMc: the floor under its wheels
    double steamerScale = 1;
    engine::Point towel{150, 420};  // towelMc: the top of the trolley
    double towelScale = 1;
    engine::Point model{408.05, 444.8};  // modelMc: the base of the neck
    double modelScale = 1.15;
    std::array<engine::Point, 4> tools{{{70, 150}, {70, 250}, {70, 350}, {70, 450}}};

    engine::Point modelToStage(engine::Point local) const {
        return {model.x + local.x * modelScale, model.y + local.y * modelScale};
    }
    // A stage point in the towel's own coordinates.
    engine::Point stageToTowel(engine::Point p) const {
        return {(p.x - towel.x) / towelScale, (p.y - towel.y) / towelScale};
    }
};
StationLayout stationLayout(const engine::Library& lib);

// Defines the hint arrow, caption and bar symbols; later calls change nothing.
void defineStationWidgets(engine::Library& lib);

// The arrow that shows a refused control's reason: what to tap first. Frame 1 shows nothing;
// on frame 2 the arrow points down (rotation 0) with its tip on the clip's origin, bobbing.
inline constexpr const char* kRefusalArrow = "RefusalArrow";
inline constexpr const char* kRefusalArrowPath = "refusalArrow_mc";  // at the root of its scenes
inline constexpr int kRefusalArrowShown = 2;
void defineRefusalArrow(engine::Library& lib);

// One symbol per put-back zone, `symbolPrefix` + its index: the picture `home_<index>` of
// `artFile` (a cup, jar or tray, origin at its top left) over an invisible box of the zone's
// size. The box, not the ink, is what the put-back rules test.
void defineToolHomes(engine::Library& lib, const std::string& symbolPrefix, const std::string& artFile,
                     std::span<const engine::Rect> zones);

}  // namespace model::widgets
