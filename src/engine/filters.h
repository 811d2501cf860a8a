// Filters and colour transforms drawn on a clip, and the colour-adjustment helper.
#pragma once

#include <array>
#include <cstdint>
#include <variant>
#include <vector>

namespace engine {

// Per-channel multipliers and offsets; offsets are in 0..255 channel units.
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    bool isIdentity() const;
    // The transform of a child inside a parent: parent applied after this one.
    ColorTransform concatenatedWith(const ColorTransform& parent) const;
    bool operator==(const ColorTransform&) const = default;
};

// An outer (or inner) glow around the clip's drawn shape.
struct GlowFilter {
    uint32_t color = 0xFF0000;  // 0xRRGGBB
    double alpha = 1.0;
    double blurX = 6, blurY = 6;  // pixels at scale 1
    double strength = 2;
    int quality = 1;  // box-blur passes
    bool inner = false;
    bool knockout = false;
    bool operator==(const GlowFilter&) const = default;
};

// 4x5 matrix on unpremultiplied RGBA in 0..255: row i gives channel i (R, G, B, A) as
// m[5i]*R + m[5i+1]*G + m[5i+2]*B + m[5i+3]*A + m[5i+4], clamped to 0..255.
struct ColorMatrixFilter {
    std::array<double, 20> matrix{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    bool operator==(const ColorMatrixFilter&) const = default;
};

using Filter = std::variant<GlowFilter, ColorMatrixFilter>;
using FilterList = std::vector<Filter>;

using ColorMatrix = std::array<double, 20>;

ColorMatrix identityMatrix();
// Colour adjustment from four settings, each 0 for "unchanged":
// brightness -100..100 (offset of 255*b/100 on R, G, B), contrast -100..100,
// saturation -100..100, hue -180..180 degrees. The formulas are the widely used
// "AdjustColor"/ColorMatrix ones (luminance weights 0.3086/0.6094/0.0820 for saturation,
// the 0.213/0.715/0.072 rotation for hue, contrast scaling about mid-grey 127.5).
// The four are concatenated in the order brightness, contrast, saturation, hue.
ColorMatrix adjustColor(double brightness, double contrast, double saturation, double hue);
// The matrix that applies `second` after `first`.
ColorMatrix concatMatrices(const ColorMatrix& first, const ColorMatrix& second);

// Pixel operations on premultiplied ARGB32 (cairo's format). stride in bytes.
void applyColorTransform(uint8_t* pixels, int width, int height, int stride, const ColorTransform& ct);
void applyColorMatrix(uint8_t* pixels, int width, int height, int stride, const ColorMatrix& m);
// Draws the glow under (outer) or inside (inner) the pixels; blur in device pixels.
// The surface must have room for the glow around the shape (padding >= blur).
void applyGlow(uint8_t* pixels, int width, int height, int stride, const GlowFilter& g, double deviceScale);

// How far a filter list can draw outside the clip's own pixels, in pixels at scale 1.
double filterPadding(const FilterList& filters);

}  // namespace engine
