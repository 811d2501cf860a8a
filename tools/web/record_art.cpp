// salon-art-record: records every SVG element and text item of the game's library into the art
// bundle the browser build draws from (librsvg and Pango do not run there).
//   salon-art-record ASSETS_DIR OUT_FILE            write the bundle
//   salon-art-record --compare ASSETS_DIR           how far replayed pixels are from the desktop's
//   salon-art-record --bounds ASSETS_DIR OUT_FILE   write only the SVG elements' bounds, which the
//                                                   desktop game reads at start-up
//   salon-art-record --text CODE ASSETS_DIR OUT_FILE  write only the words of the game in the
//                                                   language CODE (the page loads its player's)
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "engine/art.h"
#include "engine/symbol.h"
#include "model/catalogue.h"
#include "model/library.h"
#include "platform/art_bundle.h"
#include "platform/file_io.h"
#include "platform/real/art_bounds_file.h"
#include "platform/real/art_recorder.h"
#include "platform/real/svg_art_source.h"
#include "platform/recorded_art_source.h"

namespace {

// The pointers refer to items the library holds, so lib has to outlive the returned list.
std::vector<const engine::ArtItem*> gameArt(const engine::Library& lib) { return lib.allArt(); }

// Per-channel differences between two rasters of the same item at the same scale.
struct Difference {
    double sum = 0;
    long channels = 0;
    // Ranges from 0 to 255, since it holds the gap between two byte values or the 255 set for a
    // size mismatch.
    int max = 0;
    std::string worst;  // the item with the largest difference
};

// Adds one pair of rasters to the running totals in d, so a single Difference can cover many
// items. A pair with a missing surface leaves d unchanged.
void compare(const engine::Raster& a, const engine::Raster& b, Difference& d) {
    if (!a.surface || !b.surface) return;
    int w = cairo_image_surface_get_width(a.surface), h = cairo_image_surface_get_height(a.surface);
    if (w != cairo_image_surface_get_width(b.surface) || h != cairo_image_surface_get_height(b.surface)) {
        // Rasters of different size can't be matched byte for byte, so they count as the largest
        // possible difference. The sum and channel count stay as they were, so a mismatch shows up
        // in the maximum but not in the mean.
        d.max = 255;
        return;
    }
    const unsigned char* pa = cairo_image_surface_get_data(a.surface);
    const unsigned char* pb = cairo_image_surface_get_data(b.surface);
    int stride = cairo_image_surface_get_stride(a.surface);
    // Compares four bytes per pixel and steps between rows by the stride, so padding at the end of
    // a row is not counted. A raster 3 pixels wide gives 12 channels per row.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * 4; ++x) {
            int diff = std::abs(int(pa[size_t(y) * stride + x]) - int(pb[size_t(y) * stride + x]));
            d.sum += diff;
            d.max = std::max(d.max, diff);
            ++d.channels;
        }
}

// Records the art into a bundle in memory, then rasterises each item once from the SVG source and
// once from that bundle, at scales 1 and 2. It only reports: the result is 0 however large the
// differences are.
int compareAll(const std::string& assets, const engine::Library& lib) {
    auto items = gameArt(lib);
    platform::SvgArtSource recorder(assets + "/art", assets + "/fonts/Comfortaa-Bold.ttf");
    std::vector<std::string> problems;
    auto bundle = std::make_shared<const platform::ArtBundle>(platform::recordArt(recorder, items, problems));
    engine::ArtStore desktop(
        std::make_unique<platform::SvgArtSource>(assets + "/art", assets + "/fonts/Comfortaa-Bold.ttf"));
    engine::ArtStore replayed(std::make_unique<platform::RecordedArtSource>(bundle, "bundle"));
    for (double scale : {1.0, 2.0}) {
        Difference svg, text;
        for (const engine::ArtItem* item : items) {
            // DrawArt items are neither SVG nor text, so they belong to neither total.
            if (std::holds_alternative<engine::DrawArt>(item->kind)) continue;
            Difference& d = std::holds_alternative<engine::TextArt>(item->kind) ? text : svg;
            // The maximum is kept from before the comparison so that a rise can be pinned on this
            // item. On a tie the earlier item stays the worst.
            int before = d.max;
            compare(desktop.raster(item->kind, scale), replayed.raster(item->kind, scale), d);
            if (d.max > before) {
                d.worst = engine::artKey(item->kind);
                // SALON_ART_DIFF=DIR keeps the two pictures of the worst item so far, to look at.
                if (const char* dir = std::getenv("SALON_ART_DIFF")) {
                    cairo_surface_write_to_png(desktop.raster(item->kind, scale).surface,
                                               (std::string(dir) + "/desktop.png").c_str());
                    cairo_surface_write_to_png(replayed.raster(item->kind, scale).surface,
                                               (std::string(dir) + "/replayed.png").c_str());
                }
            }
            // Rasters are dropped after each item, once the comparison and the optional PNG files
            // are done with their surfaces.
            desktop.clearRasters();
            replayed.clearRasters();
        }
        for (auto [name, d] : {std::pair{"svg", svg}, std::pair{"text", text}})
            std::printf("scale %.0f %-4s: mean difference %.4f levels, max %d (%ld channels; largest in %s)\n", scale,
                        name, d.channels ? d.sum / static_cast<double>(d.channels) : 0.0, d.max, d.channels,
                        d.worst.substr(0, 60).c_str());
    }
    return 0;
}

// Reports a failed write itself, so callers only turn false into exit code 1.
bool writeOut(const std::string& path, const std::string& bytes) {
    if (platform::writeFileAtomically(path, std::vector<uint8_t>(bytes.begin(), bytes.end()))) return true;
    std::cerr << "salon-art-record: cannot write " << path << "\n";
    return false;
}

// The bounds of every SVG element the game names, with the stamp of each file they were measured in.
int writeBounds(const std::string& assets, const engine::Library& lib, const std::string& out) {
    // No font path is given here, because only SvgArt items are measured below.
    platform::SvgArtSource source(assets + "/art");
    auto items = gameArt(lib);
    std::vector<std::string> problems = source.check(items);
    for (const auto& p : problems) std::cerr << "salon-art-record: " << p << "\n";
    if (!problems.empty()) return 3;
    platform::ArtBounds bounds;
    for (const engine::ArtItem* item : items) {
        const auto* s = std::get_if<engine::SvgArt>(&item->kind);
        if (!s) continue;
        // Each file is stamped once, when its first element turns up. Two elements of one file
        // give one entry in files and two under that file in elements.
        if (!bounds.files.count(s->file)) {
            auto stamp = platform::stampOf(assets + "/art/" + s->file);
            if (!stamp) {
                std::cerr << "salon-art-record: cannot read assets/art/" << s->file << "\n";
                return 3;
            }
            bounds.files[s->file] = *stamp;
        }
        bounds.elements[s->file][s->id] = source.bounds(*s);
    }
    return writeOut(out, platform::writeArtBounds(bounds)) ? 0 : 1;
}

// The text items of the library in one language, each with its outlines.
int writeText(const std::string& code, const std::string& assets, const std::string& out) {
    auto po = platform::readFile(assets + "/lang/" + code + ".po");
    std::vector<std::string> problems;
    model::Catalogue catalogue = po ? model::Catalogue::parse(*po, &problems) : model::Catalogue();
    if (!po || !model::speaksLanguage(code)) problems.push_back("no language " + code + " in assets/lang");
    engine::Library lib;
    lib.define("StandIn", 1);
    model::defineLibrary(lib, model::Texts(code, std::move(catalogue)));
    std::vector<const engine::ArtItem*> texts;
    for (const engine::ArtItem* item : gameArt(lib))
        if (std::holds_alternative<engine::TextArt>(item->kind)) texts.push_back(item);
    platform::SvgArtSource source(assets + "/art", assets + "/fonts/Comfortaa-Bold.ttf");
    platform::ArtBundle bundle = platform::recordArt(source, texts, problems);
    for (const auto& p : problems) std::cerr << "salon-art-record: " << p << "\n";
    if (!problems.empty()) return 3;
    return writeOut(out, platform::writeArtBundle(bundle)) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--text") == 0) return writeText(argv[2], argv[3], argv[4]);
    engine::Library lib;
    lib.define("StandIn", 1);
    model::defineLibrary(lib);
    if (argc == 3 && std::strcmp(argv[1], "--compare") == 0) return compareAll(argv[2], lib);
    if (argc == 4 && std::strcmp(argv[1], "--bounds") == 0) return writeBounds(argv[2], lib, argv[3]);
    if (argc != 3) {
        std::cerr
            << "usage: salon-art-record ASSETS_DIR OUT_FILE | --compare ASSETS_DIR | --bounds ASSETS_DIR OUT_FILE | "
               "--text CODE ASSETS_DIR OUT_FILE\n";
        return 2;
    }
    std::string assets = argv[1];
    platform::SvgArtSource source(assets + "/art", assets + "/fonts/Comfortaa-Bold.ttf");
    auto items = gameArt(lib);
    std::vector<std::string> problems = source.check(items);
    for (const auto& p : problems) std::cerr << "salon-art-record: " << p << "\n";
    if (!problems.empty()) return 3;
    platform::ArtBundle bundle = platform::recordArt(source, items, problems);
    for (const auto& p : problems) std::cerr << "salon-art-record: " << p << "\n";
    if (!problems.empty()) return 3;
    return writeOut(argv[2], platform::writeArtBundle(bundle)) ? 0 : 1;
}
