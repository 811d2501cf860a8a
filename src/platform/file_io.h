// Writing a whole file so that a reader never sees half of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

// Writes `bytes` to a temporary file beside `path`, flushes it to disk and renames it over
// `path`. On failure the temporary file is removed, `path` is left as it was, and false returned.
// The file is created as any other file, with the permissions the umask leaves.
bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);

// The same for a file made piece by piece: `write` is handed a sink for its bytes (which says
// whether they were written) and returns whether it made the whole file.
using ByteSink = std::function<bool(const void* data, size_t size)>;
bool writeFileAtomically(const std::string& path, const std::function<bool(const ByteSink& sink)>& write);

}  // namespace platform
