// Costs of the platform work that runs on the game's thread.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <turbojpeg.h>

#include <string>

#include "platform/cairo_string_stream.h"
#include "platform/services.h"
#include "platform/sdl/stage_mapping.h"

namespace {

// A banner-sized picture with some detail, so the codecs have work to do.
cairo_surface_t* bannerPicture(int w, int h) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.96, 0.79, 0.85);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.45, 0.2, 0.6);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // The remainders keep the centres inside the picture: at 300x250, disc 10 is at (70, 30) with
    // radius 20. The end angle of 6.3 is just over a full turn, so the circles close.
    for (int i = 0; i < 40; ++i) {
        cairo_set_source_rgba(cr, (i % 5) / 5.0, 0.5, 1 - (i % 7) / 7.0, 0.7);
        cairo_arc(cr, (i * 37) % w, (i * 53) % h, 10 + i % 20, 0, 6.3);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    // Needed before asJpeg reads the pixels directly through the surface's data pointer.
    cairo_surface_flush(s);
    return s;
}

std::string asPng(cairo_surface_t* s) {
    std::string out;
    cairo_surface_write_to_png_stream(s, platform::appendToString, &out);
    return out;
}

std::string asJpeg(cairo_surface_t* s) {
    tjhandle tj = tjInitCompress();
    // A null buffer makes TurboJPEG allocate the output itself, which is why it is released with
    // tjFree, after the copy into the string.
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // Cairo's ARGB32 is a native-endian word, so its bytes lie as B, G, R, A on a little-endian
    // machine. The opaque ground leaves premultiplied colours equal to plain ones.
    tjCompress2(tj, cairo_image_surface_get_data(s), cairo_image_surface_get_width(s),
                cairo_image_surface_get_stride(s), cairo_image_surface_get_height(s), TJPF_BGRA, &jpeg, &size,
                TJSAMP_420, 85, 0);
    std::string out(reinterpret_cast<char*>(jpeg), size);
    tjFree(jpeg);
    tjDestroy(tj);
    return out;
}

// Drawing and encoding happen once, before the loop; only decoding and freeing the image are
// timed.
void decodeBanner(benchmark::State& state, bool png) {
    cairo_surface_t* picture = bannerPicture(300, 250);
    const std::string bytes = png ? asPng(picture) : asJpeg(picture);
    cairo_surface_destroy(picture);
    for (auto _ : state) {
        cairo_surface_t* image = platform::decodeImage(bytes);
        benchmark::DoNotOptimize(image);
        cairo_surface_destroy(image);
    }
    // Counts the encoded bytes, so the rate is of compressed input, not of pixels.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_DecodeBannerPng(benchmark::State& state) { decodeBanner(state, true); }
void BM_DecodeBannerJpeg(benchmark::State& state) { decodeBanner(state, false); }
BENCHMARK(BM_DecodeBannerPng);
BENCHMARK(BM_DecodeBannerJpeg);

// The pointer sweeps x from 300 to 1600 at mid-height, so the input differs from one call to the
// next.
void BM_StageMappingPointer(benchmark::State& state) {
    platform::StageMapping m = platform::StageMapping::forWindow(1920, 1080);
    double x = 300;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.toStage(x, 540));
        x = x < 1600 ? x + 1 : 300;
    }
}
BENCHMARK(BM_StageMappingPointer);

}  // namespace
