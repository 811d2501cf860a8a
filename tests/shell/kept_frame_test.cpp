// The window draws only what changed since its last frame; after every tick of a whole played
// game its frame must still be the frame a full redraw makes. A full redraw paints only what
// shows (not what opaque art hides, nor the clear parts of art); it must still be every paint
// of the stage drawn in order.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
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

    // Plays the demo, calling `check` whenever the stage changed.
    void playDemo(const std::function<void()>& check) {
        std::ifstream in(std::string(SALON_ASSETS_DIR) + "/demo/demo.txt");
        std::stringstream text;
        text << in.rdbuf();
        auto parsed = shell::automation::parseScript(text.str());
        ASSERT_TRUE(std::holds_alternative<shell::automation::Script>(parsed));
        shell::automation::HeadlessHost host{services};
        shell::automation::ScriptRunner runner(game, host, dir);
        runner.setTickHook(check);
        runner.setEventHook(check);
        std::ostringstream err;
        EXPECT_EQ(runner.run(std::get<shell::automation::Script>(parsed), err), shell::automation::kScriptDone)
            << err.str();
    }

    static bool samePixels(cairo_surface_t* a, cairo_surface_t* b) {
        int stride = cairo_image_surface_get_stride(a);
        return stride == cairo_image_surface_get_stride(b) &&
               cairo_image_surface_get_height(a) == cairo_image_surface_get_height(b) &&
               std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b),
                           size_t(stride) * size_t(cairo_image_surface_get_height(a))) == 0;
    }

    // Every paint of the stage drawn in order, whatever later paints hide.
    Picture everyPaint(double scale) {
        int w = int(std::lround(800 * scale)), h = int(std::lround(600 * scale));
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_scale(cr, scale, scale);
        game.renderer().render(game.root(), cr, scale);
        cairo_destroy(cr);
        cairo_surface_flush(s);
        return Picture(s, &cairo_surface_destroy);
    }
};

TEST_F(KeptFrame, EveryFrameOfTheDemoMatchesAFullRedraw) {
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
        if (!samePixels(kept, whole.get()) && ++mismatched <= 3)
            ADD_FAILURE() << "frame " << frames << " at tick " << stage().tickCount() << " in " << game.scene()
                          << " differs from a full redraw";
    };
    playDemo(check);
    EXPECT_EQ(mismatched, 0);
    // Most frames of a played game change a small part of the stage.
    EXPECT_GT(partial, frames / 2);
}

TEST_F(KeptFrame, EveryFullRedrawOfTheDemoIsEveryPaintDrawnInOrder) {
    int frames = 0, mismatched = 0;
    auto check = [&] {
        if (!stage().dirty()) return;
        stage().clearDirty();
        // Every frame at the window's scale, every tenth also at a full screen's.
        for (double scale : {1.0, 2.4}) {
            if (scale != 1.0 && frames % 10 != 0) continue;
            Picture whole{game.renderer().renderStage(game.root(), scale), &cairo_surface_destroy};
            Picture reference = everyPaint(scale);
            if (!samePixels(whole.get(), reference.get()) && ++mismatched <= 3)
                ADD_FAILURE() << "frame " << frames << " at scale " << scale << " at tick " << stage().tickCount()
                              << " in " << game.scene() << " differs from every paint drawn in order";
        }
        ++frames;
    };
    playDemo(check);
    EXPECT_EQ(mismatched, 0);
    EXPECT_GT(frames, 0);
}

}  // namespace
