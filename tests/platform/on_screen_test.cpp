// The desktop's dialogs and the game window on a real X display without a window manager
// (tests/smoke/on_screen.sh runs these under Xvfb, one process each, and sets SALON_ON_SCREEN);
// anywhere else they are skipped, so that no dialog opens on a developer's own desktop.
#include <SDL.h>
#include <cairo.h>
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/real/gtk_dialogs.h"
#include "platform/sdl/window.h"
#include "support/gtk_dialog_driver.h"
#include "temp_dir.h"

// Last: Xlib's macros (None, Bool, Status) would clash with the headers above.
#include <SDL_syswm.h>
#include <X11/Xutil.h>

namespace {

namespace fs = std::filesystem;
using platform_test::TempDir;

bool onScreen() { return std::getenv("DISPLAY") && std::getenv("SALON_ON_SCREEN"); }

// A home of the test's own whose desktop names a Pictures folder (made or not).
class OwnHome {
public:
    explicit OwnHome(bool withPictures) {
        ::setenv("HOME", home_.path().c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", home_.file(".config").c_str(), 1);
        fs::create_directories(home_.path() / ".config");
        std::ofstream(home_.file(".config/user-dirs.dirs")) << "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n";
        if (withPictures) fs::create_directories(pictures());
        g_reload_user_special_dirs_cache();
    }
    fs::path home() const { return home_.path(); }
    fs::path pictures() const { return home_.path() / "Pictures"; }

private:
    TempDir home_;
};

GdkRectangle workAreaOf(GtkWidget* w) {
    GdkRectangle area{};
    GdkDisplay* display = gtk_widget_get_display(w);
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    if (!monitor) monitor = gdk_display_get_monitor(display, 0);
    gdk_monitor_get_workarea(monitor, &area);
    return area;
}

// Runs `act` on the dialog once it has been on screen for a few of the window keeper's calls.
struct OnceShown {
    int calls = 0, shownFor = 0;
    bool done = false;
    void operator()(GtkWidget* dialog, const std::function<void(GtkWidget*)>& act) {
        ++calls;
        if (done || !dialog) return;
        if (++shownFor < 10) return;  // a third of a second: sized, placed and drawn
        done = true;
        act(dialog);
    }
};

struct SaveSeen {
    std::string folder, name;
    int width = 0, height = 0;
    GdkRectangle area{};
};

SaveSeen lookAt(GtkWidget* dialog) {
    SaveSeen s;
    auto* chooser = GTK_FILE_CHOOSER(dialog);
    if (gchar* folder = gtk_file_chooser_get_current_folder(chooser)) {
        s.folder = folder;
        g_free(folder);
    }
    if (gchar* name = gtk_file_chooser_get_current_name(chooser)) {
        s.name = name;
        g_free(name);
    }
    gtk_window_get_size(GTK_WINDOW(dialog), &s.width, &s.height);
    s.area = workAreaOf(dialog);
    return s;
}

TEST(OnScreenDialogs, SaveOpensInPicturesOrHomeWithTheGamesNameFitsTheScreenAndSaysHowItEnded) {
    if (!onScreen()) GTEST_SKIP() << "runs under tests/smoke/on_screen.sh";
    const struct {
        const char* name;
        bool withPictures;
        bool accept;
        platform::SaveOutcome outcome;
    } cases[] = {
        {"saved to Pictures", true, true, platform::SaveOutcome::Saved},
        {"cancelled", true, false, platform::SaveOutcome::Cancelled},
        {"no Pictures folder: home", false, true, platform::SaveOutcome::Saved},
    };
    platform::GtkDialogs dialogs;
    OwnHome home(true);  // GLib reads the home folder once
    for (const auto& c : cases) {
        if (!c.withPictures) fs::remove_all(home.pictures());
        fs::remove(home.pictures() / "quillaby.jpg");
        const fs::path folder = c.withPictures ? home.pictures() : home.home();
        OnceShown once;
        SaveSeen seen;
        dialogs.setWhileOpen([&] {
            once(shownWindow([](gpointer w) { return GTK_IS_FILE_CHOOSER_DIALOG(w); }), [&](GtkWidget* dialog) {
                seen = lookAt(dialog);
                gtk_dialog_response(GTK_DIALOG(dialog), c.accept ? GTK_RESPONSE_ACCEPT : GTK_RESPONSE_CANCEL);
            });
        });
        EXPECT_EQ(dialogs.saveFile("quillaby.jpg", {'j', 'p', 'g'}), c.outcome) << c.name;
        EXPECT_TRUE(once.done) << c.name << ": the window keeper ran while the dialog was open";
        EXPECT_EQ(fs::path(seen.folder), folder) << c.name;
        EXPECT_EQ(seen.name, "quillaby.jpg") << c.name;
        EXPECT_GT(seen.area.height, 0) << c.name;
        EXPECT_LE(seen.width, seen.area.width) << c.name << ": the dialog's buttons are on screen";
        EXPECT_LE(seen.height, seen.area.height) << c.name << ": the dialog's buttons are on screen";
        EXPECT_EQ(fs::exists(folder / "quillaby.jpg"), c.accept) << c.name;
    }
}

TEST(OnScreenDialogs, PrintOffersNoPreviewAndPrintsToAFileBesideTheSavedPictures) {
    if (!onScreen()) GTEST_SKIP() << "runs under tests/smoke/on_screen.sh";
    OwnHome home(true);
    TempDir startedIn;
    fs::current_path(startedIn.path());
    platform::GtkDialogs dialogs;
    OnceShown once;
    bool previewOffered = true;
    std::string outputUri, printer;
    int waited = 0;
    dialogs.setWhileOpen([&] {
        GtkWidget* shown = shownWindow([](gpointer w) { return GTK_IS_PRINT_UNIX_DIALOG(w); });
        auto* pd = shown ? GTK_PRINT_UNIX_DIALOG(shown) : nullptr;
        // The printers are found in the background: wait (up to five seconds) for the file one.
        if (pd && !once.done && !pickPrintToFile(shown) && ++waited < 170) return;
        once(shown, [&](GtkWidget* dialog) {
            GtkWidget* preview = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_APPLY);
            previewOffered = preview && gtk_widget_get_visible(preview);
            GtkPrintSettings* settings = gtk_print_unix_dialog_get_settings(pd);
            if (const gchar* uri = gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_URI)) outputUri = uri;
            g_object_unref(settings);
            if (GtkPrinter* p = gtk_print_unix_dialog_get_selected_printer(pd)) printer = gtk_printer_get_name(p);
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
        });
    });
    bool drawn = false;
    bool printed = platform::PrintOutcome::Printed == dialogs.print([&](cairo_t* cr, double w, double h) {
        drawn = w > 0 && h > 0;
        cairo_rectangle(cr, 10, 10, 100, 100);
        cairo_fill(cr);
    });
    ASSERT_TRUE(once.done) << "the print dialog was seen";
    EXPECT_FALSE(previewOffered);
    gchar* expected = g_filename_to_uri((home.pictures() / "quillaby.pdf").c_str(), nullptr, nullptr);
    EXPECT_EQ(outputUri, expected);
    g_free(expected);
    // With the print-to-file printer (the only one without a print server), the page lands there.
    if (printer != "Print to File") GTEST_SKIP() << "printed to " << printer;
    EXPECT_TRUE(printed) << printer;
    EXPECT_TRUE(drawn) << printer;
    EXPECT_TRUE(fs::exists(home.pictures() / "quillaby.pdf")) << printer;
    EXPECT_EQ(startedIn.entries(), 0u) << "nothing written where the game was started";
}

// The colour on screen at a point of the game window, as the X server shows it.
uint32_t pixelOnScreen(SDL_Window* window, int x, int y) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
    XImage* image = XGetImage(info.info.x11.display, info.info.x11.window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0;
    uint32_t pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
}

// A dialog that covered the game window is moved aside while it is open: the part of the game
// it uncovers shows the game again, not what the dialog left there.
TEST(OnScreenDialogs, TheGameWindowIsDrawnAgainWhileADialogIsOpen) {
    if (!onScreen()) GTEST_SKIP() << "runs under tests/smoke/on_screen.sh";
    OwnHome home(true);
    constexpr uint32_t kStageColour = 0x3366CC;
    platform::Window window;
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, window.frameWidth(), window.frameHeight());
    cairo_t* cr = cairo_create(frame);
    cairo_set_source_rgb(cr, 0x33 / 255.0, 0x66 / 255.0, 0xCC / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    const Uint32 until = SDL_GetTicks() + 300;
    while (!SDL_TICKS_PASSED(SDL_GetTicks(), until)) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) window.handle(e);
        window.present(frame);
        SDL_Delay(10);
    }
    const int cx = window.frameWidth() / 2, cy = window.frameHeight() / 2;
    ASSERT_EQ(pixelOnScreen(window.sdlWindow(), cx, cy), kStageColour);

    platform::GtkDialogs dialogs;
    int calls = 0;
    uint32_t covered = 0, uncovered = 0;
    dialogs.setWhileOpen([&] {
        window.keepWhileAway();
        GtkWidget* dialog = shownWindow([](gpointer w) { return GTK_IS_FILE_CHOOSER_DIALOG(w); });
        if (!dialog) return;
        ++calls;
        if (calls == 10) {
            covered = pixelOnScreen(window.sdlWindow(), cx, cy);
            gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_NONE);
            gtk_window_move(GTK_WINDOW(dialog), 2000, 2000);  // off the screen
        }
        if (calls == 25) {
            uncovered = pixelOnScreen(window.sdlWindow(), cx, cy);
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
        }
    });
    EXPECT_EQ(dialogs.saveFile("quillaby.jpg", {'x'}), platform::SaveOutcome::Cancelled);
    cairo_surface_destroy(frame);
    EXPECT_NE(covered, kStageColour) << "the dialog covered the middle of the game";
    EXPECT_EQ(uncovered, kStageColour);
}

// Without a window manager no full-screen request is carried out: the window stays as it was,
// though SDL takes it for the whole screen. Either way the whole stage shows, letterboxed.
TEST(OnScreenWindow, FullScreenOnAndOffAlwaysShowsTheWholeStage) {
    if (!onScreen()) GTEST_SKIP() << "runs under tests/smoke/on_screen.sh";
    platform::Window window;
    auto settle = [&] {
        const Uint32 until = SDL_GetTicks() + 500;
        while (!SDL_TICKS_PASSED(SDL_GetTicks(), until)) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) window.handle(e);
            SDL_Delay(10);
        }
    };
    settle();
    const platform::StageMapping windowed = window.mapping();
    for (const char* step : {"full screen", "back", "full screen again", "back again"}) {
        window.toggleFullscreen();
        settle();
        const platform::StageMapping& m = window.mapping();
        EXPECT_EQ(m.frameWidth, windowed.frameWidth) << step;
        EXPECT_EQ(m.frameHeight, windowed.frameHeight) << step;
        EXPECT_EQ(m.offsetX, windowed.offsetX) << step;
        EXPECT_EQ(m.offsetY, windowed.offsetY) << step;
        EXPECT_TRUE(m.toStage(windowed.frameWidth - 1, windowed.frameHeight - 1))
            << step << ": the stage's corner shows";
    }
    EXPECT_EQ(windowed.frameWidth, 800);
}

}  // namespace
