// The game in a browser page: the same game as the desktop's, on the browser's canvas and audio,
// with the page's automation (window.salon) beside it.
#include <SDL.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>

#include "platform/file_io.h"
#include "platform/headless/headless_services.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/window.h"
#include "platform/http_image_loader.h"
#include "platform/web/page.h"
#include "platform/web/web_look_shelf.h"
#include "platform/web/web_services.h"
#include "shell/automation/dump.h"
#include "shell/automation/headless_host.h"
#include "shell/automation/runner.h"
#include "shell/automation/script.h"
#include "shell/house_ads.h"
#include "shell/salon_game.h"
#include "shell/sound_board.h"
#include "shell/window_presenter.h"

namespace {

using namespace shell;
using automation::jsonNumber;
using automation::jsonString;

constexpr double kTickMs = 1000.0 / engine::kTicksPerSecond;
// After a stall (a hidden tab, a slow device) the game catches up this many ticks at most.
constexpr int kMaxCatchUp = 5;
// Of each animation frame, the part the game may spend before the browser draws: the rest of its
// 16.7 ms goes to making the next scenes' art ready.
constexpr uint32_t kFrameMs = 12;
// The loading screen waits at most this many frames for the title's art (about 5 s): the title
// then rasterises what is left as it draws.
constexpr int kMaxTitleFrames = 300;

const std::string kAssets = SALON_ASSETS_DIR;

std::string readText(const std::string& path) { return platform::readFile(path).value_or(""); }

// The browser's own services: the share sheet or a download, the print dialog, fetch, new tabs,
// the house adverts and the console.
struct PageServices {
    platform::web::WebDialogs dialogs;
    platform::web::WebUrlOpener urls;
    platform::web::WebHttp http{platform::NetworkPolicy::trustedOriginOnly(Settings::fromBuild().promoServer)};
    platform::HttpImageLoader images{http};
    platform::AdSource ads = HouseAds::forEachGame();
    platform::web::ConsoleLog log;
    platform::web::WebLookShelf looks;
    platform::web::WebSpeech speech;
    platform::web::WebDevice device;
};

// What the dump of the game on screen reads of the browser's services.
class PageHost final : public automation::AutomationHost {
public:
    explicit PageHost(PageServices& s) : s_(s) {}
    void answerSave(const std::string&) override {}
    void answerSaveCancel() override {}
    void answerPrint(const std::string&, double) override {}
    void answerPrintCancel() override {}
    void setAdsFill(bool) override {}
    std::vector<std::string> opened() const override { return s_.urls.opened(); }
    automation::AdCounts ads() const override { return {}; }
    std::vector<std::string> logLines() const override { return s_.log.lines(); }
    std::vector<std::string> failedWrites() const override { return {}; }
    std::vector<platform::Utterance> spoken() const override { return {}; }

private:
    PageServices& s_;
};

class BrowserGame final : public platform::web::PageApi {
public:
    // Scripted (?scripted), the game runs as salon-replay --window does: the clock held for the
    // script to move, the dialogs and adverts answering as the script says. Held (?hold), only
    // the clock waits for the page's automation.
    BrowserGame(bool scripted, bool held)
        : audio_(std::make_unique<platform::SdlAudio>()),
          services_(scripted ? platform::Services{*audio_, scripted_.urls, scripted_.dialogs, scripted_.http,
                                                  scripted_.images, scripted_.ads, scripted_.log, scripted_.memoryLooks,
                                                  scripted_.speech, scripted_.device}
                             : platform::Services{*audio_, page_.urls, page_.dialogs, page_.http, page_.images,
                                                  page_.ads, page_.log, page_.looks, page_.speech, page_.device}),
          game_(services_, kAssets), scriptedHost_(scripted_), pageHost_(page_),
          host_(scripted ? static_cast<automation::AutomationHost&>(scriptedHost_) : pageHost_),
          presenter_(window_, game_), held_(scripted || held) {
        presenter_.setDeviceMemory(platform::web::deviceMemoryGiB());
    }

    void frame(double now) {
        const uint32_t deadline = SDL_GetTicks() + kFrameMs;
        pumpEvents();
        if (!shown_) {
            prepareTitle(deadline);
            return;
        }
        if (!held_) {
            if (nextTick_ == 0) nextTick_ = now + kTickMs;
            for (int n = 0; now >= nextTick_ && n < kMaxCatchUp; ++n) {
                clockTick();
                nextTick_ += kTickMs;
            }
            if (now >= nextTick_) nextTick_ = now + kTickMs;  // far behind: skip, don't spiral
        }
        presenter_.presentIfChanged();
        presenter_.prepareAheadUntil(deadline);
    }

    std::string replay(const std::string& text, bool keptLooks) override {
        // Checked, then run line by line: a long script costs its text, not a parsed copy of it.
        std::istringstream check(text);
        if (auto e = automation::checkScript(check))
            return result(automation::kScriptMalformed, "line " + std::to_string(e->line) + ": " + e->message, "null");
        try {
            platform::HeadlessServices services{kAssets + "/sounds", kSoundAssets, keptLooks ? &page_.looks : nullptr};
            SalonGame game(services.services, kAssets);
            automation::HeadlessHost host(services);
            const std::filesystem::path out = "/replay";
            std::error_code ec;
            std::filesystem::remove_all(out, ec);
            std::filesystem::create_directories(out, ec);
            automation::ScriptRunner runner(game, host, out);
            std::ostringstream err;
            std::istringstream script(text);
            int rc = runner.run(script, err);
            return result(rc, err.str(), lastDump(runner, game, host));
        } catch (const std::exception& e) {
            return result(3, e.what(), "null");
        }
    }

    std::string dump() override { return automation::dumpJson(game_, host_); }
    bool idleOnTitle() override { return game_.scene() == "startPage" && !game_.gate().showing(); }

    std::string command(const std::string& lines) override {
        auto parsed = automation::parseScript(lines);
        if (auto* e = std::get_if<automation::ParseError>(&parsed))
            return result(automation::kScriptMalformed, "line " + std::to_string(e->line) + ": " + e->message, "null");
        std::error_code ec;
        std::filesystem::create_directories("/screen", ec);
        automation::ScriptRunner runner(game_, host_, "/screen");
        runner.setEventHook([this] { presenter_.presentIfChanged(); });
        std::ostringstream err;
        int rc = runner.run(std::get<automation::Script>(parsed), err);
        presenter_.presentIfChanged();
        return result(rc, err.str(), "null");
    }

    std::string pointFor(const std::string& path) override {
        if (!game_.has(path)) return "null";
        engine::Point p = automation::ScriptRunner::pointFor(game_.stage(), game_.clip(path));
        return "[" + jsonNumber(p.x) + "," + jsonNumber(p.y) + "]";
    }

    std::string mapping() override {
        const platform::StageMapping& m = window_.mapping();
        return "{\"scale\":" + jsonNumber(m.scale) + ",\"offsetX\":" + jsonNumber(m.offsetX) +
               ",\"offsetY\":" + jsonNumber(m.offsetY) + "}";
    }

    void hold(bool held) override {
        held_ = held;
        nextTick_ = 0;
    }

    void advance(int ticks) override {
        pumpEvents();
        for (int i = 0; i < ticks; ++i) clockTick();
        presenter_.presentIfChanged();
    }

    void playDemo() override {
        auto parsed = automation::parseScript(readText(kAssets + "/demo/demo.txt"));
        if (!std::holds_alternative<automation::Script>(parsed)) return;
        demo_ = std::get<automation::Script>(std::move(parsed));
        std::error_code ec;
        std::filesystem::create_directories("/demo", ec);
        demoRunner_ = std::make_unique<automation::ScriptRunner>(game_, host_, "/demo");
        demoNext_ = 0;
        demoTicks_ = 0;
    }

private:
    // The title's art is made behind the loading screen a slice a frame, its bar counting it, so
    // the page stays alive; the title shows once it is all made (or what is left is art the raster
    // budget leaves for the scene to make as it shows).
    void prepareTitle(uint32_t deadline) {
        const double scale = window_.deviceScale();
        game_.stage().art().setRasterBudget(engine::rasterBudgetFor(scale, platform::web::deviceMemoryGiB()));
        auto outOfTime = [deadline] { return SDL_TICKS_PASSED(SDL_GetTicks(), deadline); };
        int made = game_.prepareAhead(shell::PrepareSlice{scale, 8, int64_t(800 * 600 * scale * scale), outOfTime});
        double readiness = game_.shownSceneReadiness();
        platform::web::announceProgress(readiness);
        if (made > 0 && readiness < 1 && ++titleFrames_ < kMaxTitleFrames) return;
        presenter_.presentIfChanged(true);
        shown_ = true;
        platform::web::announceReady();
        loadSoundsAndStartMusic();
    }

    void pumpEvents() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) presenter_.handle(e, {});
    }

    // One tick of the game's clock; a demo on screen runs its script between ticks.
    void clockTick() {
        if (demoRunner_) {
            std::ostringstream err;
            while (demoTicks_ == 0 && demoNext_ < demo_.commands.size()) {
                const automation::Command& c = demo_.commands[demoNext_++];
                if (c.kind == automation::Command::Kind::Tick)
                    demoTicks_ = c.count;
                else
                    demoRunner_->runCommand(c, err);
            }
            if (demoTicks_ > 0) --demoTicks_;
            if (demoTicks_ == 0 && demoNext_ >= demo_.commands.size()) demoRunner_.reset();
        }
        game_.tick();
    }

    // The title's music could not start before its sound was decoded: it starts now. The browser
    // keeps it silent until the first tap, and the mixer does not move on until then either.
    void loadSoundsAndStartMusic() {
        try {
            audio_->loadAll(kAssets + "/sounds", kSoundAssets);
        } catch (const std::exception& e) {
            std::cout << "quillaby-salon: " << e.what() << std::endl;
        }
        if (game_.scene() == "startPage") game_.sound().bgsoundChannel();
    }

    // The script's latest dump as written, or the state now when it wrote none.
    static std::string lastDump(const automation::ScriptRunner& runner, SalonGame& game,
                                automation::AutomationHost& host) {
        if (!runner.lastDump().empty()) {
            std::string text = readText(runner.lastDump().string());
            if (!text.empty()) return text;
        }
        return automation::dumpJson(game, host);
    }

    static std::string result(int exitCode, const std::string& message, const std::string& dumpJson) {
        return "{\"exit\":" + std::to_string(exitCode) + ",\"message\":" + jsonString(message) +
               ",\"dump\":" + dumpJson + "}";
    }

    // WebGL shows the frame at the canvas's own pixel ratio; the software path would be a quarter size.
    platform::Window window_{platform::WindowOptions{.software = false}};
    std::unique_ptr<platform::SdlAudio> audio_;
    platform::HeadlessServices scripted_;
    PageServices page_;
    platform::Services services_;
    SalonGame game_;
    automation::HeadlessHost scriptedHost_;
    PageHost pageHost_;
    automation::AutomationHost& host_;
    WindowPresenter presenter_;
    bool held_ = false, shown_ = false;
    int titleFrames_ = 0;
    double nextTick_ = 0;
    automation::Script demo_;
    std::unique_ptr<automation::ScriptRunner> demoRunner_;
    size_t demoNext_ = 0;
    long demoTicks_ = 0;
};

}  // namespace

int main() {
    try {
        // Lives as long as the page: the browser's frames run after main has returned.
        static BrowserGame game(platform::web::pageAsks("scripted"), platform::web::pageAsks("hold"));
        platform::web::runInPage(game, [](double now) { game.frame(now); });
    } catch (const std::exception& e) {
        platform::web::announceFailure(e.what());
        return 1;
    }
    return 0;
}
