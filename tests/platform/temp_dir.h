// A fresh directory under the system temp folder, removed with everything in it.
#pragma once

#include <filesystem>
#include <string>

namespace platform_test {

class TempDir {
public:
    TempDir() {
        // mkdtemp writes the chosen name over the X's, so it needs a buffer it may change. On
        // failure the path stays empty.
        std::string pattern = (std::filesystem::temp_directory_path() / "salon-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the same directory a second time, perhaps while the other is still using
    // it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // Counts files and folders directly inside, not what lies deeper.
    std::size_t entries() const {
        std::size_t n = 0;
        for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(path_)) ++n;
        return n;
    }

private:
    std::filesystem::path path_;
};

}  // namespace platform_test
