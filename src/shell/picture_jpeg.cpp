/*
 * Compresses a Cairo image surface to JPEG bytes in memory through TurboJPEG; a null or failed
 * surface, an unsupported pixel format or a compressor error gives an empty vector.
 */
#include "shell/picture_jpeg.h"

#include <turbojpeg.h>

namespace shell {

namespace {

// Cairo's 32-bit pixels in memory order on this byte order (alpha or padding last).
int turboFormatOf(cairo_format_t format) {
    const bool little = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
    switch (format) {
        case CAIRO_FORMAT_RGB24: return little ? TJPF_BGRX : TJPF_XRGB;
        case CAIRO_FORMAT_ARGB32: return little ? TJPF_BGRA : TJPF_ARGB;  // opaque: premultiplied = straight
        default: return -1;
    }
}

}  // namespace

std::vector<uint8_t> encodeJpeg(cairo_surface_t* image, int quality) {
    if (!image || cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) return {};
    // Finishes pending drawing, so the pixels read below are complete.
    cairo_surface_flush(image);
    int format = turboFormatOf(cairo_image_surface_get_format(image));
    const unsigned char* pixels = cairo_image_surface_get_data(image);
    if (format < 0 || !pixels) return {};
    tjhandle tj = tjInitCompress();
    if (!tj) return {};
    // Starting from null lets TurboJPEG allocate the buffer, so tjFree must release it, after the
    // copy.
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // The stride is passed because Cairo may pad rows; 4:4:4 keeps colour at full resolution.
    int failed = tjCompress2(tj, pixels, cairo_image_surface_get_width(image), cairo_image_surface_get_stride(image),
                             cairo_image_surface_get_height(image), format, &jpeg, &size, TJSAMP_444, quality,
                             TJFLAG_ACCURATEDCT);
    std::vector<uint8_t> bytes;
    if (!failed && jpeg) bytes.assign(jpeg, jpeg + size);
    tjFree(jpeg);
    tjDestroy(tj);
    return bytes;
}

}  // namespace shell
