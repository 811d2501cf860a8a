// The game's pictures as JPEG bytes: what the finish saves and the look-book keeps.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace shell {

// Encodes an opaque image surface at the given quality (1-100) with full colour resolution
// (4:4:4), so the client's thin coloured strands keep their colour. Empty when it cannot.
std::vector<uint8_t> encodeJpeg(cairo_surface_t* image, int quality);

}  // namespace shell
