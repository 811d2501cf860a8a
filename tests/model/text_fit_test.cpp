// Words fit the panels and labels they are written on, in every language: each text keeps to
// its box, the station caption keeps clear of its end dots, and the make-up and wardrobe titles
// stand in their title bands, clear of the wardrobe's close button. Measured with the game's own
// font, as the screen draws them; the font has a letter for every character of every language.
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "engine/art.h"
#include "engine/symbol.h"
#include "model/catalogue.h"
#include "model/library.h"
#include "model/station_widgets.h"
#include "platform/real/svg_art_source.h"

namespace {

model::Texts textsOf(const std::string& code) {
    std::ifstream in(std::filesystem::path(SALON_ASSETS_DIR) / "lang" / (code + ".po"), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return model::Texts(code, model::Catalogue::parse(s.str()));
}

std::vector<std::string> languageCodes() {
    std::vector<std::string> codes;
    for (const model::Language& l : model::kLanguages) codes.push_back(l.code);
    return codes;
}

class TextFit : public ::testing::TestWithParam<std::string> {
protected:
    // The library in the language under test (each made once).
    static engine::Library& lib() {
        static std::map<std::string, std::unique_ptr<engine::Library>> libraries;
        auto& l = libraries[GetParam()];
        if (!l) {
            l = std::make_unique<engine::Library>();
            model::defineLibrary(*l, textsOf(GetParam()));
        }
        return *l;
    }
    static std::vector<const engine::TextArt*> allText() {
        std::vector<const engine::TextArt*> texts;
        for (const engine::ArtItem* item : lib().allArt())
            if (const auto* t = std::get_if<engine::TextArt>(&item->kind)) texts.push_back(t);
        return texts;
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

TEST_P(TextFit, EveryCaptionLeavesRoomForTheEndDots) {
    // The caption panel carries a dot near each end: 22 units in, 7 round. Words need those 29
    // units and a clear gap of at least 11 more.
    constexpr double kDotsAndGap = 40;
    engine::Rect panel = svgBounds("steamwash.svg", "caption_panel");
    double centre = model::widgets::kCaptionCentre.x;
    for (int f = 1; f <= int(model::widgets::kCaptionTexts.size()); ++f) {
        SCOPED_TRACE(model::text(model::widgets::kCaptionTexts[f - 1]));
        engine::Rect text = textOn(model::widgets::kCaption, f);
        EXPECT_GE(text.x - (centre + panel.x), kDotsAndGap);
        EXPECT_GE(centre + panel.x + panel.w - (text.x + text.w), kDotsAndGap);
    }
}

TEST_P(TextFit, MakeupTitlesStandInsideTheirTitleBand) {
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

TEST_P(TextFit, WardrobeTitlesStandInTheirBandLevelWithTheCloseButtonAndClearOfIt) {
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

// A text held to its lines stays within its box's width (its outline beside it), whatever the
// language's words; the box of a caption is the panel's, of a label the button's plate.
TEST_P(TextFit, EveryTextKeepsToItsBox) {
    size_t held = 0;
    for (const engine::TextArt* t : allText()) {
        if (t->maxLines <= 0) continue;
        ++held;
        SCOPED_TRACE(t->text);
        engine::Rect box = art().bounds(*t);
        double pad = std::max(0.0, t->outlineWidth) + 1;
        EXPECT_GE(box.x, t->x - pad - 0.5);
        EXPECT_LE(box.x + box.w, t->x + t->width + pad + 0.5);
        // No more lines than it may have: a line of the font is about 1.12 of its size.
        EXPECT_LE(box.h - 2 * pad, t->maxLines * t->size * 1.3);
    }
    EXPECT_GT(held, 50u);
}

TEST_P(TextFit, TheFontHasALetterForEveryCharacter) {
    FcPattern* font = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(SALON_ASSETS_DIR "/fonts/Comfortaa-Bold.ttf"), 0,
                                      nullptr, nullptr);
    ASSERT_NE(font, nullptr);
    FcCharSet* letters = nullptr;
    ASSERT_EQ(FcPatternGetCharSet(font, FC_CHARSET, 0, &letters), FcResultMatch);
    for (const engine::TextArt* t : allText()) {
        const auto* p = reinterpret_cast<const FcChar8*>(t->text.c_str());
        int left = int(t->text.size());
        while (left > 0) {
            FcChar32 c = 0;
            int n = FcUtf8ToUcs4(p, &c, left);
            ASSERT_GT(n, 0) << t->text;
            EXPECT_TRUE(FcCharSetHasChar(letters, c)) << t->text << ": U+" << std::hex << c;
            p += n;
            left -= n;
        }
    }
    FcPatternDestroy(font);
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, TextFit, ::testing::ValuesIn(languageCodes()),
                         [](const auto& language) { return language.param; });

}  // namespace
