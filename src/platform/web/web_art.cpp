// The browser's art: the bundle recorded from the SVG files and the font when the site was built,
// with the words of the languages the page has loaded (English is in the art bundle).
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/game_art.h"
#include "platform/recorded_art_source.h"

namespace platform {

namespace {

// One parse of each file for the page's games (the one on screen and those replay scripts make).
std::shared_ptr<const ArtBundle> bundleAt(const std::string& path, const std::string& name) {
    static std::map<std::string, std::shared_ptr<const ArtBundle>> read;
    auto& bundle = read[path];
    if (!bundle) bundle = std::make_shared<const ArtBundle>(loadArtBundle(path, name));
    return bundle;
}

}  // namespace

std::unique_ptr<engine::ArtSource> openGameArt(const std::string& assetsDir) {
    std::vector<std::shared_ptr<const ArtBundle>> bundles{bundleAt(assetsDir + "/art.bundle", "assets/art.bundle")};
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(assetsDir + "/text", ec)) {
        if (entry.path().extension() != ".bundle") continue;
        std::string name = "assets/text/" + entry.path().filename().string();
        bundles.push_back(bundleAt(entry.path().string(), name));
    }
    return std::make_unique<RecordedArtSource>(std::move(bundles), "assets/art.bundle");
}

}  // namespace platform
