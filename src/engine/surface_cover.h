// Which pixels of a finished image surface can change what lies under it (its ink) and which
// hide it wholly (its opaque part), as regions of whole pixels in the surface's own pixels.
// Painted over with OVER, a pixel outside the ink leaves the frame as it was, and a pixel under
// a later opaque part ends as that part, whatever was painted there before: the frame can
// skip both and stay the same pixel for pixel.
#pragma once

#include <cairo.h>

namespace engine {

struct SurfaceCover {
    cairo_region_t* ink = nullptr;     // every pixel that is not fully transparent lies inside
    cairo_region_t* opaque = nullptr;  // every pixel inside has alpha 255
};

// The cover of an ARGB32 image surface, worked out on first use and kept on the surface, so the
// surface must not be drawn into afterwards (art rasters and cached looks never are). Null for
// surfaces of other kinds.
const SurfaceCover* coverOf(cairo_surface_t* surface);

}  // namespace engine
