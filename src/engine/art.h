// What a symbol frame draws, and the store that loads, rasterises and caches it.
//
// Art is vector: SVG elements (by id) of files under assets/art/, text set with Pango in the
// bundled font, or a small cairo drawing callback for procedural pieces. Each item is drawn
// in the clip's own coordinates (origin = the clip's registration point). librsvg is touched
// only when an item is first rasterised at a scale; drawing, hit tests and bounds then work
// from cached surfaces.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/geometry.h"

namespace engine {

// An element of an SVG file under the art folder, drawn at its place in the document: SVG
// user units are the clip's local units, so a file's viewBox must cover every element of it.
struct SvgArt {
    std::string file;  // relative to the art folder, e.g. "salon.svg"
    std::string id;    // element id without '#'
};

enum class TextAlign { Left, Center, Right };

// A line or paragraph of text in the bundled rounded font.
struct TextArt {
    std::string text;
    double x = 0, y = 0;   // top-left of the layout box
    double width = 300;    // wrap width; alignment is within it
    double size = 24;      // font size in stage pixels
    uint32_t color = 0x5B2A4E;
    TextAlign align = TextAlign::Center;
    bool bold = true;
    uint32_t outline = 0;          // 0xRRGGBB outline colour, used when outlineWidth > 0
    double outlineWidth = 0;
};

// A procedural drawing. `bounds` must enclose everything `draw` paints.
struct DrawArt {
    std::string key;  // unique per distinct drawing: the cache is keyed by it
    Rect bounds;
    std::function<void(cairo_t*)> draw;
};

using ArtKind = std::variant<SvgArt, TextArt, DrawArt>;

// An art item with its placement inside the frame.
struct ArtItem {
    ArtKind kind;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
};

inline ArtItem svg(std::string file, std::string id) { return ArtItem{SvgArt{std::move(file), std::move(id)}}; }
inline ArtItem text(TextArt t) { return ArtItem{std::move(t)}; }
inline ArtItem drawing(std::string key, Rect bounds, std::function<void(cairo_t*)> fn) {
    return ArtItem{DrawArt{std::move(key), bounds, std::move(fn)}};
}
ArtItem placed(ArtItem item, double x, double y, double scale = 1, double rotation = 0, double alpha = 1);

// A rasterised item: premultiplied ARGB32 surface whose pixel (0,0) lies at `origin` in
// the item's local units, at `scale` pixels per unit.
struct Raster {
    cairo_surface_t* surface = nullptr;  // owned
    Point origin;
    double scale = 1;
    ~Raster();
    Raster() = default;
    Raster(const Raster&) = delete;
    Raster& operator=(const Raster&) = delete;
};

class ArtStore {
public:
    // `artDir` holds the SVG files; `fontFile` the bundled font (may be empty in tests).
    explicit ArtStore(std::filesystem::path artDir, std::filesystem::path fontFile = {});
    ~ArtStore();
    ArtStore(const ArtStore&) = delete;
    ArtStore& operator=(const ArtStore&) = delete;

    // Opens and parses every SVG file named by `items` and checks each element id.
    // Returns one message per problem, naming the file (and id); empty when all is well.
    std::vector<std::string> check(const std::vector<const ArtItem*>& items);
    // Checks the bundled font given at construction: a font file of the game's family with a
    // letter for every printable ASCII character. Without it the text would be set in some
    // other font, or with letters missing. One message naming the file; empty when all is well
    // (or no font file was given).
    std::vector<std::string> checkFont() const;

    // The item's bounds in its own units (before the item's placement).
    Rect bounds(const ArtKind& kind);
    // Whether the item's drawn shape covers `local` (item units, before placement).
    bool covers(const ArtKind& kind, Point local);
    // The item rasterised at `scale` (quantised); cached, owned by the store.
    const Raster& raster(const ArtKind& kind, double scale);

    // Draws directly as vectors (printing): no cache, full precision.
    void drawVector(const ArtKind& kind, cairo_t* cr);

    size_t cachedRasterCount() const;
    void clearRasters();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
