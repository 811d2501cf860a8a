// Whole-game figures: start-up, idle ticks, a full frame of every scene, and the headless demo's
// speed as a multiple of real time.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <fstream>
#include <sstream>

#include "engine/stage.h"
#include "platform/headless/headless_services.h"
#include "shell/automation/headless_host.h"
#include "shell/automation/runner.h"
#include "shell/automation/script.h"
#include "shell/salon_game.h"

namespace {

void BM_StartUp(benchmark::State& state) {
    for (auto _ : state) {
        platform::HeadlessServices services;
        shell::SalonGame game(services.services, SALON_ASSETS_DIR);
        cairo_surface_t* frame = game.renderer().renderStage(game.root(), 1.0);  // the first presented frame
        cairo_surface_destroy(frame);
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_IdleTitleTick(benchmark::State& state) {
    platform::HeadlessServices services;
    shell::SalonGame game(services.services, SALON_ASSETS_DIR);
    for (int i = 0; i < 60; ++i) game.tick();  // the entry iris ends
    game.stage().clearDirty();
    int redraws = 0;
    for (auto _ : state) {
        game.tick();
        redraws += game.stage().dirty();
        game.stage().clearDirty();
    }
    state.counters["redraws"] = redraws;
}
BENCHMARK(BM_IdleTitleTick);

void BM_FullFrame(benchmark::State& state, const char* scene) {
    platform::HeadlessServices services;
    shell::SalonGame game(services.services, SALON_ASSETS_DIR);
    if (std::string(scene) != "startPage") {
        game.gotoScene("instPage");
        if (std::string(scene) != "instPage") game.gotoScene("level1");
        game.gotoScene(scene);
    }
    for (int i = 0; i < 60; ++i) game.tick();
    game.stage().pointerMove({420, 200});  // over the hair where there is hair
    cairo_surface_t* warm = game.renderer().renderStage(game.root(), 1.0);
    cairo_surface_destroy(warm);
    for (auto _ : state) {
        game.root().markChanged();  // a full redraw from the caches, as after any change
        cairo_surface_t* frame = game.renderer().renderStage(game.root(), 1.0);
        benchmark::DoNotOptimize(frame);
        cairo_surface_destroy(frame);
    }
}
BENCHMARK_CAPTURE(BM_FullFrame, startPage, "startPage")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullFrame, instPage, "instPage")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullFrame, level1, "level1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullFrame, level6, "level6")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullFrame, level2, "level2")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullFrame, level3, "level3")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullFrame, level4, "level4")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullFrame, level5, "level5")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullFrame, final, "final")->Unit(benchmark::kMillisecond);

void BM_HeadlessDemo(benchmark::State& state) {
    std::ifstream in(std::string(SALON_ASSETS_DIR) + "/demo/demo.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    auto parsed = shell::automation::parseScript(ss.str());
    if (!std::holds_alternative<shell::automation::Script>(parsed)) {
        state.SkipWithError("demo script does not parse");
        return;
    }
    auto script = std::get<shell::automation::Script>(parsed);
    // Shots and files are left out: the figure is the game's own speed.
    std::erase_if(script.commands, [](const auto& c) {
        using K = shell::automation::Command::Kind;
        return c.kind == K::Shot || c.kind == K::Dump || c.kind == K::DialogSave || c.kind == K::DialogPrint;
    });
    double gameSeconds = 0;
    for (auto _ : state) {
        platform::HeadlessServices services;
        shell::SalonGame game(services.services, SALON_ASSETS_DIR);
        shell::automation::HeadlessHost host(services);
        shell::automation::ScriptRunner runner(game, host, "/tmp");
        std::ostringstream err;
        runner.run(script, err);
        gameSeconds = game.stage().seconds();
    }
    state.counters["game_seconds"] = gameSeconds;
    state.counters["x_real_time"] =
        benchmark::Counter(gameSeconds * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessDemo)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
