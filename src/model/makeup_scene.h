// The make-up station's scene: the panel with its five pages, the tabs, the slide-in carrier
// and the effect clips played over the client's face. One table for the library, the station
// and the tests.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/clip_paths.h"
#include "model/salon_layout.h"
#include "model/screens_layout.h"

namespace model::makeup {

// Root-level instances of the scene.
inline constexpr const char* kPanel = "makePannel";
inline constexpr const char* kSlideIn = "makeupSlideMc";  // the two-frame carrier of the slide-in
inline constexpr const char* kNext = "nextBut1";
inline constexpr const char* kBack = "backBut";

// Library symbols of the scene.
inline constexpr const char* kPanelSymbol = "MakeupPanel";
inline constexpr const char* kSlideInSymbol = "MakeupSlideIn";
inline constexpr const char* kNextSymbol = "NextButton";  // the shared round buttons
inline constexpr const char* kBackSymbol = "BackButton";

// Where the panel is laid out (its origin is its centre) and where it comes in from.
inline constexpr double kPanelX = 272, kPanelY = 300;
inline constexpr double kSlideFromY = -300;
inline constexpr double kSlideSeconds = 1.0;
inline constexpr double kBrowFadeFrom = 0.5, kBrowFadeSeconds = 1.0;

// The client model's close-up in this scene.
inline constexpr double kModelScale = 1.6, kModelX = 630, kModelY = 600;

// One kind of make-up: a page of the panel with six choices and a Clear control.
struct Kind {
    int page;              // frame of makePannel
    std::string_view tab;  // the tab's instance name
    std::string_view tabSymbol;
    std::string_view stem;    // choices are stem + "1" … stem + "6"; Clear is stem + "Clear"
    std::string_view title;   // shown on the page (its id in the catalogue)
    std::string_view layer1;  // path of the face layer
    std::string_view layer2;  // path of the second eye for lenses, else empty
    std::string_view effect;  // path of the effect clip (under bgMc.modelMc), empty for none
    std::string_view effectSymbol;
    int clearFrame;        // what Clear puts the layer on
    bool browFade;         // choices fade the layer in from half transparency
    std::string_view art;  // client.svg ids: art + "1" … art + "6"
};

// The effect clips of the client model, played over the face.
inline constexpr std::string_view kEyebrowEffectPath = "bgMc.modelMc.eyebrowAnim";
inline constexpr std::string_view kEyeshadowEffectPath = "bgMc.modelMc.eyeshadowAnim";
inline constexpr std::string_view kBlushEffectPath = "bgMc.modelMc.blushesAnim";
inline constexpr std::string_view kLipsEffectPath = "bgMc.modelMc.lipsAnim";

inline constexpr std::array<Kind, 5> kKinds{{
    {1, "eyelenseBut", "EyelenseTab", "eyelense", "makeup.eye_colour", salon::kLeftLensPath, salon::kRightLensPath, "",
     "", 1, false, "lens_"},
    {2, "eyebrowBut", "EyebrowTab", "eyebrow", "makeup.eyebrows", salon::kEyebrowPath, "", kEyebrowEffectPath,
     "EyebrowAnim", 1, true, "eyebrow_"},
    {3, "eyeshadowBut", "EyeshadowTab", "eyeshadow", "makeup.eye_shadow", salon::kEyeshadowPath, "",
     kEyeshadowEffectPath, "EyeshadowAnim", 7, false, "eyeshadow_"},
    {4, "faceshadowBut", "FaceshadowTab", "faceshadow", "makeup.blush", salon::kBlushPath, "", kBlushEffectPath,
     "BlushesAnim", 7, false, "blush_"},
    {5, "lipsBut", "LipsTab", "lips", "makeup.lips", salon::kLipsPath, "", kLipsEffectPath, "LipsAnim", 7, false,
     "lips_"},
}};

inline constexpr int kChoices = 6;

inline std::string choiceName(const Kind& k, int choice) { return std::string(k.stem) + std::to_string(choice); }
inline std::string clearName(const Kind& k) { return std::string(k.stem) + "Clear"; }

// Every clip path the make-up station's code resolves.
inline constexpr auto kScenePaths = concatPaths(
    screens::kOverlayPaths,
    std::to_array<std::string_view>(
        {screens::kIntro, kPanel, kEyebrowEffectPath, kEyeshadowEffectPath, kBlushEffectPath, kLipsEffectPath}),
    std::to_array<std::string_view>(
        {salon::kModelPath, salon::kCapePath, salon::kHandsPath, salon::kDressPath, salon::kCapPath, salon::kShoePath,
         salon::kGlovesPath, salon::kHandThingsPath, salon::kBackdropPath, salon::kFacePath, salon::kBlushPath,
         salon::kEyeshadowPath, salon::kLipsPath, salon::kEyebrowPath, salon::kLeftLensPath, salon::kRightLensPath}));

}  // namespace model::makeup
