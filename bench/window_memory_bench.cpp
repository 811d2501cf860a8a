// The window game's memory through five whole plays of the built-in demo, with the desktop's own
// save and print dialogs (GTK), against the same five plays with the scripted dialogs. Each runs
// in a process of its own (forked before either opens a window), in a real SDL window on the X
// display, with SDL's sound (SDL_AUDIODRIVER=dummy unless set) and the scripted network, adverts
// and links. The real dialogs are answered from inside the process, from the calls they make to
// look after the game window while they are open: the save dialog accepts its file, the print
// dialog prints to a file, both in a home folder of the bench's own.
//
// Figures (MB are MiB, from /proc/self/status): the resident size at the end of each play and
// right after each play's save and print dialogs, the peak (VmHWM), and play 1's peak before its
// first dialog; the ratios are the real-dialog run's peak over the scripted-dialog run's peak, and
// each run's play 5 end over its play 1 end (growth).
//
// Needs an X display (xvfb-run -a); without one it is skipped. The plays run as fast as they go,
// each tick drawn in the window; SALON_WINDOW_MEMORY_REAL_SPEED=1 paces them as the game does.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <sys/wait.h>
#include <unistd.h>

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

// VmRSS or VmHWM of this process in MiB; 0 when it cannot be read.
double statusMb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(key);
    while (std::getline(status, line))
        if (line.compare(0, n, key) == 0 && line.size() > n && line[n] == ':')
            return std::strtod(line.c_str() + n + 1, nullptr) / 1024.0;
    return 0;
}
double rssMb() { return statusMb("VmRSS"); }
double peakMb() { return statusMb("VmHWM"); }

// The one top-level window of GTK of the given type that is on screen, if any.
template <typename IsOfType>
GtkWidget* shownWindow(IsOfType isOfType) {
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next)
        if (isOfType(w->data) && gtk_widget_get_mapped(GTK_WIDGET(w->data))) found = GTK_WIDGET(w->data);
    g_list_free(windows);
    return found;
}

// Picks the print-to-file printer in the print dialog's list, as a parent's click would.
bool pickPrintToFile(GtkWidget* widget) {
    if (GTK_IS_TREE_VIEW(widget)) {
        GtkTreeView* view = GTK_TREE_VIEW(widget);
        GtkTreeModel* model = gtk_tree_view_get_model(view);
        GtkTreeIter row;
        for (bool more = model && gtk_tree_model_get_iter_first(model, &row); more;
             more = gtk_tree_model_iter_next(model, &row)) {
            for (int col = 0; col < gtk_tree_model_get_n_columns(model); ++col) {
                if (!g_type_is_a(gtk_tree_model_get_column_type(model, col), G_TYPE_OBJECT)) continue;
                GObject* object = nullptr;
                gtk_tree_model_get(model, &row, col, &object, -1);
                GtkPrinter* printer = GTK_IS_PRINTER(object) ? GTK_PRINTER(object) : nullptr;
                bool toFile = printer && gtk_printer_is_virtual(printer) && gtk_printer_accepts_pdf(printer);
                if (object) g_object_unref(object);
                if (!toFile) continue;
                gtk_tree_selection_select_iter(gtk_tree_view_get_selection(view), &row);
                return true;
            }
        }
        return false;
    }
    bool picked = false;
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* c = children; c && !picked; c = c->next) picked = pickPrintToFile(GTK_WIDGET(c->data));
        g_list_free(children);
    }
    return picked;
}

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
// before the first one opens. The window keeper the game's window sets here is handed on to the
// dialogs inside, followed by `answer` (the real dialogs' answerer; nothing for scripted ones).
class MeasuredDialogs final : public platform::Dialogs {
public:
    MeasuredDialogs(platform::Dialogs& inner, std::function<void()> beforeSave, std::function<void()> beforePrint,
                    std::function<void()> answer)
        : inner_(inner), beforeSave_(std::move(beforeSave)), beforePrint_(std::move(beforePrint)),
          answer_(std::move(answer)) {
        inner_.setWhileOpen([this] {
            keepWindow();
            if (answer_) answer_();
        });
    }
    ~MeasuredDialogs() override { inner_.setWhileOpen({}); }

    platform::SaveOutcome saveFile(const std::string& suggestedName, const std::vector<uint8_t>& bytes) override {
        if (peakBeforeDialogs_ == 0) peakBeforeDialogs_ = peakMb();
        if (beforeSave_) beforeSave_();
        lastSave_ = inner_.saveFile(suggestedName, bytes);
        afterSave_.push_back(rssMb());
        return lastSave_;
    }
    bool print(const std::function<void(cairo_t*, double, double)>& drawPage) override {
        if (peakBeforeDialogs_ == 0) peakBeforeDialogs_ = peakMb();
        if (beforePrint_) beforePrint_();
        lastPrint_ = inner_.print(drawPage);
        afterPrint_.push_back(rssMb());
        return lastPrint_;
    }

    double peakBeforeDialogs() const { return peakBeforeDialogs_; }
    const std::vector<double>& afterSave() const { return afterSave_; }
    const std::vector<double>& afterPrint() const { return afterPrint_; }
    platform::SaveOutcome lastSave() const { return lastSave_; }
    bool lastPrint() const { return lastPrint_; }

private:
    platform::Dialogs& inner_;
    std::function<void()> beforeSave_, beforePrint_, answer_;
    double peakBeforeDialogs_ = 0;
    std::vector<double> afterSave_, afterPrint_;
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
// or an "error" figure when something did not run as it should.
Figures playFiveTimes(bool realDialogs) {
    Figures f;
    OwnHome home;
    if (!home.ok()) return {{"error", 1}};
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
    MeasuredDialogs dialogs(
        inner, [&] { answerer.expectSave(); }, [&] { answerer.expectPrint(); },
        [&] {
            if (realDialogs) answerer();
        });
    std::unique_ptr<platform::SdlAudio> audio = shell::openAudio();
    platform::Services services{*audio,          scripted.urls, dialogs,     scripted.http,
                                scripted.images, scripted.ads,  scripted.log};
    platform::Window window;
    shell::SalonGame game(services, platform::gameAssetsDir().string());
    shell::automation::HeadlessHost host(scripted);
    shell::automation::ScriptRunner runner(game, host, home.path() / "out");
    shell::WindowPresenter presenter(window, game);
    presenter.presentIfChanged(true);
    Uint32 nextTick = SDL_GetTicks();
    runner.setTickHook([&] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) window.handle(e);  // the script drives; the real mouse is ignored
        presenter.presentIfChanged();
        if (!realSpeed) return;
        nextTick += shell::kTickMs;
        Uint32 now = SDL_GetTicks();
        if (!SDL_TICKS_PASSED(now, nextTick)) SDL_Delay(nextTick - now);
    });
    runner.setEventHook([&] { presenter.presentIfChanged(); });

    const fs::path demo = platform::gameAssetsDir() / "demo" / "demo.txt";
    int printedToFile = 0;
    for (int play = 1; play <= kPlays; ++play) {
        std::ifstream script(demo);
        if (!script || runner.run(script, std::cerr) != shell::automation::kScriptDone) return {{"error", 2}};
        const std::string p = "play" + std::to_string(play) + "_";
        f[p + "end_MB"] = rssMb();
        if (dialogs.afterSave().size() != static_cast<size_t>(play) ||
            dialogs.afterPrint().size() != static_cast<size_t>(play))
            return {{"error", 3}};
        f[p + "after_save_MB"] = dialogs.afterSave().back();
        f[p + "after_print_MB"] = dialogs.afterPrint().back();
        if (realDialogs) {
            if (dialogs.lastSave() != platform::SaveOutcome::Saved || takeFile(home.pictures() / "quillaby.jpg") <= 0)
                return {{"error", 4}};
            const double pdf = takeFile(home.pictures() / platform::GtkDialogs::kPrintFileName);
            if (answerer.printedToFile() && (!dialogs.lastPrint() || pdf <= 0)) return {{"error", 5}};
            printedToFile += answerer.printedToFile() ? 1 : 0;
        }
    }
    f["peak_before_dialogs_MB"] = dialogs.peakBeforeDialogs();
    f["peak_MB"] = peakMb();
    if (realDialogs) f["printed_to_file"] = printedToFile;
    return f;
}

// Runs `playFiveTimes` in a child process of its own, so that each run's peak is its own; the
// child's figures come back through a pipe.
Figures inOwnProcess(bool realDialogs) {
    int fds[2];
    if (pipe(fds) != 0) return {{"error", 10}};
    std::cout.flush();
    std::cerr.flush();
    const pid_t pid = fork();
    if (pid < 0) return {{"error", 11}};
    if (pid == 0) {
        close(fds[0]);
        Figures f = playFiveTimes(realDialogs);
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
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {{"error", 12}};
    Figures f;
    std::istringstream in(text);
    std::string key;
    for (double value; in >> key >> value;) f[key] = value;
    return f.empty() ? Figures{{"error", 13}} : f;
}

void BM_WindowFivePlaysRealDialogs(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no X display: run under xvfb-run -a");
        return;
    }
    Figures scripted, real;
    for (auto _ : state) {
        scripted = inOwnProcess(false);
        real = inOwnProcess(true);
        if (scripted.count("error") || real.count("error")) {
            state.SkipWithError(scripted.count("error") ? "the run with the scripted dialogs failed"
                                                        : "the run with the real dialogs failed");
            return;
        }
    }
    for (const auto& [key, value] : real) state.counters[key] = value;
    for (const char* key : {"peak_MB", "peak_before_dialogs_MB", "play1_end_MB", "play5_end_MB"})
        state.counters[std::string("scripted_") + key] = scripted[key];
    state.counters["peak_vs_scripted"] = real["peak_MB"] / scripted["peak_MB"];
    state.counters["peak_vs_before_dialogs"] = real["peak_MB"] / real["peak_before_dialogs_MB"];
    state.counters["growth"] = real["play5_end_MB"] / real["play1_end_MB"];
    state.counters["scripted_growth"] = scripted["play5_end_MB"] / scripted["play1_end_MB"];
}
BENCHMARK(BM_WindowFivePlaysRealDialogs)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
