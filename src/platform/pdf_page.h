// One-page PDF output, for the headless print dialog.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>

namespace platform {

using DrawPage = std::function<void(cairo_t*, double width, double height)>;

// The widest page cairo's PDF writer takes, in points (200 inches).
constexpr double kMaxPageWidthPoints = 14400;

// The height of an A4-shaped page of the given width, in points.
double a4HeightForWidth(double widthPoints);

// Writes a one-page PDF of widthPoints × a4HeightForWidth(widthPoints) to `path`, the page drawn
// by `drawPage`. Written beside `path` and renamed over it, as the saved picture is: a full disk
// leaves the old file as it was. False when the width is not positive or the file cannot be
// written.
bool writeOnePagePdf(const std::string& path, double widthPoints, const DrawPage& drawPage);

}  // namespace platform
