/*
 * Checks that art drawn from SVG files and text can be recorded into a bundle, turned into bytes,
 * read back and replayed with the same look. The fixture records through its own SVG source, and
 * the tests set the replayed rasters beside those of the `art_` store inherited from `World`. The
 * later tests cover what must not pass unnoticed: a drawing cairo cannot record, an item the
 * bundle lacks, and damaged bytes.
 */
#include "platform/recorded_art_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "../engine/engine_fixture.h"
#include "platform/art_bundle.h"
#include "platform/real/art_recorder.h"
#include "platform/real/svg_art_source.h"

namespace {

using enginetest::World;

// The browser draws the art from recordings made on the desktop: the same bounds, the same pixels.
class RecordedArt : public World {
protected:
    // The base class is built first, so `dir_` is ready here. The plus sets no fill, so SVG's
    // default black fill applies to two straight lines that enclose no area; a later test needs
    // exactly that.
    RecordedArt() {
        std::ofstream(dir_ / "lines.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
<g id="plus"><path d="M 26 16 L 42 16 M 34 8 L 34 24" stroke="#000" stroke-width="2"/></g></svg>)";
        caption.text = "Tap the steamer!";
        caption.x = 10;
        caption.y = 20;
        caption.outline = 0xFFFFFF;
        caption.outlineWidth = 3;
    }

    // Each problem fails the running test but the bundle is still returned. A test that expects
    // problems has to call `recordArt` itself.
    platform::ArtBundle record(const std::vector<const engine::ArtItem*>& items) {
        std::vector<std::string> problems;
        platform::ArtBundle bundle = platform::recordArt(svg_, items, problems);
        for (const auto& p : problems) ADD_FAILURE() << p;
        return bundle;
    }

    // Compares the four bytes of each pixel separately, alpha included, and returns the widest
    // gap, 0 to 255. For 0xFF336699 against 0xFF336499 only the second-lowest byte differs, 0x66
    // against 0x64, so the result is 2.
    static int largestDifference(const engine::Raster& a, const engine::Raster& b) {
        int w = cairo_image_surface_get_width(a.surface), h = cairo_image_surface_get_height(a.surface);
        EXPECT_EQ(w, cairo_image_surface_get_width(b.surface));
        EXPECT_EQ(h, cairo_image_surface_get_height(b.surface));
        int worst = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint32_t p = enginetest::pixelAt(a.surface, x, y), q = enginetest::pixelAt(b.surface, x, y);
                for (int shift = 0; shift < 32; shift += 8)
                    worst = std::max(worst, std::abs(int((p >> shift) & 255) - int((q >> shift) & 255)));
            }
        return worst;
    }

    platform::SvgArtSource svg_{dir_, enginetest::fontFile()};
    engine::TextArt caption;
};

TEST_F(RecordedArt, ReplaysWithTheDesktopsBoundsAndPixels) {
    engine::ArtItem square = engine::svg("shapes.svg", "square"), ring = engine::svg("shapes.svg", "ring"),
                    dot = engine::svg("shapes.svg", "dot"), words = engine::text(caption);
    std::vector<const engine::ArtItem*> items{&square, &ring, &dot, &words};
    // Goes through the written bytes instead of handing the recording straight over, so writer and
    // reader are tested along with the replay.
    auto bundle = std::make_shared<const platform::ArtBundle>(
        platform::readArtBundle(platform::writeArtBundle(record(items))).value());
    engine::ArtStore replayed(std::make_unique<platform::RecordedArtSource>(bundle, "art.bundle"));
    EXPECT_TRUE(replayed.check(items).empty());
    for (const engine::ArtItem* item : items) {
        engine::Rect mine = art_->bounds(item->kind), theirs = replayed.bounds(item->kind);
        EXPECT_EQ(mine.x, theirs.x);
        EXPECT_EQ(mine.w, theirs.w);
        EXPECT_EQ(mine.h, theirs.h);
        // One step per channel is allowed for rounding; two steps fail. The fractional scale keeps
        // edges from falling only on whole pixels.
        for (double scale : {1.0, 2.0, 2.75})
            EXPECT_LE(largestDifference(art_->raster(item->kind, scale), replayed.raster(item->kind, scale)), 1)
                << engine::artKey(item->kind) << " at " << scale;
    }
    EXPECT_FALSE(replayed.covers(ring.kind, {0, 0}));  // hit shapes come from the replayed pixels
    EXPECT_TRUE(replayed.covers(ring.kind, {45, 0}));
}

// Without a mask the opacity has to be carried by the paint itself: the second stop of `glass`
// ends at 0.5 × 0.7 = 0.35. `button` cannot be done that way. Its fill reaches radius 12 and its
// stroke spans 10.5 to 13.5, so between 10.5 and 12 a half-faded stroke would let the fill show
// through.
TEST_F(RecordedArt, AFadedSingleShapeIsDrawnInFadedColoursAndOtherFadedGroupsStayGroups) {
    std::ofstream(dir_ / "faded.svg") << R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
<defs><linearGradient id="sky" x1="0" x2="1"><stop offset="0" stop-color="#3A7BD5"/>
<stop offset="1" stop-color="#FF9EBB" stop-opacity="0.5"/></linearGradient>
<clipPath id="pane"><rect x="0" y="40" width="60" height="20"/></clipPath></defs>
<circle id="blush" cx="30" cy="30" r="12" fill="#F0506E" opacity="0.6"/>
<rect id="glass" x="50" y="10" width="40" height="30" fill="url(#sky)" opacity="0.7"/>
<path id="smile" d="M 10 70 Q 30 90 50 70" fill="none" stroke="#5B2A4E" stroke-width="4" opacity="0.8"/>
<circle id="button" cx="75" cy="75" r="12" fill="#fff" stroke="#C2417A" stroke-width="3" opacity="0.5"/>
<g id="window" clip-path="url(#pane)"><circle cx="30" cy="50" r="15" fill="#8A4B2E" opacity="0.4"/></g>
</svg>)svg";
    // Whether the recording still draws a group through a mask.
    const std::vector<std::pair<std::string, bool>> cases{
        {"blush", false}, {"glass", false}, {"smile", false},
        {"button", true},  // a fill with its stroke over it: faded apart, the stroke would show the fill
        {"window", true},  // inside a clip, which a group drawn in place would not keep
    };
    for (const auto& [id, masked] : cases) {
        engine::ArtItem item = engine::svg("faded.svg", id);
        platform::ArtBundle bundle = record({&item});
        // The script is searched as text, and this must come before the bundle is moved into the
        // replaying store below.
        EXPECT_EQ(bundle.at(engine::artKey(item.kind)).script.find(" a mask") != std::string::npos, masked) << id;
        engine::ArtStore replayed(std::make_unique<platform::RecordedArtSource>(
            std::make_shared<const platform::ArtBundle>(std::move(bundle)), "art.bundle"));
        for (double scale : {1.0, 2.56})
            EXPECT_LE(largestDifference(art_->raster(item.kind, scale), replayed.raster(item.kind, scale)), 1)
                << id << " at " << scale;
    }
}

TEST_F(RecordedArt, AStrokeOnlyPathWithTheDefaultFillIsReportedNotDroppedSilently) {
    // cairo's script writer gives up on this path's empty fill and drops everything after it.
    engine::ArtItem plus = engine::svg("lines.svg", "plus");
    std::vector<std::string> problems;
    // Called directly because `record()` would turn the expected problem into a test failure.
    platform::recordArt(svg_, {&plus}, problems);
    EXPECT_EQ(problems, std::vector<std::string>{"svg:lines.svg#plus: cairo cannot record it as a script"});
}

TEST_F(RecordedArt, CheckNamesEveryItemTheBundleLacks) {
    engine::ArtItem square = engine::svg("shapes.svg", "square"), dot = engine::svg("shapes.svg", "dot"),
                    words = engine::text(caption);
    platform::RecordedArtSource source(std::make_shared<const platform::ArtBundle>(record({&square})),
                                       "assets/art.bundle");
    // `dot` is asked for twice but named once, the recorded `square` is not named, and the
    // messages follow the order of the request.
    EXPECT_EQ(source.check({&square, &dot, &words, &dot}),
              (std::vector<std::string>{
                  "assets/art.bundle: no recording of svg:shapes.svg#dot (record the art again)",
                  "assets/art.bundle: no recording of " + engine::artKey(words.kind) + " (record the art again)"}));
}

TEST_F(RecordedArt, ADamagedBundleIsRefusedWhole) {
    engine::ArtItem square = engine::svg("shapes.svg", "square");
    std::string good = platform::writeArtBundle(record({&square}));
    ASSERT_TRUE(platform::readArtBundle(good));
    // Some cases spoil finished bytes; the sealed ones wrap a faulty body afresh, so that the
    // fault lies in the body and not in the seal. In "not a number" just one field differs from
    // the sound body checked below: `one` in place of 1.
    const std::vector<std::pair<std::string, std::string>> damaged{
        {"empty", ""},
        {"another format", "PNG" + good},
        {"cut short", good.substr(0, good.size() / 2)},
        {"one byte short", good.substr(0, good.size() - 1)},
        {"trailing bytes", good + "x"},
        {"huge script length", platform::sealArtBundle("1\n3 99999999999\nkey\n0 0 1 1 0 0 1 1\n")},
        {"not a number", platform::sealArtBundle("1\n3 0\nkey\n0 0 one 1 0 0 1 1\n\n")},
        {"a byte changed in a drawing",
         [&] {
             std::string bytes = good;
             // Flips a single bit, so the length stays right and only the content is wrong.
             bytes[bytes.size() / 2 + 20] ^= 0x10;
             return bytes;
         }()},
        {"the checksum changed",
         [&] {
             std::string bytes = good;
             // Picks a digit that differs from the one there, so the byte changes whatever the
             // checksum happens to be.
             bytes[16] = bytes[16] == '0' ? '1' : '0';
             return bytes;
         }()},
        {"the older format", "QUILLABY-ART 1\n" + good.substr(good.find('\n') + 1)},
    };
    EXPECT_TRUE(platform::readArtBundle(platform::sealArtBundle("1\n3 0\nkey\n0 0 1 1 0 0 1 1\n\n")))
        << "the cases above are refused for their one fault";
    for (const auto& [what, bytes] : damaged) EXPECT_FALSE(platform::readArtBundle(bytes)) << what;

    std::ofstream(dir_ / "art.bundle") << good.substr(0, 40);
    EXPECT_THROW(
        {
            try {
                // The message must carry the display name given second, not the temporary path.
                // The exception is caught to read its text, then thrown again so that
                // `EXPECT_THROW` sees it.
                platform::loadArtBundle((dir_ / "art.bundle").string(), "assets/art.bundle");
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "assets/art.bundle: damaged (record the art again)");
                throw;
            }
        },
        std::runtime_error);
    // A file that does not exist raises the same exception type as a damaged one.
    EXPECT_THROW(platform::loadArtBundle((dir_ / "none.bundle").string(), "none.bundle"), std::runtime_error);
}

}  // namespace
