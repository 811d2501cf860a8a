// Start-up refuses a damaged bundled font as it refuses missing art: one line naming the file,
// which the desktop game also shows to a parent in a message box.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless/headless_services.h"
#include "platform/temp_dir.h"
#include "shell/desktop_startup.h"
#include "shell/salon_game.h"

namespace {

namespace fs = std::filesystem;

TEST(StartUp, ADamagedOrMissingFontStopsItWithOneLineNamingTheFont) {
    const fs::path assets(SALON_ASSETS_DIR);
    std::ifstream in(assets / "fonts" / "Comfortaa-Bold.ttf", std::ios::binary);
    const std::string font(std::istreambuf_iterator<char>(in), {});
    for (bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "missing" : "cut short");
        platform_test::TempDir dir;
        // The game's own assets, but for the font.
        for (const char* folder : {"art", "sounds", "demo"})
            fs::create_directory_symlink(assets / folder, dir.path() / folder);
        // A real folder, unlike the linked ones, so the cut font is written into the temporary
        // directory and not through a link over the bundled font.
        fs::create_directory(dir.path() / "fonts");
        // The stream is a temporary that closes at the end of the statement, so the shortened file
        // is complete on disk before the game opens it.
        if (!missing)
            std::ofstream(dir.path() / "fonts" / "Comfortaa-Bold.ttf", std::ios::binary)
                << font.substr(0, font.size() / 3);
        platform::HeadlessServices services{SALON_ASSETS_DIR "/sounds", shell::kSoundAssets};
        try {
            // The constructor must throw; reaching the next line is the failure. An exception that
            // is not a runtime_error passes the catch and fails the test too.
            shell::SalonGame game(services.services, dir.path().string());
            ADD_FAILURE() << "the game started";
        } catch (const std::runtime_error& e) {
            std::string message = e.what();
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
            // Searching backwards from position 0 tests for a prefix: the message must begin with
            // the font's name under assets, not with the temporary path.
            EXPECT_EQ(message.rfind("assets/fonts/Comfortaa-Bold.ttf: ", 0), 0u) << message;
        }
    }
}

// Started from the desktop's menu, the game has no terminal: what stops it is told in a box.
TEST(StartUp, WhatStopsTheDesktopGameIsToldToTheParentAsWell) {
    platform_test::TempDir noSounds;
    fs::create_directory_symlink(fs::path(SALON_ASSETS_DIR) / "art", noSounds.path() / "art");
    const struct {
        const char* what;
        std::function<fs::path()> findAssets;
        const char* named;
    } cases[] = {
        {"no assets", []() -> fs::path { throw std::runtime_error("no assets beside /opt/quillaby/bin"); },
         "no assets beside /opt/quillaby/bin"},
        {"a sound missing", [&] { return noSounds.path(); }, "/sounds/bg1.ogg"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> told;
        EXPECT_EQ(shell::runGame(c.findAssets, [&](const std::string& m) { told.push_back(m); }), 1) << c.what;
        ASSERT_EQ(told.size(), 1u) << c.what;
        EXPECT_NE(told[0].find(c.named), std::string::npos) << c.what << ": " << told[0];
    }
}

}  // namespace
