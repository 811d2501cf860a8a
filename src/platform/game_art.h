// Where the game's art comes from on this platform: the SVG files and the bundled font on the
// desktop, the recordings made from them at build time in the browser.
#pragma once

#include <memory>
#include <string>

#include "engine/art.h"

namespace platform {

// The art source over the game's assets folder (its art/ and fonts/ folders, or the recorded
// art bundle beside them).
std::unique_ptr<engine::ArtSource> openGameArt(const std::string& assetsDir);

}  // namespace platform
