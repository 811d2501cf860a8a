// Start-up refuses a damaged bundled font as it refuses missing art: one line naming the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "platform/headless/headless_services.h"
#include "platform/temp_dir.h"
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

}  // namespace
