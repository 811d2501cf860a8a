// The window draws only what changed since its last frame; after every tick of a whole played
// game its frame must still be the frame a full redraw makes.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/renderer.h"
#include "shell/automation/headless_host.h"
#include "shell/automation/script.h"
#include "support/game_fixture.h"

namespace {

class KeptFrame : public testing_support::GameFixture {
protected:
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("salon-kept-frame-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(KeptFrame, EveryFrameOfTheDemoMatchesAFullRedraw) {
    std::ifstream in(std::string(SALON_ASSETS_DIR) + "/demo/demo.txt");
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = shell::automation::parseScript(text.str());
    ASSERT_TRUE(std::holds_alternative<shell::automation::Script>(parsed));

    shell::automation::HeadlessHost host{services};
    shell::automation::ScriptRunner runner(game, host, dir);
    std::vector<engine::PixelRect> damage;
    int frames = 0, partial = 0, mismatched = 0;
    auto check = [&] {
        if (!stage().dirty()) return;
        cairo_surface_t* kept = game.renderer().updateStage(game.root(), 1.0, damage);
        stage().clearDirty();
        Picture whole = picture();
        ++frames;
        size_t area = 0;
        for (const auto& d : damage) area += size_t(d.w) * d.h;
        partial += area < 800u * 600u;
        int stride = cairo_image_surface_get_stride(kept);
        if (std::memcmp(cairo_image_surface_get_data(kept), cairo_image_surface_get_data(whole.get()),
                        size_t(stride) * 600) != 0 &&
            ++mismatched <= 3)
            ADD_FAILURE() << "frame " << frames << " at tick " << stage().tickCount() << " in " << game.scene()
                          << " differs from a full redraw";
    };
    runner.setTickHook(check);
    runner.setEventHook(check);
    std::ostringstream err;
    EXPECT_EQ(runner.run(std::get<shell::automation::Script>(parsed), err), shell::automation::kScriptDone)
        << err.str();
    EXPECT_EQ(mismatched, 0);
    // Most frames of a played game change a small part of the stage.
    EXPECT_GT(partial, frames / 2);
}

}  // namespace
