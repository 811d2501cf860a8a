// Defensive decoding of downloaded pictures: the bytes come from a server we do not control.
// Besides the byte and pixel caps, the work of a decode is bounded: a picture's cost may grow
// with its pixels, never with how its bytes repeat (scans of a progressive JPEG, PNG chunks).
#include <cairo.h>
#include <turbojpeg.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/services.h"

namespace platform {
namespace {

constexpr size_t kMaxImageBytes = 8u * 1024u * 1024u;
// Encoders write about ten scans (libjpeg's progressive set has ten for colour, at most three
// times that for odd ones); each scan costs a pass over every block of the picture, and a
// file of tiny repeated scans once kept a decoder busy for a minute.
constexpr int kMaxJpegScans = 64;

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

// `image` (whose reference it takes) painted into a new ARGB32 surface of w × h pixels, stretched
// to fill it through `filter`; null when out of memory.
cairo_surface_t* repaintedArgb32(cairo_surface_t* image, int w, int h, cairo_filter_t filter) {
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(out);
    cairo_scale(cr, double(w) / cairo_image_surface_get_width(image),
                double(h) / cairo_image_surface_get_height(image));
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), filter);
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

// cairo hands back RGB24 or A8 for some PNGs; the game always gets ARGB32.
cairo_surface_t* asArgb32(cairo_surface_t* image) {
    if (cairo_image_surface_get_format(image) == CAIRO_FORMAT_ARGB32) return image;
    return repaintedArgb32(image, cairo_image_surface_get_width(image), cairo_image_surface_get_height(image),
                           CAIRO_FILTER_GOOD);
}

uint32_t crc32Of(const char* data, size_t n, uint32_t crc = 0xffffffffu) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ static_cast<unsigned char>(data[i])) & 0xff] ^ (crc >> 8);
    return crc;
}

void appendBigEndian32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
}

void appendChunk(std::string& out, const char* type, const std::string& data) {
    appendBigEndian32(out, static_cast<uint32_t>(data.size()));
    std::string typed = type + data;
    out += typed;
    appendBigEndian32(out, crc32Of(typed.data(), typed.size()) ^ 0xffffffffu);
}

// The bytes of filtered rows a PNG's picture data inflates to; 0 for a header libpng refuses.
uint64_t inflatedPictureSize(const std::string& header) {
    if (header.size() != 13) return 0;
    uint64_t width = bigEndian32(header, 0), height = bigEndian32(header, 4);
    int depth = static_cast<unsigned char>(header[8]), colour = static_cast<unsigned char>(header[9]);
    int interlace = static_cast<unsigned char>(header[12]);
    int channels = colour == 0 ? 1 : colour == 2 ? 3 : colour == 3 ? 1 : colour == 4 ? 2 : colour == 6 ? 4 : 0;
    bool depthFits = colour == 0   ? (depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16)
                     : colour == 3 ? (depth == 1 || depth == 2 || depth == 4 || depth == 8)
                                   : (depth == 8 || depth == 16);
    if (!channels || !depthFits || interlace > 1) return 0;
    uint64_t bitsPerPixel = uint64_t(channels) * uint64_t(depth);
    auto rows = [&](uint64_t w, uint64_t h) { return w && h ? h * (1 + (w * bitsPerPixel + 7) / 8) : 0; };
    if (!interlace) return rows(width, height);
    // Adam7: seven reduced pictures, each with its own filter bytes.
    static const int start[7][2] = {{0, 0}, {4, 0}, {0, 4}, {2, 0}, {0, 2}, {1, 0}, {0, 1}};
    static const int step[7][2] = {{8, 8}, {8, 8}, {4, 8}, {4, 4}, {2, 4}, {2, 2}, {1, 2}};
    uint64_t total = 0;
    for (int pass = 0; pass < 7; ++pass) {
        uint64_t w = (width + step[pass][0] - 1 - start[pass][0]) / step[pass][0];
        uint64_t h = (height + step[pass][1] - 1 - start[pass][1]) / step[pass][1];
        if (width > uint64_t(start[pass][0]) && height > uint64_t(start[pass][1])) total += rows(w, h);
    }
    return total;
}

// Whether the picture data inflates to exactly the rows of the picture. libpng goes on
// inflating whatever follows the last row before it gives up on it, so a few kilobytes of
// extra data, which inflate a thousandfold, would cost seconds; this pass costs what the rows
// cost and stops at the first byte too many.
bool inflatesToExactly(const std::string& data, uint64_t size) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    std::array<Bytef, 64 * 1024> scratch;
    int ret = Z_OK;
    while (ret == Z_OK && z.total_out <= size) {
        z.next_out = scratch.data();
        z.avail_out = static_cast<uInt>(std::min<uint64_t>(scratch.size(), size + 1 - z.total_out));
        ret = inflate(&z, Z_NO_FLUSH);
        if (ret == Z_BUF_ERROR && z.avail_in == 0) break;  // the data ends before the stream does
    }
    bool exact = ret == Z_STREAM_END && z.total_out == size;
    inflateEnd(&z);
    return exact;
}

// The PNG as the game needs it: the header, palette, transparency, all picture data in one IDAT
// chunk, and the end; every chunk checked to lie within the bytes and to match its checksum.
// Everything else is dropped unread. libpng allocates a chunk's declared length before reading
// it (a few hundred bytes claiming a 2 GB text chunk would cost 2 GB), inflates compressed text
// and profiles it does not need, and works per chunk: a file of a million tiny chunks costs a
// million passes through its chunk reader. Empty when the file is damaged.
std::string essentialPng(const std::string& bytes) {
    std::string header, palette, transparency, data;
    size_t at = 8;
    while (bytes.size() - at >= 12) {
        uint32_t length = bigEndian32(bytes, at);
        if (length > bytes.size() - at - 12) return {};
        const char* type = bytes.data() + at + 4;
        if (bigEndian32(bytes, at + 8 + length) != (crc32Of(type, 4 + size_t(length)) ^ 0xffffffffu)) {
            // A damaged ancillary chunk is skipped, as libpng would; a damaged critical one is fatal.
            if (!(type[0] & 0x20)) return {};
            at += 12 + size_t(length);
            continue;
        }
        std::string chunk(type + 4, length);
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (at != 8) return {};
            header = std::move(chunk);
        } else if (std::memcmp(type, "PLTE", 4) == 0) {
            palette = std::move(chunk);
        } else if (std::memcmp(type, "tRNS", 4) == 0) {
            transparency = std::move(chunk);
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            data += chunk;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            if (header.empty() || data.empty()) return {};
            uint64_t rows = inflatedPictureSize(header);
            if (!rows || !inflatesToExactly(data, rows)) return {};
            std::string out = bytes.substr(0, 8);
            appendChunk(out, "IHDR", header);
            if (!palette.empty()) appendChunk(out, "PLTE", palette);
            if (!transparency.empty()) appendChunk(out, "tRNS", transparency);
            appendChunk(out, "IDAT", data);
            appendChunk(out, "IEND", {});
            return out;
        } else if (!(type[0] & 0x20)) {
            return {};  // a critical chunk the game does not know
        }
        at += 12 + size_t(length);
    }
    return {};
}

cairo_surface_t* decodePng(const std::string& bytes, int maxWidth, int maxHeight) {
    // The IHDR chunk must come first: its size is read before cairo allocates anything.
    static const char ihdr[] = "IHDR";
    if (bytes.size() < 33 || std::memcmp(bytes.data() + 12, ihdr, 4) != 0) return nullptr;
    if (!withinLimits(bigEndian32(bytes, 16), bigEndian32(bytes, 20), maxWidth, maxHeight)) return nullptr;
    std::string essential = essentialPng(bytes);
    if (essential.empty()) return nullptr;

    PngReader reader{&essential};
    cairo_surface_t* image = cairo_image_surface_create_from_png_stream(readPng, &reader);
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return nullptr;
    }
    return asArgb32(image);
}

// The number of scans in a JPEG, found by walking its markers; -1 when they cannot be walked.
int jpegScans(const std::string& bytes) {
    auto at = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    size_t i = 2;  // after SOI
    int scans = 0;
    bool inScan = false;
    while (i < bytes.size()) {
        if (at(i) != 0xff) {
            if (!inScan) return -1;
            ++i;  // entropy-coded data
            continue;
        }
        while (i < bytes.size() && at(i) == 0xff) ++i;  // fill bytes
        if (i >= bytes.size()) return -1;
        unsigned char marker = at(i++);
        if (inScan && (marker == 0x00 || (marker >= 0xd0 && marker <= 0xd7))) continue;  // stuffed byte, restart
        if (marker == 0xd9) return scans;                                                // EOI
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) return -1;
        if (bytes.size() - i < 2) return -1;
        size_t length = size_t(at(i)) << 8 | at(i + 1);
        if (length < 2 || length > bytes.size() - i) return -1;
        i += length;
        inScan = marker == 0xda;
        if (inScan && ++scans > kMaxJpegScans) return scans;
    }
    return -1;
}

cairo_surface_t* decodeJpeg(const std::string& bytes, int maxWidth, int maxHeight) {
    tjhandle tj = tjInitDecompress();
    if (!tj) return nullptr;
    auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    auto size = static_cast<unsigned long>(bytes.size());
    int width = 0, height = 0, subsamp = 0, colorspace = 0;
    cairo_surface_t* image = nullptr;
    int scans = jpegScans(bytes);
    if (tjDecompressHeader3(tj, data, size, &width, &height, &subsamp, &colorspace) == 0 &&
        withinLimits(width, height, maxWidth, maxHeight) && scans > 0 && scans <= kMaxJpegScans) {
        image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
            cairo_surface_flush(image);
            // BGRA bytes are cairo's ARGB32 on little-endian machines; the alpha comes out opaque.
            // A warning (a truncated file, say) also fails: half a picture is a corrupt one. So the
            // decoder stops at the first warning instead of decoding on to the end, and at its
            // own scan limit should the count above ever miss one.
            int failed = tjDecompress2(tj, data, size, cairo_image_surface_get_data(image), width,
                                       cairo_image_surface_get_stride(image), height, TJPF_BGRA,
                                       TJFLAG_ACCURATEDCT | TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS);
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

cairo_surface_t* shrinkToFit(cairo_surface_t* image, ImageLoader::Fit fit) {
    if (!image || fit.width <= 0 || fit.height <= 0) return image;
    int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    double scale = std::min({1.0, double(fit.width) / w, double(fit.height) / h});
    if (scale >= 1.0) return image;
    int fw = std::max(1, int(std::lround(w * scale))), fh = std::max(1, int(std::lround(h * scale)));
    // GOOD averages every source pixel under each target one: no shimmer from skipped pixels.
    return repaintedArgb32(image, fw, fh, CAIRO_FILTER_GOOD);
}

cairo_surface_t* decodePicture(const std::string& bytes, ImageLoader::Fit fit) {
    return shrinkToFit(decodeImage(bytes), fit);
}

}  // namespace platform
