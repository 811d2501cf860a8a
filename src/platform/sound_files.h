// Where a sound's file is: <dir>/<name>.ogg, or <dir>/<name>.wav when there is no .ogg.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The readable file of the sound, "" when there is none.
std::string findSoundFile(const std::string& dir, const std::string& name);

// Throws std::runtime_error naming the first sound that has no readable file.
void requireSoundFiles(const std::string& dir, const std::vector<std::string>& names);

}  // namespace platform
