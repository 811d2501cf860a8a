// The cut-and-style station's hot paths: the hover test on every pointer move and a full frame
// of the scene with a glowing hair section.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <memory>

#include "engine/stage.h"
#include "model/hair_layout.h"
#include "platform/headless/headless_services.h"
#include "shell/salon_game.h"

namespace {

struct StyleScene {
    platform::HeadlessServices services{SALON_ASSETS_DIR "/sounds", shell::kSoundAssets};
    std::unique_ptr<shell::SalonGame> game;

    StyleScene() {
        game = std::make_unique<shell::SalonGame>(services.services, SALON_ASSETS_DIR);
        game->gotoScene("level1");
        game->gotoScene("level2");
        for (int i = 0; i < 60; ++i) game->tick();  // the entry iris is over
    }

    // A point that only the back hair covers (every section is tested) and one over no hair.
    engine::Point backHairOnly() {
        for (double y = 60; y < 560; y += 3)
            for (double x = 200; x < 640; x += 3)
                if (firstSectionAt({x, y}) == 10) return {x, y};
        return {400, 300};
    }
    engine::Point sectionPoint(int s) {
        for (double y = 60; y < 560; y += 3)
            for (double x = 200; x < 640; x += 3)
                if (firstSectionAt({x, y}) == s) return {x, y};
        return {400, 300};
    }
    int firstSectionAt(engine::Point p) {
        for (int s = 1; s <= model::hair::kSectionCount; ++s)
            if (game->clip(model::hair::section(s).path).hitTestPoint(p)) return s;
        return 0;
    }
};

// Ten shape tests and the glow moving between the back hair and nothing on every move.
void BM_Mousemove02(benchmark::State& state) {
    StyleScene scene;
    engine::Point on = scene.backHairOnly(), off{760, 560};
    bool flip = false;
    for (auto _ : state) {
        scene.game->stage().pointerMove((flip = !flip) ? on : off);
        benchmark::DoNotOptimize(scene.game->state().glowval);
    }
}
BENCHMARK(BM_Mousemove02);

// A full frame with one section glowing (the glow cached after the first frame).
void BM_FrameWithGlow(benchmark::State& state) {
    StyleScene scene;
    scene.game->stage().pointerMove(scene.sectionPoint(4));
    for (auto _ : state) {
        scene.game->tick();
        cairo_surface_t* s = scene.game->renderer().renderStage(scene.game->root(), 1.0);
        benchmark::DoNotOptimize(s);
        cairo_surface_destroy(s);
    }
}
BENCHMARK(BM_FrameWithGlow)->Unit(benchmark::kMillisecond);

// A full frame after the glow moved to another section (the player's pointer crossing the hair).
void BM_FrameGlowMoving(benchmark::State& state) {
    StyleScene scene;
    engine::Point a = scene.sectionPoint(4), b = scene.sectionPoint(7);
    bool flip = false;
    for (auto _ : state) {
        scene.game->stage().pointerMove((flip = !flip) ? a : b);
        scene.game->tick();
        cairo_surface_t* s = scene.game->renderer().renderStage(scene.game->root(), 1.0);
        benchmark::DoNotOptimize(s);
        cairo_surface_destroy(s);
    }
}
BENCHMARK(BM_FrameGlowMoving)->Unit(benchmark::kMillisecond);

}  // namespace
