#include <cairo.h>
#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "platform/cairo_string_stream.h"
#include "platform/services.h"

namespace {

// A w×h picture: left half opaque red, right half half-transparent blue.
std::string makePng(int w, int h, cairo_format_t format = CAIRO_FORMAT_ARGB32) {
    cairo_surface_t* s = cairo_image_surface_create(format, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgba(cr, 1, 0, 0, 1);
    cairo_rectangle(cr, 0, 0, w / 2.0, h);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 0, 0, 1, 0.5);
    cairo_rectangle(cr, w / 2.0, 0, w / 2.0, h);
    cairo_fill(cr);
    cairo_destroy(cr);
    std::string out;
    cairo_surface_write_to_png_stream(s, platform::appendToString, &out);
    cairo_surface_destroy(s);
    return out;
}

// A w×h JPEG of one flat colour (r, g, b).
std::string makeJpeg(int w, int h, unsigned char r, unsigned char g, unsigned char b) {
    std::string rgb;
    for (int i = 0; i < w * h; ++i) rgb += {static_cast<char>(r), static_cast<char>(g), static_cast<char>(b)};
    tjhandle tj = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    tjCompress2(tj, reinterpret_cast<const unsigned char*>(rgb.data()), w, 0, h, TJPF_RGB, &jpeg, &size, TJSAMP_444, 95,
                0);
    std::string out(reinterpret_cast<char*>(jpeg), size);
    tjFree(jpeg);
    tjDestroy(tj);
    return out;
}

uint32_t pixel(cairo_surface_t* s, int x, int y) {
    cairo_surface_flush(s);
    auto* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    uint32_t v;
    std::memcpy(&v, row + 4 * x, 4);
    return v;
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

TEST(DecodeImage, PngKeepsSizeColoursAndPremultipliedAlpha) {
    Surface img(platform::decodeImage(makePng(6, 4)));
    ASSERT_TRUE(img);
    EXPECT_EQ(cairo_image_surface_get_format(img.get()), CAIRO_FORMAT_ARGB32);
    EXPECT_EQ(cairo_image_surface_get_width(img.get()), 6);
    EXPECT_EQ(cairo_image_surface_get_height(img.get()), 4);
    EXPECT_EQ(pixel(img.get(), 0, 0), 0xffff0000u);
    uint32_t blue = pixel(img.get(), 5, 3);
    EXPECT_NEAR(static_cast<int>(blue >> 24), 128, 1);
    EXPECT_NEAR(static_cast<int>(blue & 0xff), 128, 1);  // premultiplied
    EXPECT_EQ((blue >> 8) & 0xffff, 0u);
}

TEST(DecodeImage, OpaquePngComesBackAsArgb32) {
    Surface img(platform::decodeImage(makePng(3, 3, CAIRO_FORMAT_RGB24)));
    ASSERT_TRUE(img);
    EXPECT_EQ(cairo_image_surface_get_format(img.get()), CAIRO_FORMAT_ARGB32);
    EXPECT_EQ(pixel(img.get(), 0, 1) >> 24, 0xffu);
}

TEST(DecodeImage, JpegDecodesToOpaqueBgra) {
    Surface img(platform::decodeImage(makeJpeg(16, 8, 0, 200, 60)));
    ASSERT_TRUE(img);
    EXPECT_EQ(cairo_image_surface_get_format(img.get()), CAIRO_FORMAT_ARGB32);
    EXPECT_EQ(cairo_image_surface_get_width(img.get()), 16);
    EXPECT_EQ(cairo_image_surface_get_height(img.get()), 8);
    uint32_t p = pixel(img.get(), 7, 4);
    EXPECT_EQ(p >> 24, 0xffu);
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xff), 0, 3);
    EXPECT_NEAR(static_cast<int>((p >> 8) & 0xff), 200, 3);
    EXPECT_NEAR(static_cast<int>(p & 0xff), 60, 3);
}

TEST(DecodeImage, PicturesBeyondTheSizeLimitsAreRefused) {
    EXPECT_EQ(platform::decodeImage(makePng(40, 10), 39, 100), nullptr);
    EXPECT_EQ(platform::decodeImage(makePng(10, 40), 100, 39), nullptr);
    EXPECT_EQ(platform::decodeImage(makeJpeg(40, 10, 1, 2, 3), 39, 100), nullptr);
    EXPECT_EQ(platform::decodeImage(makeJpeg(10, 40, 1, 2, 3), 100, 39), nullptr);
    Surface exact(platform::decodeImage(makeJpeg(40, 40, 1, 2, 3), 40, 40));
    EXPECT_TRUE(exact);
}

// A header claiming a huge picture is refused before anything is allocated for it.
TEST(DecodeImage, OversizedHeadersAreRefused) {
    std::string png = makePng(4, 4);
    png[16] = 0x00;
    png[17] = 0x01;
    png[18] = 0x00;
    png[19] = 0x00;  // width 65536
    EXPECT_EQ(platform::decodeImage(png), nullptr);

    std::string jpeg = makeJpeg(8, 8, 9, 9, 9);
    size_t sof = jpeg.find("\xff\xc0", 2);
    ASSERT_NE(sof, std::string::npos);
    jpeg[sof + 5] = '\x7f';
    jpeg[sof + 6] = '\xff';  // height 32767
    jpeg[sof + 7] = '\x7f';
    jpeg[sof + 8] = '\xff';  // width 32767
    EXPECT_EQ(platform::decodeImage(jpeg), nullptr);
}

TEST(DecodeImage, MoreThanEightMebibytesIsRefused) {
    std::string png = makePng(4, 4);
    png.resize(8u * 1024u * 1024u + 1, '\0');
    EXPECT_EQ(platform::decodeImage(png), nullptr);
}

TEST(DecodeImage, TruncatedAndGarbageBytesGiveNull) {
    const std::string png = makePng(32, 32), jpeg = makeJpeg(32, 32, 200, 10, 10);
    const std::string cases[] = {
        "",
        "GIF89a....",
        "<html>not found</html>",
        std::string(1000, '\xff'),
        png.substr(0, 8),
        png.substr(0, 30),
        png.substr(0, png.size() / 2),
        png.substr(0, png.size() - 5),
        jpeg.substr(0, 3),
        jpeg.substr(0, 40),
        jpeg.substr(0, jpeg.size() / 2),
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        EXPECT_EQ(platform::decodeImage(bytes), nullptr);
    }
}

// Flipping bytes anywhere in a valid file must never crash; whatever comes back is well-formed.
TEST(DecodeImage, CorruptedBytesNeverCrash) {
    for (const std::string& good : {makePng(24, 24), makeJpeg(24, 24, 30, 90, 150)}) {
        for (size_t i = 0; i < good.size(); i += 3) {
            std::string bad = good;
            bad[i] = static_cast<char>(bad[i] ^ 0x5a);
            cairo_surface_t* img = platform::decodeImage(bad);
            if (img) {
                EXPECT_EQ(cairo_surface_status(img), CAIRO_STATUS_SUCCESS);
                EXPECT_EQ(cairo_image_surface_get_format(img), CAIRO_FORMAT_ARGB32);
                cairo_surface_destroy(img);
            }
        }
    }
}

}  // namespace

// Hostile pictures: whatever their bytes repeat, a decode costs about what a normal picture of
// the same size costs. Each case's work is measured as the ratio of its decode's CPU time to
// that of a normal picture of the same size, decoded in the same run.
namespace {
namespace hostile {

constexpr int kSide = 1024;

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Decodes once; the CPU time it took, and whether a picture came back.
std::pair<double, bool> timedDecode(const std::string& bytes) {
    double start = threadSeconds();
    cairo_surface_t* s = platform::decodeImage(bytes);
    double spent = threadSeconds() - start;
    if (s) cairo_surface_destroy(s);
    return {spent, s != nullptr};
}

double fastestOf3(const std::string& bytes) {
    double best = 1e9;
    for (int i = 0; i < 3; ++i) best = std::min(best, timedDecode(bytes).first);
    return best;
}

// A busy picture (gradients and a checker), so that a normal decode does real work.
cairo_surface_t* busyPicture(int side) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    cairo_surface_flush(s);
    unsigned char* px = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            uint32_t v = 0xff000000u | uint32_t((x * 7) & 0xff) << 16 | uint32_t((y * 5) & 0xff) << 8 |
                         uint32_t(((x / 8 + y / 8) % 2) * 200);
            std::memcpy(px + y * stride + 4 * x, &v, 4);
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

std::string busyPng(int side) {
    cairo_surface_t* s = busyPicture(side);
    std::string out;
    cairo_surface_write_to_png_stream(s, platform::appendToString, &out);
    cairo_surface_destroy(s);
    return out;
}

std::string busyJpeg(int side, int flags, bool flat = false) {
    cairo_surface_t* s = busyPicture(side);
    if (flat) {
        cairo_t* cr = cairo_create(s);
        cairo_set_source_rgb(cr, 0.5, 0.3, 0.8);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(s);
    }
    tjhandle tj = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    tjCompress2(tj, cairo_image_surface_get_data(s), side, cairo_image_surface_get_stride(s), side, TJPF_BGRA, &jpeg,
                &size, TJSAMP_420, 90, flags);
    std::string out(reinterpret_cast<char*>(jpeg), size);
    tjFree(jpeg);
    tjDestroy(tj);
    cairo_surface_destroy(s);
    return out;
}

// The scans of a JPEG: where the segments since the previous scan (its Huffman tables) start,
// where its SOS segment starts and where its entropy-coded data ends.
struct Scan {
    size_t tables, from, to;
};
std::vector<Scan> scansOf(const std::string& j) {
    std::vector<Scan> scans;
    size_t tables = 2;
    auto at = [&](size_t i) { return static_cast<unsigned char>(j[i]); };
    for (size_t i = 2; i + 3 < j.size();) {
        if (at(i) != 0xff) return scans;
        unsigned char marker = at(i + 1);
        if (marker == 0xd9) break;
        size_t length = size_t(at(i + 2)) << 8 | at(i + 3);
        size_t next = i + 2 + length;
        if (marker == 0xda) {
            while (next + 1 < j.size() &&
                   !(at(next) == 0xff && at(next + 1) != 0 && (at(next + 1) < 0xd0 || at(next + 1) > 0xd7)))
                ++next;
            scans.push_back({tables, i, next});
            tables = next;
        }
        i = next;
    }
    return scans;
}

// A progressive JPEG of one flat colour with one of its AC scans repeated `times` more before
// its end. Each copy is a few bytes that make the decoder visit every block of the picture; the
// copies claim no earlier bits (Ah = Al = 0), so the decoder sees a fresh, valid scan each time
// and has no warning to stop at.
std::string repeatedScans(int times) {
    std::string j = busyJpeg(kSide, TJFLAG_PROGRESSIVE, true);
    for (auto [tables, from, to] : scansOf(j)) {
        int components = static_cast<unsigned char>(j[from + 4]);
        size_t ss = from + 5 + 2 * size_t(components);
        if (j[ss] == 0 || j[ss + 2] >> 4 != 0) continue;  // not a first AC scan
        std::string scan = j.substr(tables, to - tables);
        scan[ss - tables + 2] = 0;
        std::string copies;
        for (int i = 0; i < times; ++i) copies += scan;
        return j.substr(0, j.size() - 2) + copies + j.substr(j.size() - 2);
    }
    return {};
}

uint32_t crc(const std::string& typed) {
    uint32_t c = 0xffffffffu;
    for (unsigned char b : typed) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xffffffffu;
}

std::string bigEndian(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

std::string chunk(const std::string& type, const std::string& data) {
    return bigEndian(uint32_t(data.size())) + type + data + bigEndian(crc(type + data));
}

// The chunks of a PNG after its signature, as (type, data) pairs.
std::vector<std::pair<std::string, std::string>> chunksOf(const std::string& png) {
    std::vector<std::pair<std::string, std::string>> out;
    for (size_t at = 8; at + 12 <= png.size();) {
        uint32_t length = uint32_t(static_cast<unsigned char>(png[at])) << 24 |
                          uint32_t(static_cast<unsigned char>(png[at + 1])) << 16 |
                          uint32_t(static_cast<unsigned char>(png[at + 2])) << 8 |
                          static_cast<unsigned char>(png[at + 3]);
        out.emplace_back(png.substr(at + 4, 4), png.substr(at + 8, length));
        at += 12 + length;
    }
    return out;
}

// The zlib stream of a large empty picture: a few kilobytes that inflate to 16 MB.
std::string zlibBomb() {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2048, 2048);
    std::string png;
    cairo_surface_write_to_png_stream(s, platform::appendToString, &png);
    cairo_surface_destroy(s);
    std::string data;
    for (auto& [type, bytes] : chunksOf(png))
        if (type == "IDAT") data += bytes;
    return data;
}

// A normal PNG with `extra` put before its first IDAT chunk.
std::string pngWithBeforeData(const std::string& extra) {
    std::string png = busyPng(kSide), out = png.substr(0, 8);
    bool done = false;
    for (auto& [type, data] : chunksOf(png)) {
        if (type == "IDAT" && !done) {
            out += extra;
            done = true;
        }
        out += chunk(type, data);
    }
    return out;
}

// Compressed text chunks that each inflate to 16 MB: 4 MB of them.
std::string compressedTextBombs() {
    std::string bomb = chunk("zTXt", std::string("Comment\0\0", 9) + zlibBomb()), all;
    while (all.size() + bomb.size() < 4u * 1024u * 1024u) all += bomb;
    return pngWithBeforeData(all);
}

// A normal PNG whose picture data is split into chunks of `size` bytes.
std::string splitPictureData(size_t size) {
    std::string png = busyPng(kSide), out = png.substr(0, 8), data;
    for (auto& [type, bytes] : chunksOf(png)) {
        if (type == "IDAT") {
            data += bytes;
            continue;
        }
        if (type == "IEND") {
            for (size_t at = 0; at < data.size(); at += size) out += chunk("IDAT", data.substr(at, size));
            out += chunk("IDAT", "");
        }
        out += chunk(type, bytes);
    }
    return out;
}

// A small PNG whose picture data goes on inflating long after its rows are done.
std::string overlongPictureData() {
    std::string png = busyPng(16), out = png.substr(0, 8);
    for (auto& [type, bytes] : chunksOf(png)) out += chunk(type, type == "IDAT" ? zlibBomb() : bytes);
    return out;
}

struct Case {
    const char* name;
    std::string bytes;
    bool jpeg;        // measured against a normal JPEG, else a normal PNG, of the same size
    bool decodes;     // a picture comes back
    double maxRatio;  // CPU time at most this many times the normal picture's
};

TEST(DecodeImage, HostilePicturesCostNoMoreThanNormalOnes) {
    const std::string normalJpeg = busyJpeg(kSide, TJFLAG_PROGRESSIVE), normalPng = busyPng(kSide);
    ASSERT_TRUE(timedDecode(normalJpeg).second);
    ASSERT_TRUE(timedDecode(normalPng).second);
    const double jpegBase = fastestOf3(normalJpeg), pngBase = fastestOf3(normalPng);

    const Case cases[] = {
        {"progressive JPEG with an AC scan repeated 3000 times", repeatedScans(3000), true, false, 2},
        {"progressive JPEG with an AC scan repeated 400 times", repeatedScans(400), true, false, 2},
        {"progressive JPEG with a few repeated scans", repeatedScans(20), true, true, 4},
        {"PNG with 4 MB of compressed text that inflates to 4 GB", compressedTextBombs(), false, true, 3},
        {"PNG with text chunks", pngWithBeforeData(chunk("tEXt", std::string("Title\0salon", 11))), false, true, 3},
        {"PNG with its picture data in 16-byte chunks", splitPictureData(16), false, true, 4},
        {"PNG whose picture data inflates far past its rows", overlongPictureData(), false, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        double base = c.jpeg ? jpegBase : pngBase;
        auto [spent, decoded] = timedDecode(c.bytes);
        EXPECT_EQ(decoded, c.decodes);
        EXPECT_LE(spent / base, c.maxRatio) << spent << " s against " << base << " s for a normal picture";
    }
}

}  // namespace hostile
}  // namespace
