// The window game's memory through five whole plays of the built-in demo, with the desktop's own
// save and print dialogs (GTK), against the same five plays with the scripted dialogs. Each runs
// in a process of its own (forked before either opens a window), in a real SDL window on the X
// display, with SDL's sound (SDL_AUDIODRIVER=dummy unless set) and the scripted network, adverts
// and links. The real dialogs are answered from inside the process, from the calls they make to
// look after the game window while they are open: the save dialog accepts its file, the print
// dialog prints to a file, both in a home folder of the bench's own.
//
// Figures, in MB of 1000 kB (/proc/self/status counts kB; /usr/bin/time's figures are read the
// same way): for each play the resident size (VmRSS) right after its save dialog, after its print
// dialog and at its end, its peak (VmHWM, started again at each play; play 1's includes the
// start-up) and its peak before its first dialog; the peak of the whole run. The ratios:
//   peak_vs_scripted        the real-dialog run's peak over the scripted-dialog run's peak, both
//                           from the same bench run: what the desktop's dialogs cost the game;
//   peak_vs_before_dialogs  the real-dialog run's peak over its play 1 peak before any dialog;
//   growth                  play 5's end over play 1's end (scripted_growth: the same, scripted).
// SALON_WINDOW_MEMORY_SMAPS=DIR keeps the memory map and malloc's counts at each point measured.
//
// Needs an X display (xvfb-run -a); without one it is skipped. The plays run as fast as they go,
// each tick drawn in the window; SALON_WINDOW_MEMORY_REAL_SPEED=1 paces them as the game does.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "platform/headless/headless_services.h"
#include "platform/real/asset_dir.h"
#include "platform/real/gtk_dialogs.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/window.h"
#include "shell/automation/headless_host.h"
#include "shell/automation/runner.h"
#include "shell/desktop_startup.h"
#include "shell/salon_game.h"
#include "shell/window_loop.h"
#include "shell/window_presenter.h"
#include "support/gtk_dialog_driver.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPlays = 5;
// How many of the window keeper's calls (about 30 ms apart) a dialog is on screen before it is
// answered: sized, placed and drawn, as a parent would see it.
constexpr int kShownCalls = 10;
// How long the print dialog is given to find the print-to-file printer (its printers are found
// in the background), in the keeper's calls: about five seconds.
constexpr int kPrinterSearchCalls = 170;

using Figures = std::map<std::string, double>;

// What an "error" figure stands for.
enum Failure {
    kNoFolder = 1,
    kNoXWindow,
    kScriptFailed,
    kDialogsNotOpened,
    kNotSaved,
    kNotPrinted,
    kNoChild,
    kNoFigures
};
const char* whatFailed(double failure) {
    switch (static_cast<int>(failure)) {
        case kNoFolder: return "no temporary folder";
        case kNoXWindow: return "the game's window is not on the X display";
        case kScriptFailed: return "the demo did not play to its end";
        case kDialogsNotOpened: return "a play did not open one save and one print dialog";
        case kNotSaved: return "the save dialog saved no picture";
        case kNotPrinted: return "printing to a file wrote no page";
        case kNoChild: return "no process for the run";
        default: return "the run gave no figures";
    }
}

// VmRSS or VmHWM of this process in MB (thousands of the kB it is counted in, as /usr/bin/time's); 0 when it cannot be read.
double statusMb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(key);
    while (std::getline(status, line))
        if (line.compare(0, n, key) == 0 && line.size() > n && line[n] == ':')
            return std::strtod(line.c_str() + n + 1, nullptr) / 1000.0;
    return 0;
}
double rssMb() { return statusMb("VmRSS"); }

// With SALON_WINDOW_MEMORY_SMAPS=DIR, the process's memory map at each point measured is kept
// there (as WHEN.smaps), to tell what grew between two of them.
void keepMemoryMap(const std::string& when) {
    const char* dir = std::getenv("SALON_WINDOW_MEMORY_SMAPS");
    if (!dir) return;
    std::ifstream smaps("/proc/self/smaps");
    std::ofstream(fs::path(dir) / (when + ".smaps")) << smaps.rdbuf();
    const struct mallinfo2 heap = mallinfo2();
    std::ofstream(fs::path(dir) / "heap.txt", std::ios::app)
        << when << " in_use_kB " << heap.uordblks / 1024 << " free_kB " << heap.fordblks / 1024 << " mapped_kB "
        << heap.hblkhd / 1024 << "\n";
}
double peakMb() { return statusMb("VmHWM"); }
// Starts the peak (VmHWM) again from the present resident size, so that each play has its own.
bool restartPeak() { return static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5" << std::flush); }

// Answers the GTK dialog that is open, from the window keeper's calls: the save dialog accepts
// the file it suggests; the print dialog prints to a file, or is cancelled when no print-to-file
// printer turns up.
class GtkAnswerer {
public:
    void expectSave() { start(Dialog::Save); }
    void expectPrint() { start(Dialog::Print); }
    bool printedToFile() const { return printedToFile_; }

    void operator()() {
        if (answered_ || dialog_ == Dialog::None) return;
        if (dialog_ == Dialog::Save) {
            GtkWidget* shown = shownWindow([](gpointer w) { return GTK_IS_FILE_CHOOSER_DIALOG(w); });
            if (!shown || ++shownFor_ < kShownCalls) return;
            answered_ = true;
            gtk_dialog_response(GTK_DIALOG(shown), GTK_RESPONSE_ACCEPT);
            return;
        }
        GtkWidget* shown = shownWindow([](gpointer w) { return GTK_IS_PRINT_UNIX_DIALOG(w); });
        if (!shown) return;
        const bool picked = pickPrintToFile(shown);
        if (!picked && ++searched_ < kPrinterSearchCalls) return;
        if (++shownFor_ < kShownCalls) return;
        GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(GTK_PRINT_UNIX_DIALOG(shown));
        printedToFile_ = picked && printer && gtk_printer_is_virtual(printer) && gtk_printer_accepts_pdf(printer);
        answered_ = true;
        gtk_dialog_response(GTK_DIALOG(shown), printedToFile_ ? GTK_RESPONSE_OK : GTK_RESPONSE_CANCEL);
    }

private:
    enum class Dialog { None, Save, Print };
    void start(Dialog d) {
        dialog_ = d;
        shownFor_ = searched_ = 0;
        answered_ = printedToFile_ = false;
    }

    Dialog dialog_ = Dialog::None;
    int shownFor_ = 0, searched_ = 0;
    bool answered_ = false, printedToFile_ = false;
};

// The game's dialogs, measured: the resident size right after each dialog closes, and the peak
// before each save dialog (a play's first). The window keeper the game's window sets here is handed on to the
// dialogs inside, followed by `answer` (the real dialogs' answerer; nothing for scripted ones).
class MeasuredDialogs final : public platform::Dialogs {
public:
    MeasuredDialogs(std::string name, platform::Dialogs& inner, std::function<void()> beforeSave,
                    std::function<void()> beforePrint, std::function<void()> answer)
        : name_(std::move(name)), inner_(inner), beforeSave_(std::move(beforeSave)),
          beforePrint_(std::move(beforePrint)), answer_(std::move(answer)) {
        inner_.setWhileOpen([this] {
            keepWindow();
            if (answer_) answer_();
        });
    }
    ~MeasuredDialogs() override { inner_.setWhileOpen({}); }

    platform::SaveOutcome saveFile(const std::string& suggestedName, const std::vector<uint8_t>& bytes) override {
        peaksBeforeSave_.push_back(peakMb());
        if (peaksBeforeSave_.size() == 1) keepMemoryMap(name_ + "_play1_before_dialogs");
        if (beforeSave_) beforeSave_();
        lastSave_ = inner_.saveFile(suggestedName, bytes);
        afterSave_.push_back(rssMb());
        keepMemoryMap(name_ + "_play" + std::to_string(afterSave_.size()) + "_after_save");
        return lastSave_;
    }
    platform::PrintOutcome print(const std::function<void(cairo_t*, double, double)>& drawPage) override {
        if (beforePrint_) beforePrint_();
        lastPrint_ = inner_.print(drawPage) == platform::PrintOutcome::Printed;
        afterPrint_.push_back(rssMb());
        keepMemoryMap(name_ + "_play" + std::to_string(afterPrint_.size()) + "_after_print");
        return lastPrint_ ? platform::PrintOutcome::Printed : platform::PrintOutcome::Cancelled;
    }

    // The peak before each save dialog (each play's first), since the peak was last restarted.
    const std::vector<double>& peaksBeforeSave() const { return peaksBeforeSave_; }
    const std::vector<double>& afterSave() const { return afterSave_; }
    const std::vector<double>& afterPrint() const { return afterPrint_; }
    platform::SaveOutcome lastSave() const { return lastSave_; }
    bool lastPrint() const { return lastPrint_; }

private:
    std::string name_;
    platform::Dialogs& inner_;
    std::function<void()> beforeSave_, beforePrint_, answer_;
    std::vector<double> peaksBeforeSave_, afterSave_, afterPrint_;
    platform::SaveOutcome lastSave_ = platform::SaveOutcome::Cancelled;
    bool lastPrint_ = false;
};

// A folder of the bench's own, removed with it; it is also the home whose Pictures folder the
// real dialogs save and print to.
class OwnHome {
public:
    OwnHome() {
        char pattern[] = "/tmp/salon-window-memory-XXXXXX";
        if (mkdtemp(pattern)) path_ = pattern;
    }
    ~OwnHome() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    OwnHome(const OwnHome&) = delete;
    OwnHome& operator=(const OwnHome&) = delete;
    bool ok() const { return !path_.empty(); }
    fs::path path() const { return path_; }
    fs::path pictures() const { return path_ / "Pictures"; }

    // Makes this the home of the process, with a Pictures folder its desktop names.
    void takeOver() const {
        ::setenv("HOME", path_.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (path_ / ".config").c_str(), 1);
        fs::create_directories(path_ / ".config");
        fs::create_directories(pictures());
        std::ofstream(path_ / ".config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n";
    }

private:
    fs::path path_;
};

// A file's size, removed (the next play's dialog would ask before replacing it); -1 when absent.
double takeFile(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec) return -1;
    fs::remove(file, ec);
    return static_cast<double>(size);
}

// Five plays of the demo in a window, with the real dialogs or the scripted ones; the figures,
// or an "error" figure (one of Failure) when something did not run as it should.
Figures playFiveTimes(bool realDialogs) {
    Figures f;
    OwnHome home;
    if (!home.ok()) return {{"error", kNoFolder}};
    home.takeOver();
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::setenv("NO_AT_BRIDGE", "1", 1);
    ::setenv("GIO_USE_VFS", "local", 1);
    ::setenv("GSETTINGS_BACKEND", "memory", 1);
    ::setenv("GDK_BACKEND", "x11", 1);
    const bool realSpeed = std::getenv("SALON_WINDOW_MEMORY_REAL_SPEED") != nullptr;

    platform::HeadlessServices scripted;
    platform::GtkDialogs gtk;
    GtkAnswerer answerer;
    platform::Dialogs& inner = realDialogs ? static_cast<platform::Dialogs&>(gtk) : scripted.dialogs;
    const std::string name = realDialogs ? "real" : "scripted";
    MeasuredDialogs dialogs(
        name, inner, [&] { answerer.expectSave(); }, [&] { answerer.expectPrint(); },
        [&] {
            if (realDialogs) answerer();
        });
    std::unique_ptr<platform::SdlAudio> audio = shell::openAudio();
    platform::Services services{*audio,          scripted.urls,  dialogs,      scripted.http,
                                scripted.images, scripted.ads,   scripted.log, scripted.memoryLooks,
                                scripted.speech, scripted.device};
    platform::Window window;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return {{"error", kNoXWindow}};
    shell::SalonGame game(services, platform::gameAssetsDir().string());
    shell::automation::HeadlessHost host(scripted);
    shell::automation::ScriptRunner runner(game, host, home.path() / "out");
    shell::WindowPresenter presenter(window, game);
    presenter.presentIfChanged(true);
    Uint32 nextTick = SDL_GetTicks();
    runner.setTickHook([&] {
        presenter.presentScriptedTick();
        if (!realSpeed) return;
        nextTick += shell::kTickMs;
        Uint32 now = SDL_GetTicks();
        if (!SDL_TICKS_PASSED(now, nextTick)) SDL_Delay(nextTick - now);
    });
    runner.setEventHook([&] { presenter.presentIfChanged(); });

    const fs::path demo = platform::gameAssetsDir() / "demo" / "demo.txt";
    int printedToFile = 0;
    bool peakPerPlay = true;
    double peak = 0;
    for (int play = 1; play <= kPlays; ++play) {
        // Play 1's peak includes the start-up; each later play's is its own.
        if (play > 1) peakPerPlay = restartPeak() && peakPerPlay;
        std::ifstream script(demo);
        if (!script || runner.run(script, std::cerr) != shell::automation::kScriptDone)
            return {{"error", kScriptFailed}};
        const std::string p = "play" + std::to_string(play) + "_";
        f[p + "end_MB"] = rssMb();
        keepMemoryMap(name + "_play" + std::to_string(play) + "_end");
        if (dialogs.afterSave().size() != static_cast<size_t>(play) ||
            dialogs.afterPrint().size() != static_cast<size_t>(play))
            return {{"error", kDialogsNotOpened}};
        f[p + "after_save_MB"] = dialogs.afterSave().back();
        f[p + "after_print_MB"] = dialogs.afterPrint().back();
        f[p + "peak_before_dialogs_MB"] = dialogs.peaksBeforeSave().back();
        // The kernel brings the peak up to date only now and then: it is never below a size seen.
        f[p + "peak_MB"] = std::max({peakMb(), f[p + "end_MB"], f[p + "after_save_MB"], f[p + "after_print_MB"],
                                     f[p + "peak_before_dialogs_MB"]});
        peak = std::max(peak, f[p + "peak_MB"]);
        if (realDialogs) {
            if (dialogs.lastSave() != platform::SaveOutcome::Saved || takeFile(home.pictures() / "quillaby.jpg") <= 0)
                return {{"error", kNotSaved}};
            const double pdf = takeFile(home.pictures() / platform::GtkDialogs::kPrintFileName);
            if (answerer.printedToFile() && (!dialogs.lastPrint() || pdf <= 0)) return {{"error", kNotPrinted}};
            printedToFile += answerer.printedToFile() ? 1 : 0;
        }
    }
    f["peak_MB"] = peak;
    f["peak_per_play"] = peakPerPlay;
    if (realDialogs) f["printed_to_file"] = printedToFile;
    return f;
}

// Runs `playFiveTimes` in a child process of its own, so that each run's peak is its own; the
// child's figures come back through a pipe.
Figures inOwnProcess(bool realDialogs) {
    int fds[2];
    if (pipe(fds) != 0) return {{"error", kNoChild}};
    std::cout.flush();
    std::cerr.flush();
    const pid_t pid = fork();
    if (pid < 0) return {{"error", kNoChild}};
    if (pid == 0) {
        close(fds[0]);
        Figures f;
        try {
            f = playFiveTimes(realDialogs);
        } catch (const std::exception& e) {  // no window, no sound device, a missing asset
            std::cerr << "window_memory_bench: " << e.what() << "\n";
            f = {{"error", kNoFigures}};
        }
        std::ostringstream out;
        for (const auto& [key, value] : f) out << key << ' ' << value << '\n';
        const std::string text = out.str();
        const ssize_t written = write(fds[1], text.data(), text.size());
        _exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
    }
    close(fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {{"error", kNoFigures}};
    Figures f;
    std::istringstream in(text);
    std::string key;
    for (double value; in >> key >> value;) f[key] = value;
    return f.empty() ? Figures{{"error", kNoFigures}} : f;
}

void BM_WindowFivePlaysRealDialogs(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no X display: run under xvfb-run -a");
        return;
    }
    Figures scripted, real;
    static std::string message;  // SkipWithError is given a pointer
    for (auto _ : state) {
        scripted = inOwnProcess(false);
        real = inOwnProcess(true);
        for (const auto* run : {&scripted, &real}) {
            if (!run->count("error")) continue;
            message =
                std::string(run == &real ? "real dialogs: " : "scripted dialogs: ") + whatFailed(run->at("error"));
            state.SkipWithError(message.c_str());
            return;
        }
    }
    for (const auto& [key, value] : real) state.counters[key] = value;
    for (const char* key : {"peak_MB", "play1_peak_MB", "play1_peak_before_dialogs_MB", "play1_end_MB", "play5_end_MB"})
        state.counters[std::string("scripted_") + key] = scripted[key];
    state.counters["peak_vs_scripted"] = real["peak_MB"] / scripted["peak_MB"];
    state.counters["peak_vs_before_dialogs"] = real["peak_MB"] / real["play1_peak_before_dialogs_MB"];
    state.counters["growth"] = real["play5_end_MB"] / real["play1_end_MB"];
    state.counters["scripted_growth"] = scripted["play5_end_MB"] / scripted["play1_end_MB"];
}
BENCHMARK(BM_WindowFivePlaysRealDialogs)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
