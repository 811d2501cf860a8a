#include "platform/pdf_page.h"

#include <cairo-pdf.h>

#include <cmath>

namespace platform {

double a4HeightForWidth(double widthPoints) { return widthPoints * 297.0 / 210.0; }

bool writeOnePagePdf(const std::string& path, double widthPoints, const DrawPage& drawPage) {
    // cairo refuses pages beyond its own limits; keep to a sane paper size.
    if (!(widthPoints > 0) || widthPoints > 14400 || path.empty()) return false;
    double height = a4HeightForWidth(widthPoints);
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), widthPoints, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_t* cr = cairo_create(surface);
    if (drawPage) {
        cairo_save(cr);
        drawPage(cr, widthPoints, height);
        cairo_restore(cr);
    }
    cairo_show_page(cr);
    bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    ok = ok && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace platform
