// The wash's wet look darkens the client's hair and nothing beside it: drawn over her starting
// hair, each wet layer at its wettest stays on the hair's own shape, and the three together
// darken nearly all of it.
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/art.h"
#include "engine/symbol.h"
#include "model/library.h"
#include "model/wash_scene.h"
#include "platform/real/svg_art_source.h"

namespace {

// Model units drawn: the hair reaches x -200..200 and y -360..120.
constexpr int kLeft = -220, kTop = -380, kWidth = 440, kHeight = 520;
// Alpha that counts as drawn; the hair's edge pixels get a pixel of leeway.
constexpr int kDrawn = 40;

struct Coverage {
    std::vector<uint8_t> alpha = std::vector<uint8_t>(size_t(kWidth) * kHeight);
    uint8_t at(int x, int y) const { return alpha[size_t(y) * kWidth + x]; }
    // Drawn here or on a neighbouring pixel.
    bool near(int x, int y) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                int xx = x + dx, yy = y + dy;
                if (xx >= 0 && yy >= 0 && xx < kWidth && yy < kHeight && at(xx, yy) >= kDrawn) return true;
            }
        return false;
    }
};

Coverage draw(engine::ArtStore& art, const std::vector<engine::ArtItem>& items) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(s);
    cairo_translate(cr, -kLeft, -kTop);
    for (const engine::ArtItem& item : items) {
        cairo_save(cr);
        cairo_translate(cr, item.x, item.y);
        cairo_scale(cr, item.scaleX, item.scaleY);
        art.drawVector(item.kind, cr);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(s);
    Coverage c;
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            c.alpha[size_t(y) * kWidth + x] =
                uint8_t(*reinterpret_cast<const uint32_t*>(data + size_t(y) * stride + x * 4) >> 24);
    cairo_surface_destroy(s);
    return c;
}

TEST(WetLook, DarkensTheHairAndNothingBesideIt) {
    engine::Library lib;
    model::defineLibrary(lib);
    engine::ArtStore art(std::make_unique<platform::SvgArtSource>(std::filesystem::path(SALON_ASSETS_DIR) / "art"));
    // Her starting hair: every section straight and uncut.
    std::vector<engine::ArtItem> hair;
    for (int s = 1; s <= 10; ++s) hair.push_back(engine::svg("hair.svg", "hair" + std::to_string(s) + "_t0_k1"));
    Coverage onHair = draw(art, hair);

    Coverage wetAll;
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE("wet layer " + std::to_string(n));
        const auto& items =
            lib.get(std::string(model::wash::kWetLayer) + std::to_string(n)).artOn(model::wash::kWetPeak);
        ASSERT_FALSE(items.empty());
        Coverage wet = draw(art, items);
        int drawn = 0, besideHair = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                if (wet.at(x, y) < kDrawn) continue;
                ++drawn;
                if (!onHair.near(x, y)) ++besideHair;
                wetAll.alpha[size_t(y) * kWidth + x] = 255;
            }
        EXPECT_GT(drawn, 5000);
        EXPECT_EQ(besideHair, 0);
    }
    // The three layers meet: little of the hair stays dry with all of them wet (her face, neck
    // and cape hide some of the back hair, which the wet look leaves out).
    int hairPixels = 0, dry = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (onHair.at(x, y) < 250) continue;
            ++hairPixels;
            if (wetAll.at(x, y) == 0) ++dry;
        }
    EXPECT_LT(dry, hairPixels / 3);
}

}  // namespace
