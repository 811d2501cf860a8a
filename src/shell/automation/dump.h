// The game's state as stable JSON, for scripts, tests and bug reports.
#pragma once

#include <string>

#include "shell/automation/host.h"
#include "shell/salon_game.h"

namespace shell::automation {

// Value of one clip property as compact JSON (frame, totalFrames, playing, visible, alpha, x, y,
// scaleX, scaleY, clickable, childrenClickable, attached, bounds, filters, colorTransform);
// empty when the property is unknown.
std::string clipProperty(const engine::Clip& clip, const std::string& prop);
// Value of a game-state field as JSON; empty when unknown.
std::string fieldValue(SalonGame& game, const std::string& name);
// A text and a number as the dump writes them.
std::string jsonString(const std::string& text);
std::string jsonNumber(double value);
// The whole dump. Reading it takes the effects started since the previous dump.
std::string dumpJson(SalonGame& game, const AutomationHost& host);

}  // namespace shell::automation
