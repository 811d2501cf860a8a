// libFuzzer target: image bytes from the network decode to a bounded surface or to nothing.
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/services.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (cairo_surface_t* s = platform::decodeImage(bytes, 512, 512)) {
        if (cairo_image_surface_get_width(s) > 512 || cairo_image_surface_get_height(s) > 512) __builtin_trap();
        cairo_surface_destroy(s);
    }
    return 0;
}
