// Start-up problems told in a window of their own: a game started from the desktop's menu has no
// terminal, so a line on standard error alone reaches no one.
#pragma once

#include <string>

namespace platform {

inline constexpr const char* kStartUpErrorTitle = "Quillaby Salon cannot start";

// SDL's error box; false when none could be shown (no display, or no helper program SDL needs).
bool showStartUpError(const std::string& message);

}  // namespace platform
