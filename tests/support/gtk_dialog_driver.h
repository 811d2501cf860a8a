// Drives the desktop's own GTK dialogs from inside the process, as a parent's clicks would: for
// the on-screen tests and the window game's memory benchmark.
#pragma once

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

// The one top-level window of GTK of the given type that is on screen, if any.
template <typename Test>
inline GtkWidget* shownWindow(Test isOfType) {
    GtkWidget* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next)
        if (isOfType(w->data) && gtk_widget_get_mapped(GTK_WIDGET(w->data))) found = GTK_WIDGET(w->data);
    g_list_free(windows);
    return found;
}

// Picks the print-to-file printer in the print dialog's list, as a parent's click would (it is
// never the default printer).
inline bool pickPrintToFile(GtkWidget* widget) {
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
                if (object && !printer) g_object_unref(object);
                if (printer) g_object_unref(printer);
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
