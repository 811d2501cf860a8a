// Defensive decoding of downloaded pictures: the bytes come from a server we do not control.
#include <cairo.h>
#include <turbojpeg.h>

#include <cstring>
#include <string>

#include "platform/services.h"

namespace platform {
namespace {

constexpr size_t kMaxImageBytes = 8u * 1024u * 1024u;

bool hasPrefix(const std::string& bytes, const unsigned char* magic, size_t n) {
    return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
}

bool isPng(const std::string& bytes) {
    static const unsigned char magic[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return hasPrefix(bytes, magic, sizeof magic);
}

bool isJpeg(const std::string& bytes) {
    static const unsigned char magic[] = {0xff, 0xd8, 0xff};
    return hasPrefix(bytes, magic, sizeof magic);
}

uint32_t bigEndian32(const std::string& bytes, size_t at) {
    auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

bool withinLimits(long width, long height, int maxWidth, int maxHeight) {
    return width > 0 && height > 0 && width <= maxWidth && height <= maxHeight;
}

struct PngReader {
    const std::string* bytes;
    size_t at = 0;
};

cairo_status_t readPng(void* closure, unsigned char* data, unsigned int length) {
    auto* r = static_cast<PngReader*>(closure);
    if (r->bytes->size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r->bytes->data() + r->at, length);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
}

// cairo hands back RGB24 or A8 for some PNGs; the game always gets ARGB32.
cairo_surface_t* asArgb32(cairo_surface_t* image) {
    if (cairo_image_surface_get_format(image) == CAIRO_FORMAT_ARGB32) return image;
    int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(out);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(image);
    if (cairo_surface_status(out) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(out);
        return nullptr;
    }
    cairo_surface_flush(out);
    return out;
}

// Every chunk, up to IEND, lies within the bytes. libpng allocates a chunk's declared length
// before reading it, so a few hundred bytes claiming a 2 GB text chunk would cost 2 GB.
bool chunksFit(const std::string& bytes) {
    size_t at = 8;
    while (bytes.size() - at >= 12) {
        uint32_t length = bigEndian32(bytes, at);
        if (length > 0x7fffffffu || length > bytes.size() - at - 12) return false;
        if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) return true;
        at += 12 + size_t(length);
    }
    return false;
}

cairo_surface_t* decodePng(const std::string& bytes, int maxWidth, int maxHeight) {
    // The IHDR chunk must come first: its size is read before cairo allocates anything.
    static const char ihdr[] = "IHDR";
    if (bytes.size() < 33 || std::memcmp(bytes.data() + 12, ihdr, 4) != 0) return nullptr;
    if (!withinLimits(bigEndian32(bytes, 16), bigEndian32(bytes, 20), maxWidth, maxHeight)) return nullptr;
    if (!chunksFit(bytes)) return nullptr;

    PngReader reader{&bytes};
    cairo_surface_t* image = cairo_image_surface_create_from_png_stream(readPng, &reader);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return nullptr;
    }
    return asArgb32(image);
}

cairo_surface_t* decodeJpeg(const std::string& bytes, int maxWidth, int maxHeight) {
    tjhandle tj = tjInitDecompress();
    if (!tj) return nullptr;
    auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    auto size = static_cast<unsigned long>(bytes.size());
    int width = 0, height = 0, subsamp = 0, colorspace = 0;
    cairo_surface_t* image = nullptr;
    if (tjDecompressHeader3(tj, data, size, &width, &height, &subsamp, &colorspace) == 0 &&
        withinLimits(width, height, maxWidth, maxHeight)) {
        image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
            cairo_surface_flush(image);
            // BGRA bytes are cairo's ARGB32 on little-endian machines; the alpha comes out opaque.
            int failed = tjDecompress2(tj, data, size, cairo_image_surface_get_data(image), width,
                                       cairo_image_surface_get_stride(image), height, TJPF_BGRA, TJFLAG_ACCURATEDCT);
            // A warning (a truncated file, say) also fails: half a picture is a corrupt one.
            if (failed) {
                cairo_surface_destroy(image);
                image = nullptr;
            } else {
                cairo_surface_mark_dirty(image);
            }
        } else {
            cairo_surface_destroy(image);
            image = nullptr;
        }
    }
    tjDestroy(tj);
    return image;
}

}  // namespace

cairo_surface_t* decodeImage(const std::string& bytes, int maxWidth, int maxHeight) {
    if (bytes.empty() || bytes.size() > kMaxImageBytes) return nullptr;
    if (isPng(bytes)) return decodePng(bytes, maxWidth, maxHeight);
    if (isJpeg(bytes)) return decodeJpeg(bytes, maxWidth, maxHeight);
    return nullptr;
}

}  // namespace platform
