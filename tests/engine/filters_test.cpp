/*
 * Checks the image filters on tiny in-memory pictures and compares single pixels or matrix entries
 * with values worked out by hand. A pixel test fills a buffer, hands its bytes, size and stride to
 * a filter that rewrites them in place, then reads the channels back through the small helpers.
 * Colours are premultiplied ARGB packed in 32-bit words, so an expected channel already includes
 * its alpha. Matrix and transform arithmetic is also tested without a picture.
 */
#include "engine/filters.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <vector>

namespace {

using engine::ColorMatrix;

// A w x h ARGB32 buffer filled with one premultiplied pixel value.
struct Pixels {
    int w, h;
    std::vector<uint32_t> data;
    Pixels(int w_, int h_, uint32_t fill) : w(w_), h(h_), data(size_t(w_) * h_, fill) {}
    // Points into the vector's own storage, so what a filter writes shows up through at().
    uint8_t* bytes() { return reinterpret_cast<uint8_t*>(data.data()); }
    // Rows are packed without padding, the same layout at() assumes.
    int stride() const { return w * 4; }
    // Row by row and unchecked: in a 40 wide buffer (13, 20) is element 20 * 40 + 13 = 813.
    uint32_t& at(int x, int y) { return data[size_t(y) * w + x]; }
};

int alphaOf(uint32_t p) { return int(p >> 24); }
int redOf(uint32_t p) { return int((p >> 16) & 255); }
int greenOf(uint32_t p) { return int((p >> 8) & 255); }
int blueOf(uint32_t p) { return int(p & 255); }

// Four rows of five: the factors for R, G, B and A, then an offset in 0..255 units. The tolerance
// leaves room for constants rounded to a few decimals.
void expectMatrixNear(const ColorMatrix& actual, const ColorMatrix& expected) {
    for (int i = 0; i < 20; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3) << "entry " << i;
}

TEST(AdjustColor, AllZeroSettingsGiveTheIdentity) {
    expectMatrixNear(engine::adjustColor(0, 0, 0, 0), engine::identityMatrix());
}

// The hue rows rest on weights 0.213, 0.715 and 0.072 (2 * 0.213 - 1 = -0.574), not on the
// saturation case's 0.3086, 0.6094 and 0.0820, so the two cannot share one set.
TEST(AdjustColor, EachSettingAloneGivesItsHandDerivedMatrix) {
    // Brightness 40: +102 on R, G, B.
    expectMatrixNear(engine::adjustColor(40, 0, 0, 0),
                     {1, 0, 0, 0, 102, 0, 1, 0, 0, 102, 0, 0, 1, 0, 102, 0, 0, 0, 1, 0});
    // Contrast -100: scale 0 about mid-grey, so every colour becomes 127.5 grey.
    expectMatrixNear(engine::adjustColor(0, -100, 0, 0),
                     {0, 0, 0, 0, 127.5, 0, 0, 0, 0, 127.5, 0, 0, 0, 0, 127.5, 0, 0, 0, 1, 0});
    // Saturation -100: each channel becomes the luminance.
    expectMatrixNear(engine::adjustColor(0, 0, -100, 0), {0.3086, 0.6094, 0.0820, 0, 0, 0.3086, 0.6094, 0.0820, 0, 0,
                                                          0.3086, 0.6094, 0.0820, 0, 0, 0,      0,      0,      1, 0});
    // Hue 180: cos -1, sin 0 → 2L - I on the colour rows.
    expectMatrixNear(engine::adjustColor(0, 0, 0, 180),
                     {-0.574, 1.43, 0.144, 0, 0, 0.426, 0.43, 0.144, 0, 0, 0.426, 1.43, -0.856, 0, 0, 0, 0, 0, 1, 0});
}

TEST(AdjustColor, BrightnessAppliesBeforeContrast) {
    // Contrast 50 doubles about 127.5; brightness 20 adds 51 first: 2(v + 51) - 127.5 = 2v - 25.5.
    ColorMatrix m = engine::adjustColor(20, 50, 0, 0);
    EXPECT_NEAR(m[0], 2, 1e-9);
    // The offset tells the orders apart: contrast first would give 2v - 127.5 + 51 = 2v - 76.5,
    // while the factor is 2 either way.
    EXPECT_NEAR(m[4], -25.5, 1e-9);
}

TEST(ColorMatrixFilter, WorksOnUnpremultipliedColour) {
    // Stored red 128 under alpha 128 is full red, 255.
    Pixels px(1, 1, 0x80800000);  // red at 50% alpha
    ColorMatrix redToGreen{0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    engine::applyColorMatrix(px.bytes(), 1, 1, px.stride(), redToGreen);
    EXPECT_EQ(alphaOf(px.at(0, 0)), 128);
    EXPECT_EQ(redOf(px.at(0, 0)), 0);
    EXPECT_EQ(greenOf(px.at(0, 0)), 128);  // full green, premultiplied by the same alpha
}

TEST(ColorTransform, MultipliesThenOffsetsAndClamps) {
    // Red and alpha multipliers keep their default of 1, hence red 100 + 207 and an unchanged
    // alpha.
    engine::ColorTransform golden;
    golden.greenMultiplier = 0.8;
    golden.blueMultiplier = 0.4;
    golden.redOffset = 207;
    golden.greenOffset = 158;
    golden.blueOffset = -183;
    Pixels px(1, 1, 0xFF646464);  // opaque grey 100
    engine::applyColorTransform(px.bytes(), 1, 1, px.stride(), golden);
    EXPECT_EQ(redOf(px.at(0, 0)), 255);    // 307 clamped
    EXPECT_EQ(greenOf(px.at(0, 0)), 238);  // 80 + 158
    EXPECT_EQ(blueOf(px.at(0, 0)), 0);     // 40 - 183 clamped
    EXPECT_EQ(alphaOf(px.at(0, 0)), 255);

    engine::ColorTransform half;
    half.alphaMultiplier = 0.5;
    Pixels white(1, 1, 0xFFFFFFFF);
    engine::applyColorTransform(white.bytes(), 1, 1, white.stride(), half);
    // 255 * 0.5 = 127.5 rounds up to 128, and premultiplied white equals its alpha in every
    // channel.
    EXPECT_EQ(white.at(0, 0), 0x80808080u);
}

TEST(ColorTransform, ConcatenationAppliesTheChildFirst) {
    engine::ColorTransform child, parent;
    child.redMultiplier = 0.5;
    child.redOffset = 10;
    parent.redMultiplier = 2;
    parent.redOffset = 20;
    // The other order would give (2v + 20) / 2 + 10 = v + 20, so the offset of 40 proves the child
    // ran first.
    engine::ColorTransform both = child.concatenatedWith(parent);
    EXPECT_DOUBLE_EQ(both.redMultiplier, 1);  // (v/2 + 10)*2 + 20 = v + 40
    EXPECT_DOUBLE_EQ(both.redOffset, 40);
    EXPECT_TRUE(engine::ColorTransform{}.isIdentity());
    // A multiplier of 1 is not enough: the offset of 40 still changes colours.
    EXPECT_FALSE(both.isIdentity());
}

// googletest builds a new fixture for each test, so a glow drawn into px never reaches the next
// one.
class GlowTest : public ::testing::Test {
protected:
    // A 40x40 transparent buffer with an opaque white 10x10 square at 15..24.
    Pixels px{40, 40, 0};
    void SetUp() override {
        for (int y = 15; y < 25; ++y)
            for (int x = 15; x < 25; ++x) px.at(x, y) = 0xFFFFFFFF;
    }
    engine::GlowFilter yellow() {
        engine::GlowFilter g;
        g.color = 0xFFFF00;
        g.blurX = g.blurY = 6;
        g.strength = 2;
        return g;
    }
};

TEST_F(GlowTest, AnOuterGlowSurroundsTheShapeBeneathIt) {
    engine::applyGlow(px.bytes(), 40, 40, px.stride(), yellow(), 1);
    // Two pixels left of the square's edge, level with its middle.
    uint32_t near = px.at(13, 20);
    EXPECT_GT(alphaOf(near), 100);
    EXPECT_EQ(redOf(near), greenOf(near));  // yellow
    EXPECT_EQ(blueOf(near), 0);
    EXPECT_EQ(px.at(20, 20), 0xFFFFFFFFu);  // the shape is drawn over its glow
    EXPECT_EQ(px.at(2, 2), 0u);             // beyond the blur nothing is drawn
    EXPECT_LT(alphaOf(px.at(11, 20)), alphaOf(near));
}

TEST_F(GlowTest, ADeviceScaleWidensTheGlow) {
    // Copied before the first call, which overwrites px.
    Pixels twice = px;
    engine::applyGlow(px.bytes(), 40, 40, px.stride(), yellow(), 1);
    engine::applyGlow(twice.bytes(), 40, 40, twice.stride(), yellow(), 2);
    // Five pixels out from the edge: beyond the glow at scale 1, within it once the scale doubles
    // the blur.
    EXPECT_EQ(alphaOf(px.at(10, 20)), 0);
    EXPECT_GT(alphaOf(twice.at(10, 20)), 0);
}

TEST_F(GlowTest, AKnockedOutGlowLeavesOnlyTheGlow) {
    engine::GlowFilter g = yellow();
    g.knockout = true;
    engine::applyGlow(px.bytes(), 40, 40, px.stride(), g, 1);
    EXPECT_EQ(alphaOf(px.at(20, 20)), 0);
    EXPECT_GT(alphaOf(px.at(13, 20)), 0);
}

TEST(FilterPadding, CoversTheGlowsReach) {
    engine::GlowFilter g;
    g.blurX = 10;
    g.blurY = 4;
    // Half the wider blur, 10 / 2 = 5, is the least margin; more is allowed.
    EXPECT_GE(engine::filterPadding({g}), 5);
    // A colour matrix changes pixels where they stand, so it needs no margin.
    EXPECT_EQ(engine::filterPadding({engine::ColorMatrixFilter{}}), 0);
}

}  // namespace
