/*
 * Draws one A4-shaped page through cairo and streams the PDF bytes into the sink of
 * writeFileAtomically, whose callback reports whether the document came out whole.
 */
#include "platform/pdf_page.h"

#include <cairo-pdf.h>

#include <cmath>

#include "platform/file_io.h"

namespace platform {

double a4HeightForWidth(double widthPoints) { return widthPoints * 297.0 / 210.0; }

// The negated comparison also refuses NaN, which `widthPoints <= 0` would let through. An empty
// drawPage gives a blank page.
bool writeOnePagePdf(const std::string& path, double widthPoints, const DrawPage& drawPage) {
    // cairo refuses pages beyond its own limits; keep to a sane paper size.
    if (!(widthPoints > 0) || widthPoints > kMaxPageWidthPoints || path.empty()) return false;
    double height = a4HeightForWidth(widthPoints);
    return writeFileAtomically(path, [&](const ByteSink& sink) {
        cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
            [](void* closure, const unsigned char* data, unsigned int length) {
                // A refused write becomes a cairo error, which the status checks below pick up.
                return (*static_cast<const ByteSink*>(closure))(data, length) ? CAIRO_STATUS_SUCCESS
                                                                              : CAIRO_STATUS_WRITE_ERROR;
            },
            const_cast<ByteSink*>(&sink), widthPoints, height);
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
        // Read before cairo_destroy, as drawing errors are held by the context.
        bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
        cairo_destroy(cr);
        // Finishing writes out the rest of the document, so a failed write may show only in the
        // surface status afterwards.
        cairo_surface_finish(surface);
        ok = ok && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
        cairo_surface_destroy(surface);
        return ok;
    });
}

}  // namespace platform
