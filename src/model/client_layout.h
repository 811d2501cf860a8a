// The client model's layers: their symbols, where each stands in the model, and the frame
// conventions the stations share. One table for the library and the tests.
//
// Model units: the origin is the base of the neck; the head spans about y -330..-90, the face
// centre is near (0, -187), the feet reach y +300. Each wardrobe and make-up picture of
// client.svg is drawn centred on its layer's anchor, so the panels can show the same pictures.
#pragma once

#include <array>
#include <string_view>

#include "engine/geometry.h"
#include "model/client_art.h"

namespace model::client {

// Choice layers hold the player's choice as frames 1..6; frame 7 is "none" where a layer has it.
inline constexpr int kChoices = 6;
inline constexpr int kNone = 7;

struct ChoiceLayer {
    std::string_view instance;  // under modelMc (or modelMc.faceMc when onFace)
    std::string_view symbol;
    std::string_view artStem;  // client.svg ids artStem + "1" … artStem + "6"
    engine::Point anchor;      // where the layer stands, in model units
    bool onFace;
    bool hasNone;  // frame 7 shows nothing
};

inline constexpr std::array<ChoiceLayer, 8> kChoiceLayers{{
    {"shoeMc", "ClientShoes", "shoe_", {0, 290}, false, true},
    {"dressMc", "ClientDress", "dress_", {0, 55}, false, true},
    {"glovesMc", "ClientGloves", "gloves_", {0, 105}, false, true},
    {"capMc", "ClientCap", "cap_", {0, -330}, false, true},
    {"eyeshadowMc", "ClientEyeshadow", "eyeshadow_", {0, -192}, true, true},
    {"eyebrowMc", "ClientEyebrows", "eyebrow_", {0, -222}, true, false},
    {"blushesMc", "ClientBlush", "blush_", {0, -140}, true, true},
    {"lipsMc", "ClientLips", "lips_", {0, -128}, true, true},
}};

// The accessories of the model (the hand things hang beside it, under bgMc): each may be empty.
constexpr bool isAccessory(std::string_view instance) {
    return instance == "capMc" || instance == "shoeMc" || instance == "glovesMc";
}

// Where choice k's picture (artStem + k, drawn centred) stands in its layer.
constexpr PictureCentre pictureCentre(std::string_view artStem, int k) {
    for (const ChoicePictures& p : kChoicePictures)
        if (p.stem == artStem && k >= 1 && k <= kChoices) return p.centre[k - 1];
    return {0, 0};
}

// The eye lenses: six looks each, centred on the eyes; each frame holds its own twinkle.
inline constexpr std::string_view kLensSymbol = "ClientEyeLens";
inline constexpr std::string_view kLensArtStem = "lens_";
inline constexpr engine::Point kLeftEye{-40, -182}, kRightEye{40, -182};
inline constexpr std::string_view kEyeStarSymbol = "ClientEyeStar";
inline constexpr int kEyeStarFrames = 14;  // 1 at rest, 2..13 the twinkle, 14 clear and stopped

// The face: 1 neutral smile, 2 delighted, 3 a small "oh", 4 amazed and laughing.
inline constexpr std::string_view kFaceSymbol = "ClientFace";
inline constexpr int kFaceFrames = 4;

// The right hand's grip (model units): where hand things are held in the dress-up placement.
inline constexpr engine::Point kRightHand{100, 110};

// The drop zone: the whole child, head to shoes (model units).
inline constexpr engine::Rect kDropZone{-120, -340, 240, 645};

}  // namespace model::client
