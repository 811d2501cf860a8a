// Records SVG elements and text items as CairoScript drawings, with their bounds, into an art
// bundle: the build step that lets the browser draw the game's art without librsvg or Pango.
#pragma once

#include <string>
#include <vector>

#include "engine/art.h"
#include "platform/art_bundle.h"
#include "platform/real/svg_art_source.h"

namespace platform {

// Every SVG element and text item of `items`, once each (procedural drawings need no recording).
// An item that draws something but cannot be recorded adds a line to `problems`.
ArtBundle recordArt(SvgArtSource& source, const std::vector<const engine::ArtItem*>& items,
                    std::vector<std::string>& problems);

}  // namespace platform
