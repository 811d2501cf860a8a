// Where the game's assets are, found from the running program's own place on disk, so that an
// installed game works wherever its prefix is and a build folder works without installing.
#pragma once

#include <filesystem>
#include <optional>

namespace platform {

// The asset folder that belongs to the program at `program`: the installed layout
// (PREFIX/bin/PROGRAM beside PREFIX/share/quillaby-salon), then a build folder's `assets` beside
// the program. A folder counts only when it holds the art.
std::optional<std::filesystem::path> findAssetsBeside(const std::filesystem::path& program);

// The running program's asset folder; throws, naming where it looked, when there is none.
std::filesystem::path gameAssetsDir();

}  // namespace platform
