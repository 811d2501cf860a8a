/*
 * Draws known shapes on cairo image surfaces and compares the two regions that `coverOf` reports
 * with the pixels themselves. The two are bounded from opposite sides: `ink` may be too large but
 * must not miss a touched pixel, while `opaque` may be too small but must not hold a pixel that
 * lets anything through. The tests only read a cover while its surface is alive and do not free
 * it.
 */
#include "engine/surface_cover.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>

namespace {

// Whether the pixel (x, y) lies in the region.
bool inside(const cairo_region_t* region, int x, int y) { return cairo_region_contains_point(region, x, y); }

// The stride counts bytes, so the row is found on the byte pointer before the cast, and `x` then
// steps in whole 32-bit pixels. The surface must be flushed first, or the data may lag behind the
// drawing.
uint32_t pixelOf(cairo_surface_t* s, int x, int y) {
    return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                             size_t(y) * cairo_image_surface_get_stride(s))[x];
}

// The rectangles of a cairo region do not overlap, so adding their areas counts each pixel once.
int64_t areaOf(const cairo_region_t* region) {
    int64_t area = 0;
    for (int i = 0; i < cairo_region_num_rectangles(region); ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(region, i, &r);
        area += int64_t(r.width) * r.height;
    }
    return area;
}

TEST(SurfaceCover, HoldsEveryInkedPixelAndOnlyOpaqueOnes) {
    struct Case {
        const char* shape;
        int w, h;
        std::function<void(cairo_t*)> draw;
        double opaqueShare;  // of the shape's opaque pixels, at least this much is found
    };
    const Case cases[] = {
        {"nothing", 40, 30, [](cairo_t*) {}, 0},
        {"a square on whole pixels", 120, 120,
         [](cairo_t* cr) {
             // The edges fall on pixel boundaries, so no edge pixel is partly covered: all 100 x
             // 100 = 10000 pixels are opaque, and a share of 1 demands every one.
             cairo_rectangle(cr, 10, 10, 100, 100);
             cairo_fill(cr);
         },
         1},
        {"a disc with soft edges", 150, 150,
         [](cairo_t* cr) {
             cairo_arc(cr, 75, 75, 70, 0, 2 * M_PI);
             cairo_fill(cr);
         },
         0.6},
        {"a ring with a clear middle", 150, 150,
         [](cairo_t* cr) {
             cairo_set_line_width(cr, 12);
             cairo_arc(cr, 75, 75, 60, 0, 2 * M_PI);
             cairo_stroke(cr);
         },
         0},
        {"a half-clear wash over all of it", 64, 64, [](cairo_t* cr) { cairo_paint_with_alpha(cr, 0.5); }, 0},
        {"a diagonal stroke", 200, 90,
         [](cairo_t* cr) {
             cairo_set_line_width(cr, 9);
             cairo_move_to(cr, 5, 5);
             cairo_line_to(cr, 195, 85);
             cairo_stroke(cr);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, c.w, c.h);
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, 0.9, 0.2, 0.4);
        c.draw(cr);
        cairo_destroy(cr);
        cairo_surface_flush(s);
        const engine::SurfaceCover* cover = engine::coverOf(s);
        ASSERT_NE(cover, nullptr);
        int64_t solid = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                uint32_t p = pixelOf(s, x, y);
                solid += (p >> 24) == 255;
                // ARGB32 colours are premultiplied, so a fully clear pixel is 0 as a whole and any
                // other value means ink.
                if (p != 0) {
                    ASSERT_TRUE(inside(cover->ink, x, y)) << x << "," << y;
                }
                if (inside(cover->opaque, x, y)) {
                    ASSERT_EQ(p >> 24, 255u) << x << "," << y;
                }
            }
        // A share of 0 always passes, leaving only the per-pixel checks above to judge that shape.
        EXPECT_GE(double(areaOf(cover->opaque)), c.opaqueShare * double(solid));
        // Asked again, the surface gives the same cover.
        EXPECT_EQ(engine::coverOf(s), cover);
        cairo_surface_destroy(s);
    }
}

TEST(SurfaceCover, OnlyImageSurfacesWithAlphaHaveOne) {
    cairo_surface_t* rgb = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 10, 10);
    EXPECT_EQ(engine::coverOf(rgb), nullptr);
    cairo_surface_destroy(rgb);
    // A surface without pixels still gets a cover, with both regions empty; null is kept for
    // surfaces that cannot have one.
    cairo_surface_t* empty = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
    const engine::SurfaceCover* cover = engine::coverOf(empty);
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cairo_region_is_empty(cover->ink));
    EXPECT_TRUE(cairo_region_is_empty(cover->opaque));
    cairo_surface_destroy(empty);
    EXPECT_EQ(engine::coverOf(nullptr), nullptr);
}

}  // namespace
