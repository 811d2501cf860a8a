// The shared push buttons (up, over, down) that the screens and stations place by symbol name.
#pragma once

#include <array>
#include <string>

#include "engine/symbol.h"

namespace model {

// Defines "ResetButton", "NextButton", "BackButton", "FinishButton", "MoreGamesButton",
// "ReplayButton", "SaveButton", "PrintButton", and the title's "PlayButton", "GoButton" and
// "SocialButton". Each is centred on its origin: a round face of radius 36 (60 for play and go)
// with a word on a plate across its lower edge.
void defineButtons(engine::Library& lib);

// Defines `name`: a push button whose three frames (up, over, down) show the plates `looks` with
// `icon` on them, at `upScale` on the up and over frames and pressed in (2 units lower, at
// `downScale`) on the down frame. The make-up tabs and the wardrobe's drawers are such buttons.
void defineIconButton(engine::Library& lib, const std::string& name, const std::array<engine::ArtItem, 3>& looks,
                      const engine::ArtItem& icon, double upScale, double downScale);

}  // namespace model
