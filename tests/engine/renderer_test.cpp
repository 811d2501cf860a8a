#include "engine/renderer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "engine_fixture.h"

namespace {

using engine::Clip;
using enginetest::pixelAt;
using enginetest::World;

// Surfaces made by the renderer are the caller's to free.
struct Surface {
    cairo_surface_t* s;
    ~Surface() { cairo_surface_destroy(s); }
    uint32_t at(int x, int y) const { return pixelAt(s, x, y) | 0xFF000000u; }  // opaque tests only
};

class RendererTest : public World {
protected:
    void SetUp() override {
        lib_.define("Square", 1).art(1, engine::svg("shapes.svg", "square"));
        lib_.define("Holder", 1).child("sq", "Square");
        lib_.define("Root", 1)
            .child("a", "Square", engine::at(100, 100))
            .child("holder", "Holder", engine::at(300, 100));
        root_ = &setRoot();
        renderer_ = std::make_unique<engine::Renderer>(*art_);
    }
    Surface frame(double scale = 1) { return Surface{renderer_->renderStage(*root_, scale)}; }
    Clip* root_ = nullptr;
    std::unique_ptr<engine::Renderer> renderer_;
};

TEST_F(RendererTest, ArtIsDrawnWhereItsClipStands) {
    Surface f = frame();
    EXPECT_EQ(cairo_image_surface_get_width(f.s), 800);
    EXPECT_EQ(f.at(150, 150), 0xFFFF0000u);
    EXPECT_EQ(f.at(90, 150), 0xFFFFFFFFu);
    EXPECT_EQ(f.at(350, 150), 0xFFFF0000u);
}

TEST_F(RendererTest, TheDeviceScaleScalesTheStage) {
    Surface f = frame(2);
    EXPECT_EQ(cairo_image_surface_get_width(f.s), 1600);
    EXPECT_EQ(cairo_image_surface_get_height(f.s), 1200);
    EXPECT_EQ(f.at(205, 205), 0xFFFF0000u);
    EXPECT_EQ(f.at(195, 205), 0xFFFFFFFFu);
}

TEST_F(RendererTest, HiddenAndTransparentClipsAreNotDrawn) {
    stage_->find("a")->setVisible(false);
    stage_->find("holder")->setAlpha(0);
    Surface f = frame();
    EXPECT_EQ(f.at(150, 150), 0xFFFFFFFFu);
    EXPECT_EQ(f.at(350, 150), 0xFFFFFFFFu);
}

TEST_F(RendererTest, AlphaBlendsWithWhatIsBeneath) {
    stage_->find("holder")->setAlpha(0.5);
    Surface f = frame();
    uint32_t p = f.at(350, 150);
    EXPECT_EQ((p >> 16) & 255, 255u);
    EXPECT_NEAR(double((p >> 8) & 255), 127.5, 2);
}

TEST_F(RendererTest, ColourTransformsAndMatricesRecolourASubtree) {
    engine::ColorTransform toBlue;
    toBlue.redMultiplier = 0;
    toBlue.blueOffset = 255;
    stage_->find("holder")->setColorTransform(toBlue);
    engine::ColorMatrixFilter redToGreen;
    redToGreen.matrix = {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    stage_->find("a")->setFilters({redToGreen});
    Surface f = frame();
    EXPECT_EQ(f.at(350, 150), 0xFF0000FFu);
    EXPECT_EQ(f.at(150, 150), 0xFF00FF00u);
    // Colour transforms concatenate down the tree.
    engine::ColorTransform dim;
    dim.blueMultiplier = 0.5;
    stage_->find("holder.sq")->setColorTransform(dim);  // blue 0 → 0, then the parent's +255
    Surface g = frame();
    EXPECT_EQ(g.at(350, 150), 0xFF0000FFu);
    stage_->find("holder")->setColorTransform({});
    Surface h = frame();
    EXPECT_EQ(h.at(350, 150), 0xFFFF0000u);
}

TEST_F(RendererTest, AGlowDrawsAroundTheShape) {
    engine::GlowFilter g;
    g.color = 0xFFFF00;
    g.blurX = g.blurY = 10;
    stage_->find("a")->setFilters({g});
    Surface f = frame();
    uint32_t beside = f.at(97, 150);
    EXPECT_EQ(beside >> 8, 0xFFFFFFu);  // red and green stay full over white...
    EXPECT_LT(beside & 0xFF, 200u);     // ...and blue drops: yellow
    EXPECT_EQ(f.at(150, 150), 0xFFFF0000u);
    // A still glowing clip is blitted from its cache and looks the same.
    Surface again = frame();
    EXPECT_EQ(again.at(97, 150), beside);
}

TEST_F(RendererTest, ACircleMaskClipsTheDrawing) {
    stage_->find("a")->setMask(engine::CircleMask{{50, 50}, 20});
    Surface f = frame();
    EXPECT_EQ(f.at(150, 150), 0xFFFF0000u);
    EXPECT_EQ(f.at(105, 105), 0xFFFFFFFFu);
}

TEST_F(RendererTest, ACaptureDrawsTheClipInItsOwnCoordinatesOnWhite) {
    Clip* holder = stage_->find("holder");
    holder->setAlpha(0.2);
    holder->setScale(3);
    cairo_surface_t* s = renderer_->capture(*holder, 200, 150);
    EXPECT_EQ(cairo_image_surface_get_format(s), CAIRO_FORMAT_RGB24);
    EXPECT_EQ(cairo_image_surface_get_width(s), 200);
    EXPECT_EQ(cairo_image_surface_get_height(s), 150);
    EXPECT_EQ(pixelAt(s, 50, 50) & 0xFFFFFF, 0xFF0000u);  // not faded, not moved, not scaled
    EXPECT_EQ(pixelAt(s, 150, 120) & 0xFFFFFF, 0xFFFFFFu);
    cairo_surface_destroy(s);
}

TEST_F(RendererTest, VectorDrawingAppliesTheClipsScaleButNotItsPosition) {
    Clip* holder = stage_->find("holder");
    holder->setScale(0.5);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 100, 100);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    renderer_->drawVector(*holder, cr);
    cairo_destroy(cr);
    EXPECT_EQ(pixelAt(s, 25, 25) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(pixelAt(s, 75, 75) & 0xFFFFFF, 0xFFFFFFu);
    cairo_surface_destroy(s);
}

TEST_F(RendererTest, TextArtDrawsInTheTextColour) {
    engine::TextArt t;
    t.text = "HI";
    t.size = 60;
    t.width = 200;
    t.color = 0x0000FF;
    lib_.define("Label", 1).art(1, engine::text(t));
    root_->addChild(stage_->instantiate("Label"));
    Surface f = frame();
    int blue = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            if (f.at(x, y) == 0xFF0000FFu) ++blue;
    EXPECT_GT(blue, 100);
}

}  // namespace

namespace {

// The bounding box of a damage list.
engine::PixelRect boundsOf(const std::vector<engine::PixelRect>& damage) {
    if (damage.empty()) return {};
    int l = damage[0].x, t = damage[0].y, r = l + damage[0].w, b = t + damage[0].h;
    for (const auto& d : damage) {
        l = std::min(l, d.x), t = std::min(t, d.y), r = std::max(r, d.x + d.w), b = std::max(b, d.y + d.h);
    }
    return {l, t, r - l, b - t};
}

// Whether `b` covers `e` and reaches at most two pixels beyond it (the rasters' soft edge).
bool hugs(const engine::PixelRect& b, const engine::PixelRect& e) {
    if (e.w == 0) return b.w == 0;
    return b.x <= e.x && b.x >= e.x - 2 && b.y <= e.y && b.y >= e.y - 2 && b.x + b.w >= e.x + e.w &&
           b.x + b.w <= e.x + e.w + 2 && b.y + b.h >= e.y + e.h && b.y + b.h <= e.y + e.h + 2;
}

bool samePixels(cairo_surface_t* a, cairo_surface_t* b) {
    int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a),
        stride = cairo_image_surface_get_stride(a);
    if (w != cairo_image_surface_get_width(b) || h != cairo_image_surface_get_height(b)) return false;
    for (int y = 0; y < h; ++y)
        if (std::memcmp(cairo_image_surface_get_data(a) + y * stride, cairo_image_surface_get_data(b) + y * stride,
                        size_t(w) * 4))
            return false;
    return true;
}

}  // namespace

TEST_F(RendererTest, TheKeptFrameRedrawsOnlyWhatChangedWithTheSamePixels) {
    struct Case {
        const char* change;
        std::function<void(engine::Stage&)> apply;
        engine::PixelRect damaged;  // what the damage's bounding box hugs; empty: nothing drawn again
    };
    const Case cases[] = {
        {"nothing", [](engine::Stage&) {}, {}},
        {"a square moves", [](engine::Stage& s) { s.find("a")->setX(107); }, {100, 100, 107, 100}},
        {"a square fades", [](engine::Stage& s) { s.find("holder")->setAlpha(0.5); }, {300, 100, 100, 100}},
        {"a mask closes in",
         [](engine::Stage& s) {
             s.find("a")->setMask(engine::CircleMask{{50, 50}, 20});
         },
         {107, 100, 100, 100}},
        {"a square hides", [](engine::Stage& s) { s.find("holder.sq")->setVisible(false); }, {300, 100, 100, 100}},
        // Half a stage unit at scale 1 rounds to the next pixel; the square's own pixels go on.
        {"a square moves by half a pixel", [](engine::Stage& s) { s.find("a")->setY(100.5); }, {107, 100, 100, 101}},
    };
    std::vector<engine::PixelRect> damage;
    renderer_->updateStage(*root_, 1, damage);
    ASSERT_EQ(damage.size(), 1u);  // the first frame is drawn whole
    EXPECT_EQ(damage[0].w * damage[0].h, 800 * 600);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply(*stage_);
        cairo_surface_t* kept = renderer_->updateStage(*root_, 1, damage);
        engine::PixelRect b = boundsOf(damage);
        EXPECT_TRUE(hugs(b, c.damaged)) << b.x << "," << b.y << " " << b.w << "x" << b.h;
        Surface whole = frame();
        EXPECT_TRUE(samePixels(kept, whole.s));
    }
    // A new scale draws the whole frame again.
    cairo_surface_t* big = renderer_->updateStage(*root_, 2, damage);
    EXPECT_EQ(boundsOf(damage).w, 1600);
    Surface whole = frame(2);
    EXPECT_TRUE(samePixels(big, whole.s));
}

// A filtered clip is drawn from its cached picture until something in it changes: a child on a
// new frame must show, not the picture from before.
class FilteredClipCache : public World {};

TEST_F(FilteredClipCache, RedrawsWhenAChildChangesFrame) {
    lib_.define("Look", 2)
        .stopAt(1)
        .art(1, engine::svg("shapes.svg", "square"))
        .art(2, engine::svg("shapes.svg", "dot"));
    lib_.define("Frame", 1).child("look", "Look");
    lib_.define("Root", 1).child("framed", "Frame", engine::at(300, 100));
    Clip& root = setRoot();
    engine::GlowFilter glow;
    glow.color = 0x0000FF;
    glow.blurX = glow.blurY = 4;
    root.child("framed")->setFilters({glow});
    engine::Renderer renderer(*art_);
    const Surface square{renderer.renderStage(root, 1)};
    ASSERT_EQ(square.at(390, 190), 0xFFFF0000u);  // the square's corner, outside the dot
    root.child("framed")->child("look")->gotoAndStop(2);
    const Surface dot{renderer.renderStage(root, 1)};
    EXPECT_EQ(dot.at(390, 190), 0xFFFFFFFFu);
    EXPECT_EQ(dot.at(300, 100), 0xFF00FF00u);  // the dot's middle
}

// A glowing clip whose content changes in part is drawn and filtered again only where the change
// reaches, and looks as if drawn whole: a spot moving over a glowing square, out of its bounds
// (which draws it whole once) and back, and the square fading.
TEST_F(FilteredClipCache, APartChangedIsDrawnAgainOnlyWhereItReachesWithTheSamePixels) {
    lib_.define("Square", 1).art(1, engine::svg("shapes.svg", "square"));
    lib_.define("Dot", 1).art(1, engine::svg("shapes.svg", "dot"));
    lib_.define("Frame", 1).child("look", "Square").child("spot", "Dot", engine::at(20, 20, 0.2));
    lib_.define("Root", 1).child("framed", "Frame", engine::at(300, 100));
    Clip& root = setRoot();
    Clip& framed = *root.child("framed");
    engine::GlowFilter glow;
    glow.color = 0x0000FF;
    glow.blurX = glow.blurY = 8;
    framed.setFilters({glow});
    struct Step {
        const char* change;
        std::function<void()> apply;
        uint64_t drawnWhole;  // the times the glow has been drawn whole by then
        bool small;           // the frame drawn again is small beside the glowing square
    };
    const Step steps[] = {
        {"the spot moves", [&] { framed.child("spot")->setPosition(35, 30); }, 1, true},
        {"the spot moves again", [&] { framed.child("spot")->setPosition(50, 35); }, 1, true},
        {"the spot leaves the square", [&] { framed.child("spot")->setPosition(150, 50); }, 2, false},
        {"the spot moves beside it", [&] { framed.child("spot")->setPosition(140, 60); }, 2, true},
        {"the spot moves back towards it", [&] { framed.child("spot")->setPosition(125, 55); }, 2, true},
        {"the square fades", [&] { framed.child("look")->setAlpha(0.5); }, 2, false},
    };
    for (double scale : {1.0, 2.4}) {
        SCOPED_TRACE(scale);
        framed.child("spot")->setPosition(20, 20);
        framed.child("look")->setAlpha(1);
        engine::Renderer kept(*art_);
        std::vector<engine::PixelRect> damage;
        kept.updateStage(root, scale, damage);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.change);
            step.apply();
            cairo_surface_t* frame = kept.updateStage(root, scale, damage);
            engine::Renderer fresh(*art_);
            const Surface whole{fresh.renderStage(root, scale)};
            EXPECT_TRUE(samePixels(frame, whole.s));
            EXPECT_EQ(kept.groupRenders(), step.drawnWhole);
            engine::PixelRect b = boundsOf(damage);
            double square = 100 * scale * 100 * scale;
            if (step.small) {
                EXPECT_LT(double(b.w) * b.h, square / 2) << b.w << "x" << b.h;
            }
        }
    }
}

namespace {

// Opaque art drawn over other art hides it: the frame paints none of the hidden art's pixels,
// nor the background under the opaque art, and looks as if everything had been painted.
class HiddenArtTest : public World {
protected:
    // A green dot (radius 120 about 250,250) under a red square over 100..400, or the square alone.
    int64_t paintedPixels(bool withDot, double scale, cairo_surface_t** picture) {
        lib_.define("Square", 1).art(1, engine::svg("shapes.svg", "square"));
        lib_.define("Dot", 1).art(1, engine::svg("shapes.svg", "dot"));
        auto& root = lib_.define(withDot ? "Root" : "Alone", 1);
        if (withDot) root.child("under", "Dot", engine::at(250, 250, 2.4));
        root.child("over", "Square", engine::at(100, 100, 3));
        stage_->setRoot(stage_->instantiate(withDot ? "Root" : "Alone"));
        engine::Renderer renderer(*art_);
        *picture = renderer.renderStage(*stage_->root(), scale);
        return renderer.lastFramePixels();
    }
};

TEST_F(HiddenArtTest, ArtUnderOpaqueArtIsNotPainted) {
    for (double scale : {1.0, 2.4}) {
        SCOPED_TRACE(scale);
        cairo_surface_t* alone = nullptr;
        cairo_surface_t* both = nullptr;
        int64_t squareAlone = paintedPixels(false, scale, &alone);
        int64_t squareOverDot = paintedPixels(true, scale, &both);
        EXPECT_EQ(squareOverDot, squareAlone);
        // The background is not painted under the square: less than the stage and the square.
        int64_t stage = int64_t(std::lround(800 * scale)) * std::lround(600 * scale);
        int64_t square = int64_t(std::lround(300 * scale)) * std::lround(300 * scale);
        EXPECT_LT(squareAlone, stage + square / 4);
        EXPECT_GE(squareAlone, stage);
        EXPECT_TRUE(samePixels(alone, both));
        cairo_surface_destroy(alone);
        cairo_surface_destroy(both);
    }
}

}  // namespace
