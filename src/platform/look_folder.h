// The look-book's shelf in a folder of its own: each look is two JPEG files, the picture
// "look-N.jpg" and its thumbnail "look-N-small.jpg", N counting up from 1 so that the names sort
// the looks by age and stay a few characters long. Each file is written atomically, the
// thumbnail first: a look is listed only once its picture is whole.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/look_shelf.h"

namespace platform {

class LookFolder final : public LookShelf {
public:
    // The folder is made when the first look is kept.
    explicit LookFolder(std::filesystem::path folder);

    std::vector<Entry> list() override;
    std::optional<std::string> picture(const std::string& name) override;
    std::optional<std::string> put(const std::vector<uint8_t>& picture, const std::vector<uint8_t>& thumbnail) override;
    void remove(const std::string& name) override;

    const std::filesystem::path& folder() const { return folder_; }

    // Larger files are not the game's: a picture is a few hundred kilobytes at most.
    static constexpr uintmax_t kMaxPictureBytes = 8u << 20, kMaxThumbnailBytes = 1u << 20;

private:
    std::filesystem::path pictureFile(uint64_t number) const;
    std::filesystem::path thumbnailFile(uint64_t number) const;
    // The numbers of every file named as a picture, whole or not, smallest first.
    std::vector<uint64_t> numbersOnDisk() const;

    std::filesystem::path folder_;
};

// The shelf in `folder`, or one in memory when there is no folder to keep the looks in.
std::unique_ptr<LookShelf> lookShelfIn(const std::optional<std::filesystem::path>& folder);

}  // namespace platform
