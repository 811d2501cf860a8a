// Where the title and instructions screens put their controls and the sound toggles stand
// (stage units). One table for the library and the tests.
#pragma once

#include <array>
#include <string_view>

#include "engine/geometry.h"
#include "model/clip_paths.h"

namespace model::screens {

// Title (root frame 1).
inline constexpr engine::Point kPlay{620, 228};
inline constexpr engine::Point kSocial{415, 548};
inline constexpr engine::Point kTitleMoreGames{70, 548};
inline constexpr engine::Point kTitleBanner{480, 330};  // top left of the 300x250 banner
// The client in front of the title's mirror (model origin and scale).
inline constexpr engine::Point kTitleClient{240, 470};
inline constexpr double kTitleClientScale = 0.95;

// Instructions (root frame 9): six station cards in two rows of three.
inline constexpr double kCardX[3] = {150, 400, 650};
inline constexpr double kCardY[2] = {176, 344};
inline constexpr engine::Point kGo{690, 518};
inline constexpr engine::Point kInstMoreGames{70, 548};

// The sound toggles, top right, in every scene.
inline constexpr engine::Point kMusicToggle{700, 40};
inline constexpr engine::Point kEffectsToggle{760, 40};

// Root instances the shell drives in every scene: the cover of the entry iris and of the style
// station's fade, and the two sound toggles.
inline constexpr std::string_view kCover = "maskAnim";
inline constexpr std::string_view kMusicToggleButton = "snd_mc";
inline constexpr std::string_view kEffectsToggleButton = "snd_mc1";
inline constexpr std::array<std::string_view, 3> kOverlayPaths{kCover, kMusicToggleButton, kEffectsToggleButton};
// The intro clip the steam, make-up and finish entries play.
inline constexpr std::string_view kIntro = "maskanim";

// Controls of the two screens; more games is also on the colour and finish scenes.
inline constexpr std::string_view kPlayButton = "playBut";
inline constexpr std::string_view kSocialButton = "fb";
inline constexpr std::string_view kMoreGamesButton = "moregames";
inline constexpr std::string_view kGoButton = "goBut";

// Every clip path the title's and the instructions' code resolves.
inline constexpr auto kTitleScenePaths =
    concatPaths(kOverlayPaths, std::to_array<std::string_view>({kPlayButton, kSocialButton, kMoreGamesButton}));
inline constexpr auto kInstructionsScenePaths =
    concatPaths(kOverlayPaths, std::to_array<std::string_view>({kGoButton, kMoreGamesButton}));

}  // namespace model::screens
