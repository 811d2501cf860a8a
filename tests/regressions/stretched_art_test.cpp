// Stretched and turned art is resampled once and then blitted from the renderer's cache (the
// style station's stretched wrong-hit mats cost 3.5 ms a frame when resampled every time).
// The cached look must be the look: the same pixels on every frame, where the clip stands.
#include <gtest/gtest.h>

#include <cairo.h>

#include "engine/engine_fixture.h"

namespace {

using enginetest::pixelAt;

class StretchedArt : public enginetest::World {
protected:
    engine::Clip* mat = nullptr;

    void SetUp() override {
        lib_.define("Mat", 1).art(1, engine::svg("shapes.svg", "square")).stopAt(1);
        // A 100x100 square drawn 50 wide and 300 tall, and one turned by 30 degrees.
        lib_.define("Root", 1)
            .child("mat", "Mat", engine::Placement{100, 100, 0.5, 3.0})
            .child("turned", "Mat", engine::Placement{400, 300, 1, 1, 30});
        setRoot();
        mat = stage_->find("mat");
        renderer_ = std::make_unique<engine::Renderer>(*art_);
    }

    cairo_surface_t* frame() {
        stage_->root()->markChanged();
        return renderer_->renderStage(*stage_->root(), 1.0);
    }

    static bool samePixels(cairo_surface_t* a, cairo_surface_t* b) {
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x)
                if (pixelAt(a, x, y) != pixelAt(b, x, y)) return false;
        return true;
    }

    std::unique_ptr<engine::Renderer> renderer_;
};

TEST_F(StretchedArt, EveryFrameDrawsTheSamePixelsAsTheFirst) {
    cairo_surface_t* first = frame();
    cairo_surface_t* second = frame();
    cairo_surface_t* third = frame();
    EXPECT_TRUE(samePixels(first, second));
    EXPECT_TRUE(samePixels(first, third));
    for (cairo_surface_t* s : {first, second, third}) cairo_surface_destroy(s);
}

TEST_F(StretchedArt, TheStretchedMatCoversItsOwnBoxAndMovesWithItsClip) {
    struct Case {
        double x, y;
    };
    for (Case c : {Case{100, 100}, Case{300, 150}, Case{100, 100}}) {
        mat->setX(c.x);
        mat->setY(c.y);
        cairo_surface_t* f = frame();
        SCOPED_TRACE(testing::Message() << "mat at " << c.x << "," << c.y);
        int x = int(c.x), y = int(c.y);
        EXPECT_EQ(pixelAt(f, x + 25, y + 150), 0xFFFF0000u) << "inside";
        EXPECT_EQ(pixelAt(f, x + 2, y + 2), 0xFFFF0000u) << "near the top left corner";
        EXPECT_EQ(pixelAt(f, x + 47, y + 297), 0xFFFF0000u) << "near the bottom right corner";
        EXPECT_EQ(pixelAt(f, x + 55, y + 150), 0xFFFFFFFFu) << "right of it";
        EXPECT_EQ(pixelAt(f, x + 25, y + 305), 0xFFFFFFFFu) << "below it";
        EXPECT_EQ(pixelAt(f, x - 5, y + 150), 0xFFFFFFFFu) << "left of it";
        cairo_surface_destroy(f);
    }
}

TEST_F(StretchedArt, ATurnedSquareStandsTurned) {
    cairo_surface_t* f = frame();
    // The square's far corner, turned 30 degrees about (400, 300): (400 + 100 cos30 - 100 sin30,
    // 300 + 100 sin30 + 100 cos30) = (436.6, 436.6); the unturned corner (500, 400) is left empty.
    EXPECT_EQ(pixelAt(f, 436, 430), 0xFFFF0000u);
    EXPECT_EQ(pixelAt(f, 495, 395), 0xFFFFFFFFu);
    cairo_surface_destroy(f);
}

}  // namespace
