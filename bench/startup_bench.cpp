// Start-up to the first presented frame: the game (quillaby-salon) against the floor, a bare SDL
// program that opens the same window and presents once (bench/startup/sdl_floor.cpp). Both run
// as whole programs, each round one after the other, with a preloaded shim that ends them at their
// first SDL_RenderPresent; the figure is the game's median over the floor's median of the same run.
// Without a display the programs use SDL's offscreen window (SDL_VIDEODRIVER=dummy); under Xvfb
// (or a desktop) they open real windows. SALON_STARTUP_OTHER=PROGRAM runs a third program in
// each round too (an older build of the game, say), reported as other_ms and other_ratio.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the program to its first present; its wall time in ms, or a negative number on failure.
double runToFirstPresent(const char* program) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string("LD_PRELOAD=") + SALON_EXIT_AT_FIRST_PRESENT);
    env.push_back("SDL_AUDIODRIVER=dummy");
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) env.push_back("SDL_VIDEODRIVER=dummy");
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program), nullptr};
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, envp.data()) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_StartUpAgainstFloor(benchmark::State& state) {
    const char* otherProgram = std::getenv("SALON_STARTUP_OTHER");
    std::vector<double> floor, game, other;
    for (auto _ : state) {
        double f = runToFirstPresent(SALON_FLOOR_PROGRAM);
        double g = runToFirstPresent(SALON_GAME_PROGRAM);
        double o = otherProgram ? runToFirstPresent(otherProgram) : 0;
        if (f < 0 || g < 0 || o < 0) {
            state.SkipWithError("a program did not reach its first present");
            return;
        }
        floor.push_back(f);
        game.push_back(g);
        other.push_back(o);
        state.SetIterationTime(g / 1000);
    }
    state.counters["floor_ms"] = median(floor);
    state.counters["game_ms"] = median(game);
    state.counters["ratio"] = median(game) / median(floor);
    if (otherProgram) {
        state.counters["other_ms"] = median(other);
        state.counters["other_ratio"] = median(other) / median(floor);
    }
}
BENCHMARK(BM_StartUpAgainstFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

}  // namespace
