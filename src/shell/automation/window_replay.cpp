/*
 * Plays a script against a game built from real sound, the player's look shelf and a real window,
 * with headless services for the rest. The runner drives the game and calls back through its
 * hooks: after a pointer event to draw, and on each tick to draw and then wait. The result is the
 * runner's exit code, or 3 when the sound or the X11 pointer is not available.
 */
#include "shell/automation/window_replay.h"

#include <SDL.h>

#include <iostream>
#include <memory>

#include "platform/headless/headless_services.h"
#include "platform/look_folder.h"
#include "platform/real/asset_dir.h"
#include "platform/real/data_dir.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/window.h"
#include "shell/automation/headless_host.h"
#include "shell/automation/runner.h"
#include "shell/automation/xdotool_pointer.h"
#include "shell/desktop_startup.h"
#include "shell/salon_game.h"
#include "shell/window_loop.h"
#include "shell/window_presenter.h"

namespace shell::automation {

int runScriptInWindow(std::istream& script, const std::string& scriptName, const std::filesystem::path& outputDir,
                      bool viaXdotool) {
    platform::HeadlessServices scripted;
    std::unique_ptr<platform::SdlAudio> audio;
    try {
        audio = openAudio();
    } catch (const std::exception& e) {
        std::cerr << "salon-replay: " << e.what() << "\n";
        return 3;
    }
    auto looks = platform::lookShelfIn(platform::lookBookDir());  // the player's book, as in the game
    platform::Services services{*audio,       scripted.urls, scripted.dialogs, scripted.http,   scripted.images,
                                scripted.ads, scripted.log,  *looks,           scripted.speech, scripted.device};
    platform::Window window;
    SalonGame game(services, platform::gameAssetsDir().string());
    automation::HeadlessHost host(scripted);
    automation::ScriptRunner runner(game, host, outputDir);
    WindowPresenter presenter(window, game);
    // This keeps references to the window and presenter, as the runner does to the game and host,
    // so those must be declared earlier to outlive them.
    XdotoolPointer xdotool(window, presenter);
    presenter.presentIfChanged(true);
    // Read after the first frame is shown, so that drawing it takes no time from the first tick.
    Uint32 nextTick = SDL_GetTicks();
    runner.setTickHook([&] {
        presenter.presentScriptedTick();
        // The deadline moves by a fixed step, not from the present time, so a late tick shortens
        // the next waits and the run does not drift.
        nextTick += kTickMs;
        Uint32 now = SDL_GetTicks();
        // The macro copes with the 32-bit counter wrapping round. Without the test, a missed
        // deadline would make the unsigned difference a huge delay.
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
    runner.nameScript(scriptName);
    return runner.run(script, std::cerr);
}

}  // namespace shell::automation
