// A small world for engine tests: a temporary art folder with a tiny SVG, a library, a stage.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/art.h"
#include "engine/renderer.h"
#include "engine/stage.h"
#include "engine/symbol.h"
#include "platform/real/svg_art_source.h"

namespace enginetest {

// Shapes of shapes.svg, in their own coordinates (the viewBox covers negative units too):
// #square a red 100x100 square at the origin, #dot a green circle of radius 50 about the origin,
// #ring a blue ring (radius 40..50) about the origin: its middle is not drawn.
inline const char* kShapesSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-200 -200 1200 1000" width="1200" height="1000">
<g id="square"><rect x="0" y="0" width="100" height="100" fill="#ff0000"/></g>
<g id="dot"><circle cx="0" cy="0" r="50" fill="#00ff00"/></g>
<g id="ring"><circle cx="0" cy="0" r="45" fill="none" stroke="#0000ff" stroke-width="10"/></g>
</svg>)";

inline std::filesystem::path makeTempDir() {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() / ("engine-test-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::filesystem::path fontFile() {
    return std::filesystem::path(SALON_TEST_DIR) / ".." / "assets" / "fonts" / "Comfortaa-Bold.ttf";
}

class World : public ::testing::Test {
protected:
    World() : dir_(makeTempDir()) {
        std::ofstream(dir_ / "shapes.svg") << kShapesSvg;
        art_ = std::make_unique<engine::ArtStore>(std::make_unique<platform::SvgArtSource>(dir_, fontFile()));
        stage_ = std::make_unique<engine::Stage>(lib_, *art_);
    }
    ~World() override {
        stage_.reset();
        art_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Defines "Root" (one frame, children added by the test) and makes it the stage's root.
    engine::Clip& setRoot() {
        stage_->setRoot(stage_->instantiate("Root"));
        return *stage_->root();
    }

    std::filesystem::path dir_;
    engine::Library lib_;
    std::unique_ptr<engine::ArtStore> art_;
    std::unique_ptr<engine::Stage> stage_;
};

// Reads one pixel of an image surface as 0xAARRGGBB (premultiplied for ARGB32).
inline uint32_t pixelAt(cairo_surface_t* s, int x, int y) {
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    return *reinterpret_cast<const uint32_t*>(data + size_t(y) * stride + size_t(x) * 4);
}

}  // namespace enginetest
