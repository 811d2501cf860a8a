// Draws a display tree with cairo: cached rasters of symbol frames, composited with alpha,
// transforms, circular masks, colour transforms and filters.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/art.h"
#include "engine/clip.h"

namespace engine {

// An art item a render would rasterise, and the scale it would ask the art store for.
struct RasterNeed {
    const ArtKind* kind = nullptr;  // the symbol's own item
    double scale = 1;
};

// A clip as a look ahead sees it, other than it stands now: at another scale, on another frame.
struct LookAhead {
    double scale = 0;  // 0: its own
    int frame = 0;     // 0: its own
    int visible = -1;  // -1: as it is; 0 hidden, 1 shown
};

// Appends to `needs` the rasters a render of `clip` would ask for, drawn through `parentDev`
// (its parent's units to device pixels), without drawing or rasterising anything. `lookOf`, if
// given, tells how some clips are to be seen instead.
void collectRasterNeeds(const Clip& clip, const Affine& parentDev, std::vector<RasterNeed>& needs,
                        const std::function<LookAhead(const Clip&)>& lookOf = {});

class Renderer {
public:
    explicit Renderer(ArtStore& art);
    ~Renderer();

    // Draws `root` and its visible descendants onto `cr`, whose current transform maps stage
    // units to device pixels (`deviceScale` device pixels per stage unit).
    void render(const Clip& root, cairo_t* cr, double deviceScale);
    // Renders the stage into an ARGB32 surface of 800x600 * deviceScale, cleared to `background`:
    // the pixels render() gives, with only what shows painted.
    cairo_surface_t* renderStage(const Clip& root, double deviceScale, uint32_t background = 0xFFFFFF);

    // The stage drawn into a frame the renderer keeps between calls, where only the pixels under
    // what changed since the previous call are drawn again: a small animation costs what its
    // own pixels cost. The pixels equal renderStage's. Returns the frame (the renderer's, valid
    // until the next call) and sets `damage` to the rectangles drawn again (none when nothing
    // changed; the whole frame on the first call and when the scale or background change).
    cairo_surface_t* updateStage(const Clip& root, double deviceScale, std::vector<PixelRect>& damage,
                                 uint32_t background = 0xFFFFFF);

    // The clip drawn in its own coordinates (its position, scale and alpha on the stage not
    // applied) into a width x height RGB image on opaque white: the saved picture.
    cairo_surface_t* capture(const Clip& clip, int width, int height);
    // The clip drawn as vectors onto `cr` in its own coordinates with its own scale applied
    // (printing).
    void drawVector(const Clip& clip, cairo_t* cr);

    void clearCaches();
    // Pixels the last renderStage or updateStage frame painted, its background included: what
    // lies under opaque art painted later, and the clear parts of art, are not painted.
    int64_t lastFramePixels() const;
    // Renders are counted. Dropping the cached groups and resampled looks unused since a mark
    // gives back those of a scene that has been left, as ArtStore::dropRastersUnusedSince does.
    uint64_t useMark() const;
    // Groups (filtered, recoloured or faded clips) drawn anew rather than from the cache, since
    // the renderer was made.
    uint64_t groupRenders() const;
    // Pixels put through groups' filters, by groups drawn whole or in part, since it was made.
    uint64_t groupPixels() const;
    void dropCachesUnusedSince(uint64_t mark);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
