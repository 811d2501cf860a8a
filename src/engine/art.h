// What a symbol frame draws, and the store that rasterises and caches it.
//
// Art is vector: SVG elements (by id) of files under assets/art/, text in the bundled font, or a
// small cairo drawing callback for procedural pieces. Each item is drawn in the clip's own
// coordinates (origin = the clip's registration point). Where SVG elements and text come from
// is an ArtSource's business (parsed SVG and laid-out text on the desktop, art recorded at build
// time in the browser); the source is touched only when an item is first measured or rasterised
// at a scale; drawing, hit tests and bounds then work from cached surfaces.
#pragma once

#include <cairo.h>

#include <cstdint>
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
    double x = 0, y = 0;  // top-left of the layout box
    double width = 300;   // wrap width; alignment is within it
    double size = 24;     // font size in stage pixels
    uint32_t color = 0x5B2A4E;
    TextAlign align = TextAlign::Center;
    bool bold = true;
    uint32_t outline = 0;  // 0xRRGGBB outline colour, used when outlineWidth > 0
    double outlineWidth = 0;
    // 0: wraps at `width` into as many lines as it takes. Otherwise the words keep to this many
    // lines of `width`, no word broken: the size shrinks until they do (a longer language's
    // words on the same label).
    int maxLines = 0;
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
    // 0: rasterised at the scale it stands at. Otherwise rasterised at this scale of the clip's
    // units and resampled to its placement: an item whose scale changes on every frame of an
    // animation is rasterised once, at its largest scale, rather than anew on each frame.
    double rasterScale = 0;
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

// One key per distinct drawing: "svg:FILE#ID", "draw:KEY", or "text:" with every field of the text.
std::string artKey(const ArtKind& kind);

// Draws and measures SVG elements and text. Procedural drawings need no source.
class ArtSource {
public:
    virtual ~ArtSource() = default;
    // Checks every SVG element and text item of `items` can be drawn. Returns one message per
    // problem, naming the file (and id); empty when all is well.
    virtual std::vector<std::string> check(const std::vector<const ArtItem*>& items) = 0;
    // What the item draws, in its own units; empty when it draws nothing.
    virtual Rect bounds(const SvgArt& art) = 0;
    virtual Rect bounds(const TextArt& art) = 0;
    // Draws the item in its own units onto `cr` (the caller saves and restores the context).
    virtual void draw(const SvgArt& art, cairo_t* cr) = 0;
    virtual void draw(const TextArt& art, cairo_t* cr) = 0;
    // May get checked items ready for drawing on a thread of its own, at the lowest priority.
    virtual void prepareInBackground() {}
};

// The raster cache's budget in bytes for a stage drawn at `deviceScale` device pixels per stage
// unit, on a device with `deviceMemoryGiB` of memory (0: not known). It grows with the stage's
// pixel count (a scene's art and the next scenes' art ready beside it) and stays a small share
// of what the device has.
size_t rasterBudgetFor(double deviceScale, double deviceMemoryGiB);

class ArtStore {
public:
    explicit ArtStore(std::unique_ptr<ArtSource> source);
    ~ArtStore();
    ArtStore(const ArtStore&) = delete;
    ArtStore& operator=(const ArtStore&) = delete;

    // The source's check of every item (see ArtSource::check).
    std::vector<std::string> check(const std::vector<const ArtItem*>& items);

    // The item's bounds in its own units (before the item's placement).
    Rect bounds(const ArtKind& kind);
    // Whether the item's drawn shape covers `local` (item units, before placement).
    bool covers(const ArtKind& kind, Point local);
    // The item rasterised at `scale` (quantised); cached, owned by the store.
    const Raster& raster(const ArtKind& kind, double scale);

    // Whether the item is cached at `scale`; a cached one counts as used now (kept by the next
    // dropRastersUnusedSince).
    bool keep(const ArtKind& kind, double scale);
    // The pixels raster(kind, scale) holds or would hold.
    int64_t rasterPixels(const ArtKind& kind, double scale);

    // The source's preparation while the game idles (see ArtSource::prepareInBackground).
    void prepareInBackground();

    // Draws directly as vectors (printing): no cache, full precision.
    void drawVector(const ArtKind& kind, cairo_t* cr);

    // The cache's budget in bytes (rasterBudgetFor scale 1 and unknown memory until set). Least
    // recently used rasters go to make room, but never one drawn in the frame being drawn or the
    // one before it (see beginFrame): art of a scene that does not fit is kept over budget rather
    // than made anew on every frame.
    void setRasterBudget(size_t bytes);
    size_t rasterBudget() const;
    size_t cachedRasterBytes() const;
    // A frame starts: the rasters it draws are kept until the frame after the next starts.
    void beginFrame();

    size_t cachedRasterCount() const;
    // Rasters made since the store was created (each first rasterisation of an item at a scale).
    uint64_t rasterisations() const;
    void clearRasters();
    // Every raster handed out is stamped with a use count. Dropping the rasters unused since a
    // mark gives back the art of a scene that has been left; drawn again, it is made again.
    uint64_t useMark() const;
    void dropRastersUnusedSince(uint64_t mark);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
