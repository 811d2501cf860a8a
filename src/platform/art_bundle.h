// The art bundle: every SVG element and text item of the game, recorded at build time as a
// CairoScript drawing with its measured bounds, for platforms that cannot parse SVG or lay out
// text (the browser). One file, read once at start-up.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/geometry.h"

namespace platform {

// The text of `v` that reads back as exactly `v`: measured numbers are kept as they were measured.
std::string exactNumber(double v);

struct RecordedArt {
    engine::Rect bounds;  // the same numbers the desktop measures: game logic reads them
    engine::Rect extent;  // where the drawing's (0,0) … (w,h) lies in the item's units
    std::string script;   // CairoScript of the drawing; empty when the item draws nothing
};

// Keyed by engine::artKey of the item.
using ArtBundle = std::map<std::string, RecordedArt>;

std::string writeArtBundle(const ArtBundle& bundle);
// The bundle file of the items written as `body`: its format line and checksum before them.
std::string sealArtBundle(const std::string& body);
// Nothing when the bytes are not a whole, well-formed bundle whose checksum holds.
std::optional<ArtBundle> readArtBundle(const std::string& bytes);

}  // namespace platform
