// The game drawn at a tablet's full-screen scale, frame after frame, as the window does: the art
// of a busy scene must stay cached whole, or each frame rasterises it again and the renderer's
// caches keep every short-lived copy (a raster budget below one scene's art at 2.5× grew the
// heap by 100 MB a frame in the style station).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/headless/headless_services.h"
#include "shell/automation/headless_host.h"
#include "shell/automation/runner.h"
#include "shell/salon_game.h"
#include "support/heap.h"

namespace {

using testing_support::heapInUse;

TEST(FullScreenFrames, TheStyleStationDrawnAtATabletsScaleKeepsItsArtAndItsMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps its own heap, which mallinfo2 does not see";
#endif
    constexpr double kTabletScale = 2.56;  // 1536 pixels for the stage's 600 units
    platform::HeadlessServices services{SALON_ASSETS_DIR "/sounds", shell::kSoundAssets};
    shell::SalonGame game(services.services, SALON_ASSETS_DIR);
    shell::automation::HeadlessHost host(services);
    shell::automation::ScriptRunner runner(game, host, std::filesystem::temp_directory_path());
    std::vector<engine::PixelRect> damage;
    // The demo up to the wash's last tool, then on into the style station drawn at full screen.
    std::ifstream in(std::string(SALON_ASSETS_DIR) + "/demo/demo.txt");
    std::string line, wash, style;
    bool second = false;
    while (std::getline(in, line)) {
        if (line.rfind("shot ", 0) == 0) continue;
        second = second || line == "tap bgMc.toolMc4";
        (second ? style : wash) += line + "\n";
        if (second && line == "expect scene level2") break;
    }
    style += "tick 60\n";
    auto run = [&](const std::string& text) {
        auto parsed = shell::automation::parseScript(text);
        ASSERT_TRUE(std::holds_alternative<shell::automation::Script>(parsed));
        std::ostringstream err;
        ASSERT_EQ(runner.run(std::get<shell::automation::Script>(parsed), err), 0) << err.str();
    };
    run(wash);
    game.renderer().updateStage(game.root(), kTabletScale, damage);
    size_t before = heapInUse(), peak = before;
    runner.setTickHook([&] {
        game.renderer().updateStage(game.root(), kTabletScale, damage);
        peak = std::max(peak, heapInUse());
    });
    run(style);
    EXPECT_EQ(game.scene(), "level2");
    // A whole scene's art at this scale is about 150 MB; thrashing grew past a gigabyte.
    EXPECT_LT(peak - before, size_t(400) << 20)
        << "peak heap growth " << static_cast<double>(peak - before) / 1e6 << " MB";
}

}  // namespace
