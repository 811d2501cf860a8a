#include "platform/real/gtk_dialogs.h"

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <algorithm>
#include <cstdlib>

#include "platform/file_io.h"

namespace platform {
namespace {

// How often the game window is looked after while a dialog is up: often enough that an
// uncovered window is drawn again before a parent notices.
constexpr guint kKeepWindowMs = 30;
// A dialog takes at most this share of the screen's free area, so its buttons are always in view.
constexpr double kMostOfTheScreen = 0.9;

// Lets the dialog's window close on screen before the game goes on.
void drainEvents() {
    while (gtk_events_pending()) gtk_main_iteration();
}

// The job goes to the printer from GTK's main loop, which only runs while we pump it: do so
// until it is sent (or half a minute has passed) rather than leave it stuck until the next dialog.
void waitUntilSent(GtkPrintOperation* op) {
    const gint64 deadline = g_get_monotonic_time() + 30 * G_USEC_PER_SEC;
    while (!gtk_print_operation_is_finished(op) && g_get_monotonic_time() < deadline) {
        if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(10000);
    }
}

using DrawPage = std::function<void(cairo_t*, double, double)>;

// The player sees "Not printed"; why is for whoever reads the game's messages.
void reportPrintFailure(const GError* error) {
    g_printerr("quillaby-salon: not printed: %s\n", error && error->message ? error->message : "the job was aborted");
}

void drawThePage(GtkPrintOperation*, GtkPrintContext* context, gint, gpointer user) {
    const auto& drawPage = *static_cast<const DrawPage*>(user);
    cairo_t* cr = gtk_print_context_get_cairo_context(context);
    if (drawPage) drawPage(cr, gtk_print_context_get_width(context), gtk_print_context_get_height(context));
}

// The free area of the screen the dialog opens on (without panels and docks).
GdkRectangle workArea(GtkWidget* dialog) {
    GdkRectangle area{0, 0, 0, 0};
    GdkDisplay* display = gtk_widget_get_display(dialog);
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    if (!monitor && gdk_display_get_n_monitors(display) > 0) monitor = gdk_display_get_monitor(display, 0);
    if (monitor) gdk_monitor_get_workarea(monitor, &area);
    return area;
}

// GTK sizes the file chooser from its own remembered size, which may be larger than a small
// screen: once it is on screen, it is made to fit.
void fitTheScreen(GtkWidget* dialog, gpointer) {
    GdkRectangle area = workArea(dialog);
    if (area.width <= 0 || area.height <= 0) return;
    int width = 0, height = 0;
    gtk_window_get_size(GTK_WINDOW(dialog), &width, &height);
    const int most = static_cast<int>(area.width * kMostOfTheScreen),
              mostHigh = static_cast<int>(area.height * kMostOfTheScreen);
    if (width <= most && height <= mostHigh) return;
    gtk_window_resize(GTK_WINDOW(dialog), std::min(width, most), std::min(height, mostHigh));
}

// The print dialog's preview would need a viewer of its own: it is not offered. GtkPrintOperation
// makes its dialog with the preview in; it is taken out before the dialog is first drawn.
gboolean leaveOutPreview(gpointer) {
    bool found = false;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next) {
        if (!GTK_IS_PRINT_UNIX_DIALOG(w->data)) continue;
        auto* dialog = GTK_PRINT_UNIX_DIALOG(w->data);
        auto caps = static_cast<GtkPrintCapabilities>(gtk_print_unix_dialog_get_manual_capabilities(dialog) &
                                                      ~GTK_PRINT_CAPABILITY_PREVIEW);
        gtk_print_unix_dialog_set_manual_capabilities(dialog, caps);
        found = true;
    }
    g_list_free(windows);
    return found ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
}

// Calls the dialogs' window keeper from GTK's main loop for as long as it lives.
class KeepWindowWhileOpen {
public:
    explicit KeepWindowWhileOpen(std::function<void()> keep) : keep_(std::move(keep)) {
        source_ = g_timeout_add(kKeepWindowMs, &KeepWindowWhileOpen::tick, this);
    }
    ~KeepWindowWhileOpen() {
        g_source_remove(source_);
        keep_();  // what came in since the last tick, up to the dialog's closing
    }
    KeepWindowWhileOpen(const KeepWindowWhileOpen&) = delete;
    KeepWindowWhileOpen& operator=(const KeepWindowWhileOpen&) = delete;

private:
    static gboolean tick(gpointer self) {
        static_cast<KeepWindowWhileOpen*>(self)->keep_();
        return G_SOURCE_CONTINUE;
    }
    std::function<void()> keep_;
    guint source_ = 0;
};

}  // namespace

const char* GtkDialogs::picturesFolder() {
    const char* pictures = g_get_user_special_dir(G_USER_DIRECTORY_PICTURES);
    return pictures && g_file_test(pictures, G_FILE_TEST_IS_DIR) ? pictures : g_get_home_dir();
}

bool GtkDialogs::ready() {
    if (gtk_ == Gtk::Untried) {
        // GTK's OpenGL probe loads a software GL driver and LLVM (some 50 MB) that two dialogs
        // never use.
        setenv("GDK_GL", "disable", 0);
        gtk_ = gtk_init_check(nullptr, nullptr) ? Gtk::Ready : Gtk::Unavailable;
    }
    return gtk_ == Gtk::Ready;
}

bool GtkDialogs::showError(const std::string& title, const std::string& message) {
    if (!ready()) return false;
    GtkWidget* dialog =
        gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_CLOSE, "%s", title.c_str());
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", message.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), "Quillaby Salon");
    gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
    drainEvents();
    return true;
}

SaveOutcome GtkDialogs::saveFile(const std::string& suggestedName, const std::vector<uint8_t>& bytes) {
    keepWindow();  // starting GTK takes a moment
    if (!ready()) return SaveOutcome::Cancelled;
    GtkWidget* dialog =
        gtk_file_chooser_dialog_new("Save your picture", nullptr, GTK_FILE_CHOOSER_ACTION_SAVE, "_Cancel",
                                    GTK_RESPONSE_CANCEL, "_Save", GTK_RESPONSE_ACCEPT, nullptr);
    auto* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    gtk_file_chooser_set_current_folder(chooser, picturesFolder());
    gtk_file_chooser_set_current_name(chooser, suggestedName.c_str());
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER_ALWAYS);
    g_signal_connect_after(dialog, "map", G_CALLBACK(fitTheScreen), nullptr);

    std::string path;
    {
        KeepWindowWhileOpen keeping([this] { keepWindow(); });
        if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
            if (gchar* name = gtk_file_chooser_get_filename(chooser)) {
                path = name;
                g_free(name);
            }
        }
        gtk_widget_destroy(dialog);
        drainEvents();
    }
    if (path.empty()) return SaveOutcome::Cancelled;
    return writeFileAtomically(path, bytes) ? SaveOutcome::Saved : SaveOutcome::Failed;
}

PrintOutcome GtkDialogs::print(const std::function<void(cairo_t*, double width, double height)>& drawPage) {
    keepWindow();
    if (!ready()) return PrintOutcome::Cancelled;
    GtkPrintOperation* op = gtk_print_operation_new();
    gtk_print_operation_set_n_pages(op, 1);
    // Points, from the printable area's top left: the page holds the backdrop at one point per
    // stage pixel.
    gtk_print_operation_set_unit(op, GTK_UNIT_POINTS);
    gtk_print_operation_set_use_full_page(op, FALSE);
    gtk_print_operation_set_job_name(op, "Quillaby Salon");
    // Printing to a file writes the page beside the saved pictures, not into the folder the game
    // happened to start in.
    GtkPrintSettings* settings = gtk_print_settings_new();
    gchar* pdf = g_build_filename(picturesFolder(), kPrintFileName, nullptr);
    if (gchar* uri = g_filename_to_uri(pdf, nullptr, nullptr)) {
        gtk_print_settings_set(settings, GTK_PRINT_SETTINGS_OUTPUT_URI, uri);
        g_free(uri);
    }
    g_free(pdf);
    gtk_print_operation_set_print_settings(op, settings);
    g_object_unref(settings);
    DrawPage draw = drawPage;
    g_signal_connect(op, "draw-page", G_CALLBACK(drawThePage), &draw);

    PrintOutcome outcome = PrintOutcome::Cancelled;
    {
        KeepWindowWhileOpen keeping([this] { keepWindow(); });
        guint preview = g_idle_add_full(G_PRIORITY_HIGH, leaveOutPreview, nullptr, nullptr);
        GError* error = nullptr;
        GtkPrintOperationResult result =
            gtk_print_operation_run(op, GTK_PRINT_OPERATION_ACTION_PRINT_DIALOG, nullptr, &error);
        if (GSource* s = g_main_context_find_source_by_id(nullptr, preview)) g_source_destroy(s);
        if (result == GTK_PRINT_OPERATION_RESULT_APPLY) {
            waitUntilSent(op);
            // A job can still fail after the dialog, while it is written or sent (a full disk).
            if (!error) gtk_print_operation_get_error(op, &error);
            const bool aborted = gtk_print_operation_get_status(op) == GTK_PRINT_STATUS_FINISHED_ABORTED;
            outcome = error || aborted ? PrintOutcome::Failed : PrintOutcome::Printed;
        } else if (result == GTK_PRINT_OPERATION_RESULT_ERROR) {
            outcome = PrintOutcome::Failed;
        }
        if (outcome == PrintOutcome::Failed) reportPrintFailure(error);
        if (error) g_error_free(error);
        g_object_unref(op);
        drainEvents();
    }
    return outcome;
}

}  // namespace platform
