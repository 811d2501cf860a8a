// Where the title and instructions screens put their controls and the sound toggles stand
// (stage units). One table for the library and the tests.
#pragma once

#include "engine/geometry.h"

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

}  // namespace model::screens
