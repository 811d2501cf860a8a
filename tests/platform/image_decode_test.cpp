#include <cairo.h>
#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <cstring>
#include <string>

#include "platform/services.h"

namespace {

cairo_status_t appendToString(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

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
    cairo_surface_write_to_png_stream(s, appendToString, &out);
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
    tjCompress2(tj, reinterpret_cast<const unsigned char*>(rgb.data()), w, 0, h, TJPF_RGB, &jpeg, &size, TJSAMP_444,
                95, 0);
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
    png[16] = 0x00; png[17] = 0x01; png[18] = 0x00; png[19] = 0x00;  // width 65536
    EXPECT_EQ(platform::decodeImage(png), nullptr);

    std::string jpeg = makeJpeg(8, 8, 9, 9, 9);
    size_t sof = jpeg.find("\xff\xc0", 2);
    ASSERT_NE(sof, std::string::npos);
    jpeg[sof + 5] = '\x7f'; jpeg[sof + 6] = '\xff';  // height 32767
    jpeg[sof + 7] = '\x7f'; jpeg[sof + 8] = '\xff';  // width 32767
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
