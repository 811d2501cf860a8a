#include "engine/filters.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool ColorTransform::isIdentity() const {
    return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
           redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
}

// (v*c + o)*p + q = v*(c*p) + (o*p + q): the child's transform first, the parent's after it.
ColorTransform ColorTransform::concatenatedWith(const ColorTransform& parent) const {
    ColorTransform r;
    r.redMultiplier = redMultiplier * parent.redMultiplier;
    r.greenMultiplier = greenMultiplier * parent.greenMultiplier;
    r.blueMultiplier = blueMultiplier * parent.blueMultiplier;
    r.alphaMultiplier = alphaMultiplier * parent.alphaMultiplier;
    r.redOffset = redOffset * parent.redMultiplier + parent.redOffset;
    r.greenOffset = greenOffset * parent.greenMultiplier + parent.greenOffset;
    r.blueOffset = blueOffset * parent.blueMultiplier + parent.blueOffset;
    r.alphaOffset = alphaOffset * parent.alphaMultiplier + parent.alphaOffset;
    return r;
}

ColorMatrix identityMatrix() { return ColorMatrix{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0}; }

// Each matrix is the top four rows of a 5x5 matrix whose last row is (0 0 0 0 1).
ColorMatrix concatMatrices(const ColorMatrix& first, const ColorMatrix& second) {
    ColorMatrix r{};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 5; ++j) {
            double v = 0;
            for (int k = 0; k < 4; ++k) v += second[i * 5 + k] * first[k * 5 + j];
            if (j == 4) v += second[i * 5 + 4];
            r[i * 5 + j] = v;
        }
    }
    return r;
}

namespace {

// Contrast steps for settings 0..100, the lookup the common AdjustColor implementations use:
// it rises slowly at first and steeply near the top, so small settings stay subtle.
constexpr double kContrastDelta[101] = {
    0,    0.01, 0.02, 0.04, 0.05, 0.06, 0.07, 0.08, 0.1,  0.11, 0.12, 0.14, 0.15, 0.16, 0.17, 0.18, 0.20,
    0.21, 0.22, 0.24, 0.25, 0.27, 0.28, 0.30, 0.32, 0.34, 0.36, 0.38, 0.40, 0.42, 0.44, 0.46, 0.48, 0.5,
    0.53, 0.56, 0.59, 0.62, 0.65, 0.68, 0.71, 0.74, 0.77, 0.80, 0.83, 0.86, 0.89, 0.92, 0.95, 0.98, 1.0,
    1.06, 1.12, 1.18, 1.24, 1.30, 1.36, 1.42, 1.48, 1.54, 1.60, 1.66, 1.72, 1.78, 1.84, 1.90, 1.96, 2.0,
    2.12, 2.25, 2.37, 2.50, 2.62, 2.75, 2.87, 3.0,  3.2,  3.4,  3.6,  3.8,  4.0,  4.3,  4.7,  4.9,  5.0,
    5.5,  6.0,  6.5,  6.8,  7.0,  7.3,  7.5,  7.8,  8.0,  8.4,  8.7,  9.0,  9.4,  9.6,  9.8,  10.0};

double clampSetting(double v, double limit) { return std::clamp(v, -limit, limit); }

// Brightness b: R, G, B each offset by 255*b/100.
ColorMatrix brightnessMatrix(double b) {
    double o = 255.0 * clampSetting(b, 100) / 100.0;
    return ColorMatrix{1, 0, 0, 0, o, 0, 1, 0, 0, o, 0, 0, 1, 0, o, 0, 0, 0, 1, 0};
}

// Contrast c: scale s about mid-grey, v' = s*v + 127.5*(1 - s). Below 0, s = 1 + c/100 (down
// to flat grey at -100); above 0, s = 1 + delta(c) with delta the lookup above (up to 11x).
ColorMatrix contrastMatrix(double c) {
    c = clampSetting(c, 100);
    double s;
    if (c < 0) {
        s = 1 + c / 100.0;
    } else {
        int i = int(std::floor(c));
        double f = c - i;
        double d = i >= 100 ? kContrastDelta[100] : kContrastDelta[i] * (1 - f) + kContrastDelta[i + 1] * f;
        s = 1 + d;
    }
    double o = 127.5 * (1 - s);
    return ColorMatrix{s, 0, 0, 0, o, 0, s, 0, 0, o, 0, 0, s, 0, o, 0, 0, 0, 1, 0};
}

// Saturation s: x = 1 + 3s/100 above 0, 1 + s/100 below (0: grey); each channel mixes towards
// the luminance lr*R + lg*G + lb*B with weights 0.3086, 0.6094, 0.0820:
// row R = (lr(1-x)+x, lg(1-x), lb(1-x)), and likewise for G and B.
ColorMatrix saturationMatrix(double sat) {
    sat = clampSetting(sat, 100);
    double x = 1 + (sat > 0 ? 3 * sat / 100.0 : sat / 100.0);
    const double lr = 0.3086, lg = 0.6094, lb = 0.0820;
    double ir = lr * (1 - x), ig = lg * (1 - x), ib = lb * (1 - x);
    return ColorMatrix{ir + x, ig, ib, 0, 0, ir, ig + x, ib, 0, 0, ir, ig, ib + x, 0, 0, 0, 0, 0, 1, 0};
}

// Hue h degrees: rotation about the grey axis with luminance 0.213/0.715/0.072,
// M = L + cos(h)(I - L) + sin(h) K, where L has rows (0.213 0.715 0.072) and
// K = [[-0.213 -0.715 0.928] [0.143 0.140 -0.283] [-0.787 0.715 0.072]].
ColorMatrix hueMatrix(double h) {
    double r = clampSetting(h, 180) * M_PI / 180.0, cs = std::cos(r), sn = std::sin(r);
    const double lr = 0.213, lg = 0.715, lb = 0.072;
    // The matrix is written as its four rows.
    // clang-format off
    return ColorMatrix{lr + cs * (1 - lr) + sn * (-lr), lg + cs * (-lg) + sn * (-lg), lb + cs * (-lb) + sn * (1 - lb), 0, 0,
                       lr + cs * (-lr) + sn * 0.143,    lg + cs * (1 - lg) + sn * 0.140, lb + cs * (-lb) + sn * (-0.283), 0, 0,
                       lr + cs * (-lr) + sn * (-(1 - lr)), lg + cs * (-lg) + sn * lg,   lb + cs * (1 - lb) + sn * lb, 0, 0,
                       0, 0, 0, 1, 0};
    // clang-format on
}

inline uint8_t clampByte(double v) { return uint8_t(std::clamp(v + 0.5, 0.0, 255.0)); }

// Calls fn(r, g, b, a) with unpremultiplied 0..255 values for every pixel and stores the
// premultiplied result it writes back.
template <class Fn>
void forEachUnpremultiplied(uint8_t* pixels, int width, int height, int stride, Fn fn) {
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(pixels + size_t(y) * stride);
        for (int x = 0; x < width; ++x) {
            uint32_t p = row[x];
            double a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            if (a > 0) {
                r = r * 255.0 / a;
                g = g * 255.0 / a;
                b = b * 255.0 / a;
            }
            fn(r, g, b, a);
            uint8_t na = clampByte(a);
            double k = na / 255.0;
            row[x] = (uint32_t(na) << 24) | (uint32_t(clampByte(std::clamp(r, 0.0, 255.0) * k)) << 16) |
                     (uint32_t(clampByte(std::clamp(g, 0.0, 255.0) * k)) << 8) |
                     uint32_t(clampByte(std::clamp(b, 0.0, 255.0) * k));
        }
    }
}

// One pass of a box blur of radius r over `n` values spaced `step` apart; outside counts as 0.
void boxBlurLine(const float* src, float* dst, int n, int step, int r) {
    double sum = 0;
    double inv = 1.0 / (2 * r + 1);
    for (int i = 0; i <= std::min(r, n - 1); ++i) sum += src[i * step];
    for (int i = 0; i < n; ++i) {
        dst[i * step] = float(sum * inv);
        int add = i + r + 1, sub = i - r;
        if (add < n) sum += src[add * step];
        if (sub >= 0) sum -= src[sub * step];
    }
}

// boxBlurLine down every column at once, row by row: the same sums in the same order for each
// column, so the same values, without walking the plane a column at a time.
void boxBlurColumns(const float* src, float* dst, int w, int h, int r) {
    std::vector<double> sum(size_t(w), 0.0);
    double inv = 1.0 / (2 * r + 1);
    auto row = [&](int y) { return src + size_t(y) * w; };
    for (int i = 0; i <= std::min(r, h - 1); ++i)
        for (int x = 0; x < w; ++x) sum[size_t(x)] += row(i)[x];
    for (int i = 0; i < h; ++i) {
        float* out = dst + size_t(i) * w;
        for (int x = 0; x < w; ++x) out[x] = float(sum[size_t(x)] * inv);
        int add = i + r + 1, sub = i - r;
        if (add < h)
            for (int x = 0; x < w; ++x) sum[size_t(x)] += row(add)[x];
        if (sub >= 0)
            for (int x = 0; x < w; ++x) sum[size_t(x)] -= row(sub)[x];
    }
}

void boxBlur(std::vector<float>& plane, int w, int h, int rx, int ry, int passes) {
    std::vector<float> tmp(plane.size());
    for (int p = 0; p < passes; ++p) {
        if (rx > 0) {
            for (int y = 0; y < h; ++y) boxBlurLine(&plane[size_t(y) * w], &tmp[size_t(y) * w], w, 1, rx);
            plane.swap(tmp);
        }
        if (ry > 0) {
            boxBlurColumns(plane.data(), tmp.data(), w, h, ry);
            plane.swap(tmp);
        }
    }
}

}  // namespace

ColorMatrix adjustColor(double brightness, double contrast, double saturation, double hue) {
    ColorMatrix m = identityMatrix();
    if (brightness != 0) m = concatMatrices(m, brightnessMatrix(brightness));
    if (contrast != 0) m = concatMatrices(m, contrastMatrix(contrast));
    if (saturation != 0) m = concatMatrices(m, saturationMatrix(saturation));
    if (hue != 0) m = concatMatrices(m, hueMatrix(hue));
    return m;
}

void applyColorTransform(uint8_t* pixels, int width, int height, int stride, const ColorTransform& ct) {
    if (ct.isIdentity()) return;
    forEachUnpremultiplied(pixels, width, height, stride, [&](double& r, double& g, double& b, double& a) {
        r = r * ct.redMultiplier + ct.redOffset;
        g = g * ct.greenMultiplier + ct.greenOffset;
        b = b * ct.blueMultiplier + ct.blueOffset;
        a = std::clamp(a * ct.alphaMultiplier + ct.alphaOffset, 0.0, 255.0);
    });
}

void applyColorMatrix(uint8_t* pixels, int width, int height, int stride, const ColorMatrix& m) {
    if (m == identityMatrix()) return;
    forEachUnpremultiplied(pixels, width, height, stride, [&](double& r, double& g, double& b, double& a) {
        double in[4] = {r, g, b, a};
        double out[4];
        for (int i = 0; i < 4; ++i)
            out[i] =
                m[i * 5] * in[0] + m[i * 5 + 1] * in[1] + m[i * 5 + 2] * in[2] + m[i * 5 + 3] * in[3] + m[i * 5 + 4];
        r = out[0];
        g = out[1];
        b = out[2];
        a = std::clamp(out[3], 0.0, 255.0);
    });
}

void applyGlow(uint8_t* pixels, int width, int height, int stride, const GlowFilter& g, double deviceScale) {
    if (width <= 0 || height <= 0) return;
    // Channel values as fractions of 255, looked up rather than divided for every pixel.
    static const std::array<double, 256> kUnit = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) t[size_t(i)] = i / 255.0;
        return t;
    }();
    std::vector<float> plane(size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(pixels + size_t(y) * stride);
        for (int x = 0; x < width; ++x) {
            float a = float(row[x] >> 24);
            plane[size_t(y) * width + x] = g.inner ? 255.0f - a : a;
        }
    }
    int rx = int(std::lround(g.blurX / 2 * deviceScale)), ry = int(std::lround(g.blurY / 2 * deviceScale));
    boxBlur(plane, width, height, rx, ry, std::max(1, g.quality));

    double cr = ((g.color >> 16) & 255) / 255.0, cg = ((g.color >> 8) & 255) / 255.0, cb = (g.color & 255) / 255.0;
    double glowAlpha = std::clamp(g.alpha, 0.0, 1.0);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(pixels + size_t(y) * stride);
        for (int x = 0; x < width; ++x) {
            uint32_t p = row[x];
            float blurred = plane[size_t(y) * width + x];
            // An outer glow goes under the shape: an opaque pixel stays as it is, and so does a
            // clear one that no glow reaches.
            if (!g.inner && !g.knockout && ((p >> 24) == 255 || (p == 0 && blurred == 0))) continue;
            double sa = kUnit[p >> 24];
            double ga = std::min(1.0, blurred / 255.0 * g.strength) * glowAlpha;
            if (g.inner) ga *= sa;  // an inner glow stays inside the shape
            double sr = kUnit[(p >> 16) & 255], sg = kUnit[(p >> 8) & 255], sb = kUnit[p & 255];
            double oa, orr, og, ob;
            if (g.inner) {
                if (g.knockout) {  // only the glow, inside the shape
                    oa = ga;
                    orr = cr * ga;
                    og = cg * ga;
                    ob = cb * ga;
                } else {  // glow over the shape
                    oa = sa;
                    orr = cr * ga + sr * (1 - ga);
                    og = cg * ga + sg * (1 - ga);
                    ob = cb * ga + sb * (1 - ga);
                }
            } else if (g.knockout) {  // only the glow, outside the shape
                double k = ga * (1 - sa);
                oa = k;
                orr = cr * k;
                og = cg * k;
                ob = cb * k;
            } else {  // the shape over its glow
                double k = ga * (1 - sa);
                oa = sa + k;
                orr = sr + cr * k;
                og = sg + cg * k;
                ob = sb + cb * k;
            }
            row[x] = (uint32_t(clampByte(oa * 255)) << 24) | (uint32_t(clampByte(orr * 255)) << 16) |
                     (uint32_t(clampByte(og * 255)) << 8) | uint32_t(clampByte(ob * 255));
        }
    }
}

double filterPadding(const FilterList& filters) {
    double pad = 0;
    for (const Filter& f : filters) {
        if (const auto* g = std::get_if<GlowFilter>(&f)) {
            if (g->inner) continue;
            pad += std::max(1, g->quality) * std::max(g->blurX, g->blurY) / 2 + 2;
        }
    }
    return pad;
}

}  // namespace engine
