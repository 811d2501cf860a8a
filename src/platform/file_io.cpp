#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace platform {
namespace {

bool writeAll(int fd, const void* data, size_t size) {
    auto* bytes = static_cast<const uint8_t*>(data);
    size_t done = 0;
    while (done < size) {
        // write may take only part of the data, so the loop resumes at the first byte not yet
        // written.
        ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// A new file beside `path` under a name no one else uses, created 0666 less the umask as every
// file the game writes (mkstemp would make it 0600, and a chmod after it would ignore the umask).
// The name is short and of its own, not the target's name with more after it: a target whose
// name is near the file system's limit (255 bytes) must still find room for its temporary.
int createTemporaryBeside(const std::string& path, std::string& temp) {
    static std::atomic<unsigned> serial{0};
    std::random_device random;
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = ".quillaby-" + std::to_string(::getpid()) + "-" + std::to_string(serial++) + "-" +
                                 std::to_string(random() % 1000000u) + ".tmp";
        temp = (folder / name).string();
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool writeFileAtomically(const std::string& path, const std::function<bool(const ByteSink& sink)>& write) {
    if (path.empty()) return false;
    std::string temp;
    int fd = createTemporaryBeside(path, temp);
    if (fd < 0) return false;
    bool written = true;
    // One failed write makes every later sink call fail too, even if the callback ignores the
    // result.
    ByteSink sink = [&](const void* data, size_t size) { return written = written && writeAll(fd, data, size); };
    bool ok = write(sink) && written && ::fsync(fd) == 0;
    // close comes first in the expression so that the descriptor is released even after an earlier
    // failure.
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

bool writeFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
    return writeFileAtomically(path, [&](const ByteSink& sink) { return sink(bytes.data(), bytes.size()); });
}

}  // namespace platform
