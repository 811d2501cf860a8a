/*
 * Tries the folders that may lie around a program's path, in a fixed order, and takes the first
 * with an `art` folder inside.
 */
#include "platform/real/asset_dir.h"

#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "platform/real/program_beside.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// For /opt/q/bin/game: /opt/q/bin/../share/quillaby-salon, then /opt/q/bin/assets.
std::vector<fs::path> candidatesBeside(const fs::path& program) {
    const fs::path dir = program.parent_path();
    return {dir / ".." / "share" / "quillaby-salon", dir / "assets"};
}

}  // namespace

std::optional<fs::path> findAssetsBeside(const fs::path& program) {
    for (const auto& candidate : candidatesBeside(program)) {
        std::error_code ec;
        // Given an error code, a missing folder is simply no match instead of an exception; the
        // path returned has its `..` resolved.
        if (fs::is_directory(candidate / "art", ec)) return fs::weakly_canonical(candidate, ec);
    }
    return std::nullopt;
}

fs::path gameAssetsDir() {
    const fs::path program = runningProgram();
    if (auto found = findAssetsBeside(program)) return *found;
    std::string looked;
    for (const auto& c : candidatesBeside(program))
        looked += (looked.empty() ? "" : ", ") + c.lexically_normal().string();
    throw std::runtime_error("game assets not found (looked in " + looked + ")");
}

}  // namespace platform
