// Getting the art of the scenes that can come next ready while the shown one idles, so that the
// frame drawn inside the tap that changes the scene finds its rasters made. The order of play is
// fixed (and so are the few back controls), so what can come next is known.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "engine/renderer.h"
#include "engine/stage.h"

namespace shell {

// The root frames (scenes) one tap or timer can lead to from `frame`: the next in the order of
// play first, then where a back control goes.
std::vector<int> scenesAfter(int frame);

// A change a scene's entry makes to a clip that stays from the scene before (the client's
// scale, the backdrop's frame): what a look at the scene's root frame cannot know.
struct EntryChange {
    std::string_view path;  // from the root
    double scale = 0;       // 0: unchanged
    int frame = 0;          // 0: unchanged
    int visible = -1;       // -1: unchanged; 0 hidden, 1 shown
};

// How much one slice of preparation may do.
struct PrepareSlice {
    double deviceScale = 1;           // the screen's, which the rasters are made for
    int rasters = 2;                  // at most this many rasterisations
    int64_t pixels = 0;               // and once one is made, no more pixels than this (0: no limit)
    std::function<bool()> outOfTime;  // asked before each rasterisation after the first
};

class ArtAhead {
public:
    // `entryChanges` gives the changes the entry of the scene on a root frame makes.
    ArtAhead(engine::Stage& stage, std::function<std::vector<EntryChange>(int frame)> entryChanges);

    // Rasterises some of what the shown scene and the scenes after it draw on their first frame
    // and is not cached yet; art that would not fit the raster budget is left for its scene to
    // make when it shows. Returns the rasterisations made.
    int prepare(const PrepareSlice& slice);
    // The shown and next scenes' art already cached counts as used now: dropping the art of the
    // scene left behind keeps it.
    void keepCached();
    // The share of the shown scene's art that is cached (a loading screen's bar), 0..1.
    double shownSceneReadiness();

private:
    // Looks up again what the shown and the next scenes draw, when the scene, the scale or
    // (at most once a second) the live tree changed.
    void collectIfStale(double deviceScale);
    // The most the cache may hold for a need to be made ahead or kept.
    size_t limitAt(size_t need) const;

    engine::Stage& stage_;
    std::function<std::vector<EntryChange>(int frame)> entryChanges_;
    std::vector<engine::RasterNeed> needs_;  // the shown scene's first, then the next scenes'
    // What each scene (by root frame) drew when it was last shown, its entry's changes to the
    // clips that stay (the client's scale, the backdrop) included, which a look at the next
    // scene's frame cannot know.
    std::map<int, std::vector<engine::RasterNeed>> lastShown_;
    size_t shownNeeds_ = 0;
    size_t backNeeds_ = 0;  // where those of the scenes a back control leads to begin
    size_t next_ = 0;       // needs before it have been seen to since they were collected
    int frame_ = 0;
    double scale_ = 0;
    uint64_t revision_ = 0, collectedTick_ = 0;
};

}  // namespace shell
