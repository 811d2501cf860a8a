/*
 * Looks a sound up on disk, taking .ogg before .wav, checks a whole list of names through that
 * same lookup, and separately walks a byte string page by page to tell whether an Ogg stream is
 * complete.
 */
#include "platform/sound_files.h"

#include <unistd.h>

#include <stdexcept>

namespace platform {

std::string findSoundFile(const std::string& dir, const std::string& name) {
    for (const char* ext : {".ogg", ".wav"}) {
        std::string path = dir + "/" + name + ext;
        if (::access(path.c_str(), R_OK) == 0) return path;
    }
    return {};
}

bool isWholeOggStream(std::string_view bytes) {
    // An Ogg page: "OggS", version 0, flags (4: the stream's last page), 20 bytes of positions and
    // numbers, the count of segments, their lengths, then the segments.
    constexpr size_t kHeader = 27;
    constexpr unsigned char kEndOfStream = 0x04;
    size_t at = 0;
    bool ended = false;
    while (at < bytes.size()) {
        // Any byte after the page flagged as last fails here, so a second stream or trailing data
        // is refused too.
        if (ended || bytes.size() - at < kHeader || bytes.substr(at, 4) != "OggS" || bytes[at + 4] != 0) return false;
        const auto flags = static_cast<unsigned char>(bytes[at + 5]);
        const size_t segments = static_cast<unsigned char>(bytes[at + 26]);
        if (bytes.size() - at - kHeader < segments) return false;
        size_t body = 0;
        // Two segments of lengths 255 and 10 give a body of 265, so the next page starts 27 + 2 +
        // 265 = 294 bytes on.
        for (size_t i = 0; i < segments; ++i) body += static_cast<unsigned char>(bytes[at + kHeader + i]);
        at += kHeader + segments;
        if (bytes.size() - at < body) return false;
        at += body;
        ended = flags & kEndOfStream;
    }
    // Empty input never enters the loop and gives false.
    return ended;
}

void requireSoundFiles(const std::string& dir, const std::vector<std::string>& names) {
    for (const std::string& name : names)
        if (findSoundFile(dir, name).empty())
            throw std::runtime_error("sound missing: " + dir + "/" + name + ".ogg (or .wav)");
}

}  // namespace platform
