// Start-up problems told in a window of their own: a game started from the desktop's menu has no
// terminal, so a line on standard error alone reaches no one.
#pragma once

#include <string>

namespace platform {

// An error box titled with the game's name; false when none could be shown (no display).
bool showStartUpError(const std::string& message);

}  // namespace platform
