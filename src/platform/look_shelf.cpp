/*
 * Holds the in-memory shelf and the JPEG check shared with the folder shelf. Looks sit in a map
 * keyed by serial; callers see only names made from the serial, which are parsed back on each
 * lookup.
 */
#include "platform/look_shelf.h"

namespace platform {

namespace {

std::string nameOf(uint64_t serial) { return "look-" + std::to_string(serial); }

// Needs the prefix and at least one digit, then builds the number digit by digit: "look-12" goes
// 0, 1, 12.
std::optional<uint64_t> serialOf(const std::string& name) {
    const std::string prefix = "look-";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    uint64_t serial = 0;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return std::nullopt;
        serial = serial * 10 + uint64_t(name[i] - '0');
    }
    return serial;
}

}  // namespace

bool looksLikeWholeJpeg(const std::string& bytes) {
    // The cast matters where char is signed: 0xFF would otherwise read as -1 and never match.
    auto at = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // The length test comes first because it guards the indexing after it. Nothing between the
    // ends is examined.
    return bytes.size() >= 4 && at(0) == 0xFF && at(1) == 0xD8 && at(2) == 0xFF && at(bytes.size() - 2) == 0xFF &&
           at(bytes.size() - 1) == 0xD9;
}

std::vector<LookShelf::Entry> MemoryLookShelf::list() {
    std::vector<Entry> entries;
    for (const auto& [serial, look] : looks_) entries.push_back({nameOf(serial), look.thumbnail});
    return entries;
}

std::optional<std::string> MemoryLookShelf::picture(const std::string& name) {
    auto serial = serialOf(name);
    // A name that does not parse takes the same path as a serial no longer kept.
    auto it = serial ? looks_.find(*serial) : looks_.end();
    if (it == looks_.end()) return std::nullopt;
    return it->second.picture;
}

std::optional<std::string> MemoryLookShelf::put(const std::vector<uint8_t>& picture,
                                                const std::vector<uint8_t>& thumbnail) {
    // The counter only moves forward, so removing a look does not free its name for a later one.
    uint64_t serial = next_++;
    looks_[serial] = {std::string(picture.begin(), picture.end()), std::string(thumbnail.begin(), thumbnail.end())};
    return nameOf(serial);
}

void MemoryLookShelf::remove(const std::string& name) {
    if (auto serial = serialOf(name)) looks_.erase(*serial);
}

}  // namespace platform
