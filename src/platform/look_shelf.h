// Where the look-book's pictures are kept between runs: a folder on the desktop, the browser's
// own storage on the web, memory for tests. The shelf only keeps and lists; what the book holds
// (how many, which go first) is the game's.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class LookShelf {
public:
    // One kept look as listed: the shelf's own name for it and its thumbnail's bytes (JPEG).
    struct Entry {
        std::string name;
        std::string thumbnail;
    };

    virtual ~LookShelf() = default;
    // Every look that reads back whole, oldest first. A damaged or foreign piece is left out.
    virtual std::vector<Entry> list() = 0;
    // The full picture's bytes (JPEG); nothing when it is gone or cannot be read.
    virtual std::optional<std::string> picture(const std::string& name) = 0;
    // Keeps a new look after every other one. Its name, or nothing when it could not be kept
    // whole: the shelf then holds what it held before.
    virtual std::optional<std::string> put(const std::vector<uint8_t>& picture,
                                           const std::vector<uint8_t>& thumbnail) = 0;
    // Takes a look off the shelf; an unknown name changes nothing.
    virtual void remove(const std::string& name) = 0;
};

// A shelf in memory: what a run keeps lives as long as the shelf (tests, the browser's
// scripted runs).
class MemoryLookShelf final : public LookShelf {
public:
    std::vector<Entry> list() override;
    std::optional<std::string> picture(const std::string& name) override;
    std::optional<std::string> put(const std::vector<uint8_t>& picture, const std::vector<uint8_t>& thumbnail) override;
    void remove(const std::string& name) override;

private:
    struct Kept {
        std::string picture, thumbnail;
    };
    std::map<uint64_t, Kept> looks_;  // by serial: oldest first
    uint64_t next_ = 1;
};

// Whether bytes can be a whole JPEG: its start-of-image marker first and its end marker last. A
// file cut short by a full disk or a crash fails this before anything decodes it.
bool looksLikeWholeJpeg(const std::string& bytes);

}  // namespace platform
