// What each fuzz target does with one input, shared by the libFuzzer targets (fuzz/*_fuzz.cpp)
// and by the regression test that replays every kept input (tests/regressions/).
// Each case returns false when the input broke a promise the code makes; a crash is a crash.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/stage.h"
#include "platform/headless/headless_services.h"
#include "platform/services.h"
#include "shell/automation/runner.h"
#include "shell/automation/script.h"
#include "shell/promo_banner.h"
#include "shell/salon_game.h"

namespace fuzz_cases {

// Image bytes from the network decode to a surface within the asked bounds, or to nothing.
inline bool decodeImage(std::string_view bytes) {
    constexpr int kMax = 512;
    cairo_surface_t* s = platform::decodeImage(std::string(bytes), kMax, kMax);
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
        http.reply(shell::PromoBanner::advertRequest(settings.promoServer, settings.promoSiteId,
                                                     settings.promoSecondId),
                   std::string(reply));
        std::vector<std::string> f = fields(reply);
        if (f.size() > 3) http.reply(trimmed(f[2]), f[3]);
        if (f.size() > 4) http.reply(trimmed(f[1]) + "&givelink=1", f[4]);

        // A fresh title, whose new banner asks for the advert at once.
        game.gotoScene("instPage");
        game.gotoScene("startPage");
        engine::Stage& stage = game.stage();
        engine::Clip* banner = stage.find("cross");
        if (!banner) return false;  // the title always shows its banner
        engine::Rect own = banner->stageBounds();
        for (int i = 0; i < 3; ++i) game.tick();  // the reply, then the image
        engine::Point p = shell::automation::ScriptRunner::pointFor(stage, *banner);
        for (int tap = 0; tap < 2; ++tap) {
            stage.pointerMove(p);
            stage.pointerDown(p);
            stage.pointerUp(p);
        }
        for (int i = 0; i < 2; ++i) game.tick();  // the click-through replies
        cairo_surface_t* frame = game.renderer().capture(*banner, 300, 250);  // the picture, drawn
        bool drawn = frame && cairo_surface_status(frame) == CAIRO_STATUS_SUCCESS;
        if (frame) cairo_surface_destroy(frame);
        // Whatever came back, the picture stays within the banner's 300x250 (or its own art, if
        // that is larger) and the game on its title.
        engine::Rect b = banner->stageBounds();
        engine::Rect home = bannerHome(*banner);
        double w = std::max(own.w, home.w) + 1, h = std::max(own.h, home.h) + 1;
        return drawn && game.scene() == "startPage" && b.w <= w && b.h <= h;
    }

private:
    static constexpr int kRunsPerGame = 400;
    struct World {
        platform::HeadlessServices services;
        shell::SalonGame game{services.services, SALON_ASSETS_DIR};
    };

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
