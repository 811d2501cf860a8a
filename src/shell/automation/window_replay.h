// salon-replay --window: a script run in a real window at real speed.
#pragma once

#include <filesystem>
#include <istream>
#include <string>

namespace shell::automation {

// Runs a script in a real window at real speed (headless dialogs and adverts, real sound).
// With `viaXdotool` the script's pointer events are sent as real X events through xdotool.
// `scriptName` is the script's file, as the run's messages name it.
int runScriptInWindow(std::istream& script, const std::string& scriptName, const std::filesystem::path& outputDir,
                      bool viaXdotool = false);

}  // namespace shell::automation
