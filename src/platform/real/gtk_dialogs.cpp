#include "platform/real/gtk_dialogs.h"

#include <gtk/gtk.h>

#include <cstdlib>

#include "platform/file_io.h"

namespace platform {
namespace {

// Lets the dialog's window close on screen before the game goes on.
void drainEvents() {
    while (gtk_events_pending()) gtk_main_iteration();
}

const char* picturesFolder() {
    const char* pictures = g_get_user_special_dir(G_USER_DIRECTORY_PICTURES);
    return pictures && g_file_test(pictures, G_FILE_TEST_IS_DIR) ? pictures : g_get_home_dir();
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

void drawThePage(GtkPrintOperation*, GtkPrintContext* context, gint, gpointer user) {
    const auto& drawPage = *static_cast<const DrawPage*>(user);
    cairo_t* cr = gtk_print_context_get_cairo_context(context);
    if (drawPage) drawPage(cr, gtk_print_context_get_width(context), gtk_print_context_get_height(context));
}

}  // namespace

bool GtkDialogs::ready() {
    if (gtk_ == Gtk::Untried) {
        // GTK's OpenGL probe loads a software GL driver and LLVM (some 50 MB) that two dialogs
        // never use.
        setenv("GDK_GL", "disable", 0);
        gtk_ = gtk_init_check(nullptr, nullptr) ? Gtk::Ready : Gtk::Unavailable;
    }
    return gtk_ == Gtk::Ready;
}

bool GtkDialogs::saveFile(const std::string& suggestedName, const std::vector<uint8_t>& bytes) {
    if (!ready()) return false;
    GtkWidget* dialog = gtk_file_chooser_dialog_new("Save your picture", nullptr, GTK_FILE_CHOOSER_ACTION_SAVE,
                                                    "_Cancel", GTK_RESPONSE_CANCEL, "_Save", GTK_RESPONSE_ACCEPT,
                                                    nullptr);
    auto* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    gtk_file_chooser_set_current_folder(chooser, picturesFolder());
    gtk_file_chooser_set_current_name(chooser, suggestedName.c_str());
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);

    std::string path;
    if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
        if (gchar* name = gtk_file_chooser_get_filename(chooser)) {
            path = name;
            g_free(name);
        }
    }
    gtk_widget_destroy(dialog);
    drainEvents();
    return !path.empty() && writeFileAtomically(path, bytes);
}

bool GtkDialogs::print(const std::function<void(cairo_t*, double width, double height)>& drawPage) {
    if (!ready()) return false;
    GtkPrintOperation* op = gtk_print_operation_new();
    gtk_print_operation_set_n_pages(op, 1);
    // Points, from the printable area's top left: the page holds the backdrop at one point per
    // stage pixel.
    gtk_print_operation_set_unit(op, GTK_UNIT_POINTS);
    gtk_print_operation_set_use_full_page(op, FALSE);
    gtk_print_operation_set_job_name(op, "Quillaby Salon");
    DrawPage draw = drawPage;
    g_signal_connect(op, "draw-page", G_CALLBACK(drawThePage), &draw);

    GError* error = nullptr;
    GtkPrintOperationResult result =
        gtk_print_operation_run(op, GTK_PRINT_OPERATION_ACTION_PRINT_DIALOG, nullptr, &error);
    if (error) g_error_free(error);
    bool printed = result == GTK_PRINT_OPERATION_RESULT_APPLY;
    if (printed) waitUntilSent(op);
    g_object_unref(op);
    drainEvents();
    return printed;
}

}  // namespace platform
