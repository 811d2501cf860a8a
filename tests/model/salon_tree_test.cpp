// The authored library of the salon tree and the client model: every clip the stations reach
// under bgMc is laid out with the frames the game relies on, the client stands where the steam,
// wash and style scenes expect her, and every picture of this area resolves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "engine/art.h"
#include "engine/symbol.h"
#include "platform/real/svg_art_source.h"
#include "model/client_layout.h"
#include "model/library.h"
#include "model/salon_layout.h"

namespace {

// The child slot a dotted path reaches from a symbol, following the first slot of each name.
struct Resolved {
    const engine::ChildSlot* slot = nullptr;
    const engine::Symbol* symbol = nullptr;
};

Resolved resolve(const engine::Library& lib, std::string_view from, const std::string& path) {
    Resolved r;
    const engine::Symbol* s = lib.find(from);
    std::stringstream parts(path);
    std::string name;
    while (s && std::getline(parts, name, '.')) {
        r.slot = nullptr;
        for (const auto& slot : s->slots())
            if (slot.instance == name) {
                r.slot = &slot;
                break;
            }
        if (!r.slot) return {};
        s = lib.find(r.slot->symbol);
    }
    r.symbol = s;
    return r;
}

class SalonLibrary : public ::testing::Test {
protected:
    static void SetUpTestSuite() { model::defineLibrary(lib()); }
    static engine::Library& lib() {
        static engine::Library library;
        return library;
    }
};

struct TreeRow {
    const char* path;  // under bgMc
    int frames;        // the frames the game uses (at least this many)
    bool exact;        // the layer has exactly these frames
    bool noneOnSeven;  // frame 7 is the empty state
};

// The salon tree and the client model as the stations address them.
const TreeRow kTree[] = {
    {"bgMc1", 3, true, false},
    {"chairMc", 1, false, false},
    {"steamMc", 32, false, false},
    {"towelMc", 2, false, false},
    {"toolMc1", 3, false, false},
    {"toolMc2", 3, false, false},
    {"toolMc3", 3, false, false},
    {"toolMc4", 3, false, false},
    {"handthingsMc", 7, true, true},
    {"modelMc", 1, false, false},
    {"modelMc.hairMc", 1, false, false},
    {"modelMc.hairMC_mc", 1, false, false},
    {"modelMc.backhair_mc", 1, false, false},
    {"modelMc.headMc", 7, false, false},
    {"modelMc.faceMc", 4, true, false},
    {"modelMc.faceMc.eyebrowMc", 6, true, false},
    {"modelMc.faceMc.eyelenseMc1", 6, true, false},
    {"modelMc.faceMc.eyelenseMc2", 6, true, false},
    {"modelMc.faceMc.eyeshadowMc", 7, true, true},
    {"modelMc.faceMc.blushesMc", 7, true, true},
    {"modelMc.faceMc.lipsMc", 7, true, true},
    {"modelMc.eyebrowAnim", 2, false, false},
    {"modelMc.eyeshadowAnim", 2, false, false},
    {"modelMc.blushesAnim", 2, false, false},
    {"modelMc.lipsAnim", 2, false, false},
    {"modelMc.dressMc", 7, true, true},
    {"modelMc.capMc", 7, true, true},
    {"modelMc.shoeMc", 7, true, true},
    {"modelMc.glovesMc", 7, true, true},
    {"modelMc.handMc", 1, false, false},
    {"modelMc.clothMc", 1, false, false},
    {"modelMc.hitMc", 1, false, false},
};

TEST_F(SalonLibrary, EveryClipOfTheTreeHasTheFramesTheStationsUse) {
    std::vector<std::string> paths;
    for (const TreeRow& row : kTree) paths.push_back(row.path);
    for (int i = 1; i <= 10; ++i) paths.push_back("modelMc.h" + std::to_string(i));
    for (const std::string& p : paths) {
        Resolved r = resolve(lib(), model::kSalonTree, p);
        EXPECT_NE(r.symbol, nullptr) << p;
    }
    for (const TreeRow& row : kTree) {
        SCOPED_TRACE(row.path);
        Resolved r = resolve(lib(), model::kSalonTree, row.path);
        ASSERT_NE(r.symbol, nullptr);
        if (row.exact)
            EXPECT_EQ(r.symbol->frameCount(), row.frames);
        else
            EXPECT_GE(r.symbol->frameCount(), row.frames);
        if (row.exact && row.frames >= 6) {
            for (int f = 1; f <= 6; ++f) EXPECT_FALSE(r.symbol->artOn(f).empty()) << "choice " << f;
        }
        if (row.noneOnSeven) {  // nothing drawn; an accessory keeps its items' place hidden
            EXPECT_TRUE(r.symbol->artOn(7).empty());
            for (const auto& slot : r.symbol->slots())
                EXPECT_FALSE(slot.firstFrame <= 7 && 7 <= slot.lastFrame && slot.placement.visible) << slot.symbol;
        }
    }
}

TEST_F(SalonLibrary, TheClientStandsWhereTheSteamWashAndStyleScenesShowHer) {
    Resolved r = resolve(lib(), model::kSalonTree, "modelMc");
    ASSERT_NE(r.slot, nullptr);
    EXPECT_EQ(r.slot->symbol, model::kClientModel);
    EXPECT_DOUBLE_EQ(r.slot->placement.x, 408.05);
    EXPECT_DOUBLE_EQ(r.slot->placement.y, 444.8);
    EXPECT_DOUBLE_EQ(r.slot->placement.scaleX, 1.15);
    EXPECT_DOUBLE_EQ(r.slot->placement.scaleY, 1.15);
}

TEST_F(SalonLibrary, ChildrenStandInDepthOrderBackHairBehindAndDropZoneOnTop) {
    const engine::Symbol* m = lib().find(model::kClientModel);
    ASSERT_NE(m, nullptr);
    std::vector<std::string> named;
    for (const auto& slot : m->slots())
        if (!slot.instance.empty()) named.push_back(slot.instance);
    ASSERT_FALSE(named.empty());
    EXPECT_EQ(named.front(), "backhair_mc");
    EXPECT_EQ(named.back(), "hitMc");
    auto pos = [&](const std::string& n) { return std::find(named.begin(), named.end(), n) - named.begin(); };
    EXPECT_LT(pos("dressMc"), pos("clothMc"));   // the cape covers the dress
    EXPECT_LT(pos("handMc"), pos("glovesMc"));   // gloves go over the hands
    EXPECT_LT(pos("faceMc"), pos("hairMC_mc"));  // the fringe over the face
    EXPECT_LT(pos("hairMC_mc"), pos("capMc"));   // the cap over the hair

    const engine::Symbol* tree = lib().find(model::kSalonTree);
    ASSERT_NE(tree, nullptr);
    std::vector<std::string> top;
    for (const auto& slot : tree->slots()) top.push_back(slot.instance);
    EXPECT_EQ(top.front(), "bgMc1");
    auto at = [&](const std::string& n) { return std::find(top.begin(), top.end(), n) - top.begin(); };
    EXPECT_LT(at("chairMc"), at("modelMc"));
    EXPECT_LT(at("modelMc"), at("handthingsMc"));
}

TEST_F(SalonLibrary, EveryPictureOfTheSalonClientAndScreensResolves) {
    const std::set<std::string> mine{"client.svg", "salon.svg", "screens.svg"};
    std::vector<const engine::ArtItem*> items;
    for (const engine::ArtItem* item : lib().allArt()) {
        const auto* svg = std::get_if<engine::SvgArt>(&item->kind);
        if (svg && mine.count(svg->file)) items.push_back(item);
    }
    ASSERT_GT(items.size(), 100u);
    engine::ArtStore art(std::make_unique<platform::SvgArtSource>(std::filesystem::path(SALON_ASSETS_DIR) / "art"));
    std::vector<std::string> problems = art.check(items);
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

TEST_F(SalonLibrary, EveryChildSlotNamesADefinedSymbol) {
    for (const std::string& problem : lib().checkReferences()) ADD_FAILURE() << problem;
}

}  // namespace
