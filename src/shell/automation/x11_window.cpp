/*
 * Turns an SDL window into its X11 id, written in decimal.
 */
#include "shell/automation/x11_window.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace shell::automation {

std::string x11WindowId(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo needs the caller's version filled in before it is called.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return "";
    return std::to_string(static_cast<unsigned long>(info.info.x11.window));
}

}  // namespace shell::automation
