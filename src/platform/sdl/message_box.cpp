#include "platform/sdl/message_box.h"

#include <SDL.h>

namespace platform {

// SDL shows the box with or without SDL_Init, and without a window of the game's own.
bool showStartUpError(const std::string& message) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, kStartUpErrorTitle, message.c_str(), nullptr) == 0;
}

}  // namespace platform
