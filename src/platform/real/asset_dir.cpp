#include "platform/real/asset_dir.h"

#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace platform {

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> candidatesBeside(const fs::path& program) {
    const fs::path dir = program.parent_path();
    return {dir / ".." / "share" / "quillaby-salon", dir / "assets"};
}

}  // namespace

std::optional<fs::path> findAssetsBeside(const fs::path& program) {
    for (const auto& candidate : candidatesBeside(program)) {
        std::error_code ec;
        if (fs::is_directory(candidate / "art", ec)) return fs::weakly_canonical(candidate, ec);
    }
    return std::nullopt;
}

fs::path gameAssetsDir() {
    // The kernel's link to the program file: right however the program was started (a menu, a
    // relative path, a symlink in PATH).
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) throw std::runtime_error("cannot find the program's own file (/proc/self/exe): " + ec.message());
    if (auto found = findAssetsBeside(program)) return *found;
    std::string looked;
    for (const auto& c : candidatesBeside(program))
        looked += (looked.empty() ? "" : ", ") + c.lexically_normal().string();
    throw std::runtime_error("game assets not found (looked in " + looked + ")");
}

}  // namespace platform
