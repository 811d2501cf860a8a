// Where the game keeps what a player made, on the desktop: the user's data folder of the XDG
// base directories ($XDG_DATA_HOME, else ~/.local/share), in a folder of the game's own.
#pragma once

#include <filesystem>
#include <optional>

namespace platform {

// The game's data folder for these values of XDG_DATA_HOME and HOME (either may be null). A
// relative XDG_DATA_HOME is ignored, as the XDG rules ask; nothing when neither gives a place.
std::optional<std::filesystem::path> gameDataDirFor(const char* xdgDataHome, const char* home);

// The look-book's folder under the running user's data folder.
std::optional<std::filesystem::path> lookBookDir();

}  // namespace platform
