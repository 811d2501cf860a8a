// Art from the SVG files (librsvg) and text laid out with Pango in the bundled font.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/art.h"

namespace platform {

// The name of the bounds file made with the game (salon-art-record --bounds).
inline constexpr const char* kArtBoundsFileName = "art.bounds";

class SvgArtSource final : public engine::ArtSource {
public:
    // `artDir` holds the SVG files; `fontFile` the bundled font (may be empty in tests);
    // `boundsFile` the elements' bounds measured at build time (may be empty or missing: they are
    // then measured when first asked for).
    explicit SvgArtSource(std::filesystem::path artDir, std::filesystem::path fontFile = {},
                          const std::filesystem::path& boundsFile = {});
    ~SvgArtSource() override;

    // Checks the bundled font given at construction: a font file of the game's family with a
    // letter for every printable ASCII character. Without it the text would be set in some
    // other font, or with letters missing. One message naming the file; empty when all is well
    // (or no font file was given).
    std::vector<std::string> checkFont() const;
    // The font's problems first; then parses every SVG file named by `items` (side by side)
    // and checks each element id. Files the bounds file measured, with every id named, are not
    // parsed: they were checked when it was made. When all is well, the first element drawn from
    // a file records every element of it named here, and the parsed document is let go.
    std::vector<std::string> check(const std::vector<const engine::ArtItem*>& items) override;
    engine::Rect bounds(const engine::SvgArt& art) override;
    engine::Rect bounds(const engine::TextArt& art) override;
    void draw(const engine::SvgArt& art, cairo_t* cr) override;
    void draw(const engine::TextArt& art, cairo_t* cr) override;
    // The checked elements of every file not recorded yet, recorded file by file (largest first)
    // on a thread that runs only while the game idles; a file wanted first is done by the caller.
    void prepareInBackground() override;

    // The element drawn afresh into a recording surface whose extent is the document's viewBox
    // (null when the element does not exist); the caller owns it.
    cairo_surface_t* newRecording(const engine::SvgArt& art, engine::Rect* extent);
    // The text as filled and stroked outlines: a drawing that needs no font to replay.
    void drawOutlines(const engine::TextArt& art, cairo_t* cr);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
