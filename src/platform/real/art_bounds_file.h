// The bounds of every SVG element of the game, measured when the game is built
// (`salon-art-record --bounds`), so that start-up need not rasterise elements to measure them.
// Each file's entries count only while the file is the one they were measured from (same size
// and content hash); anything else, or no bounds file at all, means measuring as before.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/geometry.h"

namespace platform {

// What an SVG file was when its elements were measured.
struct FileStamp {
    uint64_t size = 0;
    uint64_t hash = 0;  // FNV-1a of the whole file
    bool operator==(const FileStamp&) const = default;
};

// Nothing when the file cannot be read.
std::optional<FileStamp> stampOf(const std::filesystem::path& file);

struct ArtBounds {
    std::map<std::string, FileStamp> files;                               // file name → stamp
    std::map<std::string, std::map<std::string, engine::Rect>> elements;  // file name → id → bounds
};

std::string writeArtBounds(const ArtBounds& bounds);
// Nothing when the bytes are not a whole, well-formed bounds file.
std::optional<ArtBounds> readArtBounds(const std::string& bytes);
// The bounds file at `path`; nothing when it is missing or damaged.
std::optional<ArtBounds> loadArtBounds(const std::filesystem::path& path);

}  // namespace platform
