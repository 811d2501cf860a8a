// The X11 id of an SDL window, for tools that send it real X events (kept apart: X11's headers
// define macros such as None that clash with ordinary C++ names).
#pragma once

#include <string>

struct SDL_Window;

namespace shell::automation {

// Empty when the window is not an X11 window.
std::string x11WindowId(SDL_Window* window);

}  // namespace shell::automation
