// New shoes go on in place of what she wears on her feet: with any pair on, nothing of her own
// feet shows beside or under it, only her ankles above the low ones.
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/art.h"
#include "model/client_layout.h"
#include "platform/real/svg_art_source.h"

namespace {

// Model units drawn: both feet, x -70..70, y 230..320.
constexpr int kLeft = -70, kTop = 230, kWidth = 140, kHeight = 90, kScale = 2;
// Below this height (model units) every pair covers the foot; above it the low ones leave the
// ankle and its sock in view.
constexpr double kBelowTheAnkle = 294;

std::vector<uint8_t> alphaOf(engine::ArtStore& art, const engine::ArtItem& item) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth * kScale, kHeight * kScale);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, kScale, kScale);
    cairo_translate(cr, -kLeft + item.x, -kTop + item.y);
    art.drawVector(item.kind, cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    std::vector<uint8_t> alpha;
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < kHeight * kScale; ++y)
        for (int x = 0; x < kWidth * kScale; ++x)
            alpha.push_back(uint8_t(*reinterpret_cast<const uint32_t*>(data + size_t(y) * stride + x * 4) >> 24));
    cairo_surface_destroy(s);
    return alpha;
}

TEST(Shoes, EveryPairCoversHerFeetBelowTheAnkle) {
    engine::ArtStore art(std::make_unique<platform::SvgArtSource>(std::filesystem::path(SALON_ASSETS_DIR) / "art"));
    std::vector<uint8_t> body = alphaOf(art, engine::svg("client.svg", "body"));
    const model::client::ChoiceLayer& shoes = model::client::kChoiceLayers[0];
    ASSERT_EQ(shoes.instance, "shoeMc");
    for (int k = 1; k <= model::client::kChoices; ++k) {
        SCOPED_TRACE("shoes " + std::to_string(k));
        // As the shoe layer stands in the model, with the picture put back in its place.
        model::client::PictureCentre c = model::client::pictureCentre(shoes.artStem, k);
        engine::ArtItem pair = engine::svg("client.svg", std::string(shoes.artStem) + std::to_string(k));
        pair.x = shoes.anchor.x + c.x;
        pair.y = shoes.anchor.y + c.y;
        std::vector<uint8_t> shoe = alphaOf(art, pair);
        int feet = 0, showing = 0;
        for (int y = int((kBelowTheAnkle - kTop) * kScale); y < kHeight * kScale; ++y)
            for (int x = 0; x < kWidth * kScale; ++x) {
                size_t i = size_t(y) * kWidth * kScale + x;
                if (body[i] < 128) continue;
                ++feet;
                if (shoe[i] < 128) ++showing;
            }
        EXPECT_GT(feet, 100);
        EXPECT_EQ(showing, 0);
    }
}

}  // namespace
