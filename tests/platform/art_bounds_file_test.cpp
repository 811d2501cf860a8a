/*
 * Checks the saved table of art bounds, from its written form to the SvgArtSource that uses it in
 * place of measuring. An ArtBounds pairs a stamp for each drawing with a rectangle for each
 * element; the source trusts the rectangles only while the stamp matches the drawing on disk, and
 * otherwise measures. Tests in a scratch folder must therefore write the drawing first, then the
 * bounds stamped from it, then construct the source. The last two tests turn to the game's real
 * art, comparing stored bounds with measured ones and background-prepared pictures with those
 * drawn on demand.
 */
#include "platform/real/art_bounds_file.h"

#include <gtest/gtest.h>
#include <cairo.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/art.h"
#include "model/library.h"
#include "platform/real/svg_art_source.h"
#include "platform/temp_dir.h"

namespace {

using platform::ArtBounds;
using platform::SvgArtSource;

// The viewBox has the same size as the picture, so one unit is one pixel and the true bounds can
// be read off the shapes: box is 10, 20, 30, 40, and disc, centre 200, 150 with radius 25, is 175,
// 125, 50, 50.
constexpr const char* kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 400 300" width="400" height="300">
<g id="box"><rect x="10" y="20" width="30" height="40" fill="#ff0000"/></g>
<g id="disc"><circle cx="200" cy="150" r="25" fill="#00ff00"/></g>
</svg>)";

// Binary mode keeps line ends as given, so the bytes on disk are those of the string. The
// temporary stream closes at the end of the statement, before anything reads the file.
void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A bounds file for `file` of `dir` that says #box is somewhere it is not: read bounds show it.
ArtBounds claimedBounds(const platform_test::TempDir& dir, const engine::Rect& box) {
    // The stamp is taken from shapes.svg as it is now, so the drawing must already be written: the
    // result is dereferenced unchecked. Only box is given false bounds; disc gets its true ones.
    ArtBounds b;
    b.files["shapes.svg"] = *platform::stampOf(dir.file("shapes.svg"));
    b.elements["shapes.svg"]["box"] = box;
    b.elements["shapes.svg"]["disc"] = engine::Rect{175, 125, 50, 50};
    return b;
}

TEST(ArtBoundsFile, ReadsBackWhatWasWrittenToTheLastBit) {
    ArtBounds b;
    b.files["a.svg"] = platform::FileStamp{123, 0xFFFFFFFFFFFFFFFFull};
    b.files["b.svg"] = platform::FileStamp{0, 1};
    // Neither 0.1 nor 1/3 has an exact binary form, so writing too few digits would change them.
    // The comparisons below are exact for that reason, with no tolerance.
    b.elements["a.svg"]["one"] = engine::Rect{0.1, -2.5e-7, 1.0 / 3, 4000.125};
    b.elements["a.svg"]["two"] = engine::Rect{};
    auto back = platform::readArtBounds(platform::writeArtBounds(b));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->files, b.files);
    const engine::Rect& r = back->elements.at("a.svg").at("one");
    EXPECT_EQ(r.x, 0.1);
    EXPECT_EQ(r.y, -2.5e-7);
    EXPECT_EQ(r.w, 1.0 / 3);
    EXPECT_EQ(r.h, 4000.125);
    EXPECT_TRUE(back->elements.at("a.svg").at("two").empty());
}

TEST(ArtBoundsFile, DamagedFilesAreNotRead) {
    ArtBounds b;
    b.files["a.svg"] = platform::FileStamp{10, 20};
    b.elements["a.svg"]["one"] = engine::Rect{1, 2, 3, 4};
    const std::string good = platform::writeArtBounds(b);
    // Each case but the empty one spoils a good file in a single place, so a refusal points to one
    // rule. The searches run from the end: the last " 4" is the rectangle's height, and the last
    // "a.svg" belongs to the element, which leaves the stamp under the old name.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"another format", "QUILLABY-ART 1\n" + good.substr(good.find('\n') + 1)},
        {"cut short", good.substr(0, good.size() - 4)},
        {"trailing bytes", good + "x"},
        {"a number that is not one", std::string(good).replace(good.rfind(" 4"), 2, " z")},
        {"an element of an unstamped file", std::string(good).replace(good.rfind("a.svg"), 5, "q.svg")},
    };
    for (const auto& [what, bytes] : cases) EXPECT_FALSE(platform::readArtBounds(bytes)) << what;
    // The undamaged text must still be read, or a reader that refused everything would pass all
    // the cases above.
    EXPECT_TRUE(platform::readArtBounds(good));
    EXPECT_FALSE(platform::loadArtBounds("/nonexistent/art.bounds"));
}

TEST(ArtBoundsFile, TheSourceTakesBoundsOnlyFromAFileMeasuredFromTheSameArt) {
    platform_test::TempDir dir;
    write(dir.file("shapes.svg"), kSvg);
    const engine::Rect claimed{1, 2, 3, 4};
    write(dir.file("art.bounds"), platform::writeArtBounds(claimedBounds(dir, claimed)));
    engine::SvgArt box{"shapes.svg", "box"};

    // Measured from the same file: its numbers are used as they are.
    SvgArtSource fresh(dir.path(), {}, dir.file("art.bounds"));
    engine::Rect r = fresh.bounds(box);
    EXPECT_EQ(r.x, claimed.x);
    EXPECT_EQ(r.w, claimed.w);

    // The same size, one colour changed: measured again, so the bounds are the drawing's own.
    std::string changed = kSvg;
    // The replacement is seven characters for seven, so the file keeps its size and only its
    // content can give the change away. The bounds file is left as it was, still stamped for the
    // old drawing.
    changed.replace(changed.find("#00ff00"), 7, "#00ff01");
    write(dir.file("shapes.svg"), changed);
    SvgArtSource stale(dir.path(), {}, dir.file("art.bounds"));
    r = stale.bounds(box);
    EXPECT_NEAR(r.x, 10, 0.5);
    EXPECT_NEAR(r.w, 30, 0.5);

    // No bounds file, or a damaged one: measured, and nothing breaks.
    write(dir.file("damaged.bounds"), "QUILLABY-BOUNDS 1\n1\nshapes.svg");
    // The damaged file starts with a proper heading and then stops after a file name. Both cases
    // must fall back to the drawing's own height of 40, not the claimed 4.
    for (const char* file : {"missing.bounds", "damaged.bounds"}) {
        SvgArtSource source(dir.path(), {}, dir.file(file));
        EXPECT_TRUE(source.check({}).empty());
        EXPECT_NEAR(source.bounds(box).h, 40, 0.5) << file;
    }
}

TEST(ArtBoundsFile, ElementsTheFileDoesNotListAreStillCheckedAndMeasured) {
    platform_test::TempDir dir;
    write(dir.file("shapes.svg"), kSvg);
    ArtBounds b = claimedBounds(dir, engine::Rect{1, 2, 3, 4});
    // The stamp still matches, so the bounds file as a whole is accepted and just this one entry
    // is absent.
    b.elements["shapes.svg"].erase("disc");
    write(dir.file("art.bounds"), platform::writeArtBounds(b));
    SvgArtSource source(dir.path(), {}, dir.file("art.bounds"));
    engine::ArtItem box = engine::svg("shapes.svg", "box"), disc = engine::svg("shapes.svg", "disc"),
                    gone = engine::svg("shapes.svg", "gone");
    // An element absent from the bounds file is no problem as long as the drawing has it, so disc
    // goes unreported. Only gone, which is in neither, is named.
    EXPECT_EQ(source.check({&box, &disc, &gone}), std::vector<std::string>{"assets/art/shapes.svg: no element #gone"});
    EXPECT_NEAR(source.bounds(engine::SvgArt{"shapes.svg", "disc"}).w, 50, 0.5);
}

// The file the build makes beside the programs holds what the game measures itself, to the bit.
TEST(ArtBoundsFile, TheBuildsFileHoldsTheBoundsTheGameMeasures) {
    auto made = platform::loadArtBounds(std::filesystem::path(SALON_BUILD_DIR) / platform::kArtBoundsFileName);
    ASSERT_TRUE(made) << "the build makes art.bounds (salon-art-record --bounds)";
    engine::Library lib;
    lib.define("StandIn", 1);
    model::defineLibrary(lib);
    // No bounds file is passed here, so every rectangle comes from measuring and the comparison is
    // not the stored file against itself.
    SvgArtSource measuring(std::string(SALON_ASSETS_DIR) + "/art");
    size_t compared = 0;
    for (const engine::ArtItem* item : lib.allArt()) {
        const auto* s = std::get_if<engine::SvgArt>(&item->kind);
        if (!s) continue;
        // The at() calls throw when a file or element is not listed, so an incomplete bounds file
        // fails the test too.
        const engine::Rect& stored = made->elements.at(s->file).at(s->id);
        engine::Rect measured = measuring.bounds(*s);
        ASSERT_TRUE(stored.x == measured.x && stored.y == measured.y && stored.w == measured.w &&
                    stored.h == measured.h)
            << s->file << "#" << s->id;
        ++compared;
    }
    EXPECT_GT(compared, 0u);
}

// Elements recorded on the idle thread, a document at a time, draw the same pixels as elements
// recorded one by one when drawn.
TEST(ArtBoundsFile, ArtPreparedInTheBackgroundDrawsTheSamePixels) {
    const std::string art = std::string(SALON_ASSETS_DIR) + "/art";
    engine::Library lib;
    lib.define("StandIn", 1);
    model::defineLibrary(lib);
    auto items = lib.allArt();
    auto prepared = std::make_unique<SvgArtSource>(art);
    ASSERT_TRUE(prepared->check(items).empty());
    // Preparation starts before the source is moved into its store, since the pointer is empty
    // afterwards. Nothing waits for it to finish, so pictures may be asked for while it is still
    // under way.
    prepared->prepareInBackground();
    engine::ArtStore background(std::move(prepared)), oneByOne(std::make_unique<SvgArtSource>(art));
    int compared = 0;
    // Taking items 0, 97, 194 and so on samples the whole library without drawing all of it. The
    // count at the end makes sure that more than ten real pictures were compared.
    for (size_t i = 0; i < items.size(); i += 97) {
        const auto* s = std::get_if<engine::SvgArt>(&items[i]->kind);
        if (!s) continue;
        const engine::Raster& a = background.raster(items[i]->kind, 1.5);
        const engine::Raster& b = oneByOne.raster(items[i]->kind, 1.5);
        // Either both sources give a picture or neither does. When neither does there are no
        // pixels to compare, and the item is not counted.
        ASSERT_EQ(!a.surface, !b.surface) << s->file << "#" << s->id;
        if (!a.surface) continue;
        int h = cairo_image_surface_get_height(a.surface), stride = cairo_image_surface_get_stride(a.surface);
        ASSERT_EQ(h, cairo_image_surface_get_height(b.surface));
        ASSERT_EQ(0, std::memcmp(cairo_image_surface_get_data(a.surface), cairo_image_surface_get_data(b.surface),
                                 size_t(h) * stride))
            << s->file << "#" << s->id;
        ++compared;
    }
    EXPECT_GT(compared, 10);
}

}  // namespace
