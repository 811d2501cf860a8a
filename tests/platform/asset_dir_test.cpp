// The programs find their assets from where they are on disk: installed under a prefix, or in a
// build folder, never through a path written into them at build time.
#include "platform/real/asset_dir.h"

#include <gtest/gtest.h>

#include <cstring>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/real/program_beside.h"
#include "platform/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct Layout {
    const char* name;
    std::vector<const char*> artFolders;  // folders made under the scratch root, each with an `art` inside
    const char* program;                  // the program's path under the root
    const char* expected;                 // the folder found, under the root; empty: none
};

void PrintTo(const Layout& layout, std::ostream* os) { *os << layout.name; }

class AssetsBeside : public testing::TestWithParam<Layout> {};

TEST_P(AssetsBeside, AreFoundFromTheProgramsOwnPlace) {
    const Layout& layout = GetParam();
    platform_test::TempDir root;
    for (const char* folder : layout.artFolders) fs::create_directories(root.path() / folder / "art");
    fs::create_directories((root.path() / layout.program).parent_path());
    std::ofstream(root.path() / layout.program) << "";
    const auto found = platform::findAssetsBeside(root.path() / layout.program);
    if (*layout.expected == '\0') {
        EXPECT_FALSE(found.has_value()) << *found;
    } else {
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(*found, fs::canonical(root.path() / layout.expected));
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, AssetsBeside,
                         testing::Values(Layout{"installed",
                                                {"usr/share/quillaby-salon"},
                                                "usr/bin/quillaby-salon",
                                                "usr/share/quillaby-salon"},
                                         Layout{"build_folder", {"build/assets"}, "build/salon-replay", "build/assets"},
                                         // An installed copy wins over a stray build folder's assets beside it.
                                         Layout{"installed_first",
                                                {"opt/share/quillaby-salon", "opt/bin/assets"},
                                                "opt/bin/quillaby-salon",
                                                "opt/share/quillaby-salon"},
                                         // A folder without the art is not the game's.
                                         Layout{"no_art", {}, "usr/bin/quillaby-salon", ""}),
                         [](const testing::TestParamInfo<Layout>& test) { return std::string(test.param.name); });

TEST(GameAssetsDir, OfThisTestProgramIsTheBuildFoldersAssets) {
    // The test program sits in the build folder beside the `assets` link the build makes.
    const fs::path dir = platform::gameAssetsDir();
    EXPECT_TRUE(fs::exists(dir / "art" / "salon.svg")) << dir;
    EXPECT_EQ(fs::canonical(dir), fs::canonical(SALON_ASSETS_DIR));
}

TEST(ProgramBeside, ThatCannotStartIsNamedAndLeavesTheArgumentsAsTheyWere) {
    char name[] = "salon-replay", option[] = "--window";
    char* argv[] = {name, option, nullptr};
    const std::string why = platform::runProgramBeside("no-such-salon-program", argv);
    EXPECT_NE(why.find("cannot start "), std::string::npos) << why;
    EXPECT_NE(why.find((platform::runningProgram().parent_path() / "no-such-salon-program").string()),
              std::string::npos)
        << why;
    EXPECT_EQ(argv[0], name);
    EXPECT_STREQ(argv[0], "salon-replay");
    EXPECT_EQ(argv[1], option);
}

}  // namespace
