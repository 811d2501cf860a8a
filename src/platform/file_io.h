// Writing a whole file so that a reader never sees half of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Writes `bytes` to a temporary file beside `path`, flushes it to disk and renames it over
// `path`. On failure the temporary file is removed, `path` is left as it was, and false returned.
bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace platform
