// Art replayed from the art bundle recorded at build time (CairoScript through cairo's script
// interpreter): no SVG parser and no font are needed, and the bounds are the desktop's own.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/art.h"
#include "platform/art_bundle.h"

namespace platform {

class RecordedArtSource final : public engine::ArtSource {
public:
    // `name` is how problems name the bundle (its path under the assets, say). Every game of a
    // page shares the one bundle it read.
    RecordedArtSource(std::shared_ptr<const ArtBundle> bundle, std::string name);
    // Several bundles (the art, and the words of a language), searched in order.
    RecordedArtSource(std::vector<std::shared_ptr<const ArtBundle>> bundles, std::string name);
    ~RecordedArtSource() override;

    // Every SVG element and text item must have a recording: a missing one means the bundle
    // was made from other art than the game's.
    std::vector<std::string> check(const std::vector<const engine::ArtItem*>& items) override;
    engine::Rect bounds(const engine::SvgArt& art) override;
    engine::Rect bounds(const engine::TextArt& art) override;
    void draw(const engine::SvgArt& art, cairo_t* cr) override;
    void draw(const engine::TextArt& art, cairo_t* cr) override;

private:
    struct Replayed {
        const RecordedArt* art = nullptr;
        cairo_surface_t* recording = nullptr;  // the script replayed once; null: nothing to draw
    };
    const RecordedArt* find(const std::string& key) const;
    Replayed& replayed(const std::string& key);
    engine::Rect boundsOf(const std::string& key);
    void drawKey(const std::string& key, cairo_t* cr);

    std::vector<std::shared_ptr<const ArtBundle>> bundles_;
    std::string name_;
    std::map<std::string, Replayed> replayed_;
};

// Reads the bundle file; throws std::runtime_error naming the file when it is missing or damaged.
ArtBundle loadArtBundle(const std::string& path, const std::string& name);

}  // namespace platform
