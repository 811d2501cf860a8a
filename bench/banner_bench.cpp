// The title's full frame with an advert picture on its banner: a picture of the banner's own
// 300x250 against a 2048x2048 one (a small PNG, as an advert server may send), which the banner
// shrinks once as it arrives. The figure to read is large_vs_normal, the ratio of the two frames'
// costs measured side by side in the same run; about 1 means a large picture costs a frame
// nothing more. unshrunk_vs_normal is the same large picture drawn at its own size and scaled
// down in every frame, what the shrink on arrival saves.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "platform/cairo_string_stream.h"
#include "engine/clip.h"
#include "engine/stage.h"
#include "platform/headless/headless_services.h"
#include "platform/services.h"
#include "shell/promo_banner.h"
#include "shell/salon_game.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kPictureUrl = "https://ads.example/picture.png";

// An advert's picture: a flat ground with a few shapes, which compresses to a few kilobytes at
// any size.
cairo_surface_t* advertPicture(int w, int h) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, w / 300.0, h / 250.0);
    cairo_set_source_rgb(cr, 0.95, 0.6, 0.75);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.3, 0.2, 0.6);
    cairo_arc(cr, 80, 125, 60, 0, 6.2832);
    cairo_fill(cr);
    cairo_rectangle(cr, 160, 60, 110, 130);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return s;
}

std::string advertPng(int w, int h) {
    cairo_surface_t* s = advertPicture(w, h);
    std::string png;
    cairo_surface_write_to_png_stream(s, platform::appendToString, &png);
    cairo_surface_destroy(s);
    return png;
}

shell::Settings withAdvertServer() {
    shell::Settings s = shell::Settings::fromBuild();
    s.promoServer = "http://ads.example/md.request.php";
    s.parentsGate = true;
    return s;
}

// The title, its entry over, with the advert server's picture on its banner.
struct TitleWithAdvert {
    platform::HeadlessServices services{SALON_ASSETS_DIR "/sounds", shell::kSoundAssets};
    shell::SalonGame game{services.services, SALON_ASSETS_DIR, withAdvertServer()};
    bool pictureShown = false;

    explicit TitleWithAdvert(const std::string& picture) {
        const shell::Settings& s = game.settings();
        services.http.reply(shell::PromoBanner::advertRequest(s.promoServer, s.promoSiteId, s.promoSecondId),
                            std::string("1-qx-https://ads.example/click?id=1-qx-") + kPictureUrl);
        services.http.reply(kPictureUrl, picture);
        for (int i = 0; i < 60; ++i) game.tick();
        engine::Clip* banner = game.stage().find("cross");
        pictureShown = banner && banner->child("myLoader");
    }

    // The picture as it would be without the shrink on arrival: at its own size, scaled to fit.
    void drawUnshrunk(int side) {
        engine::Clip* picture = game.stage().find("cross.myLoader");
        cairo_surface_t* full = advertPicture(side, side);
        picture->setImage(full);
        cairo_surface_destroy(full);
        picture->setScale(std::min(300.0, 250.0) / side);
    }

    double frameMs() {
        game.root().markChanged();
        auto t = Clock::now();
        cairo_surface_t* frame = game.renderer().renderStage(game.root(), 1.0);
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - t).count();
        benchmark::DoNotOptimize(frame);
        cairo_surface_destroy(frame);
        return ms;
    }
};

void BM_TitleFrameWithLargeAdvertPicture(benchmark::State& state) {
    constexpr int kLarge = 2048;
    const std::string largePng = advertPng(kLarge, kLarge);
    TitleWithAdvert normal(advertPng(300, 250)), large(largePng), unshrunk(largePng);
    if (!normal.pictureShown || !large.pictureShown || !unshrunk.pictureShown) {
        state.SkipWithError("the banner did not take its advert picture");
        return;
    }
    unshrunk.drawUnshrunk(kLarge);
    for (TitleWithAdvert* t : {&normal, &large, &unshrunk}) t->frameMs();  // caches filled
    double normalMs = 0, largeMs = 0, unshrunkMs = 0;
    for (auto _ : state) {
        // Interleaved, so that whatever the machine does meanwhile weighs on all three alike.
        normalMs += normal.frameMs();
        largeMs += large.frameMs();
        unshrunkMs += unshrunk.frameMs();
    }
    double n = double(state.iterations());
    state.counters["picture_png_bytes"] = double(largePng.size());
    state.counters["normal_ms"] = normalMs / n;
    state.counters["large_ms"] = largeMs / n;
    state.counters["large_vs_normal"] = largeMs / normalMs;
    state.counters["unshrunk_vs_normal"] = unshrunkMs / normalMs;
}
BENCHMARK(BM_TitleFrameWithLargeAdvertPicture)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
