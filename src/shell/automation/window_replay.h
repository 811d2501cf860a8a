// salon-replay --window: a script run in a real window at real speed.
#pragma once

#include <filesystem>
#include <istream>

namespace shell::automation {

// Runs a script in a real window at real speed (headless dialogs and adverts, real sound).
// With `viaXdotool` the script's pointer events are sent as real X events through xdotool.
int runScriptInWindow(std::istream& script, const std::filesystem::path& outputDir, bool viaXdotool = false);

}  // namespace shell::automation
