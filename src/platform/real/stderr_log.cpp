/*
 * Writes each notice to stderr by length, so embedded NULs survive, then a newline.
 */
#include "platform/real/stderr_log.h"

#include <cstdio>

namespace platform {

void StderrLog::line(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
}

}  // namespace platform
