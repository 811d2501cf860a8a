// The browser's art: the bundle recorded from the SVG files and the font when the site was built.
#include "platform/game_art.h"
#include "platform/recorded_art_source.h"

namespace platform {

std::unique_ptr<engine::ArtSource> openGameArt(const std::string& assetsDir) {
    // One parse for the page's games (the one on screen and those replay scripts make).
    static const auto bundle =
        std::make_shared<const ArtBundle>(loadArtBundle(assetsDir + "/art.bundle", "assets/art.bundle"));
    return std::make_unique<RecordedArtSource>(bundle, "assets/art.bundle");
}

}  // namespace platform
