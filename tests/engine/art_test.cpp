#include "engine/art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine_fixture.h"
#include "platform/temp_dir.h"

namespace {

using enginetest::World;

class ArtStoreTest : public World {};

TEST_F(ArtStoreTest, CheckNamesUnreadableFilesAndMissingElements) {
    std::ofstream(dir_ / "broken.svg") << "<svg this is not";
    engine::ArtItem good = engine::svg("shapes.svg", "square"), noId = engine::svg("shapes.svg", "triangle"),
                    noFile = engine::svg("missing.svg", "x"), bad = engine::svg("broken.svg", "x");
    auto problems = art_->check({&good, &noId, &noFile, &bad, &noFile});
    EXPECT_EQ(problems, (std::vector<std::string>{"assets/art/shapes.svg: no element #triangle",
                                                  "assets/art/missing.svg: cannot be read",
                                                  "assets/art/broken.svg: cannot be read"}));
    EXPECT_TRUE(art_->check({&good}).empty());
}

TEST_F(ArtStoreTest, SvgElementsKeepTheirPlaceInTheDocument) {
    engine::Rect square = art_->bounds(engine::SvgArt{"shapes.svg", "square"});
    EXPECT_NEAR(square.x, 0, 0.5);
    EXPECT_NEAR(square.w, 100, 0.5);
    engine::Rect dot = art_->bounds(engine::SvgArt{"shapes.svg", "dot"});
    EXPECT_NEAR(dot.x, -50, 0.5);  // left of the document's origin: the viewBox reaches there
    EXPECT_NEAR(dot.h, 100, 0.5);
    EXPECT_TRUE(art_->bounds(engine::SvgArt{"missing.svg", "x"}).empty());
}

TEST_F(ArtStoreTest, CoverFollowsTheDrawnShapeNotTheBox) {
    engine::SvgArt ring{"shapes.svg", "ring"};
    EXPECT_TRUE(art_->covers(ring, {45, 0}));
    EXPECT_FALSE(art_->covers(ring, {0, 0}));    // the hole
    EXPECT_FALSE(art_->covers(ring, {48, 48}));  // inside the box, outside the ring
}

TEST_F(ArtStoreTest, RastersAreCachedPerQuantisedScale) {
    engine::SvgArt dot{"shapes.svg", "dot"};
    const engine::Raster& a = art_->raster(dot, 2.0);
    const engine::Raster& b = art_->raster(dot, 2.001);
    EXPECT_EQ(&a, &b);
    EXPECT_DOUBLE_EQ(a.scale, 2.0);
    EXPECT_GE(cairo_image_surface_get_width(a.surface), 200);
    EXPECT_LE(a.origin.x, -50);
    size_t n = art_->cachedRasterCount();
    art_->raster(dot, 3.0);
    EXPECT_EQ(art_->cachedRasterCount(), n + 1);
    // The raster's pixel at the circle's centre is the fill colour.
    const engine::Raster& r = art_->raster(dot, 1.0);
    uint32_t centre = enginetest::pixelAt(r.surface, int(-r.origin.x), int(-r.origin.y));
    EXPECT_EQ(centre, 0xFF00FF00u);
}

TEST_F(ArtStoreTest, RastersUnusedSinceAMarkAreGivenBackAndMadeAgainWhenDrawn) {
    engine::SvgArt dot{"shapes.svg", "dot"}, square{"shapes.svg", "square"}, ring{"shapes.svg", "ring"};
    art_->raster(dot, 1.0);
    art_->raster(square, 1.0);
    uint64_t mark = art_->useMark();  // a scene is entered: it draws the square and the ring
    art_->raster(square, 1.0);
    art_->raster(ring, 1.0);
    art_->dropRastersUnusedSince(mark);
    EXPECT_EQ(art_->cachedRasterCount(), 2u);  // the dot went
    const engine::Raster& again = art_->raster(dot, 1.0);
    EXPECT_EQ(enginetest::pixelAt(again.surface, int(-again.origin.x), int(-again.origin.y)), 0xFF00FF00u);
    art_->dropRastersUnusedSince(art_->useMark());
    EXPECT_EQ(art_->cachedRasterCount(), 0u);
}

TEST(RasterBudget, FollowsTheStagesPixelsWithinTheDevicesMemory) {
    struct Case {
        double scale, memoryGiB;
        double lowMB, highMB;
    } cases[] = {
        {1, 0, 48, 64},        // a desktop window at the stage's size: the floor
        {2.56, 0, 110, 140},   // a tablet at pixel ratio 2: ten stage frames of 2048 x 1536
        {2.56, 8, 110, 140},   // plenty of memory changes nothing
        {2.56, 1, 60, 70},     // a 1 GiB device keeps a sixteenth of it
        {2.56, 0.25, 48, 52},  // never below the floor
        {0, 0, 48, 64},        // no scale known: the stage's own
    };
    for (const Case& c : cases) {
        double mb = double(engine::rasterBudgetFor(c.scale, c.memoryGiB)) / double(1 << 20);
        EXPECT_GE(mb, c.lowMB) << c.scale << " " << c.memoryGiB;
        EXPECT_LE(mb, c.highMB) << c.scale << " " << c.memoryGiB;
    }
    EXPECT_GT(engine::rasterBudgetFor(3, 0), engine::rasterBudgetFor(2.56, 0));
}

// Two items drawn on every frame that do not fit the budget together: both stay, over budget,
// instead of each pushing the other out and being made again on every frame.
TEST_F(ArtStoreTest, ArtOfOneFrameThatDoesNotFitIsKeptOverBudgetNotMadeAgainEachFrame) {
    engine::SvgArt dot{"shapes.svg", "dot"}, square{"shapes.svg", "square"}, ring{"shapes.svg", "ring"};
    art_->raster(dot, 4.0);
    size_t one = art_->cachedRasterBytes();
    art_->clearRasters();
    art_->setRasterBudget(one + one / 2);
    uint64_t before = art_->rasterisations();
    for (int frame = 0; frame < 3; ++frame) {
        art_->beginFrame();
        art_->raster(dot, 4.0);
        art_->raster(square, 4.0);
    }
    EXPECT_EQ(art_->rasterisations() - before, 2u);
    EXPECT_EQ(art_->cachedRasterCount(), 2u);
    // Later frames draw other art: what was drawn two frames before may go to make room.
    art_->beginFrame();
    art_->raster(ring, 4.0);
    art_->beginFrame();
    art_->raster(ring, 4.0);
    art_->raster(dot, 2.0);
    EXPECT_LE(art_->cachedRasterBytes(), art_->rasterBudget());
    EXPECT_EQ(art_->cachedRasterCount(), 2u);
}

TEST_F(ArtStoreTest, TextIsLaidOutInItsBoxWithTheBundledFont) {
    engine::TextArt t;
    t.text = "Tap the steamer!";
    t.x = 10;
    t.y = 20;
    t.width = 400;
    t.size = 30;
    t.align = engine::TextAlign::Left;
    engine::Rect b = art_->bounds(t);
    EXPECT_NEAR(b.x, 10, 3);
    EXPECT_NEAR(b.y, 20, 3);
    EXPECT_GT(b.w, 150);
    EXPECT_LT(b.w, 400);
    EXPECT_GT(b.h, 25);
    EXPECT_TRUE(art_->covers(t, {b.x + 1, b.y + 1}));  // the whole box takes the pointer
    EXPECT_FALSE(art_->covers(t, {b.x - 2, b.y + 1}));
    t.width = 120;  // too narrow for one line: it wraps
    EXPECT_GT(art_->bounds(t).h, 1.8 * b.h - 4);
}

// Alpha drawn by the art at `scale` into a surface laid out like `r`, straight from the vector
// drawing (the way a printed page draws it), against the raster's own pixels.
struct Coverage {
    double vector = 0, raster = 0;
};

Coverage coverageOf(engine::ArtStore& art, const engine::ArtKind& kind, double scale) {
    const engine::Raster& r = art.raster(kind, scale);
    int w = cairo_image_surface_get_width(r.surface), h = cairo_image_surface_get_height(r.surface);
    // Room around the raster's box: whatever the vector drawing puts outside it counts too.
    constexpr int kPad = 40;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w + 2 * kPad, h + 2 * kPad);
    cairo_t* cr = cairo_create(s);
    cairo_translate(cr, kPad, kPad);
    cairo_scale(cr, r.scale, r.scale);
    cairo_translate(cr, -r.origin.x, -r.origin.y);
    art.drawVector(kind, cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    Coverage c;
    for (int y = 0; y < h + 2 * kPad; ++y)
        for (int x = 0; x < w + 2 * kPad; ++x) c.vector += enginetest::pixelAt(s, x, y) >> 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) c.raster += enginetest::pixelAt(r.surface, x, y) >> 24;
    cairo_surface_destroy(s);
    return c;
}

TEST_F(ArtStoreTest, RastersHoldAllOfWhatTheVectorDrawingDraws) {
    // Small pieces far from a large document's corner, as the game's art files have them; the
    // translucent ones are drawn by librsvg through an intermediate surface.
    std::ofstream(dir_ / "big.svg")
        << R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-2000 -2000 4000 4000" width="4000" height="4000">
<g id="hearts"><g transform="translate(0 140)">
<path d="M -64 -128.3 C -80.9 -138.7 -75.7 -151.7 -64 -144.55 C -52.3 -151.7 -47.1 -138.7 -64 -128.3 Z" fill="#F0506E" stroke="#C93452" stroke-width="2" opacity="0.9"/>
<path d="M 64 -128.3 C 47.1 -138.7 52.3 -151.7 64 -144.55 C 75.7 -151.7 80.9 -138.7 64 -128.3 Z" fill="#F0506E" stroke="#C93452" stroke-width="2" opacity="0.9"/>
</g></g>
<g id="faint"><circle cx="300" cy="-250" r="20" fill="#ffffff" opacity="0.5"/></g>
<g id="solid"><circle cx="300" cy="-250" r="20" fill="#ffffff"/></g>
</svg>)svg";
    for (const char* id : {"hearts", "faint", "solid"}) {
        engine::SvgArt piece{"big.svg", id};
        for (double scale : {1.0, 1.6, 0.8}) {
            SCOPED_TRACE(std::string(id) + " at " + std::to_string(scale));
            Coverage c = coverageOf(*art_, piece, scale);
            EXPECT_GT(c.vector, 0);
            EXPECT_NEAR(c.raster, c.vector, c.vector * 0.01);
        }
    }
    // The two hearts: about 154 units across and 24 high (with their outline).
    engine::Rect b = art_->bounds(engine::SvgArt{"big.svg", "hearts"});
    EXPECT_NEAR(b.x, -77.5, 1.5);
    EXPECT_NEAR(b.w, 155, 3);
    EXPECT_NEAR(b.y + b.h, 12.7, 1.5);
}

TEST_F(ArtStoreTest, DrawingsUseTheirGivenBounds) {
    engine::DrawArt d{"bar", {0, 0, 50, 10}, [](cairo_t* cr) {
                          cairo_rectangle(cr, 0, 0, 25, 10);
                          cairo_fill(cr);
                      }};
    EXPECT_DOUBLE_EQ(art_->bounds(d).w, 50);
    EXPECT_TRUE(art_->covers(d, {10, 5}));
    EXPECT_FALSE(art_->covers(d, {40, 5}));
}

}  // namespace

namespace {

std::string bytesOfFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The bundled font with its glyph outlines zeroed: it still loads and maps every letter, but
// draws none of them.
std::string withoutOutlines(std::string font) {
    auto u32 = [&](size_t at) {
        return uint32_t(uint8_t(font[at])) << 24 | uint32_t(uint8_t(font[at + 1])) << 16 |
               uint32_t(uint8_t(font[at + 2])) << 8 | uint8_t(font[at + 3]);
    };
    int tables = uint8_t(font[4]) << 8 | uint8_t(font[5]);
    for (int i = 0; i < tables; ++i) {
        size_t record = 12 + 16 * size_t(i);
        if (font.compare(record, 4, "glyf") == 0) std::fill_n(font.begin() + u32(record + 8), u32(record + 12), '\0');
    }
    return font;
}

struct FontCase {
    const char* name;
    std::optional<std::string> bytes;  // none: no file at all
    const char* problem;               // part of the one message; "" for none
};

TEST(ArtStoreFont, TheBundledFontIsCheckedAndNamedWhenMissingOrDamaged) {
    const std::string good = bytesOfFile(std::string(SALON_ASSETS_DIR) + "/fonts/Comfortaa-Bold.ttf");
    ASSERT_GT(good.size(), 10000u);
    const std::string other = bytesOfFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    const FontCase cases[] = {
        {"the bundled font", good, ""},
        {"no file", std::nullopt, "missing or not a font"},
        {"an empty file", std::string(), "missing or not a font"},
        {"its first half", good.substr(0, good.size() / 2), ""},
        {"garbage", std::string(50000, 'z'), "missing or not a font"},
        {"no outlines", withoutOutlines(good), "letters missing"},
        {"another font", other, "not the Comfortaa font"},
    };
    for (const FontCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bytes && c.bytes->empty() && std::string(c.name) == "another font") continue;  // no DejaVu here
        platform_test::TempDir dir;
        std::string file = dir.file("Comfortaa-Bold.ttf");
        if (c.bytes) std::ofstream(file, std::ios::binary) << *c.bytes;
        platform::SvgArtSource store(dir.path(), file);
        std::vector<std::string> problems = store.checkFont();
        if (std::string(c.name) == "the bundled font") {
            EXPECT_TRUE(problems.empty());
            continue;
        }
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].rfind("assets/fonts/Comfortaa-Bold.ttf: ", 0), 0u) << problems[0];
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
}

}  // namespace
