/*
 * Only builds paths from environment values, without looking at the disk, so a returned folder may
 * not exist yet.
 */
#include "platform/real/data_dir.h"

#include <cstdlib>

namespace platform {

namespace fs = std::filesystem;

std::optional<fs::path> gameDataDirFor(const char* xdgDataHome, const char* home) {
    // An empty value is not absolute, so it falls through to HOME.
    if (xdgDataHome && fs::path(xdgDataHome).is_absolute()) return fs::path(xdgDataHome) / "quillaby-salon";
    if (home && fs::path(home).is_absolute()) return fs::path(home) / ".local" / "share" / "quillaby-salon";
    return std::nullopt;
}

std::optional<fs::path> lookBookDir() {
    auto dir = gameDataDirFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!dir) return std::nullopt;
    return *dir / "looks";
}

}  // namespace platform
