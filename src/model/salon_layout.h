// Where the pieces of the salon tree stand, in bgMc units (the 800x600 stage: bgMc stands at
// the stage origin). One table for the library and the tests.
#pragma once

#include <array>
#include <string_view>

#include "engine/geometry.h"
#include "model/client_layout.h"
#include "model/library.h"

namespace model::salon {

inline constexpr int kBackdropFrames = 3;  // bgMc1: 1 salon, 2 dress-up and finish, 3 make-up

// The cover over the salon furniture that shows the stage and the vanity backdrops in front of it.
inline constexpr const char* kCoverInstance = "bgCover_mc";

// The client as the steam, wash and style scenes show her (the colour station sets the same).
inline constexpr engine::Point kModel{408.05, 444.8};
inline constexpr double kModelScale = 1.15;

// The chair under the client; it flies in from the left on the steam entry.
inline constexpr engine::Point kChair{408, 470};
// The steamer stands on the floor right of the client (its origin is the floor under its wheels).
inline constexpr engine::Point kSteamer{690, 560};
// The towel's trolley, left of the client (its origin is the top of the trolley).
inline constexpr engine::Point kTowel{92, 548};
// The wash tools at the left, each in its slot of the tool cabinet (drawn with the tool).
inline constexpr std::array<engine::Point, 4> kWashTools{{{70, 150}, {70, 250}, {70, 350}, {70, 450}}};

// The steam and wash stations' props stand in view only in the scene that uses them. In every
// other scene of the salon tree they wait this far to the right of their place, off the stage,
// where nothing of them shows and no tap reaches them.
inline constexpr double kPropAway = 1000;
struct StationProp {
    const char* instance;  // under bgMc
    engine::Point at;      // its place in its own scene
    int scene;             // the root frame of that scene
};
inline constexpr std::array<StationProp, 6> kStationProps{{
    {"steamMc", kSteamer, kFrameLevel1},
    {"towelMc", kTowel, kFrameLevel1},
    {"toolMc1", kWashTools[0], kFrameLevel6},
    {"toolMc2", kWashTools[1], kFrameLevel6},
    {"toolMc3", kWashTools[2], kFrameLevel6},
    {"toolMc4", kWashTools[3], kFrameLevel6},
}};

// The dress-up and finish placement of the client, for which the hand things are laid out: their
// grip is the client's right hand there.
inline constexpr engine::Point kDressUpModel{350, 350};
inline constexpr double kDressUpScale = 0.8;
inline constexpr engine::Point kHandThings{kDressUpModel.x + kDressUpScale * client::kRightHand.x,
                                           kDressUpModel.y + kDressUpScale* client::kRightHand.y};

// Paths from the root of the salon tree's pieces that several scenes drive; each scene's table
// lists the ones its code resolves.
inline constexpr std::string_view kTreePath = "bgMc";
inline constexpr std::string_view kBackdropPath = "bgMc.bgMc1";
inline constexpr std::string_view kHandThingsPath = "bgMc.handthingsMc";
inline constexpr std::string_view kModelPath = "bgMc.modelMc";
inline constexpr std::string_view kCapePath = "bgMc.modelMc.clothMc";
inline constexpr std::string_view kHandsPath = "bgMc.modelMc.handMc";
inline constexpr std::string_view kDropZonePath = "bgMc.modelMc.hitMc";  // the whole child, head to shoes
inline constexpr std::string_view kDressPath = "bgMc.modelMc.dressMc";
inline constexpr std::string_view kCapPath = "bgMc.modelMc.capMc";
inline constexpr std::string_view kShoePath = "bgMc.modelMc.shoeMc";
inline constexpr std::string_view kGlovesPath = "bgMc.modelMc.glovesMc";
inline constexpr std::string_view kFacePath = "bgMc.modelMc.faceMc";
inline constexpr std::string_view kEyeshadowPath = "bgMc.modelMc.faceMc.eyeshadowMc";
inline constexpr std::string_view kEyebrowPath = "bgMc.modelMc.faceMc.eyebrowMc";
inline constexpr std::string_view kBlushPath = "bgMc.modelMc.faceMc.blushesMc";
inline constexpr std::string_view kLipsPath = "bgMc.modelMc.faceMc.lipsMc";
inline constexpr std::string_view kLeftLensPath = "bgMc.modelMc.faceMc.eyelenseMc1";
inline constexpr std::string_view kRightLensPath = "bgMc.modelMc.faceMc.eyelenseMc2";

}  // namespace model::salon
