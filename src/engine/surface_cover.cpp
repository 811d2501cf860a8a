#include "engine/surface_cover.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

// Rows are taken in bands: finer bands follow a shape more closely but cost a composite each.
constexpr int kBandRows = 32;

cairo_user_data_key_t kCoverKey;

void destroyCover(void* data) {
    auto* c = static_cast<SurfaceCover*>(data);
    cairo_region_destroy(c->ink);
    cairo_region_destroy(c->opaque);
    delete c;
}

void addSpan(cairo_region_t* region, int left, int right, int top, int rows) {
    if (right <= left) return;
    cairo_rectangle_int_t r{left, top, right - left, rows};
    cairo_region_union_rectangle(region, &r);
}

// Each row's span of columns that hold ink, and its longest run of opaque pixels.
struct RowSpans {
    int inkLeft, inkRight, solidLeft, solidRight;
};

RowSpans measureRow(const uint32_t* row, int w) {
    RowSpans r{w, 0, 0, 0};
    for (int x = 0; x < w;) {
        if (row[x] != 0) {
            r.inkLeft = std::min(r.inkLeft, x);
            r.inkRight = x + 1;
        }
        if ((row[x] >> 24) != 255) {
            ++x;
            continue;
        }
        int start = x;
        while (x < w && (row[x] >> 24) == 255) ++x;
        r.inkLeft = std::min(r.inkLeft, start);
        r.inkRight = x;
        if (x - start > r.solidRight - r.solidLeft) r.solidLeft = start, r.solidRight = x;
    }
    return r;
}

SurfaceCover* measure(cairo_surface_t* s) {
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const uint8_t* data = cairo_image_surface_get_data(s);
    auto* cover = new SurfaceCover{cairo_region_create(), cairo_region_create()};
    if (!data || w <= 0) return cover;
    std::vector<RowSpans> rows(size_t(std::max(h, 0)));
    for (int y = 0; y < h; ++y)
        rows[size_t(y)] = measureRow(reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride)), w);
    // Ink: bands of fixed height, each as wide as its widest row.
    for (int top = 0; top < h; top += kBandRows) {
        int left = w, right = 0, n = std::min(kBandRows, h - top);
        for (int y = top; y < top + n; ++y)
            left = std::min(left, rows[size_t(y)].inkLeft), right = std::max(right, rows[size_t(y)].inkRight);
        addSpan(cover->ink, left, right, top, n);
    }
    // Opaque: runs of rows whose opaque spans overlap, each as narrow as their overlap; a band
    // ends where the overlap would lose a quarter of its width, so a round shape keeps most of
    // its middle.
    for (int y = 0; y < h;) {
        int left = rows[size_t(y)].solidLeft, right = rows[size_t(y)].solidRight, top = y++;
        if (right <= left) continue;
        while (y < h && y - top < kBandRows) {
            int l = std::max(left, rows[size_t(y)].solidLeft), r = std::min(right, rows[size_t(y)].solidRight);
            if (4 * (r - l) < 3 * (right - left)) break;
            left = l, right = r, ++y;
        }
        addSpan(cover->opaque, left, right, top, y - top);
    }
    return cover;
}

}  // namespace

const SurfaceCover* coverOf(cairo_surface_t* surface) {
    if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        return nullptr;
    if (void* d = cairo_surface_get_user_data(surface, &kCoverKey)) return static_cast<SurfaceCover*>(d);
    SurfaceCover* cover = measure(surface);
    if (cairo_surface_set_user_data(surface, &kCoverKey, cover, destroyCover) != CAIRO_STATUS_SUCCESS) {
        destroyCover(cover);
        return nullptr;
    }
    return cover;
}

}  // namespace engine
