// The look-book's folder: looks kept in order across runs, damaged and foreign files left out,
// a full disk leaving the folder as it was.
#include "platform/look_folder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <string>
#include <vector>

#include "platform/real/data_dir.h"
#include "temp_dir.h"

namespace {

using platform::LookFolder;
using platform_test::TempDir;

// A tiny stand-in for a JPEG: its first and last markers around some bytes.
std::vector<uint8_t> jpegLike(uint8_t fill, size_t size = 64) {
    std::vector<uint8_t> bytes(size, fill);
    bytes[0] = 0xFF, bytes[1] = 0xD8, bytes[2] = 0xFF;
    bytes[size - 2] = 0xFF, bytes[size - 1] = 0xD9;
    return bytes;
}

std::string text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

std::vector<std::string> names(LookFolder& folder) {
    std::vector<std::string> out;
    for (const auto& e : folder.list()) out.push_back(e.name);
    return out;
}

void writeRaw(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TEST(LookFolder, KeepsLooksInOrderAndAnotherRunSeesThem) {
    TempDir dir;
    const auto looks = dir.path() / "quillaby-salon" / "looks";  // made by the first look
    {
        LookFolder folder(looks);
        EXPECT_TRUE(folder.list().empty());
        ASSERT_EQ(folder.put(jpegLike(1), jpegLike(11)), "look-1");
        ASSERT_EQ(folder.put(jpegLike(2), jpegLike(12)), "look-2");
    }
    LookFolder again(looks);  // a restart
    auto entries = again.list();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "look-1");
    EXPECT_EQ(entries[1].name, "look-2");
    EXPECT_EQ(entries[1].thumbnail, text(jpegLike(12)));
    auto picture = again.picture("look-1");
    ASSERT_TRUE(picture);
    EXPECT_EQ(*picture, text(jpegLike(1)));

    again.remove("look-1");
    EXPECT_EQ(names(again), std::vector<std::string>{"look-2"});
    EXPECT_FALSE(again.picture("look-1"));
    EXPECT_EQ(dir.entries(), 1u);
    // Numbers keep counting past the ones taken away, so the names keep the order.
    EXPECT_EQ(again.put(jpegLike(3), jpegLike(13)), "look-3");
    EXPECT_EQ(names(again), (std::vector<std::string>{"look-2", "look-3"}));
}

TEST(LookFolder, NumbersSortAsNumbersNotAsText) {
    TempDir dir;
    LookFolder folder(dir.path());
    for (int i = 0; i < 11; ++i) ASSERT_TRUE(folder.put(jpegLike(uint8_t(i)), jpegLike(1)));
    auto listed = names(folder);
    ASSERT_EQ(listed.size(), 11u);
    EXPECT_EQ(listed[9], "look-10");
    EXPECT_EQ(listed[10], "look-11");
}

TEST(LookFolder, DamagedAndForeignFilesAreLeftOut) {
    TempDir dir;
    LookFolder folder(dir.path());
    ASSERT_TRUE(folder.put(jpegLike(1), jpegLike(11)));  // look-1: whole
    ASSERT_TRUE(folder.put(jpegLike(2), jpegLike(12)));  // look-2: its picture cut short below
    ASSERT_TRUE(folder.put(jpegLike(3), jpegLike(13)));  // look-3: its thumbnail cut short below
    ASSERT_TRUE(folder.put(jpegLike(4), jpegLike(14)));  // look-4: its thumbnail gone below
    std::filesystem::resize_file(dir.path() / "look-2.jpg", 40);
    std::filesystem::resize_file(dir.path() / "look-3-small.jpg", 40);
    std::filesystem::remove(dir.path() / "look-4-small.jpg");
    // Someone else's files, and a picture of another kind under the game's name.
    const std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 0};
    writeRaw(dir.path() / "look-5.jpg", png);
    writeRaw(dir.path() / "look-5-small.jpg", jpegLike(15));
    writeRaw(dir.path() / "look-6.jpg", {});
    writeRaw(dir.path() / "holiday.jpg", jpegLike(7));
    writeRaw(dir.path() / "look-x.jpg", jpegLike(8));
    writeRaw(dir.path() / "look-1.jpg.tmp-1-2-3", jpegLike(9));
    std::filesystem::create_directory(dir.path() / "look-7.jpg");

    EXPECT_EQ(names(folder), std::vector<std::string>{"look-1"});
    EXPECT_FALSE(folder.picture("look-2"));
    EXPECT_FALSE(folder.picture("../holiday"));
    // A new look never takes the name of a damaged one.
    EXPECT_EQ(folder.put(jpegLike(8), jpegLike(18)), "look-8");
}

TEST(LookFolder, AFullDiskKeepsTheOldBookAndLeavesNothingBehind) {
    TempDir dir;
    LookFolder folder(dir.path());
    ASSERT_TRUE(folder.put(jpegLike(1, 4096), jpegLike(11)));
    const size_t before = dir.entries();

    // Files may grow no larger than 8 KB: the thumbnail fits, the picture does not.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 8192;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    auto kept = folder.put(jpegLike(2, 64 * 1024), jpegLike(12));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(kept);
    EXPECT_EQ(names(folder), std::vector<std::string>{"look-1"});
    EXPECT_EQ(dir.entries(), before);  // no half-written picture, thumbnail or temporary file
}

TEST(LookFolder, AFolderThatCannotBeMadeKeepsNothing) {
    TempDir dir;
    writeRaw(dir.path() / "file", {1});
    LookFolder folder(dir.path() / "file" / "looks");
    EXPECT_FALSE(folder.put(jpegLike(1), jpegLike(2)));
    EXPECT_TRUE(folder.list().empty());
}

TEST(GameDataDir, FollowsTheXdgRules) {
    struct Case {
        const char *xdg, *home, *expected;
    };
    const Case cases[] = {
        {"/data", "/home/kim", "/data/quillaby-salon"},
        {nullptr, "/home/kim", "/home/kim/.local/share/quillaby-salon"},
        {"", "/home/kim", "/home/kim/.local/share/quillaby-salon"},
        {"relative/data", "/home/kim", "/home/kim/.local/share/quillaby-salon"},
        {nullptr, nullptr, nullptr},
        {nullptr, "not/absolute", nullptr},
    };
    for (const Case& c : cases) {
        auto dir = platform::gameDataDirFor(c.xdg, c.home);
        if (!c.expected) {
            EXPECT_FALSE(dir) << (c.home ? c.home : "(no home)");
        } else {
            ASSERT_TRUE(dir) << c.expected;
            EXPECT_EQ(dir->string(), c.expected);
        }
    }
}

}  // namespace
