// The eight hair colours worked out pixel by pixel: the six matrix colours against the four
// adjustments applied one after the other to a pixel, the two tints against their multipliers
// and offsets, and what each colour does to the chestnut of the starting hair.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/filters.h"
#include "stations/colour/colour_recipes.h"

namespace {

using stations::colour::adjustRecipe;
using stations::colour::AdjustSettings;
using stations::colour::tintRecipe;

struct Rgb {
    double r, g, b;
};

// --- the adjustments, one pixel at a time (brightness, then contrast, saturation, hue) --------

Rgb brighten(Rgb p, double b) {
    double o = 2.55 * b;
    return {p.r + o, p.g + o, p.b + o};
}

// Lowering contrast pulls every channel towards mid-grey; -100 would leave flat grey.
Rgb flatten(Rgb p, double c) {
    EXPECT_LE(c, 0) << "the hair colours only ever lower contrast";
    double keep = 1 + c / 100;
    auto f = [&](double v) { return 127.5 + (v - 127.5) * keep; };
    return {f(p.r), f(p.g), f(p.b)};
}

// Saturation moves each channel away from (or towards) the pixel's luminance.
Rgb saturate(Rgb p, double s) {
    double gain = s > 0 ? 1 + 3 * s / 100 : 1 + s / 100;
    double lum = 0.3086 * p.r + 0.6094 * p.g + 0.0820 * p.b;
    auto f = [&](double v) { return lum + (v - lum) * gain; };
    return {f(p.r), f(p.g), f(p.b)};
}

// Hue turns the pixel's colour about the grey axis: the grey part (the luminance) stays, the
// colour part is turned by the angle, with a quarter turn given by the fixed cross term.
Rgb turnHue(Rgb p, double degrees) {
    double a = degrees * M_PI / 180, cs = std::cos(a), sn = std::sin(a);
    double lum = 0.213 * p.r + 0.715 * p.g + 0.072 * p.b;
    Rgb quarter{-0.213 * p.r - 0.715 * p.g + 0.928 * p.b, 0.143 * p.r + 0.140 * p.g - 0.283 * p.b,
                -0.787 * p.r + 0.715 * p.g + 0.072 * p.b};
    return {lum + cs * (p.r - lum) + sn * quarter.r, lum + cs * (p.g - lum) + sn * quarter.g,
            lum + cs * (p.b - lum) + sn * quarter.b};
}

Rgb adjustedByHand(Rgb p, const AdjustSettings& s) {
    return turnHue(saturate(flatten(brighten(p, s.brightness), s.contrast), s.saturation), s.hue);
}

Rgb throughMatrix(const engine::ColorMatrix& m, Rgb p) {
    auto row = [&](int i) {
        return m[5 * i] * p.r + m[5 * i + 1] * p.g + m[5 * i + 2] * p.b + m[5 * i + 3] * 255 + m[5 * i + 4];
    };
    return {row(0), row(1), row(2)};
}

engine::ColorMatrix matrixOf(int colour) {
    const AdjustSettings& s = adjustRecipe(colour);
    return engine::adjustColor(s.brightness, s.contrast, s.saturation, s.hue);
}

// One opaque pixel through the renderer's pixel operations.
uint32_t opaque(Rgb p) { return 0xFF000000u | uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | uint32_t(p.b); }
Rgb channels(uint32_t px) { return {double((px >> 16) & 255), double((px >> 8) & 255), double(px & 255)}; }
double clamp255(double v) { return std::clamp(v, 0.0, 255.0); }

constexpr Rgb kChestnut{0xA0, 0x52, 0x2D}, kChestnutShadow{0x6B, 0x31, 0x18}, kChestnutLight{0xD2, 0x80, 0x4E};
const std::array<Rgb, 7> kPixels{
    {kChestnut, kChestnutShadow, kChestnutLight, {255, 255, 255}, {0, 0, 0}, {200, 40, 90}, {30, 160, 220}}};

// --- matrix colours ------------------------------------------------------------------------------

class MatrixColour : public ::testing::TestWithParam<int> {};

TEST_P(MatrixColour, MatrixAgreesWithTheAdjustmentsDoneByHand) {
    const int colour = GetParam();
    engine::ColorMatrix m = matrixOf(colour);
    for (Rgb p : kPixels) {
        Rgb want = adjustedByHand(p, adjustRecipe(colour)), got = throughMatrix(m, p);
        EXPECT_NEAR(got.r, want.r, 1e-6) << "colour " << colour << " pixel " << p.r << "," << p.g << "," << p.b;
        EXPECT_NEAR(got.g, want.g, 1e-6) << "colour " << colour << " pixel " << p.r << "," << p.g << "," << p.b;
        EXPECT_NEAR(got.b, want.b, 1e-6) << "colour " << colour << " pixel " << p.r << "," << p.g << "," << p.b;
    }
    // Alpha passes through untouched.
    EXPECT_EQ((std::array<double, 5>{m[15], m[16], m[17], m[18], m[19]}), (std::array<double, 5>{0, 0, 0, 1, 0}));
}

TEST_P(MatrixColour, TheDrawnHairGetsTheClampedResult) {
    const int colour = GetParam();
    for (Rgb p : kPixels) {
        uint32_t px = opaque(p);
        engine::applyColorMatrix(reinterpret_cast<uint8_t*>(&px), 1, 1, 4, matrixOf(colour));
        Rgb want = adjustedByHand(p, adjustRecipe(colour)), got = channels(px);
        EXPECT_NEAR(got.r, clamp255(want.r), 1.0) << "colour " << colour;
        EXPECT_NEAR(got.g, clamp255(want.g), 1.0) << "colour " << colour;
        EXPECT_NEAR(got.b, clamp255(want.b), 1.0) << "colour " << colour;
        EXPECT_EQ(px >> 24, 0xFFu);
    }
}

INSTANTIATE_TEST_SUITE_P(Colours1To6, MatrixColour, ::testing::Range(1, 7),
                         [](const ::testing::TestParamInfo<int>& test) {
                             return "colour" + std::to_string(test.param);
                         });

// What the six matrix colours make of the chestnut, as the pots promise it.
TEST(ColourRecipes, MatrixColoursTurnTheChestnutIntoTheirOwnHues) {
    auto hueOf = [](Rgb p) {
        double mx = std::max({p.r, p.g, p.b}), mn = std::min({p.r, p.g, p.b}), d = mx - mn;
        if (d == 0) return -1.0;
        double h = mx == p.r ? std::fmod((p.g - p.b) / d, 6) : mx == p.g ? (p.b - p.r) / d + 2 : (p.r - p.g) / d + 4;
        return std::fmod(h * 60 + 360, 360);
    };
    auto on = [](int colour) {
        Rgb p = throughMatrix(matrixOf(colour), kChestnut);
        return Rgb{clamp255(p.r), clamp255(p.g), clamp255(p.b)};
    };
    const double chestnutHue = hueOf(kChestnut);  // about 19 degrees: red-orange
    EXPECT_GT(hueOf(on(1)), 300);                 // turned back past red: raspberry pink
    EXPECT_GT(hueOf(on(2)), 180);                 // the opposite side: blue
    EXPECT_LT(hueOf(on(2)), 230);
    EXPECT_GT(on(3).r - on(3).b, kChestnut.r - kChestnut.b);  // richer than the chestnut
    EXPECT_GT(hueOf(on(4)), chestnutHue + 15);                // on towards yellow
    EXPECT_GT(hueOf(on(5)), 140);                             // far round: green-teal
    EXPECT_LT(hueOf(on(5)), 190);
    Rgb ash = on(6);
    EXPECT_NEAR(ash.r, ash.g, 1e-6);  // no colour left
    EXPECT_NEAR(ash.g, ash.b, 1e-6);
    EXPECT_LT(ash.r, 0.3086 * kChestnut.r + 0.6094 * kChestnut.g + 0.0820 * kChestnut.b);  // and darker
}

TEST(ColourRecipes, AllSettingsAtZeroChangeNothing) {
    EXPECT_EQ(engine::adjustColor(0, 0, 0, 0), engine::identityMatrix());
}

// --- tints ---------------------------------------------------------------------------------------

struct TintCase {
    int colour;
    Rgb in;
};

// "colour7_on_A0522D": the colour and the hair pixel it tints, in the names and the listing alike.
std::string nameOf(const TintCase& c) {
    char hex[7];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X", unsigned(c.in.r), unsigned(c.in.g), unsigned(c.in.b));
    return "colour" + std::to_string(c.colour) + "_on_" + hex;
}
void PrintTo(const TintCase& c, std::ostream* os) { *os << nameOf(c); }

class TintColour : public ::testing::TestWithParam<TintCase> {};

TEST_P(TintColour, EachChannelIsTimesItsMultiplierPlusItsOffset) {
    const auto [colour, in] = GetParam();
    const double mult[2][3] = {{1, 0.8, 0.4}, {1, 1, 1}};
    const double off[2][3] = {{207, 158, -183}, {184, 127, -111}};
    const int i = colour - 7;
    engine::ColorTransform ct;
    stations::colour::writeTint(tintRecipe(colour), ct);
    EXPECT_EQ(ct.alphaMultiplier, 1);
    EXPECT_EQ(ct.alphaOffset, 0);

    uint32_t px = opaque(in);
    engine::applyColorTransform(reinterpret_cast<uint8_t*>(&px), 1, 1, 4, ct);
    Rgb got = channels(px);
    EXPECT_NEAR(got.r, std::round(clamp255(in.r * mult[i][0] + off[i][0])), 0.5);
    EXPECT_NEAR(got.g, std::round(clamp255(in.g * mult[i][1] + off[i][1])), 0.5);
    EXPECT_NEAR(got.b, std::round(clamp255(in.b * mult[i][2] + off[i][2])), 0.5);
    EXPECT_EQ(px >> 24, 0xFFu);
}

INSTANTIATE_TEST_SUITE_P(Colours7And8, TintColour,
                         ::testing::Values(TintCase{7, kChestnut}, TintCase{7, {0, 0, 0}}, TintCase{7, {255, 255, 255}},
                                           TintCase{8, kChestnut}, TintCase{8, {0, 0, 0}},
                                           TintCase{8, {255, 255, 255}}),
                         [](const ::testing::TestParamInfo<TintCase>& test) { return nameOf(test.param); });

TEST(ColourRecipes, TintsAreGoldenWhateverTheHair) {
    for (Rgb in : kPixels) {
        engine::ColorTransform gold, orange;
        stations::colour::writeTint(tintRecipe(7), gold);
        stations::colour::writeTint(tintRecipe(8), orange);
        uint32_t a = opaque(in), b = opaque(in);
        engine::applyColorTransform(reinterpret_cast<uint8_t*>(&a), 1, 1, 4, gold);
        engine::applyColorTransform(reinterpret_cast<uint8_t*>(&b), 1, 1, 4, orange);
        Rgb g = channels(a), o = channels(b);
        EXPECT_GE(g.r, 207);
        EXPECT_GE(g.g, 158);
        EXPECT_EQ(g.b, 0);  // 0.4 x 255 - 183 is below zero
        EXPECT_GE(o.r, 184);
        EXPECT_GE(o.g, 127);
        EXPECT_LE(o.b, std::max(0.0, in.b - 111) + 0.5);
    }
}

}  // namespace
