// The art of the scenes that can come next, rasterised ahead in small slices while the shown
// scene idles: the frame drawn right after the tap that changes the scene finds it made, draws
// the same pixels as without it, and the game plays the same.
#include "shell/art_ahead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless_services.h"
#include "shell/automation/dump.h"
#include "shell/automation/headless_host.h"
#include "shell/automation/runner.h"
#include "shell/salon_game.h"
#include "support/heap.h"

namespace {

constexpr double kTabletScale = 2.56;  // 2048 x 1536 pixels for the stage

// The demo's commands without its shots and dumps, `plays` times over.
shell::automation::Script demo(int plays) {
    std::ifstream in(std::string(SALON_ASSETS_DIR) + "/demo/demo.txt");
    std::string line, one;
    while (std::getline(in, line))
        if (line.rfind("shot ", 0) != 0 && line.rfind("dump ", 0) != 0) one += line + "\n";
    std::string text;
    for (int i = 0; i < plays; ++i) text += one;
    auto parsed = shell::automation::parseScript(text);
    EXPECT_TRUE(std::holds_alternative<shell::automation::Script>(parsed));
    return std::get<shell::automation::Script>(parsed);
}

// A headless game and a runner whose every tick can draw and prepare, as a window would.
struct Played {
    platform::HeadlessServices services{SALON_ASSETS_DIR "/sounds", shell::kSoundAssets};
    shell::SalonGame game{services.services, SALON_ASSETS_DIR};
    shell::automation::HeadlessHost host{services};
    shell::automation::ScriptRunner runner{game, host, std::filesystem::temp_directory_path()};

    void run(const shell::automation::Script& script) {
        std::ostringstream err;
        ASSERT_EQ(runner.run(script, err), 0) << err.str();
    }
    uint64_t rasterisations() { return game.stage().art().rasterisations(); }
};

bool samePixels(cairo_surface_t* a, cairo_surface_t* b) {
    int h = cairo_image_surface_get_height(a), stride = cairo_image_surface_get_stride(a);
    return h == cairo_image_surface_get_height(b) && stride == cairo_image_surface_get_stride(b) &&
           std::equal(cairo_image_surface_get_data(a), cairo_image_surface_get_data(a) + size_t(h) * size_t(stride),
                      cairo_image_surface_get_data(b));
}

TEST(ArtAhead, ScenesCanLeadOnlyWhereThePlayGoes) {
    auto frame = [](const char* label) {
        return int(std::find_if(std::begin(shell::kSceneLabels), std::end(shell::kSceneLabels),
                                [&](const char* l) { return std::string_view(l) == label; }) -
                   std::begin(shell::kSceneLabels)) +
               1;
    };
    struct Case {
        const char* from;
        std::vector<const char*> to;
    } cases[] = {
        {"startPage", {"instPage", "lookBook"}},
        {"lookBook", {"startPage"}},
        {"instPage", {"level1"}},
        {"level1", {"level6"}},
        {"level6", {"level2"}},
        {"level2", {"level3"}},
        {"level3", {"level4", "level2"}},
        {"level4", {"level5", "level3"}},
        {"level5", {"final", "level4"}},
        {"final", {"startPage"}},
    };
    for (const Case& c : cases) {
        std::vector<int> want;
        for (const char* l : c.to) want.push_back(frame(l));
        EXPECT_EQ(shell::scenesAfter(frame(c.from)), want) << c.from;
    }
}

// Two games play the demo; one rasterises ahead in every tick's spare time with no limit, the
// other never. Each scene's first frame, drawn at the stage's scale and a tablet's, has the same
// pixels in both, and at the end their dumps are the same.
TEST(ArtAhead, AScenesFirstFrameDrawsTheSamePixelsWithItsArtMadeAheadOrNot) {
    for (double scale : {1.0, kTabletScale}) {
        SCOPED_TRACE(scale);
        struct Entry {
            std::string scene;
            size_t pixels;  // a hash of the frame's pixels
            uint64_t made;  // rasterisations the frame made
        };
        auto play = [&](bool ahead, std::vector<Entry>& entries) {
            Played p;
            p.game.stage().art().setRasterBudget(engine::rasterBudgetFor(scale, 0));
            std::string shown = p.game.scene();
            p.runner.setTickHook([&] {
                if (p.game.scene() != shown) {
                    shown = p.game.scene();
                    uint64_t before = p.rasterisations();
                    cairo_surface_t* frame = p.game.renderer().renderStage(p.game.root(), scale);
                    const char* px = reinterpret_cast<const char*>(cairo_image_surface_get_data(frame));
                    size_t bytes =
                        size_t(cairo_image_surface_get_stride(frame)) * size_t(cairo_image_surface_get_height(frame));
                    entries.push_back({shown, std::hash<std::string_view>{}({px, bytes}), p.rasterisations() - before});
                    cairo_surface_destroy(frame);
                }
                if (ahead) p.game.prepareAhead(shell::PrepareSlice{scale, 1000, 0, {}});
            });
            p.run(demo(1));
            return shell::automation::dumpJson(p.game, p.host);
        };
        std::vector<Entry> ready, cold;
        EXPECT_EQ(play(true, ready), play(false, cold));
        ASSERT_EQ(ready.size(), 9u);
        ASSERT_EQ(cold.size(), 9u);
        uint64_t readyMade = 0, coldMade = 0;
        for (size_t i = 0; i < ready.size(); ++i) {
            EXPECT_EQ(ready[i].scene, cold[i].scene);
            EXPECT_EQ(ready[i].pixels, cold[i].pixels) << ready[i].scene;
            readyMade += ready[i].made;
            coldMade += cold[i].made;
        }
        // Made ahead, the first frames rasterise under half of what they do cold (at 1, under a
        // tenth; at a tablet's scale the colour and make-up stations' art do not fit the budget
        // side by side, and the make-up station's is made when it shows).
        EXPECT_LT(readyMade * (scale == 1.0 ? 10 : 2), coldMade) << readyMade << " against " << coldMade;
    }
}

// The demo played twice, drawn every tick as a window draws it, with two rasterisations at most
// made ahead in each tick's spare time.
TEST(ArtAhead, PreparingKeepsToItsSliceAndTheSecondPlaysSceneChangesRasteriseNothing) {
    constexpr int kSlice = 2;
    Played played;
    std::vector<engine::PixelRect> damage;
    std::string shown = played.game.scene();
    uint64_t ticks = 0, secondPlayFrom = demo(1).commands.size(), command = 0;
    int overSlice = 0, entries = 0;
    std::vector<std::string> coldSecondEntries;
    played.runner.setTickHook([&] {
        ++ticks;
        uint64_t before = played.rasterisations();
        played.game.renderer().updateStage(played.game.root(), 1.0, damage);
        bool entered = played.game.scene() != shown;
        shown = played.game.scene();
        entries += entered;
        if (entered && command >= secondPlayFrom && played.rasterisations() > before)
            coldSecondEntries.push_back(shown);
        before = played.rasterisations();
        int made = played.game.prepareAhead(shell::PrepareSlice{1.0, kSlice, 0, {}});
        EXPECT_EQ(uint64_t(made), played.rasterisations() - before);
        overSlice += made > kSlice;
    });
    std::ostringstream quiet;
    const auto commands = demo(2).commands;
    for (; command < commands.size(); ++command)
        played.runner.run(shell::automation::Script{{commands[command]}}, quiet);
    EXPECT_EQ(entries, 18);
    EXPECT_EQ(overSlice, 0);
    EXPECT_TRUE(coldSecondEntries.empty()) << coldSecondEntries.front();
}

// At a tablet's scale the raster cache keeps to its budget while art is made ahead, and a scene
// whose art does not fit a small budget still draws whole, without rasterising it again.
TEST(ArtAhead, TheBudgetHoldsAtATabletsScaleAndArtThatDoesNotFitStillDraws) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps its own heap, which mallinfo2 does not see";
#endif
    Played played;
    engine::ArtStore& art = played.game.stage().art();
    art.setRasterBudget(engine::rasterBudgetFor(kTabletScale, 0));
    std::vector<engine::PixelRect> damage;
    size_t most = 0, heapBefore = testing_support::heapInUse(), heapPeak = heapBefore;
    played.runner.setTickHook([&] {
        played.game.renderer().updateStage(played.game.root(), kTabletScale, damage);
        played.game.prepareAhead(shell::PrepareSlice{kTabletScale, 4, 0, {}});
        most = std::max(most, art.cachedRasterBytes());
        heapPeak = std::max(heapPeak, testing_support::heapInUse());
    });
    auto script = demo(1);
    auto style = std::find_if(script.commands.begin(), script.commands.end(),
                              [&](const auto& c) { return c.text == "expect scene level3"; });
    ASSERT_NE(style, script.commands.end());
    played.run(shell::automation::Script{{script.commands.begin(), style}});
    EXPECT_LE(most, art.rasterBudget());
    // The whole stage's pixels and the renderer's own caches come on top of the rasters.
    EXPECT_LT(heapPeak - heapBefore, art.rasterBudget() + (size_t(120) << 20))
        << "peak heap growth " << double(heapPeak - heapBefore) / 1e6 << " MB";

    cairo_surface_t* whole = played.game.renderer().renderStage(played.game.root(), kTabletScale);
    art.setRasterBudget(size_t(8) << 20);  // far below the style station's art at this scale
    played.game.renderer().clearCaches();
    art.clearRasters();
    played.game.root().markChanged();
    cairo_surface_t* squeezed = played.game.renderer().renderStage(played.game.root(), kTabletScale);
    EXPECT_TRUE(samePixels(whole, squeezed));
    uint64_t made = played.rasterisations();
    for (int frame = 0; frame < 5; ++frame) {
        played.game.root().markChanged();
        cairo_surface_destroy(played.game.renderer().renderStage(played.game.root(), kTabletScale));
    }
    EXPECT_EQ(played.rasterisations(), made);
    cairo_surface_destroy(whole);
    cairo_surface_destroy(squeezed);
}

}  // namespace
