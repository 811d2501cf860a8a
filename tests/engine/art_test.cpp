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
    EXPECT_FALSE(art_->covers(ring, {0, 0}));  // the hole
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
