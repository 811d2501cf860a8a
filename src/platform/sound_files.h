// Where a sound's file is: <dir>/<name>.ogg, or <dir>/<name>.wav when there is no .ogg.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The readable file of the sound, "" when there is none.
std::string findSoundFile(const std::string& dir, const std::string& name);

// Throws std::runtime_error naming the first sound that has no readable file.
void requireSoundFiles(const std::string& dir, const std::vector<std::string>& names);

// Whether `bytes` are whole Ogg pages from the first to one that ends the stream. A file cut
// short still decodes, as far as it goes: only this tells it from a whole one.
bool isWholeOggStream(std::string_view bytes);

}  // namespace platform
