/*
 * Keeps looks as numbered pairs of files and trusts the folder itself as the only record: no index
 * or counter is held, so each call works from what is on disk at that moment. Names coming in are
 * parsed to a number, and paths are built from that number alone. Listing and reading pass over
 * files of the wrong kind, size or ends, while numbering still counts them. File system errors
 * come back as empty results, or are dropped when removing.
 */
#include "platform/look_folder.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "platform/file_io.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPrefix = "look-";
constexpr const char* kPictureEnd = ".jpg";
constexpr const char* kThumbnailEnd = "-small.jpg";

// N from "look-N.jpg"; nothing for any other name (thumbnails and temporary files included).
std::optional<uint64_t> numberOfPictureFile(const std::string& file) {
    const std::string prefix = kPrefix, end = kPictureEnd;
    // The size test leaves at least one character between prefix and ending, so "look-.jpg" is
    // refused here.
    if (file.size() <= prefix.size() + end.size() || file.compare(0, prefix.size(), prefix) != 0 ||
        file.compare(file.size() - end.size(), end.size(), end) != 0)
        return std::nullopt;
    const std::string digits = file.substr(prefix.size(), file.size() - prefix.size() - end.size());
    // Eighteen digits always fit in 64 bits, so stoull below cannot throw. For "look-3-small.jpg"
    // the middle is "3-small", which fails the digit test and keeps thumbnails out.
    if (digits.size() > 18 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoull(digits);
}

// Adding the ending puts look names under the same rules as files: "look-12" gives 12, while
// "look-12.jpg" gives nothing.
std::optional<uint64_t> numberOfLook(const std::string& name) { return numberOfPictureFile(name + kPictureEnd); }

std::string lookName(uint64_t number) { return kPrefix + std::to_string(number); }

// Whether the file is a regular file no larger than `limit` whose first and last bytes are a
// JPEG's, read without reading the rest.
bool hasWholeJpegEnds(const fs::path& file, uintmax_t limit) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    const uintmax_t size = fs::file_size(file, ec);
    // The size must be tested here, because the string checked below is five bytes long whatever
    // the file's length.
    if (ec || size < 4 || size > limit) return false;
    std::ifstream in(file, std::ios::binary);
    // Three bytes from the start and two from the end, joined, are just the bytes
    // looksLikeWholeJpeg examines.
    std::string ends(5, '\0');
    in.read(ends.data(), 3);
    in.seekg(-2, std::ios::end);
    in.read(ends.data() + 3, 2);
    return bool(in) && looksLikeWholeJpeg(ends);
}

std::optional<std::string> readSmallFile(const fs::path& file, uintmax_t limit) {
    std::error_code ec;
    // The size is checked before reading, so an oversized file is never loaded into memory.
    if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) > limit || ec) return std::nullopt;
    return readFile(file);
}

}  // namespace

LookFolder::LookFolder(fs::path folder) : folder_(std::move(folder)) {}

fs::path LookFolder::pictureFile(uint64_t number) const { return folder_ / (lookName(number) + kPictureEnd); }

fs::path LookFolder::thumbnailFile(uint64_t number) const { return folder_ / (lookName(number) + kThumbnailEnd); }

std::vector<uint64_t> LookFolder::numbersOnDisk() const {
    std::vector<uint64_t> numbers;
    std::error_code ec;
    // A folder that does not exist yet sets ec, which ends the loop at once and gives an empty
    // list.
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
        if (auto n = numberOfPictureFile(it->path().filename().string())) numbers.push_back(*n);
    // Directory order is unspecified; list() needs oldest first and put() takes the last number as
    // the highest.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

std::vector<LookShelf::Entry> LookFolder::list() {
    std::vector<Entry> entries;
    for (uint64_t n : numbersOnDisk()) {
        // Only the picture's ends are read, since listing returns the thumbnail's bytes but not
        // the picture's.
        if (!hasWholeJpegEnds(pictureFile(n), kMaxPictureBytes)) continue;
        auto thumbnail = readSmallFile(thumbnailFile(n), kMaxThumbnailBytes);
        if (!thumbnail || !looksLikeWholeJpeg(*thumbnail)) continue;
        entries.push_back({lookName(n), std::move(*thumbnail)});
    }
    return entries;
}

std::optional<std::string> LookFolder::picture(const std::string& name) {
    auto n = numberOfLook(name);
    if (!n) return std::nullopt;
    auto bytes = readSmallFile(pictureFile(*n), kMaxPictureBytes);
    if (!bytes || !looksLikeWholeJpeg(*bytes)) return std::nullopt;
    return bytes;
}

std::optional<std::string> LookFolder::put(const std::vector<uint8_t>& picture, const std::vector<uint8_t>& thumbnail) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) return std::nullopt;
    // After every file named as a picture, damaged ones too, so none is ever written over.
    std::vector<uint64_t> numbers = numbersOnDisk();
    // With 1 and 4 on disk the next is 5: gaps are not filled, so a new look sorts last.
    const uint64_t n = numbers.empty() ? 1 : numbers.back() + 1;
    if (!writeFileAtomically(thumbnailFile(n).string(), thumbnail)) return std::nullopt;
    if (!writeFileAtomically(pictureFile(n).string(), picture)) {
        // Without its picture the thumbnail would be an orphan that numbersOnDisk() does not see.
        fs::remove(thumbnailFile(n), ec);
        return std::nullopt;
    }
    return lookName(n);
}

void LookFolder::remove(const std::string& name) {
    auto n = numberOfLook(name);
    if (!n) return;
    std::error_code ec;
    // The picture first: a look whose thumbnail stayed behind is never listed.
    fs::remove(pictureFile(*n), ec);
    fs::remove(thumbnailFile(*n), ec);
}

std::unique_ptr<LookShelf> lookShelfIn(const std::optional<fs::path>& folder) {
    if (folder) return std::make_unique<LookFolder>(*folder);
    return std::make_unique<MemoryLookShelf>();
}

}  // namespace platform
