// The shared push buttons (up, over, down) that the screens and stations place by symbol name.
#pragma once

#include "engine/symbol.h"

namespace model {

// Defines "ResetButton", "NextButton", "BackButton", "FinishButton", "MoreGamesButton",
// "ReplayButton", "SaveButton", "PrintButton", and the title's "PlayButton", "GoButton" and
// "SocialButton". Each is centred on its origin: a round face of radius 36 (60 for play and go)
// with a word on a plate across its lower edge.
void defineButtons(engine::Library& lib);

}  // namespace model
