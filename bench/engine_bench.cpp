// Costs of the display tree on a scene about as busy as the game's: 60+ clips of gradient art,
// one glowing clip and two colour-matrix clips, drawn at 800x600.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/art.h"
#include "engine/filters.h"
#include "engine/renderer.h"
#include "engine/stage.h"
#include "platform/real/svg_art_source.h"

namespace {

// Six shapes with the ids s0 to s5, by which the scene's pieces pick their art. They share one
// outline, but its lower right corner drops 4 units with each index (y 20 for s0, 40 for s5) and
// the highlight moves right as far, so no two are the same art.
std::string shapesSvg() {
    std::ostringstream svg;
    svg << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-100 -100 200 200" width="200" height="200">)"
        << R"(<defs><radialGradient id="g" cx="0.4" cy="0.35" r="0.7"><stop offset="0" stop-color="#FFD7BA"/>)"
        << R"(<stop offset="1" stop-color="#F2B795"/></radialGradient></defs>)";
    const char* fills[] = {"#FF7AA8", "#7BC8F6", "#FFD166", "#8BD17C", "#B69CFF", "url(#g)"};
    for (int i = 0; i < 6; ++i) {
        svg << "<g id=\"s" << i << "\"><path d=\"M -40 -20 C -40 -50 40 -50 40 -20 L 30 " << 20 + i * 4
            << " C 10 40 -10 40 -30 20 Z\" fill=\"" << fills[i] << "\" stroke=\"#A0522D\" stroke-width=\"3\""
            << " stroke-linejoin=\"round\"/><circle cx=\"" << -10 + i * 4 << "\" cy=\"-10\" r=\"12\" fill=\"#ffffff\""
            << " opacity=\"0.6\"/></g>";
    }
    svg << "</svg>";
    return svg.str();
}

// The scene: six groups of ten pieces each under the root; piece 3 of group 0 glows, groups 2
// and 4 carry colour matrices.
struct Scene {
    std::filesystem::path dir;
    engine::Library lib;
    std::unique_ptr<engine::ArtStore> art;
    std::unique_ptr<engine::Stage> stage;
    std::unique_ptr<engine::Renderer> renderer;
    // The ten pieces of g1, borrowed from the stage and valid only while it lives.
    std::vector<engine::Clip*> targets;

    Scene() {
        // A random suffix keeps two runs at once from sharing, and then removing, one directory.
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() / ("engine-bench-" + std::to_string(rd()));
        std::filesystem::create_directories(dir);
        // The temporary stream closes at the end of this statement, so the file is fully written
        // before the art source is made over its directory.
        std::ofstream(dir / "shapes.svg") << shapesSvg();
        art = std::make_unique<engine::ArtStore>(std::make_unique<platform::SvgArtSource>(dir));
        for (int i = 0; i < 6; ++i)
            lib.define("Piece" + std::to_string(i), 1).art(1, engine::svg("shapes.svg", "s" + std::to_string(i)));
        engine::Symbol& group = lib.define("Group", 1);
        // Two rows of five, each piece a little larger than the last: k = 7 is Piece1 at (300,
        // 140), scale 1.15.
        for (int k = 0; k < 10; ++k)
            group.child("p" + std::to_string(k), "Piece" + std::to_string(k % 6),
                        engine::at(60 + (k % 5) * 120, 50 + (k / 5) * 90, 0.8 + 0.05 * k));
        engine::Symbol& root = lib.define("Root", 1);
        // Odd groups sit 60 to the right and each is 80 lower, so g3 is at (60, 240).
        for (int g = 0; g < 6; ++g) root.child("g" + std::to_string(g), "Group", engine::at((g % 2) * 60, g * 80));
        stage = std::make_unique<engine::Stage>(lib, *art);
        stage->setRoot(stage->instantiate("Root"));
        renderer = std::make_unique<engine::Renderer>(*art);

        engine::GlowFilter glow;
        glow.color = 0xFFFF00;
        glow.blurX = glow.blurY = 10;
        // Filters go on the placed clips, not on the shared symbols, so the other groups made from
        // Group stay plain.
        stage->find("g0.p3")->setFilters({glow});
        stage->find("g2")->setFilters({engine::ColorMatrixFilter{engine::adjustColor(0, -10, -20, -180)}});
        stage->find("g4")->setFilters({engine::ColorMatrixFilter{engine::adjustColor(-20, -10, -100, 0)}});
        for (int k = 0; k < 10; ++k) targets.push_back(stage->find("g1.p" + std::to_string(k)));
    }
    ~Scene() {
        // The renderer and the stage were built on the art store, so they go before it, and the
        // files go last. The error_code overload keeps a failed removal from throwing out of the
        // destructor.
        renderer.reset();
        stage.reset();
        art.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// Nothing in the scene changes between iterations, so this is the cost of a frame whose caches are
// already filled.
void BM_FullFrameRender(benchmark::State& state) {
    Scene scene;
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 800, 600);
    cairo_t* cr = cairo_create(frame);
    scene.renderer->render(*scene.stage->root(), cr, 1);  // rasters and filter caches warm up once
    for (auto _ : state) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        scene.renderer->render(*scene.stage->root(), cr, 1);
        // Flushing inside the loop makes cairo finish any pending drawing within the timed part.
        cairo_surface_flush(frame);
        benchmark::ClobberMemory();
    }
    cairo_destroy(cr);
    cairo_surface_destroy(frame);
}
BENCHMARK(BM_FullFrameRender)->Unit(benchmark::kMillisecond);

// A frame in which the glowing piece changed: its glow is computed again.
void BM_FrameWithChangedGlow(benchmark::State& state) {
    Scene scene;
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 800, 600);
    cairo_t* cr = cairo_create(frame);
    engine::Clip* glowing = scene.stage->find("g0.p3");
    for (auto _ : state) {
        // Marked again in every iteration; otherwise later frames could reuse the glow of the one
        // before.
        glowing->markChanged();
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        scene.renderer->render(*scene.stage->root(), cr, 1);
        cairo_surface_flush(frame);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(frame);
}
BENCHMARK(BM_FrameWithChangedGlow)->Unit(benchmark::kMillisecond);

void BM_PointerMoveWithTenShapeTests(benchmark::State& state) {
    Scene scene;
    int hits = 0;
    double x = 100;
    for (auto _ : state) {
        // Moves 7 to the right each time and wraps once past 700: 695, 702, then back to 100.
        x = x > 700 ? 100 : x + 7;
        engine::Point p{x, 150};
        scene.stage->pointerMove(p);
        for (engine::Clip* c : scene.targets) hits += c->hitTestPoint(p);
    }
    // Using the sum keeps the compiler from dropping the hit tests.
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_PointerMoveWithTenShapeTests)->Unit(benchmark::kMicrosecond);

// With every clip stopped, a tick should find nothing to change. The loop does not clear the dirty
// flag itself, so one check after it covers all the ticks.
void BM_IdleTick(benchmark::State& state) {
    Scene scene;
    for (engine::Clip* c : scene.stage->allClips()) c->stop();
    scene.stage->clearDirty();
    for (auto _ : state) scene.stage->tick();
    if (scene.stage->dirty()) state.SkipWithError("an idle tick dirtied the stage");
}
BENCHMARK(BM_IdleTick)->Unit(benchmark::kMicrosecond);

}  // namespace
