// The game in a real window: the fixed-rate frame loop, and the windowed modes of salon-replay.
#pragma once

#include <filesystem>
#include <string>

#include "shell/automation/script.h"

namespace shell {

// Plays the game in a window until it is closed; returns the process exit code.
int runGame();
// Runs a script in a real window at real speed (headless dialogs and adverts, real sound).
// With `viaXdotool` the script's pointer events are sent as real X events through xdotool.
int runScriptInWindow(std::istream& script, const std::filesystem::path& outputDir, bool viaXdotool = false);
// Plays in a window and writes the pointer events, with the ticks between them, as a script.
int recordScript(const std::string& scriptPath);

}  // namespace shell
