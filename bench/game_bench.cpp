// Whole-game figures: start-up, idle ticks, the full frame of every scene in its busiest state,
// the frames of a whole played game as the window would draw them, and the headless demo's
// speed as a multiple of real time.
//
// The played game is the built-in demo (assets/demo/demo.txt) or, until there is one, the
// colour-station replay, which also plays every station from the title to the finish picture.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

#include "engine/renderer.h"
#include "engine/stage.h"
#include "platform/headless/headless_services.h"
#include "platform/look_folder.h"
#include "shell/picture_jpeg.h"
#include "shell/automation/headless_host.h"
#include "shell/automation/runner.h"
#include "shell/automation/script.h"
#include "shell/salon_game.h"

namespace {

using Clock = std::chrono::steady_clock;
using shell::automation::Command;
using shell::automation::Script;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// The played game without its shots, dumps and files: the figures are the game's own.
const Script& tourScript() {
    static const Script script = [] {
        std::string file = std::string(SALON_ASSETS_DIR) + "/demo/demo.txt";
        if (!std::filesystem::exists(file))
            file = std::string(SALON_ASSETS_DIR) + "/../tests/replays/colour_station.txt";
        std::ifstream in(file);
        std::stringstream ss;
        ss << in.rdbuf();
        auto parsed = shell::automation::parseScript(ss.str());
        Script s;
        if (auto* p = std::get_if<Script>(&parsed)) s = *p;
        std::erase_if(s.commands, [](const Command& c) {
            using K = Command::Kind;
            return c.kind == K::Shot || c.kind == K::Dump || c.kind == K::DialogSave || c.kind == K::DialogPrint;
        });
        return s;
    }();
    return script;
}

// A game on headless services with a runner for the played game's commands.
struct Tour {
    platform::HeadlessServices services{SALON_ASSETS_DIR "/sounds", shell::kSoundAssets};
    shell::SalonGame game{services.services, SALON_ASSETS_DIR};
    shell::automation::HeadlessHost host{services};
    shell::automation::ScriptRunner runner{game, host, std::filesystem::temp_directory_path()};
    size_t next = 0;

    // Runs commands up to and including `last`; an expect that fails does not stop the tour.
    void runThrough(size_t last) {
        std::ostringstream quiet;
        const auto& commands = tourScript().commands;
        for (; next <= last && next < commands.size(); ++next) runner.run(Script{{commands[next]}}, quiet);
    }
    double cachedFrameMs() {
        game.root().markChanged();
        auto t = Clock::now();
        cairo_surface_t* frame = game.renderer().renderStage(game.root(), 1.0);
        double ms = msSince(t);
        cairo_surface_destroy(frame);
        return ms;
    }
};

// For each scene, the command of the played game after which a full frame from the caches
// costs most: sampled after every tick command, each sample drawn once to fill the caches.
const std::map<std::string, size_t>& busiestCommand() {
    static const std::map<std::string, size_t> busiest = [] {
        std::map<std::string, size_t> at;
        std::map<std::string, double> worst;
        Tour tour;
        const auto& commands = tourScript().commands;
        for (size_t i = 0; i < commands.size(); ++i) {
            tour.runThrough(i);
            if (commands[i].kind != Command::Kind::Tick) continue;  // states that have settled
            std::string scene = tour.game.scene();
            tour.cachedFrameMs();
            double ms = std::min(tour.cachedFrameMs(), tour.cachedFrameMs());
            if (!worst.count(scene) || ms > worst[scene]) {
                worst[scene] = ms;
                at[scene] = i;
            }
        }
        return at;
    }();
    return busiest;
}

void BM_StartUp(benchmark::State& state) {
    for (auto _ : state) {
        platform::HeadlessServices services{SALON_ASSETS_DIR "/sounds", shell::kSoundAssets};
        shell::SalonGame game(services.services, SALON_ASSETS_DIR);
        cairo_surface_t* frame = game.renderer().renderStage(game.root(), 1.0);  // the first presented frame
        cairo_surface_destroy(frame);
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_IdleTitleTick(benchmark::State& state) {
    platform::HeadlessServices services{SALON_ASSETS_DIR "/sounds", shell::kSoundAssets};
    shell::SalonGame game(services.services, SALON_ASSETS_DIR);
    for (int i = 0; i < 60; ++i) game.tick();  // the entry iris ends
    game.stage().clearDirty();
    int redraws = 0;
    for (auto _ : state) {
        game.tick();
        redraws += game.stage().dirty();
        game.stage().clearDirty();
    }
    state.counters["redraws_per_tick"] = benchmark::Counter(redraws, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_IdleTitleTick);

// A full redraw from the caches, as after any change, of the scene at its busiest point of the
// played game, at the device scale of the argument in tenths (10: the 800x600 stage; 24: the
// 1920x1440 stage of full screen on a large monitor).
void BM_BusiestFrame(benchmark::State& state, const char* scene) {
    double scale = static_cast<double>(state.range(0)) / 10.0;
    auto it = busiestCommand().find(scene);
    if (it == busiestCommand().end()) {
        state.SkipWithError("the played game never reaches this scene");
        return;
    }
    Tour tour;
    tour.runThrough(it->second);
    tour.game.root().markChanged();
    cairo_surface_destroy(tour.game.renderer().renderStage(tour.game.root(), scale));
    for (auto _ : state) {
        tour.game.root().markChanged();
        cairo_surface_t* frame = tour.game.renderer().renderStage(tour.game.root(), scale);
        benchmark::DoNotOptimize(frame);
        cairo_surface_destroy(frame);
    }
    state.counters["script_line"] = tourScript().commands[it->second].line;
}
BENCHMARK_CAPTURE(BM_BusiestFrame, startPage, "startPage")->Arg(10)->Arg(24)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BusiestFrame, instPage, "instPage")->Arg(10)->Arg(24)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BusiestFrame, level1, "level1")->Arg(10)->Arg(24)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BusiestFrame, level6, "level6")->Arg(10)->Arg(24)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BusiestFrame, level2, "level2")->Arg(10)->Arg(24)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BusiestFrame, level3, "level3")->Arg(10)->Arg(24)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BusiestFrame, level4, "level4")->Arg(10)->Arg(24)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BusiestFrame, level5, "level5")->Arg(10)->Arg(24)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BusiestFrame, final, "final")->Arg(10)->Arg(24)->Unit(benchmark::kMillisecond);

// The played game drawn as the window draws it: after every pointer event and tick that changed
// something. The counters are the drawn frames' costs, first rasterisations included.
void BM_PlayedFrames(benchmark::State& state) {
    std::vector<double> frames;
    int worstLine = 0;
    for (auto _ : state) {
        frames.clear();
        Tour tour;
        engine::Stage& stage = tour.game.stage();
        auto present = [&] {
            if (!stage.dirty()) return;
            auto t = Clock::now();
            cairo_surface_t* frame = tour.game.renderer().renderStage(tour.game.root(), 1.0);
            double ms = msSince(t);
            if (frames.empty() || ms > *std::max_element(frames.begin(), frames.end()))
                worstLine = tourScript().commands[std::min(tour.next, tourScript().commands.size() - 1)].line;
            frames.push_back(ms);
            cairo_surface_destroy(frame);
            stage.clearDirty();
        };
        tour.runner.setTickHook(present);
        tour.runner.setEventHook(present);
        tour.runThrough(tourScript().commands.size());
    }
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    auto pct = [&](double p) {
        return sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, size_t(p * static_cast<double>(sorted.size())))];
    };
    state.counters["frames"] = double(frames.size());
    state.counters["mean_ms"] =
        frames.empty() ? 0 : std::accumulate(frames.begin(), frames.end(), 0.0) / static_cast<double>(frames.size());
    state.counters["p50_ms"] = pct(0.50);
    state.counters["p95_ms"] = pct(0.95);
    state.counters["p99_ms"] = pct(0.99);
    state.counters["max_ms"] = sorted.empty() ? 0 : sorted.back();
    state.counters["over_4ms"] = double(std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 4; }));
    state.counters["worst_line"] = worstLine;
}
BENCHMARK(BM_PlayedFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

// The played game as a full-screen window draws it at device scale /10 (10: the stage's own,
// 24: 1920 x 1440), each tick and its frame timed together, with the next scenes' art made
// ahead in each tick's spare time (`ahead` 1, four rasterisations or a stage frame's pixels a
// tick, the preparation not timed: it is the frame's idle time) or not (`ahead` 0, the
// baseline). The scene-change frames (the first frame of each scene, drawn right after the tap
// or the timer that led there) are reported apart, with the rasterisations they made.
void BM_SceneChangeFrames(benchmark::State& state) {
    const bool ahead = state.range(0) != 0;
    const double scale = double(state.range(1)) / 10;
    std::vector<double> frames, changes;
    double changeRasters = 0;
    for (auto _ : state) {
        frames.clear(), changes.clear();
        changeRasters = 0;
        Tour tour;
        tour.game.stage().art().setRasterBudget(engine::rasterBudgetFor(scale, 0));
        std::vector<engine::PixelRect> damage;
        std::string shown = tour.game.scene();
        auto t = Clock::now();
        auto frame = [&] {
            uint64_t made = tour.game.stage().art().rasterisations();
            tour.game.renderer().updateStage(tour.game.root(), scale, damage);
            double ms = msSince(t);
            frames.push_back(ms);
            if (tour.game.scene() != shown) {
                shown = tour.game.scene();
                changes.push_back(ms);
                changeRasters += double(tour.game.stage().art().rasterisations() - made);
            }
            if (ahead) tour.game.prepareAhead(shell::PrepareSlice{scale, 4, int64_t(480000 * scale * scale), {}});
            t = Clock::now();
        };
        tour.runner.setTickHook(frame);
        tour.runThrough(tourScript().commands.size());
    }
    auto mean = [](const std::vector<double>& v) {
        return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
    };
    state.counters["frames"] = double(frames.size());
    state.counters["max_ms"] = frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
    state.counters["over_16ms"] =
        double(std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 16.7; }));
    state.counters["change_mean_ms"] = mean(changes);
    state.counters["change_max_ms"] = changes.empty() ? 0 : *std::max_element(changes.begin(), changes.end());
    state.counters["change_rasters"] = changeRasters;
}
BENCHMARK(BM_SceneChangeFrames)
    ->ArgsProduct({{0, 1}, {10, 24}})
    ->ArgNames({"ahead", "scale"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A scene left alone after its entry, where only a small hint bobs: one tick and its frame,
// drawn whole (`kept` 0) or as the window draws it, only where it changed (`kept` 1). The ratio
// of the two is what the kept frame saves; `drawn_share` is the share of the stage drawn again.
void BM_IdleSceneFrame(benchmark::State& state, const char* scene) {
    bool kept = state.range(0) != 0;
    Tour tour;
    const auto& commands = tourScript().commands;
    while (tour.next < commands.size() && tour.game.scene() != scene) tour.runThrough(tour.next);
    if (tour.game.scene() != scene) {
        state.SkipWithError("the played game never reaches this scene");
        return;
    }
    for (int i = 0; i < 90; ++i) tour.game.tick();  // the entry's animations end
    std::vector<engine::PixelRect> damage;
    tour.game.renderer().updateStage(tour.game.root(), 1.0, damage);
    double frames = 0, drawn = 0;
    for (auto _ : state) {
        tour.game.tick();
        if (!tour.game.stage().dirty()) continue;
        tour.game.stage().clearDirty();
        ++frames;
        if (kept) {
            benchmark::DoNotOptimize(tour.game.renderer().updateStage(tour.game.root(), 1.0, damage));
            for (const auto& d : damage) drawn += double(d.w) * d.h;
        } else {
            cairo_surface_t* frame = tour.game.renderer().renderStage(tour.game.root(), 1.0);
            benchmark::DoNotOptimize(frame);
            cairo_surface_destroy(frame);
            drawn += 800.0 * 600.0;
        }
    }
    state.counters["frames_per_tick"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["drawn_share"] = frames > 0 ? drawn / (frames * 800 * 600) : 0;
}
BENCHMARK_CAPTURE(BM_IdleSceneFrame, level1, "level1")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_IdleSceneFrame, level6, "level6")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_IdleSceneFrame, level2, "level2")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The style station's first restyle of the played game (curls on two sections, the second
// glowing under the pointer) drawn as the window draws it at a full screen's device scale, on
// every tick of its sparkles: only where it changed (`kept` 1), or whole (`kept` 0, the
// baseline). Per frame: the groups drawn whole, the pixels put through their filters, the art
// rasterised and the share of the stage drawn again.
void BM_RestyleFrames(benchmark::State& state) {
    const bool kept = state.range(0) != 0;
    constexpr double kScale = 2.4;
    const auto& commands = tourScript().commands;
    double frames = 0, drawn = 0, groups = 0, filtered = 0, rasters = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Tour tour;
        // The style station once its entry is over, drawn once to fill the caches at this scale.
        while (tour.next < commands.size() && tour.game.scene() != "level2") tour.runThrough(tour.next);
        while (tour.next < commands.size() && commands[tour.next].kind != Command::Kind::ExpectScene)
            tour.runThrough(tour.next);
        tour.runThrough(tour.next);
        engine::Renderer& renderer = tour.game.renderer();
        engine::Stage& stage = tour.game.stage();
        std::vector<engine::PixelRect> damage;
        bool timed = false;
        auto draw = [&] {
            if (!stage.dirty()) return;
            stage.clearDirty();
            double area = 800.0 * 600.0 * kScale * kScale;
            if (kept) {
                benchmark::DoNotOptimize(renderer.updateStage(tour.game.root(), kScale, damage));
                area = 0;
                for (const auto& d : damage) area += double(d.w) * d.h;
            } else {
                cairo_surface_t* frame = renderer.renderStage(tour.game.root(), kScale);
                benchmark::DoNotOptimize(frame);
                cairo_surface_destroy(frame);
            }
            if (!timed) return;
            ++frames;
            drawn += area / (800.0 * 600.0 * kScale * kScale);
        };
        stage.markDirty();
        draw();
        // The taps that start the restyle, then its ticks.
        tour.runner.setEventHook(draw);
        tour.runner.setTickHook(draw);
        while (tour.next < commands.size() && commands[tour.next].kind != Command::Kind::Tick)
            tour.runThrough(tour.next);
        uint64_t groupsBefore = renderer.groupRenders(), filteredBefore = renderer.groupPixels();
        uint64_t rastersBefore = tour.game.stage().art().rasterisations();
        timed = true;
        state.ResumeTiming();
        tour.runThrough(tour.next);
        state.PauseTiming();
        groups += double(renderer.groupRenders() - groupsBefore);
        filtered += double(renderer.groupPixels() - filteredBefore);
        rasters += double(tour.game.stage().art().rasterisations() - rastersBefore);
        tour.runner.setEventHook({});
        tour.runner.setTickHook({});
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["groups_per_frame"] = frames > 0 ? groups / frames : 0;
    state.counters["filtered_px_per_frame"] = frames > 0 ? filtered / frames : 0;
    state.counters["rasters_per_frame"] = frames > 0 ? rasters / frames : 0;
    state.counters["drawn_share"] = frames > 0 ? drawn / frames : 0;
}
BENCHMARK(BM_RestyleFrames)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The played game without a window or any drawing, as fast as it runs.
void BM_HeadlessDemo(benchmark::State& state) {
    double gameSeconds = 0;
    for (auto _ : state) {
        Tour tour;
        tour.runThrough(tourScript().commands.size());
        gameSeconds = tour.game.stage().seconds();
    }
    state.counters["game_seconds"] = gameSeconds;
    state.counters["x_real_time"] =
        benchmark::Counter(gameSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessDemo)->Unit(benchmark::kMillisecond)->Iterations(2);

// What the finish costs to keep its look, beside what the save button costs for the same
// picture (Arg 0: the capture and its JPEG, the baseline run alongside): Arg 1 keeps it in memory
// (the picture, its thumbnail and both JPEGs), Arg 2 in a folder on disk, written and flushed
// atomically as the desktop does, the book trimmed to its 24.
void BM_KeepLook(benchmark::State& state) {
    Tour tour;
    for (const char* scene : {"instPage", "level1", "level5", "final"}) {
        tour.game.stage().listeners().clear();
        tour.game.gotoScene(scene);
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "salon-keep-look-bench";
    std::filesystem::remove_all(folder);
    platform::LookFolder disk(folder);
    platform::MemoryLookShelf memory;
    shell::LookBook onDisk(disk), inMemory(memory);
    engine::Clip& backdrop = tour.game.clip("bgMc");
    for (auto _ : state) {
        cairo_surface_t* picture = tour.game.renderer().capture(backdrop, 800, 600);
        if (state.range(0) == 0) benchmark::DoNotOptimize(shell::encodeJpeg(picture, 100));
        if (state.range(0) == 1) inMemory.keep(picture);
        if (state.range(0) == 2) onDisk.keep(picture);
        cairo_surface_destroy(picture);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_KeepLook)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
