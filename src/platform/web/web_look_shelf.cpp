/*
 * Turns the page's integer keys into the names the game uses for kept looks, and back again.
 * Listing and reading copy JPEG bytes out through the salon_looks functions and check them before
 * handing them on. Putting returns the name that later reads and removals turn back into the key.
 */
#include "platform/web/web_look_shelf.h"

#include <string>

extern "C" {
int salon_looks_count();
int salon_looks_key(int index);
int salon_looks_copy(int key, int part, void* to, int room);
int salon_looks_put(const uint8_t* picture, int pictureLength, const uint8_t* thumbnail, int thumbnailLength);
void salon_looks_remove(int key);
}

namespace platform::web {

namespace {

constexpr int kPicture = 0, kThumbnail = 1;

std::string nameOf(int key) { return "look-" + std::to_string(key); }

// Gives 0 for a name that is not "look-" and digits, so callers take 0 as no look. At most nine
// digits pass, so the sum stays within an int; "look-12" goes 1, then 1 * 10 + 2 = 12.
int keyOf(const std::string& name) {
    const std::string prefix = "look-";
    if (name.compare(0, prefix.size(), prefix) != 0 || name.size() == prefix.size() || name.size() > prefix.size() + 9)
        return 0;
    int key = 0;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        key = key * 10 + (name[i] - '0');
    }
    return key;
}

std::optional<std::string> copyPart(int key, int part) {
    // The first call, with no buffer, only asks the size; a negative one means there is nothing to
    // copy.
    const int size = salon_looks_copy(key, part, nullptr, 0);
    if (size < 0) return std::nullopt;
    std::string bytes(size_t(size), '\0');
    if (salon_looks_copy(key, part, bytes.data(), size) != size) return std::nullopt;
    return bytes;
}

}  // namespace

std::vector<LookShelf::Entry> WebLookShelf::list() {
    std::vector<Entry> entries;
    for (int i = 0, n = salon_looks_count(); i < n; ++i) {
        const int key = salon_looks_key(i);
        auto thumbnail = copyPart(key, kThumbnail);
        // One missing or broken thumbnail drops its own entry, not the list.
        if (!thumbnail || !looksLikeWholeJpeg(*thumbnail)) continue;
        entries.push_back({nameOf(key), std::move(*thumbnail)});
    }
    return entries;
}

std::optional<std::string> WebLookShelf::picture(const std::string& name) {
    const int key = keyOf(name);
    auto bytes = key ? copyPart(key, kPicture) : std::nullopt;
    if (!bytes || !looksLikeWholeJpeg(*bytes)) return std::nullopt;
    return bytes;
}

std::optional<std::string> WebLookShelf::put(const std::vector<uint8_t>& picture,
                                             const std::vector<uint8_t>& thumbnail) {
    const int key = salon_looks_put(picture.data(), int(picture.size()), thumbnail.data(), int(thumbnail.size()));
    // Keys start at 1, since 0 means no look in keyOf.
    if (key <= 0) return std::nullopt;
    return nameOf(key);
}

void WebLookShelf::remove(const std::string& name) {
    if (const int key = keyOf(name)) salon_looks_remove(key);
}

}  // namespace platform::web
