// salon-replay --record: a player's game in a window, written down as a script.
#pragma once

#include <string>

namespace shell::automation {

// Plays in a window and writes the pointer events, with the ticks between them, as a script.
int recordScript(const std::string& scriptPath);

}  // namespace shell::automation
