// The finish replay as the automation tool runs it, and the files its dialogs wrote.
#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <variant>

#include "../platform/temp_dir.h"
#include "platform/headless/headless_services.h"
#include "shell/automation/headless_host.h"
#include "shell/automation/runner.h"
#include "shell/automation/script.h"
#include "shell/salon_game.h"

namespace {

// Plays a scripted run of the finish scene on a headless game and then judges the files its
// dialogs wrote into a temporary folder. The script has to parse, and the runner has to report
// that it finished, before a file is read back. The picture's size and the page width are read in
// the test itself; command-line tools give a second opinion where they are installed and are
// skipped where they are not.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The output of a shell command, or nullopt when the command cannot run.
std::optional<std::string> output(const std::string& command) {
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return std::nullopt;
    std::string out;
    char buf[256];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    // popen starts a shell, so it succeeds even when the program is missing; the shell then exits
    // with 127. The exit status is therefore what turns a missing or failing tool into nullopt.
    return ::pclose(p) == 0 ? std::optional(out) : std::nullopt;
}

TEST(FinishReplay, SavesAn800x600PictureAndPrintsOnePagePerWidth) {
    std::string text = readFile(std::string(SALON_TEST_DIR) + "/replays/finish_save_print.txt");
    auto parsed = shell::automation::parseScript(text);
    ASSERT_TRUE(std::holds_alternative<shell::automation::Script>(parsed));

    platform_test::TempDir dir;
    platform::HeadlessServices services{SALON_ASSETS_DIR "/sounds", shell::kSoundAssets};
    shell::SalonGame game(services.services, SALON_ASSETS_DIR);
    shell::automation::HeadlessHost host(services);
    shell::automation::ScriptRunner runner(game, host, dir.path());
    std::ostringstream err;
    ASSERT_EQ(runner.run(std::get<shell::automation::Script>(parsed), err), shell::automation::kScriptDone)
        << err.str();

    // Saved once (the second save was cancelled), at 800 x 600.
    std::string jpeg = readFile(dir.file("finish-picture.jpg"));
    tjhandle tj = tjInitDecompress();
    int w = 0, h = 0, sub = 0, colours = 0;
    ASSERT_EQ(
        tjDecompressHeader3(tj, reinterpret_cast<unsigned char*>(jpeg.data()), jpeg.size(), &w, &h, &sub, &colours), 0);
    tjDestroy(tj);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    if (auto id = output("identify -format '%w %h %m' '" + dir.file("finish-picture.jpg") + "' 2>/dev/null")) {
        EXPECT_EQ(*id, "800 600 JPEG");
    }

    // Two printed pages, each a one-page PDF of the width the dialog answered.
    for (auto [file, width] : {std::pair{"finish-narrow.pdf", 400}, std::pair{"finish-wide.pdf", 1200}}) {
        std::string pdf = readFile(dir.file(file));
        ASSERT_EQ(pdf.rfind("%PDF", 0), 0u) << file;
        std::smatch box;
        // The third number of the box is the page width: "/MediaBox [ 0 0 400 " captures 400.
        ASSERT_TRUE(std::regex_search(pdf, box, std::regex(R"(/MediaBox \[ *0 +0 +([0-9.]+) )"))) << file;
        EXPECT_DOUBLE_EQ(std::stod(box[1]), width) << file;
        if (auto info = output("pdfinfo '" + dir.file(file) + "' 2>/dev/null")) {
            EXPECT_TRUE(std::regex_search(*info, std::regex(R"(Pages:\s+1\n)"))) << *info;
        }
    }
    // Requests count the dialogs opened, not the files written: two saves stand against one
    // picture, three prints against two pages.
    EXPECT_EQ(services.dialogs.saveRequests(), 2);
    EXPECT_EQ(services.dialogs.printRequests(), 3);
}

}  // namespace
