// What each fuzz target does with one input, shared by the libFuzzer targets (fuzz/*_fuzz.cpp)
// and by the regression test that replays every kept input (tests/regressions/).
// Each case returns false when the input broke a promise the code makes; a crash is a crash.
#pragma once

#include <cairo.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/cairo_string_stream.h"
#include "engine/stage.h"
#include "platform/headless/headless_services.h"
#include "platform/services.h"
#include "shell/automation/runner.h"
#include "shell/automation/script.h"
#include "shell/promo_banner.h"
#include "shell/salon_game.h"

namespace fuzz_cases {

// The CPU time this thread has used, in seconds: what a decode costs, whatever else the machine does.
inline double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A picture at the game's own size cap with real detail (gradients and a checker), encoded as a
// progressive JPEG and as a PNG.
inline std::vector<std::string> normalPicturesAtTheCap() {
    constexpr int kSide = 2048;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSide, kSide);
    cairo_surface_flush(s);
    unsigned char* px = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            uint32_t v = 0xff000000u | uint32_t((x * 7) & 0xff) << 16 | uint32_t((y * 5) & 0xff) << 8 |
                         uint32_t(((x / 8 + y / 8) % 2) * 200);
            std::memcpy(px + y * stride + 4 * x, &v, 4);
        }
    cairo_surface_mark_dirty(s);
    std::string png;
    cairo_surface_write_to_png_stream(s, platform::appendToString, &png);
    tjhandle tj = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    tjCompress2(tj, px, kSide, stride, kSide, TJPF_BGRA, &jpeg, &size, TJSAMP_420, 90, TJFLAG_PROGRESSIVE);
    std::string jpg(reinterpret_cast<char*>(jpeg), size);
    tjFree(jpeg);
    tjDestroy(tj);
    cairo_surface_destroy(s);
    return {jpg, png};
}

// The most work one decode may take: kDecodeWorkRatio times what the dearest normal picture at
// the cap costs, measured once in this process, so a build with sanitizers is held to its own
// speed. A picture's cost may grow with its pixels, never with how its bytes repeat: an input
// dearer than this is a finding, as a crash is.
constexpr double kDecodeWorkRatio = 4;
inline double decodeWorkLimit() {
    static const double limit = [] {
        double dearest = 0;
        for (const std::string& bytes : normalPicturesAtTheCap()) {
            double fastest = 1e9;
            for (int i = 0; i < 2; ++i) {
                double start = threadSeconds();
                cairo_surface_t* s = platform::decodeImage(bytes);
                fastest = std::min(fastest, threadSeconds() - start);
                if (s) cairo_surface_destroy(s);
            }
            dearest = std::max(dearest, fastest);
        }
        return kDecodeWorkRatio * dearest;
    }();
    return limit;
}

// Image bytes from the network, up to the game's own caps (HttpImageLoader::kMaxImageBytes,
// 2048 pixels a side), decode to a surface within those bounds or to nothing, and within the
// work limit above.
inline bool decodeImage(std::string_view bytes) {
    constexpr int kMax = 2048;
    const double limit = decodeWorkLimit();
    const double start = threadSeconds();
    cairo_surface_t* s = platform::decodeImage(std::string(bytes), kMax, kMax);
    const double spent = threadSeconds() - start;
    if (spent > limit) {
        std::fprintf(stderr, "decode took %.3f s of CPU, more than its limit of %.3f s\n", spent, limit);
        if (s) cairo_surface_destroy(s);
        return false;
    }
    if (!s) return true;
    bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS &&
              cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32 && cairo_image_surface_get_width(s) <= kMax &&
              cairo_image_surface_get_height(s) <= kMax;
    cairo_surface_destroy(s);
    return ok;
}

// Any text as an automation script parses, every command with its line, or is refused.
inline bool parseScript(std::string_view text) {
    auto result = shell::automation::parseScript(std::string(text));
    if (auto* s = std::get_if<shell::automation::Script>(&result)) {
        for (const auto& c : s->commands)
            if (c.line <= 0) return false;
        return true;
    }
    return std::get<shell::automation::ParseError>(result).line > 0;
}

// The advert reply, fed to the title's banner. The reply's fields 3 and 4 (which the banner
// ignores) are what this harness serves next: field 3 as the bytes of the advert image, field 4
// as the click-through reply. One input can so drive the whole banner: the reply, the image
// decode, the picture on the banner, two taps and the address that comes back.
// One game serves many inputs: each gets a fresh banner in the title's own place, as a new
// title would make, without the cost of building the title again.
class BannerReplies {
public:
    bool feed(std::string_view reply) {
        // The headless HTTP stand-in keeps every scripted reply: start afresh now and then.
        if (!world_ || ++runs_ > kRunsPerGame) {
            world_.reset();
            world_ = std::make_unique<World>();
            runs_ = 1;
        }
        shell::SalonGame& game = world_->game;
        platform::HeadlessHttp& http = world_->services.http;
        const shell::Settings& settings = game.settings();
        http.reply(
            shell::PromoBanner::advertRequest(settings.promoServer, settings.promoSiteId, settings.promoSecondId),
            std::string(reply));
        std::vector<std::string> f = fields(reply);
        if (f.size() > 3) http.reply(trimmed(f[2]), f[3]);
        if (f.size() > 4) http.reply(trimmed(f[1]) + "&givelink=1", f[4]);

        engine::Stage& stage = game.stage();
        engine::Clip* banner = freshBanner(game);
        if (!banner) return false;  // the title always shows its banner
        engine::Rect own = banner->stageBounds();
        for (int i = 0; i < 3; ++i) game.tick();  // the reply, then the image
        engine::Point p = shell::automation::ScriptRunner::pointFor(stage, *banner);
        for (int tap = 0; tap < 2; ++tap) {
            stage.pointerMove(p);
            stage.pointerDown(p);
            stage.pointerUp(p);
        }
        for (int i = 0; i < 2; ++i) game.tick();                              // the click-through replies
        cairo_surface_t* frame = game.renderer().capture(*banner, 300, 250);  // the picture, drawn
        bool drawn = frame && cairo_surface_status(frame) == CAIRO_STATUS_SUCCESS;
        if (frame) cairo_surface_destroy(frame);
        // Whatever came back, the picture stays within the banner's 300x250 (or its own art, if
        // that is larger) and the game on its title.
        engine::Rect b = banner->stageBounds();
        engine::Rect home = bannerHome(*banner);
        double w = std::max(own.w, home.w) + 1, h = std::max(own.h, home.h) + 1;
        bool kept = drawn && game.scene() == "startPage" && b.w <= w && b.h <= h;
        // A click-through that came back waits behind the parents' gate: a grown-up closes it.
        for (engine::Point q : shell::automation::ScriptRunner::gateTaps(game, false)) {
            stage.pointerMove(q);
            stage.pointerDown(q);
            stage.pointerUp(q);
        }
        game.tick();
        return kept && !game.gate().showing();
    }

private:
    static constexpr int kRunsPerGame = 20000;
    // Any server will do: the headless HTTP stand-in answers it. A stock build has none, and its
    // banner would ask nothing at all.
    static shell::Settings withAdvertServer() {
        shell::Settings s = shell::Settings::fromBuild();
        s.promoServer = "http://ads.example/md.request.php";
        return s;
    }
    struct World {
        platform::HeadlessServices services{SALON_ASSETS_DIR "/sounds", shell::kSoundAssets};
        shell::SalonGame game{services.services, SALON_ASSETS_DIR, withAdvertServer()};
    };

    // Puts a new banner where the title's is, as the title's own first frame makes it; its first
    // frame asks for the advert.
    static engine::Clip* freshBanner(shell::SalonGame& game) {
        engine::Clip* old = game.stage().find("cross");
        if (!old || !old->parent()) return nullptr;
        std::shared_ptr<engine::Clip> banner = game.stage().instantiate(shell::PromoBanner::kSymbol, "cross");
        banner->setPosition(old->x(), old->y());
        banner->setScaleX(old->scaleX());
        banner->setScaleY(old->scaleY());
        banner->setVisible(old->visible());
        engine::Clip* parent = old->parent();
        parent->removeChild(old);
        parent->addChild(banner);
        return banner.get();
    }

    static std::vector<std::string> fields(std::string_view text) {
        constexpr std::string_view kDelimiter = shell::PromoBanner::kDelimiter;
        std::vector<std::string> out;
        size_t from = 0;
        for (size_t at; (at = text.find(kDelimiter, from)) != std::string_view::npos; from = at + kDelimiter.size())
            out.emplace_back(text.substr(from, at - from));
        out.emplace_back(text.substr(from));
        return out;
    }

    // Addresses as the banner reads them from a reply, without the padding servers add.
    static std::string trimmed(const std::string& s) {
        size_t first = s.find_first_not_of(" \t\r\n\f\v");
        if (first == std::string::npos) return {};
        return s.substr(first, s.find_last_not_of(" \t\r\n\f\v") - first + 1);
    }

    // The banner's own 300x250 in stage space, whatever its scale in the scene.
    static engine::Rect bannerHome(const engine::Clip& banner) {
        double sx = 1, sy = 1;
        for (const engine::Clip* c = &banner; c; c = c->parent()) {
            sx *= c->scaleX();
            sy *= c->scaleY();
        }
        return engine::Rect{0, 0, 300 * sx, 250 * sy};
    }

    std::unique_ptr<World> world_;
    int runs_ = 0;
};

}  // namespace fuzz_cases
