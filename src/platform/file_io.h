// Reading a whole file, and writing one so that a reader never sees half of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The bytes of the file at `path`; nothing when it cannot be opened or a read fails.
std::optional<std::string> readFile(const std::filesystem::path& path);

// Writes `bytes` to a temporary file beside `path`, flushes it to disk and renames it over
// `path`. On failure the temporary file is removed, `path` is left as it was, and false returned.
// The file is created as any other file, with the permissions the umask leaves.
bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);

// The same for a file made piece by piece: `write` is handed a sink for its bytes (which says
// whether they were written) and returns whether it made the whole file.
using ByteSink = std::function<bool(const void* data, size_t size)>;
bool writeFileAtomically(const std::string& path, const std::function<bool(const ByteSink& sink)>& write);

}  // namespace platform
