// The colour station's scene: the shelf of eight paint pots, the brush with its hot spot, the
// caption, the zones that take the brush back and the controls. Art: assets/art/colour.svg
// (tools/art/colour.py). The station attaches the behaviour.
#include "model/colour_scene.h"

#include <string>

#include "engine/art.h"
#include "engine/symbol.h"
#include "model/library.h"
#include "model/station_widgets.h"

namespace model {

namespace {

using namespace model::colour;

constexpr const char* kArt = "colour.svg";

engine::ArtItem art(const std::string& id) { return engine::svg(kArt, id); }

// One ToolButton per colour: idle pot, lifted pot, pot in use.
void defineSwatches(engine::Library& lib) {
    for (int k = 1; k <= kColourCount; ++k) {
        const std::string n = std::to_string(k);
        lib.define(kSwatchSymbol + n, 3)
            .art(kSwatchIdle, art("swatch_idle_" + n))
            .art(kSwatchHover, art("swatch_hover_" + n))
            .art(kSwatchInUse, art("swatch_inuse_" + n))
            .childrenClickable(false)
            .stopAt(1);
    }
    lib.define(kShelfSymbol, 1).art(1, art("shelf")).stopAt(1);
}

// The brush: its origin is the pointer's point. The bristles' tip is drawn just beside it, up
// its handle, so the finger never hides the paint. Unlike the style station's tools, the hot
// spot takes the presses under the pointer: a loaded brush must go back to its pot before the
// controls answer, and the pots lit under it would otherwise light up as it passes.
void defineBrush(engine::Library& lib) {
    lib.define(kBrushHotSpotSymbol, 1).hitArea(1, kBrushHotSpotArea).stopAt(1);
    engine::Symbol& brush = lib.define(kBrushSymbol, kBrushFrames);
    auto held = [](const std::string& id) { return engine::placed(art(id), kBrushTipOffset.x, kBrushTipOffset.y); };
    brush.art(kBrushEmpty, held("brush_empty"));
    for (int k = 1; k <= kColourCount; ++k) brush.art(brushFrameOf(k), held("brush_" + std::to_string(k)));
    brush.child(kBrushHotSpot, kBrushHotSpotSymbol, {}, 1, 0);
    brush.stopAt(1);
}

}  // namespace

void defineColour(engine::Library& lib, engine::Symbol& root) {
    defineSwatches(lib);
    defineBrush(lib);
    widgets::defineToolHomes(lib, kZoneSymbol, kArt, kZoneAreas);

    const int f = kFrameLevel3;
    root.child("", kShelfSymbol, engine::at(0, 0), f, f);
    for (size_t i = 0; i < kZones.size(); ++i)
        root.child(kZones[i], kZoneSymbol + std::to_string(i), engine::at(kZoneAreas[i].x, kZoneAreas[i].y), f, f);
    for (const Swatch& s : kSwatches)
        root.child(s.name, kSwatchSymbol + std::to_string(s.colour), engine::at(s.place.x, s.place.y), f, f);
    root.child(kCaption, kCaptionSymbol, {}, f, f);
    root.child(kBack, kBackSymbol, engine::at(kBackPlace.x, kBackPlace.y), f, f);
    root.child(kReset, kResetSymbol, engine::at(kResetPlace.x, kResetPlace.y), f, f);
    root.child(kMoreGames, kMoreGamesSymbol, engine::at(kMoreGamesPlace.x, kMoreGamesPlace.y), f, f);
    root.child(kNext, kNextSymbol, engine::at(kNextPlace.x, kNextPlace.y), f, f);
    widgets::defineRefusalArrow(lib);
    root.child(widgets::kRefusalArrowPath, widgets::kRefusalArrow, {}, f, f);
}

}  // namespace model
