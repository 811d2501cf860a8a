// A cairo write function that appends what cairo writes (a script, an SVG page, a PNG) to a std::string
// given as the closure.
#pragma once

#include <cairo.h>

#include <string>

namespace platform {

inline cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace platform
