// Words fit the panels and labels they are written on: the station caption keeps clear of its
// end dots, and the make-up and wardrobe titles stand in their title bands, clear of the
// wardrobe's close button. Measured with the game's own font, as the screen draws them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "engine/art.h"
#include "engine/symbol.h"
#include "model/library.h"
#include "model/station_widgets.h"
#include "platform/real/svg_art_source.h"

namespace {

class TextFit : public ::testing::Test {
protected:
    static void SetUpTestSuite() { model::defineLibrary(lib()); }
    static engine::Library& lib() {
        static engine::Library library;
        return library;
    }
    static engine::ArtStore& art() {
        static engine::ArtStore store(std::make_unique<platform::SvgArtSource>(
            std::filesystem::path(SALON_ASSETS_DIR) / "art",
            std::filesystem::path(SALON_ASSETS_DIR) / "fonts" / "Comfortaa-Bold.ttf"));
        return store;
    }

    // The box of the one text item on a frame of a symbol (symbol units).
    static engine::Rect textOn(const std::string& symbol, int frame) {
        std::vector<engine::Rect> boxes;
        for (const engine::ArtItem& item : lib().get(symbol).artOn(frame))
            if (const auto* t = std::get_if<engine::TextArt>(&item.kind)) boxes.push_back(art().bounds(*t));
        EXPECT_EQ(boxes.size(), 1u) << symbol << " frame " << frame;
        return boxes.empty() ? engine::Rect{} : boxes.front();
    }

    static engine::Rect svgBounds(const char* file, const char* id) { return art().bounds(engine::SvgArt{file, id}); }

    static const engine::ChildSlot& slot(const std::string& symbol, const std::string& instance) {
        for (const engine::ChildSlot& s : lib().get(symbol).slots())
            if (s.instance == instance) return s;
        ADD_FAILURE() << symbol << " has no " << instance;
        static engine::ChildSlot none;
        return none;
    }
};

TEST_F(TextFit, EveryCaptionLeavesRoomForTheEndDots) {
    // The caption panel carries a dot near each end: 22 units in, 7 round. Words need those 29
    // units and a clear gap of at least 11 more.
    constexpr double kDotsAndGap = 40;
    engine::Rect panel = svgBounds("steamwash.svg", "caption_panel");
    double centre = model::widgets::kCaptionCentre.x;
    for (int f = 1; f <= int(model::widgets::kCaptionTexts.size()); ++f) {
        SCOPED_TRACE(model::widgets::kCaptionTexts[f - 1]);
        engine::Rect text = textOn(model::widgets::kCaption, f);
        EXPECT_GE(text.x - (centre + panel.x), kDotsAndGap);
        EXPECT_GE(centre + panel.x + panel.w - (text.x + text.w), kDotsAndGap);
    }
}

TEST_F(TextFit, MakeupTitlesStandInsideTheirTitleBand) {
    // The title band lies 10 units inside the top of the card and is 50 high (makeup.py); the
    // card's picture reaches 1.5 above its top with its outline.
    engine::Rect card = svgBounds("makeup.svg", "mk_panel");
    double bandTop = card.y + 1.5 + 10, bandBottom = bandTop + 50;
    for (int page = 1; page <= lib().get("MakeupPanel").frameCount(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        engine::Rect title = textOn("MakeupPanel", page);
        EXPECT_GE(title.y, bandTop);
        EXPECT_LE(title.y + title.h, bandBottom);
    }
}

TEST_F(TextFit, WardrobeTitlesStandInTheirBandLevelWithTheCloseButtonAndClearOfIt) {
    const engine::ChildSlot& close = slot("WardrobePanel", "closeBut");
    engine::Rect over = svgBounds("dress.svg", "dr_closedisc_over");  // the button at its biggest
    double closeLeft = close.placement.x + over.x;
    engine::Rect card = svgBounds("dress.svg", "dr_panel");
    for (int f = 1; f <= lib().get("WardrobePanel").frameCount(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        engine::Rect title = textOn("WardrobePanel", f);
        // In from the card's edge, past the band's own rounded end (8 units in, 20 round).
        EXPECT_GE(title.x, card.x + 14);
        // Level with the close button, which stands in the middle of the band.
        EXPECT_NEAR(title.y + title.h / 2, close.placement.y, 3);
        // The open drawers' titles end before the close button does (the closed wardrobe has none).
        if (f > 1) {
            EXPECT_LE(title.x + title.w, closeLeft - 2);
        }
    }
}

}  // namespace
