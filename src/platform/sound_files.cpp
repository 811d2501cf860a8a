/*
 * Looks for a sound's file by trying each extension on disk, and checks a whole list of names
 * through that same lookup.
 */
#include "platform/sound_files.h"

#include <unistd.h>

#include <stdexcept>

namespace platform {

std::string findSoundFile(const std::string& dir, const std::string& name) {
    // Order is preference: an .ogg that exists but cannot be read still falls through to the .wav.
    for (const char* ext : {".ogg", ".wav"}) {
        std::string path = dir + "/" + name + ext;
        if (::access(path.c_str(), R_OK) == 0) return path;
    }
    return {};
}

void requireSoundFiles(const std::string& dir, const std::vector<std::string>& names) {
    // An empty list passes; names after the first missing one are not checked.
    for (const std::string& name : names)
        if (findSoundFile(dir, name).empty())
            throw std::runtime_error("sound missing: " + dir + "/" + name + ".ogg (or .wav)");
}

}  // namespace platform
