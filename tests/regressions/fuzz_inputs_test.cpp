// Every input the fuzzers were seeded with or once crashed on, replayed through the same cases
// the fuzz targets run (fuzz/fuzz_cases.h). A crash found by scripts/fuzz is kept under
// tests/regressions/<target>/ with its fix, so it can never come back unnoticed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "../../fuzz/fuzz_cases.h"

namespace {

namespace fs = std::filesystem;

using Case = std::function<bool(std::string_view)>;

struct Target {
    const char* name;  // fuzz/<name>_fuzz.cpp, fuzz/corpus/<name>/, tests/regressions/<name>/
    std::function<Case()> make;
};

// Listed by name: the factory's bytes are addresses that change with every run.
void PrintTo(const Target& t, std::ostream* os) { *os << t.name; }

std::vector<fs::path> inputsOf(const std::string& name) {
    const fs::path tests(SALON_TEST_DIR);
    std::vector<fs::path> files;
    for (const fs::path& dir : {tests / ".." / "fuzz" / "corpus" / name, tests / "regressions" / name}) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir, ec))
            if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class FuzzInputs : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzInputs, EveryKeptInputStillKeepsItsPromise) {
    const Target& t = GetParam();
    std::vector<fs::path> files = inputsOf(t.name);
    ASSERT_FALSE(files.empty()) << "no seed corpus for " << t.name;
    Case run = t.make();  // one case for all inputs, as in a fuzzing run
    for (const fs::path& file : files) EXPECT_TRUE(run(bytesOf(file))) << file;
}

Case bannerReplies() {
    auto banner = std::make_shared<fuzz_cases::BannerReplies>();
    return [banner](std::string_view reply) { return banner->feed(reply); };
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzInputs,
                         ::testing::Values(Target{"image_decode", [] { return Case(fuzz_cases::decodeImage); }},
                                           Target{"script_parser", [] { return Case(fuzz_cases::parseScript); }},
                                           Target{"banner_reply", bannerReplies}),
                         [](const ::testing::TestParamInfo<Target>& test) { return std::string(test.param.name); });

}  // namespace
