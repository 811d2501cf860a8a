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
#include <optional>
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

// Every text of every symbol frame stands on a picture: a panel drawn under it on the same
// frame, or else the picture under it where the symbol stands (in its parent, on the parent's
// own art or an earlier sibling's, but not the scene's backdrop), the smallest that holds the
// text's middle. Its ink keeps inside that picture, whatever the language.
TEST_P(TextFit, EveryTextStaysOnThePictureItIsWrittenOn) {
    using engine::Affine;
    using engine::Rect;
    auto placed = [](const Rect& r, const Affine& a) { return a.apply(r); };
    auto itemAt = [](const engine::ArtItem& i) {
        return Affine::translate(i.x, i.y) * Affine::rotate(i.rotation) * Affine::scale(i.scaleX, i.scaleY);
    };
    auto slotAt = [](const engine::Placement& p) {
        return Affine::translate(p.x, p.y) * Affine::rotate(p.rotation) * Affine::scale(p.scaleX, p.scaleY);
    };
    auto holds = [](const Rect& r, engine::Point p) { return r.contains(p); };
    auto inside = [](const Rect& ink, const Rect& panel) {
        constexpr double kSlack = 1;  // the ink's antialiased rim
        return ink.x >= panel.x - kSlack && ink.y >= panel.y - kSlack && ink.x + ink.w <= panel.x + panel.w + kSlack &&
               ink.y + ink.h <= panel.y + panel.h + kSlack;
    };
    // The pictures of a symbol's frame, in its own units, without its texts.
    auto pictures = [&](const engine::Symbol& s, int frame) {
        std::vector<Rect> out;
        for (const engine::ArtItem& i : s.artOn(frame))
            if (!std::holds_alternative<engine::TextArt>(i.kind))
                out.push_back(placed(art().bounds(i.kind), itemAt(i)));
        for (const Rect& h : s.hitAreasOn(frame)) out.push_back(h);
        return out;
    };
    auto smallestHolding = [&](const std::vector<Rect>& all, engine::Point p) -> std::optional<Rect> {
        std::optional<Rect> best;
        for (const Rect& r : all) {
            if (!holds(r, p) || (r.w >= engine::kStageWidth && r.h >= engine::kStageHeight)) continue;
            if (!best || r.w * r.h < best->w * best->h) best = r;
        }
        return best;
    };

    size_t checked = 0;
    for (const std::string& name : lib().names()) {
        const engine::Symbol& s = lib().get(name);
        for (int f = 1; f <= s.frameCount(); ++f) {
            std::vector<Rect> under;  // the frame's pictures drawn before each text
            for (const engine::ArtItem& item : s.artOn(f)) {
                const auto* t = std::get_if<engine::TextArt>(&item.kind);
                if (!t) {
                    under.push_back(placed(art().bounds(item.kind), itemAt(item)));
                    continue;
                }
                SCOPED_TRACE(name + " frame " + std::to_string(f) + ": " + t->text);
                ++checked;
                Rect ink = placed(art().bounds(*t), itemAt(item));
                engine::Point middle{ink.x + ink.w / 2, ink.y + ink.h / 2};
                if (auto panel = smallestHolding(under, middle)) {
                    EXPECT_TRUE(inside(ink, *panel))
                        << "ink " << ink.x << "," << ink.y << " " << ink.w << "x" << ink.h << " on a panel " << panel->x
                        << "," << panel->y << " " << panel->w << "x" << panel->h;
                    continue;
                }
                // On the pictures where the symbol stands.
                for (const std::string& parentName : lib().names()) {
                    const engine::Symbol& parent = lib().get(parentName);
                    std::vector<Rect> siblings;
                    for (const engine::ChildSlot& slot : parent.slots()) {
                        if (slot.symbol == name) {
                            Affine at = slotAt(slot.placement);
                            Rect inkThere = placed(ink, at);
                            std::vector<Rect> there = pictures(parent, slot.firstFrame);
                            there.insert(there.end(), siblings.begin(), siblings.end());
                            engine::Point m{inkThere.x + inkThere.w / 2, inkThere.y + inkThere.h / 2};
                            if (auto panel = smallestHolding(there, m)) {
                                EXPECT_TRUE(inside(inkThere, *panel))
                                    << "in " << parentName << ": ink " << inkThere.x << "," << inkThere.y << " "
                                    << inkThere.w << "x" << inkThere.h << " on a picture " << panel->x << ","
                                    << panel->y << " " << panel->w << "x" << panel->h;
                            }
                            break;
                        }
                        const engine::Symbol* sibling = lib().find(slot.symbol);
                        if (!sibling || slot.motion) continue;
                        for (const Rect& r : pictures(*sibling, 1))
                            siblings.push_back(placed(r, slotAt(slot.placement)));
                    }
                }
            }
        }
    }
    EXPECT_GT(checked, 50u);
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
