#include "shell/frame_loop.h"

#include <SDL.h>
#include <cairo.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "engine/stage.h"
#include "platform/headless/headless_services.h"
#include "platform/http_image_loader.h"
#include "platform/real/asset_dir.h"
#include "platform/real/curl_http.h"
#include "platform/real/desktop_url_opener.h"
#include "platform/real/gtk_dialogs.h"
#include "platform/real/stderr_log.h"
#include "platform/real/threaded_image_loader.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sound_files.h"
#include "platform/sdl/window.h"
#include "shell/automation/headless_host.h"
#include "shell/automation/runner.h"
#include "shell/automation/x11_window.h"
#include "shell/house_ads.h"
#include "shell/salon_game.h"
#include "shell/sound_board.h"
#include "shell/window_presenter.h"

extern char** environ;

namespace shell {

namespace {

constexpr Uint32 kTickMs = 1000 / engine::kTicksPerSecond;

std::string soundDir() { return (platform::gameAssetsDir() / "sounds").string(); }

// SDL's audio with every sound decoded up front, so a missing file stops start-up.
std::unique_ptr<platform::SdlAudio> openAudio() {
    auto audio = std::make_unique<platform::SdlAudio>();
    audio->loadAll(soundDir(), kSoundAssets);
    return audio;
}

// The game's window shows its first frame before the sounds are decoded (tens of milliseconds);
// a missing file still stops start-up at once, an undecodable one right after the first frame.
void requireSoundFiles() { platform::requireSoundFiles(soundDir(), kSoundAssets); }

// The fixed-rate loop: one tick every kTickMs, events handled one at a time in between, a frame
// presented only when something changed. Between ticks the loop sleeps in SDL_WaitEventTimeout.
int runLoop(platform::Window& window, SalonGame& game,
            const std::function<void(const platform::PointerInput&)>& onPointer = {},
            const std::function<void()>& onTick = {}, const std::function<void()>& afterFirstFrame = {}) {
    WindowPresenter presenter(window, game);
    presenter.presentIfChanged(true);
    game.prepareArtWhileIdle();
    if (afterFirstFrame) afterFirstFrame();
    Uint32 nextTick = SDL_GetTicks() + kTickMs;
    for (;;) {
        Uint32 now = SDL_GetTicks();
        int wait = SDL_TICKS_PASSED(now, nextTick) ? 0 : static_cast<int>(nextTick - now);
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, wait)) {
            if (!presenter.handle(e, onPointer)) return 0;
            while (SDL_PollEvent(&e))
                if (!presenter.handle(e, onPointer)) return 0;
        }
        now = SDL_GetTicks();
        int caughtUp = 0;
        while (SDL_TICKS_PASSED(now, nextTick) && caughtUp++ < 5) {
            game.tick();
            if (onTick) onTick();
            nextTick += kTickMs;
        }
        if (SDL_TICKS_PASSED(now, nextTick)) nextTick = now + kTickMs;  // far behind: skip, don't spiral
        presenter.presentIfChanged();
    }
}

// Real services for a windowed game; the ads and dialogs may be swapped for scripted ones.
struct RealServices {
    std::unique_ptr<platform::SdlAudio> audio = std::make_unique<platform::SdlAudio>();
    platform::DesktopUrlOpener urls;
    platform::GtkDialogs dialogs;
    // The advert server may be on a local address in a developer's build; nothing else may.
    platform::CurlHttp http{platform::NetworkPolicy(Settings::fromBuild().promoServer)};
    platform::ThreadedImageLoader images{http};
    HouseAds ads;
    platform::StderrLog log;
    platform::Services services{*audio, urls, dialogs, http, images, ads, log};
};

// The title's music could not start before its sound was decoded: it starts now, from its beginning.
void loadSoundsAndStartMusic(platform::SdlAudio& audio, SalonGame& game) {
    audio.loadAll(soundDir(), kSoundAssets);
    if (game.scene() == "startPage") game.sound().bgsoundChannel();
}

}  // namespace

int runGame() {
    try {
        requireSoundFiles();
        RealServices real;
        platform::Window window;
        SalonGame game(real.services, platform::gameAssetsDir().string());
        real.ads.attach(game);
        return runLoop(window, game, {}, {}, [&] { loadSoundsAndStartMusic(*real.audio, game); });
    } catch (const std::exception& e) {
        std::cerr << "quillaby-salon: " << e.what() << "\n";
        return 1;
    }
}

namespace {

// Sends a script's pointer events as real X events, so the windowed run goes through the same
// input path as a player's mouse.
class XdotoolPointer {
public:
    XdotoolPointer(platform::Window& window, WindowPresenter& presenter) : window_(window), presenter_(presenter) {
        windowId_ = automation::x11WindowId(window.sdlWindow());
    }
    bool available() const { return !windowId_.empty(); }

    void send(engine::EventKind kind, engine::Point p) {
        const platform::StageMapping& m = window_.mapping();
        int wx = static_cast<int>(m.offsetX + p.x * m.scale), wy = static_cast<int>(m.offsetY + p.y * m.scale);
        bool samePixel = wx == lastX_ && wy == lastY_;
        if (kind == engine::EventKind::Move && samePixel) {
            // X reports no motion to where the pointer already is: step one pixel aside instead.
            wx += nudge_;
            nudge_ = -nudge_;
            samePixel = false;
        }
        if (!samePixel) {
            run({"xdotool", "mousemove", "--window", windowId_, std::to_string(wx), std::to_string(wy)});
            awaitDelivery(engine::EventKind::Move);
            lastX_ = wx;
            lastY_ = wy;
        }
        if (kind == engine::EventKind::Down) run({"xdotool", "mousedown", "1"});
        if (kind == engine::EventKind::Up) run({"xdotool", "mouseup", "1"});
        if (kind != engine::EventKind::Move) awaitDelivery(kind);
    }

private:
    static void run(const std::vector<std::string>& args) {
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            waitpid(pid, &status, 0);
        }
    }
    // Pumps the window's events until the game has received a pointer event of this kind.
    void awaitDelivery(engine::EventKind kind) {
        bool got = false;
        Uint32 until = SDL_GetTicks() + 2000;  // a lost event would show as a failed expect
        while (!got && !SDL_TICKS_PASSED(SDL_GetTicks(), until)) {
            SDL_Event e;
            if (!SDL_WaitEventTimeout(&e, 20)) continue;
            presenter_.handle(e, [&](const platform::PointerInput& in) { got |= in.kind == kind; });
        }
    }

    platform::Window& window_;
    WindowPresenter& presenter_;
    std::string windowId_;
    int lastX_ = -1, lastY_ = -1;
    int nudge_ = 1;
};

}  // namespace

int runScriptInWindow(std::istream& script, const std::filesystem::path& outputDir, bool viaXdotool) {
    platform::HeadlessServices scripted;
    std::unique_ptr<platform::SdlAudio> audio;
    try {
        audio = openAudio();
    } catch (const std::exception& e) {
        std::cerr << "salon-replay: " << e.what() << "\n";
        return 3;
    }
    platform::Services services{*audio, scripted.urls, scripted.dialogs, scripted.http, scripted.images, scripted.ads,
                                scripted.log};
    platform::Window window;
    SalonGame game(services, platform::gameAssetsDir().string());
    automation::HeadlessHost host(scripted);
    automation::ScriptRunner runner(game, host, outputDir);
    WindowPresenter presenter(window, game);
    XdotoolPointer xdotool(window, presenter);
    presenter.presentIfChanged(true);
    Uint32 nextTick = SDL_GetTicks();
    runner.setTickHook([&] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) window.handle(e);  // the script drives; the real mouse is ignored
        presenter.presentIfChanged();
        nextTick += kTickMs;
        Uint32 now = SDL_GetTicks();
        if (!SDL_TICKS_PASSED(now, nextTick)) SDL_Delay(nextTick - now);
    });
    runner.setEventHook([&] { presenter.presentIfChanged(); });
    if (viaXdotool) {
        if (!xdotool.available()) {
            std::cerr << "salon-replay: --xdotool needs an X11 window\n";
            return 3;
        }
        runner.setPointerSink([&](engine::EventKind kind, engine::Point p) { xdotool.send(kind, p); });
    }
    return runner.run(script, std::cerr);
}

int recordScript(const std::string& scriptPath) {
    try {
        requireSoundFiles();
        RealServices real;
        platform::Window window;
        SalonGame game(real.services, platform::gameAssetsDir().string());
        real.ads.attach(game);
        std::ostringstream out;
        out << "# recorded with salon-replay --record\n";
        long ticksSinceEvent = 0;
        auto onPointer = [&](const platform::PointerInput& p) {
            if (ticksSinceEvent > 0) out << "tick " << ticksSinceEvent << "\n";
            ticksSinceEvent = 0;
            const char* verb = p.kind == engine::EventKind::Down ? "down" : p.kind == engine::EventKind::Up ? "up" : "move";
            out << verb << " " << p.stagePoint.x << " " << p.stagePoint.y << "\n";
        };
        int rc = runLoop(window, game, onPointer, [&] { ++ticksSinceEvent; },
                         [&] { loadSoundsAndStartMusic(*real.audio, game); });
        if (ticksSinceEvent > 0) out << "tick " << ticksSinceEvent << "\n";
        std::ofstream file(scriptPath);
        file << out.str();
        if (!file) {
            std::cerr << "salon-replay: cannot write " << scriptPath << "\n";
            return 2;
        }
        return rc;
    } catch (const std::exception& e) {
        std::cerr << "salon-replay: " << e.what() << "\n";
        return 3;
    }
}

}  // namespace shell
