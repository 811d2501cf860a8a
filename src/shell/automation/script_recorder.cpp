/*
 * Runs the game in a window and notes each pointer event runLoop reports, in the commands that
 * script.cpp parses. Two callbacks share ticksSinceEvent: the tick one counts up, and the pointer
 * one writes the count and resets it. The text gathers in memory and goes to the file after the
 * loop ends. The result is the loop's own code, 2 when the file cannot be written or 3 on an
 * exception.
 */
#include "shell/automation/script_recorder.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/real/asset_dir.h"
#include "platform/sdl/window.h"
#include "shell/desktop_startup.h"
#include "shell/salon_game.h"
#include "shell/window_loop.h"

namespace shell::automation {

int recordScript(const std::string& scriptPath) {
    try {
        requireSoundFiles();
        RealServices real;
        platform::Window window;
        SalonGame game(real.services, platform::gameAssetsDir().string());
        std::ostringstream out;
        out << "# recorded with salon-replay --record\n";
        long ticksSinceEvent = 0;
        auto onPointer = [&](const platform::PointerInput& p) {
            // The wait comes before the event it led up to: five ticks and then a press at 10, 20
            // give "tick 5" and "down 10 20". Events within one tick get no tick line between
            // them.
            if (ticksSinceEvent > 0) out << "tick " << ticksSinceEvent << "\n";
            ticksSinceEvent = 0;
            const char* verb = p.kind == engine::EventKind::Down ? "down"
                               : p.kind == engine::EventKind::Up ? "up"
                                                                 : "move";
            out << verb << " " << p.stagePoint.x << " " << p.stagePoint.y << "\n";
        };
        int rc = runLoop(
            window, game, onPointer, [&] { ++ticksSinceEvent; }, [&] { loadSoundsAndStartMusic(*real.audio, game); });
        // Ticks after the last event would otherwise be lost, and the replay would end sooner than
        // the game did.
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

}  // namespace shell::automation
